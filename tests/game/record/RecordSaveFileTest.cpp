#include "game/record/GameRecord.h"
#include "tests/game/record/RecordBytes.h"
#include "tests/game/record/RecordFill.h"

#include <gtest/gtest.h>

using namespace Nerith::Framework::RecordHelper;
using namespace recordtest;

namespace {

TEST(RecordFormat, WorkedStartOfASaveFile) {
    GameRecord record{};
    record.recordId = 7;
    record.version = GameRecordVersion::InitialVersion;
    record.dateTime = "2024-05-01-08-30-00";
    record.transactionName = ETransactionName::FacilityUpgrade;
    Bytes bytes = SerializeGameRecord(record);
    Bytes start = concat({hex("24 07000000 01000000 ECFFFFFF 13000000"),
                          Bytes{'2', '0', '2', '4', '-', '0', '5', '-', '0', '1', '-', '0', '8', '-', '3', '0', '-', '0', '0'},
                          hex("03000000 10")});   // then the first sub-record's header: 16 members
    ASSERT_GE(bytes.size(), start.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(start.size())), start);
    EXPECT_EQ(DeserializeGameRecord(bytes), record);

    // A new empty record reads back as itself.
    GameRecord fresh{};
    auto back = DeserializeGameRecord(SerializeGameRecord(fresh));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, fresh);
    EXPECT_FALSE(back->dateTime);
    // 255 is an absent root; a header of 4 holds only the stamp.
    EXPECT_FALSE(DeserializeGameRecord(hex("FF")));
    auto stampOnly = DeserializeGameRecord(concat({hex("04 01000000 01000000 FFFFFFFF 09000000")}));
    ASSERT_TRUE(stampOnly);
    EXPECT_EQ(stampOnly->recordId, 1);
    EXPECT_EQ(stampOnly->AccountSystemRecord, AccountSystemRecord{});
}

TEST(RecordFormat, EveryMemberSetRoundTripsByteIdentical) {
    recordtest::Filler filler;
    GameRecord record{};
    filler.fill(record);
    Bytes first = SerializeGameRecord(record);
    auto back = DeserializeGameRecord(first);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == record);
    EXPECT_EQ(SerializeGameRecord(*back), first);
}

// Every collection empty, or holding more entries than a walk searches (each with its own index), or many.
TEST(RecordFormat, EveryCollectionEmptyOrLargeRoundTripsByteIdentical) {
    for (std::size_t size : {0u, 9u, 40u}) {
        SCOPED_TRACE(size);
        recordtest::Filler filler;
        filler.collectionSize = size;
        GameRecord record{};
        filler.fill(record);
        Bytes first = SerializeGameRecord(record);
        auto back = DeserializeGameRecord(first);
        ASSERT_TRUE(back);
        EXPECT_TRUE(*back == record);
        EXPECT_EQ(SerializeGameRecord(*back), first);
    }
}

// The whole save read into a record that holds another one reads as it would into nothing.
TEST(RecordFormat, ASaveReadOverAnotherLeavesNothingOfIt) {
    recordtest::Filler big;
    big.seed = 5000;
    big.collectionSize = 12;
    RecordRef<GameRecord> kept;
    kept.emplace();
    big.fill(*kept);
    kept->dateTime = std::string(40, 'd');
    recordtest::Filler small;
    GameRecord record{};
    small.fill(record);
    record.SimSystemRecord.FacilityRecords.reset();
    for (const GameRecord& written : {record, GameRecord{}}) {
        const Bytes bytes = SerializeGameRecord(written);
        RecordReader r(bytes);
        ReadMember(r, kept);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(*kept == written);
        EXPECT_EQ(SerializeGameRecord(*kept), bytes);
    }
}

TEST(RecordFormat, FewerMembersReadWithDefaultsAndOneMoreFails) {
    recordtest::Filler filler;
    GameRecord record{};
    filler.fill(record);
    Bytes older;
    RecordWriter w(older);
    recordtest::writeFewer(w, record);
    GameRecord expected = record;
    recordtest::dropLast(expected);
    auto back = DeserializeGameRecord(older);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == expected);

    // A value record of 3 members read by a type of 5: the last 2 default; 255 reads as all defaults.
    EXPECT_EQ(decode<TutorialRecord>(hex("02 02000000 FFFFFFFF")),
              (TutorialRecord{TutorialRecordVersion::NewGuideId, std::nullopt, std::nullopt, false}));
    EXPECT_EQ(decode<TutorialRecord>(hex("FF")), TutorialRecord{});

    // One member more than this build knows fails the whole read with the exact message.
    Bytes newer = SerializeGameRecord(GameRecord{});
    newer[0] = 37;
    try {
        DeserializeGameRecord(newer);
        FAIL() << "read a record with too many members";
    } catch (const RecordFormatError& e) {
        EXPECT_STREQ(e.what(), "Nerith.Framework.RecordHelper.GameRecord property count is 36 but binary's header "
                               "maked as 37, can't deserialize about versioning.");
    }
    EXPECT_THROW(decode<FacilityRecord>(hex("04 FFFFFFFF 01000000 02000000 00000000")), RecordFormatError);
}

} // namespace
