/*
 * Checks how a facility settles its level, prices its next upgrade and finds its names, on zones
 * and level rows put together by hand. A test builds a zone, then a facility inside it from a list
 * of level rows, and reads the facility back. Two fixture members steer the results: host holds
 * the archived levels and the debug switch, tenants the cost buffs, which can change after the
 * facility is built. The last two tests also compare against the config tables.
 */
#include "tests/game/sim/SimModelFixture.h"

#include "cfg/TbFacility.h"
#include "cfg/TbFacilityTypeData.h"
#include "cfg/TbFacilityTypeDataConfig.h"
#include "cfg/rows/FacilityTypeData.h"

namespace simtest {
namespace {

using FacilityModel = SimModelTest;

GameCurrencyNum Cash(std::int64_t n) {
    return GameCurrencyNum(GameCurrencyType::Cash, n);
}
GameCurrencyNum Diamonds(std::int64_t n) {
    return GameCurrencyNum(GameCurrencyType::Diamond, n);
}

TEST_F(FacilityModel, TheLevelComesFromTheArchiveCutToTheRowsElseFromTheDefault) {
    auto &zone = Zone(1005, DevZoneType::PropertyOffice, {ZoneLevel({})});
    auto rows = [] { return std::vector{FacilityLevel({}), FacilityLevel({}), FacilityLevel({})}; };
    // Read once the zone exists and before a facility joins it, so the difference below is the
    // facility's own 2 levels.
    const int before = zone.TotalLevel;
    auto &byDefault = Facility(zone, 1, rows(), 2);
    EXPECT_EQ(byDefault.Level(), 2);
    // Levels count from 1 and the rows from 0: level 2 is LevelData[1].
    EXPECT_EQ(byDefault.CurrentLevelInfo, byDefault.UpgradeInfo.LevelData[1].get());
    EXPECT_EQ(zone.TotalLevel, before + 2); // the hook (0, 2) reached the zone

    // The archive entry has to be there before the facility is built. Its 9 wins over the default
    // of 1 and is then cut to the 3 rows.
    host.facilityArchives[2].Level = 9;
    auto &top = Facility(zone, 2, rows(), 1);
    EXPECT_EQ(top.Level(), 3);
    EXPECT_TRUE(top.IsMaxLevel());
    EXPECT_EQ(top.NextLevelInfo, nullptr);
    // At the top the id stays at 3, the same value the level 2 facility has, so the null
    // NextLevelInfo is what tells the two apart.
    EXPECT_EQ(top.NextLevelId, 3);
    EXPECT_FALSE(top.GetFirstUpgradeCost());
    EXPECT_FALSE(top.CheckUpgradeCost(nullptr));
    EXPECT_FALSE(top.CheckUpgradeConsume(nullptr));
    EXPECT_FALSE(top.CanUpgrade());
    EXPECT_EQ(byDefault.NextLevelId, 3);
}

TEST_F(FacilityModel, TenantsReduceTheCostWithoutMakingAnyEntryFree) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    // A row holds the price of reaching it: going from level 1 to 2 costs what the second row
    // lists.
    auto &bed = Facility(room, 10011, {FacilityLevel({}), FacilityLevel({}, {Cash(1000), Diamonds(1)})});
    tenants.buffs[TenantBuffType::RoomUpgradeCost] = 30;
    EXPECT_EQ(bed.GetUpgradeCostReduceBuffTotalValue(), 30);
    const auto reduced = bed.GetReducedUpgradeCost(*bed.NextLevelInfo);
    ASSERT_EQ(reduced.size(), 2u);
    EXPECT_EQ(reduced[0].Num, 700);
    EXPECT_EQ(reduced[1].Type, GameCurrencyType::Diamond);
    EXPECT_EQ(reduced[1].Num, 1); // 30 % off one diamond is still one diamond
    EXPECT_EQ(bed.GetFirstUpgradeCost()->Num, 700);
    EXPECT_EQ(bed.GetFirstUpgradeCostNoBuff()->Num, 1000);
    std::vector<GameCurrencyNum> failed;
    EXPECT_FALSE(bed.CheckUpgradeCost(&failed)); // 500 cash held
    // The shortage is reported at the reduced price, 700 against 500 held; the diamond is covered
    // and left out.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].Num, 700);

