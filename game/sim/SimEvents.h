#pragma once
// The sim's level, clock, income and electricity events, published at once on the global bus.
#include "game/framework/events/Event.h"

#include <cstdint>

namespace AppLogic {

struct EntryLevelPreEvent : Nerith::Framework::IEvent {
    int LevelId = 0;
};
struct EntryLevelPostEvent : Nerith::Framework::IEvent {
    int LevelId = 0;
};
struct LeaveLevelPreEvent : Nerith::Framework::IEvent {
    int LevelId = 0;
};
struct LeaveLevelPostEvent : Nerith::Framework::IEvent {
    int LevelId = 0;
};

struct SimTimeMinuteEvent : Nerith::Framework::IEvent {};
struct SimTimeHourEvent : Nerith::Framework::IEvent {};
struct SimTimeDayEvent : Nerith::Framework::IEvent {};
struct SimTimeDayNightEvent : Nerith::Framework::IEvent {
    int DayNightType = 0; // 0 day, 1 night
};
struct TimeScalaChangeEvent : Nerith::Framework::IEvent {};

// The power totals of the current level, the new value first, and the power left.
struct TotalElectricityConsumptionUpdateEvent : Nerith::Framework::IEvent {
    std::int64_t NewValue = 0, OldValue = 0;
};
struct TotalPowerGenerationUpdateEvent : Nerith::Framework::IEvent {
    std::int64_t NewValue = 0, OldValue = 0;
};
struct SurplusElectricityUpdateEvent : Nerith::Framework::IEvent {
    int OldValue = 0, NewValue = 0;
};
// A zone's income changed: the zone's own values, not the totals.
struct TotalIncomeUpdateEvent : Nerith::Framework::IEvent {
    int OldValue = 0, NewValue = 0;
};
struct TotalTenantUpdateEvent : Nerith::Framework::IEvent {
    int OldValue = 0, NewValue = 0;
};
struct TotalFacilityUpdateEvent : Nerith::Framework::IEvent {
    int OldValue = 0, NewValue = 0;
};
// The fame total, before and after.
struct GlobalPlayerLevelUpdateEvent : Nerith::Framework::IEvent {
    int OldValue = 0, NewValue = 0;
};
// A change of the level on screen's share of the player level, in whole levels.
struct SimPlayerLevelChangeEvent : Nerith::Framework::IEvent {
    int TargetSimLevelId = 0, ScoreDelta = 0;
};
// The whole number of contracts of some zone changed.
struct OnContractNumChangedEvent : Nerith::Framework::IEvent {};
struct BuildQueueFullEvent : Nerith::Framework::IEvent {
    int CurrentCount = 0, Capacity = 0;
};
struct BuildQueueAvailableEvent : Nerith::Framework::IEvent {
    int CurrentCount = 0, Capacity = 0;
};
struct BuildQueueCapacityChangedEvent : Nerith::Framework::IEvent {
    int OldCapacity = 0, NewCapacity = 0, CurrentCount = 0;
};
// One settlement of income, with the amount settled.
struct TipSettlementEvent : Nerith::Framework::IEvent {
    std::int64_t TotoalIncome = 0;
};

} // namespace AppLogic
