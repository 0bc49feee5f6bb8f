// Tables keep their rows in one array per table, read in place from borrowed bytes, and index them flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "cfg/TbDayNightTypeData.h"
#include "cfg/TbGameCurrency.h"
#include "cfg/TbLocalization.h"
#include "game/config/bytes/ByteBuf.h"
#include "game/config/bytes/ByteWriter.h"
#include "game/config/bytes/RowArena.h"
#include "game/config/bytes/RowIndex.h"
#include "game/config/bytes/TableRows.h"
#include "tests/game/config/LocalizationBytes.h"

using namespace cfg::Hearthold;

namespace {

std::vector<std::uint8_t> LocalizationTableBytes(const std::vector<std::string> &ids) {
    cfg::ByteWriter w;
    w.WriteSize(static_cast<std::int32_t>(ids.size()));
    for (const std::string &id : ids) {
        w.WriteString(id);
        for (int i = 0; i < 15; ++i)
            w.WriteString(i == 2 ? "English of " + id + " that is longer than a short string" : "");
    }
    return w.take();
}

TEST(RowStorage, BorrowedBytesBuildTheSameRowsAndRowsOutliveThem) {
    std::vector<std::string> ids;
    for (int i = 0; i < 300; ++i)
        ids.push_back("Key_" + std::to_string(i * 7919));
    std::vector<std::uint8_t> bytes = LocalizationTableBytes(ids);
    cfg::ByteBuf owned(bytes);
    cfg::Localization::TbLocalization a(owned);
    std::shared_ptr<const cfg::Localization::LocalizationInfo> held;
    {
        std::vector<std::uint8_t> copy = bytes;
        cfg::ByteBuf borrowed = cfg::ByteBuf::Borrow(copy);
        cfg::ByteBuf moved = std::move(borrowed);
        cfg::Localization::TbLocalization b(moved);
        EXPECT_EQ(moved.Size(), 0);
        ASSERT_EQ(b.DataList().size(), ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(b.DataList()[i]->Id, ids[i]); // file order
            ASSERT_NE(b.GetOrDefault(ids[i]), nullptr) << ids[i];
            EXPECT_EQ(b.GetOrDefault(ids[i]), b.DataList()[i].get());
            EXPECT_EQ(b.Get(ids[i]).EnglishEn, a.Get(ids[i]).EnglishEn);
        }
        EXPECT_EQ(b.DataMap().size(), ids.size());
        EXPECT_EQ(b.GetOrDefault("Key_1"), nullptr);
        held = b.DataList()[42];
        std::fill(copy.begin(), copy.end(), 0); // rows hold copies, not the file's bytes
    }
    // A row kept by the game keeps its table's rows alive.
    EXPECT_EQ(held->Id, ids[42]);
    EXPECT_EQ(held->EnglishEn, "English of " + ids[42] + " that is longer than a short string");
}

TEST(RowStorage, ARowCountPastTheBytesLeftFailsBeforeMakingRows) {
    cfg::ByteWriter w;
    w.WriteSize(0x0FFFFFFF); // clamped to the bytes left, still more rows than those bytes can hold
    for (int i = 0; i < 40; ++i)
        w.WriteString("x");
    cfg::ByteBuf buf(w.take());
    EXPECT_THROW(cfg::Localization::TbLocalization{buf}, cfg::TableFormatError);

    // A repeated key late in a large table names the key.
    std::vector<std::string> ids;
    for (int i = 0; i < 100; ++i)
        ids.push_back("K" + std::to_string(i));
    ids.push_back("K17");
    cfg::ByteBuf dup(LocalizationTableBytes(ids));
    try {
        cfg::Localization::TbLocalization t(dup);
        ADD_FAILURE() << "a repeated key loaded";
    } catch (const cfg::TableFormatError &e) {
        EXPECT_NE(std::string(e.what()).find("duplicate key K17"), std::string::npos) << e.what();
    }

    // Indexed after its rows are read or as they are, a file both cut short and repeating a key fails on the cut,
    // the first thing wrong in reading it.
    ids.push_back("K100");
    std::vector<std::uint8_t> cut = LocalizationTableBytes(ids);
    cut.pop_back(); // inside the row after the repeat
    cfg::ByteBuf cutBuf(std::move(cut));
    try {
        cfg::Localization::TbLocalization t(cutBuf);
        ADD_FAILURE() << "a cut table loaded";
    } catch (const cfg::TableFormatError &e) {
        EXPECT_EQ(std::string(e.what()).find("duplicate"), std::string::npos) << e.what();
    }
}

// Cut anywhere, inside a text, its length or between two fields, a table of texts fails as a format error and
// keeps none of the rows it began; whole, it finds every row.
TEST(RowStorage, ATableCutShortAnywhereFailsAsAFormatError) {
    const std::vector<std::string> ids = {"Key_A", std::string(200, 'L'), "Key_C"}; // 200: a two-byte length
    std::vector<std::uint8_t> bytes = configtest::LocalizationBytes(ids);
    // One more row whose last language is filled, so the file ends inside a text.
    bytes[0] = static_cast<std::uint8_t>(ids.size() + 1);
    cfg::ByteWriter last;
    last.WriteString("Key_D");
    for (int i = 0; i < 15; ++i)
        last.WriteString(i == 14 ? "Vietnamese of Key_D" : "");
    const std::vector<std::uint8_t> tail = last.take();
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    // From the first row's first byte on: a count with no bytes after it is clamped to an empty table.
    for (std::size_t n = 2; n < bytes.size(); ++n) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        cfg::ByteBuf buf = cfg::ByteBuf::Borrow(cut);
        EXPECT_THROW(cfg::Localization::TbLocalization{buf}, cfg::TableFormatError) << n << " bytes";
    }
    cfg::ByteBuf whole = cfg::ByteBuf::Borrow(bytes);
    const cfg::Localization::TbLocalization table(whole);
    for (const std::string &id : ids) {
        ASSERT_NE(table.GetOrDefault(id), nullptr) << id;
        EXPECT_EQ(table.Get(id).EnglishEn, "English of " + id + " " + configtest::kLongText);
        EXPECT_TRUE(table.Get(id).FrenchFr.empty());
    }
    EXPECT_EQ(std::string(table.Get("Key_D").Vietnamese.c_str()), "Vietnamese of Key_D");
}

