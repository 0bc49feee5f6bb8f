/*
 * Connects the lease pages to the running game and opens two of them for a zone of the sim.
 * LiveLeaseServices is installed as their LeasePageServices and passes calls on to the tenant
 * manager, the sim, the UI state machine, ads and analytics. The pages know a room as ITenantZone,
 * the sim as DevZoneModel; roomOf and modelOf change between the two by zone id. Managers are
 * looked up on each call and may be null outside a run.
 */
#include "game/app/LiveLease.h"

#include "game/app/LiveApp.h"
#include "game/tenant/listing/TenantApplicationListPage.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/app/App.h"
#include "game/app/AppFeatureRoads.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/level/LevelSystem.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AdEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimArchives.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/DevZoneSelection.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/lease/LeasePageServices.h"
#include "game/tenant/lease/RoomReqMoodPages.h"
#include "game/tenant/lease/TenantLeasePages.h"
#include "game/tenant/lease/TenantRenewConfirmPages.h"
#include "game/ui/framework/UIManager.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using live::app;
using live::sim;
using live::tenants;

using AppLogic::ITenantZone;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateId;
using NxGame::GameApp::UIStateMachine;

// The tenants' view of a zone of any level.
ITenantZone *roomOf(int zoneId) {
    auto *tm = tenants();
    return tm ? tm->Sim().GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
}
// The way back from the tenants' view to the sim's model. It searches all levels, as roomOf does,
// so a room outside the current level is found too.
AppLogic::DevZoneModel *modelOf(const ITenantZone &room) {
    auto *s = sim();
    return s ? s->GetDevZoneModelByIdAllLevel(room.Id()) : nullptr;
}

