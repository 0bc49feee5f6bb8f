/*
 * Turns what happens in the game into analytics reports and hands them to SdkAnalyticsManager for
 * three receivers: ShuShu, AF and Firebase. Most ShuShu events pass through shushuBase, which puts
 * the player's common facts before the event's own values. Reports meant to go out once are
 * checked first, sent, and then marked in AnalyticsRecordManager, while single user properties use
 * a flag in the device prefs. Balances and counters are read at the moment of the report, so
 * callers change the state first and report afterwards. Init hooks up the ad callbacks, and
 * OnGameStart sends the reports of a session's start.
 */
#include "game/platform/AnalyticsManager.h"

#include "cfg/TbAdEvent.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/Tables.h"
#include "cfg/rows/AdEventInfo.h"
#include "cfg/rows/DefaultCurrency.h"
#include "cfg/rows/IAPItemInfo.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/platform/AdEventManager.h"
#include "game/platform/AnalyticsNeighbours.h"
#include "game/platform/AnalyticsRecordManager.h"
#include "game/platform/SdkConfig.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

#include <charconv>
#include <ctime>
#include <locale>
#include <set>
#include <stdexcept>

namespace AppLogic {

using cfg::Hearthold::AdEventId;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::LuckDropType;
using Nerith::Framework::AppTimeUtil;
using Nerith::Framework::DateTime;
using P = AnalyticsParams;
using AF = std::map<std::string, std::string>;

namespace {

// Lives in memory for the run. milestones keeps the game_init events for Events(), pageAdShowCount
// tells for each ad point whether its button show was already reported, and listening stops Init
// from adding its listeners twice.
struct CatalogueState {
    std::vector<AnalyticsEvent> milestones;
    std::map<AdEventId, int> pageAdShowCount;
    bool listening = false;
};

CatalogueState& state() { return engine::service<CatalogueState>(); }

// May be null; the helpers below take that into account, and so must direct users of the result.
AnalyticsRecordManager* counters() { return AnalyticsRecordManager::Instance(); }

// A missing record manager reads as 0, so a report is still sent with that value.
int counter(const std::string& key) {
    auto* r = counters();
    return r ? r->GetAnalyticsData(key) : 0;
}

void addCounter(const std::string& key) {
    if (auto* r = counters()) r->AddAnalyticsData(key, 1);
}

bool triggered(AnalyticEventPlatform platform, const std::string& id) {
    auto* r = counters();
    // Without a record manager nothing counts as triggered, and markTriggered then stores nothing,
    // so a once-only report goes out on each call.
    return r && r->IsAnalyticEventTriggered(platform, id);
}

void markTriggered(AnalyticEventPlatform platform, const std::string& id) {
    if (auto* r = counters()) r->RecordAnalyticEventTriggered(platform, id);
}

AnalyticsGameQueries& game() { return PlatformGame(); }

std::int64_t currency(GameCurrencyType type) { return game().GetCurrency(type); }

// Pads to two digits: 7 gives "07", 12 gives "12".
std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// This text is also the key of the login days, so OnGameStart, continuousDays and
// ReportGameStartUserSet must all use the same format or their dates no longer match.
std::string dateText(const DateTime& t) {
    return std::to_string(t.Year()) + "-" + two(t.Month()) + "-" + two(t.Day());
}

std::string timeText(const DateTime& t) {
    return dateText(t) + two(t.Hour()) + ":" + two(t.Minute()) + ":" + two(t.Second());
}

// Fills {0} and {1} of a pattern.
std::string fill(std::string pattern, const std::string& a, const std::string& b = {}) {
    // Replaces each occurrence of a tag; the 3 is the length of "{0}" and "{1}". With "10" for
    // both, "Lv_{0}_ACH达成{1}级" becomes "Lv_10_ACH达成10级". The search restarts at the front after
    // each replacement, so a value must not contain its own tag; the callers here pass plain
    // digits.
    for (auto [tag, value] : {std::pair<const char*, const std::string*>{"{0}", &a}, {"{1}", &b}})
        for (std::size_t at; (at = pattern.find(tag)) != std::string::npos;) pattern.replace(at, 3, *value);
    return pattern;
}

std::string floatText(float f) {
    char buf[32];
    // to_chars writes the shortest text that reads back as the same float and ignores the locale,
    // so 4.99f gives "4.99". The buffer is ample for any float, which is why the error code is not
    // read.
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    return std::string(buf, end);
}

std::string debugText() { return Nerith::Framework::DebugRoadsOpen() ? "debug" : "online"; }

// The page label of an ad point's reports: its row's label, else the ad point's name.
std::string pageLabel(AdEventId sid) {
    // The row may be missing, so it is checked before its label is read.
    const auto* row = cfg::TableManager::Tables().TbAdEvent().GetOrDefault(sid);
    if (row && !row->ShuShuEventEventPageParam.empty()) return row->ShuShuEventEventPageParam;
    return AdEventManager::GetVid(sid);
}

void shushu(const std::string& eventId, const P& param) { SdkAnalyticsManager::ShuShuEvent(eventId, param); }

// A product-analytics event with the base parameters first.
void shushuBase(const std::string& eventId, std::initializer_list<P::value_type> extra) {
    P param;
    // The base values must come first: the event's own values are appended behind them.
    AnalyticsManager::AddEasBaseParams(param);
    param.insert(param.end(), extra.begin(), extra.end());
    shushu(eventId, param);
}

// AF parameters are a map of texts, so numbers are turned into text before they get here; the P
// lists of the other two receivers carry typed values.
void af(const std::string& eventId, const AF& param = {}) { SdkAnalyticsManager::AFCustomEvent(eventId, param); }
void firebase(const std::string& eventId, const P& param = {}) {
    SdkAnalyticsManager::FirebaseCustomEvent(eventId, param);
}

// Looks at the shop page at the moment of the report. Closing the shop before reporting a purchase
// would change the answer.
std::string pageFrom() { return game().IsShopPageOpen() ? "商城内拉起的购买" : "商城外拉起的购买"; }
// An open shop page overrides the caller's show type with "2"; otherwise the type passes through
// unchanged.
std::string activeText(const std::string& showType) { return game().IsShopPageOpen() ? "2" : showType; }

void onAdShowSucc(const std::string& adPlatform, const std::string& adType, const std::string& placement,
                  double revenue) {
    engine::logInfo("OnAdShowSucc " + adPlatform + " " + adType + " " + placement);
    AnalyticsManager::OnAdStartEvent(adPlatform, placement);
    // The callback brings only the placement name, so the id is looked up again. A name that
    // matches no ad point is reported under OfflineReward.
    const AdEventId sid = AdEventManager::GetSid(placement);
    AnalyticsManager::OnAFAdsEvent("af_ad_start", sid, revenue);
    AnalyticsManager::OnFirebaseAdsEvent("fb_ad_start", sid, revenue);
}

void onAdRevenuePaid(double revenue) {
    // A callback without positive revenue adds neither to the watched ads nor to the revenue.
    if (revenue <= 0) return;
    if (auto* r = counters()) r->RecordAdWatched();
    game().AddAdRevenue(revenue);
}

// Counts the days from today backwards that are in the set; today counts as present.
int continuousDays(const Nerith::Framework::RecordHelper::OrderedSet<std::string>& days, const DateTime& today) {
    // Starts at 1 for today and walks back until the first missing day. If today is the 10th and
    // the set holds the 9th, 8th and 6th, the result is 3, because the gap on the 7th ends the
    // walk.
    int n = 1;
    for (DateTime d = today.AddDays(-1); days.contains(dateText(d)); d = d.AddDays(-1)) ++n;
    return n;
}

} // namespace

// --- Generic senders.

bool AnalyticsManager::CheckSetOnceValid(const std::string& key) {
    // True tells the caller not to send. An empty key is therefore refused here, before it could
    // leave a flag.
    if (key.empty()) return true;
    const std::string pref = "analytics_set_once_" + key;
    // The first call for "no_ads" finds no "analytics_set_once_no_ads", stores it and returns
    // false, so the caller sends; later calls return true.
    if (engine::prefs::hasKey(pref)) return true;
    engine::prefs::setInt(pref, 1);
    // Saved at once, before the caller sends, so the flag is not left waiting for a later save.
    engine::prefs::save();
    return false;
}

void AnalyticsManager::ShuShuUserSetOnce(const std::string& key, const std::string& value) {
    if (CheckSetOnceValid(key)) return;
    SdkAnalyticsManager::ShuShuUserSetOnce({{key, value}});
}

void AnalyticsManager::ShuShuUserSetOnce(const std::string& key, float value) {
    if (CheckSetOnceValid(key)) return;
    SdkAnalyticsManager::ShuShuUserSetOnce({{key, value}});
}

void AnalyticsManager::ShuShuUserSetOnce(const P& param) {
    // Unlike the two keyed overloads, this one looks at no flag in the prefs: each call with a
    // non-empty list is passed on.
    if (!param.empty()) SdkAnalyticsManager::ShuShuUserSetOnce(param);
}

void AnalyticsManager::ShuShuUserSet(const std::string& key, const std::string& value) {
    SdkAnalyticsManager::ShuShuUserSet({{key, value}});
}

void AnalyticsManager::ShuShuUserSet(const std::string& key, int value) {
    SdkAnalyticsManager::ShuShuUserSet({{key, std::int32_t{value}}});
}

void AnalyticsManager::ShuShuUserSet(const P& param) {
    if (!param.empty()) SdkAnalyticsManager::ShuShuUserSet(param);
}

void AnalyticsManager::ShuShuUserAdd(const std::string& key, std::int64_t value) {
    SdkAnalyticsManager::ShuShuUserAdd({{key, value}});
}

void AnalyticsManager::ShuShuUserAdd(const std::string& key, float value) {
    SdkAnalyticsManager::ShuShuUserAdd({{key, value}});
}

void AnalyticsManager::OnAFCustomEvent(const std::string& eventId) { af(eventId); }

void AnalyticsManager::OnAFCustomEventOnce(const std::string& eventId) {
    // The mark is stored under the AF platform, so the same id under ShuShu or Firebase does not
    // block it.
    if (triggered(AnalyticEventPlatform::AF, eventId)) return;
    af(eventId);
    markTriggered(AnalyticEventPlatform::AF, eventId);
}

void AnalyticsManager::OnAFGuide(const std::string& afEventName) { af(afEventName); }
void AnalyticsManager::OnFireBaseGuide(const std::string& fireBaseEventName) { firebase(fireBaseEventName); }

bool AnalyticsManager::IsInTimePass(int seconds) {
    // Without an account there is no first login to measure from, so the answer is no.
    if (!game().HasAccount()) return false;
    // The limit itself still counts: with 172800 seconds, a login exactly that long ago passes and
    // one a second older does not.
    return AppTimeUtil::GetNowSecond() - game().GetFirstLoginTimestamp() <= seconds;
}

// Appends to the given list, so callers run it on an empty one before adding their own values. The
// counters are read here: a method that raises one of them before the call reports the new total,
// and one that raises it afterwards reports the old.
void AnalyticsManager::AddEasBaseParams(P& param) {
    auto& g = game();
    param.emplace_back("map_id", std::to_string(g.TargetLevelId()));
    param.emplace_back("rank", std::to_string(g.GlobalPlayerLevel()));
    param.emplace_back("current_cash", currency(GameCurrencyType::Cash));
    param.emplace_back("current_gem", currency(GameCurrencyType::Diamond));
    param.emplace_back("current_petchip", currency(GameCurrencyType::MedicalKit));
    param.emplace_back("current_wealth", currency(GameCurrencyType::WealthValue));
    param.emplace_back("isdebug", debugText());
    param.emplace_back("tavi_userid", g.UserId());
    param.emplace_back("client_version", engine::app::version());
    param.emplace_back("AccumulatedOnlineDuration", std::int32_t{g.AccumulatedOnlineDuration()});
    param.emplace_back("total_up_area_new", std::int32_t{counter("total_up_area")});
    param.emplace_back("total_up_item_new", std::int32_t{counter("total_up_item")});
    param.emplace_back("total_complete_ad_new", std::int32_t{counter("total_complete_ad")});
    param.emplace_back("player_max_map_new", std::int32_t{g.GetMaxMapLevel()});
    auto* r = counters();
    param.emplace_back("total_iap_revenue_new", r ? r->GetIapRevenueForEditor() : 0.0);
}

// --- Start-up and run reports.

void AnalyticsManager::Init() {
    // exchange sets the flag and returns its former value in one step. A second call leaves here,
    // since doubled listeners would report each ad start and add each ad's revenue twice.
    if (std::exchange(state().listening, true)) return;
    SdkAnalyticsManager::onAdShowSucc().add(onAdShowSucc);
    SdkAnalyticsManager::onAdClicked().add([](const std::string& p, const std::string& t, const std::string& id) {
        engine::logInfo("OnAdClicked " + p + " " + t + " " + id);
    });
    SdkAnalyticsManager::onPurchaseVerifyFinish().add([](const std::string&) {});
    SdkAnalyticsManager::onAdRevenuePaid().add(onAdRevenuePaid);
    SdkAnalyticsManager::onRemoteConfigActive().add([] {});
    // Numbers and dates sent as text use a full stop and the Gregorian calendar whatever the device's language.
    std::locale::global(std::locale::classic());
}

void AnalyticsManager::OnGameInit(int initID, const std::string& initStr) {
    // Kept for Events() as well as sent. The kept copy holds the id as text, the sent one as a
    // number, and neither has the base parameters.
    state().milestones.push_back({"game_init", {{"initID", std::to_string(initID)}, {"initStr", initStr}}});
    shushu("game_init", {{"initID", std::int32_t{initID}}, {"initStr", initStr}});
}

void AnalyticsManager::OnGameStart() {
    auto& g = game();
    // A new save already holds its starting currencies, so they are reported as gains here. The
    // diamonds are taken from the config table, the cash from the balance.
    if (g.IsNewData()) {
        for (const auto& entry : cfg::TableManager::Tables().TbGlobalSystemConfig().DefaultAccountCurrency()) {
            if (!entry || entry->CurrencyType != GameCurrencyType::Diamond) continue;
            std::int64_t amount = 0;
            const auto& text = entry->CurrencyValue;
            // from_chars leaves amount at 0 when the text does not start with a number or the
            // number does not fit, and the check below then skips the report. It stops at the
            // first character that is not a digit, so "100x" would count as 100.
            std::from_chars(text.data(), text.data() + text.size(), amount);
            if (amount > 0) OnGemGet("新玩家起始钻石", amount, nullptr);
        }
        const std::int64_t cash = currency(GameCurrencyType::Cash);
        // OnCashGet also adds the amount to the pending cash sum, so it has to run before that sum
        // is consumed further down.
        if (cash > 0) OnCashGet("新玩家起始现金", cash);
    }
    // Runs before today is stored among the login days; it works on its own copy with today added,
    // so its day counts are right all the same.
    ReportGameStartUserSet();
    // Cash gains are not sent to the user total one by one: OnCashGet collects them, and the sum
    // goes out here as a single addition, skipped when it is zero.
    if (auto* r = counters())
        if (const std::int64_t pending = r->ConsumePendingTotalGetCashUserAdd(); pending > 0)
            ShuShuUserAdd("total_get_cash", pending);
    // The time since the process started, sent as text. The prefs flag behind the keyed overload
    // lets only the first start on the device through.
    ShuShuUserSetOnce("first_loading_times", floatText(static_cast<float>(engine::time().realtimeSinceStartup())));

    // The login, with today added to the login days.
    const std::string today = TodayText();
    // These values stand when there is no record manager: a first login with one day.
    bool first = true;
    int days = 1;
    if (auto* r = counters()) {
        // Must be read before the insert below, after which the set is never empty.
        first = r->GetPlayerLoginDays().empty();
        r->GetPlayerLoginDays().insert(today);
        // The set holds each date once, so a second start on the same day does not raise the
        // count.
        days = static_cast<int>(r->GetPlayerLoginDays().size());
    }
    shushuBase("login", {{"is_first_login", first}, {"add_day", std::int32_t{days}}});

    // The second-day login: a later UTC day than the first login, within two days of it.
    const std::int64_t firstLogin = g.GetFirstLoginTimestamp();
    // Both conditions are needed. With a first login at 23:00 UTC on day 1, a start at 00:30 on
    // day 2 is only 5400 seconds later but on a new day, so it counts; a start at 23:30 on day 1
    // does not. A start at 22:00 on day 3 is 169200 seconds later and still inside the limit.
    const bool laterDay = firstLogin > 0 && AppTimeUtil::GetDaysPass(firstLogin, AppTimeUtil::GetNowSecond()) >= 1;
    if (laterDay && IsInTimePass(172800) && !triggered(AnalyticEventPlatform::AF, "af_login2day")) {
        af("af_login2day");
        markTriggered(AnalyticEventPlatform::AF, "af_login2day");
    }

    // One mark covers the three events, so they go out together or not at all.
    if (!triggered(AnalyticEventPlatform::Friebase, "FirebaseFirstLogin")) {
        firebase("first_open");
        firebase("completed_registration");
        firebase("log_in");
        markTriggered(AnalyticEventPlatform::Friebase, "FirebaseFirstLogin");
    }
}

void AnalyticsManager::ReportGameStartUserSet() {
    auto& g = game();
    // Taken once, so the last login time and the day counts below describe the same moment.
    const DateTime now = AppTimeUtil::GetNowDateTime();
    std::string firstLoginTime;
    if (const std::int64_t first = g.GetFirstLoginTimestamp(); first > 0) {
        // The device's local time, as the first login was always reported.
        const std::time_t t = static_cast<std::time_t>(first);
        std::tm local{};
        // Writes into the caller's own tm instead of a shared static one.
        localtime_r(&t, &local);
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 stand for March 2024.
        firstLoginTime = timeText(DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                                 local.tm_min, local.tm_sec, Nerith::Framework::DateTimeKind::Local));
    } else {
        // No first login is stored yet, so the current time is reported in its place.
        firstLoginTime = timeText(now);
    }
    Nerith::Framework::RecordHelper::OrderedSet<std::string> days;
    // A copy: adding today here must not touch the record, because OnGameStart still has to see
    // whether the set was empty.
    if (auto* r = counters()) days = r->GetPlayerLoginDays();
    days.insert(dateText(now));
    // All values go out in one call. The total of login days is the size of the copied set, so it
    // includes today even before OnGameStart stores it.
    SdkAnalyticsManager::ShuShuUserSet({
        {"player_level", std::int32_t{g.GlobalPlayerLevel()}},
        {"last_gem", currency(GameCurrencyType::Diamond)},
        {"last_cash", currency(GameCurrencyType::Cash)},
        {"device_id", g.DeviceId()},
        {"isdebug", debugText()},
        {"client_version", engine::app::version()},
        {"tavi_userid", g.UserId()},
        {"tenant_sign_total_count", std::int32_t{counter("tenant_sign_total_count")}},
        {"tenant_renew_total_count", std::int32_t{counter("tenant_renew_total_count")}},
        {"tenant_terminate_total_count", std::int32_t{counter("tenant_terminate_total_count")}},
        {"last_login_time", timeText(now)},
        {"first_login_time", firstLoginTime},
        {"continuous_login_days", std::int32_t{continuousDays(days, now)}},
        {"total_login_days", static_cast<std::int32_t>(days.size())},
    });
}

