/*
 * Answers what the listing and contract pages ask of the rest of the game, by forwarding each call
 * to the app, the sim, the config tables or the UI managers. Managers are looked up during the
 * call and not kept, so the object has no state of its own. Where the sim or the tenant manager is
 * missing, queries give a fixed fallback and actions do nothing. The installer at the end hands
 * one shared object to the services class, and this has to happen before a page asks for it.
 */
#include "game/app/LiveListing.h"
#include "game/platform/AdEventManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/WeakGuideManager.h"

#include "game/account/GameCurrencyUtility.h"
#include "game/app/App.h"
#include "game/app/AppItemTips.h"
#include "game/app/AppFeatureRoads.h"
#include "game/app/LiveApp.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/DevZoneSelection.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/listing/ListingServices.h"
#include "game/tenant/widgets/TenantWidgetServices.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "game/config/TableManager.h"

namespace {

using live::app;
using live::sim;

using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateId;
using NxGame::GameApp::UIStateMachine;

class LiveListingServices final : public AppLogic::ListingServices {
public:
    AppLogic::TenantManager *Manager() const override { return app() ? app()->TenantManager() : nullptr; }
    // Only the id of the passed zone is used: the result is the tenant side's own view of that
    // zone, looked up through the tenant manager. It is null when there is no tenant manager.
    AppLogic::ITenantZone *Zone(AppLogic::DevZoneModel &zone) const override {
        auto *m = Manager();
        return m ? m->Sim().GetDevZoneModelByIdAllLevel(zone.Id()) : nullptr;
    }
    // Without a sim the period reads as 5 and not 0, so a page that asks early still gets a
    // positive number.
    int SettlementPeriod() const override { return sim() ? sim()->GetCurrentRealTimeCd() : 5; }
    int TargetLevelId() const override { return sim() ? sim()->TargetLevelId() : 0; }
    // A tenant still walking out is not listed again until it has gone.
    bool CheckTenantIsInLeaving(int tenantId) const override { return sim() && sim()->CheckTenantIsInLeaving(tenantId); }
    // Without a sim every level counts as recorded. With one, the level needs an entry in
    // LevelRecordStates, whatever state that entry holds.
    bool HasLevelRecord(int levelId) const override { return !sim() || sim()->LevelRecordStates.count(levelId) > 0; }
    // Rebuilds the list from the sim's zone on every call, so levels and costs are those of the
    // moment. A zone the sim does not find gives an empty list, the same as a zone without
    // facilities.
    std::vector<AppLogic::ListingFacility> Facilities(const AppLogic::ITenantZone &zone) const override {
        std::vector<AppLogic::ListingFacility> out;
        auto *s = sim();
        auto *model = s ? s->GetDevZoneModelById(zone.Id()) : nullptr;
        if (!model)
            return out;
        for (auto *f : model->FacilityModelList) {
            if (!f)
                continue;
            bool cash = false;
            // The flag turns true when at least one cost of the next level, after the reduction
            // buff, is in Cash. With a Diamond cost followed by a Cash cost it goes false, then
            // true, and later rows cannot clear it. A facility at its maximum level, or without a
            // next level row, keeps false but is still listed.
            if (!f->IsMaxLevel() && f->NextLevelInfo)
                for (const auto &c : f->NextLevelInfo->GetUpgradeCostBuff(f->GetUpgradeCostReduceBuff()))
                    cash = cash || c.Type == cfg::Hearthold::GameCurrencyType::Cash;
            out.push_back({f->Id(), f->Level(), cash});
        }
        return out;
    }
    bool IsGuideRunning() const override { return app() && app()->TutorialManager()->IsGuideRunning(); }
    std::string DefaultPlayerIcon() const override {
        return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().DefaultPlayerIcon;
    }
    std::string DefaultPlayerName() const override {
        return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().DefaultPlayerName;
    }

    std::string Text(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }
    engine::Sprite *Sprite(const std::string &address) const override {
        return AppLogic::TenantWidgetServices::Sprite(address);
    }
    engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType type) const override {
        return AppLogic::GameCurrencyUtility::GetCurrencySprite(type, AppLogic::GameCurrencySpriteType::Standard).get();
    }
    double SecondsToNextDay() const override { return Nerith::Framework::AppTimeUtil::GetSecondsToNextDay(); }
    void PlaySound(const std::string &clip) override { NxGame::GameApp::PlayClip(clip); }

    UIPage *OpenPage(UIPageId id, bool anim) override { return UIStateMachine::OpenPage(id, anim); }
    void ClosePage(UIPageId id, bool anim) override { UIStateMachine::ClosePage(id, anim); }
    void ClosePageWithParentPage(UIPageId parent, UIPageId owner, bool anim) override {
        UIStateMachine::ClosePageWithParentPage(parent, owner, anim);
    }
    // Goes straight to the UI manager, past the state machine that OpenPage uses. ClosePlainPage
    // takes the same direct road, so the two belong together.
    UIPage *OpenPlainPage(UIPageId id, bool anim) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        return ui ? ui->OpenPage(id, anim) : nullptr;
    }
    void ClosePlainPage(UIPageId id, bool anim) override {
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->ClosePage(id, anim);
    }
    void HintToast(const std::string &text, int messageId) override {
        NxGame::GameApp::AddHintToast({}, text, messageId);
    }
    void OpenWarningPage(const std::string &title, const std::string &content, std::function<void()> onConfirm,
                         std::function<void()> onCancel) override {
        AppLogic::GameMessageManager::OpenWarningPage(title, content, std::move(onConfirm), std::move(onCancel));
    }
    void TryCallAdEvent(cfg::Hearthold::AdEventId id, std::function<void()> onReward) override {
        auto *ads = app() ? app()->AdEventManager() : nullptr;
        // Without an ad manager the reward callback is never called, so a caller must not count on
        // it to continue.
        if (!ads)
            return;
        AppLogic::AdEventErrorCode code{};
        ads->TryCallAdEvent(
            id,
            [onReward](const void *) {
                // Calling an empty std::function throws, so this test lets a caller pass no
                // callback. The lambda holds its own copy, which stays valid after this method has
                // returned.
                if (onReward)
                    onReward();
            },
            code);
    }
    void OpenTenantBuffPage(int tenantId) override { NxGame::GameApp::OpenTenantBuffPage(tenantId); }
    void StartSignPageSignBtnWeakGuide(bool forced) override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartSignPageSignBtnWeakGuide(forced);
    }
    void StartSignPagePostAdBtnWeakGuide(bool forced) override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartSignPagePostAdBtnWeakGuide(forced);
    }
    void StartFacilityUpgradeWeakGuide(bool forced) override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartFacilityUpgradeWeakGuide(forced);
    }
    void SelectDevZoneWithId(int zoneId, int facilityId, bool force, AppLogic::ListingSelectState state,
                             bool push) override {
        // Two outcomes exist: UI_MainPage maps to the state of the same name, and any other
        // listing state becomes UI_Dummy. A new ListingSelectState value would also select as
        // UI_Dummy until it gets a case here.
        if (auto *s = sim())
            AppLogic::SelectDevZoneWithId(*s, zoneId, facilityId, force,
                                          state == AppLogic::ListingSelectState::UI_MainPage ? UIStateId::UI_MainPage
                                                                                             : UIStateId::UI_Dummy,
                                          push);
    }
};

} // namespace

void installListingServices() {
    // The services class receives a pointer, so the object must outlive this call. A
    // function-local static does, and a second call installs the same object again.
    static LiveListingServices live;
    AppLogic::ListingServices::Install(&live);
}
