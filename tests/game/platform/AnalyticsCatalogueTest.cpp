/*
 * Checks the events, user properties and counters that AnalyticsManager and SdkAnalyticsManager
 * produce around game start, launch and ad revenue. A test sets the answers of the fake game and
 * the clock, calls one entry point, then reads the recorded calls back by sink, name and
 * parameter. Parameters are compared by position as well as by key in places, so reordering them
 * fails a test. The recording grows until it is cleared, so a test that starts the game twice
 * either clears in between or expects totals for both starts.
 */
#include "tests/game/platform/AnalyticsFixture.h"

#include "game/framework/settings/configs/FeatureConfigs.h"

#include "engine/prefs/Prefs.h"

using namespace hh::testsupport;
using AppLogic::AnalyticEventPlatform;
using AppLogic::AnalyticsManager;
using AppLogic::AnalyticsValue;
using Type = cfg::Hearthold::GameCurrencyType;

namespace {

class AnalyticsCatalogue : public AnalyticsFixture {
protected:
    // Which alternative of the value: text, int, long, float, double, bool.
    static const char* typeOf(const AnalyticsValue& v) {
        // The entries must stand in the order of the value's alternatives, because index() picks
        // the entry directly. An alternative added to the type needs its name added here at the
        // same position, or the lookup runs past the end.
        static const char* names[] = {"text", "int", "long", "float", "double", "bool"};
        return names[v.index()];
    }
    // The property set of the game start.
    const AnalyticsCall& startProperties() {
        // Returns the earliest match as a reference into the recording, so it must be fetched
        // again after analytics.clear() or another game start.
        for (const auto& c : analytics.calls)
            if (c.sink == "set" && c.has("player_level")) return c;
        // Throwing fails the test with a message when no property set was sent, so callers need no
        // null check.
        throw std::runtime_error("no start properties");
    }
};

} // namespace

// The numbers set on the game are mostly different from each other, so a parameter filled from the
// wrong source shows up as a wrong value.
TEST_F(AnalyticsCatalogue, BaseParametersComeFirstInOrderWithTheirTypes) {
    game.currencies = {{Type::Cash, 1000}, {Type::Diamond, 20}, {Type::MedicalKit, 3}, {Type::WealthValue, 9}};
    game.level = 12;
    game.targetLevel = 2;
    game.online = 345;
    game.maxMap = 3;
    counters.SetAnalyticsData("total_up_area", 4);
    Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = false;   // a debug build with the console off
    AppLogic::AnalyticsParams p;
    AnalyticsManager::AddEasBaseParams(p);
    const std::vector<std::tuple<std::string, std::string, std::string>> want{
        {"map_id", "text", "2"},           {"rank", "text", "12"},
        {"current_cash", "long", "1000"},  {"current_gem", "long", "20"},
        {"current_petchip", "long", "3"},  {"current_wealth", "long", "9"},
        {"isdebug", "text", "online"},     {"tavi_userid", "text", "user-1"},
        {"client_version", "text", ""},    {"AccumulatedOnlineDuration", "int", "345"},
        {"total_up_area_new", "int", "4"}, {"total_up_item_new", "int", "0"},
        {"total_complete_ad_new", "int", "0"}, {"player_max_map_new", "int", "3"},
        {"total_iap_revenue_new", "double", "0"}};
    // Must stop the test on a mismatch: the loop indexes p by the length of want and would read
    // past a shorter list.
    ASSERT_EQ(p.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const auto& [key, type, value] = want[i];
        EXPECT_EQ(p[i].first, key);
        EXPECT_STREQ(typeOf(p[i].second), type.c_str()) << key;
        // For this key only the position and type are checked; the text in its row of the table is
        // never compared.
        if (key != "client_version") {
            EXPECT_EQ(AppLogic::AnalyticsValueText(p[i].second), value) << key;
        }
    }
}

