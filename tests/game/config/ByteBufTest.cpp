#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/config/bytes/ByteBuf.h"
#include "game/config/bytes/ByteWriter.h"
#include "game/config/bytes/RowArena.h"
#include "game/config/bytes/Text.h"

using cfg::ByteBuf;
using cfg::ByteWriter;
using cfg::TableFormatError;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct CompactCase {
    Bytes bytes;
    std::int32_t asInt;
    std::int64_t asLong;
};

TEST(ByteBuf, CompactFormsReadAsStated) {
    const std::vector<CompactCase> cases = {
        {{0x7F}, 127, 127},
        {{0x80, 0x80}, 128, 128},
        {{0xBF, 0xFF}, 16383, 16383},
        {{0xC0, 0x40, 0x00}, 16384, 16384},
        {{0xEF, 0xFF, 0xFF, 0xFF}, 0x0FFFFFFF, 0x0FFFFFFF},
        {{0xF0, 0x80, 0x00, 0x00, 0x00}, std::numeric_limits<std::int32_t>::min(), 0x80000000LL},
        // the forms part at the fifth byte: the low bits of 0xF5 count only for a long
        {{0xF5, 0x00, 0x00, 0x00, 0x01}, 1, 5LL * (1LL << 32) + 1},
    };
    for (const auto &c : cases) {
        ByteBuf asInt(c.bytes), asLong(c.bytes), asTypeId(c.bytes);
        EXPECT_EQ(asInt.ReadInt(), c.asInt) << testing::PrintToString(c.bytes);
        EXPECT_EQ(asInt.Size(), 0);
        // A kind's type id reads its five-byte form on a path of its own; every form gives what an int does.
        EXPECT_EQ(asTypeId.ReadTypeId(), c.asInt) << testing::PrintToString(c.bytes);
        EXPECT_EQ(asTypeId.Size(), 0);
        EXPECT_EQ(asLong.ReadLong(), c.asLong) << testing::PrintToString(c.bytes);
        EXPECT_EQ(asLong.Size(), 0);
    }
}

