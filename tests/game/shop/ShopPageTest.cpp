#include "game/shop/ShopPage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using AppLogic::ShopPage;

// Category starts 0, 1000, 1900 and the end 2800; a 1400-high view leaves 1400 to scroll.
TEST(ShopPage, TheLitTabIsTheNearestCategoryStartAndTheLastOneAtTheBottom) {
    const std::vector<float> starts = {0, 1000, 1900, 2800};
    struct Case {
        float offset, normalized;
        int tab;
    } cases[] = {
        {0, 0.f, 0},          // the top
        {700, 0.5f, 1},       // nearer 1000 than 0
        {1372, 0.98f, 1},     // still nearer 1000 than 1900
        {1393, 0.995f, 2},    // past 0.99 the last tab lights though 1000 is nearer
        {500, 0.357f, 0},     // a tie between 0 and 1000: the earlier wins
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShopPage::ChooseTab(starts, 2800, c.offset, c.normalized, 3), c.tab) << c.offset;
}

TEST(ShopPage, ATabColourTakesItsFirstThreeEntriesAsBytes) {
    const auto c = AppLogic::ShopTabColor({255, 256 + 128, 0, 9});
    EXPECT_FLOAT_EQ(c.r, 1.f);
    EXPECT_FLOAT_EQ(c.g, 128 / 255.f);
    EXPECT_FLOAT_EQ(c.b, 0.f);
    EXPECT_FLOAT_EQ(c.a, 1.f);
    EXPECT_EQ(AppLogic::ShopTabColor({1, 2}), engine::Color::white()) << "too short a list keeps the template's";
}

} // namespace
