#pragma once
// Which granted currencies fly to a counter: the wealth value, tins and those past the tenant experience card
// have none to fly to.
#include "cfg/rows/GameCurrencyNum.h"

namespace AppLogic {

inline bool CurrencyFlies(cfg::Hearthold::GameCurrencyType type) {
    using T = cfg::Hearthold::GameCurrencyType;
    return type != T::WealthValue && type != T::Tin && static_cast<int>(type) <= static_cast<int>(T::TenantExpCard);
}

} // namespace AppLogic
