// Zones and spots: their level rules, builds and upgrades, costs, conditions, rewards and the debug mode.
#include "tests/game/home/HomeFixture.h"

#include <gtest/gtest.h>

namespace home_test {
namespace {

// Sample zone 1 starts built at level 1, while zones 2 and 3 have to be bought. Spot 31 counts as
// built as soon as its zone is, but spot 32 starts at level 0 and needs upgrades of its own.
TEST(HomeModels, LevelsStartFromTheRowsAndRiseOneAtATimeUpToTheTop) {
    HomeWorld w;
    w.sample();
    w.n.wallet[GameCurrencyType::Cash] = 100000;
    w.start();
    EXPECT_EQ(w.z(1).Level(), 1) << "a zone built from the start";
    EXPECT_EQ(w.z(1).CurrentState, HomeDevZoneState::Operational);
    EXPECT_EQ(w.z(2).Level(), 0);
    EXPECT_EQ(w.z(2).CurrentState, HomeDevZoneState::Unbuilt);
    EXPECT_EQ(w.f(32).Level(), 0);
    EXPECT_FALSE(w.f(31).IsBuilt()) << "its zone is not built";

    // The second argument is the list for costs that fall short, and the last one makes the build
    // free. Here there is no list and the price is paid.
    ASSERT_TRUE(w.home.TryStartUpgradeDevZone(w.z(1), nullptr, nullptr, nullptr, true, false));
    EXPECT_EQ(w.home.Records().HomeDevZoneRecord->find(1)->Level, 2) << "the first upgrade of a built zone stores 2";

    ASSERT_TRUE(w.home.TryStartUpgradeDevZone(w.z(3), nullptr, nullptr, nullptr, true, false));
    EXPECT_TRUE(w.f(31).IsBuilt());
    auto &spot = w.f(32);
    ASSERT_TRUE(w.home.TryUpgradeFacility(spot, true, true, nullptr, nullptr, nullptr));
    EXPECT_EQ(w.home.Records().HomeFacilityRecord->find(32)->Level, 1);
    EXPECT_FALSE(w.home.TryUpgradeFacility(spot, true, true, nullptr, nullptr, nullptr))
        << "level 2 needs the garage at level 2";
    // Raises the garage from level 1 to 2, which lets the spot upgrade refused just above pass
    // with the same arguments.
    ASSERT_TRUE(w.home.TryStartUpgradeDevZone(w.z(3), nullptr, nullptr, nullptr, true, false));
    ASSERT_TRUE(w.home.TryUpgradeFacility(spot, true, true, nullptr, nullptr, nullptr));
    EXPECT_EQ(w.home.Records().HomeFacilityRecord->find(32)->Level, 2);
    EXPECT_FALSE(w.home.TryUpgradeFacility(spot, true, true, nullptr, nullptr, nullptr)) << "at the top";
    EXPECT_EQ(w.f(32).Level(), 2);
}

// The last argument of the build call is true for a free build. It waives the price, but the
// unlock conditions are still checked.
TEST(HomeModels, ABuildPaysTheReachedLevelsRewardAndAFreeOneStillNeedsItsConditions) {
    HomeWorld w;
    w.sample();
    w.n.playerLevel = w.n.homeLevel = 1;
    w.start();
    EXPECT_FALSE(w.home.TryStartUpgradeDevZone(w.z(2), nullptr, nullptr, nullptr, true, true))
        << "free skips the spend only";
    w.n.playerLevel = 2;
    // The player level was changed behind the manager's back, so the conditions are worked out
    // again before the second try.
    w.home.UpdateAllSimObjectUnlockCondition();
    // Read after the start and the refresh, so that the difference below belongs to the build
    // alone.
    const int saves = w.counter.saves;
    ASSERT_TRUE(w.home.TryStartUpgradeDevZone(w.z(2), nullptr, nullptr, nullptr, true, true));
    EXPECT_EQ(w.cash(), 0) << "a free build spends nothing";
    EXPECT_EQ(w.wealth(), 200);
    EXPECT_EQ(w.counter.saves, saves + 1) << "one save after the outer transaction";

    // Exactly the price of zone 3, so the wallet ends at 0.
    w.n.wallet[GameCurrencyType::Cash] = 1000;
    ASSERT_TRUE(w.home.TryStartUpgradeDevZone(w.z(3), nullptr, nullptr, nullptr, true, false));
    EXPECT_EQ(w.cash(), 0);
    // The 200 from zone 2 plus 300 for the first level of zone 3.
    EXPECT_EQ(w.wealth(), 500);
    // One entry after two builds: the free one reports no spending.
    EXPECT_EQ(w.n.only("OnCashConsume"), (std::vector<std::string>{"OnCashConsume 家园升级设施或建造区域 1000"}));
    EXPECT_EQ(w.n.only("sound"), (std::vector<std::string>{"sound 200"}));
}

TEST(HomeModels, ACostShortOpensOnlyTheDiamondPageAndNoneWithoutAnOutList) {
    HomeWorld w;
    // One level that costs 500 and 20 diamonds, with nothing put in the wallet, so both costs are
    // short.
    w.zone(1, HomeDevZoneType::Villa, false, {{500, 20}});
    w.start();
    EXPECT_FALSE(w.home.TryStartUpgradeDevZone(w.z(1), nullptr, nullptr, nullptr, true, false));
    EXPECT_TRUE(w.n.only("QuickPage").empty());
    HomeManager::CostList failed;
    EXPECT_FALSE(w.home.TryStartUpgradeDevZone(w.z(1), &failed, nullptr, nullptr, true, false));
    // Both missing costs are listed, though a page opens for the diamonds alone.
    EXPECT_EQ(failed.size(), 2u);
    EXPECT_EQ(w.n.only("QuickPage"), (std::vector<std::string>{"QuickPage Diamond 20"}));
    EXPECT_EQ(w.z(1).Level(), 0);
}

TEST(HomeModels, ALevelWithoutAWealthBuffPaysNothing) {
    HomeWorld w;
    // The sixth value of a level is its wealth: 70 for level 1, and -1 for a level that has none.
    w.zone(1, HomeDevZoneType::Villa, false, {{0, 0, 0, 0, 0, 70}, {0, 0, 0, 0, 0, -1}});
    w.start();
    ASSERT_TRUE(w.home.TryStartUpgradeDevZone(w.z(1), nullptr, nullptr, nullptr, true, false));
    ASSERT_TRUE(w.home.TryStartUpgradeDevZone(w.z(1), nullptr, nullptr, nullptr, true, false));
    // Still 70 after the second level, not 69: the -1 is read as no reward and never added.
    EXPECT_EQ(w.wealth(), 70);
    EXPECT_EQ(w.z(1).CurrentLevelReward, 0);
}

TEST(HomeModels, AConditionOnALaterZonePassesAfterTheNextRefresh) {
    HomeWorld w;
    // The fourth and fifth values form the condition: zone 1 needs zone 2 at level 1. Zone 2 has
    // the later row but is built from the start.
    w.zone(1, HomeDevZoneType::Villa, false, {{0, 0, 0, 2, 1}});
    w.zone(2, HomeDevZoneType::Garden, true, {{0}, {0}});
    w.start();
    // Looks up what a zone's level unlocks. Zone 2 at level 1 is what zone 1 waits for, and
    // nothing waits for its level 5.
    EXPECT_EQ(w.home.GetNextLevelUnlockItems(2, 1).size(), 1u);
    EXPECT_TRUE(w.home.GetNextLevelUnlockItems(2, 5).empty());
    w.home.UpdateAllSimObjectUnlockCondition();
    EXPECT_TRUE(w.z(1).MeetNextLevelUnlockCondition);
    EXPECT_TRUE(w.home.CheckAnyDevZoneCanUpgrade());
}

TEST(HomeModels, DebugModePassesEveryCheckAndSpendsNothingWhileANextLevelExists) {
    HomeWorld w;
    w.sample();
    w.n.playerLevel = w.n.homeLevel = 1;
    w.start();
    w.home.DebugUpgradeMode = true;
    ASSERT_TRUE(w.home.TryStartUpgradeDevZone(w.z(3), nullptr, nullptr, nullptr, true, false));
    ASSERT_TRUE(w.home.TryUpgradeFacility(w.f(32), true, true, nullptr, nullptr, nullptr));
    EXPECT_EQ(w.cash(), 0);
    // The build above took zone 3 to level 1 and this takes it to 2, its last. From there neither
    // the forced nor the normal way goes further, debug mode or not.
    ASSERT_TRUE(w.home.ForceLevelUpDevZone(3));
    EXPECT_FALSE(w.home.ForceLevelUpDevZone(3)) << "at the top";
    EXPECT_FALSE(w.home.TryStartUpgradeDevZone(w.z(3), nullptr, nullptr, nullptr, true, false));
}

} // namespace
} // namespace home_test