TEST(RowStorage, ARowCopiedOutOfItsTableOutlivesIt) {
    cfg::ByteWriter w;
    w.WriteSize(2);
    for (DayNightType t : {DayNightType::Day, DayNightType::Night}) {
        w.WriteInt(static_cast<int>(t));
        w.WriteInt(60);
        w.WriteString("icons/a/rather/long/path/for/the/phase.png");
        w.WriteSize(40);
        for (int i = 0; i < 40; ++i)
            w.WriteInt(i * static_cast<int>(t));
    }
    cfg::ByteBuf buf(w.take());
    std::optional<TbDayNightTypeData> table(std::in_place, buf);
    const DayNightTypeData &night = *table->GetOrDefault(DayNightType::Night);
    ASSERT_EQ(night.TipSettlementTime.size(), 40u);
    const std::vector<std::int32_t> &times = night.TipSettlementTime; // the field is a plain vector
    EXPECT_EQ(times.at(39), 39 * static_cast<int>(DayNightType::Night));

    DayNightTypeData copy = night;
    copy.TipSettlementTime[0] = 77;
    EXPECT_EQ(night.TipSettlementTime[0], 0);
    table.reset();
    EXPECT_EQ(copy.TipSettlementTime.size(), 40u);
    EXPECT_EQ(copy.TipSettlementTime.back(), 39 * static_cast<int>(DayNightType::Night));
    EXPECT_EQ(copy.IconPath, "icons/a/rather/long/path/for/the/phase.png");
}

