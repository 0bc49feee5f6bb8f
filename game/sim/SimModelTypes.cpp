/*
 * Names the room statuses and garbage art states by using the enum's number as an index into a
 * string table. Each table must therefore keep its enum's order. The strings are literals, so
 * callers never free them, but must expect null for a number outside the table.
 */
#include "game/sim/SimModelTypes.h"

namespace AppLogic {

const char *EnumName(DevZoneRoomStatus value) {
    static const char *const names[] = {"None",
                                        "LeaseExpired",
                                        "LeaseNotExpired",
                                        "NoTenant",
                                        "TenantCanUpgrade",
                                        "HaveNewStory",
                                        "PowerOutage",
                                        "PowerOutageMaintain",
                                        "RoomGradeNotReached",
                                        "PowerNotReached",
                                        "Garbage",
                                        "GarbageCleaning",
                                        "PetSick",
                                        "NoPetProtest",
                                        "GarbageSmell",
                                        "RoomReqMoodProtest"};
    const auto i = static_cast<std::int32_t>(value);
    // 15 gives "RoomReqMoodProtest", while -1 and 16 give null; a new status needs both its name
    // and a higher bound.
    return i >= 0 && i < 16 ? names[i] : nullptr;
}

const char *EnumName(ArtGarbageType value) {
    // None is last here, at 4, so a zero reads as "NoGarbage".
    static const char *const names[] = {"NoGarbage", "GarbageGeneration", "GarbageStinking", "GarbageCleaning", "None"};
    const auto i = static_cast<std::int32_t>(value);
    return i >= 0 && i < 5 ? names[i] : nullptr;
}

} // namespace AppLogic
