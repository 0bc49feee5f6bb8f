// The write cursor and the collections' flat index: bytes written across the buffer's growth are the same as
// the known encodings, and insertion order survives inserts, erases and re-inserts at every size.
#include "game/record/GameRecord.h"
#include "tests/game/record/RecordFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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

struct Golden {
    const char* what;
    std::function<void(RecordWriter&)> write;
    Bytes bytes;
};

std::vector<Golden> goldens() {
    CurrencyRecord currency{};
    currency.Int64CurrencyRecord.emplace();
    currency.Int64CurrencyRecord->insert_or_assign(2, 10);
    TaskSystemRecord task{};
    task.Version = ChapterTaskSystemVersion::TenantRecordChanged;
    task.TasksRecord.emplace();
    task.TasksRecord->insert_or_assign(4, ChapterTaskRecord{TaskPhase::Complete, std::vector<std::int32_t>{3, 5}});
    task.TaskSafeRecords.emplace();
    HomeCarRecord car{7, true, -1, true};
    RecordMap<std::int32_t, HomeCarRecord> cars{{{7, car}}};
    RecordMap<std::int32_t, RecordRef<TenantGridRecord>> grids{{{1, std::nullopt}, {2, TenantGridRecord{2, {}}}}};
    GameRecord start{};
    start.recordId = 7;
    start.version = GameRecordVersion::InitialVersion;
    start.dateTime = "2024-05-01-08-30-00";
    start.transactionName = ETransactionName::FacilityUpgrade;
    Bytes startBytes = hex("24 07000000 01000000 ECFFFFFF 13000000");
    for (char c : std::string("2024-05-01-08-30-00")) startBytes.push_back(static_cast<std::uint8_t>(c));
    for (std::uint8_t b : hex("03000000 10")) startBytes.push_back(b);
    return {
        {"text", [](RecordWriter& w) { WriteMember(w, RecordString{"abc"}); }, hex("FCFFFFFF 03000000 616263")},
        {"currency", [=](RecordWriter& w) { WriteMember(w, currency); },
         hex("04 FFFFFFFF 01000000 02000000 00000000 0A00000000000000 FFFFFFFF FFFFFFFF")},
        {"tasks", [=](RecordWriter& w) { WriteMember(w, task); },
         hex("0A 02000000 01000000 04000000 02 03000000 02000000 03000000 05000000 00000000 0000000000000000 "
             "FFFFFFFF 00000000 FFFFFFFF FFFFFFFF 0000000000000000 00000000")},
        {"raw images", [=](RecordWriter& w) { WriteMember(w, cars); },
         hex("01000000 07000000 07000000 01000000 FFFFFFFF 01000000")},
        {"absent references", [=](RecordWriter& w) { WriteMember(w, grids); },
         hex("02000000 01000000 FF 02000000 02 02000000 FFFFFFFF")},
        // only the start is known byte for byte; the rest is checked against a write into a fresh vector
        {"save start", [=](RecordWriter& w) { WriteMember(w, start); }, startBytes},
    };
}

TEST(RecordWriter, BytesAcrossEveryGrowthBoundaryMatchTheGoldens) {
    for (const Golden& g : goldens()) {
        Bytes alone;
        {
            RecordWriter w(alone);
            g.write(w);
        }
        ASSERT_GE(alone.size(), g.bytes.size()) << g.what;
        EXPECT_TRUE(std::equal(g.bytes.begin(), g.bytes.end(), alone.begin())) << g.what;
        // Written after a prefix into vectors whose spare room runs out at every point of the record.
        for (std::size_t prefix : {0, 1, 3, 200, 255, 256, 257, 1000}) {
            for (std::size_t spare = 0; spare <= alone.size() + 1; ++spare) {
                Bytes out(prefix, 0xAB);
                out.reserve(prefix + spare);
                RecordWriter w(out);
                g.write(w);
                ASSERT_EQ(out.size(), prefix + alone.size()) << g.what << " after " << prefix << " with " << spare;
                EXPECT_TRUE(std::all_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(prefix),
                                        [](std::uint8_t b) { return b == 0xAB; }));
                EXPECT_TRUE(std::equal(alone.begin(), alone.end(), out.begin() + static_cast<std::ptrdiff_t>(prefix)))
                    << g.what << " after " << prefix << " with " << spare;
            }
        }
    }
}

