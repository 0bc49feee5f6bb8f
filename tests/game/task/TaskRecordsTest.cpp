/*
 * Checks how task state travels to and from the saved game record. A test fills a GameRecord,
 * hands it to the fixture, lets Init restore the tasks and the safe archives from it, and reads
 * the result from the manager or from the record that saved() returns. The cases cover the exact
 * byte layout, a save made at an older record version, values outside their valid range, and a
 * disabled task system that must still hand loaded progress on. Most restore tests stop at Init,
 * because entering a level could change the restored phases.
 */
#include "tests/game/record/RecordBytes.h"
#include "game/framework/events/EventBus.h"
#include "tests/game/task/TaskFixture.h"

namespace tasktest {
namespace {

using P = ChapterTaskPurpose;
using recordtest::Bytes;
using recordtest::concat;
using recordtest::encode;
using recordtest::hex;

// One level with one slot and one task, so that the encoded record has a single task entry and the
// expected bytes stay short.
TaskTables oneTask() {
    TaskTables t = twoLevels();
    t.Levels = {level(101, {{1, {{11, P::PlayerLevelReach, {2}}}}})};
    return t;
}

TEST(TaskRecords, GoldenBytesWithThePackedBlocks) {
    Tasks t(oneTask());
    t.start();
    ASSERT_TRUE(t.m->TryCompleteTask(11, false)); // one claim into the safe: 0.5 x 100
    // These two calls fill the tenant counters of the archive for level 101, so the byte
    // comparison also covers fields that would otherwise be empty.
    t.m->OnTenantLevelChange(3);
    t.m->OnSignTenantContract(101, 7);
    const Rec::GameRecord r = t.saved();
    // Header, verString absent, then CompletedTasksForSafe and MoneyInSafe back to back, the pre-fill list,
    // MoneyInSafeMax, the tenant counters and the three floats 0.9, 0.3, 0.01 in one block.
    const Bytes safe = hex("0B FFFFFFFF 01000000 3200000000000000 00000000 0000000000000000"
                           " 01000000 03000000 01000000 01000000 01000000 07000000 6666663F 9A99993E 0AD7233C");
    EXPECT_EQ(encode(r.TaskSystemRecord.TaskSafeRecords->at(101)), safe);
    // The safe record is checked alone first and then reused as the tail of the whole. A mismatch
    // only here therefore lies in the outer fields, not in the archive.
    const Bytes whole = concat({hex("0A 02000000 01000000 0B000000 02 03000000 02000000 00000000 00000000"),
                                hex("00000000 0000000000000000 FFFFFFFF 00000000 FFFFFFFF FFFFFFFF 0000000000000000"),
                                hex("01000000 65000000"), safe});
    EXPECT_EQ(encode(r.TaskSystemRecord), whole);
}

TEST(TaskRecords, WithTheSystemOffTheLoadedStatePassesThroughCutToTheFirstValue) {
    Rec::GameRecord in;
    auto &tasks = in.TaskSystemRecord.TasksRecord.emplace();
    // Just one progress value per task is kept when saving: {3, 9} comes back as {3}, and the
    // empty list of task 7 comes back as {0}.
    tasks.insert_or_assign(5, Rec::ChapterTaskRecord{TaskPhase::InProgress, std::vector<std::int32_t>{3, 9}});
    tasks.insert_or_assign(7, Rec::ChapterTaskRecord{TaskPhase::Complete, std::vector<std::int32_t>{}});
    TaskTables tables = twoLevels();
    tables.EnableTaskSystem = false;
    Tasks t(std::move(tables), in);
    t.start();
    const auto out = t.saved().TaskSystemRecord;
    // The version is written as the current one even though the system is off and no task was
    // opened.
    EXPECT_EQ(out.Version, Rec::ChapterTaskSystemVersion::TenantRecordChanged);
    ASSERT_TRUE(out.TasksRecord);
    EXPECT_EQ(out.TasksRecord->size(), 2u);
    EXPECT_EQ(out.TasksRecord->at(5), (Rec::ChapterTaskRecord{TaskPhase::InProgress, std::vector<std::int32_t>{3}}));
    EXPECT_EQ(out.TasksRecord->at(7), (Rec::ChapterTaskRecord{TaskPhase::Complete, std::vector<std::int32_t>{0}}));
}

TEST(TaskRecords, RestoredTasksKeepTheirPhaseAndCounterAndListenAgain) {
    TaskTables tables = twoLevels();
    tables.Levels = {level(101, {{1, {{11, P::WatchAds, {3}}}}, {2, {{21, P::PlayerLevelReach, {2}}}}})};
    Rec::GameRecord in;
    auto &tasks = in.TaskSystemRecord.TasksRecord.emplace();
    // The save holds two values, but only the first is restored, so the counter stands at 2 of the
    // 3 ads needed.
    tasks.insert_or_assign(11, Rec::ChapterTaskRecord{TaskPhase::InProgress, std::vector<std::int32_t>{2, 4}});
    tasks.insert_or_assign(21, Rec::ChapterTaskRecord{TaskPhase::WaitingComplete, std::vector<std::int32_t>{}});
    Tasks t(tables, in);
    t.m->Init(); // no level entry yet
    EXPECT_EQ(t.task(11).progressDatas, std::vector<int>{2});
    EXPECT_EQ(t.task(21).progressDatas, (std::vector<int>{0, 0})); // an empty array restores no progress
    EXPECT_EQ(t.phase(21), TaskPhase::WaitingComplete);
    // Only a restored task that subscribed again can react: the counter goes from 2 to 3 without
    // any level entry.
    Nerith::Framework::EventBus::Global().Publish(AdVideoRewardAcquireEvent{});
    EXPECT_EQ(t.task(11).progressDatas, std::vector<int>{3});
}

TEST(TaskRecords, AnInitVersionSaveMovesTheCountersAndReopensLaterLevelsTenantTasks) {
    TaskTables tables = twoLevels();
    tables.Levels = {
        level(101, {{1, {{11, P::TotalRecruitedTenantCount, {1}}}}}),
        level(102, {{1, {{31, P::TotalRecruitedTenantCount, {1}}}}, {2, {{32, P::PlayerLevelReach, {9}}}}})};
    Rec::GameRecord in;
    auto &r = in.TaskSystemRecord;
    r.Version = Rec::ChapterTaskSystemVersion::Init;
    auto &tasks = r.TasksRecord.emplace();
    // All three tasks are saved as ready to claim, so any difference after Init comes from the
    // version step alone.
    for (int id : {11, 31, 32})
        tasks.insert_or_assign(id, Rec::ChapterTaskRecord{TaskPhase::WaitingComplete, {}});
    r.LevelReachedTenantCount.emplace().insert_or_assign(3, 2);
    r.TotalRecruitedTenantCount = 4;
    r.DiffientTenantRecruitedList = std::vector<std::int32_t>{1, 2};
    r.MoneyInSafe = 999; // the old top-level safe is dropped
    Rec::TaskSafeRecord old{};
    // The archive already has a tenant count of 1 while the old top-level field says 4. The result
    // has to be 4, neither 1 nor the sum 5.
    old.TotalRecruitedTenantCount = 1;
    old.MoneyInSafe = 70;
    r.TaskSafeRecords.emplace().insert_or_assign(101, old);
    Tasks t(tables, in);
    t.m->Init();
    EXPECT_EQ(t.phase(11), TaskPhase::WaitingComplete); // level 1 keeps it
    EXPECT_EQ(t.phase(31), TaskPhase::InProgress);      // level 2's tenant task counts again
    EXPECT_EQ(t.phase(32), TaskPhase::WaitingComplete); // not a tenant task
    const auto *a = t.m->Archive(101);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->TotalRecruitedTenantCount, 4);
    EXPECT_EQ(a->DiffientTenantRecruitedList, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(a->LevelReachedTenantCount.at(3), 2);
    // Money already in the level's archive survives; only the tenant counters are replaced by the
    // top-level ones.
    EXPECT_EQ(a->MoneyInSafe, 70);
    EXPECT_EQ(t.saved().TaskSystemRecord.MoneyInSafe, 0);
}

TEST(TaskRecords, BrokenSavedValuesLoadAsSafeDefaults) {
    Rec::GameRecord in;
    // 7 is no phase of the enum. Init falls back to NotOpen instead of carrying the value into
    // later phase comparisons.
    in.TaskSystemRecord.TasksRecord.emplace().insert_or_assign(11,
                                                               Rec::ChapterTaskRecord{static_cast<TaskPhase>(7), {}});
    Rec::TaskSafeRecord safe{};
    // A negative claim count is raised to 0, so the safe starts its cycle from the beginning.
    safe.CompletedTasksForSafe = -4;
    in.TaskSystemRecord.TaskSafeRecords.emplace().insert_or_assign(101, safe);
    Tasks t(twoLevels(), in);
    t.m->Init();
    EXPECT_EQ(t.phase(11), TaskPhase::NotOpen);
    EXPECT_EQ(t.m->Archive(101)->CompletedTasksForSafe, 0);
}

} // namespace
} // namespace tasktest
