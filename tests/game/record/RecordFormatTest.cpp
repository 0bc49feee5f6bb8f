#include "game/record/GameRecord.h"
#include "tests/game/record/RecordFill.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

using namespace Nerith::Framework::RecordHelper;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes hex(std::string_view s) {
    Bytes out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return out;
}
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
template <class T> Bytes encode(const T& v) {
    Bytes out;
    RecordWriter w(out);
    WriteMember(w, v);
    return out;
}
template <class T> T decode(const Bytes& b) {
    RecordReader r(b);
    T v{};
    ReadMember(r, v);
    EXPECT_EQ(r.remaining(), 0u) << "reader left bytes unread";
    return v;
}
// Writes the expected bytes and reads them back to the same value.
template <class T> void expectBytes(const T& v, const Bytes& want) {
    EXPECT_EQ(encode(v), want);
    EXPECT_TRUE(decode<T>(want) == v);
}

TEST(RecordFormat, TextForms) {
    expectBytes(RecordString{}, hex("FFFFFFFF"));
    expectBytes(RecordString{""}, hex("00000000"));
    expectBytes(RecordString{"abc"}, hex("FCFFFFFF 03000000 616263"));
    expectBytes(RecordString{"租客"}, concat({hex("F9FFFFFF 02000000"), Bytes{0xE7, 0xA7, 0x9F, 0xE5, 0xAE, 0xA2}}));
    // A character outside the basic plane counts two UTF-16 units.
    expectBytes(RecordString{"\xF0\x9F\x98\x80"}, hex("FBFFFFFF 02000000 F09F9880"));
    // The UTF-16 form (positive header) reads the same text.
    EXPECT_EQ(decode<RecordString>(hex("03000000 6100 6200 6300")), "abc");
    EXPECT_EQ(decode<RecordString>(hex("02000000 DF79 A25B")), "租客");
    EXPECT_EQ(decode<RecordString>(hex("02000000 3DD8 00DE")), "\xF0\x9F\x98\x80");
}

TEST(RecordFormat, Collections) {
    expectBytes(RecordArray<std::int32_t>{}, hex("FFFFFFFF"));
    expectBytes(RecordArray<std::int32_t>{std::vector<std::int32_t>{}}, hex("00000000"));
    expectBytes(RecordArray<std::int32_t>{{5, 6}}, hex("02000000 05000000 06000000"));
    expectBytes(RecordMap<std::int32_t, std::int64_t>{{{2, 10}}}, hex("01000000 02000000 00000000 0A00000000000000"));
    expectBytes(RecordMap<std::int32_t, float>{{{1, 1.0f}}}, hex("01000000 01000000 0000803F"));
    expectBytes(RecordMap<std::int32_t, std::int32_t>{{{3, 4}}}, hex("01000000 03000000 04000000"));
    // A dictionary whose value is not raw writes the key, then the value's own encoding.
    expectBytes(RecordMap<std::int32_t, RecordArray<std::int32_t>>{{{7, std::vector<std::int32_t>{1}}}},
                hex("01000000 07000000 01000000 01000000"));
    // Sets and dictionaries keep the order they were read in, so re-writing gives the same bytes.
    Bytes set = hex("03000000 09000000 01000000 05000000");
    EXPECT_EQ(encode(decode<RecordSet<std::int32_t>>(set)), set);
    EXPECT_EQ(encode(decode<RecordSet<RecordString>>(hex("02000000 FEFFFFFF 01000000 62 FFFFFFFF"))),
              hex("02000000 FEFFFFFF 01000000 62 FFFFFFFF"));
}

TEST(RecordFormat, RawImagesAndTheirPadding) {
    struct Case {
        std::size_t size, align;
    };
    EXPECT_EQ(RecordTraits<RatingPageRecord>::size, 6u);
    EXPECT_EQ(RecordTraits<GoodsItemUnlockRecord>::size, 16u);
    EXPECT_EQ(RecordTraits<GoodsItemPurchaseRecord>::size, 8u);
    EXPECT_EQ(RecordTraits<GoodsItemPushRecord>::size, 24u);
    EXPECT_EQ(RecordTraits<HomeCarRecord>::size, 16u);
    EXPECT_EQ(RecordTraits<HomeCarShopRecord>::size, 8u);
    EXPECT_EQ(RecordTraits<OnlineTimeRewardItemRecord>::size, 8u);

    RatingPageRecord rating{};
    rating.RatingMark = true;
    expectBytes(rating, hex("010000000000"));

    HomeCarRecord car{7, true, -1, true};
    expectBytes(RecordMap<std::int32_t, HomeCarRecord>{{{7, car}}},
                hex("01000000 07000000 07000000 01000000 FFFFFFFF 01000000"));
    GoodsItemUnlockRecord unlock{3, 2.0};
    expectBytes(RecordMap<std::int32_t, GoodsItemUnlockRecord>{{{3, unlock}}},
                hex("01000000 03000000 00000000 03000000 00000000 0000000000000040"));
    // Padding is ignored on reading.
    EXPECT_EQ(decode<HomeCarRecord>(hex("07000000 01AAAAAA FFFFFFFF 01BBBBBB")), car);
    expectBytes(RecordArray<OnlineTimeRewardItemRecord>{{{1, OnlineTimeRewardState::Claimed}}},
                hex("01000000 01000000 02000000"));
}

