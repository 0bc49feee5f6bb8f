#pragma once
// What the rewarded-ad points tell the game, on the global event bus.
#include "game/framework/events/Event.h"

namespace AppLogic {

// A shown video ended with its reward.
struct AdWatchedEvent : Nerith::Framework::IEvent {};
// A reward is about to be paid (a shown video or a no-ads player).
struct AdWatchedSuccessEvent : Nerith::Framework::IEvent {};
// A reward action has run and its transaction has closed.
struct AdVideoRewardAcquireEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
