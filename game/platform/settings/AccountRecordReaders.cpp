/*
 * Turns save records, times and typed text into what the account pages show. The functions keep no
 * state between calls and take their input as arguments, apart from localized texts; a missing
 * part of a record reads as 0 and is not an error.
 */
#include "game/platform/settings/AccountRecordReaders.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/record/GameRecord.h"

#include "cfg/Enums.h"
#include "cfg/rows/GameCurrency.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace AppLogic::AccountRecordReaders {

using Nerith::Framework::RecordHelper::GameRecord;

std::string LevelText(const GameRecord &record) {
    const auto level = record.AccountSystemRecord.GlobalPlayerLevelCache;
    return level == 0 ? Nerith::Framework::UiUtility::GetText("SDK_Nothing") : std::to_string(level);
}

std::int64_t Amount(const GameRecord &record, const cfg::Hearthold::GameCurrency &row, std::int32_t firstCountryId,
                    const std::function<std::int32_t(std::int32_t)> &firstLevelOf) {
    using cfg::Hearthold::GameCurrencyScopeType;
    using Nerith::Framework::RecordHelper::CurrencyRecord;
    const auto &account = record.AccountSystemRecord;
    const auto &sim = record.SimSystemRecord;
    const std::int32_t country = static_cast<int>(sim.SimVersion) != 0 ? sim.CurrentCountryId : firstCountryId;
    const CurrencyRecord *scope = nullptr;
    switch (row.ScopeType) {
    case GameCurrencyScopeType::Account:
        scope = &account.AccountCurrencyRecord;
        break;
    case GameCurrencyScopeType::Country:
        scope = account.CountryCurrencyRecord ? account.CountryCurrencyRecord->find(country) : nullptr;
        break;
    case GameCurrencyScopeType::SimLevel: {
        const auto *saved = sim.SimCountryRecords ? sim.SimCountryRecords->find(country) : nullptr;
        // A saved level id of 0 counts as not set, just like a missing country record, and falls
        // back to firstLevelOf.
        const std::int32_t level = saved && saved->CurrentSimLevelId ? saved->CurrentSimLevelId : firstLevelOf(country);
        scope = account.SimLevelCurrencyRecord ? account.SimLevelCurrencyRecord->find(level) : nullptr;
        break;
    }
    default:
        break;
    }
    // Reached with null for an unknown scope type as well as for a missing map or entry.
    if (!scope)
        return 0;
    // The row's value type picks the map; an amount stored in the other one is not looked for.
    if (row.ValueType == cfg::Hearthold::GameCurrencyValueType::Int) {
        const std::int32_t *v = scope->Int32CurrencyRecord ? scope->Int32CurrencyRecord->find(row.Id) : nullptr;
        return v ? *v : 0;
    }
    const std::int64_t *v = scope->Int64CurrencyRecord ? scope->Int64CurrencyRecord->find(row.Id) : nullptr;
    return v ? *v : 0;
}

std::string LastUploadText(std::int64_t unixSeconds, std::int32_t utcOffsetSeconds) {
    if (unixSeconds <= 0)
        return Nerith::Framework::UiUtility::GetText("SDK_Nothing");
    using namespace std::chrono;
    // Adding the offset first lets the UTC calendar types yield local fields: 86399 with an offset
    // of 3600 gives 89999, shown as "01/02/1970 00:59:59".
    const sys_seconds local{seconds(unixSeconds + utcOffsetSeconds)};
    // Floor, not truncation, keeps the time of day positive before the epoch: 1800 with an offset
    // of -3600 falls on 12/31/1969 at 23:30:00.
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss hms{local - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return buf;
}

int CountdownSecond(float remaining) {
    // 4.99 gives 5, 4.5 gives 4 and 0.5 gives 0.
    return static_cast<int>(std::nearbyint(remaining)); // the default rounding mode: halves to even
}

bool IsConfirmWord(const std::string &typed) {
    static const std::string word = "CONFIRM";
    // Equal lengths keep the loop's index within typed; spaces are not trimmed, so "confirm "
    // fails.
    if (typed.size() != word.size())
        return false;
    // The cast is needed because toupper is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(typed[i])) != word[i])
            return false;
    return true;
}

} // namespace AppLogic::AccountRecordReaders
