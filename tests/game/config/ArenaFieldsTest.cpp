// Text and list fields live in their table's arena yet read, compare and convert like the strings and vectors
// they stand for; copies own what they hold, so they outlive the table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cfg/TbLocalization.h"
#include "game/config/bytes/ByteBuf.h"
#include "game/config/bytes/ByteWriter.h"
#include "game/config/bytes/List.h"
#include "game/config/bytes/RowArena.h"
#include "game/config/bytes/TableFormatError.h"
#include "game/config/bytes/Text.h"
#include "tests/game/config/LocalizationBytes.h"

namespace {

const std::string kLong = configtest::kLongText;

TEST(ArenaText, ReadsLikeAStringInEveryForm) {
    cfg::RowArena arena(0);
    const cfg::Text inArena = cfg::Text::InArena(arena, kLong.data(), kLong.size());
    const cfg::Text owned(kLong);
    for (const cfg::Text *t : {&inArena, &owned}) {
        SCOPED_TRACE(t == &inArena ? "arena" : "owned");
        EXPECT_EQ(t->size(), kLong.size());
        EXPECT_EQ(t->c_str()[t->size()], '\0');
        EXPECT_EQ(std::string(t->c_str()), kLong);
        const std::string_view v = *t;
        const std::string s = *t;
        EXPECT_EQ(v, kLong);
        EXPECT_EQ(s, kLong);
        EXPECT_TRUE(*t == kLong && kLong == *t && *t == kLong.c_str() && *t == std::string_view(kLong));
        EXPECT_TRUE(*t < "b" && *t > "a" && *t != "a");
        EXPECT_EQ("<" + *t + ">", "<" + kLong + ">");
        EXPECT_EQ(std::hash<cfg::Text>{}(*t), std::hash<std::string>{}(kLong));
        std::ostringstream os;
        os << *t;
        EXPECT_EQ(os.str(), kLong);
        EXPECT_EQ(t->substr(2, 4), "text");
        EXPECT_EQ(t->find("well"), kLong.find("well"));
        EXPECT_TRUE(t->starts_with("a text") && t->ends_with("inline"));
    }
    EXPECT_NE(inArena.c_str(), owned.c_str());
    const bool pick = inArena.size() > 3;
    EXPECT_EQ(pick ? inArena : std::string(), kLong); // one type to meet in
}

TEST(ArenaText, EmptyAssignedAndMovedTextsStayTerminated) {
    cfg::Text t;
    EXPECT_TRUE(t.empty());
    EXPECT_STREQ(t.c_str(), "");
    t = std::string("assigned");
    EXPECT_EQ(t, "assigned");
    cfg::Text moved = std::move(t);
    EXPECT_EQ(moved, "assigned");
    EXPECT_STREQ(t.c_str(), ""); // NOLINT(bugprone-use-after-move): a moved text is empty
    moved.clear();
    EXPECT_TRUE(moved.empty());
}

TEST(ArenaText, ACopyOwnsItsCharactersAndOutlivesTheArena) {
    cfg::Text copy, assigned;
    {
        cfg::RowArena arena(0);
        const cfg::Text t = cfg::Text::InArena(arena, kLong.data(), kLong.size());
        copy = t;
        assigned = cfg::Text(t);
        EXPECT_NE(copy.c_str(), t.c_str());
    }
    EXPECT_EQ(copy, kLong);
    EXPECT_EQ(assigned, kLong);
}

TEST(ArenaList, ReadIntoAnArenaConvertsToAVectorAndCopiesOutliveIt) {
    cfg::ByteWriter w;
    w.WriteSize(3);
    for (const std::string &s : std::vector<std::string>{"one", "two", kLong})
        w.WriteString(s);
    const std::vector<std::uint8_t> bytes = w.take();

    cfg::List<cfg::Text> copy;
    std::vector<std::string> asVector;
    {
        auto arena = std::make_shared<cfg::RowArena>(0);
        cfg::ByteBuf buf = cfg::ByteBuf::Borrow(bytes);
        cfg::ByteBuf::UseArena use(buf, arena.get());
        cfg::List<cfg::Text> list = cfg::ReadRowList<cfg::Text>(buf, [&] { return buf.ReadText(); });
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list.front(), "one");
        EXPECT_EQ(list.back(), kLong);
        asVector = list;
        const std::vector<cfg::Text> same = list;
        EXPECT_TRUE(list == same);
        copy = list;
        list.push_back(cfg::Text("four")); // past the arena's room: moves to storage of its own
        EXPECT_EQ(list.size(), 4u);
        EXPECT_EQ(list[2], kLong);
    }
    EXPECT_EQ(asVector, (std::vector<std::string>{"one", "two", kLong}));
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[2], kLong);
}

