// What the account pages read from a save record, and the deletion pages' countdown and typed word.
#include "game/platform/settings/AccountRecordReaders.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/record/GameRecord.h"

#include "cfg/Enums.h"
#include "cfg/rows/GameCurrency.h"

#include "AccountPagesFixture.h"

#include <gtest/gtest.h>

using namespace AppLogic::AccountRecordReaders;
using Nerith::Framework::RecordHelper::CurrencyRecord;
using Nerith::Framework::RecordHelper::GameRecord;

namespace {
using settingstest::AccountPages;

// Passed to Amount as the country to read when a record predates the country version.
constexpr std::int32_t kFirstCountry = 1;

TEST_F(AccountPages, NoUploadReadsAsNothingAndATimeAsTheLocalDateAndTime) {
    const std::string nothing = Nerith::Framework::UiUtility::GetText("SDK_Nothing");
    EXPECT_EQ(LastUploadText(0, 0), nothing);
    // With the offset added, -5 would become 3595, a valid time. The text still reads as nothing,
    // so the test for "no upload" looks at the time before the offset.
    EXPECT_EQ(LastUploadText(-5, 3600), nothing);
    EXPECT_EQ(LastUploadText(1767225600, 0), "01/01/2026 00:00:00");
    // The second argument is an offset in seconds. One hour back from midnight on 1 January
    // crosses into the old year, which also shows that the month comes before the day.
    EXPECT_EQ(LastUploadText(1767225600, -3600), "12/31/2025 23:00:00");
}

TEST_F(AccountPages, TheLevelReadsAsNothingAtZero) {
    GameRecord r;
    EXPECT_EQ(LevelText(r), Nerith::Framework::UiUtility::GetText("SDK_Nothing"));
    r.AccountSystemRecord.GlobalPlayerLevelCache = 14;
    EXPECT_EQ(LevelText(r), "14");
}

// A currency is read where the game keeps it: by its row's scope and value type, in the record's current
// country (the first one for a record from before the country version) and that country's current level.
TEST_F(AccountPages, ACurrencyIsReadFromItsScopeAndValueTypeOfTheRecord) {
    using cfg::Hearthold::GameCurrencyScopeType;
    using cfg::Hearthold::GameCurrencyValueType;
    // The row's id, 7, is also the key in each map below, so only scope and value type decide
    // which amount is found.
    auto row = [](GameCurrencyScopeType scope, GameCurrencyValueType value) {
        cfg::Hearthold::GameCurrency r;
        r.Id = 7;
        r.ScopeType = scope;
        r.ValueType = value;
        return r;
    };
    // Fills both maps under the same key with different numbers, so each result tells where it was
    // read. The first digit stands for the holder and the second for the map: 41 is level 101's
    // 32-bit amount, 42 its 64-bit one.
    auto amounts = [](std::int32_t int32, std::int64_t int64) {
        CurrencyRecord c;
        c.Int32CurrencyRecord.emplace().insert_or_assign(7, int32);
        c.Int64CurrencyRecord.emplace().insert_or_assign(7, int64);
        return c;
    };
    GameRecord r;
    auto &account = r.AccountSystemRecord;
    account.AccountCurrencyRecord = amounts(11, 12);
    account.CountryCurrencyRecord.emplace().insert_or_assign(kFirstCountry, amounts(21, 22));
    account.CountryCurrencyRecord->insert_or_assign(3, amounts(31, 32));
    account.SimLevelCurrencyRecord.emplace().insert_or_assign(101, amounts(41, 42));
    account.SimLevelCurrencyRecord->insert_or_assign(301, amounts(51, 52));
    account.SimLevelCurrencyRecord->insert_or_assign(302, amounts(61, 62));
    // Country 1 starts at level 101 and country 3 at level 301, matching the keys above.
    const auto firstLevelOf = [](std::int32_t country) { return country * 100 + 1; };
    auto read = [&](GameCurrencyScopeType scope, GameCurrencyValueType value) {
        return Amount(r, row(scope, value), kFirstCountry, firstLevelOf);
    };
    // Before the country version: the first country and its first level, whatever the current country says.
    r.SimSystemRecord.CurrentCountryId = 3;
    EXPECT_EQ(read(GameCurrencyScopeType::Account, GameCurrencyValueType::Int), 11);
    EXPECT_EQ(read(GameCurrencyScopeType::Account, GameCurrencyValueType::Long), 12);
    // The record names country 3, which holds 32, but 22 comes from country 1; in the same way 42
    // below comes from level 101.
    EXPECT_EQ(read(GameCurrencyScopeType::Country, GameCurrencyValueType::Long), 22);
    EXPECT_EQ(read(GameCurrencyScopeType::SimLevel, GameCurrencyValueType::Long), 42);
    // With it: the current country, its first level until it names a current one.
    r.SimSystemRecord.SimVersion = Nerith::Framework::RecordHelper::SimRecordVersion::AreaIdChanged;
    EXPECT_EQ(read(GameCurrencyScopeType::Country, GameCurrencyValueType::Int), 31);
    // Country 3 has no record of its own yet, so its first level, 301, is read. Once its record
    // names 302, the same scope gives 62.
    EXPECT_EQ(read(GameCurrencyScopeType::SimLevel, GameCurrencyValueType::Int), 51);
    r.SimSystemRecord.SimCountryRecords.emplace();
    r.SimSystemRecord.SimCountryRecords->insert_or_assign(3, {});
    r.SimSystemRecord.SimCountryRecords->find(3)->CurrentSimLevelId = 302;
    EXPECT_EQ(read(GameCurrencyScopeType::SimLevel, GameCurrencyValueType::Long), 62);
    // Anything missing reads 0.
    r.SimSystemRecord.CurrentCountryId = 9;
    // Country 9 has no currency entry, and neither has its first level, 901. The lookups must not
    // fall back to country 1, which would give 22 and 42.
    EXPECT_EQ(read(GameCurrencyScopeType::Country, GameCurrencyValueType::Long), 0);
    EXPECT_EQ(read(GameCurrencyScopeType::SimLevel, GameCurrencyValueType::Long), 0);
    // In a new record the optional maps are not even created, and that too has to read as 0.
    EXPECT_EQ(Amount(GameRecord{}, row(GameCurrencyScopeType::Account, GameCurrencyValueType::Int), kFirstCountry,
                     firstLevelOf),
              0);
}

TEST_F(AccountPages, TheCountdownShowsFiveToZeroAndTheWordIgnoresCaseOnly) {
    std::vector<int> shown;
    // Twenty samples from 4.99 down to about 0.24, with repeats dropped. The time is rounded, not
    // cut: 4.99 shows 5 and 0.24 shows 0.
    for (float t = 4.99f; t > 0; t -= 0.25f)
        if (shown.empty() || shown.back() != CountdownSecond(t))
            shown.push_back(CountdownSecond(t));
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    // Halves go to the even number, so 2.5 gives 2 while 3.5 gives 4.
    EXPECT_EQ(CountdownSecond(2.5f), 2);
    EXPECT_EQ(CountdownSecond(3.5f), 4);
    // Letter case is ignored, but the text is not trimmed: one trailing space is enough to refuse
    // it.
    for (auto [typed, ok] : std::vector<std::pair<std::string, bool>>{{"Confirm", true},
                                                                      {"confirm", true},
                                                                      {"CONFIRM", true},
                                                                      {"Confirm ", false},
                                                                      {"", false},
                                                                      {"Confirn", false}})
        EXPECT_EQ(IsConfirmWord(typed), ok) << '"' << typed << '"';
}

} // namespace