TEST(RowStorage, TheKeyMapIsMadeOnceWithEveryRowInTheOrderOfAMapFilledInFileOrder) {
    std::vector<std::string> ids;
    for (int i = 0; i < 200; ++i)
        ids.push_back("Key_" + std::to_string(i * 104729 % 997));
    cfg::ByteBuf buf(LocalizationTableBytes(ids));
    cfg::Localization::TbLocalization table(buf);

    // First calls from several threads at once all see the one map.
    std::vector<const cfg::Localization::TbLocalization::MapType *> seen(4, nullptr);
    {
        std::vector<std::thread> threads;
        for (auto &s : seen)
            threads.emplace_back([&table, &s] { s = &table.DataMap(); });
        for (auto &t : threads)
            t.join();
    }
    for (const auto *s : seen)
        EXPECT_EQ(s, &table.DataMap());

    const std::unordered_map<std::string, std::shared_ptr<cfg::Localization::LocalizationInfo>> &map =
        table.DataMap();
    std::unordered_map<std::string, std::shared_ptr<cfg::Localization::LocalizationInfo>> expected;
    for (const auto &row : table.DataList())
        expected.emplace(row->Id, row);
    ASSERT_EQ(map.size(), ids.size());
    auto e = expected.begin();
    for (const auto &[key, row] : map) { // code that walks the map sees the order it always saw
        ASSERT_NE(e, expected.end());
        EXPECT_EQ(key, e->first);
        EXPECT_EQ(row.get(), table.GetOrDefault(key));
        ++e;
    }
}

TEST(RowStorage, TheArenaDestroysWhatItMadeOnceAndGrowsPastItsFirstBlock) {
    struct Counted {
        int *destroyed = nullptr;
        std::string text = "long enough to live on the heap, not inline";
        ~Counted() {
            if (destroyed)
                ++*destroyed;
        }
    };
    int destroyed = 0;
    std::vector<Counted *> made;
    {
        cfg::RowArena arena(256);
        for (int i = 0; i < 50; ++i) { // far past the first block
            Counted *c = arena.New<Counted>();
            c->destroyed = &destroyed;
            made.push_back(c);
        }
        Counted *many = arena.NewRows<Counted>(100);
        for (int i = 0; i < 100; ++i)
            many[i].destroyed = &destroyed;
        auto *raw = static_cast<double *>(arena.Allocate(sizeof(double) * 3, alignof(double)));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(raw) % alignof(double), 0u);
        raw[2] = 1.5;
        for (std::size_t i = 1; i < made.size(); ++i)
            EXPECT_NE(made[i], made[i - 1]);
        EXPECT_EQ(made[49]->text, "long enough to live on the heap, not inline");
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 150);
}

// Text keys of every length the key hash reads differently (by bytes, by half words, by words, in a loop),
// alike but for one character at the front, the middle or the end: each finds its row and nothing else does.
TEST(RowStorage, TextKeysOfEveryLengthFindTheirRowsAndNearMissesFindNone) {
    std::vector<std::string> ids;
    for (std::size_t n = 1; n <= 40; ++n)
        for (const std::size_t at : {std::size_t{0}, n / 2, n - 1}) {
            std::string id(n, 'k');
            id[at] = 'A';
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    const std::vector<std::uint8_t> bytes = configtest::LocalizationBytes(ids);
    cfg::ByteBuf buf = cfg::ByteBuf::Borrow(bytes);
    const cfg::Localization::TbLocalization table(buf);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(table.GetOrDefault(ids[i]), table.DataList()[i].get()) << ids[i];
        std::string miss = ids[i];
        miss[miss.size() / 2] = 'B';
        EXPECT_EQ(table.GetOrDefault(miss), nullptr) << miss;
        EXPECT_EQ(table.GetOrDefault(ids[i] + "#"), nullptr);
    }
    EXPECT_EQ(table.GetOrDefault(""), nullptr);
}

TEST(RowStorage, RowsMadeInOneGoThatThrowPartWayAreDestroyedOnceAndTheArenaKeepsNone) {
    struct Row {
        Row(int &made, int &destroyed) : destroyed_(&destroyed) {
            if (++made == 3)
                throw std::runtime_error("cut short");
        }
        ~Row() { ++*destroyed_; }
        int *destroyed_;
    };
    int made = 0, destroyed = 0;
    {
        cfg::RowArena arena(0);
        EXPECT_THROW(arena.NewRows<Row>(5, made, destroyed), std::runtime_error);
        EXPECT_EQ(destroyed, 2);
        Row *kept = arena.NewRows<Row>(1, made, destroyed);
        EXPECT_EQ(kept->destroyed_, &destroyed);
    }
    EXPECT_EQ(destroyed, 3); // the two once, and the kept row with the arena
}