// A nested row for a list of rows: a number and a text, a count of those made and destroyed; a negative
// number fails as it is read.
struct NestedRow {
    static inline int made = 0, destroyed = 0;
    std::int32_t Id = 0;
    cfg::Text Name;
    NestedRow(cfg::ByteBuf &buf, int) : Id(buf.ReadInt()), Name(buf.ReadText()) {
        if (Id < 0)
            throw cfg::TableFormatError("bad row");
        ++made;
    }
    ~NestedRow() { ++destroyed; }
};

TEST(ArenaList, RowsOfAListAreMadeSideBySideAndDestroyedOnceWhetherTheListIsReadWholeOrFails) {
    struct Case {
        const char *what;
        bool arena;
        std::vector<std::int32_t> ids; // written as the rows; a negative one fails
        std::int32_t count;            // the count written, when not the rows'
        const char *error;             // null: read whole
        bool oneByOne;                 // read through the row's own reader, not side by side
        int destroyedInRead;           // rows destroyed as the read fails, before the list or arena goes
    };
    const Case cases[] = {
        {"arena", true, {1, 2, 3}, -1, nullptr, false, 0},
        {"arena, one row", true, {7}, -1, nullptr, false, 0},
        {"own blocks", false, {1, 2, 3}, -1, nullptr, true, 0},
        {"arena, a row fails", true, {1, 2, -3, 4}, -1, "bad row", false, 2},
        {"own blocks, a row fails", false, {1, 2, -3, 4}, -1, "bad row", true, 0},
        {"arena, a count the bytes cannot hold", true, {1, 2}, 100, "unexpected end of data", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        cfg::ByteWriter w;
        w.WriteSize(c.count >= 0 ? c.count : static_cast<std::int32_t>(c.ids.size()));
        for (std::int32_t id : c.ids) {
            w.WriteInt(id);
            w.WriteString(id == 2 && c.count < 0 ? kLong : "r" + std::to_string(id));
        }
        w.WriteInt(99); // what follows the list
        const std::vector<std::uint8_t> bytes = w.take();
        NestedRow::made = NestedRow::destroyed = 0;
        int oneByOne = 0;
        {
            auto arena = std::make_shared<cfg::RowArena>(0);
            cfg::ByteBuf buf = cfg::ByteBuf::Borrow(bytes);
            cfg::ByteBuf::UseArena use(buf, c.arena ? arena.get() : nullptr);
            cfg::List<std::shared_ptr<NestedRow>> list;
            auto read = [&] {
                cfg::ReadRowsInto<NestedRow, 2, true>(
                    list, buf, [&](void *at) { return ::new (at) NestedRow(buf, 0); },
                    [&] {
                        ++oneByOne;
                        // As a row's own reader: in the arena when there is one, counting no owner.
                        if (cfg::RowArena *a = buf.Arena())
                            return std::shared_ptr<NestedRow>(std::shared_ptr<void>(), a->New<NestedRow>(buf, 0));
                        return std::make_shared<NestedRow>(buf, 0);
                    });
            };
            if (c.error) {
                try {
                    read();
                    ADD_FAILURE() << "read whole";
                } catch (const cfg::TableFormatError &e) {
                    EXPECT_EQ(std::string(e.what()), std::string("table-format error: ") + c.error);
                }
                EXPECT_EQ(oneByOne > 0, c.oneByOne);
                EXPECT_EQ(NestedRow::destroyed, c.destroyedInRead);
            } else {
                read();
                EXPECT_EQ(buf.ReadInt(), 99);
                EXPECT_EQ(oneByOne, c.oneByOne ? static_cast<int>(c.ids.size()) : 0);
                ASSERT_EQ(list.size(), c.ids.size());
                for (std::size_t i = 0; i < list.size(); ++i) {
                    EXPECT_EQ(list[i]->Id, c.ids[i]);
                    EXPECT_EQ(list[i]->Name, c.ids[i] == 2 ? kLong : "r" + std::to_string(c.ids[i]));
                    // In the arena an entry counts no owner: the table holds the arena.
                    EXPECT_EQ(list[i].use_count(), c.arena ? 0 : 1);
                    if (!c.oneByOne && i > 0) {
                        EXPECT_EQ(list[i].get(), list[i - 1].get() + 1);
                    }
                }
                EXPECT_EQ(NestedRow::destroyed, 0);
            }
        }
        // Every row made is destroyed once, by the read that failed, its arena or its own block.
        EXPECT_GT(NestedRow::made, 0);
        EXPECT_EQ(NestedRow::destroyed, NestedRow::made);
    }
}

// Texts read as stretches of the arena's copy of the file: each ends in a NUL, whatever byte follows it in the
// file (a length, a number, the end), and the borrowed file's own bytes are left as they were.
TEST(ArenaText, TextsReadFromTheArenasCopyEndWhereTheyEndAndLeaveTheFileAlone) {
    const std::string kVeryLong(300, 'x'); // a two-byte length
    cfg::ByteWriter w;
    w.WriteString("ab");
    w.WriteString("");
    w.WriteString(kVeryLong);
    w.WriteInt(7);
    w.WriteString("cd");
    w.WriteString(kLong); // the last bytes of the file
    const std::vector<std::uint8_t> bytes = w.take();
    const std::vector<std::uint8_t> before = bytes;

    auto arena = std::make_shared<cfg::RowArena>(0);
    cfg::ByteBuf buf = cfg::ByteBuf::Borrow(bytes);
    std::vector<cfg::Text> texts;
    {
        cfg::ByteBuf::UseArena use(buf, arena.get(), true);
        texts.push_back(buf.ReadText());
        texts.push_back(buf.ReadText());
        texts.push_back(buf.ReadText());
        EXPECT_EQ(buf.ReadInt(), 7);
        texts.push_back(buf.ReadText());
        texts.push_back(buf.ReadText());
        EXPECT_THROW(buf.ReadText(), cfg::TableFormatError);
    }
    const std::vector<std::string> want{"ab", "", kVeryLong, "cd", kLong};
    ASSERT_EQ(texts.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(texts[i], want[i]);
        EXPECT_EQ(std::string(texts[i].c_str()), want[i]); // the NUL, not the next byte, ends it
    }
    EXPECT_EQ(bytes, before);
    // After the scope, texts own their characters again.
    buf = cfg::ByteBuf::Borrow(bytes);
    const cfg::Text owned = buf.ReadText();
    EXPECT_EQ(owned, "ab");
    EXPECT_NE(owned.c_str(), texts[0].c_str());
}

TEST(ArenaTable, APlacedTableFindsTextKeysByAnyStringAndItsHeldRowsOutliveIt) {
    using cfg::Localization::TbLocalization;
    const std::vector<std::uint8_t> bytes = configtest::LocalizationBytes({"Key_A", "Key_B"});
    cfg::ByteBuf buf = cfg::ByteBuf::Borrow(bytes);
    TbLocalization *table = TbLocalization::NewInArena(buf);
    const std::string key = "Key_B";
    ASSERT_NE(table->GetOrDefault("Key_B"), nullptr);
    EXPECT_EQ(table->GetOrDefault(key), table->GetOrDefault(std::string_view(key)));
    EXPECT_EQ(table->GetOrDefault(table->DataList()[1]->Id), table->DataList()[1].get());
    EXPECT_EQ(table->GetOrDefault("Key_C"), nullptr);
    std::shared_ptr<const cfg::Localization::LocalizationInfo> held = table->DataList()[0];
    TbLocalization::Destroy(table);
    EXPECT_EQ(held->Id, "Key_A");
    EXPECT_EQ(held->EnglishEn, "English of Key_A " + configtest::kLongText);
}

} // namespace
