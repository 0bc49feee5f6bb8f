/*
 * Routes grants, costs and price checks to the account by the value type of the currency's row.
 * Add, Cost and the single Check share one path: scale the by-value amount if a multiple is given,
 * find the row, find the account, then branch on Long or Int. Amounts are 64-bit throughout, so
 * the Int branches of Cost and Check must test the range before they narrow. A missing row or
 * account ends the call with a log line, while an unknown value type throws.
 */
#include "game/account/GameCurrencyUtility.h"

#include "cfg/TbGameCurrency.h"
#include "cfg/TbGameCurrencyConfig.h"
#include "cfg/rows/GameCurrency.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace AppLogic {

using cfg::Hearthold::GameCurrency;
using cfg::Hearthold::GameCurrencyValueType;

namespace {

// Falls back to the number when the enum has no name for the value, so a log line can still be
// traced to its table entry.
std::string currencyTypeName(cfg::Hearthold::GameCurrencyType type) {
    const char *name = cfg::Hearthold::EnumName(type);
    return name ? name : std::to_string(static_cast<int>(type));
}

// The account and the row an amount works on; null (with one error line) when either is missing.
AccountManager *Account() {
    AccountManager *account = AccountManager::Instance();
    if (!account)
        engine::logError("GameCurrencyUtility: 没有 AccountManager");
    return account;
}

const GameCurrency *RowOf(const cfg::Hearthold::GameCurrencyNum &num) {
    const GameCurrency *row = num.GetCurrencyInfo();
    if (!row)
        engine::logError("货币未配置【" + currencyTypeName(num.Type) + "】: TbGameCurrency 中没有这一行");
    return row;
}

// An Int currency takes its amount as a 32-bit value. A price past the top of that range can never be paid
// (it must not shrink into one that can); one below the bottom is no price at all.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
// The top value itself is still payable: 2147483647 passes, 2147483648 does not.
bool Unpayable(std::int64_t v) {
    return v > kIntMax;
}
// Clamps the bottom only, so -3000000000 becomes -2147483648. Callers must have ruled out
// Unpayable amounts first; a larger value would not survive the cast.
std::int32_t Narrow(std::int64_t v) {
    return static_cast<std::int32_t>(std::max<std::int64_t>(v, std::numeric_limits<std::int32_t>::min()));
}

// Being noreturn, it lets the single Check end on this call without a return value.
[[noreturn]] void throwCurrencyValueType(const GameCurrency &row) {
    throw std::out_of_range("ValueType: " + std::to_string(static_cast<int>(row.ValueType)));
}

} // namespace

void GameCurrencyUtility::Add(GameCurrencyNum num, std::optional<float> multiple, RoundNumbersType round,
                              bool isSendMessage, bool ignoreCashLimit) {
    if (multiple)
        RoundNumbers(num, *multiple, round);
    const GameCurrency *row = RowOf(num);
    // The account is looked up only once the row is found, so a failed call logs one line, not
    // two.
    AccountManager *account = row ? Account() : nullptr;
    if (!account)
        return;
    if (row->ValueType == GameCurrencyValueType::Long || row->ValueType == GameCurrencyValueType::Int)
        // The account clamps a wide grant to an Int currency, with its own error line.
        account->AddCurrency(*row, num.Num, isSendMessage, ignoreCashLimit);
    else
        throwCurrencyValueType(*row);
}

void GameCurrencyUtility::Cost(GameCurrencyNum num, std::optional<float> multiple, RoundNumbersType round) {
    if (multiple)
        RoundNumbers(num, *multiple, round);
    const GameCurrency *row = RowOf(num);
    AccountManager *account = row ? Account() : nullptr;
    if (!account)
        return;
    // The order of the branches matters: the Unpayable test has to stand before the Int branch
    // that narrows. An Int price of 3000000000 is logged as not affordable and nothing is charged.
    if (row->ValueType == GameCurrencyValueType::Long)
        account->CostCurrency(*row, num.Num);
    else if (row->ValueType == GameCurrencyValueType::Int && Unpayable(num.Num))
        engine::logError("CostCurrency 货币不足【" + currencyTypeName(num.Type) + "】, costAmount:" + std::to_string(num.Num) +
                         ", 货币值:" + std::to_string(account->GetCurrency<std::int32_t>(*row)));
    else if (row->ValueType == GameCurrencyValueType::Int)
        account->CostCurrency(*row, Narrow(num.Num));
    else
        throwCurrencyValueType(*row);
}

