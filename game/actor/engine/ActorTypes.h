#pragma once
// The actor's states and modes, read by the graph nodes and the simulation's actor side.
#include "game/framework/events/Event.h"
#include "game/messages/ActorHandle.h"

#include <cstdint>

namespace AppLogic {

class PointDevZoneOwner;
class PointFacilityOwner;

enum class ActorNavState : std::int32_t { None = 0, WaitNavQuery = 1, Moving = 2, TargetComplete = 3 };
enum class ActorMoveMode : std::int32_t { Walk = 0, Run = 1 };
enum class ActorBehaviorState : std::int32_t {
    None = 0,
    Queue_MoveToQueue = 1,
    Queue_WaitInQueue = 2,
    Queue_MoveToQueuePoint = 3,
    Queue_InterpolateTransform = 4,
    Queue_WaitMoveToNextQueuePoint = 5,
    Queue_WaitLeaveQueue = 6,
    Interaction_MoveTo = 7,
    Interaction_WaitOccupy = 8,
    Interaction_WaitComplete = 9
};
// How long an interaction lasts: its animation group, the point's time, or the actor's repair time.
enum class InteractionTimeMode : std::int32_t { AnimationTime = 0, InteractionTime = 1, RepairTime = 2 };
enum class AnimGroupType : std::int32_t { None = 0, RandomOnce = 1, Random = 2, RandomMulti = 3, Sequence = 4 };

const char *ActorNavStateName(ActorNavState s);
const char *ActorBehaviorStateName(ActorBehaviorState s);

// A tenant switched its room's light off or on; the room's light art follows it.
struct ActorLightOffEvent : Nerith::Framework::IEvent {
    ActorHandle Actor;
    DevZoneModel *Room = nullptr;
    bool IsLightOff = false;
};

// An actor finished an interaction at a point of a zone (and facility): a star may drop there.
struct SpawnStarInCommonFacilityEvent : Nerith::Framework::IEvent {
    PointDevZoneOwner *DevZone = nullptr;
    PointFacilityOwner *Facility = nullptr;
};

} // namespace AppLogic
