/*
 * Pins the record encoding byte by byte, so a change that would make existing saves unreadable
 * fails here. Most cases give a value and its expected hex to expectBytes, which checks writing
 * and reading in one go. The rest cover what a round trip cannot show: the fast UTF-16 count
 * against a slow reference, reads into values that already hold something, ignored padding, and
 * total sizes. All numbers in the hex are little-endian.
 */
#include "record/Records.h"
#include "tests/game/record/RecordBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Nerith::Framework::RecordHelper;
using namespace recordtest;

namespace {

// A UTF-8 text starts with the bitwise complement of its byte count, then its length in UTF-16
// units. "abc" has 3 bytes, so the header is ~3 = -4, written FC FF FF FF. The header -1 is left
// for an absent text and 0 for an empty one, and these two must stay distinct.
TEST(RecordFormat, TextForms) {
    expectBytes(RecordString{}, hex("FFFFFFFF"));
    expectBytes(RecordString{""}, hex("00000000"));
    expectBytes(RecordString{"abc"}, hex("FCFFFFFF 03000000 616263"));
    expectBytes(RecordString{"租客"}, concat({hex("F9FFFFFF 02000000"), Bytes{0xE7, 0xA7, 0x9F, 0xE5, 0xAE, 0xA2}}));
    // A character outside the basic plane counts two UTF-16 units.
    expectBytes(RecordString{"\xF0\x9F\x98\x80"}, hex("FBFFFFFF 02000000 F09F9880"));
    // The UTF-16 form (positive header) reads the same text.
    EXPECT_EQ(decode<RecordString>(hex("03000000 6100 6200 6300")), "abc");
    // The units are little-endian: DF 79 is U+79DF and A2 5B is U+5BA2.
    EXPECT_EQ(decode<RecordString>(hex("02000000 DF79 A25B")), "租客");
    // The surrogate pair D83D DE00 must join into the single character U+1F600, four bytes in
    // UTF-8, rather than become two three-byte sequences.
    EXPECT_EQ(decode<RecordString>(hex("02000000 3DD8 00DE")), "\xF0\x9F\x98\x80");
}

// The plain byte-by-byte count the fast one must match for every input, broken UTF-8 included.
std::size_t referenceUtf16Length(std::string_view s) {
    // Gives the sequence length a first byte announces, or 0 for a byte that cannot start one:
    // continuations, C0 and C1, and F5 upwards.
    auto lead = [](std::uint8_t b) -> std::size_t {
        if (b < 0x80) return 1;
        if (b >= 0xC2 && b <= 0xDF) return 2;
        if (b >= 0xE0 && b <= 0xEF) return 3;
        if (b >= 0xF0 && b <= 0xF4) return 4;
        return 0;
    };
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = lead(static_cast<std::uint8_t>(s[i]));
        // The bounds test comes first, because the loop below reads s[i + k] without checking the
        // end again.
        bool ok = n != 0 && i + n <= s.size();
        // Checks just the top two bits of each continuation, so E0 80 80 and ED A0 80 pass as one
        // three-byte letter of one unit. The fast count has to agree on these too.
        for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<std::uint8_t>(s[i + k]) & 0xC0) == 0x80;
        // A broken sequence uses up one byte and counts one unit, and the scan resumes at the next
        // byte. E6 28 87 therefore gives three units: the failed lead, the '(' and the stray
        // continuation.
        if (!ok) n = 1;
        // Four-byte letters lie outside the basic plane and need a surrogate pair, hence two
        // units.
        units += n == 4 && ok ? 2 : 1;
        i += n;
    }
    return units;
}

