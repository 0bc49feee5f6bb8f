#pragma once
// What the star levels publish on the global bus; none carries fields.
#include "game/framework/events/Event.h"

namespace AppLogic {

// After every task sweep.
struct ApartmentStarLevelTaskUpdateEvent : Nerith::Framework::IEvent {};
// After every claim attempt on an apartment that has a model.
struct ApartmentStarTaskClaimRewardEvent : Nerith::Framework::IEvent {};
// After a daily claim, and after the daily reset.
struct ApartmentStarDailyClaimRewardEvent : Nerith::Framework::IEvent {};
// A star upgrade was started.
struct ApartmentStarUpgradeEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
