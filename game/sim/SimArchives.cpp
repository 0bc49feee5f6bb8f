/*
 * Copies save records field by field into the in-memory archives and back. Each FromRecord has a
 * matching ToRecord, so a field added to one must be added to the other or it is lost on the next
 * save. Ids that the archive does not hold are handed in by the caller.
 */
#include "game/sim/SimArchives.h"

namespace AppLogic {

using namespace Nerith::Framework::RecordHelper;

DevZoneArchive DevZoneArchive::FromRecord(const DevZoneRecord &r) {
    DevZoneArchive a;
    a.State = r.State;
    a.Level = r.Level;
    a.LastStartUpgradeTimeStamp = r.LastStartUpgradeTimeStamp;
    a.AcceleratedUpgrade = r.AcceleratedUpgrade;
    a.NearestUpgradingStateAcceleratedCount = r.NearestUpgradingStateAcceleratedCount;
    a.LastUpgradeAccelerateTimeStamp = r.LastUpgradeAccelerateTimeStamp;
    a.SignTenantId = r.SignTenantId;
    // The record has its own trouble enum. The cast carries the number over, so both enums must
    // give the same trouble the same value.
    a.CurrentTroubleType = static_cast<TroubleType>(r.CurrentTroubleType);
    // The map is optional in the record; when it is absent the archive's map stays empty.
    if (r.DevZoneTroubleIndexMap)
        for (const auto &[id, index] : *r.DevZoneTroubleIndexMap)
            a.DevZoneTroubleIndexMap[id] = index;
    a.TroubleEventTime = r.TroubleEventTime;
    a.NoPetProtestHappend = r.NoPetProtestHappend;
    a.PetSickRandomDur = r.PetSickRandomDur;
    a.LastPetSickTime = r.LastPetSickTime;
    a.PetProtestRandomDur = r.PetProtestRandomDur;
    a.LastPetProtestTime = r.LastPetProtestTime;
    a.PowerCutRepairedTime = r.PowerCutRepairedTime;
    a.GarbageRepairedTime = r.GarbageRepairedTime;
    a.AccumulatedSignedTenantCount = r.AccumulatedSignedTenantCount;
    return a;
}

DevZoneRecord DevZoneArchive::ToRecord(int id) const {
    DevZoneRecord r;
    // The archive does not know its zone, so the id comes from the caller.
    r.DevZoneId = id;
    r.State = State;
    r.Level = Level;
    r.LastStartUpgradeTimeStamp = LastStartUpgradeTimeStamp;
    r.AcceleratedUpgrade = AcceleratedUpgrade;
    r.NearestUpgradingStateAcceleratedCount = NearestUpgradingStateAcceleratedCount;
    r.LastUpgradeAccelerateTimeStamp = LastUpgradeAccelerateTimeStamp;
    r.SignTenantId = SignTenantId;
    // Spelled in full because plain TroubleType means the sim's own enum in this namespace.
    r.CurrentTroubleType = static_cast<Nerith::Framework::RecordHelper::TroubleType>(CurrentTroubleType);
    // The map is created even with no entries, so a written record has an empty map and not an
    // absent one.
    r.DevZoneTroubleIndexMap.emplace();
    for (const auto &[troubleId, index] : DevZoneTroubleIndexMap)
        (*r.DevZoneTroubleIndexMap)[troubleId] = index;
    r.TroubleEventTime = TroubleEventTime;
    r.NoPetProtestHappend = NoPetProtestHappend;
    r.PetSickRandomDur = PetSickRandomDur;
    r.LastPetSickTime = LastPetSickTime;
    r.PetProtestRandomDur = PetProtestRandomDur;
    r.LastPetProtestTime = LastPetProtestTime;
    r.PowerCutRepairedTime = PowerCutRepairedTime;
    r.GarbageRepairedTime = GarbageRepairedTime;
    r.AccumulatedSignedTenantCount = AccumulatedSignedTenantCount;
    return r;
}

DevZoneIncomeArchive DevZoneIncomeArchive::FromRecord(const DevZoneIncomeRecord &r) {
    // Filled by position in the order the struct declares its fields. All three are ints, so
    // reordering them there would swap incomes without a compile error.
    return {r.TotalIncomeSave, r.RentalIncomeSave, r.ApartmentIncomeSave};
}

DevZoneIncomeRecord DevZoneIncomeArchive::ToRecord() const {
    DevZoneIncomeRecord r;
    r.TotalIncomeSave = TotalIncomeSave;
    r.RentalIncomeSave = RentalIncomeSave;
    r.ApartmentIncomeSave = ApartmentIncomeSave;
    return r;
}

FacilityArchive FacilityArchive::FromRecord(const FacilityRecord &r) {
    FacilityArchive a;
    a.Level = r.Level;
    return a;
}

FacilityRecord FacilityArchive::ToRecord(int id) const {
    FacilityRecord r;
    r.FacilityId = id;
    r.Level = Level;
    return r;
}

// TimeCount has no field in the record and starts at 0, while DurationTime keeps the saved goal.
RoomGarbageArchive RoomGarbageArchive::FromRecord(const RoomGarbageRecord &r) {
    RoomGarbageArchive a;
    a.Id = r.Id;
    a.GarbageSubType = r.GarbageSubType;
    a.GarbageEventTime = r.GarbageEventTime;
    a.DurationTime = r.DurationTime;
    return a;
}

RoomGarbageRecord RoomGarbageArchive::ToRecord(int id) const {
    RoomGarbageRecord r;
    // The id passed in is written, not the archive's own Id.
    r.Id = id;
    r.GarbageSubType = GarbageSubType;
    r.GarbageEventTime = GarbageEventTime;
    r.DurationTime = DurationTime;
    return r;
}

} // namespace AppLogic