// A row for the shared reader: a number key, a text key, and a count of those destroyed. A row whose number
// is negative fails as it is read.
struct KeyedRow {
    std::int32_t Id = 0;
    cfg::Text Name;
    static inline int destroyed = 0;
    explicit KeyedRow(cfg::ByteBuf &buf) : Id(buf.ReadInt()), Name(buf.ReadText()) {
        if (Id < 0)
            throw cfg::TableFormatError("bad row");
    }
    ~KeyedRow() { ++destroyed; }
};

constexpr cfg::RowShape kKeyedShape{
    sizeof(KeyedRow), alignof(KeyedRow), 2, true, [](std::size_t, std::size_t) -> std::size_t { return 4096; },
    [](void *at, void *entry, cfg::ByteBuf &in, const std::shared_ptr<cfg::RowArena> &arena) {
        ::new (entry) std::shared_ptr<KeyedRow>(arena, ::new (at) KeyedRow(in));
    },
    [](void *rows, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            static_cast<KeyedRow *>(rows)[i].~KeyedRow();
    },
    [](void *entries, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            static_cast<std::shared_ptr<KeyedRow> *>(entries)[i].~shared_ptr();
    }};

// The list entries the shared reader made, ended as a table's list ends them.
void Unlist(const cfg::TableRows &read) { kKeyedShape.unlist(read.list, read.n); }

std::vector<std::uint8_t> KeyedRows(const std::vector<std::pair<int, std::string>> &rows) {
    cfg::ByteWriter w;
    w.WriteSize(static_cast<std::int32_t>(rows.size()));
    for (const auto &[id, name] : rows) {
        w.WriteInt(id);
        w.WriteString(name);
    }
    return w.take();
}

TEST(RowStorage, TheSharedReaderIndexesEveryRowAndReportsEachIndexsFirstRepeat) {
    struct Case {
        std::vector<std::pair<int, std::string>> rows;
        std::size_t repeatId, repeatName; // 9: none
    };
    const Case cases[] = {
        {{{1, "a"}, {2, "bb"}, {3, "a longer name than sixteen"}}, 9, 9},
        {{{1, "a"}, {2, "b"}, {1, "c"}, {2, "d"}}, 2, 9},
        {{{1, "a"}, {2, "b"}, {3, "b"}, {4, "a"}}, 9, 2},
        {{{7, "x"}, {7, "x"}}, 1, 1},
        {{}, 9, 9},
    };
    for (const Case &c : cases) {
        const auto bytes = KeyedRows(c.rows);
        cfg::ByteBuf buf = cfg::ByteBuf::Borrow(bytes);
        std::shared_ptr<cfg::RowArena> arena;
        cfg::RowIndex<std::int32_t, KeyedRow> byId;
        cfg::RowIndex<std::string_view, KeyedRow, cfg::Text> byName;
        byId.KeyBy(&KeyedRow::Id);
        byName.KeyBy(&KeyedRow::Name);
        cfg::RowIndexCore *const indexes[] = {&byId, &byName};
        const cfg::TableRows read = cfg::ReadTableRows(buf, arena, kKeyedShape, indexes, 2);
        ASSERT_EQ(read.n, c.rows.size());
        EXPECT_EQ(buf.Size(), 0);
        const auto none = [&](std::size_t r) { return r == 9 ? read.n : r; };
        EXPECT_EQ(read.repeat[0], none(c.repeatId));
        EXPECT_EQ(read.repeat[1], none(c.repeatName));
        const auto *rows = static_cast<const KeyedRow *>(read.rows);
        const auto *entries = static_cast<const std::shared_ptr<KeyedRow> *>(read.list);
        for (std::size_t i = 0; i < read.n; ++i) {
            EXPECT_EQ(entries[i].get(), rows + i);
            EXPECT_EQ(rows[i].Id, c.rows[i].first);
            EXPECT_EQ(rows[i].Name, c.rows[i].second);
            // A repeat is left out of its index: the first row with the key is the one found.
            EXPECT_EQ(byId.Find(rows[i].Id)->Id, rows[i].Id);
            EXPECT_EQ(byName.Find(c.rows[i].second)->Name, c.rows[i].second);
        }
        EXPECT_EQ(byId.Find(99), nullptr);
        EXPECT_EQ(byName.Find("a lo"), nullptr);
        EXPECT_EQ(arena.use_count(), static_cast<long>(read.n) + 1); // each entry shares the arena
        Unlist(read);
    }
}