// The keyed overload checks the prefs, so only the first exit on a device sends the level.
void AnalyticsManager::OnGameExit() { ShuShuUserSetOnce("first_exist_rank", std::to_string(game().GlobalPlayerLevel())); }

void AnalyticsManager::OnNoAdChanged(bool isNoAd) { ShuShuUserSetOnce("no_ads", std::string(isNoAd ? "True" : "False")); }

void AnalyticsManager::OnThirdBind() { ShuShuUserSet("thirdid", game().ThirdId()); }

// --- Ads.

void AnalyticsManager::ShuShuVideo(AdEventId sid, const std::string& adsStatus, const std::string&, double adsRevenue) {
    // Players without ads produce none of the ShuShu ad events. The AF and Firebase variants below
    // do not make this check themselves.
    if (game().IsNoAds()) return;
    P param;
    AddEasBaseParams(param);
    param.emplace_back("event_page", pageLabel(sid));
    // A price of 0 means none is known or wanted, and the key is then left out instead of being
    // sent as 0.
    if (adsRevenue > 0) param.emplace_back("ad_price", adsRevenue);
    shushu(adsStatus, param);
}

void AnalyticsManager::OnAFAdsEvent(const std::string& eventId, AdEventId sid, double revenue) {
    AF param{{"af_ad_id", pageLabel(sid)}};
    // As with ad_price, the revenue key appears only for a positive amount.
    if (revenue > 0) param.emplace("af_revenue", AnalyticsValueText(revenue));
    af(eventId, param);
}

