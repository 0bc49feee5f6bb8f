#pragma once
// The actor's states and modes, read by the graph nodes and the simulation's actor side.
#include "game/framework/events/EventBus.h"
#include "game/messages/ActorHandle.h"

#include <cstdint>

namespace AppLogic {

enum class ActorNavState : std::int32_t { None = 0, WaitNavQuery = 1, Moving = 2, TargetComplete = 3 };
enum class ActorMoveMode : std::int32_t { Walk = 0, Run = 1 };
enum class ActorBehaviorState : std::int32_t { None = 0 };
enum class AnimGroupType : std::int32_t { None = 0, RandomOnce = 1, Random = 2, RandomMulti = 3, Sequence = 4 };

const char *ActorNavStateName(ActorNavState s);

// A tenant switched its room's light off or on; the room's light art follows it.
struct ActorLightOffEvent : Nerith::Framework::IEvent {
    ActorHandle Actor;
    DevZoneModel *Room = nullptr;
    bool IsLightOff = false;
};

} // namespace AppLogic
