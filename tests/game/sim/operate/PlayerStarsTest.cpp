/*
 * Checks the star row of the player level in two steps: first the plain arithmetic that splits
 * stars into groups of five and picks the current cell, then the page itself, where fame events
 * start delayed flights and a preview bubble shows a zone's total. Time moves only through
 * h.stepFor, so the delays are exact.
 */
#include "tests/game/sim/operate/OperateFixture.h"

#include "game/sim/SimEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/operate/OperatePageEvents.h"

namespace operatetest {
namespace {

using AppLogic::PlayerLevelStars;

TEST(OperatePlayerStars, TheRowShowsThePartialLastGroupOnly) {
    struct Case {
        int max, integer, visible;
    };
    // With 12 stars the groups hold 5, 5 and 2. At 11 the third group is on show, 12 - 10 = 2
    // cells; at 7 it is the second, a full 5. A finished 10 of 10 stays on its last full group
    // instead of moving to an empty third.
    const Case cases[] = {{12, 11, 2}, {12, 7, 5}, {10, 10, 5}, {3, 0, 3}, {12, 10, 2}, {12, 9, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(PlayerLevelStars::VisibleCount(c.max, c.integer), c.visible) << c.max << " " << c.integer;
    // Groups count from one: 4 is still in group 1, 5 starts group 2, and a negative value must
    // not fall below 1.
    EXPECT_EQ(PlayerLevelStars::GetGroup(-3, 5), 1);
    EXPECT_EQ(PlayerLevelStars::GetGroup(4, 5), 1);
    EXPECT_EQ(PlayerLevelStars::GetGroup(5, 5), 2);
}

TEST(OperatePlayerStars, TheCurrentStarIsTheOneBeingFilledOrJustCompleted) {
    struct Case {
        int integer, percentage, cell;
    };
    // With no partial progress the cell is the last completed star, so 5 gives index 4 and 7 gives
    // index 1. Any progress moves on to the next one: 5 and 30% wraps to index 0, 7 and 10% gives
    // index 2. Zero stars stay at 0 instead of going negative.
    const Case cases[] = {{5, 0, 4}, {5, 30, 0}, {0, 0, 0}, {0, 50, 0}, {7, 0, 1}, {7, 10, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(PlayerLevelStars::CurrentIndex(c.integer, c.percentage), c.cell) << c.integer << " " << c.percentage;
}

} // namespace
} // namespace operatetest

namespace operatetest {
namespace {

using OperatePlayerStarsPage = OperatePageTest;

TEST_F(OperatePlayerStarsPage, EachFameEventFliesTheFrameOneSecondLaterAndTheTopBarHearsTheLanding) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    page->SetData(room, false);
    int landed = 0;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::GlobalPlayerLevelEffectFlyDone>(
        [&](AppLogic::GlobalPlayerLevelEffectFlyDone &) { ++landed; });
    // Held flights keep their landing callbacks in heldFlights, so the test can tell take-off from
    // landing.
    panels.holdFlights = true;
    AppLogic::GlobalPlayerLevelUpdateEvent fame;
    Nerith::Framework::EventBus::Global().Publish(fame);
    h.stepFor(0.5);
    Nerith::Framework::EventBus::Global().Publish(fame);
    // The clock now reads 0.95 s, just short of the first flight. The next steps reach 1.05 and
    // 1.55 s, past the due times 1.0 and 1.5, which shows that the second event neither restarts
    // nor swallows the first delay.
    h.stepFor(0.45);
    EXPECT_EQ(panels.count("fly Frame"), 0);
    h.stepFor(0.1);
    EXPECT_EQ(panels.count("fly Frame Star0 TopBar"), 1);
    h.stepFor(0.5);
    EXPECT_EQ(panels.count("fly Frame"), 2);
    EXPECT_EQ(landed, 0);
    for (auto &land : panels.heldFlights) land();
    EXPECT_EQ(landed, 2);
    // The handler holds a reference to the local counter, so the subscription on the global bus
    // has to end before the test returns.
    token.Dispose();
}

TEST_F(OperatePlayerStarsPage, ThePreviewBubbleShowsTheZonesWholeLevelsUntilTapped) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    room.TotalFameValueIntegerPart = 7;
    auto *overlay = add("@_btnClosePlayerLevelStarPreveiw");
    EXPECT_FALSE(shown(overlay)); // hidden when the page object was made
    page->SetData(room, false);
    page->OnPlayerLevelStarPreveiwBtn();
    EXPECT_TRUE(shown(overlay));
    EXPECT_EQ(comp<engine::Text>("@_btnClosePlayerLevelStarPreveiw/@_rectPlayerLevelStarRoot/@_txtTotalPlayerLevelText")->text,
              "7");
    overlay->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_FALSE(shown(overlay));
}

} // namespace
} // namespace operatetest
