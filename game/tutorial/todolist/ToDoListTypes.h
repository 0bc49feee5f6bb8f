#pragma once
// The to-do list's kinds, the facts of a zone it reads and its event.
#include "game/framework/events/Event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace AppLogic {

enum class ToDoEventType : std::int32_t {
    ElectricError = 0,
    TenantLevelUp = 1,
    LeaseExpired = 2,
    NoTenant = 3,
    RoomUnlock = 4,
    TrashClean = 5,
    RoomGradeNotEnough = 6,
    ClericalUnGain = 7,
    PetProtest = 8,
    PetSick = 9,
    DevZoneCanBuild = 10,
    RoomReqProtest = 11,
};
const char *ToDoEventTypeName(ToDoEventType type);
std::optional<ToDoEventType> ToDoEventTypeByName(const std::string &name);

// A room's status as the list reads it.
enum class ToDoRoomStatus : std::int32_t {
    Other,
    TenantCanUpgrade,
    LeaseExpired,
    NoTenant,
    RoomGradeNotReached,
    GarbageCleaning,
    NoPetProtest,
    PetSick,
    RoomReqMoodProtest,
};

struct ToDoZone {
    std::int32_t Id = 0;
    std::string NameIdt;
    std::string TenantNameIdt;
    bool IsBuilt = false;
    bool IsUnbuilt = false; // in the Unbuilt state
    bool IsClerksRoom = false;
    ToDoRoomStatus Status = ToDoRoomStatus::Other;
    // A power cut whose repair has not been asked for.
    bool PowerCut = false;
    bool HasGarbage = false;
    bool MeetNextLevelUnlockCondition = false;
    bool FirstCostInDiamonds = false;
    // The first unlock condition of the first level, when it asks for an apartment's star.
    std::optional<std::int32_t> StarConditionLevelId;
    std::int32_t StarConditionStar = 0;
    float ContractNum = 0;
    std::int32_t ContractCapacity = 0;
};

// After every recount, and once when the main page's close level is reached.
struct ToDoListUpdate : Nerith::Framework::IEvent {};

} // namespace AppLogic
