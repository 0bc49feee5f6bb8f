// The album pages' looks chosen from the data: title backgrounds, locked-name colours, pack cell backgrounds
// and the information page's drop chances.
#include "game/features/CardAlbumPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace AppLogic;

TEST(CardAlbumPages, SubThemeTitlesCycleThroughThreeColours) {
    const std::string dir = "Assets/Diduzodiz/UI/Sprites/Addressable/CardCollection/";
    const std::pair<int, const char *> cases[] = {{0, "圆底1.png"}, {1, "圆底2.png"}, {2, "圆底3.png"}, {5, "圆底3.png"}};
    for (auto [line, file] : cases)
        EXPECT_EQ(CardCollectionSubThemeCell::TitleBackground(line), dir + file) << line;
}

TEST(CardAlbumPages, LockedNamesTakeTheirBandsColour) {
    // Channels are floats from 0 to 1. Adding 0.5 before the cast rounds to the nearest integer; a
    // plain cast would turn 116.99 into 116 instead of 0x75, which is 117.
    auto rgb = [](engine::Color c) {
        return std::vector<int>{static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                                static_cast<int>(c.b * 255 + 0.5f)};
    };
    EXPECT_EQ(rgb(CardCollectionCardCell::LockedNameColor(3)), (std::vector<int>{0x75, 0x4F, 0x3B}));
    EXPECT_EQ(rgb(CardCollectionCardCell::LockedNameColor(5)), (std::vector<int>{0x44, 0x5B, 0x74}));
    EXPECT_EQ(rgb(CardCollectionCardCell::LockedNameColor(6)), (std::vector<int>{0x6D, 0x46, 0x33}));
    // A band without a colour of its own falls back to white.
    EXPECT_EQ(rgb(CardCollectionCardCell::LockedNameColor(4)), (std::vector<int>{255, 255, 255})) << "other bands";
}

TEST(CardPackPages, CellBackgroundsFollowThePackType) {
    // Only the end of the path is looked for, so the images' folder may change without touching
    // this test.
    EXPECT_NE(std::string(CardPackCell::Background(0)).find("底3.png"), std::string::npos);
    EXPECT_NE(std::string(CardPackCell::Background(1)).find("底4.png"), std::string::npos);
    EXPECT_NE(std::string(CardPackCell::Background(2)).find("底5.png"), std::string::npos);
}

TEST(CardPackPages, DropChancesReadAsPercentagesAndNeverDivideByZero) {
    EXPECT_EQ(CardCollectionCardPackInfoPage::Percentages({60, 30, 10}), (std::vector<std::string>{"60.0%", "30.0%", "10.0%"}));
    // Each weight is divided by the sum and rounded to one decimal: 1 / 3 gives 33.3% and 2 / 3
    // gives 66.7%.
    EXPECT_EQ(CardCollectionCardPackInfoPage::Percentages({1, 2}), (std::vector<std::string>{"33.3%", "66.7%"}));
    // With a sum of 0 each entry still gets its text, so the result stays as long as the input.
    EXPECT_EQ(CardCollectionCardPackInfoPage::Percentages({0, 0}), (std::vector<std::string>{"0.0%", "0.0%"}));
    EXPECT_TRUE(CardCollectionCardPackInfoPage::Percentages({}).empty());
}

} // namespace
