/*
 * Exercises the task manager through a fixture with fake game state, so the tests can read
 * payments, toasts, analytics lines and published events as plain lists. A task goes from NotOpen
 * to InProgress, to WaitingComplete once its condition is met, and to Complete when it is claimed;
 * a claim pays the reward and opens the next task of the same slot. The timing tests call Init and
 * then OnEnterLevel themselves, while the others rely on start() to get past the opening delay.
 * Tests that need different rows change the tables before the fixture is built from them.
 */
#include "tests/game/task/TaskFixture.h"

#include "engine/core/Engine.h"
#include "game/framework/events/EventBus.h"

namespace tasktest {
namespace {

using P = ChapterTaskPurpose;

TEST(TaskManager, OpensEachSlotTwoScaledSecondsAfterEntryAndNotWhilePaused) {
    Tasks t;
    t.m->Init();
    t.game.level = 101;
    t.m->OnEnterLevel(101);
    // The delay runs on scaled time: 1.5 seconds count here, the 3 seconds at time scale 0 add
    // nothing, and the last 0.7 bring the total to 2.2, just past the limit of 2. On real time the
    // slots would already be open at the checks in between.
    t.h.stepFor(1.5);
    engine::time().timeScale = 0;
    t.h.stepFor(3);
    EXPECT_EQ(t.phase(11), TaskPhase::NotOpen);
    EXPECT_EQ(t.phase(21), TaskPhase::NotOpen);
    engine::time().timeScale = 1;
    t.h.stepFor(0.7);
    // 11 is met at once: one toast with the task's short text; 21 waits for an ad.
    EXPECT_EQ(t.phase(11), TaskPhase::WaitingComplete);
    EXPECT_EQ(t.phase(21), TaskPhase::InProgress);
    // Second in slot 1, so it stays shut until 11 is claimed, even though its slot has opened.
    EXPECT_EQ(t.phase(12), TaskPhase::NotOpen);
    EXPECT_EQ(t.phase(31), TaskPhase::NotOpen); // another level's tasks stay as they are
    ASSERT_EQ(t.game.toasts.size(), 1u);
    EXPECT_EQ(t.game.toasts[0].TitleIdt, "Task_Accomplished_Quest");
    EXPECT_EQ(t.game.toasts[0].Description, "Task_11_Desc");
    EXPECT_EQ(t.game.toasts[0].Func(), "Task_11_Desc");
    EXPECT_TRUE(t.m->HasAnyTaskCanClaimed());
    EXPECT_EQ(t.m->StatusLine(), "tasks: level 101, slots 2, claimable 1, safe 0/3 cash 0");
}

TEST(TaskManager, ClaimOpensTheNextTaskAndPublishesInsideOneTransaction) {
    Tasks t;
    t.start();
    const int savesBefore = t.counter.saves;
    // Both values are captured inside the event handler, because the state after the call could
    // not show in which order the steps ran. The start value -1 can't equal a save count, so a
    // handler that never ran fails the test.
    TaskPhase nextSeenInside{};
    int savesInside = -1;
    Nerith::Framework::ScopedSubscription sub =
        Nerith::Framework::EventBus::Global().Subscribe<ChapterTaskCompleteEvent>(
            [&](const ChapterTaskCompleteEvent &) {
                nextSeenInside = t.phase(12);
                savesInside = t.counter.saves;
            });
    ASSERT_TRUE(t.m->TryCompleteTask(11, false));
    EXPECT_EQ(t.phase(11), TaskPhase::Complete);
    EXPECT_EQ(nextSeenInside, TaskPhase::InProgress);
    // No save has happened while the event is going out, and exactly one follows. A handler's own
    // record changes therefore land in the same save as the claim.
    EXPECT_EQ(savesInside, savesBefore);
    EXPECT_EQ(t.counter.saves, savesBefore + 1);
    EXPECT_EQ(Rec::RecordManager::CurrentRecord()->transactionName, Rec::ETransactionName::CompleteChapterTask);
    EXPECT_EQ(t.completeEvents, std::vector<int>{11});
    EXPECT_EQ(t.game.paid, std::vector<std::string>{"reward Cash 300"});
    EXPECT_THAT(t.game.analytics, testing::Contains("task 11 领取奖励"));
    EXPECT_THAT(t.game.analytics, testing::Contains("cash 主线任务获取 300"));
    // A claimed or unknown task cannot be claimed.
    EXPECT_FALSE(t.m->TryCompleteTask(11, false));
    EXPECT_FALSE(t.m->TryCompleteTask(12, false)); // open, not met
    EXPECT_FALSE(t.m->TryCompleteTask(99, false)); // not a task of this level: logged
    EXPECT_FALSE(t.m->TryCompleteTask(31, false)); // another level's task
}

TEST(TaskManager, TheLastTaskOfASlotStaysShownComplete) {
    Tasks t;
    t.start();
    ASSERT_TRUE(t.m->TryCompleteTask(11, false));
    // Changing the fake's level notifies nobody; UpdateCurrLevelTask has to evaluate 12 again
    // before it can be claimed.
    t.game.playerLevel = 5;
    t.m->UpdateCurrLevelTask();
    ASSERT_TRUE(t.m->TryCompleteTask(12, false));
    ASSERT_NE(t.m->GetTaskInSlot(1), nullptr);
    EXPECT_EQ(t.m->GetTaskInSlot(1)->Id(), 12);
    EXPECT_EQ(t.m->GetTaskInSlot(1)->CurrPhase, TaskPhase::Complete);
    EXPECT_EQ(t.m->GetTaskInSlot(7), nullptr);
}

TEST(TaskManager, TheExtraRewardNeedsTheAdAndTheRowsDoubleReward) {
    struct Case {
        std::optional<bool> hasDouble;
        bool expand;
        std::vector<std::string> paid;
    };
    // The extra 50 is a separate payment after the reward and needs both flags. A row without the
    // column behaves like one that says false.
    const Case cases[] = {
        {true, true, {"reward Cash 100", "add Cash 50"}},
        {true, false, {"reward Cash 100"}},
        {std::nullopt, true, {"reward Cash 100"}},
        {false, true, {"reward Cash 100"}},
    };
    for (const auto &c : cases) {
        TaskTables tables = twoLevels();
        tables.Levels = {level(101, {{1, {{11, P::PlayerLevelReach, {2}, {}, {}, 100, c.hasDouble}}}})};
        Tasks t(std::move(tables));
        t.start();
        ASSERT_TRUE(t.m->TryCompleteTask(11, c.expand));
        EXPECT_EQ(t.game.paid, c.paid) << "double " << c.hasDouble.value_or(false) << " expand " << c.expand;
    }
}

TEST(TaskManager, ADynamicCashRewardPaysItsCacheAndReportsExactlyThat) {
    TaskTables tables = twoLevels();
    Row row{11, P::PlayerLevelReach, {2}};
    row.cash = 300; // listed too, never paid
    row.dynamicCash = true;
    tables.Levels = {level(101, {{1, {row}}})};
    Tasks t(std::move(tables));
    t.start();
    // No button drew the task: the claim refreshes the cache first (5 minutes at 10 a minute).
    ASSERT_TRUE(t.m->TryCompleteTask(11, false));
    EXPECT_EQ(t.game.paid, std::vector<std::string>{"Cash 50"});
    EXPECT_THAT(t.game.analytics, testing::Contains("cash 主线任务获取 50"));
    EXPECT_THAT(t.game.analytics, testing::Not(testing::Contains("cash 主线任务获取 300")));
}

TEST(TaskManager, TheFingerGoesToTheHighestPhaseInSlotOrder) {
    TaskTables tables = twoLevels();
    // At player level 2, 11 stays InProgress while 21 and 31 wait to be claimed. 21 beats 11 by
    // phase although its slot comes later, and 31 has no finger flag.
    Row open{11, P::PlayerLevelReach, {9}}, met{21, P::PlayerLevelReach, {2}}, plain{31, P::PlayerLevelReach, {2}};
    open.finger = met.finger = true;
    tables.Levels = {level(101, {{1, {open}}, {2, {met}}, {3, {plain}}})};
    Tasks t(std::move(tables));
    t.start();
    ASSERT_NE(t.m->GetShowFingerTask(), nullptr);
    EXPECT_EQ(t.m->GetShowFingerTask()->Id(), 21);
    EXPECT_TRUE(t.m->HasAnyTaskCanShowFinger());
    ASSERT_TRUE(t.m->TryCompleteTask(21, false));
    EXPECT_EQ(t.m->GetShowFingerTask()->Id(), 11); // a claimed task shows no finger
}

TEST(TaskManager, UpdateCurrLevelTaskPublishesOneEventPerTaskOfTheLevel) {
    Tasks t;
    t.start();
    // Drops what start() published, so the list below holds the events of this one call. 12 and 22
    // are in it although they have not opened yet.
    t.progressEvents.clear();
    t.m->UpdateCurrLevelTask();
    EXPECT_EQ(t.progressEvents, (std::vector<int>{11, 12, 21, 22}));
}

TEST(TaskManager, CheckIsFromTaskPageFramesOnlyARecordedJumpWithTheMainPage) {
    Tasks t;
    t.start();
    t.m->CheckIsFromTaskPage(1001); // no record
    t.game.mainPage = false;
    t.m->AddFromTaskPageRecord(1001);
    t.m->CheckIsFromTaskPage(1001); // no main page: the record is dropped
    // The main page is back, yet this check focuses nothing, because the failed one before it used
    // up the record.
    t.game.mainPage = true;
    t.m->CheckIsFromTaskPage(1001);
    EXPECT_TRUE(t.game.focused.empty());
    t.m->AddFromTaskPageRecord(1001);
    t.m->CheckIsFromTaskPage(1001);
    // The second check finds no record: one recorded jump frames its target once.
    t.m->CheckIsFromTaskPage(1001);
    EXPECT_EQ(t.game.focused, std::vector<int>{1001});
}

TEST(TaskManager, ADuplicateLevelOrSlotIsSkippedAndTheFirstKept) {
    TaskTables tables = twoLevels();
    // Slot 1 appears twice within level 101, and level 101 itself appears twice. Task 11 comes
    // from the first entry of both, so 12 and 13 must be gone.
    tables.Levels = {level(101, {{1, {{11, P::PlayerLevelReach, {2}}}}, {1, {{12, P::PlayerLevelReach, {2}}}}}),
                     level(101, {{1, {{13, P::PlayerLevelReach, {2}}}}})};
    Tasks t(std::move(tables));
    t.start();
    ASSERT_EQ(t.m->Model()->TaskModels.size(), 1u);
    ASSERT_EQ(t.m->CurrLevelTasks()->size(), 1u);
    EXPECT_EQ(t.m->GetTaskInSlot(1)->Id(), 11);
}

TEST(TaskManager, WithTheSystemOffNothingOpensOrPays) {
    TaskTables tables = twoLevels();
    tables.EnableTaskSystem = false;
    Tasks t(std::move(tables));
    t.start();
    // Without a model the queries still answer, with false or null, so callers need no check of
    // their own for a disabled system.
    EXPECT_EQ(t.m->Model(), nullptr);
    EXPECT_FALSE(t.m->TryCompleteTask(11, false));
    EXPECT_FALSE(t.m->HasAnyTaskCanClaimed());
    EXPECT_EQ(t.m->GetShowFingerTask(), nullptr);
}

TEST(TaskManager, TheDelayedEntryStepEndsWithTheManager) {
    Tasks t;
    t.m->Init();
    t.m->OnEnterLevel(101);
    t.m.reset();
    // Runs past the 2 second delay that was still pending when the manager was destroyed. A step
    // that outlived its manager would use freed memory here.
    t.h.stepFor(3); // nothing runs into the gone manager
    SUCCEED();
}

} // namespace
} // namespace tasktest