bool GameCurrencyUtility::Check(GameCurrencyNum num, std::optional<float> multiple, RoundNumbersType round) {
    if (multiple)
        RoundNumbers(num, *multiple, round);
    const GameCurrency *row = RowOf(num);
    AccountManager *account = row ? Account() : nullptr;
    if (!account)
        return false;
    if (row->ValueType == GameCurrencyValueType::Long)
        return account->CheckCurrencyCost(*row, num.Num);
    // The short circuit keeps Narrow away from amounts past the 32-bit top; those answer false
    // without asking the account.
    if (row->ValueType == GameCurrencyValueType::Int)
        return !Unpayable(num.Num) && account->CheckCurrencyCost(*row, Narrow(num.Num));
    throwCurrencyValueType(*row);
}

bool GameCurrencyUtility::Check(const std::vector<GameCurrencyNum> &inCostList,
                                std::vector<GameCurrencyNum> *outFailedList) {
    bool all = true;
    for (const GameCurrencyNum &cost : inCostList) {
        // There is no early exit, even without outFailedList, so each entry with a missing row
        // gets its own error line.
        if (Check(cost, std::nullopt, RoundNumbersType::Round))
            continue;
        all = false;
        if (outFailedList)
            outFailedList->push_back(cost);
    }
    return all;
}

// An amount of 5 with multiple 0.5 gives 2.5: Floor 2, Ceil 3, Round 2. An amount of 7 gives 3.5,
// which Round takes to 4. A float holds whole numbers exactly only up to 16777216, so larger
// amounts can shift slightly even with a multiple of 1.
void GameCurrencyUtility::RoundNumbers(GameCurrencyNum &num, float multiple, RoundNumbersType round) {
    const float product = static_cast<float>(num.Num) * multiple;
    double rounded = 0;
    switch (round) {
    case RoundNumbersType::Floor:
        rounded = std::floor(product);
        break;
    case RoundNumbersType::Ceil:
        rounded = std::ceil(product);
        break;
    case RoundNumbersType::Round:
        // nearbyint follows the current floating-point rounding mode; halves go to the even
        // neighbour under the default one.
        rounded = std::nearbyint(static_cast<double>(product));
        break;
    default:
        throw std::out_of_range("roundNumbersType");
    }
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined. NaN, as from 0 times an infinite multiple, fails both comparisons and
    // leaves 0.
    std::int32_t whole = 0;
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        whole = std::numeric_limits<std::int32_t>::max();
    else if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        whole = std::numeric_limits<std::int32_t>::min();
    else if (!std::isnan(rounded))
        whole = static_cast<std::int32_t>(rounded);
    num.Num = whole;
}

// A currency without a row returns an empty handle before spriteType is looked at, so an unknown
// sprite kind throws only for configured currencies.
Nerith::Framework::AssetHandle<engine::Sprite>
GameCurrencyUtility::GetCurrencySprite(cfg::Hearthold::GameCurrencyType type, GameCurrencySpriteType spriteType) {
    const cfg::Tables &tables = cfg::TableManager::Tables();
    const GameCurrency *row = tables.TbGameCurrency().GetByCurrencyType(type);
    const cfg::Text *field = nullptr;
    if (row) {
        switch (spriteType) {
        case GameCurrencySpriteType::Standard:
            field = &row->Standard;
            break;
        case GameCurrencySpriteType::Few:
            field = &row->Few;
            break;
        case GameCurrencySpriteType::Moderate:
            field = &row->Moderate;
            break;
        case GameCurrencySpriteType::Plenty:
            field = &row->Plenty;
            break;
        case GameCurrencySpriteType::BigFew:
            field = &row->BigFew;
            break;
        case GameCurrencySpriteType::RewardPageIcon:
            field = &row->RewardPageIcon;
            break;
        default:
            throw std::out_of_range("spriteType");
        }
    } else {
        engine::logError("货币未配置【" + currencyTypeName(type) + "】: TbGameCurrency 中没有这一行");
        return {};
    }
    // field cannot be null here: each switch case sets it, and the other paths have thrown or
    // returned.
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(
        tables.TbGameCurrencyConfig().IconPathPrefix() + *field);
}

} // namespace AppLogic
