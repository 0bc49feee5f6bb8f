/*
 * Exercises how tenant buffs travel from table rows through each tenant's model into the manager's
 * totals, and how they are worded for the player. The tests build a TenantWorld, add table rows,
 * call init(), then change a tenant's archive and refresh its model; totals are read from w.tm,
 * and changes are observed on the global event bus. An archive write has to be followed by a model
 * refresh before a test can expect new totals. The derived types are different: they are computed
 * from the fake services and account at the moment they are asked for.
 */
#include "TenantFixture.h"
#include "game/framework/events/EventBus.h"

#include <gtest/gtest.h>

using namespace tenant_test;

namespace {

// Collects the change events published during its lifetime. The callback captures this, so an
// instance has to stay where it was built. Declaring seen before sub means the subscription is
// dropped first on destruction, while the vector still exists.
struct BuffEvents {
    std::vector<TenantBuffChangeEvent> seen;
    Nerith::Framework::ScopedSubscription sub = Nerith::Framework::EventBus::Global().Subscribe<TenantBuffChangeEvent>(
        [this](const TenantBuffChangeEvent& e) { seen.push_back(e); });
};

// Sets the flag first because the refresh is what reads it; a refresh without the flag adds
// nothing to the totals.
void obtain(TenantWorld& w, std::int32_t id) {
    w.archive(id).IsSigned = true;
    w.model(id).UpdateLevelInfo();
}

TEST(TenantBuff, ObtainedTenantsAddUpAndALevelUpPublishesTheNewTotal) {
    TenantWorld w;
    w.tenant(1);
    w.tenant(2);
    w.tenant(3);
    // A tenant grants the value of its current level, not the sum of the levels passed: level 0
    // gives 10 and level 1 gives 15.
    for (int id : {1, 2, 3})
        w.buffs(id, {{buff(TenantBuffType::SignRenewCost, 10)}, {buff(TenantBuffType::SignRenewCost, 15)}});
    w.init();
    BuffEvents events;
    obtain(w, 1);
    obtain(w, 2);
    w.model(3).UpdateLevelInfo();   // never obtained: grants nothing
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::SignRenewCost), 20);
    // Drops the events caused by obtaining the tenants, so the count below covers the level-up
    // alone.
    events.seen.clear();

    // Writing the level publishes nothing by itself; the refresh compares and publishes. The event
    // carries the manager's totals, 10 + 10 = 20 before and 10 + 15 = 25 after, not the tenant's
    // own step from 10 to 15.
    w.archive(2).Level = 1;
    w.model(2).UpdateLevelInfo();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].Type, TenantBuffType::SignRenewCost);
    EXPECT_EQ(events.seen[0].OldValue, 20);
    EXPECT_EQ(events.seen[0].NewValue, 25);
    EXPECT_EQ(w.model(2).GetTenantBuffValue(TenantBuffType::SignRenewCost), 15);

    w.model(2).EvaluateSelfProperties();
    w.model(1).UpdateLevelInfo();
    EXPECT_EQ(events.seen.size(), 1u);   // nothing changed, nothing published
}

// The roll has to bring the buffs in by itself: no UpdateLevelInfo follows it, and the one before
// it leaves the totals at 0 because the tenant is not yet obtained.
TEST(TenantBuff, AFirstRollAddsTheLevelZeroValuesAtOnce) {
    TenantWorld w;
    w.tenant(1);
    w.buffs(1, {{buff(TenantBuffType::OfflineTime, 30), buff(TenantBuffType::AllTenantRent, 4)}});
    w.init();
    w.model(1).UpdateLevelInfo();
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::OfflineTime), 0);
    w.model(1).SetRandomRentValueAndConTractDuration();
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::OfflineTime), 30);
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::AllTenantRent), 4);
}

