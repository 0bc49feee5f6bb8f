// Cars and shops: the first load, buying for a spot, refusals, selling, new marks and where a new car goes.
#include "tests/game/home/HomeFixture.h"

#include <gtest/gtest.h>

namespace home_test {
namespace {

// The sample home with 10000 cash, not yet started, so a test can still add rows or change levels
// before start(). The garage is unbuilt until buildGarage() runs.
struct Garage : HomeWorld {
    Garage() {
        sample();
        n.wallet[GameCurrencyType::Cash] = 10000;
    }
    // Costs 1000 cash and brings 300 wealth, which the sums in the tests below include. It returns
    // void because ASSERT_TRUE needs that.
    void buildGarage() { ASSERT_TRUE(home.TryStartUpgradeDevZone(z(3), nullptr, nullptr, nullptr, true, false)); }
};

TEST(HomeCars, AFirstLoadMarksEveryCarNewAndUnparked) {
    Garage g;
    g.start();
    ASSERT_EQ(g.home.Records().HomeCarRecord->size(), 2u);
    for (int id : {1, 2}) {
        EXPECT_FALSE(g.c(id).HasBuy());
        EXPECT_EQ(g.c(id).ParkFacility(), -1);
        EXPECT_TRUE(g.c(id).IsNew());
    }
    EXPECT_TRUE(g.home.CarWaitToView());
    EXPECT_TRUE(g.home.CarShopModel(1)->Unlock);
    EXPECT_TRUE(g.home.CheckAnyCarIsNew());
}

TEST(HomeCars, SpotZeroParksOnTheLowestFreeBuiltSpotAndNoneIsRefused) {
    Garage g;
    g.start();
    // Spot 31 has level 1 from the start, but that does not help while its zone is unbuilt.
    EXPECT_FALSE(g.home.BuyCar(g.c(1), 0, false)) << "无可用的停车位！: the garage is not built";
    g.buildGarage();
    ASSERT_TRUE(g.home.BuyCar(g.c(1), 0, false));
    EXPECT_EQ(g.c(1).ParkFacility(), 31);
    // 1000 went to the garage and 1000 to the car, leaving 8000.
    EXPECT_EQ(g.cash(), 10000 - 1000 - 1000);
    // The garage's 300 and the car's 100. The villa and spot 31 have their first level from the
    // start, and their 100 and 50 are not paid out.
    EXPECT_EQ(g.wealth(), 300 + 100);
    EXPECT_EQ(g.n.only("sound 498").size(), 1u);
    // Car 2 costs 300 diamonds; with the price in hand, the refusal can only be about the spot.
    g.n.wallet[GameCurrencyType::Diamond] = 300;
    EXPECT_FALSE(g.home.BuyCar(g.c(2), 0, false)) << "spot 32 is not unlocked";
}

TEST(HomeCars, ABuyRefusesAnOwnedCarAndASpotItCannotUse) {
    Garage g;
    g.start();
    g.buildGarage();
    EXPECT_FALSE(g.home.BuyCar(g.c(1), 99, false)) << "unknown spot";
    EXPECT_FALSE(g.home.BuyCar(g.c(1), 32, false)) << "unbuilt spot";
    ASSERT_TRUE(g.home.BuyCar(g.c(1), 31, false));
    // Taken after the one good buy, so the check at the end shows that a refused buy costs
    // nothing.
    const auto cash = g.cash();
    EXPECT_FALSE(g.home.BuyCar(g.c(1), 0, false)) << "already owned";
    g.n.wallet[GameCurrencyType::Diamond] = 300;
    EXPECT_FALSE(g.home.BuyCar(g.c(2), 31, false)) << "the spot holds a car";
    EXPECT_EQ(g.cash(), cash);
    EXPECT_EQ(g.n.wallet[GameCurrencyType::Diamond], 300);
}

TEST(HomeCars, ALockedOrMissingShopSellsNothingAndKeepsItsNewMarks) {
    Garage g;
    // Shop 7 has no row in the tables, which makes car 3 the case of a missing shop.
    g.car(3, 7, 10, 0);
    // With the home's entry level lowered to 1 as well, the home loads while shop 1, which asks
    // for player level 2, is still locked.
    g.n.playerLevel = g.n.homeLevel = 1;
    g.start();
    g.n.playerLevel = 2;
    // Level 2 now meets the garage's condition, so it can be built. The shop keeps its locked
    // state until UpdateAllShopUnlockData runs further down, and the checks in between rely on
    // that.
    g.home.UpdateAllSimObjectUnlockCondition();
    g.buildGarage();
    EXPECT_FALSE(g.home.CarShopModel(1)->Unlock);
    EXPECT_FALSE(g.home.BuyCar(g.c(1), 31, false)) << "商店未解锁！";
    EXPECT_FALSE(g.home.BuyCar(g.c(3), 31, false)) << "商店不存在！";
    g.home.CheckNewCar(g.c(1));
    EXPECT_TRUE(g.c(1).IsNew()) << "a locked shop's car stays new";
    EXPECT_FALSE(g.home.CheckAnyCarIsNew());
    g.home.UpdateAllShopUnlockData();
    g.home.CheckNewCar(g.c(1));
    EXPECT_FALSE(g.c(1).IsNew());
    // The mark is cleared in the record too, not just in the model, so it stays cleared after a
    // save.
    EXPECT_FALSE(g.home.Records().HomeCarRecord->find(1)->IsNew);
}

TEST(HomeCars, AFreeBuyInAGuideSpendsNothingAndADiamondCarNoCash) {
    Garage g;
    g.start();
    g.buildGarage();
    const auto cash = g.cash();
    ASSERT_TRUE(g.home.BuyCar(g.c(1), 31, true));
    EXPECT_EQ(g.cash(), cash);
    ASSERT_TRUE(g.home.TryUpgradeFacility(g.f(32), true, true, nullptr, nullptr, nullptr));
    g.n.wallet[GameCurrencyType::Diamond] = 300;
    // Read again after spot 32 was built, so the comparison covers the diamond purchase alone.
    const auto before = g.cash();
    ASSERT_TRUE(g.home.BuyCar(g.c(2), 32, false));
    EXPECT_EQ(g.cash(), before);
    EXPECT_EQ(g.n.wallet[GameCurrencyType::Diamond], 0);
    EXPECT_TRUE(g.n.only("OnCashConsume 购买").empty());
}

TEST(HomeCars, ASalePaysHalfTheCashTakesTheWealthBackAndFreesTheSpot) {
    Garage g;
    g.start();
    g.buildGarage();
    ASSERT_TRUE(g.home.BuyCar(g.c(1), 31, false));
    const auto cash = g.cash(), wealth = g.wealth();
    g.home.SaleCar(31);
    // The sale proportion is 0.5, so a car bought for 1000 pays back 500.
    EXPECT_EQ(g.cash(), cash + 500);
    EXPECT_EQ(g.wealth(), wealth - 100);
    EXPECT_EQ(g.n.only("OnCashGet"), (std::vector<std::string>{"OnCashGet 出售家园内的豪车 500"}));
    EXPECT_FALSE(g.c(1).HasBuy());
    EXPECT_FALSE(g.c(1).IsNew());
    EXPECT_EQ(g.home.CheckFacilityParked(31), nullptr);
    g.home.SaleCar(31);
    EXPECT_EQ(g.cash(), cash + 500) << "an empty spot sells nothing";
}

TEST(HomeCars, ANewCarGoesToAFreeBuiltSpotThenAnUnbuiltSpotOfABuiltZone) {
    Garage g;
    g.start();
    // Nothing is built in the garage zone yet, and a spot is still named: the unbuilt zone is the
    // last resort.
    EXPECT_EQ(g.home.CheckAnyFacilityCanPark()->Id(), 31) << "the lowest spot of a zone not built";
    g.buildGarage();
    EXPECT_EQ(g.home.CheckAnyFacilityCanPark()->Id(), 31);
    ASSERT_TRUE(g.home.BuyCar(g.c(1), 31, false));
    EXPECT_EQ(g.home.CheckAnyFacilityCanPark()->Id(), 32) << "unbuilt, in a built garage";
    // Spot 32 has to be built before car 2 can park there, which then leaves neither spot free.
    ASSERT_TRUE(g.home.TryUpgradeFacility(g.f(32), true, true, nullptr, nullptr, nullptr));
    g.n.wallet[GameCurrencyType::Diamond] = 300;
    ASSERT_TRUE(g.home.BuyCar(g.c(2), 32, false));
    EXPECT_EQ(g.home.CheckAnyFacilityCanPark(), nullptr) << "every spot built and taken";
}

TEST(HomeCars, ACarSavedOnAnUnknownSpotLoadsNotOwned) {
    Garage g;
    GameRecord r;
    r.HomeSystemRecord.HomeCarRecord.emplace();
    // The record says car 1 is owned and parked on spot 77, which no table row describes. Loading
    // drops both the ownership and the spot, so the car can be bought again.
    r.HomeSystemRecord.HomeCarRecord->insert_or_assign(1, HomeManager::CarRecord{1, true, 77, false});
    g.start(r);
    EXPECT_FALSE(g.c(1).HasBuy());
    EXPECT_EQ(g.c(1).ParkFacility(), -1);
    EXPECT_FALSE(g.c(1).IsNew());
}

} // namespace
} // namespace home_test
