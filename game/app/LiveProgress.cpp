/*
 * Answers what the tenant experience, level-up and grid pages ask of the rest of the game, by
 * forwarding to the live managers, the UI state machine and the event bus. Two stateless classes
 * implement the interfaces the pages call, and installProgressPageServices registers one static
 * object of each. Managers are looked up anew on each call; where a lookup is tested for null, the
 * answer falls back to a neutral value or the call does nothing. openTenantExpOperatePage works
 * the other way round: it opens a page and then fills it with a room and a tenant.
 */
#include "game/app/LiveProgress.h"
#include "game/tutorial/WeakGuideManager.h"

#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectConfig.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GoodsItemManager.h"
#include "game/app/App.h"
#include "game/app/AppFeatureRoads.h"
#include "game/app/LiveApp.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/level/LevelSystem.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/progresspages/ProgressPageServices.h"
#include "game/tenant/progresspages/TenantExpOperatePage.h"
#include "game/tenant/progresspages/TenantGridPage.h"
#include "game/tenant/progresspages/TenantGridServices.h"
#include "game/tenant/progresspages/TenantLevelUpPage.h"
#include "game/tenant/widgets/TenantWidgetServices.h"
#include "game/ui/framework/UIManager.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using live::app;
using live::sim;
using live::tenants;

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateMachine;

class LiveProgressServices final : public AppLogic::ProgressPageServices {
public:
    AppLogic::TenantManager *Tenants() const override { return tenants(); }
    UIPage *OpenPage(UIPageId id, bool animated) override { return UIStateMachine::OpenPage(id, animated); }
    void ClosePage(UIPageId id, bool animated) override { UIStateMachine::ClosePage(id, animated); }
    // The caller has no say in the animation here: this road passes true and BackToMainPage passes
    // false, while OpenPage and ClosePage forward the caller's flag.
    UIPage *CloseAndOpenPage(UIPageId from, UIPageId to) override {
        return UIStateMachine::CloseAndOpenPage(from, to, true);
    }
    void BackToMainPage() override { UIStateMachine::BackToMainPage(false); }
    // The shop, the extra-experience offer and the battle pass come later: their roads open nothing yet.
    void ScrollShopToCategory(UIPage &, std::int32_t category) override {
        engine::logInfo("the shop is not in the game yet: category " + std::to_string(category) + " stays closed");
    }
    // Sends the level frame flying from the given transform. A missing app and a missing effect
    // helper lead to the same fallback.
    void FlyLevelFrame(engine::Transform *from) override {
        auto *a = app();
        auto *effects = a ? a->CurrencyEffectHelper.get() : nullptr;
        // The event is published directly in this branch because no flight starts that could end.
        // With a helper present, this method publishes nothing itself and gives FlyItem no
        // callback, so its return does not mean that the frame has landed.
        if (!effects) {
            // No fly in this scene: the level still lands.
            AppLogic::GlobalPlayerLevelEffectFlyDone done;
            Nerith::Framework::EventBus::Global().Publish(done);
            return;
        }
        effects->FlyItem(AppLogic::FlyEffectsType::Frame, from, nullptr, nullptr, false);
    }
    void FlyCurrency(cfg::Hearthold::GameCurrencyType type, engine::Transform *from) override {
        // The namespace has to be spelled out: the member hides the free function and takes the
        // same arguments, so a bare FlyCurrency(type, from) would call itself without end.
        NxGame::GameApp::FlyCurrency(type, from);
    }
    engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType type) const override {
        return AppLogic::GameCurrencyUtility::GetCurrencySprite(type, AppLogic::GameCurrencySpriteType::Standard).get();
    }
    void AddHintToast(const std::string &key, std::int32_t messageId) override {
        // An id of 0 stands for no id: 0 becomes an empty optional, while 7 becomes an optional
        // holding 7.
        NxGame::GameApp::AddHintToast(key, {}, messageId != 0 ? std::optional(messageId) : std::nullopt);
    }
    std::string Text(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }
    void PlaySound(const std::string &clip) override { NxGame::GameApp::PlayClip(clip); }
};

