#pragma once
// What the wealth ladder tells its pages, the home page, the phone and the main page.
#include "game/framework/events/Event.h"

namespace AppLogic {

struct WealthRankSystemUnlockEvent : Nerith::Framework::IEvent {};
struct WealthRankRedPointChangedEvent : Nerith::Framework::IEvent {};
// After a rank-up: the rank, the new place and the diamonds paid.
struct WealthRankPlayerRankChangedEvent : Nerith::Framework::IEvent {
    int ModelId = 0;
    int PlayerRank = 0;
    int DiamondGet = 0;
};
struct WealthRankPromoteEvent : Nerith::Framework::IEvent {
    int DiamondGet = 0;
};

} // namespace AppLogic
