#pragma once
// Events the sim publishes on the global bus for the screens that show its clock, income and electricity.
#include "game/framework/events/EventBus.h"

#include <cstdint>

namespace AppLogic {

struct TotalElectricityConsumptionUpdateEvent : Nerith::Framework::IEvent {
    std::int64_t NewValue = 0;
};
struct TotalPowerGenerationUpdateEvent : Nerith::Framework::IEvent {
    std::int64_t NewValue = 0;
};
struct TotalIncomeUpdateEvent : Nerith::Framework::IEvent {};
struct SimTimeDayNightEvent : Nerith::Framework::IEvent {};
struct TimeScalaChangeEvent : Nerith::Framework::IEvent {};
// One settlement of income, with the amount settled.
struct TipSettlementEvent : Nerith::Framework::IEvent {
    std::int64_t TotoalIncome = 0;
};
struct EntryLevelPostEvent : Nerith::Framework::IEvent {
    int LevelId = 0;
};

} // namespace AppLogic