TEST(ByteBuf, LongOnlyForms) {
    ByteBuf fe(Bytes{0xFE, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
    EXPECT_EQ(fe.ReadLong(), 0x01020304050607LL); // top byte 0
    ByteBuf ff(Bytes(9, 0xFF));
    EXPECT_EQ(ff.ReadLong(), -1);
    ByteBuf f9(Bytes{0xF9, 0x00, 0x00, 0x00, 0x00, 0x02});
    EXPECT_EQ(f9.ReadLong(), (1LL << 40) + 2);
}

TEST(ByteBuf, ShortReadFailsWithoutMoving) {
    const std::vector<Bytes> cases = {{}, {0x80}, {0xC0, 0x00}, {0xF0, 0, 0, 0}, {0x03, 'a', 'b'}};
    for (const auto &b : cases) {
        ByteBuf buf(b);
        EXPECT_THROW(b.size() == 3 ? (void)buf.ReadString() : (void)buf.ReadInt(), TableFormatError);
        EXPECT_EQ(buf.Position(), 0);
        if (b.size() != 3) {
            EXPECT_THROW(buf.ReadTypeId(), TableFormatError);
            EXPECT_EQ(buf.Position(), 0);
        }
    }
    ByteBuf lng(Bytes{0xFF, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_THROW(lng.ReadLong(), TableFormatError);
    EXPECT_EQ(lng.Size(), 8);
    ByteBuf flt(Bytes{0, 0, 0});
    EXPECT_THROW(flt.ReadFloat(), TableFormatError);
}

TEST(ByteBuf, StringsAndBools) {
    ByteWriter w;
    w.WriteString("");
    w.WriteString("租客 tenant");
    w.WriteBool(true);
    w.WriteInt(-3); // a negative size reads as the empty string
    Bytes bytes = w.take();
    bytes.push_back(2); // any non-zero byte is true
    ByteBuf buf(bytes);
    EXPECT_EQ(buf.ReadString(), "");
    EXPECT_EQ(buf.ReadString(), "租客 tenant");
    EXPECT_TRUE(buf.ReadBool());
    EXPECT_EQ(buf.ReadString(), "");
    EXPECT_TRUE(buf.ReadBool());
}

TEST(ByteWriter, RoundTripsEveryValueClass) {
    const std::vector<std::int32_t> ints = {0,
                                            1,
                                            127,
                                            128,
                                            16383,
                                            16384,
                                            0x1FFFFF,
                                            0x200000,
                                            0x0FFFFFFF,
                                            0x10000000,
                                            std::numeric_limits<std::int32_t>::max(),
                                            -1,
                                            -128,
                                            std::numeric_limits<std::int32_t>::min()};
    const std::vector<std::int64_t> longs = {0,
                                             127,
                                             0x0FFFFFFF,
                                             0x10000000,
                                             (1LL << 35) - 1,
                                             1LL << 35,
                                             (1LL << 42) - 1,
                                             1LL << 42,
                                             (1LL << 49) - 1,
                                             1LL << 49,
                                             (1LL << 56) - 1,
                                             1LL << 56,
                                             std::numeric_limits<std::int64_t>::max(),
                                             -1,
                                             -5000000000LL,
                                             std::numeric_limits<std::int64_t>::min()};
    const std::vector<float> floats = {
        0.0f, -0.0f, 1.5f, -3.25e-7f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()};
    ByteWriter w;
    for (auto v : ints)
        w.WriteInt(v);
    for (auto v : longs)
        w.WriteLong(v);
    for (auto v : floats)
        w.WriteFloat(v);
    w.WriteFloat(std::nanf(""));
    w.WriteBool(false);
    w.WriteBool(true);
    ByteBuf buf(w.take());
    for (auto v : ints)
        EXPECT_EQ(buf.ReadInt(), v);
    for (auto v : longs)
        EXPECT_EQ(buf.ReadLong(), v);
    for (auto v : floats) {
        float r = buf.ReadFloat();
        EXPECT_EQ(r, v);
        EXPECT_EQ(std::signbit(r), std::signbit(v));
    }
    EXPECT_TRUE(std::isnan(buf.ReadFloat()));
    EXPECT_FALSE(buf.ReadBool());
    EXPECT_TRUE(buf.ReadBool());
    EXPECT_EQ(buf.Size(), 0);
}

TEST(ByteWriter, NegativesTakeTheLongestForm) {
    ByteWriter w;
    w.WriteInt(-1);
    EXPECT_EQ(w.bytes().size(), 5u);
    ByteWriter l;
    l.WriteLong(-1);
    EXPECT_EQ(l.bytes(), Bytes(9, 0xFF));
}

TEST(ByteBuf, CountsAreClampedToTheBytesLeft) {
    ByteWriter w;
    w.WriteSize(1000);
    w.WriteInt(7);
    w.WriteInt(8);
    w.WriteInt(9);
    ByteBuf buf(w.take());
    auto list = cfg::ReadList<std::int32_t>(buf, [&] { return buf.ReadInt(); });
    EXPECT_EQ(list, (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(buf.Size(), 0);

    ByteWriter neg;
    neg.WriteSize(-1);
    ByteBuf nbuf(neg.take());
    EXPECT_THROW(cfg::ReadList<std::int32_t>(nbuf, [&] { return nbuf.ReadInt(); }), TableFormatError);
}

TEST(ByteBuf, MapFieldRejectsARepeatedKey) {
    ByteWriter w;
    w.WriteSize(2);
    w.WriteInt(1);
    w.WriteInt(10);
    w.WriteInt(1);
    w.WriteInt(20);
    ByteBuf buf(w.take());
    auto read = [&] {
        return cfg::ReadMap<std::int32_t, std::int32_t>(
            buf, [&] { return buf.ReadInt(); }, [&] { return buf.ReadInt(); });
    };
    EXPECT_THROW(read(), TableFormatError);
}

TEST(ByteBuf, MapFieldKeepsTheFileOrder) {
    ByteWriter w;
    w.WriteSize(3);
    for (std::int32_t key : {5, 1, 3}) {
        w.WriteInt(key);
        w.WriteInt(key * 10);
    }
    ByteBuf buf(w.take());
    auto map = cfg::ReadMap<std::int32_t, std::int32_t>(
        buf, [&] { return buf.ReadInt(); }, [&] { return buf.ReadInt(); });
    std::vector<std::pair<std::int32_t, std::int32_t>> entries(map.begin(), map.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 50}, {1, 10}, {3, 30}}));
    ASSERT_NE(map.find(1), map.end());
    EXPECT_EQ(map.find(1)->second, 10);
    EXPECT_EQ(map.find(2), map.end());
}

// A row's field cursor reads every form the buffer reads, in the arena's copy or owning its texts, hands the
// buffer on current for a read of its own, and on a short read leaves the position at the field, as the
// buffer's own read would.
TEST(ByteBuf, FieldCursorReadsWhatTheBufferReads) {
    const std::string kVeryLong(300, 'y'); // a two-byte length
    ByteWriter w;
    w.WriteInt(5);
    w.WriteString("");
    w.WriteString(kVeryLong);
    w.WriteInt(-7); // the five-byte form
    w.WriteLong(1LL << 40);
    w.WriteSize(2); // a list the buffer reads itself
    w.WriteInt(1);
    w.WriteInt(200);
    w.WriteFloat(2.5f);
    w.WriteBool(true);
    w.WriteString("ab");
    w.WriteString("tail"); // the last bytes
    const Bytes bytes = w.take();
    const char *first = reinterpret_cast<const char *>(bytes.data());
    const char *last = first + bytes.size();
    enum class Texts { Copied, InPlace, Owned };
    for (const Texts mode : {Texts::Copied, Texts::InPlace, Texts::Owned}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto arena = std::make_shared<cfg::RowArena>(0);
        Bytes own = bytes;
        const char *ownFirst = reinterpret_cast<const char *>(own.data());
        ByteBuf buf = mode == Texts::InPlace ? ByteBuf(std::move(own)) : ByteBuf::Borrow(bytes);
        const bool inArena = mode != Texts::Owned;
        ByteBuf::UseArena use(buf, inArena ? arena.get() : nullptr, inArena);
        cfg::Text empty, veryLong, ab, tail;
        ByteBuf::Fields f(buf);
        EXPECT_EQ(f.Int(), 5);
        f.ReadText(empty);
        f.ReadText(veryLong);
        EXPECT_EQ(f.Int(), -7);
        EXPECT_EQ(f.Long(), 1LL << 40);
        EXPECT_EQ(cfg::ReadList<std::int32_t>(f.Buf(), [&] { return buf.ReadInt(); }),
                  (std::vector<std::int32_t>{1, 200}));
        f.Resume();
        EXPECT_EQ(f.Float(), 2.5f);
        EXPECT_TRUE(f.Bool());
        f.ReadText(ab);
        f.ReadText(tail);
        f.Done();
        EXPECT_EQ(buf.Size(), 0);
        EXPECT_TRUE(empty.empty());
        EXPECT_EQ(veryLong, kVeryLong);
        EXPECT_EQ(std::string(ab.c_str()), "ab"); // ended by a NUL, not the next length
        EXPECT_EQ(std::string(tail.c_str()), "tail");
        // Borrowed bytes are never written to or pointed into; a buffer's own bytes are, once the arena has them.
        EXPECT_FALSE(tail.data() >= first && tail.data() < last);
        EXPECT_EQ(tail.data() >= ownFirst && tail.data() < ownFirst + bytes.size(), mode == Texts::InPlace);
    }

    // Cut short.
    for (const Bytes &cut : {Bytes{0x01, 0x05, 'a', 'b'}, Bytes{0x01, 0xF0, 0, 0}, Bytes{0x01, 0, 0},
                             Bytes{0x01, 0x82, 0x00, 'a'}}) {
        ByteBuf buf(cut);
        cfg::Text t;
        auto run = [&] {
            ByteBuf::Fields f(buf);
            f.Int();
            if (cut.size() == 3)
                f.Float();
            else if (cut[1] == 0xF0)
                f.Int();
            else
                f.ReadText(t);
            f.Done();
        };
        EXPECT_THROW(run(), TableFormatError) << testing::PrintToString(cut);
        EXPECT_EQ(buf.Position(), 1);
    }
}

// Every length of a compact number reads through the field cursor as the buffer reads it; one byte short, the
// read fails with the position left at the number.
TEST(ByteBuf, FieldCursorReadsEveryNumberFormAndFailsOnACutOne) {
    const std::int32_t ints[] = {0, 127, 128, 0x3FFF, 0x4000, 0x1FFFFF, 0x200000, 0x0FFFFFFF, 0x10000000, -1,
                                 std::numeric_limits<std::int32_t>::min()};
    const std::int64_t longs[] = {128, 0x3FFF, 0x4000, 0x1FFFFF, 0x0FFFFFFF, 1LL << 34, 1LL << 41, 1LL << 48, 1LL << 55,
                                  1LL << 62, -1, std::numeric_limits<std::int64_t>::min()};
    auto check = [](auto value, auto write, auto read) {
        ByteWriter w;
        w.WriteBool(true); // the number does not start the buffer
        write(w, value);
        const Bytes bytes = w.take();
        ByteBuf whole(bytes);
        ByteBuf::Fields f(whole);
        f.Bool();
        EXPECT_EQ(read(f), value);
        f.Done();
        EXPECT_EQ(whole.Size(), 0) << value;
        ByteBuf cut(Bytes(bytes.begin(), bytes.end() - 1));
        EXPECT_THROW(
            [&] {
                ByteBuf::Fields g(cut);
                g.Bool();
                read(g);
            }(),
            TableFormatError)
            << value;
        EXPECT_EQ(cut.Position(), 1) << value;
    };
    for (const std::int32_t v : ints)
        check(v, [](ByteWriter &w, std::int32_t x) { w.WriteInt(x); }, [](ByteBuf::Fields &f) { return f.Int(); });
    for (const std::int64_t v : longs)
        check(v, [](ByteWriter &w, std::int64_t x) { w.WriteLong(x); }, [](ByteBuf::Fields &f) { return f.Long(); });
}

// A buffer that owns its bytes hands them to the arena its texts are read into: the texts point into them
// and outlive the buffer, and nothing is copied.
TEST(ByteBuf, OwnedBytesGoToTheArenaTheirTextsAreReadInto) {
    ByteWriter w;
    w.WriteString("left");
    w.WriteString("right");
    auto arena = std::make_shared<cfg::RowArena>(0);
    cfg::Text left, right;
    Bytes bytes = w.take();
    const char *at = reinterpret_cast<const char *>(bytes.data());
    {
        ByteBuf buf(std::move(bytes));
        ByteBuf::UseArena use(buf, arena.get(), true);
        left = buf.ReadText();
        ByteBuf::Fields f(buf);
        f.ReadText(right);
        f.Done();
    }
    EXPECT_EQ(std::string(left.c_str()), "left");
    EXPECT_EQ(std::string(right.c_str()), "right");
    EXPECT_EQ(left.data(), at);      // moved back over its length
    EXPECT_EQ(right.data(), at + 5); // past left's length and four bytes
}

// A file of the format's bytes alone (a length, then that many bytes, nothing after) reads in every way a
// table reads it, and each kept text ends where it ends, whatever follows it.
TEST(ByteBuf, TextsWithoutAnEndingByteReadFromTheFormatsBytes) {
    Bytes bytes{0x02, 'h', 'i', 0x05, 0x03, 'a', 'b', 'c', 0x00, 0x80, 0x80};
    bytes.insert(bytes.end(), 128, 'z'); // a two-byte length
    bytes.push_back(0x01);
    bytes.push_back('q'); // the last byte of the file
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        auto arena = std::make_shared<cfg::RowArena>(0);
        ByteBuf buf = mode == 1 ? ByteBuf::Borrow(bytes) : ByteBuf(bytes);
        ByteBuf::UseArena use(buf, mode == 2 ? nullptr : arena.get(), mode != 2);
        cfg::Text hi, abc, empty, zs, q;
        ByteBuf::Fields f(buf);
        f.ReadText(hi);
        EXPECT_EQ(f.Int(), 5);
        f.ReadText(abc);
        f.ReadText(empty);
        f.Done();
        zs = buf.ReadText();
        q = buf.ReadText();
        EXPECT_EQ(buf.Size(), 0);
        EXPECT_EQ(std::string(hi.c_str()), "hi");
        EXPECT_EQ(std::string(abc.c_str()), "abc");
        EXPECT_TRUE(empty.empty());
        EXPECT_EQ(std::string(zs.c_str()), std::string(128, 'z'));
        EXPECT_EQ(std::string(q.c_str()), "q");
    }
    ByteBuf plain(bytes);
    EXPECT_EQ(plain.ReadString(), "hi");
    EXPECT_EQ(plain.ReadInt(), 5);
    EXPECT_EQ(plain.ReadString(), "abc");
}

// A run of fields is skipped only when each is an empty text and all of them are there; otherwise the cursor
// stays put, for the fields to be read one by one.
TEST(ByteBuf, FieldCursorSkipsOnlyAWholeRunOfEmptyTexts) {
    struct Case {
        Bytes bytes;
        bool four, eight; // skipped as a run of 4, of 8
    };
    const Case cases[] = {
        {Bytes(8, 0), true, true},
        {Bytes{0, 0, 0, 0, 0, 0, 0}, true, false},
        {Bytes{0, 0, 0}, false, false},
        {Bytes{0, 0, 0, 0, 0, 0, 0, 1}, true, false},
        {Bytes{0, 0, 0, 1, 'a', 0, 0, 0}, false, false},
        {Bytes{1, 'a', 0, 0, 0, 0, 0, 0, 0}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        for (const int n : {4, 8}) {
            ByteBuf buf = ByteBuf::Borrow(c.bytes);
            ByteBuf::Fields f(buf);
            const bool skipped = n == 4 ? f.SkipEmptyTexts<4>() : f.SkipEmptyTexts<8>();
            f.Done();
            EXPECT_EQ(skipped, n == 4 ? c.four : c.eight) << n;
            EXPECT_EQ(buf.Position(), skipped ? n : 0) << n;
        }
    }
}

} // namespace
