#pragma once
// What the behaviour graphs and schedules ask of the game around the actors: the sim time of day, the
// zones a condition or a queue reads, the tutorial and the tenant's bubbles. The game installs it on the
// actor engine; the defaults answer as an empty level at midnight with every guide done.
#include "game/messages/ActorHandle.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cfg::Hearthold {
class ActorTextBubbleInfo;
}

namespace AppLogic {

enum class SpecialEventNodeType : std::int32_t {
    SpawnTenantActor = 0,
    PowerRepair = 1,
    RepairWorkerSpawn = 2,
    ClerkWorkerSpawn = 3,
    CleanermanSpawn = 4,
    CleanerFinish = 5,
    TenantLeaveFinished = 6,
    ForceGoToBathRoom = 7
};

// Where a graph reports the end of a special phase; the simulation installs it.
class ActorSpecialEventSink {
public:
    virtual ~ActorSpecialEventSink() = default;
    virtual void OnEndSpecialEventNode(ActorHandle actor, SpecialEventNodeType type) = 0;
};

class ActorGraphNeighbours {
public:
    virtual ~ActorGraphNeighbours() = default;
    // The sim clock's time of day in hours: hour + minute / 60.
    virtual float CurrTime() const { return 0; }
    // Whether the level's first zone of that type is built; none when the level has no zone of the type.
    virtual std::optional<bool> IsFirstDevZoneOfTypeBuilt(std::int32_t /*devZoneType*/) const { return std::nullopt; }
    virtual bool IsDevZoneInPowerOutage(std::int32_t /*devZoneId*/) const { return false; }
    virtual bool IsGuideCompleted(const std::string & /*guideId*/) const { return true; }
    // The text bubble the actor's tenant personality has for that action, or null (no tenant, no entry).
    virtual const cfg::Hearthold::ActorTextBubbleInfo *TenantActionBubble(ActorHandle /*actor*/,
                                                                          std::int32_t /*tenantActionType*/) const {
        return nullptr;
    }
};

} // namespace AppLogic
