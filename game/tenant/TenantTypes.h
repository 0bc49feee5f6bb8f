#pragma once
// The tenant feature's small value types: sort keys, sign and listing answers, grid cell states, demand
// candidates and the events other features listen to.
#include "cfg/Enums.h"
#include "game/framework/events/Event.h"
#include "game/messages/TenantMessageTypes.h"

#include <cstdint>

namespace AppLogic {

class TenantModel;

enum class TenantModelSortType { Quality = 0, Favorability = 1, Level = 2 };

// May this tenant be signed into the zone the player looks at, and if not, why.
enum class TalentSignState { Sign = 0, UnSign = 1, TotalLevelConditionUnreach = 2, SignFacilityReqUnreach = 3,
                             RoomTypeConditionUnreach = 4 };

enum class TenantPostState { Signed = 0, AlreadySigned = 1, RoomNotMatch = 2, Unsinged = 3 };

enum class GridCellState { Unlocked = 0, Preview = 1, Locked = 2, UnlockAnimation = 3 };

struct TenantLevelChangeEvent : Nerith::Framework::IEvent {
    std::int32_t TenantId = 0;
    std::int32_t OldLevel = 0;
    std::int32_t NewLevel = 0;
};

struct TenantMoodChangeEvent : Nerith::Framework::IEvent {
    ::AppLogic::TenantModel* TenantModel = nullptr;
    cfg::Hearthold::TenantMoodType OldTenantMoodType{};
    cfg::Hearthold::TenantMoodType NewTenantMoodType{};
};

struct TotalTenantLevelChangeEvent : Nerith::Framework::IEvent {
    std::int32_t LevelDelta = 0;
};

struct TenantBuffChangeEvent : Nerith::Framework::IEvent {
    cfg::Hearthold::TenantBuffType Type{};
    std::int32_t OldValue = 0;
    std::int32_t NewValue = 0;
};

struct TenantWatchStoryRedPointDataEvent : Nerith::Framework::IEvent {};

class ITenantZone;

struct SignTenantContractEvent : Nerith::Framework::IEvent {
    ITenantZone* DevZoneModel = nullptr;
    ::AppLogic::TenantModel* TenantModel = nullptr;
};

struct UnSignTenantContractEvent : Nerith::Framework::IEvent {
    ITenantZone* DevZoneModel = nullptr;
    ::AppLogic::TenantModel* TenantModel = nullptr;
    bool IsForceLeave = false;
};

struct TenantContractReNewEvent : Nerith::Framework::IEvent {
    ::AppLogic::TenantModel* TenantModel = nullptr;
};

struct TenantTaskRedPointDataEvent : Nerith::Framework::IEvent {};
struct TenantTaskConditionDoneEvent : Nerith::Framework::IEvent {
    std::int32_t TaskId = 0;
};
struct TenantTaskCompleteEvent : Nerith::Framework::IEvent {
    std::int32_t TaskId = 0;
};
struct TenantHandbookUnlockEvent : Nerith::Framework::IEvent {};
struct WatchStoryUnlockEvent : Nerith::Framework::IEvent {};

// How a grid-list refresh was paid for.
enum class SignTenantPayType { Diamond = 0, Ads = 1, Free = 2 };

// One weighted entry of a roll.
struct TenantWeightData {
    std::int32_t Id = 0;
    std::int32_t Weight = 0;
    bool operator==(const TenantWeightData&) const = default;
};

} // namespace AppLogic