void AnalyticsManager::OnFirebaseAdsEvent(const std::string& eventId, AdEventId sid, double revenue) {
    P param{{"firebase_ad_id", pageLabel(sid)}};
    if (revenue > 0) param.emplace_back("firebase_ad_revenue", revenue);
    firebase(eventId, param);
}

void AnalyticsManager::OnRewardVideoBtnShow(AdEventId sid) {
    // operator[] creates a missing entry with 0, so an ad point never seen before counts as not
    // yet shown.
    int& count = state().pageAdShowCount[sid];
    if (count != 0) return;
    // The count goes from 0 to 1 and stays there until ResetPageAdShowCount, so several buttons of
    // one ad point, or one that registers again, give a single show report.
    ++count;
    ShuShuVideo(sid, "ss_ad_show_button", "", 0);
}

// Called when a button leaves the display and when a video starts; either way the next registered
// button reports a show again.
void AnalyticsManager::ResetPageAdShowCount(AdEventId sid) { state().pageAdShowCount[sid] = 0; }

int AnalyticsManager::PageAdShowCount(AdEventId sid) { return state().pageAdShowCount[sid]; }

void AnalyticsManager::OnAdButtonClick(AdEventId sid) {
    // One click, three receivers. The zero revenue keeps the price keys out of all three events.
    ShuShuVideo(sid, "ss_ad_click", "", 0);
    OnAFAdsEvent("af_ad_click", sid, 0);
    OnFirebaseAdsEvent("fb_ad_click_button", sid, 0);
}

