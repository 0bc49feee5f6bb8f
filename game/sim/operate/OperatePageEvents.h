#pragma once
// The event the operate page publishes when the fame icon reaches the top bar; the trouble events come from
// the sim's own header, pet signing through the panel services.
#include "game/account/AccountEvents.h"
#include "game/framework/events/Event.h"
#include "game/sim/SimTroubleEvents.h"

namespace AppLogic {


} // namespace AppLogic