// What the game has of the grid page's neighbours today; the pack pop-up, level entry from the management
// panel and the finger hints come later and only log.
class LiveGridServices final : public AppLogic::TenantGridServices {
public:
    AppLogic::TenantManager *Tenants() const override { return tenants(); }
    // Turns the sim's zone into the tenant side's view of the same zone by looking its id up again
    // through the tenant manager. Gives null when there is no tenant manager.
    AppLogic::ITenantZone *Zone(AppLogic::DevZoneModel &zone) const override {
        auto *tm = tenants();
        return tm ? tm->Sim().GetDevZoneModelByIdAllLevel(zone.Id()) : nullptr;
    }
    int TargetLevelId() const override { return sim() ? sim()->TargetLevelId() : 0; }
    // Power made minus power used, taken from the sim's cached totals, so the answer is only as
    // fresh as those. The first total is widened to 64 bits so that the subtraction runs in 64
    // bits. The result can be negative: 100 made and 130 used gives -30. Without a sim it is 0,
    // which looks the same as an exact balance.
    std::int64_t PowerLeft() const override {
        auto *s = sim();
        return s ? std::int64_t{s->TotalPowerGenerationCache} - s->TotalElectricityConsumptionCache : 0;
    }
    int GlobalPlayerLevel() const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GlobalPlayerLevel : 0;
    }
    // The config's value wins when the config exists; 20 applies only without it, so editing the
    // config leaves this fallback as it is.
    int TenantSignGuidancePlayerFameLimit() const override {
        auto *c = Nerith::Framework::WeakGuideConfig::Instance();
        return c ? c->TenantSignGuidancePlayerFameLimit : 20;
    }
    // False without an account, so a missing account reads as a player who has not got rid of ads.
    bool IsNoAds() const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account && account->IsNoAds();
    }
    AppLogic::GoodsItemLockPhase GoodsLockPhase(int goodsItemId) const override {
        auto *goods = app() ? app()->GoodsItemManager() : nullptr;
        return goods ? goods->GetGoodsItemLockPhase(goodsItemId) : AppLogic::GoodsItemLockPhase::None;
    }
    void OpenGoodsItemPopPage(int goodsItemId, bool, bool) override {
        engine::logInfo("the pack pop-up is not in the game yet: goods " + std::to_string(goodsItemId) +
                        " stays closed");
    }
    void OpenQuickPage(cfg::Hearthold::GameCurrencyType type, std::int64_t amount) override {
        NxGame::GameApp::OpenQuickPurchasePage(type, amount);
    }
    void TryCallAdEvent(cfg::Hearthold::AdEventId id, std::function<void()> onReward) override {
        AppLogic::ListingServices::Get().TryCallAdEvent(id, std::move(onReward));
    }
    UIPage *OpenPage(UIPageId id, bool anim) override { return UIStateMachine::OpenPage(id, anim); }
    void ClosePage(UIPageId id, bool anim) override { UIStateMachine::ClosePage(id, anim); }
    // Goes straight to the UIManager, while ClosePage above goes through UIStateMachine. Swapping
    // one for the other changes which layer handles the closing.
    void ClosePlainPage(UIPageId id, bool anim) override {
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->ClosePage(id, anim);
    }
    void HintToast(const std::string &key, int messageId) override {
        NxGame::GameApp::AddHintToast(key, {}, messageId);
    }
    // The entry is asynchronous and forget() leaves it running without waiting, so this method can
    // return before the level is entered. Work that depends on the entry belongs in onEntered.
    // Without an app nothing starts and onEntered is not called.
    void EntryLevel(int levelId, UIPageId grandParent, UIPageId parent, std::function<void()> onEntered) override {
        if (auto *app = NxGame::GameApp::App::Instance())
            app->LevelSystem()->EntryLevel(levelId, grandParent, parent, std::move(onEntered)).forget();
    }
    void SelectDevZoneWithId(int zoneId, int facilityId, bool force, AppLogic::ListingSelectState state,
                             bool push) override {
        AppLogic::ListingServices::Get().SelectDevZoneWithId(zoneId, facilityId, force, state, push);
    }
    // With no guide manager the hint is simply not shown; the two hint methods below behave the
    // same way.
    void StartFacilityUpgradeWeakGuide(bool forced) override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartFacilityUpgradeWeakGuide(forced);
    }
    void StartTenantGridAdRefreshBtnWeakGuide(bool forced) override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartTenantGridAdRefreshBtnWeakGuide(forced);
    }
    void StartTenantUnReachWeakGuide(int tenantId, bool forced) override {
        if (auto *w = AppLogic::WeakGuideManager::Instance())
            w->StartTenantUnReachWeakGuide(tenantId, forced);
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
};

// The same lookup as LiveGridServices::Zone, for code outside the class that starts from a zone
// id.
AppLogic::ITenantZone *progressRoomOf(int zoneId) {
    auto *tm = tenants();
    return tm ? tm->Sim().GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
}

} // namespace

void installProgressPageServices() {
    // Function statics are built on the first call and live until the program ends, so the
    // addresses given to Install stay valid while pages use them. A repeated call installs the
    // same two objects again.
    static LiveProgressServices live;
    AppLogic::ProgressPageServices::Install(&live);
    static LiveGridServices grid;
    AppLogic::TenantGridServices::Install(&grid);
}

// The page is opened before it is filled, since SetData needs the object that OpenPage returns.
// SetData gets the address of tenant, not a copy, so the caller's object must live as long as that
// pointer is used.
void openTenantExpOperatePage(AppLogic::DevZoneModel &zone, AppLogic::TenantModel &tenant) {
    auto *room = progressRoomOf(zone.Id());
    // The cast gives null both when no page came back and when the page is of another class;
    // SetData is skipped in either case.
    if (auto *page = dynamic_cast<AppLogic::TenantExpOperatePage *>(
            UIStateMachine::OpenPage(UIPageId::TenantExpOperatePage, true)))
        page->SetData(room, &tenant);
}
