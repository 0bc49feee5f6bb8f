// App.Init's five steps: the calls inside each step in order, each step in a later frame than the one before.
#include "AppFixture.h"
#include "game/actor/points/InteractionPointManager.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

// Compared whole and in order, so a call added, dropped, moved or renamed in this step needs the
// same change here. The load comes third, ahead of the managers that read the record.
const std::vector<std::string> kStep1 = {"redDots_->Init()",
                                         "IAPManager()->Init()",
                                         "RecordManager::Load()",
                                         "TriggeredEventManager()->Init()",
                                         "GameUIHintManager()->Init()",
                                         "AccountManager()->Init()",
                                         "AdEventManager()->Init()",
                                         "GameMessageManager::Init()",
                                         "DoubleIncomeManager()->Init()",
                                         "DoubleIntimacyManager()->Init()",
                                         "InteractionPointManager()->Init()",
                                         "MovePointManager()->Init()",
                                         "ActorQueueManager()->Init()",
                                         "ActorManager()->Init()",
                                         "TenantManager()->Init()",
                                         "GoodsItemManager()->Init()",
                                         "WeakGuideManager()->Init()",
                                         "AccountManager()->InitGlobalPlayerLevel()",
                                         "PetManager()->Init()",
                                         "GameManager()->Init()",
                                         "NoviceThreeDaySignInManager()->Init()",
                                         "NovicePetThreeDaySignInManager()->Init()",
                                         "WealthRankManager()->Init()",
                                         "PhoneChatManager()->Init()",
                                         "ActorBubbleManager()->Init()",
                                         "ApartmentStarLevelManager()->Init()",
                                         "NavMeshQueryManager::Init(128, 10, 10)",
                                         "SimManager()->Init()"};

// Some managers come up in two parts: the tenant and star level managers have Init in step 1 and
// InitDelay here, after the home manager of step 3. The account manager likewise registers its
// level events only now.
const std::vector<std::string> kStep4 = {"AccountManager()->RegisterEventGlobalPlayerLevel()",
                                         "GameAdditionalFeatureManager()->Init()",
                                         "TaskManager()->Init()",
                                         "ShopManager()->Init()",
                                         "BattlePassManager()->Init()",
                                         "ModelHighlightPreview::Init()",
                                         "TutorialManager()->Init()",
                                         "GrowthFundManager()->Init()",
                                         "LevelSystem()->Init()",
                                         "GameHelpManager()->Init()",
                                         "CardCollectionManager()->Init()",
                                         "LuckDropManager()->Init()",
                                         "MonthSignInManager()->Init()",
                                         "OnlineTimeRewardManager()->Init()",
                                         "ApartmentStarLevelManager()->InitDelay()",
                                         "TenantManager()->InitDelay()",
                                         "TurntableManager()->Init()",
                                         "FirstDayChallengeManager()->Init()",
                                         "ScenePlotEventManager()->Init()",
                                         "TowerEventManager()->Init()",
                                         "PigBankManager()->InitPigBankSystem()",
                                         "PhoneBankManager()->Init()"};

// This call comes from the frame loop and not from Init, so how often it lands between two steps
// depends on the frames that pass. The vector is taken by value, which leaves the fixture's log
// untouched.
std::vector<std::string> withoutPopupQueue(std::vector<std::string> v) {
    std::erase(v, "TriggeredEventManager()->Update()");
    return v;
}

TEST(AppInit, RunsItsFiveStepsInOrderEachInALaterFrame) {
    AppFixture f;
    // One frame runs first and its calls are thrown away, so the log starts with Init's own.
    f.h.step();
    f.calls.clear();
    auto h = f.app->startRoutine(f.app->Init());
    // Init is a routine spread over frames; 20 frames is the limit before the test gives up, and
    // the checks below need the complete log.
    ASSERT_TRUE(f.h.stepUntil([&] { return !h.running(); }, 20));

    EXPECT_EQ(withoutPopupQueue(f.between("Step 1", "Step 2")), kStep1);
    // The step's content is a single call, so anything else logged between the two markers fails.
    EXPECT_EQ(withoutPopupQueue(f.between("Step 3", "Step 4")), std::vector<std::string>{"HomeManager()->Init()"});
    EXPECT_EQ(withoutPopupQueue(f.between("Step 4", "Step 5")), kStep4);
    // The day check has to be the last thing Init does, after all of step 5.
    EXPECT_EQ(withoutPopupQueue(f.names()).back(), "AccountManager()->CheckDay()");

    // Starting at −1 also catches a missing step: frameOf then returns −1, which is not greater.
    // For step 2 this frame check is the only one made.
    int previous = -1;
    for (const char *step : {"Step 1", "Step 2", "Step 3", "Step 4", "Step 5"}) {
        SCOPED_TRACE(step);
        int frame = f.frameOf(step);
        EXPECT_GT(frame, previous);
        previous = frame;
    }
    // The managers found in step 1 after the load have their record: it is current from then on.
    EXPECT_NE(Nerith::Framework::RecordHelper::RecordManager::CurrentRecord(), nullptr);
    // The static pointer and the app's manager must be one object, or code using the one would
    // miss the state of the other.
    EXPECT_EQ(AppLogic::InteractionPointManager::Instance, f.app->InteractionPointManager());
}

TEST(AppInit, CloseMarksInitCompletedOnlyAfterTheCoverHasFadedIn) {
    AppFixture f;
    auto *cover = engine::world().createUiObject("Cover")->addComponent<engine::Image>();
    // Starts switched off, so finding it active later shows that the routine turned it on.
    cover->gameObject().setActive(false);
    f.app->CameraFadeInOutImage = engine::Ref<engine::Image>(cover);
    // The launch page has to be open beforehand, or the check that it was closed would prove
    // nothing.
    f.app->UIManager()->OpenPage(UIPageId::AppLaunchPage, false);
    f.h.step();
    auto h = f.app->startRoutine(f.app->StartCloseAppLaunchUi());
    // Stops in the middle of the fade: the cover is already showing, but the completed flag must
    // still be down.
    f.h.stepFor(0.1);
    EXPECT_FALSE(f.app->InitCompleted);
    EXPECT_TRUE(cover->gameObject().activeSelf());
    ASSERT_TRUE(f.h.stepUntil([&] { return !h.running(); }, 60));
    EXPECT_TRUE(f.app->InitCompleted);
    // The first routine ends with the cover fully opaque, hiding the change of pages; taking it
    // away is left to the second.
    EXPECT_FLOAT_EQ(cover->color.a, 1);
    EXPECT_FALSE(f.app->UIManager()->IsPageOpen(UIPageId::AppLaunchPage));

    auto end = f.app->startRoutine(f.app->EndCloseAppLaunchUi());
    // At 0.3 s the fade out must still be under way, which rules out a cover that is simply
    // switched off.
    f.h.stepFor(0.3);
    EXPECT_TRUE(end.running());
    ASSERT_TRUE(f.h.stepUntil([&] { return !end.running(); }, 60));
    EXPECT_FALSE(cover->gameObject().activeSelf());
}

} // namespace
} // namespace apptest
