#pragma once
// What the card album tells the main page, the phone and its own pages.
#include "game/framework/events/Event.h"

namespace AppLogic {

struct CurrencyChangedEvent;

struct CardCollectionSystemUnlockEvent : Nerith::Framework::IEvent {};
// A new mark was cleared.
struct ViewNewCardEvent : Nerith::Framework::IEvent {};
struct OpenCardPackEvent : Nerith::Framework::IEvent {
    bool IsAdOpen = false;
};
struct ClaimThemeCollectionRewardEvent : Nerith::Framework::IEvent {
    int ThemeID = 0;
};
struct ClaimSubThemeCollectionRewardEvent : Nerith::Framework::IEvent {
    int SubThemeID = 0;
};

} // namespace AppLogic
