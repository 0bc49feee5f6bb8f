/*
 * Plain payload structs sent over the global event bus. Those without fields are bare signals, so
 * a listener asks the manager for the new state; the others carry the group concerned or the
 * ticket balance before and after a payment.
 */
#pragma once
// Events of the turntable: its unlock, the cycles, the spins and the stage rewards.
#include "game/framework/events/Event.h"

#include <cstdint>

namespace AppLogic {

struct TurntableSystemUnlockEventData : Nerith::Framework::IEvent {};
struct TurntableCycleStartEvent : Nerith::Framework::IEvent {
    std::int32_t GroupId = 0;
};
struct TurntableCloseEvent : Nerith::Framework::IEvent {
    std::int32_t GroupId = 0;
};
struct TurntableWheelModelBuildUpEvent : Nerith::Framework::IEvent {
    std::int32_t GroupId = 0;
};
struct TurntableDailyWheelReset : Nerith::Framework::IEvent {};
struct RaffleTicketsChangedEvent : Nerith::Framework::IEvent {
    std::int64_t oldValue = 0, newValue = 0;
};
struct WheelCountChangedEvent : Nerith::Framework::IEvent {};
struct FinishOnceWheelEvent : Nerith::Framework::IEvent {};
struct TurntableClaimedProcessRewardEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
