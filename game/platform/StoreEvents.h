#pragma once
// Store events on the global bus, for any feature that shows what a purchase changed.
#include "game/framework/events/Event.h"

namespace AppLogic {

// After every successful store purchase, once its goods are granted.
struct IApPurchaseSuccessEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
