/*
 * Looks up the currency's table row for its name key, formats the amount by currency type and
 * applies percentage discounts. The object itself is not changed; ApplyBuff returns a new amount.
 */
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/Tables.h"
#include "cfg/TbGameCurrency.h"
#include "game/config/TableManager.h"
#include "game/framework/format/FormatUtility.h"

#include <limits>

namespace cfg::Hearthold {

const GameCurrency *GameCurrencyNum::GetCurrencyInfo() const {
    return TableManager::Tables().TbGameCurrency().GetByCurrencyType(Type);
}

// A currency without a row has no name key.
std::string GameCurrencyNum::GetNameIdt() const {
    const GameCurrency *info = GetCurrencyInfo();
    return info ? info->NameIdt : std::string{};
}

std::string GameCurrencyNum::FormatValue() const {
    using AppLogic::FormatUtility;
    if (Type == GameCurrencyType::Cash)
        return FormatUtility::FormatMoney(Num);
    if (Type == GameCurrencyType::Diamond)
        return FormatUtility::FormatDiamond(Num);
    return *FormatUtility::FormatNumber(static_cast<double>(Num), true, false);
}

// Takes buffValue percent off: 30 turns 1000 into 1000 * 70 / 100 = 700. Zero or less leaves the
// amount as it is, and 100 or more gives 0. The division drops the fraction, so 50 on 99 gives 49.
GameCurrencyNum GameCurrencyNum::ApplyBuff(std::int32_t buffValue) const {
    const std::int32_t clamped = buffValue >= 100 ? 100 : buffValue;
    const std::int32_t factor = clamped <= 0 ? 100 : 100 - clamped;
    // The product can pass 64 bits; the quotient never grows past the amount, but clamp all the same.
    __int128 result = static_cast<__int128>(Num) * factor / 100;
    constexpr auto lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
    if (result < lo)
        result = lo;
    if (result > hi)
        result = hi;
    return GameCurrencyNum(Type, static_cast<std::int64_t>(result));
}

} // namespace cfg::Hearthold