void AnalyticsManager::OnAdStartEvent(const std::string& adPlatform, const std::string& placement) {
    const AdEventId sid = AdEventManager::GetSid(placement);
    ShuShuVideo(sid, "ss_ad_start", adPlatform, 0);
    if (auto* r = counters()) r->SetAnalyticsInfo(AnalyticsInfoType::Add, "VideoRewardTotalCount", 1);
    // Starting the video closes this round of the button: its next appearance is a new offer and
    // is reported as one.
    ResetPageAdShowCount(sid);
}

void AnalyticsManager::OnAdEndReward(AdEventId sid, bool isFake, double adsPrice) {
    // A fake completion reports nothing and raises no counter.
    if (isFake) return;
    // Sent before the counter is raised below, so total_complete_ad_new in this event does not
    // include the ad just finished: the first completed ad reports 0.
    ShuShuVideo(sid, "ss_ad_end", "", adsPrice);
    if (!game().IsNoAds())
        ShuShuUserSetOnce(P{{"first_complete_ad_date", NowTimeText()},
                            {"first_complete_ad_level", std::int32_t{game().GlobalPlayerLevel()}},
                            {"first_complete_ad_id", pageLabel(sid)}});
    addCounter("total_complete_ad");
    // The price is left at 0 here and in the next line, and goes to Firebase through
    // FirebaseAdEvent instead.
    OnAFAdsEvent("af_ad_end", sid, 0);
    OnFirebaseAdsEvent("fb_ad_end", sid, 0);
    SdkAnalyticsManager::FirebaseAdEvent(adsPrice);
}

// --- Currencies and items.

void AnalyticsManager::OnCashGet(const std::string& source, std::int64_t number) {
    // The balance must already include the gain, because the old value is worked out backwards:
    // 150 now after gaining 50 gives last_cash 100 and new_cash 150.
    const std::int64_t now = currency(GameCurrencyType::Cash);
    shushuBase("cashget", {{"res_source", source}, {"obtained_amount", number}, {"last_cash", now - number},
                           {"new_cash", now}});
    // Only collected here; the sum is sent to the user total at the next OnGameStart.
    if (auto* r = counters()) r->AddPendingTotalGetCashUserAdd(number);
}

void AnalyticsManager::OnCashConsume(const std::string& source, std::int64_t number) {
    // The spend must already be taken off: 70 now after spending 30 gives last_cash 100.
    const std::int64_t now = currency(GameCurrencyType::Cash);
    shushuBase("cashuse", {{"res_source", source}, {"consumed_amount", number}, {"last_cash", now + number},
                           {"new_cash", now}});
}

void AnalyticsManager::OnGemGet(const std::string& source, std::int64_t number,
                                const cfg::Hearthold::IAPItemInfo* iapItemInfo) {
    // Same rule as for cash: the diamonds are added before the report is made.
    const std::int64_t now = currency(GameCurrencyType::Diamond);
    P param;
    AddEasBaseParams(param);
    param.emplace_back("res_source", source);
    param.emplace_back("obtained_amount", number);
    // Present only for gains that come from a store item; the starting diamonds, for example, pass
    // null.
    if (iapItemInfo) param.emplace_back("purchase_id", iapItemInfo->Sku());
    param.emplace_back("last_diamond", now - number);
    param.emplace_back("new_diamond", now);
    shushu("diamondget", param);
}

void AnalyticsManager::OnGemConsume(const std::string& source, std::int64_t number) {
    const std::int64_t now = currency(GameCurrencyType::Diamond);
    // Reported after the diamonds are taken off, so last_diamond adds the amount back.
    shushuBase("diamonduse", {{"res_source", source}, {"consumed_amount", number}, {"last_diamond", now + number},
                              {"new_diamond", now}});
    // The first diamond spend of the save, once on each of the two sinks.
    if (!triggered(AnalyticEventPlatform::Friebase, "first_diamonduse")) {
        firebase("first_diamonduse", {{"res_source", source}, {"consumed_amount", number}});
        markTriggered(AnalyticEventPlatform::Friebase, "first_diamonduse");
    }
    if (!triggered(AnalyticEventPlatform::AF, "first_diamonduse")) {
        af("first_diamonduse", {{"res_source", source}, {"consumed_amount", std::to_string(number)}});
        markTriggered(AnalyticEventPlatform::AF, "first_diamonduse");
    }
}