// The mark for a sent property is a stored preference named "analytics_set_once_" plus the key, so
// an empty key would leave a mark made of the prefix alone.
TEST_F(AnalyticsCatalogue, SetOncePropertiesAreSentOncePerDeviceAndNeverForAnEmptyKey) {
    AnalyticsManager::ShuShuUserSetOnce("", std::string("x"));
    EXPECT_TRUE(analytics.calls.empty());
    EXPECT_FALSE(engine::prefs::hasKey("analytics_set_once_"));
    AnalyticsManager::OnNoAdChanged(false);
    // A different value for the same key still sends nothing, so the first value reported,
    // "False", is the one that stays.
    AnalyticsManager::OnNoAdChanged(true);
    ASSERT_EQ(analytics.calls.size(), 1u);
    EXPECT_EQ(analytics.calls[0].sink, "set_once");
    EXPECT_EQ(analytics.calls[0].text("no_ads"), "False");
    EXPECT_EQ(engine::prefs::getInt("analytics_set_once_no_ads"), 1);
}

TEST_F(AnalyticsCatalogue, ANewSaveReportsItsStartCurrenciesBeforeThePropertiesALoadedOneDoesNot) {
    game.newData = true;
    // The container is a sorted map, so the order written here has no influence on the order of
    // the two events expected below.
    game.currencies = {{Type::Diamond, 50}, {Type::Cash, 500}};
    AnalyticsManager::OnGameStart();
    auto names = analytics.names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "event:diamondget");
    EXPECT_EQ(names[1], "event:cashget");
    EXPECT_EQ(names[2], "set:player_level");
    EXPECT_EQ(analytics.calls[0].text("res_source"), "新玩家起始钻石");
    EXPECT_EQ(analytics.calls[0].text("obtained_amount"), "50") << "the table's start diamonds";
    EXPECT_FALSE(analytics.calls[0].has("purchase_id"));
    EXPECT_EQ(analytics.calls[1].text("res_source"), "新玩家起始现金");
    EXPECT_EQ(analytics.calls[1].text("obtained_amount"), "500");
    // The start cash is added to "total_get_cash" at this very start.
    auto* add = analytics.last("add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text("total_get_cash"), "500");

    // The balances of 50 and 500 stay set, so the missing events in the second start come from
    // newData alone. Without the clear, the two events of the first start would be counted again.
    analytics.clear();
    game.newData = false;
    AnalyticsManager::OnGameStart();
    EXPECT_EQ(analytics.count("event", "diamondget") + analytics.count("event", "cashget"), 0);
}

TEST_F(AnalyticsCatalogue, TheLoginCarriesTheBaseParametersAndCountsTheDaysOnce) {
    AnalyticsManager::OnGameStart();
    AnalyticsManager::OnGameStart();
    std::vector<const AnalyticsCall*> logins;
    for (const auto& c : analytics.calls)
        if (c.sink == "event" && c.name == "login") logins.push_back(&c);
    ASSERT_EQ(logins.size(), 2u);
    // The 15 base parameters take indexes 0 to 14, so is_first_login at 15 is the first of the two
    // that the login adds.
    EXPECT_EQ(logins[0]->params.size(), 17u);
    EXPECT_EQ(logins[0]->params[0].first, "map_id");
    EXPECT_EQ(logins[0]->params[15].first, "is_first_login");
    EXPECT_EQ(logins[0]->text("is_first_login"), "true");
    EXPECT_EQ(logins[1]->text("is_first_login"), "false");
    EXPECT_EQ(logins[1]->text("add_day"), "1");
    // Both starts fall on the fixture's date, and the second adds no further day; that is why its
    // add_day is still "1".
    EXPECT_EQ(counters.GetPlayerLoginDays().size(), 1u);
    EXPECT_TRUE(counters.GetPlayerLoginDays().contains("2026-03-10"));
    EXPECT_EQ(analytics.count("firebase", "first_open"), 1) << "the first-login app events go once per save";
}

