#pragma once
// The sim's level, clock, income and electricity events, published at once on the global bus.
#include "game/framework/events/EventBus.h"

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

struct TotalElectricityConsumptionUpdateEvent : Nerith::Framework::IEvent {
    std::int64_t NewValue = 0;
};
struct TotalPowerGenerationUpdateEvent : Nerith::Framework::IEvent {
    std::int64_t NewValue = 0;
};
struct TotalIncomeUpdateEvent : Nerith::Framework::IEvent {};
// One settlement of income, with the amount settled.
struct TipSettlementEvent : Nerith::Framework::IEvent {
    std::int64_t TotoalIncome = 0;
};

} // namespace AppLogic