void AnalyticsManager::OnExpCardGet(const std::string& resource, std::int64_t num) {
    shushuBase("expcardget", {{"resource", resource}, {"num", num}});
}

void AnalyticsManager::OnExpCardUse(const std::string& resource, std::int64_t num) {
    shushuBase("expcarduse", {{"resource", resource}, {"num", num}});
}

void AnalyticsManager::OnCardPackget(const std::string& resSource, int obtainedAmount, int l1, int l2, int l3) {
    shushuBase("newcardpackget", {{"res_source", resSource}, {"obtained_amount", std::int32_t{obtainedAmount}},
                                  {"cardpack_level1", std::int32_t{l1}}, {"cardpack_level2", std::int32_t{l2}},
                                  {"cardpack_level3", std::int32_t{l3}}});
}

void AnalyticsManager::OnChatReward(const std::string& rewardType, std::int64_t rewardNum) {
    shushuBase("ChatReward", {{"reward_type", rewardType}, {"reward_num", rewardNum}});
}

// --- Player level.

void AnalyticsManager::OnScoreValueUp(int levelDelta, const std::string& levelSourse) {
    // The level has to be raised before this is called; the old rank is derived as level minus
    // levelDelta, so level 12 with a delta of 2 reports 10 and 12.
    const int level = game().GlobalPlayerLevel();
    // Level 0 is treated as no level, and nothing is reported.
    if (level == 0) return;
    // Runs before the check below because it keeps marks of its own and must not depend on the
    // level-up mark.
    OnScoreAchieve(level);
    // The id holds the level, so each level is reported once, whatever the source of the gain.
    const std::string id = "score_level_up" + std::to_string(level);
    if (triggered(AnalyticEventPlatform::ShuShu, id)) return;
    shushuBase("globle_player_level_up_event",
               {{"last_levelup_date_event", NowTimeText()}, {"last_rank_event", std::int32_t{level - levelDelta}},
                {"new_rank_event", std::int32_t{level}}, {"level_sourse_event", levelSourse}});
    markTriggered(AnalyticEventPlatform::ShuShu, id);
}

void AnalyticsManager::OnScoreAchieve(int playerLevel) {
    static const std::set<int> kLevels{10, 13, 18, 25, 40, 50, 80};
    // Only the level passed in is compared with the list; levels passed on the way to it are not
    // looked at.
    if (!kLevels.count(playerLevel)) return;
    const std::string level = std::to_string(playerLevel);
    // For level 10 the mark is "Key_Level_ACH_10", the ShuShu text "Lv_10_ACH达成10级" and the AF
    // event "af_Lv_10_ACH".
    const std::string id = "Key_Level_ACH_" + level;
    if (!triggered(AnalyticEventPlatform::ShuShu, id)) {
        shushu("Key_Level_ACH", {{"Lv_ACH", fill("Lv_{0}_ACH达成{1}级", level, level)}});
        markTriggered(AnalyticEventPlatform::ShuShu, id);
    }
    // Stands outside the check above because AF has its own mark, tested inside the call.
    OnAFCustomEventOnce(fill("af_Lv_{0}_ACH", level));
}

// --- Building and home.

void AnalyticsManager::OnAreaItemLeUp(bool isArea, cfg::Hearthold::DevZoneType zone,
                                      std::optional<cfg::Hearthold::FacilityType> facility, int levelId) {
    // Raised before the event is built, so this upgrade is in its totals: the fifth area upgrade
    // reports 5, both in total_up_area and in the base total_up_area_new.
    addCounter(isArea ? "total_up_area" : "total_up_item");
    // Without a facility the upgrade belongs to the zone itself, and item_id repeats the zone's
    // name.
    shushuBase("levelup", {{"levelup_type", std::string(isArea ? "区域" : "设施")},
                           {"area", std::string(cfg::Hearthold::EnumName(zone))},
                           {"item_id", std::string(facility ? cfg::Hearthold::EnumName(*facility)
                                                            : cfg::Hearthold::EnumName(zone))},
                           {"level_id", std::int32_t{levelId}},
                           {"active_time_taken", std::int32_t{game().AccumulatedOnlineDuration()}},
                           {"total_up_area", std::int32_t{counter("total_up_area")}},
                           {"total_up_item", std::int32_t{counter("total_up_item")}}});
}

void AnalyticsManager::OnHomeLevelUp(bool isArea, cfg::Hearthold::HomeDevZoneType zone,
                                     std::optional<cfg::Hearthold::HomeFacilityType> facility, int levelId) {
    // The home keeps counters of its own. The event's totals come from them, while the base
    // parameters in the same event still carry the figures of the ordinary areas and facilities.
    addCounter(isArea ? "home_total_up_area" : "home_total_up_item");
    shushuBase("homelevelup", {{"home_levelup_type", std::string(isArea ? "区域" : "设施")},
                               {"home_area", std::string(cfg::Hearthold::EnumName(zone))},
                               {"home_item_id", std::string(facility ? cfg::Hearthold::EnumName(*facility)
                                                                     : cfg::Hearthold::EnumName(zone))},
                               {"level_id", std::int32_t{levelId}},
                               {"active_time_taken", std::int32_t{game().AccumulatedOnlineDuration()}},
                               {"total_up_area", std::int32_t{counter("home_total_up_area")}},
                               {"total_up_item", std::int32_t{counter("home_total_up_item")}}});
}

void AnalyticsManager::OnCarGet(int carId) { shushuBase("carget", {{"car_id", std::int32_t{carId}}}); }
void AnalyticsManager::OnCarSell(int carId) { shushuBase("carsell", {{"car_id", std::int32_t{carId}}}); }

// --- Levels and the world map.

void AnalyticsManager::OnMapSwitch(const std::string& actionName, int targetLevelId) {
    shushuBase("newmapsystem", {{"action_name", actionName}, {"target_map", std::int32_t{targetLevelId}}});
}

void AnalyticsManager::maxmap(int playerMaxMap) {
    shushuBase("maxmap", {{"player_max_map", std::int32_t{playerMaxMap}}});
    // Besides the event, the figure is kept as a user property, which a later call overwrites.
    ShuShuUserSet("player_max_map", playerMaxMap);
}

