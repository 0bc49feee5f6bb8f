#pragma once
// Events of the live-ops rewards that the main page and the shop slots follow.
#include "game/framework/events/Event.h"

namespace AppLogic {

struct FirstDayChallengeUnlockEvent : Nerith::Framework::IEvent {};
struct FirstDayChallengeClaimRewardEvent : Nerith::Framework::IEvent {};
// A period ended, a new one is starting, or the schedule moved.
struct FirstDayChallengeStateChangeEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