TEST(RecordWriter, SingleCallsAppendExactlyAndAWholeSaveMatchesItsPieces) {
    Bytes out;
    RecordWriter w(out);
    w.i32(5);
    EXPECT_EQ(out, hex("05000000")); // readable between calls, no spare bytes
    w.u8(9);
    WriteMember(w, RecordString{"x"});
    EXPECT_EQ(out, hex("05000000 09 FEFFFFFF 01000000 78"));
    w.u8(1);
    EXPECT_EQ(out.size(), 15u);

    // A large record through many doublings reads back the same and writes the same bytes again.
    recordtest::Filler filler;
    filler.collectionSize = 40;
    GameRecord record{};
    filler.fill(record);
    Bytes first = SerializeGameRecord(record);
    EXPECT_GT(first.size(), 64u * 1024);
    auto back = DeserializeGameRecord(first);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == record);
    EXPECT_EQ(SerializeGameRecord(*back), first);
}

// The order the node-indexed collections kept: a list where a new key goes last, an existing key keeps its
// place and an erase closes the gap.
struct ReferenceOrder {
    std::vector<std::int32_t> keys;
    bool insert(std::int32_t k) {
        if (std::find(keys.begin(), keys.end(), k) != keys.end()) return false;
        keys.push_back(k);
        return true;
    }
    bool erase(std::int32_t k) {
        auto it = std::find(keys.begin(), keys.end(), k);
        if (it == keys.end()) return false;
        keys.erase(it);
        return true;
    }
};

TEST(FlatIndex, InsertEraseAndReinsertKeepTheOrderAtEverySize) {
    for (std::int32_t n : {3, 8, 9, 17, 40, 1000}) {
        SCOPED_TRACE(n);
        OrderedMap<std::int32_t, std::int32_t> map;
        OrderedSet<std::int32_t> set;
        ReferenceOrder ref;
        auto check = [&] {
            ASSERT_EQ(map.size(), ref.keys.size());
            ASSERT_EQ(set.values(), ref.keys);
            std::size_t i = 0;
            for (const auto& [k, v] : map) {
                ASSERT_EQ(k, ref.keys[i++]);
                ASSERT_EQ(v, k * 10);
            }
            for (std::int32_t k : ref.keys) {
                ASSERT_TRUE(map.contains(k) && set.contains(k)) << k;
                ASSERT_EQ(map.at(k), k * 10);
            }
        };
        // Keys that collide in the low bits and wide ones.
        for (std::int32_t i = 0; i < n; ++i) {
            std::int32_t k = (i % 2 ? i * 1024 : -i * 7919);
            EXPECT_EQ(map.try_insert(k, k * 10), ref.insert(k));
            set.insert(k);
        }
        check();
        EXPECT_FALSE(map.try_insert(0, 1)); // present: no change
        EXPECT_FALSE(set.insert(0));
        // Erase every third key, the first and the last, then put some back: they go last.
        std::vector<std::int32_t> erased;
        for (std::size_t i = 0; i < ref.keys.size(); i += 3) erased.push_back(ref.keys[i]);
        erased.push_back(ref.keys.back());
        for (std::int32_t k : erased) {
            bool had = ref.erase(k);
            EXPECT_EQ(map.erase(k), had) << k;
            EXPECT_EQ(set.erase(k), had) << k;
        }
        check();
        for (std::int32_t k : erased) {
            EXPECT_FALSE(map.contains(k) || set.contains(k)) << k;
            EXPECT_EQ(map.find(k), nullptr);
        }
        for (std::size_t i = 0; i < erased.size(); i += 2) {
            ref.insert(erased[i]);
            map.insert_or_assign(erased[i], erased[i] * 10);
            set.insert(erased[i]);
        }
        check();
        map[123456789] = 1234567890; // operator[] appends like an insert
        set.insert(123456789);
        ref.insert(123456789);
        check();
        OrderedMap<std::int32_t, std::int32_t> copy = map;
        EXPECT_TRUE(copy == map);
        EXPECT_TRUE(copy.erase(123456789));
        EXPECT_FALSE(copy.contains(123456789));
        EXPECT_TRUE(map.contains(123456789));
        map.clear();
        set.clear();
        EXPECT_FALSE(map.contains(0) || set.contains(0));
        EXPECT_TRUE(map.try_insert(0, 0));
    }
}