TEST(RecordFormat, RecordExamples) {
    // Adjacent members are never padded: bool then int32 is 5 bytes.
    AccountSystemRecord account{};
    Bytes empty = encode(account);
    account.IsNoAds = true;
    account.AccumulatedOnlineDuration = 9;
    Bytes set = encode(account);
    ASSERT_EQ(set.size(), empty.size());

    CurrencyRecord currency{};
    currency.Int64CurrencyRecord.emplace();
    currency.Int64CurrencyRecord->insert_or_assign(2, 10);
    expectBytes(currency, hex("04 FFFFFFFF 01000000 02000000 00000000 0A00000000000000 FFFFFFFF FFFFFFFF"));

    TaskSystemRecord task{};
    task.Version = ChapterTaskSystemVersion::TenantRecordChanged;
    task.TasksRecord.emplace();
    task.TasksRecord->insert_or_assign(4, ChapterTaskRecord{TaskPhase::Complete, std::vector<std::int32_t>{3, 5}});
    task.TaskSafeRecords.emplace();
    expectBytes(task, concat({hex("0A 02000000 01000000 04000000 02 03000000 02000000 03000000 05000000"),
                              hex("00000000 0000000000000000 FFFFFFFF 00000000 FFFFFFFF FFFFFFFF 0000000000000000"),
                              hex("00000000")}));

    ApartmentStarLevelModelRecord top{};
    top.Id = 1;
    top.CurrStarLevel = 5;
    top.TaskModelRecords.emplace();
    expectBytes(top, hex("05 FFFFFFFF 01000000 05000000 00000000 00"));

    Bytes analytics = encode(AnalyticsRecord{});
    EXPECT_EQ(Bytes(analytics.begin(), analytics.begin() + 5), hex("07 FFFFFFFF"));

    // A reference record in a map may be absent.
    expectBytes(RecordMap<std::int32_t, RecordRef<TenantGridRecord>>{{{1, std::nullopt}, {2, TenantGridRecord{2, {}}}}},
                hex("02000000 01000000 FF 02000000 02 02000000 FFFFFFFF"));
}

TEST(RecordFormat, AdjacentNumbersAreWrittenBackToBack) {
    // Default records: header, absent texts and collections (4 bytes each) and the numbers' own widths only.
    struct Case {
        const char* record;
        std::size_t size;
    };
    const Case cases[] = {
        {"DoubleIncomeRecord", encode(DoubleIncomeRecord{}).size()},           // 1 + 4 + 28
        {"BattlePassSystemRecord", encode(BattlePassSystemRecord{}).size()},   // 1 + 4 + 4 + 14
        {"BattlePassRecord", encode(BattlePassRecord{}).size()},               // 1 + 20 + 3*4 + 2 + 3*4
        {"ShopPackPushRecord", encode(ShopPackPushRecord{}).size()},           // 1 + 4 + 29
        {"GameFeatureExtraCashRecord", encode(GameFeatureExtraCashRecord{}).size()},   // 1 + 4 + 22
        {"FirstDayChallengeRecord", encode(FirstDayChallengeRecord{}).size()},         // 1 + 4 + 17 + 4 + 12
        {"TaskSafeRecord", encode(TaskSafeRecord{}).size()},                   // 1 + 4 + 12 + 4 + 8 + 4 + 4 + 4 + 12
        {"CardCollectionCardRecord", encode(CardCollectionCardRecord{}).size()},       // 1 + 4 + 9
        {"AccountSystemRecord", encode(AccountSystemRecord{}).size()},
    };
    const std::size_t want[] = {33, 23, 47, 34, 27, 38, 53, 14,
                                1 + 4 + 17 + 4 + 16 + 4 + 5 + 4 + 4 + 4 + 4 + 4 + 4 + 10};
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].size, want[i]) << cases[i].record;
}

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

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counts what the reader allocates, so hostile counts can be shown not to reserve memory up front.
namespace {
std::size_t g_allocated = 0;
bool g_counting = false;
} // namespace
void* operator new(std::size_t n) {
    if (g_counting) g_allocated += n;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(RecordFormat, MalformedInputFailsCleanlyWithoutLargeAllocations) {
    recordtest::Filler filler;
    GameRecord full{};
    filler.fill(full);
    Bytes good = SerializeGameRecord(full);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"empty input", {}},
        {"cut inside the stamp", Bytes(good.begin(), good.begin() + 6)},
        {"cut in the middle", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"cut one byte short", Bytes(good.begin(), good.end() - 1)},
        {"text past the end", hex("24 00000000 00000000 9CFFFFFF 63000000 6162")},
        {"text UTF-16 length past the end", hex("24 00000000 00000000 FEFFFFFF FFFFFF7F 61")},
        {"UTF-16 text past the end", hex("24 00000000 00000000 FFFFFF7F 6100")},
    };
    // Counts of 2^31-1 and -2 in the first collection of the first sub-record.
    Bytes empty = SerializeGameRecord(GameRecord{});
    std::size_t firstMap = 1 + 4 + 4 + 4 + 4 + 1 + 4 + 1;   // stamp, account header, version, currency header
    for (auto count : {hex("FFFFFF7F"), hex("FEFFFFFF"), hex("00000080")}) {
        Bytes b = empty;
        std::copy(count.begin(), count.end(), b.begin() + static_cast<std::ptrdiff_t>(firstMap));
        cases.push_back({"hostile count", b});
    }
    for (const auto& c : cases) {
        g_allocated = 0;
        g_counting = true;
        bool threw = false;
        try {
            DeserializeGameRecord(c.bytes);
        } catch (const RecordFormatError&) {
            threw = true;
        }
        g_counting = false;
        EXPECT_TRUE(threw) << c.what;
        // The records themselves are a few kilobytes; nothing proportional to a hostile count.
        EXPECT_LT(g_allocated, 64u * 1024 + c.bytes.size() * 64) << c.what;
    }
}

} // namespace

