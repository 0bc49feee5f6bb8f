// What the account pages read from a save record, and the deletion pages' countdown and typed word.
#include "game/platform/settings/AccountRecordReaders.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/record/GameRecord.h"

#include "AccountPagesFixture.h"

#include <gtest/gtest.h>

using namespace AppLogic::AccountRecordReaders;
using Nerith::Framework::RecordHelper::CurrencyRecord;
using Nerith::Framework::RecordHelper::GameRecord;

namespace {
using settingstest::AccountPages;

constexpr std::int32_t kDiamond = 2, kCash = 1, kFirstCountry = 1;

TEST_F(AccountPages, NoUploadReadsAsNothingAndATimeAsTheLocalDateAndTime) {
    const std::string nothing = Nerith::Framework::UiUtility::GetText("SDK_Nothing");
    EXPECT_EQ(LastUploadText(0, 0), nothing);
    EXPECT_EQ(LastUploadText(-5, 3600), nothing);
    EXPECT_EQ(LastUploadText(1767225600, 0), "01/01/2026 00:00:00");
    EXPECT_EQ(LastUploadText(1767225600, -3600), "12/31/2025 23:00:00");
}

TEST_F(AccountPages, TheRecordReadersFallBackToNothingAndZero) {
    GameRecord r;
    EXPECT_EQ(LevelText(r), Nerith::Framework::UiUtility::GetText("SDK_Nothing"));
    EXPECT_EQ(Diamonds(r, kDiamond), 0);
    EXPECT_EQ(Cash(r, kFirstCountry, kCash), 0);
    r.AccountSystemRecord.GlobalPlayerLevelCache = 14;
    r.AccountSystemRecord.AccountCurrencyRecord.Int64CurrencyRecord.emplace().insert_or_assign(kDiamond, 250);
    EXPECT_EQ(LevelText(r), "14");
    EXPECT_EQ(Diamonds(r, kDiamond), 250);
}

TEST_F(AccountPages, CashComesFromTheFirstCountryForARecordWithoutACountryVersion) {
    GameRecord r;
    CurrencyRecord first, third;
    first.Int64CurrencyRecord.emplace().insert_or_assign(kCash, 111);
    third.Int64CurrencyRecord.emplace().insert_or_assign(kCash, 333);
    auto &countries = r.AccountSystemRecord.CountryCurrencyRecord.emplace();
    countries.insert_or_assign(kFirstCountry, first);
    countries.insert_or_assign(3, third);
    r.SimSystemRecord.CurrentCountryId = 3;
    EXPECT_EQ(Cash(r, kFirstCountry, kCash), 111);
    r.SimSystemRecord.SimVersion = static_cast<decltype(r.SimSystemRecord.SimVersion)>(1);
    EXPECT_EQ(Cash(r, kFirstCountry, kCash), 333);
    r.SimSystemRecord.CurrentCountryId = 9;
    EXPECT_EQ(Cash(r, kFirstCountry, kCash), 0);
}

TEST_F(AccountPages, TheCountdownShowsFiveToZeroAndTheWordIgnoresCaseOnly) {
    std::vector<int> shown;
    for (float t = 4.99f; t > 0; t -= 0.25f)
        if (shown.empty() || shown.back() != CountdownSecond(t))
            shown.push_back(CountdownSecond(t));
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(CountdownSecond(2.5f), 2);
    EXPECT_EQ(CountdownSecond(3.5f), 4);
    for (auto [typed, ok] : std::vector<std::pair<std::string, bool>>{{"Confirm", true},
                                                                      {"confirm", true},
                                                                      {"CONFIRM", true},
                                                                      {"Confirm ", false},
                                                                      {"", false},
                                                                      {"Confirn", false}})
        EXPECT_EQ(IsConfirmWord(typed), ok) << '"' << typed << '"';
}

} // namespace