void AnalyticsManager::OnMapSwitchEvent(const std::string& switchSource, int fromLevelId, int toLevelId) {
    shushuBase("mapswitchevent", {{"switch_source", switchSource}, {"toLevelId", std::int32_t{toLevelId}},
                                  {"fromLevelId", std::int32_t{fromLevelId}}});
    // Only the step from level 2 to level 1 counts as going back. That switch can send three
    // events: the switch itself, the first return, and the first entry of level 1, the last two
    // once each.
    if (fromLevelId == 2 && toLevelId == 1) OnFirstBackMap1();
    OnFirstEnterNewMap(toLevelId);
}

void AnalyticsManager::OnFirstBackMap1() {
    if (triggered(AnalyticEventPlatform::ShuShu, "firstbackmap1")) return;
    shushuBase("firstbackmap1", {{"first_back", std::string("首次从关卡2切回关卡1")}});
    // Marked after the send, as with the other once-only reports.
    markTriggered(AnalyticEventPlatform::ShuShu, "firstbackmap1");
}

void AnalyticsManager::OnFirstEnterNewMap(int toLevelId) {
    // One mark per level, so entering level 3 for the first time is reported even after level 2
    // was.
    const std::string id = "OnFirstEnterNewMap" + std::to_string(toLevelId);
    if (triggered(AnalyticEventPlatform::ShuShu, id)) return;
    shushuBase("FirstEnterNewMap", {{"FirstEnterNewMap", std::int32_t{toLevelId}}});
    markTriggered(AnalyticEventPlatform::ShuShu, id);
}

namespace {
void keyLevelSwitch(int target, const char* act, const char* afPattern) {
    // Levels other than 2 and 3 send nothing to either receiver.
    if (target != 2 && target != 3) return;
    const std::string level = std::to_string(target);
    // ShuShu gets this on each call, AF only the first time per pattern and level. Buying level 2
    // gives "Buy_Level_2购买新关卡2" and "af_Buy_Level_2".
    shushuBase("Key_Level_Switch", {{"Level_Act", fill(act, level, level)}});
    AnalyticsManager::OnAFCustomEventOnce(fill(afPattern, level));
}
} // namespace

void AnalyticsManager::OnKeyLevelSwitch_Click(int targetLevelId) {
    // The AF pattern also forms the once-only mark, so click, buy and entry need different
    // patterns; sharing one would silence the later steps.
    keyLevelSwitch(targetLevelId, "Click_Buy_Level_{0}点击购买新关卡{1}", "af_Click_Buy_Level_{0}");
}
void AnalyticsManager::OnKeyLevelSwitch_Buy(int targetLevelId) {
    keyLevelSwitch(targetLevelId, "Buy_Level_{0}购买新关卡{1}", "af_Buy_Level_{0}");
}
void AnalyticsManager::OnKeyLevelSwitch_Entry(int targetLevelId) {
    keyLevelSwitch(targetLevelId, "Enter_Level_{0}点击按钮进入新关卡{1}", "af_Enter_Level_{0}");
}

// --- Shop and purchases.

void AnalyticsManager::OnShopEnter(const std::string& enterPath) {
    shushuBase("shopenter", {{"enter_path", enterPath}});
    firebase("to_ol_store");
}

void AnalyticsManager::OnBuyButtonClick(const std::string& purchaseId, const std::string& purchaseName) {
    // page_from is read as the click is reported, so the shop page has to be still in the state
    // the click came from.
    shushuBase("buybuttonclicknew", {{"purchase_id", purchaseId}, {"purchase_name", purchaseName},
                                     {"page_from", pageFrom()}});
}

void AnalyticsManager::OnAFBuyButtonClickEvent(const std::string& afContentId, const std::string& afItemName) {
    af("af_purchase_click", {{"af_content_id", afContentId}, {"af_item_name", afItemName}});
}

void AnalyticsManager::OnIAPExposure(const std::string& showType, const std::string& purchaseId,
                                     const std::string& purchaseName) {
    // The show type is sent as given here and in OnIAPButtonClick; only the purchase result and
    // the purchase error replace it with "2" while the shop is open.
    shushuBase("IAP_Exposure", {{"Is_Active", showType}, {"purchase_id", purchaseId}, {"purchase_name", purchaseName}});
}

void AnalyticsManager::OnIAPButtonClick(const std::string& showType, const std::string& purchaseId,
                                        const std::string& purchaseName) {
    shushuBase("IAP_Button_Click",
               {{"Is_Active", showType}, {"purchase_id", purchaseId}, {"purchase_name", purchaseName}});
}

void AnalyticsManager::OnMainpageGift(const std::string& purchaseId, const std::string& purchaseName) {
    shushuBase("mainpagepackage", {{"purchase_id", purchaseId}, {"purchase_name", purchaseName}});
}

void AnalyticsManager::OnShowPass(int passId) { shushuBase("showpass", {{"pass_id", std::int32_t{passId}}}); }

void AnalyticsManager::OnShopPurchase(const std::string& showType, const std::string& purchaseId,
                                      const std::string& purchasePrice, const std::string& purchaseOrderId,
                                      float dollar, const std::string& purchaseName) {
    // Is_Active and page_from both depend on the shop page at this moment, so the report belongs
    // before any closing of the shop.
    shushuBase("shoppurchasesucess", {{"Is_Active", activeText(showType)}, {"purchase_id", purchaseId},
                                      {"purchase_price", purchasePrice}, {"purchase_order_id", purchaseOrderId},
                                      {"dollar", dollar}, {"purchase_name", purchaseName}, {"page_from", pageFrom()}});
    firebase("in_app_purchase_firebase", {{"user_id", game().UserId()}, {"product_id", purchaseId},
                                          {"currency", std::string("USD")}, {"value", double{dollar}}});
    // AF hears of a purchase only when the order id is exactly 20 characters long. Any other
    // length leaves a warning in the log, while the ShuShu and Firebase reports above have already
    // gone out.
    if (purchaseOrderId.size() == 20) {
        af("af_purchase", {{"af_content_id", purchaseId}, {"af_item_name", purchaseName}, {"af_quantity", "1"},
                           {"af_currency", "USD"}, {"af_revenue", floatText(dollar)}});
    } else {
        engine::logWarning("无效订单，未上报AF数据，purchase_id:" + purchaseId);
    }
}

void AnalyticsManager::OnPurchaseError(const std::string& showType, const std::string& purchaseId,
                                       const std::string& errCode, const std::string& errMsg,
                                       const std::string& purchaseName) {
    shushuBase("purchaserrornew", {{"Is_Active", activeText(showType)}, {"purchase_id", purchaseId},
                                   {"errCode", errCode}, {"errMsg", errMsg}, {"purchase_name", purchaseName},
                                   {"page_from", pageFrom()}});
    // Sent for each error code alike; the code and message travel only in the ShuShu event.
    firebase("purchase_canceled");
}

