#pragma once
// Help entries' events, and the luck drop's opening that unlocks some of them.
#include "cfg/Enums.h"
#include "game/framework/events/Event.h"

namespace AppLogic {

// The help red point turned on or off.
struct GameHelpRedPointChangedEvent : Nerith::Framework::IEvent {};

// A help entry's reward has been granted.
struct GameHelpRewardGainEvent : Nerith::Framework::IEvent {
    int Id = 0;
};

// A luck-drop box was opened; the luck drop publishes it.
struct LuckDropOpenEvent : Nerith::Framework::IEvent {
    cfg::Hearthold::LuckDropType LuckDropType{};
};

} // namespace AppLogic