TEST(RecordFormat, Utf16LengthMatchesTheByteByByteCount) {
    // Hand-picked inputs: empty, pure ASCII around and past eight bytes, stray continuations,
    // bytes that never start a letter, and letters cut off by the end of the text or by an ASCII
    // byte.
    const std::vector<std::string> samples = {
        "", "a", "abcdefgh", "abcdefghijklmnopq", "文本 12", "租客 and 租客 again, long enough for words",
        "\xF0\x9F\x98\x80", "abcdefg\xF0\x9F\x98\x80xyz",
        "\x80", "\xC0\xAF", "\xC1\x80", "\xF5\x80\x80\x80", "\xFF", "\xC3", "abcdefg\xE6\x96", "\xF0\x9F\x98",
        "\xE6\x96\x87\x80\x80", "\xC3\x28", "\xE6\x28\x87", "\xF0\x9F\x28\x80", "\xED\xA0\x80", "\xE0\x80\x80",
        "abcdefgh\xC3\xA9", "\xC3\xA9" "abcdefgh", "1234567\xF4\x8F\xBF\xBF" "1234567\xF0",
    };
    for (const auto& s : samples) EXPECT_EQ(Utf16Length(s), referenceUtf16Length(s)) << testing::PrintToString(s);
    // Random bytes weighted towards lead and continuation bytes, at every length across the eight-byte steps.
    std::uint32_t seed = 12345;
    // A fixed seed and wrapping 32-bit arithmetic give the same sequence on every run, so a
    // failure can be repeated. The lowest bit of this generator simply alternates, which is why
    // the draws that choose bytes shift it away first.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    const std::uint8_t picks[] = {'a', ' ', 0x80, 0xBF, 0xC2, 0xDF, 0xE0, 0xEF, 0xF0, 0xF4, 0xF5, 0xC0, 0xFF, 0x9F};
    for (int round = 0; round < 4000; ++round) {
        std::string s(next() % 40, '\0');
        // About two bytes in three come from the boundary values in picks and the rest may be
        // anything. Purely uniform bytes would seldom form long sequences.
        for (auto& c : s) c = static_cast<char>((next() >> 8) % 3 ? picks[(next() >> 8) % std::size(picks)] : next() >> 16);
        ASSERT_EQ(Utf16Length(s), referenceUtf16Length(s)) << testing::PrintToString(s);
    }
    // Well-formed text of one- to four-byte letters at every length and offset across the words,
    // and each with one byte dropped, changed to ASCII or to a continuation, or a continuation added.
    const char* letters[] = {"a", " ", "\xC3\xA9", "\xDF\xBF", "\xE6\x96\x87", "\xEF\xBF\xBF", "\xE0\xA0\x80",
                           "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"};
    for (int round = 0; round < 3000; ++round) {
        std::string s;
        // Joins 0 to 13 whole letters, so s is valid UTF-8 here and takes the well-formed paths
        // before it is damaged below.
        for (std::uint32_t k = next() % 14; k > 0; --k) s += letters[(next() >> 8) % std::size(letters)];
        ASSERT_EQ(Utf16Length(s), referenceUtf16Length(s)) << testing::PrintToString(s);
        // An empty text has no position to damage, and the modulo below would divide by zero.
        if (s.empty()) continue;
        const std::size_t at = (next() >> 8) % s.size();
        for (int change = 0; change < 4; ++change) {
            // Each change starts from the intact text, so one damage never hides another.
            std::string t = s;
            if (change == 0) t.erase(at, 1);
            if (change == 1) t[at] = 'x';
            if (change == 2) t[at] = static_cast<char>(0x80);
            if (change == 3) t.insert(at, 1, static_cast<char>(0xBF));
            ASSERT_EQ(Utf16Length(t), referenceUtf16Length(t)) << testing::PrintToString(t);
        }
    }
}

// Texts are read into the string's own buffer by a copy of its whole size where the input allows it: at
// every length around that size, and with the text last in the input or followed by more.
TEST(RecordFormat, TextsOfEveryShortLengthReadBackWhereverTheInputEnds) {
    for (std::size_t n = 0; n <= 20; ++n) {
        // The second text cuts the six bytes of "文本" after n % 7 of them, often inside a letter: n
        // = 4 keeps the first letter and one byte of the second. Texts must come back byte for
        // byte even when they are not valid UTF-8. The longest is 6 + 20 = 26 bytes.
        for (const std::string& s : {std::string(n, 'q'), std::string("文本").substr(0, n % 7) + std::string(n, '7')}) {
            SCOPED_TRACE(testing::PrintToString(s));
            const Bytes alone = encode(RecordString{s});
            EXPECT_EQ(decode<RecordString>(alone), s);
            // With more input behind the text, a reader that copies past its end still has to
            // advance by the exact length, or the "abc" that follows would be misread.
            const Bytes followed = concat({alone, hex("FCFFFFFF 03000000 616263")});
            RecordReader r(followed);
            RecordString first, second;
            ReadMember(r, first);
            ReadMember(r, second);
            EXPECT_EQ(first, s);
            EXPECT_EQ(second, "abc");
            EXPECT_EQ(r.remaining(), 0u);
        }
    }
}

