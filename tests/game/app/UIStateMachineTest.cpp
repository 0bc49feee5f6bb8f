// The UI state machine: return chains, the main page's triggers and idle state, the function areas, gift
// pages and closing everything.
#include "AppFixture.h"

#include "game/app/UIStateMachine.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/nodes/FlowNodes.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

using S = UIStateId;

// Drives the static UI state machine on top of the app fixture and checks three things: the active
// state, the main page's FunctionAreasHidden flag and the log of manager calls. Each test builds
// its own fixture, which opens the main page and top bar through the UI manager and then moves the
// machine to UI_MainPage itself. From there a test opens and closes pages through the machine, or
// goes past it to the UI manager to see the difference. Time passes only when a test steps it, so
// idle and timer checks are exact.
struct UIStates : AppFixture {
    MainPage *main = nullptr;
    UIStates() {
        UIStateMachine::Init();
        main = dynamic_cast<MainPage *>(app->UIManager()->OpenPage(UIPageId::MainPage, false));
        app->UIManager()->OpenPage(UIPageId::TopInfoPage, false);
        UIStateMachine::GoTo(S::UI_MainPage);
        // Cleared last, so counts leave out the setup. The triggers of this first entry run on the
        // first tick after it and are still logged.
        calls.clear();
    }
    // The raw state, which tells UI_MainPage_Idle apart from UI_MainPage; GetCurrentState()
    // reports both as UI_MainPage.
    S active() { return UIStateMachine::Machine()->activeStateId(); }
};

TEST(UIStateMachine, PagesReturnAlongTheChainTheyWereOpenedFrom) {
    UIStates f;
    f.h.stepFor(0.6);
    ASSERT_EQ(f.active(), S::UI_MainPage_Idle);

    auto *shop = UIStateMachine::OpenPage(UIPageId::ShopPage, false);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->FromState, S::UI_MainPage); // the idle main page reads as the main page
    EXPECT_EQ(f.active(), S::UI_ShopPage);
    EXPECT_TRUE(f.main->FunctionAreasHidden);

    auto *task = UIStateMachine::OpenPage(UIPageId::TaskPage, false);
    EXPECT_EQ(task->FromState, S::UI_ShopPage);
    auto *settings = UIStateMachine::OpenPage(UIPageId::SettingPage, false);
    EXPECT_EQ(settings->FromState, S::UI_TaskPage);
    EXPECT_EQ(f.active(), S::UI_Dummy); // unmapped pages

    // Closing goes to the state held in the closed page's FromState, not to one worked out from
    // the active state, so the chain unwinds even from UI_Dummy.
    UIStateMachine::ClosePage(UIPageId::SettingPage, false);
    EXPECT_EQ(f.active(), S::UI_TaskPage);
    UIStateMachine::ClosePage(UIPageId::TaskPage, false);
    EXPECT_EQ(f.active(), S::UI_ShopPage);
    // Closing the task page lands on the shop, so the areas stay hidden until the chain reaches
    // the main page.
    EXPECT_TRUE(f.main->FunctionAreasHidden);
    UIStateMachine::ClosePage(UIPageId::ShopPage, false);
    EXPECT_EQ(f.active(), S::UI_MainPage);
    EXPECT_FALSE(f.main->FunctionAreasHidden);

    // Closing a page that is not open changes nothing.
    UIStateMachine::ClosePage(UIPageId::ShopPage, false);
    EXPECT_EQ(f.active(), S::UI_MainPage);
}

TEST(UIStateMachine, GoesIdleOnTheFirstTickPastHalfASecond) {
    UIStates f;
    // 0.25 is exact in binary, so two ticks add up to exactly 0.5 and test the boundary itself;
    // the third makes 0.75.
    f.h.step(2, 0.25);
    EXPECT_EQ(f.active(), S::UI_MainPage); // exactly 0.5 s is not past it
    f.h.step(1, 0.25);
    EXPECT_EQ(f.active(), S::UI_MainPage_Idle);
    EXPECT_FALSE(UIStateMachine::IsInUIState(S::UI_MainPage));
    EXPECT_EQ(UIStateMachine::GetCurrentState(), S::UI_MainPage);
    EXPECT_TRUE(UIStateMachine::IsInMainPage());
    // The rating page is tried on going idle, not on entering the main page.
    EXPECT_EQ(f.count("AccountManager()->TryTriggerEventRatingPage()"), 1);
}

