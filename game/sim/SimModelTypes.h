#pragma once
// The states a zone model reports beside its level: build state, trouble, the room status shown over a
// room and the garbage art last shown. The saved ones share the save's enums, the table ones the tables'.
#include "cfg/Enums.h"
#include "record/SimRecords.h"

#include <cstdint>

namespace AppLogic {

using DevZoneType = cfg::Hearthold::DevZoneType;
using TroubleType = cfg::Hearthold::TroubleType;
using FacilityCategory = cfg::Hearthold::FacilityCategory;
using SimObjectUiPropertyType = cfg::Hearthold::SimObjectUiPropertyType;
using DevZoneUiPropertyType = cfg::Hearthold::DevZoneUiPropertyType;
using TenantBuffType = cfg::Hearthold::TenantBuffType;
using DevZoneState = Nerith::Framework::RecordHelper::DevZoneState;
using GarbageSubType = Nerith::Framework::RecordHelper::GarbageSubType;

// One summary of a room's trouble, tenant and lease; art, bubbles, the to-do list and the management panel
// show it.
enum class DevZoneRoomStatus : std::int32_t {
    None = 0,
    LeaseExpired = 1,
    LeaseNotExpired = 2,
    NoTenant = 3,
    TenantCanUpgrade = 4,
    HaveNewStory = 5,
    PowerOutage = 6,
    PowerOutageMaintain = 7,
    RoomGradeNotReached = 8,
    PowerNotReached = 9,
    Garbage = 10,
    GarbageCleaning = 11,
    PetSick = 12,
    NoPetProtest = 13,
    GarbageSmell = 14,
    RoomReqMoodProtest = 15,
};

enum class ArtGarbageType : std::int32_t {
    NoGarbage = 0,
    GarbageGeneration = 1,
    GarbageStinking = 2,
    GarbageCleaning = 3,
    None = 4,
};

const char *EnumName(DevZoneRoomStatus value);
const char *EnumName(ArtGarbageType value);

} // namespace AppLogic
