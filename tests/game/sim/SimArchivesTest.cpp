// The zone, facility, income and garbage archives: their defaults and the round trip through their records.
#include "game/sim/SimArchives.h"

#include <gtest/gtest.h>

namespace {

using namespace AppLogic;
using namespace Nerith::Framework::RecordHelper;

// Unset tenant and times are -1 while State and Level start at their lowest values, so code that
// looks for "no tenant" or "never happened" has to compare with -1; 0 would read as a real id or
// time.
TEST(SimArchives, AZoneArchiveStartsEmptyWithNoTenantAndNoTroubleTimes) {
    const DevZoneArchive a;
    EXPECT_EQ(a.State, AppLogic::DevZoneState::Inactive);
    EXPECT_EQ(a.Level, 0);
    EXPECT_EQ(a.SignTenantId, -1);
    EXPECT_EQ(a.TroubleEventTime, -1);
    EXPECT_EQ(a.PowerCutRepairedTime, -1);
    EXPECT_EQ(a.GarbageRepairedTime, -1);
    EXPECT_TRUE(a.DevZoneTroubleIndexMap.empty());
    EXPECT_EQ(FacilityArchive{}.Level, 0);
}

// The sample values mostly differ from the defaults and from one another, so a field that is
// dropped or swapped on the way shows up. The fractions (.5, .25) are exact in binary, which lets
// the floats be compared with EXPECT_EQ, and the half second in LastStartUpgradeTimeStamp would
// expose a cut to whole seconds.
TEST(SimArchives, EveryZoneFieldSurvivesTheRoundTripAndTheRecordSharesNothing) {
    DevZoneRecord r;
    r.DevZoneId = 1001;
    r.State = static_cast<decltype(r.State)>(2);
    r.Level = 4;
    r.LastStartUpgradeTimeStamp = 1'700'000'000.5;
    r.AcceleratedUpgrade = 90.5f;
    r.NearestUpgradingStateAcceleratedCount = 2;
    r.LastUpgradeAccelerateTimeStamp = 1'700'000'100;
    r.SignTenantId = 17;
    r.CurrentTroubleType = static_cast<decltype(r.CurrentTroubleType)>(1);
    // The record's map is optional and has to be created before anything is inserted; the archive
    // holds a plain std::map instead.
    r.DevZoneTroubleIndexMap.emplace();
    r.DevZoneTroubleIndexMap->insert_or_assign(1, 2);
    r.DevZoneTroubleIndexMap->insert_or_assign(3, 1);
    r.TroubleEventTime = 1'700'000'200;
    r.NoPetProtestHappend = true;
    r.PetSickRandomDur = 12.25f;
    r.LastPetSickTime = 1'700'000'300;
    r.PetProtestRandomDur = 7.5f;
    r.LastPetProtestTime = 1'700'000'400;
    r.PowerCutRepairedTime = 1'700'000'500;
    r.GarbageRepairedTime = -1;
    r.AccumulatedSignedTenantCount = 5;

    DevZoneArchive a = DevZoneArchive::FromRecord(r);
    EXPECT_EQ(a.DevZoneTroubleIndexMap, (std::map<int, int>{{1, 2}, {3, 1}}));
    DevZoneRecord back = a.ToRecord(1001);
    EXPECT_EQ(back.DevZoneId, r.DevZoneId);
    EXPECT_EQ(back.State, r.State);
    EXPECT_EQ(back.Level, r.Level);
    EXPECT_EQ(back.LastStartUpgradeTimeStamp, r.LastStartUpgradeTimeStamp);
    EXPECT_EQ(back.AcceleratedUpgrade, r.AcceleratedUpgrade);
    EXPECT_EQ(back.NearestUpgradingStateAcceleratedCount, r.NearestUpgradingStateAcceleratedCount);
    EXPECT_EQ(back.LastUpgradeAccelerateTimeStamp, r.LastUpgradeAccelerateTimeStamp);
    EXPECT_EQ(back.SignTenantId, r.SignTenantId);
    EXPECT_EQ(back.CurrentTroubleType, r.CurrentTroubleType);
    EXPECT_EQ(back.DevZoneTroubleIndexMap, r.DevZoneTroubleIndexMap);
    EXPECT_EQ(back.TroubleEventTime, r.TroubleEventTime);
    EXPECT_EQ(back.NoPetProtestHappend, r.NoPetProtestHappend);
    EXPECT_EQ(back.PetSickRandomDur, r.PetSickRandomDur);
    EXPECT_EQ(back.LastPetSickTime, r.LastPetSickTime);
    EXPECT_EQ(back.PetProtestRandomDur, r.PetProtestRandomDur);
    EXPECT_EQ(back.LastPetProtestTime, r.LastPetProtestTime);
    EXPECT_EQ(back.PowerCutRepairedTime, r.PowerCutRepairedTime);
    EXPECT_EQ(back.GarbageRepairedTime, r.GarbageRepairedTime);
    EXPECT_EQ(back.AccumulatedSignedTenantCount, r.AccumulatedSignedTenantCount);
    EXPECT_EQ(a.ToRecord(2002).DevZoneId, 2002) << "the id comes from the caller, not the archive";
    // Changes the archive after the record was made. The record still gives 1 for key 3, so
    // ToRecord has to copy the map rather than hand out a view of it.
    a.DevZoneTroubleIndexMap[3] = 9;
    EXPECT_EQ(*back.DevZoneTroubleIndexMap->find(3), 1);

    // A record whose map was never created must load as an empty map, so FromRecord has to check
    // the optional before reading it.
    DevZoneRecord noMap;
    EXPECT_TRUE(DevZoneArchive::FromRecord(noMap).DevZoneTroubleIndexMap.empty());
}

TEST(SimArchives, FacilityIncomeAndGarbageArchivesRoundTrip) {
    FacilityRecord f;
    f.FacilityId = 10011;
    f.Level = 3;
    EXPECT_EQ(FacilityArchive::FromRecord(f).Level, 3);
    EXPECT_EQ(FacilityArchive::FromRecord(f).ToRecord(10011).Level, 3);
    EXPECT_EQ(FacilityArchive::FromRecord(f).ToRecord(10011).FacilityId, 10011);

    // Three different amounts, so that two income fields exchanged in either direction would be
    // noticed.
    DevZoneIncomeRecord i;
    i.TotalIncomeSave = 30;
    i.RentalIncomeSave = 20;
    i.ApartmentIncomeSave = 10;
    const auto ib = DevZoneIncomeArchive::FromRecord(i).ToRecord();
    EXPECT_EQ(ib.TotalIncomeSave, 30);
    EXPECT_EQ(ib.RentalIncomeSave, 20);
    EXPECT_EQ(ib.ApartmentIncomeSave, 10);

    RoomGarbageRecord g;
    g.Id = 1001;
    g.GarbageSubType = static_cast<decltype(g.GarbageSubType)>(2);
    g.GarbageEventTime = 1'700'000'000;
    g.DurationTime = 600;
    RoomGarbageArchive ga = RoomGarbageArchive::FromRecord(g);
    EXPECT_EQ(ga.GarbageSubType, AppLogic::GarbageSubType::GarbageStinking);
    // TimeCount lives only in the archive. The 99 set here is gone after ToRecord and FromRecord
    // and the count starts at 0 again, whereas GarbageEventTime and DurationTime come back as they
    // were.
    ga.TimeCount = 99;
    const auto gb = ga.ToRecord(1001);
    EXPECT_EQ(gb.Id, 1001);
    EXPECT_EQ(gb.GarbageSubType, g.GarbageSubType);
    EXPECT_EQ(gb.GarbageEventTime, g.GarbageEventTime);
    EXPECT_EQ(gb.DurationTime, 600);
    EXPECT_EQ(RoomGarbageArchive::FromRecord(gb).TimeCount, 0) << "the count is not saved";
}

} // namespace
