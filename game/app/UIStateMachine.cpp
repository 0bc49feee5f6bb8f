/*
 * Keeps one state machine in step with the pages on screen, so the game can ask where in the UI
 * the player is. Opening a page stores the current state in the page's FromState and moves to the
 * state mapped from its id; closing it reads FromState and moves back. Pages opened over the main
 * page hide its function areas, and the return to the main page shows them again. Init must run
 * first, because moves and state queries throw without a machine. A step after the update phase
 * ticks the active state, and the main page states use that to trigger events and to go idle.
 */
#include "game/app/UIStateMachine.h"

#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/app/App.h"
#include "game/features/TowerEventManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/hud/MainPage.h"
#include "game/hud/TopInfoPage.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/TurntableManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/PigBankManager.h"
#include "game/sim/SimManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/WeakGuideManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <memory>

namespace NxGame::GameApp {

using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using AppLogic::UI::MainPage;
using AppLogic::UI::TopInfoPage;

namespace {

// Held as an engine service, so the machine and the handle of its update step sit in the same
// place. Both are empty until Init fills them.
struct UIStateMachineState {
    std::unique_ptr<engine::Fsm<UIStateId>> machine;
    engine::StepHandle tick;
};

// For callers that cannot go on without a machine: it turns a missing one into an exception, where
// Machine() answers null.
engine::Fsm<UIStateId> &machine() {
    auto *m = UIStateMachine::Machine();
    if (!m)
        throw std::logic_error("UIStateMachine: used before Init");
    return *m;
}

// Null when there is no App, so callers test the result before using any page.
UIManager *ui() {
    auto *app = App::Instance();
    return app ? app->UIManager() : nullptr;
}


// Without an App this answers false, the same as no guide running, so callers that go on to use
// App need their own null check.
bool guideRunning() {
    auto *app = App::Instance();
    return app && app->TutorialManager()->IsGuideRunning();
}

// Page changes call this before they close or open anything, so a weak guide does not go on across
// the change. Without an App it does nothing.
void stopWeakGuide() {
    if (auto *app = App::Instance()) {
        App::NoteCall("WeakGuideManager()->StopWeakGuide()");
        app->WeakGuideManager()->StopWeakGuide();
    }
}

// The state a closed page returns to: the main page's areas come back when that is the main page.
void returnTo(UIStateId target) {
    // The state is compared before GoTo asks for the change. If the player is already on the main
    // page, idle or not, the areas are not shown a second time and their animation does not
    // replay.
    if (target == UIStateId::UI_MainPage && UIStateMachine::GetCurrentState() != UIStateId::UI_MainPage)
        UIStateMachine::MainPageCompActive(false);
    UIStateMachine::GoTo(target);
}

// Features close their pages through the machine once it runs; before that, directly.
class AppPageStates final : public IPageStates {
public:
    void OpenPage(int pageId) override { open(pageId, true); }
    void OpenPageWithoutAnim(int pageId) override { open(pageId, false); }
    void ClosePage(int pageId, bool needAnim) override {
        // The interface passes page ids as plain ints, so the number must be a valid UIPageId
        // value; it is cast without a check.
        const auto id = static_cast<UIPageId>(pageId);
        // The test uses Machine(), which may be null, and not machine(), which would throw before
        // Init. The direct close below leaves the UI state and the main page's areas alone.
        if (UIStateMachine::Machine())
            UIStateMachine::ClosePage(id, needAnim);
        else if (auto *u = ui())
            u->ClosePage(id, needAnim);
    }

private:
    // Both public open calls end here and differ only in needAnim. Before Init the page opens
    // without a FromState being set here and without a state change.
    static void open(int pageId, bool needAnim) {
        const auto id = static_cast<UIPageId>(pageId);
        if (UIStateMachine::Machine())
            UIStateMachine::OpenPage(id, needAnim);
        else if (auto *u = ui())
            u->OpenPage(id, needAnim, false);
    }
};

} // namespace

// Used for log text. The views point at string literals, so they stay valid for the whole run. The
// switch has no default, which lets a compiler warn when a new state has no name here; a value
// outside the enum gives "?".
std::string_view UIStateIdName(UIStateId id) {
    switch (id) {
    case UIStateId::UI_Dummy:
        return "UI_Dummy";
    case UIStateId::UI_MainPage:
        return "UI_MainPage";
    case UIStateId::UI_MainPage_Idle:
        return "UI_MainPage_Idle";
    case UIStateId::UI_DevZoneBuildPage:
        return "UI_DevZoneBuildPage";
    case UIStateId::UI_DevZoneOperatePage:
        return "UI_DevZoneOperatePage";
    case UIStateId::UI_TenantRenewContractPage:
        return "UI_TenantRenewContractPage";
    case UIStateId::UI_TenantLevelUpPage:
        return "UI_TenantLevelUpPage";
    case UIStateId::UI_TenantGridPage:
        return "UI_TenantGridPage";
    case UIStateId::UI_ShopPage:
        return "UI_ShopPage";
    case UIStateId::UI_TaskPage:
        return "UI_TaskPage";
    case UIStateId::UI_LevelSystem:
        return "UI_LevelSystem";
    case UIStateId::UI_ToDoListPage:
        return "UI_ToDoListPage";
    case UIStateId::UI_OfflineEarningsPage:
        return "UI_OfflineEarningsPage";
    case UIStateId::UI_GoodsItemPopCommomPage:
        return "UI_GoodsItemPopCommomPage";
    case UIStateId::UI_NoviceThreeDaySignInPage:
        return "UI_NoviceThreeDaySignInPage";
    case UIStateId::UI_NoviceThreeDaySignInNewPage:
        return "UI_NoviceThreeDaySignInNewPage";
    case UIStateId::UI_NovicePetThreeDaySignInPage:
        return "UI_NovicePetThreeDaySignInPage";
    case UIStateId::UI_IncomeStatisticsPage:
        return "UI_IncomeStatisticsPage";
    case UIStateId::UI_IncomeStatisticsApartmentPopPage:
        return "UI_IncomeStatisticsApartmentPopPage";
    case UIStateId::UI_IncomeStatisticsBuffPopPage:
        return "UI_IncomeStatisticsBuffPopPage";
    case UIStateId::UI_TenantRenewContractConfirmPage:
        return "UI_TenantRenewContractConfirmPage";
    case UIStateId::UI_CloudLoadPage:
        return "UI_CloudLoadPage";
    case UIStateId::UI_TenantExpIncreasePage:
        return "UI_TenantExpIncreasePage";
    case UIStateId::UI_GameHelpPage:
        return "UI_GameHelpPage";
    case UIStateId::UI_PetHandbookPage:
        return "UI_PetHandbookPage";
    case UIStateId::UI_PetSelectPage:
        return "UI_PetSelectPage";
    case UIStateId::UI_PetDevZonePage:
        return "UI_PetDevZonePage";
    case UIStateId::UI_DevZonePetSickPage:
        return "UI_DevZonePetSickPage";
    case UIStateId::UI_DevZoneNoPetProtestPage:
        return "UI_DevZoneNoPetProtestPage";
    case UIStateId::UI_PetGachaResultPage:
        return "UI_PetGachaResultPage";
    case UIStateId::UI_PetDetailPage:
        return "UI_PetDetailPage";
    case UIStateId::UI_CardCollectionResultTutorialPage:
        return "UI_CardCollectionResultTutorialPage";
    case UIStateId::UI_OneLevelupPage:
        return "UI_OneLevelupPage";
    case UIStateId::UI_OnlyOneGiftPage:
        return "UI_OnlyOneGiftPage";
    case UIStateId::UI_PetGachaInfoPage:
        return "UI_PetGachaInfoPage";
    case UIStateId::UI_PetGachaPetDetailInfoPage:
        return "UI_PetGachaPetDetailInfoPage";
    case UIStateId::UI_PetUnsignTipPage:
        return "UI_PetUnsignTipPage";
    case UIStateId::UI_PetGachaLackCoinPage:
        return "UI_PetGachaLackCoinPage";
    case UIStateId::UI_PetRenamePage:
        return "UI_PetRenamePage";
    case UIStateId::UI_PetWikiPage:
        return "UI_PetWikiPage";
    case UIStateId::UI_PetCantUpdatePage:
        return "UI_PetCantUpdatePage";
    case UIStateId::UI_PetGachaPopPage:
        return "UI_PetGachaPopPage";
    case UIStateId::UI_PetSignSealPage:
        return "UI_PetSignSealPage";
    case UIStateId::UI_HomeOperatePage:
        return "UI_HomeOperatePage";
    case UIStateId::UI_HomePage:
        return "UI_HomePage";
    case UIStateId::UI_HomeCarPage:
        return "UI_HomeCarPage";
    case UIStateId::UI_InvestmentBuildBuildPage:
        return "UI_InvestmentBuildBuildPage";
    case UIStateId::UI_WealthRankPage:
        return "UI_WealthRankPage";
    case UIStateId::UI_TowerEventPage:
        return "UI_TowerEventPage";
    }
    return "?";
}

// Answers null in three cases: no engine exists, the state service is not found, or the service is
// there but Init has not made the machine. This makes it the call to use for asking whether the
// machine runs.
engine::Fsm<UIStateId> *UIStateMachine::Machine() {
    if (!engine::Engine::exists())
        return nullptr;
    auto *s = engine::Engine::current().findService<UIStateMachineState>();
    return s ? s->machine.get() : nullptr;
}

void UIStateMachine::Init() {
    // Static because SetPageStates is given its address, which must stay valid after Init returns.
    static AppPageStates pageStates;
    SetPageStates(&pageStates);
    auto &s = engine::service<UIStateMachineState>();
    s.machine = std::make_unique<engine::Fsm<UIStateId>>();
    // Registers a state for each number from 0 to 48, so the enum must stay without gaps and
    // kUIStateCount must be its last value plus one. A state added as 49 without raising the count
    // to 50 would never be registered.
    for (int i = 0; i < kUIStateCount; ++i) {
        auto id = static_cast<UIStateId>(i);
        std::unique_ptr<engine::FsmState> st;
        switch (id) {
        case UIStateId::UI_MainPage:
            st = std::make_unique<UIMainPageState>();
            break;
        case UIStateId::UI_MainPage_Idle:
            st = std::make_unique<UIMainPageIdleState>();
            break;
        case UIStateId::UI_DevZoneOperatePage:
            st = std::make_unique<UIDevZoneOperatePageState>();
            break;
        // States with no behaviour of their own get the plain base state. They still have to be
        // registered, since GoTo may target any of them.
        default:
            st = std::make_unique<engine::FsmState>();
            break;
        }
        s.machine->addState(id, std::move(st));
    }
    // The start state is set after all states are added and before init. UI_Dummy stands for no
    // particular page until the first GoTo.
    s.machine->setStartState(UIStateId::UI_Dummy);
    s.machine->init();
    // The handle is kept in the service beside the machine. Update looks the machine up again on
    // each tick and does nothing if there is none.
    s.tick = engine::Engine::current().insertStep(engine::Anchor::AfterUpdate, "UIStateMachine.Update",
                                                  &UIStateMachine::Update);
}

void UIStateMachine::Update() {
    if (auto *m = Machine())
        m->onLogic();
}

// The one place in this file that asks the machine for a change. Asking for the state that is
// already active is passed on as well, not dropped.
void UIStateMachine::GoTo(UIStateId targetState) {
    auto &m = machine();
    if (Nerith::Framework::DebugRoadsOpen()) {
        UIStateId active = m.activeStateId();
        std::string from(UIStateIdName(active)), to(UIStateIdName(targetState));
        // The names are built only while debug roads are open. A real change is logged with a
        // green label, a request for the active state with a red one.
        if (active != targetState)
            engine::logInfo("<color=#00FF00>UI界面切换：</color>" + from + " -> <color=#0000FF>" + to + "</color>");
        else
            engine::logInfo("<color=#FF0000>UI界面切换：</color>" + from + " -> <color=#0000FF>" + to + "</color>");
    }
    m.requestStateChange(targetState);
}

// Compares the raw state, so asking for UI_MainPage answers false while the main page is idle. Use
// IsInMainPage when idle should count too.
bool UIStateMachine::IsInUIState(UIStateId state) {
    return machine().activeStateId() == state;
}

// Folding idle into the main page matters for FromState: a page opened from the idle main page
// then returns to UI_MainPage, whose entry starts the idle count and the triggers afresh.
UIStateId UIStateMachine::GetCurrentState() {
    UIStateId s = machine().activeStateId();
    return s == UIStateId::UI_MainPage_Idle ? UIStateId::UI_MainPage : s;
}

bool UIStateMachine::IsInMainPage() {
    return GetCurrentState() == UIStateId::UI_MainPage;
}

// Covers three states: building, operating and renewing a tenant's contract. The other tenant
// pages, such as level up and grid, do not count.
bool UIStateMachine::IsInBuildPage() {
    UIStateId s = machine().activeStateId();
    return s == UIStateId::UI_DevZoneBuildPage || s == UIStateId::UI_DevZoneOperatePage ||
           s == UIStateId::UI_TenantRenewContractPage;
}

// The answer is the reverse of what the name suggests: false while a gift page is up, true
// otherwise. The state is checked first.
bool UIStateMachine::IsInGiftPage() {
    switch (machine().activeStateId()) {
    case UIStateId::UI_OnlyOneGiftPage:
    case UIStateId::UI_GoodsItemPopCommomPage:
    case UIStateId::UI_NoviceThreeDaySignInPage:
    case UIStateId::UI_NoviceThreeDaySignInNewPage:
    case UIStateId::UI_NovicePetThreeDaySignInPage:
        return false;
    default:
        break;
    }
    // These three pages have no state of their own in GetUIStateIdByPageId, so the active state
    // cannot show them and the UI manager is asked instead. Without a UI manager the state alone
    // decides.
    if (auto *u = ui())
        for (UIPageId id : {UIPageId::SingleRewardDialogPage, UIPageId::TenantBuffPage, UIPageId::ItemsTipsPage})
            if (u->IsPageOpen(id))
                return false;
    return true;
}

// Ties each page to the state it puts the UI in. OpenPage and OpenPageAssignState both rely on it,
// so a new page with its own state needs a case here as well as an enum value and a name.
UIStateId UIStateMachine::GetUIStateIdByPageId(UIPageId pageId) {
    using P = UIPageId;
    using S = UIStateId;
    switch (pageId) {
    case P::MainPage:
        return S::UI_MainPage;
    case P::DevZoneBuildPage:
        return S::UI_DevZoneBuildPage;
    case P::DevZoneOperatePage:
        return S::UI_DevZoneOperatePage;
    case P::OfflineEarningsPage:
        return S::UI_OfflineEarningsPage;
    case P::TenantGridPage:
        return S::UI_TenantGridPage;
    case P::TenantRenewContractPage:
        return S::UI_TenantRenewContractPage;
    case P::TenantLevelUpPage:
        return S::UI_TenantLevelUpPage;
    case P::TaskPage:
        return S::UI_TaskPage;
    case P::TenantExpIncreasePage:
        return S::UI_TenantExpIncreasePage;
    case P::GoodsItemPopCommomPage:
        return S::UI_GoodsItemPopCommomPage;
    case P::ShopPage:
        return S::UI_ShopPage;
    case P::LevelSystemPage:
        return S::UI_LevelSystem;
    case P::CloudLoadPage:
        return S::UI_CloudLoadPage;
    case P::ToDoListPage:
        return S::UI_ToDoListPage;
    case P::IncomeStatisticsPage:
        return S::UI_IncomeStatisticsPage;
    case P::NoviceThreeDaySignInPage:
        return S::UI_NoviceThreeDaySignInPage;
    case P::InvestmentBuildBuildPage:
        return S::UI_InvestmentBuildBuildPage;
    case P::IncomeStatisticsApartmentPopPage:
        return S::UI_IncomeStatisticsApartmentPopPage;
    case P::IncomeStatisticsBuffPopPage:
        return S::UI_IncomeStatisticsBuffPopPage;
    case P::TenantRenewContractConfirmPage:
        return S::UI_TenantRenewContractConfirmPage;
    case P::GameHelpPage:
        return S::UI_GameHelpPage;
    case P::PetHandbookPage:
        return S::UI_PetHandbookPage;
    case P::PetDevZonePage:
        return S::UI_PetDevZonePage;
    case P::CardCollectionResultTutorialPage:
        return S::UI_CardCollectionResultTutorialPage;
    case P::DevZonePetSickPage:
        return S::UI_DevZonePetSickPage;
    case P::DevZoneNoPetProtestPage:
        return S::UI_DevZoneNoPetProtestPage;
    case P::PetGachaResultPage:
        return S::UI_PetGachaResultPage;
    case P::PetDetailPage:
        return S::UI_PetDetailPage;
    case P::PetGachaInfoPage:
        return S::UI_PetGachaInfoPage;
    case P::PetGachaPetDetailInfoPage:
        return S::UI_PetGachaPetDetailInfoPage;
    case P::PetUnsignTipPage:
        return S::UI_PetUnsignTipPage;
    case P::PetGachaLackCoinPage:
        return S::UI_PetGachaLackCoinPage;
    case P::PetRenamePage:
        return S::UI_PetRenamePage;
    case P::PetWikiPage:
        return S::UI_PetWikiPage;
    case P::PetCantUpdatePage:
        return S::UI_PetCantUpdatePage;
    case P::PetGachaPopPage:
        return S::UI_PetGachaPopPage;
    case P::PetSignSealPage:
        return S::UI_PetSignSealPage;
    case P::PetSelectPage:
        return S::UI_PetSelectPage;
    case P::NoviceThreeDaySignInNewPage:
        return S::UI_NoviceThreeDaySignInNewPage;
    case P::OnlyOneGiftPage:
        return S::UI_OnlyOneGiftPage;
    case P::NovicePetThreeDaySignInPage:
        return S::UI_NovicePetThreeDaySignInPage;
    case P::OneLevelupPage:
        return S::UI_OneLevelupPage;
    case P::WealthRankPage:
        return S::UI_WealthRankPage;
    case P::HomePage:
        return S::UI_HomePage;
    case P::HomeOperatePage:
        return S::UI_HomeOperatePage;
    case P::HomeCarPage:
        return S::UI_HomeCarPage;
    case P::TowerEventPage:
        return S::UI_TowerEventPage;
    // Pages without a case share UI_Dummy. Opening one through the machine therefore moves the UI
    // to UI_Dummy until it is closed, and its FromState still leads back.
    default:
        return S::UI_Dummy;
    }
}

// For example, opening ShopPage from the idle main page stores UI_MainPage in FromState, hides the
// function areas and goes to UI_ShopPage. ClosePage later reads UI_MainPage, shows the areas and
// goes back there. If the page does not open, the state stays as it was and the caller gets null.
UIPage *UIStateMachine::OpenPage(UIPageId pageId, bool needAnim, const std::string &aniName) {
    stopWeakGuide();
    auto *u = ui();
    UIPage *page = u ? u->OpenPage(pageId, needAnim, false, {}, aniName) : nullptr;
    if (!page) {
        engine::logError("UIStateMachine: page " + std::string(Nerith::LightWeightUI::UIPageIdName(pageId)) +
                         " did not open");
        return nullptr;
    }
    // Must be read before GoTo; after the change it could name the page's own state, and closing
    // would lead nowhere.
    page->FromState = GetCurrentState();
    // The top info bar and the system unlock page leave the function areas showing, even when
    // opened from the main page.
    if (page->FromState == UIStateId::UI_MainPage && pageId != UIPageId::TopInfoPage &&
        pageId != UIPageId::TutorialMainPage_CommonSystemUnlock)
        MainPageCompActive(true);
    GoTo(GetUIStateIdByPageId(pageId));
    return page;
}

// Works like OpenPage, but the caller chooses the state to return to. CloseAndOpenPage needs this,
// because the active state still belongs to the page it has just closed.
UIPage *UIStateMachine::OpenPageAssignState(UIPageId pageId, UIStateId assignState, bool needAnim) {
    stopWeakGuide();
    auto *u = ui();
    UIPage *page = u ? u->OpenPage(pageId, needAnim, false, {}, "") : nullptr;
    if (!page) {
        engine::logError("UIStateMachine: page " + std::string(Nerith::LightWeightUI::UIPageIdName(pageId)) +
                         " did not open");
        return nullptr;
    }
    page->FromState = assignState;
    // The assigned state decides whether the areas hide, not the active one. Only the system
    // unlock page is exempt here.
    if (assignState == UIStateId::UI_MainPage && pageId != UIPageId::TutorialMainPage_CommonSystemUnlock)
        MainPageCompActive(true);
    GoTo(GetUIStateIdByPageId(pageId));
    return page;
}

// A page that is not open is ignored without a log, and the state does not move.
void UIStateMachine::ClosePage(UIPageId pageId, bool needAnim, const std::string &aniName) {
    auto *u = ui();
    if (!u || !u->IsPageOpen(pageId))
        return;
    UIPage *page = u->GetPage(pageId);
    // Copied before the close, so the return does not depend on what the page object holds
    // afterwards.
    UIStateId target = page->FromState;
    stopWeakGuide();
    u->ClosePage(page, needAnim, aniName);
    returnTo(target);
}

// Passes on only the page's id, so the open check and the FromState lookup are those of the
// overload above.
void UIStateMachine::ClosePage(UIPage *uiPage, bool needAnim) {
    if (!uiPage)
        return;
    stopWeakGuide();
    ClosePage(uiPage->ID, needAnim, "");
}

// Closes a page together with the one it was opened from. The return goes to the parent's
// FromState, since the owner's may name the parent's state, which is closing too. With a parent
// opened from the main page, both close and the UI lands on the main page. Only the parent has to
// be open.
void UIStateMachine::ClosePageWithParentPage(UIPageId parentPageId, UIPageId ownerPageId, bool needAnim) {
    auto *u = ui();
    UIPage *parent = u ? u->GetPage(parentPageId) : nullptr;
    if (!parent || !u->IsPageOpen(parentPageId)) {
        engine::logWarning("UIStateMachine: parent page is not open");
        return;
    }
    UIStateId target = parent->FromState;
    stopWeakGuide();
    u->ClosePage(parentPageId, needAnim);
    u->ClosePage(ownerPageId, needAnim);
    returnTo(target);
}

// Swaps one page for another. The new page inherits the old one's FromState, so closing it goes
// where closing the old page would have gone. needAnim applies to the opening only; the close
// always asks for its animation.
UIPage *UIStateMachine::CloseAndOpenPage(UIPageId parentPageId, UIPageId targetPageId, bool needAnim) {
    auto *u = ui();
    UIPage *parent = u ? u->GetPage(parentPageId) : nullptr;
    if (!parent || !u->IsPageOpen(parentPageId)) {
        engine::logWarning("UIStateMachine: parent page is not open");
        return nullptr;
    }
    UIStateId from = parent->FromState;
    stopWeakGuide();
    // Closed through the UI manager and not through ClosePage, which would first go back to the
    // old state and might show the main page's areas for a moment.
    u->ClosePage(parent, true, "");
    return OpenPageAssignState(targetPageId, from, needAnim);
}

// The same swap for two stacked pages: both must be open, the upper one closes first, and the new
// page inherits the FromState of the lower one.
UIPage *UIStateMachine::CloseAndOpenPage(UIPageId grantParentPageId, UIPageId parentPageId, UIPageId targetPageId,
                                         bool needAnim) {
    auto *u = ui();
    UIPage *grand = u ? u->GetPage(grantParentPageId) : nullptr;
    if (!grand || !u->IsPageOpen(grantParentPageId) || !u->IsPageOpen(parentPageId)) {
        engine::logWarning("UIStateMachine: parent pages are not open");
        return nullptr;
    }
    UIStateId from = grand->FromState;
    stopWeakGuide();
    u->ClosePage(parentPageId, true);
    u->ClosePage(grand, true, "");
    return OpenPageAssignState(targetPageId, from, needAnim);
}

// Clears the UI down to the main page and the top info bar, both reopened without animation. It
// does not change the state; BackToMainPage adds that step.
void UIStateMachine::CloseAllPage() {
    auto *u = ui();
    if (!u)
        return;
    // Toasts and the page that blocks input during a tutorial are handed over as the pages to
    // keep.
    static const std::vector<UIPageId> keep = {UIPageId::AccomplishedToastPage, UIPageId::HintToastPage,
                                               UIPageId::Tutorial_DisableUIInput};
    u->CloseAllPages(&keep, false);
    u->OpenPage(UIPageId::MainPage, false, false);
    u->OpenPage(UIPageId::TopInfoPage, false, false);
    MainPageCompActive(false);
    // The sim camera's move lock is released here once the sim camera exists.
}

// The pages are rebuilt before the state changes, so the main page state finds its page already
// open when it runs.
void UIStateMachine::BackToMainPage(bool) {
    CloseAllPage();
    GoTo(UIStateId::UI_MainPage);
}

// True hides the function areas, false brings them back. A page that is not open or not of the
// expected type is skipped, so this may be called at any time.
void UIStateMachine::MainPageCompActive(bool isHide) {
    auto *u = ui();
    if (!u)
        return;
    if (u->IsPageOpen(UIPageId::MainPage))
        if (auto *main = dynamic_cast<MainPage *>(u->GetPage(UIPageId::MainPage))) {
            main->PlayFunctionAreaAnim(isHide);
            if (!isHide)
                main->RefreshAdditionalFeatureState();
        }
    // The top bar takes the opposite sense: it is told whether the main page is active, not
    // whether it is hidden.
    if (u->IsPageOpen(UIPageId::TopInfoPage))
        if (auto *top = dynamic_cast<TopInfoPage *>(u->GetPage(UIPageId::TopInfoPage)))
            top->OnMainPageActive(!isHide);
}

// Each entry, including a return from idle, lets the triggers run once more and restarts the idle
// count. The hint timer is left alone and carries over from one visit to the next.
void UIMainPageState::onEnter() {
    _hasTriggeredEvents = false;
    currentIdleTime = 0;
}

void UIMainPageState::onLogic() {
    // Unscaled time keeps the hint and idle timers running at real speed when game time is slowed
    // or paused.
    float dt = engine::time().unscaledDeltaTime;
    // The triggers run on the first tick after entry, not in onEnter. Without an App the flag
    // stays false and the next tick tries again.
    if (auto *app = App::Instance(); app && !_hasTriggeredEvents) {
        _hasTriggeredEvents = true;
        App::NoteCall("TutorialManager()->TriggerTutorialEvent()");
        app->TutorialManager()->TriggerTutorialEvent();
        // Asked after the tutorial trigger, so a guide that is running by then holds back the
        // events below. They are not retried in this visit, because the flag is already set.
        if (!guideRunning()) {
            App::NoteCall("GoodsItemManager()->OnTrigger_MainPage()");
            app->GoodsItemManager()->OnTrigger_MainPage();
            App::NoteCall("TurntableManager()->TryTriggerEventTurntable()");
            app->TurntableManager()->TryTriggerEventTurntable();
            App::NoteCall("FirstDayChallengeManager()->TryTriggerEventFirstDayChallenge()");
            app->FirstDayChallengeManager()->TryTriggerEventFirstDayChallenge();
            App::NoteCall("TowerEventManager()->TryTriggerEventTowerEvent()");
            app->TowerEventManager()->TryTriggerEventTowerEvent();
            App::NoteCall("PigBankManager()->TryTriggerEventPigBank()");
            app->PigBankManager()->TryTriggerEventPigBank();
            App::NoteCall("FirstDayChallengeManager()->TryTriggerEventFirstDayChallengeIcon()");
            app->FirstDayChallengeManager()->TryTriggerEventFirstDayChallengeIcon();
            App::NoteCall("TurntableManager()->TryTriggerEventTurntableIcon()");
            app->TurntableManager()->TryTriggerEventTurntableIcon();
        }
    }
    _hintUpdateTimer += dt;
    // Runs about once a second. With ticks of 0.4 s the timer reaches 1.2 on the third tick, fires
    // and restarts from 0; the extra 0.2 is dropped.
    if (_hintUpdateTimer >= 1) {
        CheckAndTriggerUIHint();
        _hintUpdateTimer = 0;
    }
    currentIdleTime += dt;
    // The count must pass half a second, not just reach it: with ticks of 0.25 s, the second gives
    // 0.5 and stays, the third gives 0.75 and goes idle.
    if (currentIdleTime > 0.5f)
        UIStateMachine::GoTo(UIStateId::UI_MainPage_Idle);
}

void UIMainPageState::CheckAndTriggerUIHint() {
    if (auto *app = App::Instance()) {
        App::NoteCall("GrowthFundManager()->UpdateRedDotHint(false)");
        app->GrowthFundManager()->UpdateRedDotHint(false);
    }
}

// The rating page is tried only here, once the main page has been left alone long enough to go
// idle, and not while a guide runs.
void UIMainPageIdleState::onEnter() {
    auto *app = App::Instance();
    if (app && !guideRunning()) {
        App::NoteCall("AccountManager()->TryTriggerEventRatingPage()");
        app->AccountManager()->TryTriggerEventRatingPage();
    }
}

void UIMainPageIdleState::onExit() {
    engine::logInfo("退出主界面待机状态");
}

// The sound is tied to the state: it starts on entry and onExit stops it, so whichever way the UI
// leaves this state, the sound ends with it.
void UIDevZoneOperatePageState::onEnter() {
    if (auto *app = App::Instance())
        app->SimManager()->PlayDevZoneSound();
}

void UIDevZoneOperatePageState::onExit() {
    if (auto *app = App::Instance())
        app->SimManager()->StopDevZoneSound();
}

} // namespace NxGame::GameApp