TEST_F(AnalyticsCatalogue, TheSecondDayLoginGoesOnALaterDayWithinTwoDaysAndOnlyOnce) {
    game.firstLogin = utc(2026, 3, 10, 20);
    struct Start {
        std::int64_t now;
        int sent;   // "af_login2day" sent so far
    };
    for (auto [now, sent] : {Start{utc(2026, 3, 10, 20), 0},    // the very first start
                             Start{utc(2026, 3, 10, 23), 0},    // same UTC day
                             Start{utc(2026, 3, 12, 21), 0},    // more than 172,800 s later
                             Start{utc(2026, 3, 11, 1), 1},     // the next day, within two days
                             Start{utc(2026, 3, 11, 9), 1}}) {  // never twice
        // The recording is not cleared between rows, so each expected number is a running total.
        // The row on 12 March is 49 hours, or 176,400 s, after the first login and comes before
        // the successful one on purpose: once the event has gone out, a later row could stay
        // silent for that reason alone. The clock then moves back to 11 March 01:00, only 18,000 s
        // after the first login but on another UTC day.
        setNow(now);
        AnalyticsManager::OnGameStart();
        EXPECT_EQ(analytics.count("af", "af_login2day"), sent) << now;
    }
    EXPECT_TRUE(counters.IsAnalyticEventTriggered(AnalyticEventPlatform::AF, "af_login2day"));
}

TEST_F(AnalyticsCatalogue, ContinuousLoginDaysCountBackFromTodayToTheFirstGap) {
    AnalyticsManager::ReportGameStartUserSet();
    EXPECT_EQ(startProperties().text("continuous_login_days"), "1");
    EXPECT_EQ(startProperties().text("total_login_days"), "1");
    analytics.clear();
    // With today, 10 March, the run is 10, 9, 8 and stops at the missing 7, which gives 3
    // continuous days. The 6th still counts towards the total of 4.
    for (const char* day : {"2026-03-09", "2026-03-08", "2026-03-06"}) counters.GetPlayerLoginDays().insert(day);
    AnalyticsManager::ReportGameStartUserSet();
    const auto& p = startProperties();
    EXPECT_EQ(p.text("continuous_login_days"), "3");
    EXPECT_EQ(p.text("total_login_days"), "4");
    EXPECT_EQ(counters.GetPlayerLoginDays().size(), 3u) << "the stored days are not changed here";
    EXPECT_EQ(p.params.size(), 14u);
    // Date and time are joined without a space; 12:00:00 is the hour the fixture's clock starts
    // at.
    EXPECT_EQ(p.text("last_login_time"), "2026-03-1012:00:00");
    EXPECT_EQ(p.text("device_id"), "device-1");
}

TEST_F(AnalyticsCatalogue, AnAdRevenueOfZeroChangesNeitherTheWatchCountNorTheAccount) {
    AppLogic::SdkAnalyticsManager::OnAdRevenuePaid(0);
    EXPECT_EQ(counters.TotalAdWatchCount(), 0);
    EXPECT_EQ(game.adRevenue, 0);
    // The same call with revenue above zero moves both values, which shows that the zero above was
    // what held them back.
    AppLogic::SdkAnalyticsManager::OnAdRevenuePaid(0.25);
    EXPECT_EQ(counters.TotalAdWatchCount(), 1);
    EXPECT_DOUBLE_EQ(game.adRevenue, 0.25);
}

TEST_F(AnalyticsCatalogue, TheLaunchMilestonesAreKeptAndSentWithoutBaseParameters) {
    AnalyticsManager::OnGameInit(3, "加载数据表");
    ASSERT_EQ(AnalyticsManager::Events().size(), 1u);
    // The kept copy holds its parameters as text, while the call to the handler below carries the
    // same step as an int.
    EXPECT_EQ(AnalyticsManager::Events()[0].Params[0].second, "3");
    ASSERT_EQ(analytics.calls.size(), 1u);
    EXPECT_EQ(analytics.calls[0].params.size(), 2u);
    EXPECT_STREQ(typeOf(analytics.calls[0].params[0].second), "int");
}
