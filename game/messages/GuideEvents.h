#pragma once
// A guide starts and ends; the end is published also for guides completed by level entry or on their own.
// Declared here, under the tutorial, because the hints, the help entries and the pack pushes hear it.
#include "game/framework/events/Event.h"

#include <string>

namespace AppLogic {

struct GuideStartEvent : Nerith::Framework::IEvent {
    std::string GuideId;
};

struct GuideEndEvent : Nerith::Framework::IEvent {
    std::string GuideId;
};

} // namespace AppLogic
