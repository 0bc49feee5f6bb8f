#pragma once
// The in-memory mirrors of a zone's, a facility's and a room's garbage save records. The sim keeps them and
// writes them back with ToRecord; the models read and change them in place.
#include "game/sim/SimModelTypes.h"
#include "record/SimRecords.h"

#include <cstdint>
#include <map>

namespace AppLogic {

struct DevZoneArchive {
    DevZoneState State = DevZoneState::Inactive;
    int Level = 0;
    double LastStartUpgradeTimeStamp = 0;
    float AcceleratedUpgrade = 0;
    int NearestUpgradingStateAcceleratedCount = 0;
    double LastUpgradeAccelerateTimeStamp = 0;
    int SignTenantId = -1;
    TroubleType CurrentTroubleType = TroubleType::NoTrouble;
    double TroubleEventTime = -1;
    std::map<int, int> DevZoneTroubleIndexMap; // trouble id -> weight index
    bool NoPetProtestHappend = false;
    float PetSickRandomDur = 0;
    std::int64_t LastPetSickTime = 0;
    float PetProtestRandomDur = 0;
    std::int64_t LastPetProtestTime = 0;
    std::int64_t PowerCutRepairedTime = -1;
    std::int64_t GarbageRepairedTime = -1;
    int AccumulatedSignedTenantCount = 0;

    static DevZoneArchive FromRecord(const Nerith::Framework::RecordHelper::DevZoneRecord &record);
    Nerith::Framework::RecordHelper::DevZoneRecord ToRecord(int id) const;
};

struct DevZoneIncomeArchive {
    int TotalIncomeSave = 0;
    int RentalIncomeSave = 0;
    int ApartmentIncomeSave = 0;

    static DevZoneIncomeArchive FromRecord(const Nerith::Framework::RecordHelper::DevZoneIncomeRecord &record);
    Nerith::Framework::RecordHelper::DevZoneIncomeRecord ToRecord() const;
};

struct FacilityArchive {
    int Level = 0;

    static FacilityArchive FromRecord(const Nerith::Framework::RecordHelper::FacilityRecord &record);
    Nerith::Framework::RecordHelper::FacilityRecord ToRecord(int id) const;
};

struct RoomGarbageArchive {
    int Id = 0;
    AppLogic::GarbageSubType GarbageSubType = AppLogic::GarbageSubType::NoGarbage;
    std::int64_t GarbageEventTime = 0;
    int DurationTime = 0; // qualifying seconds before the next garbage roll
    int TimeCount = 0;    // qualifying seconds counted so far; not saved, so a new run counts anew

    static RoomGarbageArchive FromRecord(const Nerith::Framework::RecordHelper::RoomGarbageRecord &record);
    Nerith::Framework::RecordHelper::RoomGarbageRecord ToRecord(int id) const;
};

} // namespace AppLogic