    // 120 %: free, so it passes whatever is held.
    tenants.buffs[TenantBuffType::AllBuildingUpgradeCost] = 90;
    // 30 + 90 = 120 % stops at a factor of 0 instead of going negative. The cost list is then
    // empty, so the floor of one unit no longer applies.
    EXPECT_FLOAT_EQ(bed.GetUpgradeCostReduceBuff(), 0);
    EXPECT_TRUE(bed.GetReducedUpgradeCost(*bed.NextLevelInfo).empty());
    EXPECT_FALSE(bed.GetFirstUpgradeCost());
    EXPECT_TRUE(bed.CheckUpgradeCost(nullptr));
}

TEST_F(FacilityModel, EveryShortageLandsInRowOrder) {
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    // Entries are compared with the balance one by one, not as a running sum: 501 exceeds the 500
    // cash, while the later 10 passes.
    auto &bed = Facility(room, 10011, {FacilityLevel({}), FacilityLevel({}, {Cash(501), Diamonds(60), Cash(10)})});
    std::vector<GameCurrencyNum> failed;
    EXPECT_FALSE(bed.CheckUpgradeCost(&failed));
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].Type, GameCurrencyType::Cash);
    EXPECT_EQ(failed[1].Type, GameCurrencyType::Diamond);
    EXPECT_FALSE(bed.CanUpgrade());
    // With the debug switch on, the same unaffordable price passes.
    host.debug = true;
    EXPECT_TRUE(bed.CheckUpgradeCost(nullptr));
}

TEST_F(FacilityModel, PublicRoomsAndRoomsTakeTheirOwnReduction) {
    tenants.buffs[TenantBuffType::RoomUpgradeCost] = 10;
    tenants.buffs[TenantBuffType::PublicRoomUpgradeCost] = 40;
    tenants.buffs[TenantBuffType::AllBuildingUpgradeCost] = 5;
    // The general 5 adds to one of the two others: 40 + 5 for the laundry and the office, 10 + 5
    // for the two room types.
    const std::pair<DevZoneType, int> cases[] = {{DevZoneType::LaundryRoom, 45},
                                                 {DevZoneType::Level4Masstige, 15},
                                                 {DevZoneType::Level4Luxury, 15},
                                                 {DevZoneType::PropertyOffice, 45}};
    int id = 1;
    for (const auto &[type, expected] : cases) {
        auto &zone = Zone(100 + id, type, {ZoneLevel({})});
        auto &facility = Facility(zone, id++, {FacilityLevel({})});
        EXPECT_EQ(facility.GetUpgradeCostReduceBuffTotalValue(), expected) << static_cast<int>(type);
    }
}

TEST_F(FacilityModel, NamesIconsAndCategoryComeFromTheTypeRow) {
    const auto &type = *cfg::TableManager::Tables().TbFacilityTypeData().GetOrDefault(FacilityType::Bed);
    ASSERT_GE(type.LevelData.size(), 2u);
    const std::string prefix = cfg::TableManager::Tables().TbFacilityTypeDataConfig().IconPathPrefix();
    auto &room = Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
    // Upgrade levels 1 and 2 share the first type level; level 3 has the second.
    auto &bed = Facility(room, 10011,
                         {FacilityLevel({}, {Diamonds(1)}, {}, 1), FacilityLevel({}, {Diamonds(2)}, {Power(4)}, 1),
                          FacilityLevel({}, {Diamonds(3)}, {}, 2)},
                         2);
    EXPECT_EQ(bed.NameIdt(), type.LevelData[0]->IdtName);
    EXPECT_EQ(bed.IconPath(), prefix + type.LevelData[0]->IconPath);
    EXPECT_EQ(bed.NextLevelNameIdt, type.LevelData[1]->IdtName);
    EXPECT_EQ(bed.GetLevelNameIdt(3), type.LevelData[1]->IdtName);
    // Three rows end at level 3; a level past them gives an empty name.
    EXPECT_EQ(bed.GetLevelNameIdt(4), "");
    EXPECT_EQ(bed.FacilityCategory(), type.FacilityCategory);
    EXPECT_EQ(bed.GetSelfPropertyDisplayWhenSelected(), type.SimobjectUiPropertyList);
    EXPECT_EQ(bed.DefaultPowerConsume(), 4);
    EXPECT_TRUE(bed.IsSpecial()); // every level costs diamonds
    EXPECT_TRUE(bed.IsBuilt());
}

TEST_F(FacilityModel, SampleFacilitiesEachHaveATypeRow) {
    const auto &tables = cfg::TableManager::Tables();
    for (const auto &facility : tables.TbFacility().DataList())
        EXPECT_TRUE(tables.TbFacilityTypeData().GetOrDefault(facility->Type)) << facility->Id;
}

} // namespace
} // namespace simtest
