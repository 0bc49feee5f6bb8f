/*
 * Checks how stored star records turn into models on Load and back into records on Save. Records
 * are built by hand with stored and saveWith, handed to the Stars fixture, and compared through
 * the models, the task states or the encoded bytes. Where InitDelay is not called, the task states
 * are just what Load made of them. The rows decide which apartments and tasks exist, while the
 * record supplies the order, the stars and the progress.
 */
#include "tests/game/record/RecordBytes.h"
#include "tests/game/task/star/StarFixture.h"

namespace startest {
namespace {

using recordtest::encode;
using recordtest::hex;

// A task is written as {nullopt, state, count}. Its place in the list is all that ties it to a
// row's task.
Rec::ApartmentStarLevelModelRecord stored(int id, int star, std::vector<Rec::ApartmentStarLevelTaskModelRecord> tasks,
                                          bool daily = false) {
    return Rec::ApartmentStarLevelModelRecord(std::nullopt, id, star, std::move(tasks), daily);
}

// Fills the star block and leaves the rest of the save at its defaults.
Rec::GameRecord saveWith(Rec::ApartmentStarLevelRecordVersion version,
                         std::vector<Rec::ApartmentStarLevelModelRecord> models) {
    Rec::GameRecord r;
    r.ApartmentStarLevelRecord.Version = version;
    r.ApartmentStarLevelRecord.ApartmentStarLevelModelRecords = std::move(models);
    return r;
}

TEST(StarRecord, ANewGameAndASaveWithoutVersionStartEveryApartmentAtStarZero) {
    // The second save holds raised stars and 102 ahead of 101, so the checks fail if either the
    // stars or the order are taken from a save marked NoVersion.
    const std::vector<Rec::GameRecord> cases = {
        {}, saveWith(Rec::ApartmentStarLevelRecordVersion::NoVersion, {stored(102, 1, {}), stored(101, 2, {})})};
    for (const auto &record : cases) {
        Stars s(sample(), record);
        const auto all = s.m->GetAllApartmentStarLevelModel();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0]->Id, 101);
        EXPECT_EQ(all[1]->Id, 102);
        for (const auto *a : all) {
            EXPECT_EQ(a->CurrStarLevel, 0);
            EXPECT_FALSE(a->IsMaxLevel);
            EXPECT_FALSE(a->CanUpgradeStar);
            EXPECT_EQ(a->NextStarLevelInfo->StarLevel, 1);
        }
        // InitDelay has not run, so nothing is unlocked yet, though level 101 has a record.
        EXPECT_EQ(s.states(101), (std::vector<Progress>{Progress::Locked, Progress::Locked, Progress::Locked}));
    }
}

TEST(StarRecord, ALoadKeepsTheStoredOrderSkipsUnknownAndRepeatedIdsAndAppendsNewRows) {
    // 999 has no row, and 102 comes twice with different stars, so the result tells which of the
    // two was kept.
    const auto record = saveWith(Rec::ApartmentStarLevelRecordVersion::Init,
                                 {stored(999, 1, {}), stored(102, 0, {{std::nullopt, Progress::Completed, 3}}, true),
                                  stored(102, 1, {})});
    Stars s(sample(), record);
    const auto all = s.m->GetAllApartmentStarLevelModel();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Id, 102); // the first of the two stored 102s
    EXPECT_EQ(all[0]->CurrStarLevel, 0);
    EXPECT_TRUE(all[0]->DailyRewardClaimed);
    // State and count come from the record as they are. The fake's player level is 2, so a fresh
    // count would not give the 3 below.
    EXPECT_EQ(s.states(102), (std::vector<Progress>{Progress::Completed}));
    EXPECT_EQ(all[0]->CurrentTasks[0]->CurrCount, 3);
    EXPECT_EQ(all[1]->Id, 101); // new since the save
    EXPECT_EQ(s.states(101), (std::vector<Progress>{Progress::Locked, Progress::Locked, Progress::Locked}));
}

TEST(StarRecord, AStoredMaximumHasNoNextStarAndAShortTaskListIsFilledLocked) {
    // 102 has one star, so star 1 is its top. For 101 the record holds two tasks, but star 2 asks
    // for one.
    const auto record = saveWith(Rec::ApartmentStarLevelRecordVersion::Init,
                                 {stored(102, 1, {{std::nullopt, Progress::Claimed, 9}}),
                                  stored(101, 1, {{std::nullopt, Progress::Claimed, 6}, {std::nullopt, Progress::Claimed, 1}})});
    Stars s(sample(), record);
    // CanUpgradeStar stays false before the delayed start, so without this call the last check
    // could not hold.
    s.m->InitDelay();
    const auto &top = s.apt(102);
    EXPECT_TRUE(top.IsMaxLevel);
    EXPECT_EQ(top.NextStarLevelInfo, nullptr);
    // The stored Claimed task belongs to no next star and is dropped.
    EXPECT_TRUE(top.CurrentTasks.empty());
    EXPECT_FALSE(top.CanUpgradeStar);
    // Star 2 of 101 has one task: the first stored record fills it, the second is ignored.
    EXPECT_EQ(s.states(101), (std::vector<Progress>{Progress::Claimed}));
    EXPECT_TRUE(s.apt(101).CanUpgradeStar);
}

TEST(StarRecord, GoldenBytesWithThePackedBlocks) {
    Stars s;
    s.m->InitDelay();
    // Counts 101 alone and completes its player level task. The other two stay in progress, and
    // the task of 102 stays Locked because its level has no record.
    s.m->UpdateApartmentModelTaskCount(101);
    s.m->TryClaimTaskReward(101, 0);
    // Allowed at star 0 too; it sets the daily flag for 102, while the one for 101 stays clear.
    ASSERT_TRUE(s.m->TryClaimApartmentDailyReward(102));
    const auto r = s.saved().ApartmentStarLevelRecord;
    // Header, VersionStr null, Init, two models: each a header, Str null, Id and star in one block, the tasks
    // (header, Str null, state and count in one block) and the daily flag.
    EXPECT_EQ(encode(r), hex("03 FFFFFFFF 01000000 02000000"
                             " 05 FFFFFFFF 65000000 00000000 03000000"
                             " 03 FFFFFFFF 03000000 02000000"
                             " 03 FFFFFFFF 01000000 00000000"
                             " 03 FFFFFFFF 01000000 00000000 00"
                             " 05 FFFFFFFF 66000000 00000000 01000000 03 FFFFFFFF 00000000 00000000 01"));
    // The other direction: reading the bytes must give back an equal record.
    EXPECT_EQ(recordtest::decode<Rec::ApartmentStarLevelRecord>(encode(r)), r);
    // Loaded again, the same state saves the same record.
    ApartmentStarLevelManager again;
    // Set up like the first manager but without Init or InitDelay, so its save shows what Load
    // alone restored.
    again.SetTables(sample());
    again.SetNeighbours(&s.game);
    again.Load(s.saved());
    Rec::GameRecord out;
    again.Save(out);
    EXPECT_EQ(out.ApartmentStarLevelRecord, r);
}

} // namespace
} // namespace startest