void AnalyticsManager::OnAFPurchaseErrorEvent(const std::string& afContentId, const std::string& afItemName,
                                              const std::string& errCode, const std::string& errMsg) {
    // Code and message share one text with a space between them: "7" and "timeout" become "7
    // timeout".
    af("af_purchase_fail", {{"af_content_id", afContentId}, {"af_item_name", afItemName},
                            {"af_purchasefail_reason", errCode + " " + errMsg}});
}

// --- Tenants.

void AnalyticsManager::OnSignTenant(int tenantId) {
    // Two counters rise: the total, which ReportGameStartUserSet sends, and one for this tenant.
    addCounter("tenant_sign_total_count");
    const std::string key = "signtenant" + std::to_string(tenantId);
    addCounter(key);
    // Read after the increment, so the second signing of tenant 7 finds 2 under "signtenant7" and
    // reports it.
    shushuBase("signtenant", {{"sign_amount", std::int32_t{counter(key)}}, {"tenant_id", std::int32_t{tenantId}}});
}

void AnalyticsManager::OnUpgradeTenant(int tenantId, int tenantLevel) {
    shushuBase("upgradetenant", {{"tenant_level", std::int32_t{tenantLevel}}, {"tenant_id", std::int32_t{tenantId}}});
}

void AnalyticsManager::OnReNewContract(const std::string& extendWays, int tenantId) {
    P param;
    AddEasBaseParams(param);
    param.emplace_back("extend_ways", extendWays);
    // With -1 the event goes out without a tenant id and the renewal counter stays as it is.
    if (tenantId != -1) {
        param.emplace_back("tenant_id", std::int32_t{tenantId});
        addCounter("tenant_renew_total_count");
    }
    shushu("extend", param);
}

void AnalyticsManager::OnTerminate(const std::string& terminateWays, int tenantId) {
    // Raised on each call, whatever the id; there is no -1 case as in OnReNewContract.
    addCounter("tenant_terminate_total_count");
    shushuBase("terminate", {{"terminate_ways", terminateWays}, {"tenant_id", std::int32_t{tenantId}}});
}

void AnalyticsManager::OnTenantMax(const std::string& maxWays) { shushuBase("tenantmax", {{"max_ways", maxWays}}); }

void AnalyticsManager::OnIntimacyBuy() { shushuBase("intimacybuy", {{"buy_num", std::string("好感度快捷购买成功")}}); }

void AnalyticsManager::Onviptenantunlock(int tenantId) {
    shushuBase("viptenantunlock", {{"tenant_id", std::int32_t{tenantId}}});
}

void AnalyticsManager::ReportMaxTenantNumUserProfile() {
    using Q = cfg::Hearthold::TenantQualityType;
    auto& g = game();
    // Sends user properties, not an event: the top-level tenants of the qualities D to A and their
    // total in one call.
    SdkAnalyticsManager::ShuShuUserSet({{"tenant_maxd_d", std::int32_t{g.GetMaxLevelTenamtNumByQuality(Q::D)}},
                                        {"tenant_maxd_c", std::int32_t{g.GetMaxLevelTenamtNumByQuality(Q::C)}},
                                        {"tenant_maxd_b", std::int32_t{g.GetMaxLevelTenamtNumByQuality(Q::B)}},
                                        {"tenant_maxd_a", std::int32_t{g.GetMaxLevelTenamtNumByQuality(Q::A)}},
                                        {"tenant_maxd_total", std::int32_t{g.GetMaxLevelTenamtNum()}}});
}

// --- Pets.

void AnalyticsManager::OnPetGet(const std::string& resSource, int obtainedAmount, int petId) {
    shushuBase("petget", {{"res_source", resSource}, {"obtained_amount", std::int32_t{obtainedAmount}},
                          {"pet_id", std::int32_t{petId}}});
}

void AnalyticsManager::OnPetUse(int devZoneId, int mapid, int petId) {
    shushuBase("petuse", {{"area_id", std::int32_t{devZoneId}}, {"pet_map_id", std::int32_t{mapid}},
                          {"pet_id", std::int32_t{petId}}});
}

void AnalyticsManager::OnPetPieceGet(const std::string& resSource, int obtainedAmount, int petId) {
    shushuBase("petchipget", {{"res_source", resSource}, {"obtained_amount", std::int32_t{obtainedAmount}},
                              {"pet_id", std::int32_t{petId}}});
}

void AnalyticsManager::OnPetPieceUse(const std::string& resSource, int obtainedAmount, int petId) {
    // The amount spent uses the same key, obtained_amount, as the gain above; the event name tells
    // the two apart.
    shushuBase("petchipuse", {{"res_source", resSource}, {"obtained_amount", std::int32_t{obtainedAmount}},
                              {"pet_id", std::int32_t{petId}}});
}

void AnalyticsManager::OnIaaPetBoxGet(const std::string& resSource) {
    shushuBase("iaapetboxget", {{"res_source", resSource}});
}

// --- Luck drops.

namespace {
// A box name, or none (logged) for a type outside the five boxes.
std::optional<std::string> boxName(LuckDropType type) {
    // GetLuckDropTypeString throws for an unnamed type. The exception ends here, so a bad box type
    // costs one report and does not interrupt the game code that made it.
    try {
        return AnalyticsManager::GetLuckDropTypeString(type);
    } catch (const std::out_of_range&) {
        engine::logError("AnalyticsManager: luck-drop box type " + std::to_string(static_cast<int>(type)) +
                         " has no name; report skipped");
        return std::nullopt;
    }
}
} // namespace

void AnalyticsManager::OnLuckyDropGet(const std::string& resSource, LuckDropType luckydropLevel) {
    auto name = boxName(luckydropLevel);
    // Without a name there is no report; boxName has already logged the reason.
    if (!name) return;
    shushuBase("luckydropeventoutput", {{"res_source", resSource}, {"luckydrop_level", *name}});
}

void AnalyticsManager::OnLuckyDropOutput(const std::string& luckydropOutput, std::int64_t rewardNum) {
    shushuBase("luckydropeventget", {{"luckydrop_output", luckydropOutput}, {"reward_num", rewardNum}});
}

void AnalyticsManager::OnLuckyDropUpgrade(LuckDropType last, LuckDropType next) {
    // Both names are looked up before either is tested, so two bad types give two log lines.
    auto lastName = boxName(last), nextName = boxName(next);
    if (!lastName || !nextName) return;
    shushuBase("luckydropeventupgrade", {{"last_luckydrop_level", *lastName}, {"new_luckydrop_level", *nextName}});
}