TEST(TenantBuff, ATypeTheNewLevelNoLongerGrantsFallsToZero) {
    TenantWorld w;
    w.tenant(1);
    w.tenant(2);
    // Level 1 leaves ServiceEfficiency out altogether, so the refresh must also visit types found
    // only in the old level. Otherwise tenant 1's 7 would stay in the total.
    w.buffs(1, {{buff(TenantBuffType::OfflineIncome, 10), buff(TenantBuffType::ServiceEfficiency, 7)},
                {buff(TenantBuffType::OfflineIncome, 12)}});
    w.buffs(2, {{buff(TenantBuffType::ServiceEfficiency, 3)}});
    w.init();
    obtain(w, 1);
    obtain(w, 2);
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::ServiceEfficiency), 10);
    BuffEvents events;
    w.archive(1).Level = 1;
    w.model(1).UpdateLevelInfo();
    EXPECT_EQ(w.model(1).GetTenantBuffValue(TenantBuffType::ServiceEfficiency), 0);
    // 7 + 3 = 10 before the level-up; afterwards only tenant 2's 3 remains.
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::ServiceEfficiency), 3);
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::OfflineIncome), 12);
    // One event per changed type. The index used below relies on OfflineIncome, 10 to 12, being
    // published ahead of ServiceEfficiency.
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(events.seen[1].Type, TenantBuffType::ServiceEfficiency);
    EXPECT_EQ(events.seen[1].OldValue, 10);
    EXPECT_EQ(events.seen[1].NewValue, 3);
}

// No tenant exists here, so each value comes from the services or the account. No refresh is
// called between a write and the next read, which means these types cannot be cached.
TEST(TenantBuff, DerivedTypesReadTheBoostsAndTheManagerBuffs) {
    TenantWorld w;
    w.init();
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::IncomeAdMultiplier), 0);
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::IntimacyAdMultiplier), 0);
    // The income factor is the whole multiplier, so 2 reads as 100 % extra, while the unset factor
    // 0 reads as 0 and not as -100.
    w.services.incomeFactor = 2;
    w.services.intimacyFactor = 1;   // a multiplier of 2 less one
    w.account.employee[EmployeeBuffType::SimRevenue] = 0.5;
    w.account.employee[EmployeeBuffType::OfflineMaxTime] = 7200;
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::IncomeAdMultiplier), 100);
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::IntimacyAdMultiplier), 100);
    // The managers' revenue factor is a fraction: half again reads as 50 %, not as its whole part 0.
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::IncomeIAPMultiplier), 50);
    // The account holds seconds and the buff is in minutes: 7200 / 60 = 120.
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::OfflineTimeIAP), 120);
    // 0.15 has no exact binary form, so the conversion has to arrive at 15 and not be cut down to
    // 14.
    w.account.employee[EmployeeBuffType::SimRevenue] = 0.15;
    EXPECT_EQ(w.tm.GetTenantBuffValue(TenantBuffType::IncomeIAPMultiplier), 15);
}

