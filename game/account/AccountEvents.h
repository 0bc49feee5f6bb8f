#pragma once
// The account's progress events on the global bus (no fields).
#include "game/framework/events/Event.h"

namespace AppLogic {

// The global player level changed, or start-up wiring finished.
struct GlobalPlayerLevelChangeEvent : Nerith::Framework::IEvent {};

// The day check saw a new UTC calendar day, after the daily refresh ran.
struct CrossingMidnightEvent : Nerith::Framework::IEvent {};

// The fame icon has reached the top bar: its player-level counter updates now.
struct GlobalPlayerLevelEffectFlyDone : Nerith::Framework::IEvent {};

} // namespace AppLogic
