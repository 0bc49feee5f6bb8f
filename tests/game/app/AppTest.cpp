// The scene root: manager creation and handler order, the per-frame tick list, pause and focus, quit.
#include "AppFixture.h"
#include "game/app/AppManagers.h"

#include "game/platform/AnalyticsManager.h"
#include "game/record/GameRecord.h"
#include "game/record/RecorderSlots.h"
#include "game/tutorial/TutorialManager.h"

#include "engine/render/VirtualCamera.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace apptest {
namespace {

using Nerith::Framework::RecordHelper::RecordManager;

// The order in which the app must build its managers. Names are compared with the text after "new
// " in the recorded calls, so adding, renaming or moving a manager in the app needs the same
// change here.
const std::vector<std::string> kCreation = {"AccountManager",
                                            "DoubleIncomeManager",
                                            "SimManager",
                                            "ActorManager",
                                            "ActorQueueManager",
                                            "InteractionPointManager",
                                            "MovePointManager",
                                            "UIPreloadManager",
                                            "UIManager",
                                            "CloudSaveManager",
                                            "AdEventManager",
                                            "TaskManager",
                                            "TutorialManager",
                                            "TriggeredEventManager",
                                            "TenantManager",
                                            "GameAdditionalFeatureManager",
                                            "AnalyticsRecordManager",
                                            "ShopManager",
                                            "IAPManager",
                                            "GameUIHintManager",
                                            "GoodsItemManager",
                                            "LevelSystem",
                                            "GrowthFundManager",
                                            "ToDoListManager",
                                            "GameHelpManager",
                                            "WeakGuideManager",
                                            "BattlePassManager",
                                            "NoviceThreeDaySignInManager",
                                            "NovicePetThreeDaySignInManager",
                                            "GameManager",
                                            "OnlyOneGiftManager",
                                            "PetManager",
                                            "CardCollectionManager",
                                            "LuckDropManager",
                                            "MonthSignInManager",
                                            "SimColliderManager",
                                            "TurntableManager",
                                            "OnlineTimeRewardManager",
                                            "ApartmentStarLevelManager",
                                            "ActorBubbleManager",
                                            "WealthRankManager",
                                            "TowerEventManager",
                                            "HomeManager",
                                            "PhoneChatManager",
                                            "ScenePlotEventManager",
                                            "DoubleIntimacyManager",
                                            "PigBankManager",
                                            "FirstDayChallengeManager",
                                            "PhoneBankManager"};

// Checks two separate orders. Creation order and record handler order differ: DoubleIncomeManager
// is built before SimManager but comes after it among the handlers.
TEST(App, CreatesItsManagersInOrderAndRegistersTheRecordHandlersAppFirst) {
    AppFixture f;
    std::vector<std::string> created;
    for (auto &c : f.calls)
        if (c.name.rfind("new ", 0) == 0)
            created.push_back(c.name.substr(4));
    EXPECT_EQ(created, kCreation);
    EXPECT_EQ(App::Instance(), f.app);

    App &a = *f.app;
    // Handlers are compared by address, so each slot must hold the app's own instance and not just
    // an object of the right type. The app comes first, followed by those managers that take part
    // in saving.
    std::vector<Nerith::Framework::RecordHelper::IRecorderHandler *> expected = {&a,
                                                                                 a.AccountManager(),
                                                                                 a.SimManager(),
                                                                                 a.DoubleIncomeManager(),
                                                                                 a.GoodsItemManager(),
                                                                                 a.TaskManager(),
                                                                                 a.GameAdditionalFeatureManager(),
                                                                                 a.TenantManager(),
                                                                                 a.HomeManager(),
                                                                                 a.AnalyticsRecordManager(),
                                                                                 a.TutorialManager(),
                                                                                 a.GrowthFundManager(),
                                                                                 a.NoviceThreeDaySignInManager(),
                                                                                 a.NovicePetThreeDaySignInManager(),
                                                                                 a.LevelSystem(),
                                                                                 a.BattlePassManager(),
                                                                                 a.PetManager(),
                                                                                 a.CardCollectionManager(),
                                                                                 a.OnlyOneGiftManager(),
                                                                                 a.MonthSignInManager(),
                                                                                 a.OnlineTimeRewardManager(),
                                                                                 a.ApartmentStarLevelManager(),
                                                                                 a.PhoneChatManager(),
                                                                                 a.LuckDropManager(),
                                                                                 a.WealthRankManager(),
                                                                                 a.TurntableManager(),
                                                                                 a.DoubleIntimacyManager(),
                                                                                 a.FirstDayChallengeManager(),
                                                                                 a.ScenePlotEventManager(),
                                                                                 a.TowerEventManager(),
                                                                                 a.PigBankManager(),
                                                                                 a.PhoneBankManager()};
    EXPECT_EQ(a.RecorderHandlers(), expected);
    // The handler order is the save system's slot order.
    ASSERT_EQ(expected.size(), Nerith::Framework::RecordHelper::kRecorderSlotCount);
}

// The calls of one full frame, in order. An entry is the recorded text of the call with its
// argument names, so passing dt where udt is listed would also fail. TriggeredEventManager closes
// the list and is the one entry that also runs before InitCompleted.
const std::vector<std::string> kTicks = {"SimManager()->Update()",
                                         "UIManager()->Tick()",
                                         "AccountManager()->Update()",
                                         "GameAdditionalFeatureManager()->Update()",
                                         "TaskManager()->Tick()",
                                         "HomeManager()->Update()",
                                         "AdEventManager()->Update(dt)",
                                         "AppLogic::GameMessageManager::Tick()",
                                         "DoubleIncomeManager()->Tick()",
                                         "DoubleIntimacyManager()->Tick()",
                                         "BattlePassManager()->Tick(dt)",
                                         "DebugCameraCapture",
                                         "TutorialManager()->Update()",
                                         "WeakGuideManager()->Update()",
                                         "ToDoListManager()->Update()",
                                         "LevelSystem()->Update()",
                                         "GoodsItemManager()->Update()",
                                         "PetManager()->Tick()",
                                         "LuckDropManager()->Tick()",
                                         "SimColliderManager()->Tick()",
                                         "OnlineTimeRewardManager()->Tick(dt)",
                                         "PhoneChatManager()->Update(udt)",
                                         "ActorBubbleManager()->Update()",
                                         "TurntableManager()->Update(udt)",
                                         "FirstDayChallengeManager()->Tick(dt)",
                                         "TowerEventManager()->UpdateCurrentTowerLastTime()",
                                         "AppLogic::SdkAppManager::Update()",
                                         "TriggeredEventManager()->Update()"};

TEST(App, TicksNothingButThePopupQueueBeforeInitCompletedThenEveryManagerInOrder) {
    AppFixture f;
    // Drops the calls recorded while the app was being built, leaving just those of the frames
    // that follow.
    f.calls.clear();
    f.h.step(3);
    // Three frames must give exactly three entries. A manager that ticked too early would show up
    // as an extra one.
    EXPECT_EQ(f.names(), std::vector<std::string>(3, "TriggeredEventManager()->Update()"));

    f.app->InitCompleted = true;
    f.calls.clear();
    f.h.step();
    // One frame is compared with the complete list, so a tick that is left out, doubled or moved
    // fails the test.
    EXPECT_EQ(f.names(), kTicks);
}

// The app keeps whether the core guide is done between asks: each change of the completed guides must show in
// the very next answer.
TEST(App, TheCoreGuideAnswerFollowsTheCompletedGuidesAtOnce) {
    namespace Rec = Nerith::Framework::RecordHelper;
    AppFixture f;
    auto &tutorial = *f.app->TutorialManager();
    const std::string core = AppLogic::TutorialManager::GuideId_CoreGameplay;
    // Feeds the tutorial manager through its ordinary Load with a record holding just these
    // guides. A load replaces the completed set and does not add to it, which lets the test take a
    // guide away again.
    auto load = [&](std::vector<Rec::RecordString> ids) {
        Rec::GameRecord saved;
        saved.TutorialRecord.TutorialRecordVersion = Rec::TutorialRecordVersion::NewGuideId;
        saved.TutorialRecord.CompletedGuideIds = std::move(ids);
        tutorial.Load(saved);
    };
    // The expected answers alternate from here on: false, true, false, true, false. An answer kept
    // from the step before would therefore be wrong at the very next check.
    EXPECT_FALSE(f.app->IsCoreGameplayGuideCompleted());
    load({core});
    EXPECT_TRUE(f.app->IsCoreGameplayGuideCompleted());
    load({std::string("建造房间")});
    EXPECT_FALSE(f.app->IsCoreGameplayGuideCompleted()) << "another guide alone";
    // The core guide stands second here, so the answer cannot come from looking at the first entry
    // alone.
    load({std::string("建造房间"), core});
    EXPECT_TRUE(f.app->IsCoreGameplayGuideCompleted());
    load({});
    EXPECT_FALSE(f.app->IsCoreGameplayGuideCompleted());
}

TEST(App, TicksTheSceneShadowsAfterTheSim) {
    AppFixture f;
    // The test adds this component itself and hands it to the app by reference. The ordinary tick
    // list above has no entry for it.
    auto *shadows = f.app->gameObject().addComponent<AppLogic::ActorShadowsManager>();
    f.app->ActorShadowsManager = engine::Ref<AppLogic::ActorShadowsManager>(shadows);
    f.app->InitCompleted = true;
    f.calls.clear();
    f.h.step();
    // Guards the index below: an empty or short call list should fail the test, not be read past
    // its end.
    ASSERT_GE(f.calls.size(), 3u);
    // Index 0 is the sim's update, so the shadows tick directly after it and ahead of the UI
    // manager.
    EXPECT_EQ(f.calls[1].name, "shadows->Tick()");
}

// One sequence of system notifications with the number of returns and exits it must produce.
// Resumes counts the AdjustOfflineSimTime calls and exits counts the OnGameExit calls.
struct PauseCase {
    const char *name;
    std::vector<std::pair<char, bool>> events; // 'p' pause, 'f' focus
    int resumes;
    int exits;
};

// Leaving and coming back can arrive as pause and focus in either order, and the pair must still
// count as one return. Counting it twice would run the offline-time steps twice for a single
// absence.
TEST(App, ResumesOnceForEveryReturnInEitherNotificationOrder) {
    // A return needs the app to be both focused and no longer paused, so regaining focus during a
    // pause gives 0 resumes. Exits follow pauses alone: losing only the focus gives 0, and a
    // repeated pause without a return between still gives 1.
    const std::vector<PauseCase> cases = {
        {"pause then focus on return", {{'p', true}, {'f', false}, {'p', false}, {'f', true}}, 1, 1},
        {"focus then pause on return", {{'f', false}, {'p', true}, {'f', true}, {'p', false}}, 1, 1},
        {"focus lost and regained without a pause", {{'f', false}, {'f', true}}, 1, 0},
        {"paused twice reports the exit once", {{'p', true}, {'p', true}, {'p', false}}, 1, 1},
        {"focus regained while still paused", {{'p', true}, {'f', false}, {'f', true}}, 0, 1},
        {"two returns", {{'p', true}, {'p', false}, {'p', true}, {'p', false}}, 2, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        // Set before any event is sent, because pause and focus are ignored until initialisation
        // is complete.
        f.app->InitCompleted = true;
        f.h.step();
        // Clears the calls of start-up and of the first frame, so that the counts cover the events
        // alone.
        f.calls.clear();
        for (auto [kind, value] : c.events) {
            if (kind == 'p')
                f.h.pause(value);
            else
                f.h.focus(value);
            // A frame runs after each event. A return split over two events thus has a frame in
            // its middle, and the total must still come to one.
            f.h.step();
        }
        EXPECT_EQ(f.count("SimManager()->AdjustOfflineSimTime()"), c.resumes);
        EXPECT_EQ(f.count("AppLogic::AnalyticsManager::OnGameExit()"), c.exits);
        // Without a return there is no AdjustOfflineSimTime call to search from, so the order is
        // checked only for cases that have one.
        if (c.resumes > 0) {
            auto steps = f.between("SimManager()->AdjustOfflineSimTime()", "SimManager()->Update()");
            std::vector<std::string> rest = {
                "SimManager()->UpdateGlobalOfflineTime()", "SimManager()->UpdateTargetLevelOfflineTime()",
                "SimManager()->UpdateTargetCountryOfflineTime()", "SimManager()->TryTriggerGlobalSimOfflineEarning()"};
            // The offline steps must run in this order and be finished before the sim's next
            // update, with no other recorded call in between.
            EXPECT_EQ(steps, rest);
        }
    }
}

// Before initialisation the notifications leave no trace: the flags keep their starting values,
// and the later pair that looks like a return triggers neither the offline steps nor an exit
// report.
TEST(App, IgnoresPauseAndFocusBeforeInitCompleted) {
    AppFixture f;
    f.h.pause(true);
    f.h.focus(false);
    f.h.step();
    EXPECT_FALSE(f.app->IsPaused());
    EXPECT_TRUE(f.app->IsFocused());
    // These two would complete a return if the earlier pause had been remembered.
    f.h.pause(false);
    f.h.focus(true);
    f.h.step();
    EXPECT_EQ(f.count("SimManager()->AdjustOfflineSimTime()"), 0);
    EXPECT_EQ(f.count("AppLogic::AnalyticsManager::OnGameExit()"), 0);
}

TEST(App, QuittingWritesTheFinalSave) {
    engine::HarnessConfig cfg;
    // The process id keeps test programs running at the same time out of each other's folder. The
    // folder is emptied first, since an id can be reused and an old save would spoil the result.
    auto folder = std::filesystem::temp_directory_path() / ("hh-app-quit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    cfg.persistentDataPath = folder;
    {
        // The harness lives in an inner block, so it is destroyed before the folder is removed at
        // the end.
        engine::Harness h(cfg);
        auto *app = engine::world().createObject("App")->addComponent<App>();
        h.step();
        RecordManager::Load();
        // Saves are written while a level runs.
        auto entry = app->SimManager()->EntryLevel(101);
        // The level must be running before the quit, or there would be no save to look for. The
        // wait is bounded, so a level that never starts fails the test and does not hang it.
        ASSERT_TRUE(h.stepUntil([&] { return app->SimManager()->IsLevelValid(); }, 30));
        // Entering the level may have queued a save. Were it still being written, it could put the
        // file back after the removal and the test would pass without any quit save.
        RecordManager::WaitForPendingWrites();
        std::filesystem::remove(RecordManager::SavePath() / "SaveData.sav");
        // The quit is requested here and carried out in the frame that follows.
        h.quit();
        h.step();
        EXPECT_TRUE(App::IsApplicationQuit);
        // The save may still be on its way to disk, so the file is looked for only once the
        // pending writes are done.
        RecordManager::WaitForPendingWrites();
        EXPECT_TRUE(std::filesystem::exists(RecordManager::SavePath() / "SaveData.sav"));
        (void)app;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace apptest

namespace {

TEST(App, MiniGameCameraSwitchAndSelectionLayers) {
    apptest::AppFixture f;
    auto *camGo = engine::world().createObject("Main Camera");
    auto *main = camGo->addComponent<engine::Camera>();
    f.app->MainCamera = engine::Ref<engine::Camera>(main);
    auto *vcam = engine::world().createObject("MiniGame VCam")->addComponent<engine::VirtualCamera>();
    // Switched off first, so that finding it on below is the work of the call under test.
    vcam->setEnabled(false);

    // The switch acts on two cameras: the virtual one is enabled and raised in priority so that it
    // becomes the live one, while the layer mask goes to the main camera.
    f.app->SetMiniGameCamera(vcam, true, 0x30);
    EXPECT_TRUE(vcam->enabled());
    EXPECT_EQ(vcam->priority, 100);
    EXPECT_EQ(main->cullingMask, 0x30u);
    EXPECT_EQ(engine::VirtualCamera::live(), vcam);
    // Switching off also takes its mask from the argument. The 0xFF below is what the caller
    // passed, not a value remembered from before, so a caller has to hand in the mask it wants
    // afterwards.
    f.app->SetMiniGameCamera(vcam, false, 0xFF);
    EXPECT_FALSE(vcam->enabled());
    EXPECT_EQ(vcam->priority, -1000);
    EXPECT_EQ(main->cullingMask, 0xFFu);

    auto *select = camGo->addComponent<engine::SelectByFinger>();
    f.app->MainCameraSelect = engine::Ref<engine::SelectByFinger>(select);
    engine::layers::setName(8, "Building");
    engine::layers::setName(9, "Actor");
    // Names are turned into bits by layer index: 8 and 9 give 0x100 | 0x200 = 0x300. A name that
    // no layer has adds nothing and does not disturb the others.
    f.app->SetSelectLayer({"Building", "Actor", "NoSuchLayer"});
    EXPECT_EQ(select->layerMask, (1u << 8) | (1u << 9));
}

} // namespace