class LiveLeaseServices final : public AppLogic::LeasePageServices {
public:
    AppLogic::TenantManager *Tenants() const override { return tenants(); }
    // A tenant still arriving cannot be sent away yet.
    bool IsTenantSpawning(const AppLogic::TenantModel &tenant) const override {
        auto *s = sim();
        // Without a sim the answer is no, which leaves the tenant free to be sent away.
        return s && s->IsTenantSpawning(tenant.Id);
    }
    UIPage *OpenPage(UIPageId id) override { return UIStateMachine::OpenPage(id, true); }
    void ClosePage(UIPageId id) override { UIStateMachine::ClosePage(id, true); }
    UIPage *CloseAndOpenPage(UIPageId from, UIPageId to) override {
        return UIStateMachine::CloseAndOpenPage(from, to, true);
    }
    void BackToMainPage() override { UIStateMachine::BackToMainPage(false); }
    void ClosePageDirect(UIPageId id) override {
        // Goes round the UI state machine, unlike ClosePage, and so asks for no change of the UI
        // state.
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->ClosePage(id, true);
    }
    // The listing page lands beside these pages; until then its road ends at the open.
    void SetApplicationListData(UIPage &page, ITenantZone &room) override {
        if (auto *list = dynamic_cast<AppLogic::TenantApplicationListPage *>(&page))
            list->SetData(&room, AppLogic::TenantGridPageFrom::Normal);
    }
    void ShowOperateTenantTab() override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        // Switches the tab only on an operate page that is already open; it does not bring one up.
        if (!ui || !ui->IsPageOpen(UIPageId::DevZoneOperatePage))
            return;
        if (auto *page = dynamic_cast<AppLogic::DevZoneOperatePage *>(ui->GetPage(UIPageId::DevZoneOperatePage)))
            page->OnTenantTabClick();
    }
    std::int32_t TargetLevelId() const override {
        auto *s = sim();
        return s ? s->TargetLevelId() : 0;
    }
    // The camera work belongs to the sim presentation. A closed focus page leaves its own UI state for the
    // main page, even when a pop-up above it was closing back into that state.
    void CloseDevZoneFocusPage(UIPageId page, bool) override {
        UIStateMachine::ClosePage(page, true);
        // Tested after the close, because closing may already have changed the state. Only when
        // the UI is still in the closed page's own state is it sent to the main page; a state that
        // has moved elsewhere is kept.
        if (UIStateMachine::IsInUIState(UIStateMachine::GetUIStateIdByPageId(page)))
            UIStateMachine::GoTo(UIStateId::UI_MainPage);
    }
    void SelectDevZoneWithId(std::int32_t zoneId) override {
        if (auto *s = sim())
            AppLogic::SelectDevZoneWithId(*s, zoneId, -1, false, UIStateId::UI_MainPage, true);
    }
    void EntryLevel(std::int32_t levelId, std::function<void()> onEntered) override {
        // Entering a level is a coroutine that is let go here, so this returns without waiting for
        // it; onEntered is how the caller learns of the entry. Without an App it is not called.
        if (auto *app = NxGame::GameApp::App::Instance())
            app->LevelSystem()->EntryLevel(levelId, std::move(onEntered)).forget();
    }
    void CompleteRoomReqProtestTrouble(ITenantZone &room) override {
        auto *s = sim();
        auto *zone = modelOf(room);
        // The test makes a call for a room whose protest is already over do nothing.
        if (s && zone && zone->IsInRoomReqProtestTrouble())
            s->CompleteRoomReqProtestTrouble(*zone);
    }
    bool CompleteRoomReqProtestTroubleWithCost(ITenantZone &room) override {
        auto *s = sim();
        return s && s->CompleteRoomReqProtestTroubleWithCost(modelOf(room));
    }
    GameCurrencyNum RoomReqProtestSolvePrice() const override {
        // Read from the config table on each call, so no price is kept here.
        return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().TenantRoomReqProtestSolveCostMoney;
    }
    void TryCallAdEvent(cfg::Hearthold::AdEventId id, std::function<void()> onReward) override {
        auto *a = app();
        auto *ads = a ? a->AdEventManager() : nullptr;
        // With no ad manager no ad is shown and no reward given.
        if (!ads)
            return;
        AppLogic::AdEventErrorCode error{};
        // The ad manager hands its callback an argument that the pages have no use for, so this
        // wrapper drops it and also allows an empty onReward. It holds a copy, since the reward
        // may come after this function has returned.
        auto reward = [onReward](const void *) {
            if (onReward)
                onReward();
        };
        ads->TryCallAdEvent(id, reward, error);
    }
    void OnReNewContract(const std::string &label, std::int32_t id) override {
        AppLogic::AnalyticsManager::OnReNewContract(label, id);
    }
    void OnTerminate(const std::string &label, std::int32_t id) override {
        AppLogic::AnalyticsManager::OnTerminate(label, id);
    }
    void OnTenantMax(const std::string &label) override { AppLogic::AnalyticsManager::OnTenantMax(label); }
    void AddHintToast(const std::string &key, std::int32_t messageId) override {
        // The pages write 0 for no message id, the toast call an empty optional: 0 becomes
        // nullopt, 7 stays 7.
        NxGame::GameApp::AddHintToast(key, {}, messageId != 0 ? std::optional(messageId) : std::nullopt);
    }
    std::string Text(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }
    void PlaySound(const std::string &clip) override { NxGame::GameApp::PlayClip(clip); }
    bool CheckCurrency(const GameCurrencyNum &cost) const override {
        return AppLogic::GameCurrencyUtility::Check(cost);
    }
};

// Opens first and casts afterwards: null means that no page opened or that it is of another class.
template <class P> P *openAs(UIPageId id) {
    return dynamic_cast<P *>(UIStateMachine::OpenPage(id, true));
}

} // namespace

void installLeasePageServices() {
    // Install keeps to a pointer, so the object is static and lives on after this function.
    static LiveLeaseServices live;
    AppLogic::LeasePageServices::Install(&live);
}

// Takes the sim's zone and gives the page the tenants' view of the same id.
void openTenantUnSignPage(AppLogic::DevZoneModel &zone) {
    auto *room = roomOf(zone.Id());
    if (auto *page = openAs<AppLogic::TenantUnSignPage>(UIPageId::TenantUnSignPage))
        page->SetData(room);
}

bool openTenantRenewContractPage(AppLogic::DevZoneModel &zone) {
    auto *room = roomOf(zone.Id());
    // Checked before anything opens: for a vacant room the answer is false and no page appears.
    if (!room || !room->SignedTenantModel())
        return false;
    // Names the UI state to enter along with the page, where openAs passes the page id alone. The
    // result is true only once the page has its room.
    auto *page = dynamic_cast<AppLogic::TenantRenewContractPage *>(UIStateMachine::OpenPageAssignState(
        UIPageId::TenantRenewContractPage, UIStateId::UI_TenantRenewContractPage, false));
    if (!page)
        return false;
    page->SetData(room);
    return true;
}
