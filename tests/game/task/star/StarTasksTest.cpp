/*
 * Checks how the task kinds count, complete and lead the player on, and which events set off a
 * recount. The table test runs one task of each kind through the same steps: set the fake, unlock,
 * count, go to. The later tests cover the choice of a room, the lock by level record, the unlock
 * level and the claims. A task goes from Locked over InProgress and Completed to Claimed, and one
 * sweep may take it over the first two steps at once.
 */
#include "tests/game/task/star/StarFixture.h"
#include "tests/game/EventCount.h"
#include "game/framework/events/EventBus.h"

#include <cmath>

namespace startest {
namespace {

// One apartment with one task, so CurrentTasks[0] of 101 is the task under test. Unlock level 1
// lies below the fake's player level.
StarLevelTables oneTask(std::shared_ptr<cfg::Hearthold::StarLevelTask> t) {
    StarLevelTables tables;
    tables.UnlockLevel = 1;
    tables.Rows = {apartment(101, {{std::move(t)}})};
    return tables;
}

TEST(StarTasks, EveryKindCountsTargetsCompletesAndGoesTo) {
    struct Case {
        const char *name;
        StarLevelTaskType type;
        std::vector<int> params;
        std::function<void(FakeGame &)> setUp;
        int count, target;
        bool completed;
        // Count divided by target, for example 3 of 4 gives 0.75; a target of 0 gives 0.
        float progress;
        std::vector<std::string> goTo;
    };
    // For a target of two rooms at 2 stars, 1001 counts with 3 whole stars and 1002 does not with
    // 1. 1003 has 9, but its fourth field is false and it is left out, so the result is 1 of 2.
    const auto rooms = [](FakeGame &g) {
        g.zones = {{1001, 101, true, true, 3, 10}, {1002, 101, true, true, 1, 90}, {1003, 101, true, false, 9, 0}};
    };
    // The last column is the exact list of calls: "main" comes first for every kind, and kinds
    // without a place to go, or without a matching room, stop there. In the tenant row the nine at
    // level 2 don't count for level 3, which leaves 1 of 4.
    const std::vector<Case> cases = {
        {"player level", StarLevelTaskType::PlayerLevel, {4}, [](FakeGame &g) { g.playerLevel = 3; }, 3, 4, false,
         0.75f, {"main"}},
        {"player level P0 = 0", StarLevelTaskType::PlayerLevel, {0}, [](FakeGame &g) { g.playerLevel = 0; }, 0, 0,
         true, 0.0f, {"main"}},
        {"distinct tenants", StarLevelTaskType::CumulativeSignTenant, {2}, [](FakeGame &g) { g.diffTenants[101] = 2; },
         2, 2, true, 1.0f, {"main"}},
        {"tenants at a level", StarLevelTaskType::Tenantfavorability, {4, 3},
         [](FakeGame &g) { g.reached[{101, 3}] = 1; g.reached[{101, 2}] = 9; }, 1, 4, false, 0.25f, {"main"}},
        {"levels opened", StarLevelTaskType::UnlockLevelCount, {2}, [](FakeGame &g) { g.levelRecords.insert(102); }, 2,
         2, true, 1.0f, {"main", "map"}},
        {"room built", StarLevelTaskType::UnlockTargetRoom, {1003}, rooms, 1, 1, true, 1.0f,
         {"main", "select 1003 guide", "record 1003"}},
        {"room missing", StarLevelTaskType::UnlockTargetRoom, {4444}, rooms, 0, 1, false, 0.0f, {"main"}},
        {"rooms at fame", StarLevelTaskType::RoomLevelTarget, {2, 2}, rooms, 1, 2, false, 0.5f,
         {"main", "select 1002 guide", "record 1002"}},
        {"rooms, no zone list", StarLevelTaskType::RoomLevelTarget, {1, 1}, [](FakeGame &) {}, 0, 1, false, 0.0f,
         {"main"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Stars s(oneTask(task(c.type, c.params)));
        // Has to come before the count, which reads these facts from the fake.
        c.setUp(s.game);
        s.m->InitDelay();
        s.m->UpdateApartmentModelTaskCount(101);
        const auto &t = *s.apt(101).CurrentTasks[0];
        EXPECT_EQ(t.CurrCount, c.count);
        EXPECT_EQ(t.GetTargetCount(), c.target);
        EXPECT_EQ(t.CurrentProgressType, c.completed ? Progress::Completed : Progress::InProgress);
        EXPECT_FLOAT_EQ(t.CurrentProgressValue, c.progress);
        s.m->TaskGoTo(t);
        EXPECT_EQ(s.game.did, c.goTo);
    }
    // The completion test itself, for a 0/0 count.
    Stars s(oneTask(task(StarLevelTaskType::CumulativeSignTenant, {0})));
    auto &t = *s.apt(101).CurrentTasks[0];
    // Called directly, without a sweep. 0 of 0 is completed, and the progress must stay 0 because
    // a float 0/0 would be NaN.
    EXPECT_TRUE(t.CheckIsCompleted());
    EXPECT_EQ(t.CurrentProgressValue, 0.0f);
}

TEST(StarTasks, TheRoomGoToPicksTheMostWholeStarsThenTheLargerFractionAndSwitchesLevels) {
    Stars s(oneTask(task(StarLevelTaskType::RoomLevelTarget, {1, 5})));
    // The task wants one room at 5 stars. Room 5 has 7 and drops out, room 1 has the fewest whole
    // stars, and 2, 3 and 4 have four each. The fraction 60 beats 10, and of the equal rooms 3 and
    // 4 the first one wins.
    s.game.zones = {{1, 101, true, true, 3, 40}, {2, 101, true, true, 4, 10}, {3, 101, true, true, 4, 60},
                    {4, 101, true, true, 4, 60}, {5, 101, true, true, 7, 0}};
    s.game.level = 201; // the apartment's level is not on screen
    s.m->TaskGoTo(*s.apt(101).CurrentTasks[0]);
    // The record for the task page is made at once, while the selection waits for the entry, so
    // "select" is not in the list yet.
    EXPECT_EQ(s.game.did, (std::vector<std::string>{"main", "enter 101", "record 3"}));
    s.game.entrySuccess();
    // After a change of level the room is selected without the guide, unlike a room on the level
    // already shown.
    EXPECT_EQ(s.game.did.back(), "select 3");
    // Every room at the target: the main page only.
    s.game.did.clear();
    s.game.zones = {{5, 101, true, true, 7, 0}};
    s.m->TaskGoTo(*s.apt(101).CurrentTasks[0]);
    EXPECT_EQ(s.game.did, (std::vector<std::string>{"main"}));
}

TEST(StarTasks, AMetTaskStaysLockedUntilItsLevelHasARecord) {
    Stars s(oneTask(task(StarLevelTaskType::PlayerLevel, {2})));
    // Player level 2 meets the task from the start, so the missing level record is all that holds
    // it back.
    s.game.levelRecords.clear();
    s.m->InitDelay();
    s.m->CheckStarLevelTaskLockState();
    EXPECT_EQ(s.states(101), (std::vector<Progress>{Progress::Locked}));
    // A locked task is not counted either, although its condition is met.
    EXPECT_EQ(s.apt(101).CurrentTasks[0]->CurrCount, 0);
    s.game.levelRecords.insert(101);
    // A single call unlocks and counts, so the state goes from Locked straight to Completed.
    s.m->CheckStarLevelTaskLockState();
    EXPECT_EQ(s.states(101), (std::vector<Progress>{Progress::Completed}));
}

TEST(StarTasks, BelowTheUnlockLevelNoSweepRunsButTheDelayedStartStillUnlocks) {
    // Unlock level 5 against the fake's player level 2.
    Stars s(sample(5));
    EventCount<ApartmentStarLevelTaskUpdateEvent> events;
    Nerith::Framework::EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(events.n, 0);
    EXPECT_EQ(s.states(101), (std::vector<Progress>{Progress::Locked, Progress::Locked, Progress::Locked}));
    s.m->InitDelay();
    // The first task is met at player level 2 but is still InProgress: InitDelay unlocks and does
    // not count.
    EXPECT_EQ(s.states(101), (std::vector<Progress>{Progress::InProgress, Progress::InProgress, Progress::InProgress}));
    s.game.playerLevel = 5;
    Nerith::Framework::EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    // Reaching exactly the unlock level is enough for the sweep to run.
    EXPECT_EQ(events.n, 1);
    EXPECT_EQ(s.states(101), (std::vector<Progress>{Progress::Completed, Progress::InProgress, Progress::InProgress}));
}

TEST(StarTasks, ASigningCountsOnTheSweepAfterTheTasksHaveCountedIt) {
    Stars s;
    s.m->InitDelay();
    // The sweep asks the neighbours for the count when the event arrives, so the number must be in
    // place before the publish.
    s.game.diffTenants[101] = 1; // the chapter tasks count the signing, then tell
    Nerith::Framework::EventBus::Global().Publish(TaskDifferentTenantSignEvent{});
    EXPECT_EQ(s.states(101)[1], Progress::Completed);
    s.game.reached[{101, 1}] = 1;
    EventCount<ApartmentStarLevelTaskUpdateEvent> events;
    Nerith::Framework::EventBus::Global().Publish(TaskTenantLevelChangeEvent{});
    // No task in sample() asks for tenant levels, yet the event still causes one sweep with its
    // update.
    EXPECT_EQ(events.n, 1);
}

TEST(StarTasks, AClaimPaysOnlyACompletedTaskAndStillPublishes) {
    Stars s;
    s.m->InitDelay();
    s.m->UpdateApartmentModelTaskCount(101);
    EventCount<ApartmentStarTaskClaimRewardEvent> events;
    s.m->TryClaimTaskReward(101, 1); // in progress
    s.m->TryClaimTaskReward(101, 7); // out of range
    EXPECT_TRUE(s.game.paid.empty());
    // Neither claim paid, but the apartment exists, so both published.
    EXPECT_EQ(events.n, 2);
    s.m->TryClaimTaskReward(101, 0);
    s.m->TryClaimTaskReward(101, 0); // claimed already
    EXPECT_EQ(s.game.paid, (std::vector<std::string>{"task Cash 200"}));
    EXPECT_EQ(s.states(101)[0], Progress::Claimed);
    s.m->TryClaimTaskReward(555, 0); // no apartment: no event
    // Two refused claims, one paid and one repeated. The unknown apartment adds none.
    EXPECT_EQ(events.n, 4);
}

} // namespace
} // namespace startest
