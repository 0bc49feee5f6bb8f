#pragma once
// Events of the build pages.
#include "game/framework/events/Event.h"

namespace AppLogic {

// An acceleration button looked at its zone again: whether accelerations are left.
struct UpgradeAccelerateTimesRemainOverEvent : Nerith::Framework::IEvent {
    bool hasRemain = false;
};

// The player left the offline earnings page: with a claim, or putting it off.
struct OfflineEarningsPageOperation : Nerith::Framework::IEvent {
    bool HasClaimed = false;
};

} // namespace AppLogic
