// A table file written by the format's rules alone, byte by byte here rather than by the content tools, reads:
// texts are a length and that many bytes, with nothing after them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cfg/TbLocalization.h"
#include "game/config/bytes/ByteBuf.h"
#include "game/config/bytes/RowArena.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The two shortest forms of a size, which is all these rows need.
void Size(Bytes &out, std::size_t n) {
    if (n < 0x80) {
        out.push_back(static_cast<std::uint8_t>(n));
    } else {
        out.push_back(static_cast<std::uint8_t>(0x80 | (n >> 8)));
        out.push_back(static_cast<std::uint8_t>(n & 0xFF));
    }
}

void String(Bytes &out, std::string_view s) {
    Size(out, s.size());
    out.insert(out.end(), s.begin(), s.end());
}

// A localisation row: its key, then a text in each of fifteen languages (simplified Chinese, traditional
// Chinese, English first).
void Row(Bytes &out, std::string_view key, std::string_view zh, std::string_view en) {
    String(out, key);
    String(out, zh);
    String(out, "");
    String(out, en);
    for (int i = 0; i < 12; ++i)
        String(out, "");
}

TEST(PlayedCosts, ATableFileOfTheFormatsOwnBytesReads) {
    const std::string kLong(200, 'w'); // a two-byte length, last in the file
    Bytes file;
    Size(file, 3);
    Row(file, "Key_A", "甲", "Hello");
    Row(file, "Key_B", "", "World");
    Row(file, "Key_C", "丙", kLong);

    for (bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "owned bytes" : "borrowed bytes");
        cfg::ByteBuf buf = owned ? cfg::ByteBuf(file) : cfg::ByteBuf::Borrow(file);
        const cfg::Localization::TbLocalization table(buf, nullptr);
        ASSERT_EQ(table.DataList().size(), 3u);
        const auto *a = table.GetOrDefault("Key_A");
        const auto *b = table.GetOrDefault("Key_B");
        const auto *c = table.GetOrDefault("Key_C");
        ASSERT_TRUE(a && b && c);
        // Each text ends where it ends: read as C text, none runs into the next field's length.
        EXPECT_EQ(std::string(a->Id.c_str()), "Key_A");
        EXPECT_EQ(std::string(a->ChineseSimplifiedZhHans.c_str()), "甲");
        EXPECT_EQ(std::string(a->EnglishEn.c_str()), "Hello");
        EXPECT_TRUE(b->ChineseSimplifiedZhHans.empty());
        EXPECT_EQ(std::string(b->EnglishEn.c_str()), "World");
        EXPECT_EQ(std::string(c->EnglishEn.c_str()), kLong);
        EXPECT_EQ(std::string(c->ChineseSimplifiedZhHans.c_str()), "丙");
    }
}

} // namespace
