#pragma once
// The two buffs' active-state events: published when an activation adds time and when the state check sees
// a buff switch on or off.
#include "game/framework/events/Event.h"

namespace AppLogic {

struct DoubleBuffStateEvent : Nerith::Framework::IEvent {
    bool IsActive = false;
    int ActivationCount = 0;
    int AdsActivationCount = 0;
    // The activation switched the buff on, as the last state check saw it; false from the check itself.
    bool IsNormalToActive = false;
};
struct DoubleIncomeActiveStateChangeEvent : DoubleBuffStateEvent {};
struct DoubleIntimacyActiveStateChangeEvent : DoubleBuffStateEvent {};

} // namespace AppLogic
