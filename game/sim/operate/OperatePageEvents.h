#pragma once
// Events the operate page follows that no other part of the game publishes yet (pet signing), and the one
// it publishes when the fame icon reaches the top bar; the trouble events come from the sim's own header.
#include "game/account/AccountEvents.h"
#include "game/framework/events/Event.h"
#include "game/sim/SimTroubleEvents.h"

namespace AppLogic {

struct PetSignEvent : Nerith::Framework::IEvent {};
struct PetUnSignEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