TEST(UIStateMachine, RunsTheMainPageTriggersOnEveryEntryUnlessAGuideRuns) {
    UIStates f;
    f.h.step();
    const std::vector<std::string> triggers = {"TutorialManager()->TriggerTutorialEvent()",
                                               "GoodsItemManager()->OnTrigger_MainPage()",
                                               "TurntableManager()->TryTriggerEventTurntable()",
                                               "FirstDayChallengeManager()->TryTriggerEventFirstDayChallenge()",
                                               "TowerEventManager()->TryTriggerEventTowerEvent()",
                                               "PigBankManager()->TryTriggerEventPigBank()",
                                               "FirstDayChallengeManager()->TryTriggerEventFirstDayChallengeIcon()",
                                               "TurntableManager()->TryTriggerEventTurntableIcon()"};
    // Keeps only the listed calls, in log order, so other calls may fall between them but a
    // swapped, missing or repeated trigger fails.
    std::vector<std::string> seen;
    for (auto &c : f.names())
        if (std::find(triggers.begin(), triggers.end(), c) != triggers.end())
            seen.push_back(c);
    EXPECT_EQ(seen, triggers);
    // More ticks without a new entry must not run the triggers again.
    f.h.step(5);
    EXPECT_EQ(f.count("GoodsItemManager()->OnTrigger_MainPage()"), 1);

    // Going back while already there enters again.
    UIStateMachine::BackToMainPage();
    f.h.step();
    EXPECT_EQ(f.count("GoodsItemManager()->OnTrigger_MainPage()"), 2);

    // A guide that waits: the main page's other triggers hold back while it runs.
    AppLogic::TutorialFlowGraphModel graph;
    auto entry = std::make_shared<AppLogic::TutorialEntryNode>();
    auto delay = std::make_shared<AppLogic::DelayNode>();
    // Keeps the guide running through the ticks below.
    delay->DelayTime = 100;
    entry->Output = delay;
    graph.nodes = {entry, delay};
    AppLogic::TutorialConfig tutorialConfig;
    AppLogic::GuideInfo guide;
    guide.GuideId = "waits";
    guide.isEnabled = true;
    guide.TutorialFlowGraph.asset = engine::Ref<AppLogic::TutorialFlowGraphModel>(&graph);
    tutorialConfig.AllGuideInfos = {guide};
    auto *tutorial = f.app->TutorialManager();
    tutorial->SetConfig(&tutorialConfig);
    tutorial->Init();
    ASSERT_TRUE(tutorial->StartGuide("waits"));
    tutorial->Update();
    ASSERT_TRUE(tutorial->IsGuideRunning());
    UIStateMachine::GoTo(S::UI_MainPage);
    f.h.stepFor(0.6);
    // One for each entry: the fixture's, BackToMainPage() and the GoTo above. The tutorial trigger
    // is not held back by a running guide, while the goods trigger stays at 2.
    EXPECT_EQ(f.count("TutorialManager()->TriggerTutorialEvent()"), 3);
    EXPECT_EQ(f.count("GoodsItemManager()->OnTrigger_MainPage()"), 2);
    EXPECT_EQ(f.active(), S::UI_MainPage_Idle);
    // The state still goes idle under a guide, but the rating page is not tried.
    EXPECT_EQ(f.count("AccountManager()->TryTriggerEventRatingPage()"), 0);
}

TEST(UIStateMachine, RefreshesTheGrowthFundHintOnceASecond) {
    UIStates f;
    // Re-entering before each tick keeps the state from going idle; the hint timer runs on across entries.
    for (int i = 0; i < 8; ++i) {
        UIStateMachine::GoTo(S::UI_MainPage);
        f.h.step(1, 0.25);
    }
    // Eight ticks of 0.25 make two seconds, hence two refreshes. A timer restarted by each entry
    // would never get past 0.25 and would give none.
    EXPECT_EQ(f.count("GrowthFundManager()->UpdateRedDotHint(false)"), 2);
}