// Row counts about the edges of the index's growth, where it is fullest: every row is found, and a key no row
// has still meets an empty slot, with keys spread and keys that share their low bits.
TEST(RowStorage, AnIndexAtItsFullestFindsEveryRowAndMissesEndInAnEmptySlot) {
    struct Row {
        std::int32_t id;
    };
    for (const std::size_t n : {1u, 4u, 5u, 6u, 10u, 11u, 21u, 22u, 1023u, 1024u, 1025u, 1365u, 1366u}) {
        for (const std::int32_t stride : {1, 1024}) {
            std::vector<Row> rows(n);
            for (std::size_t i = 0; i < n; ++i)
                rows[i].id = static_cast<std::int32_t>(i) * stride;
            const auto arena = cfg::RowArena::MakeShared(cfg::RowIndexBytes(n));
            cfg::RowIndex<std::int32_t, Row> index;
            index.Reserve(n, &Row::id, *arena);
            for (const Row &row : rows)
                ASSERT_TRUE(index.Add(&row)) << n;
            for (const Row &row : rows)
                ASSERT_EQ(index.Find(row.id), &row) << n << " " << row.id;
            for (std::int32_t miss = 0; miss < 64; ++miss)
                EXPECT_EQ(index.Find(-1 - miss * stride), nullptr) << n;
            EXPECT_EQ(index.Add(&rows[n / 2]), false) << n;
        }
    }
}

// Rows indexed in one go once they are all read, in batches: across every batch edge, the position reported is
// the first row whose key came before, the rows before it are each found, and a table with no repeat has all.
TEST(RowStorage, RowsIndexedInOneGoReportTheFirstRepeatAcrossEveryBatchEdge) {
    struct Row {
        std::int32_t id;
        cfg::Text name;
    };
    for (const std::size_t n : {1u, 2u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 1025u}) {
        for (const std::size_t repeatAt : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16},
                                           std::size_t{17}, std::size_t{32}, n - 1}) {
            const bool repeats = repeatAt > 0 && repeatAt < n;
            std::vector<Row> rows(n);
            for (std::size_t i = 0; i < n; ++i) {
                rows[i].id = static_cast<std::int32_t>(i * 7919);
                rows[i].name = "Row_" + std::to_string(i * 7919) + "_of_a_long_key";
            }
            if (repeats) {
                // Past it, a key repeating an earlier row's as well: the first repeat is the one reported.
                for (const std::size_t at : {repeatAt, n - 1})
                    if (at >= repeatAt) {
                        rows[at].id = rows[(repeatAt * 3) / 4].id;
                        rows[at].name = rows[(repeatAt * 3) / 4].name;
                    }
            }
            const std::size_t expected = repeats ? repeatAt : n;
            const auto arena = cfg::RowArena::MakeShared(2 * cfg::RowIndexBytes(n));
            cfg::RowIndex<std::int32_t, Row> byId;
            cfg::RowIndex<std::string_view, Row, cfg::Text> byName;
            byId.Reserve(n, &Row::id, *arena);
            byName.Reserve(n, &Row::name, *arena);
            EXPECT_EQ(byId.AddRows(rows.data(), sizeof(Row), n), expected) << n << " " << repeatAt;
            EXPECT_EQ(byName.AddRows(rows.data(), sizeof(Row), n), expected) << n << " " << repeatAt;
            EXPECT_EQ(byId.size(), expected) << n << " " << repeatAt;
            EXPECT_EQ(byName.size(), expected) << n << " " << repeatAt;
            for (std::size_t i = 0; i < expected; ++i) {
                ASSERT_EQ(byId.Find(rows[i].id), &rows[i]) << n << " " << repeatAt << " " << i;
                ASSERT_EQ(byName.Find(rows[i].name.view()), &rows[i]) << n << " " << repeatAt << " " << i;
            }
            EXPECT_EQ(byName.Find("Row_1_of_a_long_key"), nullptr);
        }
    }
}