namespace {

// A save whose battle pass holds `entries` entries, each its key and 255 (all defaults): five bytes of file
// for an entry of hundreds of bytes in memory.
Bytes craftedSave(std::int32_t entries) {
    GameRecord r{};
    r.BattlePassSystemRecord.BattlePassRecordDict.emplace();
    r.BattlePassSystemRecord.BattlePassRecordDict->insert_or_assign(0x7A7A7A7A, BattlePassRecord{});
    Bytes b = SerializeGameRecord(r);
    Bytes one = concat({hex("01000000 7A7A7A7A"), encode(BattlePassRecord{})});
    auto at = std::search(b.begin(), b.end(), one.begin(), one.end());
    EXPECT_NE(at, b.end());
    Bytes many;
    RecordWriter w(many);
    w.i32(entries);
    for (std::int32_t i = 0; i < entries; ++i) {
        w.i32(i);
        w.u8(255);
    }
    at = b.erase(at, at + static_cast<std::ptrdiff_t>(one.size()));
    b.insert(at, many.begin(), many.end());
    return b;
}

TEST(RecordFormat, WhatAReadBuildsIsBoundedByTheFileSize) {
    for (std::int32_t entries : {100, 2000, 20000}) {
        SCOPED_TRACE(entries);
        Bytes save = craftedSave(entries);
        g_allocated = 0;
        g_counting = true;
        std::optional<GameRecord> read;
        bool threw = false;
        try {
            read = DeserializeGameRecord(save);
        } catch (const RecordFormatError&) {
            threw = true;
        }
        g_counting = false;
        // The root record and its fixed sub-records are a few kilobytes on top of the bound.
        EXPECT_LT(g_allocated, kReadMemoryPerByte * save.size() + kReadMemoryBase + 64 * 1024);
        if (entries == 20000) {
            EXPECT_GT(save.size(), 100'000u);
            EXPECT_TRUE(threw) << "a crafted save past its bound is refused";
        } else {
            ASSERT_FALSE(threw);
            EXPECT_EQ(read->BattlePassSystemRecord.BattlePassRecordDict->size(), static_cast<std::size_t>(entries));
        }
    }
}

// Every record as the game writes it (all members present, collections absent: its smallest form) stays
// within the bound, as a list element and as a dictionary value, so no save the game made is refused.
template <class... R> void expectWithinReadBound(RecordTypeList<R...>) {
    auto one = [](auto tag) {
        using T = typename decltype(tag)::type;
        std::size_t bytes = WriteRecord(T{}).size();
        SCOPED_TRACE(std::string(RecordTraits<T>::fullName));
        EXPECT_LE(sizeof(T), kReadMemoryPerByte * bytes);
        EXPECT_LE(sizeof(std::pair<std::int32_t, T>) + detail::indexEntrySize<std::int32_t>(),
                  kReadMemoryPerByte * (bytes + 4));
    };
    (one(std::type_identity<R>{}), ...);
}

TEST(RecordFormat, EveryRecordTheGameWritesFitsTheReadBound) { expectWithinReadBound(AllRecords{}); }

} // namespace
