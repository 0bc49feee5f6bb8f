#pragma once
// Shop events on the global bus: the shop opened, its lists changed (and, with them, the store's purchase event).
#include "game/framework/events/Event.h"
#include "game/platform/StoreEvents.h"

namespace AppLogic {

struct ShopSystemUnlockEventData : Nerith::Framework::IEvent {};
struct ShopModelRefreshEvent : Nerith::Framework::IEvent {};
struct GrowthFundSystemUnlockEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
