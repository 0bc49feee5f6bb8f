#pragma once
// Published on the global bus after a currency changed: a grant (when its caller asked) or a spend.
#include "cfg/Enums.h"
#include "game/framework/events/Event.h"

namespace AppLogic {

struct CurrencyChangedEvent : Nerith::Framework::IEvent {
    cfg::Hearthold::GameCurrencyType Type{};
    bool IsAddCurrency = false;
};

} // namespace AppLogic