void AnalyticsManager::OnLuckyDropEvent(const std::vector<LuckDropProcessReport>& data, const std::string& resFrom) {
    // Sends one event per box. A one-star box whose last click made it a three-star box reports
    // "1星幸运宝箱" as the last level and "3星幸运宝箱" as the new one.
    for (const auto& box : data) {
        auto own = boxName(box.type);
        // A box without clicks stays what it was.
        auto last = box.clicks.empty() ? own : boxName(box.clicks.back());
        // Skips only this box; the rest of the list is still reported.
        if (!own || !last) continue;
        P param;
        AddEasBaseParams(param);
        param.emplace_back("res_source", resFrom);
        param.emplace_back("last_luckydrop_level", *own);
        param.emplace_back("new_luckydrop_level", *last);
        int i = 0;
        for (const auto& reward : box.rewards) {
            // The number is the reward's place in the box and rises before the name is looked up.
            // If the second of three rewards has no name, the keys end in _1 and _3.
            const std::string n = std::to_string(++i);
            using K = LuckDropRewardReport::Kind;
            if (reward.kind == K::Currency) {
                auto it = CurrencyNameMap().find(reward.currency);
                // A currency missing from CurrencyNameMap is left out without a log line, and the
                // event still goes out with the other rewards.
                if (it == CurrencyNameMap().end()) continue;
                param.emplace_back("luckydrop_output_" + n, it->second);
                param.emplace_back("reward_num_" + n, reward.amount);
            } else if (reward.kind == K::PetGacha) {
                auto it = GachaNameMap().find(reward.gacha);
                if (it == GachaNameMap().end()) continue;
                param.emplace_back("luckydrop_output_" + n, it->second);
                // A pet gacha counts as one piece; reward.amount is not read for it.
                param.emplace_back("reward_num_" + n, std::int32_t{1});
            } else if (reward.kind == K::DynamicCash) {
                param.emplace_back("luckydrop_output_" + n, std::string("动态现金"));
                // The amount is sent as the report gives it, with no conversion here.
                param.emplace_back("reward_num_" + n, reward.amount);
            }
        }
        shushu("luckydropeventoutput", param);
    }
}

// --- Tutorial, tasks and timed features.

void AnalyticsManager::OnShuShuGuide(const std::string& step) { shushuBase("tutorial", {{"tutorial_number", step}}); }
void AnalyticsManager::OnKeyTutorial(const std::string& dataInfo) { shushuBase("Key_Tutorial", {{"Tuto_ACH", dataInfo}}); }
void AnalyticsManager::OnTask(int taskId, const std::string& taskState) {
    shushuBase("task", {{"task_id", std::int32_t{taskId}}, {"task_state", taskState}});
}
void AnalyticsManager::OnIAAChallengeEnter() { shushuBase("iaachallengeenter", {{"enter", std::string("进入限时挑战主界面")}}); }
void AnalyticsManager::Oniaachallengefinish(int completeId) {
    shushuBase("iaachallengefinishnew", {{"complete_id", std::int32_t{completeId}}});
}
void AnalyticsManager::Onstartwheelsystem() { shushuBase("startwheelsystem", {{"wheel_start", std::string("启动轮盘")}}); }
void AnalyticsManager::Onwheelstagerewardget(int wheelReward) {
    shushuBase("wheelstagerewardget", {{"wheel_reward", std::int32_t{wheelReward}}});
}

// --- Login and account.

void AnalyticsManager::OnSdkInitFailure(const std::string& errCode, const std::string& errMsg) {
    // Goes through shushu and not shushuBase, so this event, like the guest login failure and Sign
    // below, carries no base parameters.
    shushu("SdkInitFailure", {{"errCode", errCode}, {"errMsg", errMsg}});
}

void AnalyticsManager::OnGuestLoginFailure(const std::string& errCode, const std::string& errMsg) {
    shushu("GuessLoginFailure", {{"errCode", errCode}, {"errMsg", errMsg}});
}

void AnalyticsManager::OnSign(const std::string& signType, int signResult, const std::string& guestUid,
                              const std::string& newid) {
    // The third-party id is read from the game at the time of the call, while the other values
    // come from the caller.
    shushu("Sign", {{"sign_type", signType}, {"sign_result", std::int32_t{signResult}}, {"Guest_Uid", guestUid},
                    {"Account_Uid", newid}, {"Third__Uid", game().ThirdId()}});
}

// --- Names.

const std::map<GameCurrencyType, std::string>& AnalyticsManager::CurrencyNameMap() {
    // Built on the first call and kept until the program ends, so the returned reference may be
    // held. OnLuckyDropEvent leaves out a currency that has no entry here.
    static const std::map<GameCurrencyType, std::string> names{
        {GameCurrencyType::Cash, "现金"},           {GameCurrencyType::TenantExpCard, "经验卡"},
        {GameCurrencyType::Diamond, "钻石"},        {GameCurrencyType::MedicalKit, "宠物医疗包"},
        {GameCurrencyType::CardPackBase, "基础卡牌包"}, {GameCurrencyType::CardPackRare, "稀有卡牌包"},
        {GameCurrencyType::CardPackLegend, "传奇卡牌包"}};
    return names;
}

const std::map<cfg::Hearthold::PetGachaType, std::string>& AnalyticsManager::GachaNameMap() {
    using G = cfg::Hearthold::PetGachaType;
    // Follows the same pattern as the currency names: a gacha type without an entry is left out of
    // the box report.
    static const std::map<G, std::string> names{
        {G::AdUnboxing, "普通宠物"}, {G::NormalUnboxing, "稀有宠物"}, {G::PremiumUnboxing, "史诗宠物"}};
    return names;
}

std::string AnalyticsManager::GetLuckDropTypeString(LuckDropType luckDropType) {
    // No default case: a type outside the five falls out of the switch to the throw, which boxName
    // catches. Other callers have to handle the exception themselves.
    switch (luckDropType) {
    case LuckDropType::OneStarBox: return "1星幸运宝箱";
    case LuckDropType::TwoStarBox: return "2星幸运宝箱";
    case LuckDropType::ThreeStarBox: return "3星幸运宝箱";
    case LuckDropType::FourStarBox: return "4星幸运宝箱";
    case LuckDropType::FiveStarBox: return "5星幸运宝箱";
    }
    throw std::out_of_range("luckDropType");
}

std::string AnalyticsManager::NowTimeText() { return timeText(AppTimeUtil::GetNowDateTime()); }
std::string AnalyticsManager::TodayText() { return dateText(AppTimeUtil::GetNowDateTime()); }

// A reference to the live list, which OnGameInit extends; iterators into it may not survive
// another call of that method.
const std::vector<AnalyticsEvent>& AnalyticsManager::Events() { return state().milestones; }

} // namespace AppLogic
