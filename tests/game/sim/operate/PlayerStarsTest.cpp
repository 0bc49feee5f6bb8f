#include "tests/game/sim/operate/OperateFixture.h"

namespace operatetest {
namespace {

using AppLogic::PlayerLevelStars;

TEST(OperatePlayerStars, TheRowShowsThePartialLastGroupOnly) {
    struct Case {
        int max, integer, visible;
    };
    const Case cases[] = {{12, 11, 2}, {12, 7, 5}, {10, 10, 5}, {3, 0, 3}, {12, 10, 2}, {12, 9, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(PlayerLevelStars::VisibleCount(c.max, c.integer), c.visible) << c.max << " " << c.integer;
    EXPECT_EQ(PlayerLevelStars::GetGroup(-3, 5), 1);
    EXPECT_EQ(PlayerLevelStars::GetGroup(4, 5), 1);
    EXPECT_EQ(PlayerLevelStars::GetGroup(5, 5), 2);
}

TEST(OperatePlayerStars, TheCurrentStarIsTheOneBeingFilledOrJustCompleted) {
    struct Case {
        int integer, percentage, cell;
    };
    const Case cases[] = {{5, 0, 4}, {5, 30, 0}, {0, 0, 0}, {0, 50, 0}, {7, 0, 1}, {7, 10, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(PlayerLevelStars::CurrentIndex(c.integer, c.percentage), c.cell) << c.integer << " " << c.percentage;
}

} // namespace
} // namespace operatetest