TEST(FlatIndex, TextKeysAndReadOrderThroughTheFormat) {
    OrderedSet<RecordString> texts;
    for (int i = 0; i < 30; ++i) texts.insert("t" + std::to_string(29 - i));
    texts.insert(std::nullopt);
    EXPECT_FALSE(texts.insert("t5"));
    EXPECT_TRUE(texts.erase("t29"));
    EXPECT_EQ(texts.values().front(), "t28");
    EXPECT_EQ(texts.values().back(), std::nullopt);

    // A large dictionary read from bytes keeps the file's order and refuses a repeated key.
    using Dict = RecordMap<std::int32_t, std::int32_t>;
    Dict big;
    big.emplace();
    for (std::int32_t i = 0; i < 500; ++i) big->insert_or_assign((i * 37) % 500, i);
    Bytes bytes = WriteRecord(big);
    auto back = ReadRecord<Dict>(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == *big);
    EXPECT_EQ(WriteRecord(back), bytes);
    std::copy(bytes.begin() + 4 + 8, bytes.begin() + 4 + 12, bytes.begin() + 4 + 8 * 400); // key 1 again at 400
    EXPECT_THROW(ReadRecord<Dict>(bytes), RecordFormatError);
}

} // namespace

namespace {

// Keys in file order, read as a dictionary of numbers, a dictionary of texts and a set. While keys rise the
// reader appends them unsearched; a key that does not rise must still be searched for, the ones after it too.
TEST(FlatIndex, KeysReadInAnyOrderKeepTheirOrderAndARepeatIsCaught) {
    auto rising = [](std::int32_t from, std::int32_t count, std::int32_t step) {
        std::vector<std::int32_t> keys;
        for (std::int32_t i = 0; i < count; ++i) keys.push_back(from + i * step);
        return keys;
    };
    auto join = [](std::vector<std::int32_t> a, const std::vector<std::int32_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        std::vector<std::int32_t> keys;
        bool repeated;
    };
    const std::vector<Case> cases = {
        {"rising, few", {-7, 0, 3}, false},
        {"rising from the lowest key", {INT32_MIN, -1, 0, INT32_MAX}, false},
        {"rising, many", rising(-500, 40, 25), false},
        {"falling", rising(400, 40, -10), false},
        {"a dip to a new key, then rising again", join(rising(10, 20, 10), {15, 1000, 1010}), false},
        {"a dip in a small one", {5, 9, 2, 7}, false},
        {"the last key twice", {1, 2, 3, 3}, true},
        {"an earlier key after rising", join(rising(0, 20, 1), {7}), true},
        {"an earlier key after rising, small", {1, 5, 3, 1}, true},
        {"the dip's key again while rising after it", join(rising(10, 20, 10), {15, 1000, 15}), true},
        {"a key below the dip that rises past an earlier one", {10, 20, 5, 20}, true},
        {"a key repeated after falling", join(rising(100, 12, -1), {95}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes numbers, texts, set;
        RecordWriter wn(numbers), wt(texts), ws(set);
        const auto n = static_cast<std::int32_t>(c.keys.size());
        wn.i32(n);
        wt.i32(n);
        ws.i32(n);
        for (std::int32_t k : c.keys) {
            wn.i32(k);
            wn.i32(k ^ 0x5A5A);
            wt.i32(k);
            wt.text(RecordString{"k" + std::to_string(k)});
            ws.i32(k);
        }
        using Numbers = RecordMap<std::int32_t, std::int32_t>;
        using Texts = RecordMap<std::int32_t, RecordString>;
        if (c.repeated) {
            EXPECT_THROW(ReadRecord<Numbers>(numbers), RecordFormatError);
            EXPECT_THROW(ReadRecord<Texts>(texts), RecordFormatError);
        } else {
            const auto readNumbers = ReadRecord<Numbers>(numbers);
            const auto readTexts = ReadRecord<Texts>(texts);
            ASSERT_TRUE(readNumbers && readTexts);
            EXPECT_EQ(WriteRecord(readNumbers), numbers);
            EXPECT_EQ(WriteRecord(readTexts), texts);
            for (std::int32_t k : c.keys) {
                ASSERT_NE(readNumbers->find(k), nullptr) << k;
                EXPECT_EQ(*readNumbers->find(k), k ^ 0x5A5A);
                EXPECT_EQ(readTexts->at(k), "k" + std::to_string(k));
            }
            EXPECT_FALSE(readNumbers->contains(123456789));
        }
        // A set drops a repeat, as a hash set's add does, and keeps the first place of each value.
        std::vector<std::int32_t> firsts;
        for (std::int32_t k : c.keys)
            if (std::find(firsts.begin(), firsts.end(), k) == firsts.end()) firsts.push_back(k);
        const auto readSet = ReadRecord<RecordSet<std::int32_t>>(set);
        ASSERT_TRUE(readSet);
        EXPECT_EQ(readSet->values(), firsts);
        for (std::int32_t k : c.keys) EXPECT_TRUE(readSet->contains(k)) << k;
        EXPECT_FALSE(readSet->contains(123456789));
    }
}

} // namespace