// A member read into a value that holds something already ends as the bytes say, whatever it held.
TEST(RecordFormat, AReadIntoAValueHoldingOtherContentsKeepsNoneOfThem) {
    const std::string longText(40, 'L');
    // Encodes one value, reads it into another that already has contents, and compares. The held
    // value is taken by copy, so `many` below can be passed without being altered.
    auto into = [](auto held, const auto& written) {
        const Bytes bytes = encode(written);
        RecordReader r(bytes);
        ReadMember(r, held);
        EXPECT_EQ(r.remaining(), 0u);
        return held == written;
    };
    // The text cases shrink, grow, empty, clear and create a string. Empty and absent are separate
    // outcomes, so a reader that only clears the buffer would fail one of them.
    EXPECT_TRUE(into(RecordString{longText}, RecordString{"短"}));
    EXPECT_TRUE(into(RecordString{longText}, RecordString{longText + "+"}));
    EXPECT_TRUE(into(RecordString{"abc"}, RecordString{""}));
    EXPECT_TRUE(into(RecordString{"abc"}, RecordString{}));
    EXPECT_TRUE(into(RecordString{}, RecordString{"abc"}));
    EXPECT_TRUE(into(RecordArray<std::int32_t>{{1, 2, 3, 4, 5, 6, 7, 8, 9}}, RecordArray<std::int32_t>{{-4, 5}}));
    EXPECT_TRUE(into(RecordArray<std::int32_t>{{1, 2}}, RecordArray<std::int32_t>{std::vector<std::int32_t>{}}));
    EXPECT_TRUE(into(RecordArray<std::int32_t>{{1, 2}}, RecordArray<std::int32_t>{}));
    EXPECT_TRUE(into(RecordArray<double>{}, RecordArray<double>{{0.5, -2.25, 1e300}}));
    EXPECT_TRUE(into(RecordArray<std::int64_t>{{7}}, RecordArray<std::int64_t>{{1ll << 40, -1}}));
    EXPECT_TRUE(into(RecordArray<RecordString>{{longText, "x"}}, RecordArray<RecordString>{{"y"}}));
    RecordMap<std::int32_t, std::int32_t> many;
    many.emplace();
    for (std::int32_t i = 0; i < 30; ++i) many->insert_or_assign(i, i);
    // Of the 30 old entries two keys come back with other values and 28 must vanish. A reader that
    // inserted without clearing would leave 30.
    EXPECT_TRUE(into(many, RecordMap<std::int32_t, std::int32_t>{{{29, 1}, {3, 4}}}));
    EXPECT_TRUE(into(RecordSet<RecordString>{{longText, "a"}}, RecordSet<RecordString>{{"a", std::nullopt}}));
}

