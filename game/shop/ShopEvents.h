#pragma once
// Shop events on the global bus: a store purchase went through, the shop opened, the shop's lists changed.
#include "game/framework/events/Event.h"

namespace AppLogic {

// After every successful store purchase, once its goods are granted.
struct IApPurchaseSuccessEvent : Nerith::Framework::IEvent {};
struct ShopSystemUnlockEventData : Nerith::Framework::IEvent {};
struct ShopModelRefreshEvent : Nerith::Framework::IEvent {};
struct GrowthFundSystemUnlockEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
