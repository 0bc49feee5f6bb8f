#pragma once
// The sim's level and clock events, published at once on the global bus.
#include "game/framework/events/EventBus.h"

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

} // namespace AppLogic