TEST(RecordFormat, Collections) {
    // An absent collection is the count -1 and an empty one the count 0; the two are not
    // interchangeable.
    expectBytes(RecordArray<std::int32_t>{}, hex("FFFFFFFF"));
    expectBytes(RecordArray<std::int32_t>{std::vector<std::int32_t>{}}, hex("00000000"));
    expectBytes(RecordArray<std::int32_t>{{5, 6}}, hex("02000000 05000000 06000000"));
    // A raw key and value are written as one aligned image: the 8-byte value needs offset 8, so
    // four zero bytes follow the 4-byte key. The 4-byte values in the next two cases need no gap.
    expectBytes(RecordMap<std::int32_t, std::int64_t>{{{2, 10}}}, hex("01000000 02000000 00000000 0A00000000000000"));
    expectBytes(RecordMap<std::int32_t, float>{{{1, 1.0f}}}, hex("01000000 01000000 0000803F"));
    expectBytes(RecordMap<std::int32_t, std::int32_t>{{{3, 4}}}, hex("01000000 03000000 04000000"));
    // A dictionary whose value is not raw writes the key, then the value's own encoding.
    expectBytes(RecordMap<std::int32_t, RecordArray<std::int32_t>>{{{7, std::vector<std::int32_t>{1}}}},
                hex("01000000 07000000 01000000 01000000"));
    // Sets and dictionaries keep the order they were read in, so re-writing gives the same bytes.
    Bytes set = hex("03000000 09000000 01000000 05000000");
    // The elements 9, 1, 5 are deliberately unsorted, so a set that sorted them would write
    // different bytes.
    EXPECT_EQ(encode(decode<RecordSet<std::int32_t>>(set)), set);
    // Sets may hold an absent text: the second element is just the header -1.
    EXPECT_EQ(encode(decode<RecordSet<RecordString>>(hex("02000000 FEFFFFFF 01000000 62 FFFFFFFF"))),
              hex("02000000 FEFFFFFF 01000000 62 FFFFFFFF"));
}

TEST(RecordFormat, RawImagesAndTheirPadding) {
    struct Case {
        std::size_t size, align;
    };
    // These sizes are part of the saved format, because raw records are written as whole images
    // without a member count. A member added to one of them would shift everything after it in old
    // saves.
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

    // Each bool takes four bytes in the image, since three bytes of padding bring the next int32
    // or the end to a multiple of four. The padding is written as zeros to keep the output
    // repeatable.
    HomeCarRecord car{7, true, -1, true};
    expectBytes(RecordMap<std::int32_t, HomeCarRecord>{{{7, car}}},
                hex("01000000 07000000 07000000 01000000 FFFFFFFF 01000000"));
    // Padding appears twice here: four bytes after the map key, since the record is aligned to 8,
    // and four after the record's own int32 ahead of the double.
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
    // Bools and numbers have fixed widths, so setting them changes bytes but not the length.
    ASSERT_EQ(set.size(), empty.size());

    CurrencyRecord currency{};
    currency.Int64CurrencyRecord.emplace();
    currency.Int64CurrencyRecord->insert_or_assign(2, 10);
    // The leading 04 is the member count. The one entry in the second member is key 2, four bytes
    // of padding and the 8-byte value 10, while the other three members are absent.
    expectBytes(currency, hex("04 FFFFFFFF 01000000 02000000 00000000 0A00000000000000 FFFFFFFF FFFFFFFF"));

    TaskSystemRecord task{};
    task.Version = ChapterTaskSystemVersion::TenantRecordChanged;
    task.TasksRecord.emplace();
    task.TasksRecord->insert_or_assign(4, ChapterTaskRecord{TaskPhase::Complete, std::vector<std::int32_t>{3, 5}});
    task.TaskSafeRecords.emplace();
    // ChapterTaskRecord is not raw, so its map entry has no padding: key 4, then its own member
    // count 02, the phase as 3, and an array of two values, 3 and 5.
    expectBytes(task, concat({hex("0A 02000000 01000000 04000000 02 03000000 02000000 03000000 05000000"),
                              hex("00000000 0000000000000000 FFFFFFFF 00000000 FFFFFFFF FFFFFFFF 0000000000000000"),
                              hex("00000000")}));

    ApartmentStarLevelModelRecord top{};
    top.Id = 1;
    top.CurrStarLevel = 5;
    top.TaskModelRecords.emplace();
    // Five members: an absent one, Id 1, level 5, the empty collection as count 0, and one final
    // zero byte.
    expectBytes(top, hex("05 FFFFFFFF 01000000 05000000 00000000 00"));

    Bytes analytics = encode(AnalyticsRecord{});
    // Checks just the start, the member count 7 and an absent first member, so the test does not
    // depend on the defaults further on.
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
    // Paired by index with the sizes below, so a new record needs its size at the same position.
    // Several number runs are not multiples of four, such as the 17 bytes in
    // FirstDayChallengeRecord, so any alignment padding would show in the total: 1 + 4 + 17 + 4 +
    // 12 = 38.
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

} // namespace