// Text keys of one length that differ in a single byte, in the middle or at either end, at every length a
// key is compared by in its own way: each is its own key, and the one given twice is the repeat.
TEST(RowStorage, TextKeysThatDifferInOneByteAreEachIndexedAndARepeatIsFound) {
    for (const std::size_t length : {1u, 3u, 5u, 8u, 12u, 16u, 17u, 24u, 40u}) {
        std::vector<std::pair<int, std::string>> rows;
        for (std::size_t at = 0; at < length; ++at)
            for (const char c : {'b', 'c'}) {
                std::string key(length, 'a');
                key[at] = c;
                rows.emplace_back(static_cast<int>(rows.size()), key);
            }
        rows.emplace_back(static_cast<int>(rows.size()), std::string(length, 'a'));
        const std::size_t distinct = rows.size();
        rows.emplace_back(static_cast<int>(rows.size()), rows[distinct / 2].second);
        const auto bytes = KeyedRows(rows);
        cfg::ByteBuf buf = cfg::ByteBuf::Borrow(bytes);
        std::shared_ptr<cfg::RowArena> arena;
        cfg::RowIndex<std::string_view, KeyedRow, cfg::Text> byName;
        byName.KeyBy(&KeyedRow::Name);
        cfg::RowIndexCore *const indexes[] = {&byName};
        const cfg::TableRows read = cfg::ReadTableRows(buf, arena, kKeyedShape, indexes, 1);
        EXPECT_EQ(read.repeat[0], distinct) << length;
        EXPECT_EQ(byName.size(), distinct) << length;
        for (std::size_t i = 0; i < distinct; ++i) {
            const KeyedRow *row = byName.Find(rows[i].second);
            ASSERT_NE(row, nullptr) << length << " " << rows[i].second;
            EXPECT_EQ(row->Id, rows[i].first) << length;
        }
        Unlist(read);
    }
}

TEST(RowStorage, TheSharedReaderDestroysTheRowsMadeBeforeOneThatFailsAndTheArenaKeepsNone) {
    const auto bytes = KeyedRows({{1, "a"}, {2, "b"}, {-1, "c"}, {4, "d"}});
    KeyedRow::destroyed = 0;
    {
        cfg::ByteBuf buf = cfg::ByteBuf::Borrow(bytes);
        std::shared_ptr<cfg::RowArena> arena;
        EXPECT_THROW(cfg::ReadTableRows(buf, arena, kKeyedShape, nullptr, 0), cfg::TableFormatError);
        EXPECT_EQ(KeyedRow::destroyed, 2); // the two before, not the one that failed
        ASSERT_NE(arena, nullptr);
        EXPECT_EQ(arena.use_count(), 1); // their list entries went with them
    }
    EXPECT_EQ(KeyedRow::destroyed, 2); // the arena destroys none again
    {
        const auto good = KeyedRows({{1, "a"}, {2, "b"}});
        cfg::ByteBuf buf = cfg::ByteBuf::Borrow(good);
        std::shared_ptr<cfg::RowArena> arena;
        Unlist(cfg::ReadTableRows(buf, arena, kKeyedShape, nullptr, 0));
    }
    EXPECT_EQ(KeyedRow::destroyed, 4); // rows read whole go with their arena
}

TEST(RowStorage, ASharedArenasRoomSitsBesideItAndItGrowsPastTheRoom) {
    const std::shared_ptr<cfg::RowArena> arena = cfg::RowArena::MakeShared(1000);
    const auto *self = reinterpret_cast<const char *>(arena.get());
    const auto *first = static_cast<const char *>(arena->Allocate(600, 8));
    EXPECT_GT(first, self);
    EXPECT_LT(first, self + 1000); // in the arena's own heap block
    auto *second = static_cast<char *>(arena->Allocate(600, 8)); // past the room: a block of its own
    EXPECT_TRUE(second < self || second > first + 600);
    second[599] = 'x';
}

} // namespace
