#pragma once
// The management panel's and the story event's events on the global bus.
#include "game/framework/events/Event.h"

namespace AppLogic {

// The management panel was unlocked.
struct GameManagerSystemUnlockEventData : Nerith::Framework::IEvent {};
// The story event was unlocked or its reward was taken: the main page shows or hides its entry.
struct ZevedizAdozUnlockEventData : Nerith::Framework::IEvent {};

} // namespace AppLogic
