#pragma once
// Published on the global bus when the global player level changes.
#include "game/framework/events/EventBus.h"

namespace AppLogic {

struct GlobalPlayerLevelChangeEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
