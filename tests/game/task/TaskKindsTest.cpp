/*
 * Checks, kind by kind, how a task measures its progress, describes itself and sends the player to
 * a place. The tests replace the level's rows with the few they need, start a Tasks fixture, then
 * change FakeGame or publish an event and compare numbers, phase and text. They separate kinds
 * that read the present state of the game from kinds that count events, because the two differ in
 * what they see before the task opens. Tables of cases build a new fixture for each case, so no
 * progress carries over.
 */
#include "tests/game/task/TaskFixture.h"
#include "game/framework/events/EventBus.h"

namespace tasktest {
namespace {

using P = ChapterTaskPurpose;

TaskFacility facility(int id, FacilityType type, int level, bool meetNext = true, bool special = false) {
    TaskFacility f;
    f.Id = id;
    f.Type = type;
    f.Level = level;
    f.OwnerZoneId = 1001;
    // Built follows from the level, so level 0 is the way to get a facility that is not built yet.
    f.IsBuilt = level > 0;
    f.OwnerBuilt = true;
    f.MeetNextLevelUnlockCondition = meetNext;
    f.IsSpecial = special;
    return f;
}

// Room 1001 at level 3 with beds at levels 4, 6, 2 (special), 1 (locked next level) and 3, and a desk not
// built; one tenant signed into it so far.
void room(FakeGame &g) {
    TaskZone z;
    z.Id = 1001;
    z.Level = 3;
    z.NameIdt = "Zone_1001";
    z.AccumulatedSignedTenantCount = 1;
    z.Facilities = {facility(10011, FacilityType::Bed, 4),
                    facility(10012, FacilityType::Bed, 6),
                    facility(10013, FacilityType::Bed, 2, true, true),
                    facility(10014, FacilityType::Bed, 1, false),
                    facility(10016, FacilityType::Bed, 3),
                    facility(10015, FacilityType::Desk, 0)};
    // Index 4 is facility 10016, by its position in the list above; a new entry before it would
    // move the flag to another bed. It must be set before the zone and the list are copied into
    // the game below.
    z.Facilities[4].CanPayNextLevel = true;
    g.zones[1001] = z;
    g.facilities = z.Facilities;
    g.texts["Zone_1001"] = "Room A";
}

TEST(TaskKinds, EachKindMeasuresDescribesAndGoesTo) {
    struct Case {
        P purpose;
        std::vector<int> params;
        FacilityType type;
        int target, current;
        std::string text; // the description of "{0}|{1}|{2}"
        bool canGoTo;
        std::optional<std::pair<int, int>> goTo; // zone and facility RedirectTo selects
    };
    const auto B = FacilityType::Bed, D = FacilityType::Desk;
    // A placeholder still visible in the text, such as "{2}", means the kind fills fewer values.
    // In the upgrade case, beds at levels 4, 6, 2, 1 and 3 with the minimum 4 give a count of 2.
    // 10013 is passed over as special and 10014 because its next level is locked, which leaves
    // 10016.
    const Case cases[] = {
        {P::BuildArea, {1}, B, 1, 1, "1|Room A|{2}", true, std::pair{1001, -1}},
        {P::BuildFacilityInArea, {2}, D, 2, 0, "Room A|F10015L1|1", true, std::pair{1001, 10015}},
        {P::UpgradeArea, {5}, B, 5, 3, "Room A|5|{2}", false, std::pair{1001, -1}},
        // Levels 4 and 6 count; the first upgradable bed that is not special is 10016.
        {P::UpgradeFacilityInArea, {2, 4}, B, 2, 2, "Room A|F10011L4|2", true, std::pair{1001, 10016}},
        {P::PlayerLevelReach, {5}, B, 5, 2, "5|{1}|{2}", false, std::pair{1001, 10016}},
        {P::ClaimExtraCash, {2}, B, 2, 0, "2|{1}|{2}", false, std::nullopt},
        {P::WatchAds, {1}, B, 1, 0, "1|{1}|{2}", false, std::nullopt},
        {P::TenantLevelReach, {2, 3}, B, 2, 1, "2|3|{2}", false, std::nullopt},
        {P::TotalRecruitedTenantCount, {3}, B, 3, 2, "3|{1}|{2}", false, std::nullopt},
        {P::DiffientTenantRecruitedCount, {3}, B, 3, 1, "3|{1}|{2}", false, std::nullopt},
        {P::SatisfiedTenantCount, {3}, B, 3, 2, "3|{1}|{2}", false, std::nullopt},
        {P::SignTenantForTargetRoom, {2}, B, 2, 1, "Room A|2|{2}", true, std::pair{1001, -1}},
        // No kind, or a row short of the entries its kind reads: never claimable.
        {static_cast<P>(4), {1}, B, 1, 0, "Not Implemented", false, std::nullopt},
        {static_cast<P>(13), {}, B, 1, 0, "Not Implemented", false, std::nullopt},
        {P::UpgradeFacilityInArea, {2}, B, 1, 0, "Room A|F10011L0|2", false, std::pair{1001, 10011}},
    };
    int id = 100;
    for (const auto &c : cases) {
        ++id;
        TaskTables tables = twoLevels();
        // One row alone in slot 1, so the task looked up below is the case's own. All cases name
        // zone 1001, also the kinds that have no use for it.
        tables.Levels = {level(101, {{1, {{id, c.purpose, c.params, 1001, c.type}}}})};
        Tasks t(std::move(tables));
        room(t.game);
        // The bare placeholders show which value goes into which position.
        t.game.texts["Task_" + std::to_string(id) + "_Desc"] = "{0}|{1}|{2}";
        t.game.satisfied[101] = 2;
        t.m->Init();
        t.m->UpDateCurrLevelTaskSafe(101);
        t.m->OnTenantLevelChange(3);
        // The same tenant signs twice: the total count becomes 2 while the count of different
        // tenants stays 1. The room's own count stays at the 1 set in room().
        t.m->OnSignTenantContract(101, 7);
        t.m->OnSignTenantContract(101, 7);
        auto &task = t.task(id);
        t.m->UpdateTaskProgress(task); // not open: the numbers only
        const std::string what = "purpose " + std::to_string(static_cast<int>(c.purpose));
        EXPECT_EQ(task.TargetNumber, c.target) << what;
        EXPECT_EQ(task.CurrentNumber, c.current) << what;
        EXPECT_EQ(task.GetTaskDescription(), c.text) << what;
        EXPECT_EQ(task.CanGoTo(), c.canGoTo) << what;
        // Called even where CanGoTo is false, because the two are separate: UpgradeArea reports
        // false and still leads to its zone.
        task.RedirectTo();
        if (c.goTo) {
            // Compared as a whole list, so a second trip would fail as well.
            EXPECT_EQ(t.game.goTo, (std::vector<std::pair<int, int>>{*c.goTo})) << what;
        } else {
            EXPECT_TRUE(t.game.goTo.empty()) << what;
        }
    }
}

TEST(TaskKinds, StateKindsCountWhatWasThereBeforeTheyOpened) {
    TaskTables tables = twoLevels();
    tables.Levels = {level(101, {{1, {{11, P::BuildArea, {1}, 1001}}}, {2, {{12, P::UpgradeArea, {5}, 1001}}}})};
    Tasks t(std::move(tables));
    room(t.game);
    t.start();
    EXPECT_EQ(t.phase(11), TaskPhase::WaitingComplete); // the room was built already
    EXPECT_EQ(TaskExtension::GetProcessDesc(t.task(12)), "3/5");
    // The new level alone changes nothing in the task; OnSimUpgrade makes the manager measure
    // again.
    t.game.zones[1001].Level = 5;
    t.m->OnSimUpgrade();
    EXPECT_EQ(TaskExtension::GetProcessDesc(t.task(12)), "5/5");
    EXPECT_EQ(t.phase(12), TaskPhase::WaitingComplete);
}

TEST(TaskKinds, CountingKindsCountOnlyFromOpeningToClaim) {
    struct Case {
        P purpose;
        std::function<void()> publish;
    };
    auto &bus = Nerith::Framework::EventBus::Global();
    const Case cases[] = {
        {P::WatchAds, [&] { bus.Publish(AdVideoRewardAcquireEvent{}); }},
        {P::ClaimExtraCash, [&] { bus.Publish(TaskExtraCashTriggerEvent{}); }},
        {P::TotalRecruitedTenantCount, [] {}}, // counted by the manager, below
    };
    for (const auto &c : cases) {
        TaskTables tables = twoLevels();
        // Task 11 needs player level 9 while the fake has 2, so it holds task 12 closed until the
        // test raises the level.
        tables.Levels = {level(101, {{1, {{11, P::PlayerLevelReach, {9}}, {12, c.purpose, {1}}}}})};
        Tasks t(std::move(tables));
        const bool tenant = c.purpose == P::TotalRecruitedTenantCount;
        auto event = [&] {
            if (tenant)
                t.m->OnSignTenantContract(101, 7);
            else
                c.publish();
        };
        t.start();
        // Sent while 12 is still closed, to show which kinds miss it.
        event(); // before the task opened
        t.m->UpdateTaskProgress(t.task(12));
        // The tenant counter counts from the level's first entry; the event kinds only once open.
        EXPECT_EQ(t.task(12).CurrentNumber, tenant ? 1 : 0);
        // Raising the level and updating makes 11 claimable, and claiming 11 is what opens 12.
        t.game.playerLevel = 9;
        t.m->UpdateCurrLevelTask();
        ASSERT_TRUE(t.m->TryCompleteTask(11, false));
        // The tenant signed earlier already fills the target of 1, so that kind opens claimable.
        // The other kinds start at 0 and need one more event.
        if (!tenant) {
            EXPECT_EQ(t.phase(12), TaskPhase::InProgress);
            event();
        }
        EXPECT_EQ(t.phase(12), TaskPhase::WaitingComplete);
        ASSERT_TRUE(t.m->TryCompleteTask(12, false));
        // A copy, not a reference, so the comparison after the last event is with the state at the
        // claim.
        const auto before = t.task(12).progressDatas;
        event(); // claimed: no longer listening
        EXPECT_EQ(t.task(12).progressDatas, before);
    }
}

TEST(TaskKinds, TheDoubleRewardAdCountsForAWatchAdsTaskItsClaimOpened) {
    TaskTables tables = twoLevels();
    tables.Levels = {level(101, {{1, {{11, P::PlayerLevelReach, {2}, {}, {}, 100, true}, {12, P::WatchAds, {1}}}}})};
    Tasks t(std::move(tables));
    t.start();
    // The page's ad grants its reward, the claim runs, then the ad service tells every listener.
    ASSERT_TRUE(t.m->TryCompleteTask(11, true));
    // The order is the point here: the claim has already opened task 12, so it hears the event of
    // the very ad that doubled the reward of 11. The fake publishes no such event, hence the
    // explicit call.
    Nerith::Framework::EventBus::Global().Publish(AdVideoRewardAcquireEvent{});
    EXPECT_EQ(t.phase(12), TaskPhase::WaitingComplete);
}

TEST(TaskKinds, AFallingMoodLeavesAClaimableTaskClaimableAtTargetOverTarget) {
    TaskTables tables = twoLevels();
    tables.Levels = {level(101, {{1, {{11, P::SatisfiedTenantCount, {2}}}}})};
    Tasks t(std::move(tables));
    t.game.satisfied[101] = 2;
    t.start();
    ASSERT_EQ(t.phase(11), TaskPhase::WaitingComplete);
    t.game.satisfied[101] = 1;
    // The measured number follows the mood down to 1, but the phase does not go back. The display
    // then shows 2/2 and not 1/2, so a claimable task never looks unfinished.
    Nerith::Framework::EventBus::Global().Publish(TaskTenantMoodChangeEvent{});
    EXPECT_EQ(t.task(11).CurrentNumber, 1);
    EXPECT_EQ(t.phase(11), TaskPhase::WaitingComplete);
    EXPECT_EQ(TaskExtension::GetProcessDesc(t.task(11)), "2/2");
    EXPECT_EQ(TaskExtension::GetProgress(t.task(11)), 1.0f);
    // Another level's mood changes are not this task's.
    t.game.level = 102;
    // The event is sent again with level 102 as the target. The number stays 1 although 101 now
    // has 0 satisfied rooms, which proves the task did not measure again.
    t.game.satisfied[101] = 0;
    Nerith::Framework::EventBus::Global().Publish(TaskTenantMoodChangeEvent{});
    EXPECT_EQ(t.task(11).CurrentNumber, 1);
}

TEST(TaskKinds, ProgressOfATargetOfZeroIsZero) {
    // A new model has a target of 0, and progress must come out as 0 instead of a division by
    // zero.
    TaskModelBase task(1);
    EXPECT_EQ(TaskExtension::GetProgress(task), 0.0f);
    task.SetTargetNumber(4);
    // 9 of 4 would be 2.25 and is held at 1, so a progress bar cannot overrun. 1 of 4 gives 0.25.
    task.SetCurrentNumber(9); // capped
    EXPECT_EQ(TaskExtension::GetProgress(task), 1.0f);
    task.SetCurrentNumber(1);
    EXPECT_EQ(TaskExtension::GetProgress(task), 0.25f);
    EXPECT_EQ(TaskExtension::GetProcessDesc(task), "1/4");
}

} // namespace
} // namespace tasktest
