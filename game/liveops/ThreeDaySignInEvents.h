#pragma once
// The two three-day packs' events on the global bus (no fields): the pack's goods unlocked, a row claimed,
// the pack delivered.
#include "game/framework/events/Event.h"

namespace AppLogic {

struct NoviceThreeDaySignInSystemUnlockEvent : Nerith::Framework::IEvent {};
struct NoviceThreeDaySignInClaimRewardEvent : Nerith::Framework::IEvent {};
struct NoviceThreeDaySignInPurchaseEvent : Nerith::Framework::IEvent {};
struct NovicePetThreeDaySignInSystemUnlockEvent : Nerith::Framework::IEvent {};
struct NovicePetThreeDaySignInClaimRewardEvent : Nerith::Framework::IEvent {};
struct NovicePetThreeDaySignInPurchaseEvent : Nerith::Framework::IEvent {};

} // namespace AppLogic
