/*
 * Pins down the texts that players see for money, plain numbers and durations. The number tests
 * are tables of input and expected text; the duration tests first choose a language and supply its
 * unit texts, because both the words and the space between units depend on it. Much of the tables
 * is about edges: the million at which money is shortened, halves in rounding, the ends of the
 * 64-bit range, and negative or undefined times.
 */
#include "game/framework/format/FormatUtility.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"
#include "game/framework/localization/LocalizationConfig.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "tests/game/framework/localization/SettingsData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using namespace engine;
using namespace Nerith::Framework;
using AppLogic::FormatUtility;

namespace {

TEST(FormatUtility, MoneyAndDiamonds) {
    // From 1,000,000 upwards the amount is shown in millions with two decimals, so 1,234,567 gives
    // 1.23M; 999,999 is still written out. Negative amounts are written out however large, down to
    // the smallest 64-bit value, which has no positive counterpart.
    struct Case {
        std::int64_t num;
        const char *expected;
    } cases[] = {
        {1000000, "1.00M"},
        {1234567, "1.23M"},
        {1234567890, "1,234.57M"},
        {999999, "999,999"},
        {0, "0"},
        {-2000000, "-2,000,000"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854.78M"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatUtility::FormatMoney(c.num), c.expected) << c.num;
        EXPECT_EQ(FormatUtility::FormatDiamond(c.num), c.expected) << c.num;
    }
}

TEST(FormatUtility, PlainNumbers) {
    struct Case {
        // Numbers are rounded to one decimal, and a zero decimal is left out: 99.96 becomes 100.
        // The sign flag puts a plus before zero too, so 0.04 gives +0.
        double number;
        bool separator, sign;
        const char *expected;
    } cases[] = {
        {0.04, false, false, "0"},    {0.04, false, true, "+0"},         {-3.0, false, false, "-3"},
        {12.0, false, false, "12"},   {12.5, false, false, "12.5"},      {1000, true, false, "1,000"},
        {1000, false, false, "1000"}, {1234.56, true, true, "+1,234.6"}, {-1234.56, true, true, "-1,234.6"},
        {0.05, false, false, "0.1"},  {99.96, false, false, "100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatUtility::FormatNumber(c.number, c.separator, c.sign), c.expected) << c.number;
    // No number gives no text, not an empty string or a zero.
    EXPECT_EQ(FormatUtility::FormatNumber(std::nullopt, true, true), std::nullopt);
}

// Halves that binary holds exactly round away from zero (not to even as printf does).
TEST(FormatUtility, ExactHalvesRoundAwayFromZero) {
    struct Case {
        // Rounding to even would turn 0.25 into 0.2. The 0.125 is no half at one decimal and
        // simply goes down to 0.1.
        double number;
        bool separator;
        const char *expected;
    } cases[] = {
        {0.25, false, "0.3"},       {0.75, false, "0.8"},  {-0.25, false, "-0.3"},
        {1234.25, true, "1,234.3"}, {0.125, false, "0.1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatUtility::FormatNumber(c.number, c.separator), c.expected) << c.number;
    // 1.125 tells the two ways of rounding apart, since to even it would be 1.12; 2.875 ends at
    // 2.88 either way.
    EXPECT_EQ(FormatUtility::FormatMoney(1125000), "1.13M");
    EXPECT_EQ(FormatUtility::FormatMoney(2875000), "2.88M");
}

// Unit texts as the localisation data has them: English and Chinese.
struct DurationTest : ::testing::Test {
    // Declared before h, whose configuration needs the directory of this data.
    hh_test::SettingsData data{R"({"FallbackLanguage": "en", "EnableLanguages": ["en", "zh-Hans"]})"};
    Harness h{HarnessConfig{data.dir}};
    struct Row {
        // The tests fill only Id, English and Simplified Chinese; the other columns stay empty.
        std::string Id, ChineseSimplifiedZhHans, ChineseTraditionalZhHant, EnglishEn, FrenchFr, GermanDe, IndonesianId,
            ItalianIt, JapaneseJa, KoreanKo, MalayMs, RussianRu, SpanishEs, Portuguese, Thai, Vietnamese;
    };
    // std::less<> lets find take a string_view key without building a string first.
    std::map<std::string, Row, std::less<>> rows;

    void add(const std::string &id, const std::string &en, const std::string &zh) {
        Row r;
        r.Id = id;
        r.EnglishEn = en;
        r.ChineseSimplifiedZhHans = zh;
        rows[id] = r;
    }

    // Stores the language under the preference key, fills the rows and installs them as the text
    // source, so a test calls it before it formats anything. The Single_ texts have the long
    // English words, the General_ texts the short ones.
    void language(const char *tag) {
        prefs::setString("settings_LocalizationHelper.CurrentLanguage", tag);
        add("Single_Time_Day", "{0} days", "{0}天");
        add("Single_Time_Hour", "{0} hours", "{0}小时");
        add("Single_Time_Minute", "{0} minutes", "{0}分钟");
        add("Single_Time_Second", "{0} seconds", "{0}秒");
        add("General_Time_Day", "{0}d", "{0}天");
        add("General_Time_Hour", "{0}h", "{0}时");
        add("General_Time_Minute", "{0}m", "{0}分");
        add("General_Time_Second", "{0}s", "{0}秒");
        LocalizationStringConfig::SetTextSource(std::make_shared<RowTextSource<Row>>(
            [this](std::string_view k) -> const Row * {
                // An unknown key gives null. The pointer to a found row stays good when more rows
                // are added, as map nodes don't move.
                auto it = rows.find(k);
                return it == rows.end() ? nullptr : &it->second;
            },
            [this](const std::function<void(const Row &)> &fn) {
                for (auto &[k, r] : rows)
                    fn(r);
            }));
    }
};

TEST_F(DurationTest, EnglishShowsTheTwoLargestUnitsWithASpace) {
    language("en");
    struct Case {
        // 3600 is one hour exactly and takes the long text, with no singular form: "1 hours".
        // 86460 has a minute over and takes the short one, though only the day is shown. 59.9 is
        // cut to 59, not rounded, while negative and undefined times count as 0. The format "00"
        // pads the numbers, so 125 gives 02m 05s.
        double seconds;
        const char *format;
        const char *expected;
    } cases[] = {
        {90061, "0", "1d 1h"}, // seconds and minutes are never shown after days and hours
        {86460, "0", "1d"},    // 1 day, 0 hours, 1 minute: the hour is zero, so the day alone
        {3600, "0", "1 hours"}, {3661, "0", "1h 1m"},           {59.9, "0", "59 seconds"},
        {0, "0", "0 seconds"},  {-42, "0", "0 seconds"},        {std::nan(""), "0", "0 seconds"},
        {125, "00", "02m 05s"}, {1e15, "0", "11574074074d 1h"}, // far beyond any timer, still no overflow
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatUtility::FormatTimeLocalize(c.seconds, c.format), c.expected) << c.seconds;
    // Without a format the result is the same as with "0".
    EXPECT_EQ(FormatUtility::FormatTime(90061), "1d 1h");
}

TEST_F(DurationTest, OtherLanguagesJoinUnitsWithoutASpace) {
    language("zh-Hans");
    // 90061 seconds are one day, one hour, one minute and one second; the last two are dropped
    // here as in English.
    EXPECT_EQ(FormatUtility::FormatTime(90061), "1天1时");
    EXPECT_EQ(FormatUtility::FormatTime(0), "0秒");
}

} // namespace