TEST(UIStateMachine, TheTopBarAndTheUnlockTutorialLeaveTheFunctionAreasShown) {
    for (UIPageId id : {UIPageId::TopInfoPage, UIPageId::TutorialMainPage_CommonSystemUnlock}) {
        SCOPED_TRACE(std::string(Nerith::LightWeightUI::UIPageIdName(id)));
        // A new fixture for each page, so a flag set by one cannot carry over to the next.
        UIStates f;
        UIStateMachine::OpenPage(id, false);
        EXPECT_FALSE(f.main->FunctionAreasHidden);
    }
    UIStates f;
    UIStateMachine::OpenPageAssignState(UIPageId::DevZoneBuildPage, S::UI_MainPage, false);
    EXPECT_TRUE(f.main->FunctionAreasHidden);
    EXPECT_EQ(f.active(), S::UI_DevZoneBuildPage);
    EXPECT_TRUE(UIStateMachine::IsInBuildPage());
}

TEST(UIStateMachine, AnOpenItemTipMeansAGiftPageIsShowing) {
    UIStates f;
    EXPECT_TRUE(UIStateMachine::IsInGiftPage());
    // Opened through the UI manager, so the machine stays on the main page and only the open tip
    // can change the answer.
    f.app->UIManager()->OpenPage(UIPageId::ItemsTipsPage, false);
    EXPECT_TRUE(UIStateMachine::IsInMainPage());
    EXPECT_FALSE(UIStateMachine::IsInGiftPage());
    f.app->UIManager()->ClosePage(UIPageId::ItemsTipsPage, false);
    UIStateMachine::OpenPage(UIPageId::OnlyOneGiftPage, false);
    EXPECT_FALSE(UIStateMachine::IsInGiftPage());
}

TEST(UIStateMachine, CloseAllKeepsToastsAndTheInputBlockAndLeavesTheFingerHint) {
    UIStates f;
    auto *ui = f.app->UIManager();
    ui->OpenPage(UIPageId::AccomplishedToastPage, false);
    UIStateMachine::OpenPage(UIPageId::ShopPage, false);
    f.h.step();
    // Drops the calls made by opening the shop, so the zero below covers CloseAllPage() and its
    // tick alone.
    f.calls.clear();
    UIStateMachine::CloseAllPage();
    f.h.step();
    EXPECT_TRUE(ui->IsPageOpen(UIPageId::AccomplishedToastPage));
    EXPECT_FALSE(ui->IsPageOpen(UIPageId::ShopPage));
    EXPECT_TRUE(ui->IsPageOpen(UIPageId::MainPage));
    EXPECT_TRUE(ui->IsPageOpen(UIPageId::TopInfoPage));
    EXPECT_FALSE(f.main->FunctionAreasHidden);
    EXPECT_EQ(f.active(), S::UI_ShopPage); // the state is the caller's business
    EXPECT_EQ(f.count("WeakGuideManager()->StopWeakGuide()"), 0);

    UIStateMachine::OpenPage(UIPageId::TaskPage, false);
    // The log was not cleared since, so this one stop comes from opening the task page.
    EXPECT_EQ(f.count("WeakGuideManager()->StopWeakGuide()"), 1);
}

TEST(UIStateMachine, APageOpenedPastTheServiceReturnsToWhatItHolds) {
    UIStates f;
    auto *shop = f.app->UIManager()->OpenPage(UIPageId::ShopPage, false);
    // The UI manager does not record a return state, so FromState is still UI_Dummy and closing
    // takes the machine there, not back to the main page.
    UIStateMachine::ClosePage(UIPageId::ShopPage, false);
    EXPECT_EQ(shop->FromState, S::UI_Dummy);
    EXPECT_EQ(f.active(), S::UI_Dummy);
}

} // namespace
} // namespace apptest
