// Upgrading a facility on the sample level 101: the free tutorial upgrade, the cost reduction, the order of
// the checks, the first archive and the debug upgrade mode.
#include "UpgradeFixture.h"

namespace upgradetest {
namespace {

using FacilityUpgrade = UpgradeTest;

TEST_F(FacilityUpgrade, AFreeUpgradePaysNothingButRisesSavesAndCountsAndGivesTheFirstArchive) {
    // With an empty wallet the upgrade can succeed only if no price is asked.
    SetMoney(0, 0);
    ASSERT_EQ(Facility(10011).Level(), 1);
    ASSERT_EQ(sim.FacilityArchives().count(10011), 0u) << "a table default level has no archive";
    const int saves = counter.saves;
    // Level 2 asks for its room at level 2: not checked here.
    ASSERT_TRUE(sim.TryUpgradeFacility(Facility(10011), false, false, nullptr, nullptr, nullptr));
    EXPECT_EQ(Facility(10011).Level(), 2);
    EXPECT_EQ(sim.FacilityArchives().at(10011).Level, 2);
    EXPECT_EQ(Cash(), 0);
    // Count matches by prefix, so this rules out an opened cash page ("cash page ...") as well as
    // a payment.
    EXPECT_EQ(rec.Count("cash "), 0);
    EXPECT_EQ(sim.FacilityUpgradeActionCount, 1);
    EXPECT_EQ(facilityEvents, std::vector<int>{10011});
    // Compared with the count taken before the upgrade, so the saves of loading do not matter.
    EXPECT_EQ(counter.saves - saves, 1);
    EXPECT_EQ(rec.Count("levelup 1001 10011 2"), 1);
}

TEST_F(FacilityUpgrade, TheCostReductionIsWhatIsCheckedAndPaid) {
    struct Case {
        int reducePercent;
        std::int64_t cash, paid;
    };
    // 30 percent off 15 is 10.5, and 10 is paid; the half is dropped. With 100 percent off the
    // price is 0, which an empty wallet can meet.
    for (const Case c : {Case{30, 100, 10}, Case{100, 0, 0}}) {
        SCOPED_TRACE(c.reducePercent);
        tenants.buffs[AppLogic::TenantBuffType::AllBuildingUpgradeCost] = c.reducePercent;
        // A facility of its own for each case, so the second does not start from the level the
        // first one reached.
        const int id = c.reducePercent == 30 ? 10012 : 10013;
        Price(Facility(id).NextLevelInfo->UpgradeCost, {{GameCurrencyType::Cash, 15}});
        SetMoney(c.cash, 0);
        // SetMoney and the previous case come before this, so the counts below belong to the one
        // upgrade.
        rec.calls.clear();
        std::vector<GameCurrencyNum> failed;
        // Conditions and power are not asked: the price is what this shows.
        ASSERT_TRUE(sim.TryUpgradeFacility(Facility(id), true, false, &failed, nullptr, nullptr));
        EXPECT_TRUE(failed.empty());
        EXPECT_EQ(Cash(), c.cash - c.paid);
        // A price of 0 leaves no payment line at all, not a line with 0.
        EXPECT_EQ(rec.Count("cash 建造/升级建筑设施 " + std::to_string(c.paid)), c.paid > 0 ? 1 : 0);
        EXPECT_EQ(rec.Count("cash "), c.paid > 0 ? 1 : 0);
    }
}

TEST_F(FacilityUpgrade, ACostFailureStopsBeforeTheConditionsAndChangesNothing) {
    // 10 against a price of 50, so the cost check fails although the room condition would fail
    // too. Only one of the two may be reported.
    SetMoney(10, 0);
    const int saves = counter.saves;
    std::vector<GameCurrencyNum> failed;
    AppLogic::SimObjectModel::ConditionList conditions;
    // 10061 costs 50 and needs its room built, which it is not.
    EXPECT_FALSE(sim.TryUpgradeSimObject(&Facility(10061), &failed, &conditions, nullptr, true));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].Type, GameCurrencyType::Cash);
    EXPECT_EQ(failed[0].Num, 50);
    // An empty list shows that the conditions were not reached, not that they were met.
    EXPECT_TRUE(conditions.empty());
    EXPECT_EQ(Facility(10061).Level(), 0);
    EXPECT_EQ(counter.saves, saves);
    EXPECT_TRUE(rec.calls.empty()) << "a facility opens no page itself";

    // Enough cash now, with everything else the same, so the refusal comes from the next check.
    SetMoney(100, 0);
    EXPECT_FALSE(sim.TryUpgradeSimObject(&Facility(10061), &failed, &conditions, nullptr, true));
    EXPECT_EQ(conditions.size(), 1u) << "affordable: now the room's level is missing";
    // A null target is refused with false.
    EXPECT_FALSE(sim.TryUpgradeSimObject(nullptr, &failed, &conditions, nullptr, true));
}

TEST_F(FacilityUpgrade, InDebugModeOnlyTheOneKeyUpgradePays) {
    sim.SetDebugUpgradeMode(true);
    ASSERT_TRUE(sim.DebugUpgradeMode());
    // No money at all, so both the facility upgrade and the zone start below must skip the price.
    SetMoney(0, 0);
    ASSERT_TRUE(sim.TryUpgradeFacility(Facility(10012), true, true, nullptr, nullptr, nullptr));
    EXPECT_EQ(Facility(10012).Level(), 1);
    EXPECT_EQ(rec.Count("cash "), 0);
    ASSERT_TRUE(sim.TryStartUpgradeDevZone(1006, true)) << "a zone start is free too";
    EXPECT_EQ(Cash(), 0);

    SetMoney(1000, 100);
    // Two currencies on one level: 1000 cash less 200 leaves 800, and 100 diamonds less 3 leave
    // 97.
    Price(Facility(10013).NextLevelInfo->UpgradeCost, {{GameCurrencyType::Cash, 200}, {GameCurrencyType::Diamond, 3}});
    AppLogic::UpgradeConsumeTracker tracker;
    // Debug mode is still on; this path charges in full all the same.
    ASSERT_TRUE(sim.TryUpgradeFacilityOneLvlUp(Facility(10013), tracker, true, true, nullptr, nullptr, nullptr));
    EXPECT_EQ(Cash(), 800);
    EXPECT_EQ(Diamonds(), 97);
    // The cash part is paid without a tracker entry; the diamond entry carries the level reached
    // in its reason text.
    ASSERT_EQ(tracker.Logs().size(), 1u) << "diamonds only";
    EXPECT_EQ(tracker.Logs()[0].Reason, "设施升级到Lv.1");
    EXPECT_EQ(tracker.Logs()[0].Amount, 3);
    sim.SetDebugUpgradeMode(false);
}

} // namespace
} // namespace upgradetest