TEST(TenantBuff, DescriptionsUseEachTypesFormAndColour) {
    TenantWorld w;
    w.tenant(1);
    // Adds the type row that supplies the quality, and with it the default colour, plus the text
    // key for the buff's name.
    auto typeRow = [&](TenantBuffType t, TenantBuffQuality q) {
        auto r = std::make_shared<TenantBuffTypeData>();
        r->Type = t;
        r->Quality = q;
        r->NameIdt = "Buff_" + std::to_string(static_cast<int>(t));
        w.tables->BuffTypes[static_cast<int>(t)] = r;
    };
    struct Case {
        TenantBuffType type;
        TenantBuffQuality quality;
        const char* want;
    } cases[] = {
        {TenantBuffType::RoomUpgradeCost, TenantBuffQuality::Blue, "<color=#2CF561>x110%</color>"},
        {TenantBuffType::PublicRoomUpgradeCost, TenantBuffQuality::Purple, "<color=#2CF561>-10%</color>"},
        {TenantBuffType::AllBuildingUpgradeCost, TenantBuffQuality::Gold, "<color=#2C8532>-10%</color>"},
        {TenantBuffType::SignRenewCost, TenantBuffQuality::Gold, "<color=#2C8532>-10%</color>"},
        {TenantBuffType::BuildingConstructTime, TenantBuffQuality::Blue, "<color=#2CF561>-10%</color>"},
        {TenantBuffType::SelfRentIncome, TenantBuffQuality::Blue, "<color=#2CF561>x110%</color>"},
        {TenantBuffType::SelfSatisfaction, TenantBuffQuality::Blue, "<color=#2CF561>x110%</color>"},
        {TenantBuffType::AllTenantRent, TenantBuffQuality::Blue, "<color=#2CF561>x110%</color>"},
        {TenantBuffType::AllTenantSatisfaction, TenantBuffQuality::Blue, "<color=#2CF561>x110%</color>"},
        {TenantBuffType::AllPetConstitution, TenantBuffQuality::Blue, "<color=#2CF561>-10%</color>"},
        {TenantBuffType::OfflineTime, TenantBuffQuality::Gold, "<color=#2C8532>+10 minutes</color>"},
        {TenantBuffType::OfflineIncome, TenantBuffQuality::Blue, "<color=#2CF561>x110%</color>"},
        {TenantBuffType::ProtestProbabilityReduce, TenantBuffQuality::Blue, "<color=#2CF561>-10%</color>"},
        {TenantBuffType::ServiceEfficiency, TenantBuffQuality::Blue, "<color=#2CF561>+10%</color>"},
        {TenantBuffType::HappyExtraRent, TenantBuffQuality::Gold, "<color=#2C8532>x110%</color>"},
    };
    for (const auto& c : cases) typeRow(c.type, c.quality);
    w.texts = {{"Single_Time_Minute", "{0} minutes"}, {"Buff_200", "Rent"}};
    w.buffs(1, {{buff(TenantBuffType::SelfRentIncome, 10)}, {buff(TenantBuffType::SelfRentIncome, 40)}});
    w.init();
    auto& m = w.model(1);
    // The same value 10 goes through each form: x110% is 100 + 10, while the others show 10 with a
    // sign and a unit. Blue and Purple share one colour here and Gold has its own.
    for (const auto& c : cases) EXPECT_EQ(m.GetBuffDesc(*buff(c.type, 10), nullptr), c.want) << static_cast<int>(c.type);
    // A colour passed in replaces the one from the quality; with nullptr this Gold row would give
    // 2C8532.
    EXPECT_EQ(m.GetBuffDesc(*buff(TenantBuffType::SignRenewCost, 10), "72FF9A"), "<color=#72FF9A>-10%</color>");
    EXPECT_EQ(m.GetBuffValueByLevel(*buff(TenantBuffType::OfflineTime, 30)), "<color=#2C8532>+30 minutes</color>");
    for (auto derived : {TenantBuffType::IncomeAdMultiplier, TenantBuffType::IncomeIAPMultiplier,
                         TenantBuffType::OfflineTimeIAP, TenantBuffType::IntimacyAdMultiplier})
        EXPECT_THROW(m.GetBuffDesc(*buff(derived, 1), nullptr), std::out_of_range);

    // The tenant is not obtained in this test, yet its descriptions work: they come from the level
    // rows, not from what it grants.
    m.UpdateLevelInfo();
    ASSERT_TRUE(m.HaveBuff());
    EXPECT_EQ(m.GetCurrentLevelBuffDesc(), "Rent:<color=#2CF561>x110%</color>");
    // Reads the last level row whatever the current level is: the tenant is at level 0, and the 40
    // of level 1 gives x140%.
    EXPECT_EQ(m.GetMaxLevelBuffDesc("3FFF23"), "Rent:<color=#3FFF23>x140%</color>");
    ASSERT_NE(m.NextLvBuffInfoList(), nullptr);
    EXPECT_EQ(m.NextLvBuffInfoList()->front()->Value, 40);
    // Level 1 is the last row, so there is no next list and the result is null rather than an
    // empty list.
    w.archive(1).Level = 1;
    m.UpdateLevelInfo();
    EXPECT_EQ(m.NextLvBuffInfoList(), nullptr);
}

} // namespace
