#include "tests/game/publisher/PublisherFixture.h"

#include "game/publisher/adapters/TaviAnalytics.h"
#include "game/publisher/adapters/TaviGoogleCMP.h"
#include "game/publisher/adapters/TaviMax.h"

#include "engine/async/MainThread.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/StandIns.h"

using namespace TaviGameSDK_Core;
using namespace hh::testsupport;
using TaviGameSDK_CMP::TaviConsentParam;
using TaviGameSDK_CMP::TaviGoogleCMP;
using TaviGameSDK_Max::TaviMax;

namespace {

// Records the rewarded-ad events in the order they arrive. The constructor subscribes lambdas that
// capture this, so an AdLog has to exist before the calls it should observe and must stay at its
// address while events can still fire.
struct AdLog {
    std::vector<std::string> events;
    std::vector<double> values;
    // Stays true only while each revenue event arrives on the main thread; a single one from
    // elsewhere turns it false for good. It says nothing about whether an event came, so that is
    // checked separately.
    bool revenueOnMain = true;
    explicit AdLog() {
        auto& cb = TaviMax::RewardedCallback::OnAdLoadedEvent();
        cb.add([this] { events.push_back("loaded"); });
        TaviMax::RewardedCallback::OnAdLoadFailedEvent().add([this](const std::string& e) { events.push_back("loadFailed:" + e); });
        // The comma runs both pushes. Shown and completed events both add to values, so
        // values.back() is the revenue given with the later of the two.
        TaviMax::RewardedCallback::OnAdDisplayedEvent().add([this](double v) { events.push_back("displayed"), values.push_back(v); });
        TaviMax::RewardedCallback::OnAdFailedToDisplayEvent().add([this](const std::string& e) { events.push_back("failed:" + e); });
        TaviMax::RewardedCallback::OnAdCompletedEvent().add([this](double v) { events.push_back("completed"), values.push_back(v); });
        TaviMax::RewardedCallback::OnAdRevenuePaidEvent().add([this](const engine::sdk::AdInfo&) {
            events.push_back("revenue");
            revenueOnMain = revenueOnMain && engine::mainthread::isMainThread();
        });
    }
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// Ends a consent step with the given answer in the form.
void consentStep(engine::Harness& h, bool grant, int* ends) {
    auto& c = engine::sdk::standins().consent;
    // The answer has to be in place before gatherConsent, because the form may ask for it in any
    // of the frames that follow.
    c.formGrants = grant;
    TaviConsentParam p;
    p.completeHandle = [ends] { ++*ends; };
    TaviGoogleCMP::instance().gatherConsent(p);
    // Five frames of zero length let the step finish without moving the clock towards its time
    // limit.
    h.step(5, 0.0);
}

} // namespace

class TaviAds : public PublisherFixture {};

TEST_F(TaviAds, CompletionNeedsTheRewardAndRevenueIsReportedFromTheMainThread) {
    startAndLogin();
    auto& sdk = engine::sdk::standins().ads;
    AdLog log;
    bool started = false;
    TaviMax::instance().initSDK("sdk-key-from-settings", false, [&](bool ok) { started = ok; });
    h.step(3, 0.0);
    ASSERT_TRUE(started);
    EXPECT_EQ(sdk.sdkKey, "sdk-key-from-settings");
    EXPECT_EQ(sdk.userConsent, false);   // no consent step has granted anything
    EXPECT_EQ(sdk.doNotSell, false);

    auto& max = TaviMax::instance();
    max.loadRewardAd("unit-1");
    h.step(3, 0.0);
    EXPECT_TRUE(max.isRewardAdReady());
    max.showRewardAd();
    h.step(6, 0.0);
    // A video watched to its end gives one completion and leaves isReward cleared, so this reward
    // cannot count for the next video.
    EXPECT_EQ(log.count("completed"), 1);
    EXPECT_FALSE(max.isReward);
    EXPECT_EQ(log.values.back(), 0.004);
    EXPECT_TRUE(log.revenueOnMain);
    // The report goes over a real loopback connection, so it needs a wait and not just frames. Its
    // ecpm field is text, "0.004".
    ASSERT_TRUE(waitFor([&] { return service.count("/api/v2.user/ads") == 1; }));
    auto report = service.last("/api/v2.user/ads").value();
    EXPECT_EQ(report.params["ecpm"], "0.004");
    EXPECT_EQ(report.params["countryCode"], "US");
    EXPECT_EQ(report.params["adUnitId"], "unit-1");
    EXPECT_EQ(report.params["networkName"], "StandInNetwork");

    // Closed early, and without a revenue event of its own: no completion, and 0 rather than the last revenue.
    sdk.shows.push_back({engine::sdk::FakeRewardedAds::ShowScript::ClosedEarly, std::nullopt});
    max.loadRewardAd("unit-1");
    h.step(3, 0.0);
    max.showRewardAd();
    h.step(6, 0.0);
    // Still the one completion from the first video. The early close shows up as a display failure
    // instead.
    EXPECT_EQ(log.count("completed"), 1);
    EXPECT_EQ(log.events.back(), "failed:广告未播放完成");
    EXPECT_EQ(log.values.back(), 0.0);   // displayed with this video's revenue
    settle(100);
    // After a pause for late requests the count is still 1: without a revenue event there is
    // nothing to report.
    EXPECT_EQ(service.count("/api/v2.user/ads"), 1);
}

TEST_F(TaviAds, MissingUnitAndBlankKeyFailAtOnce) {
    AdLog log;
    auto& max = TaviMax::instance();
    // Neither call is followed by a frame, so both errors must be raised inside the calls, and the
    // log must hold exactly these two in this order.
    max.loadRewardAd("");
    max.showRewardAd();
    EXPECT_FALSE(max.isRewardAdReady());
    EXPECT_EQ(log.events, (std::vector<std::string>{"loadFailed:adId is empty!", "failed:adId is empty!"}));
    std::optional<bool> result;
    max.initSDK("   ", false, [&](bool ok) { result = ok; });
    // An empty optional does not equal false, so this also proves that the callback has already
    // run. A key of three blanks counts as no key, and the SDK underneath is never started.
    EXPECT_EQ(result, false);
    EXPECT_TRUE(h.log().contains("TaviGameSDK--------->>>>>>TaviMax: initSDK sdk_key is null"));
    EXPECT_EQ(engine::sdk::standins().ads.initializeCalls, 0);
}

class TaviConsent : public PublisherFixture {};

TEST_F(TaviConsent, StepEndsExactlyOnceForEveryPath) {
    auto& c = engine::sdk::standins().consent;
    struct Case {
        const char* name;
        bool stored;
        engine::sdk::FakeConsent::Step update, form;
        bool grant;
        bool granted;
    };
    using Step = engine::sdk::FakeConsent::Step;
    // Each row gives the stored consent, the scripted refresh and form results, the player's
    // answer and the consent expected at the end. In both error rows the player would have agreed,
    // yet no consent results, because the form never completed.
    const Case cases[] = {
        {"stored from an earlier run", true, {Step::Ok}, {Step::Ok}, true, true},
        {"refresh error", false, {Step::Error, "offline"}, {Step::Ok}, true, false},
        {"form error", false, {Step::Ok}, {Step::Error, "form broke"}, true, false},
        {"consent given", false, {Step::Ok}, {Step::Ok}, true, true},
        {"consent refused", false, {Step::Ok}, {Step::Ok}, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.canRequest = k.stored;
        c.updates = {k.update};
        c.forms = {k.form};
        c.formGrants = k.grant;
        int ends = 0;
        TaviConsentParam p;
        p.completeHandle = [&] { ++ends; };
        TaviGoogleCMP::instance().gatherConsent(p);
        // Stored consent ends the step inside the call. The count after six more frames must still
        // be 1, so a refresh that finishes later may not end it again.
        if (k.stored) {
            EXPECT_EQ(ends, 1);   // at once
        }
        h.step(6, 0.0);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(TaviGoogleCMP::consentGranted(), k.granted);
    }
    auto& max = TaviMax::instance();
    max.initSDK("key", false, {});
    EXPECT_EQ(engine::sdk::standins().ads.userConsent, false);   // the last step was a refusal
}

TEST_F(TaviConsent, AnSdkThatNeverAnswersEndsTheStepWithoutConsentButAFormOnScreenWaits) {
    using Step = engine::sdk::FakeConsent::Step;
    using TaviGameSDK_AppsFlyer::TaviAppsFlyer;
    auto& s = engine::sdk::standins();
    // The refresh never answers. formGrants is set to true, so a false result at the end shows
    // that silence is not taken for the player's agreement.
    s.consent.updates = {{Step::Never}};
    s.consent.formGrants = true;
    int ends = 0;
    TaviConsentParam p;
    p.completeHandle = [&] { ++ends; };
    TaviGoogleCMP::instance().gatherConsent(p);
    // Stops one second short of the limit, then goes one second past it, which pins the end of the
    // step to that window.
    h.stepFor(TaviGoogleCMP::kConsentWaitSeconds - 1);
    EXPECT_EQ(ends, 0);
    h.stepFor(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(TaviGoogleCMP::consentGranted());
    std::optional<bool> af;
    TaviAppsFlyer::instance().initSDK("dev-key", "app-id", [&](bool ok) { af = ok; });
    TaviMax::instance().initSDK("key", false, {});
    // No frame was stepped after initSDK: once the step has ended without consent, the refusal
    // comes back inside the call. The ads SDK still starts, but is told there is no consent.
    EXPECT_EQ(af, false);
    EXPECT_FALSE(s.attribution.started);
    EXPECT_EQ(s.ads.userConsent, false);

    // The form is up and the player takes their time: the step waits for the answer.
    s.consent.updates = {{Step::Ok}};
    s.consent.forms = {{Step::Never}};
    ends = 0;
    TaviGoogleCMP::instance().gatherConsent(p);
    h.stepFor(TaviGoogleCMP::kConsentWaitSeconds * 3);
    // Three times the limit and still no end: the limit covers an SDK that stays silent, not a
    // player who is reading the form.
    EXPECT_EQ(ends, 0);
}

TEST_F(TaviConsent, AttributionAndAnalyticsWaitForConsentAndStayOffWithoutIt) {
    using TaviGameSDK_AppsFlyer::TaviAppsFlyer;
    using TaviGameSDK_Firebase::TaviFirebase;
    auto& s = engine::sdk::standins();
    // Three states matter here. EXPECT_FALSE(af) below means no answer yet, while EXPECT_EQ(af,
    // false) means the answer came and was no.
    std::optional<bool> af, fb;
    TaviAppsFlyer::instance().initSDK("dev-key", "app-id", [&](bool ok) { af = ok; });
    TaviFirebase::instance().initSDK([&](bool ok) { fb = ok; });
    // Sent before the consent question is settled. After the refusal the event list must be empty,
    // so an early event may not be delivered later.
    TaviAppsFlyer::instance().sendEvent("early", {});
    h.step(3, 0.0);
    EXPECT_FALSE(af);
    EXPECT_FALSE(fb);
    EXPECT_FALSE(s.attribution.started);

    int ends = 0;
    consentStep(h, false, &ends);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(af, false);
    EXPECT_EQ(fb, false);
    EXPECT_FALSE(s.attribution.started);
    EXPECT_TRUE(s.attribution.events.empty());
    TaviFirebase::instance().logEvent("x", {});
    EXPECT_TRUE(s.analytics.events.empty());
    EXPECT_FALSE(h.log().contains("dev-key"));
}

TEST_F(TaviConsent, WithConsentAttributionReportsLoginsAndRevenueIsSummed) {
    using TaviGameSDK_AppsFlyer::TaviAppsFlyer;
    using TaviGameSDK_Firebase::TaviFirebase;
    auto& s = engine::sdk::standins();
    int ends = 0;
    // Consent is settled before the adapters start, so their initSDK calls can answer with true.
    consentStep(h, true, &ends);
    ASSERT_TRUE(TaviGoogleCMP::consentGranted());
    startAndLogin();

    std::optional<bool> af;
    // Holds -1 until the callback answers, then 1 or 0. Being atomic, it may be written from
    // another thread.
    std::atomic<int> fb{-1};
    TaviAppsFlyer::instance().initSDK("dev-key", "app-id", [&](bool ok) { af = ok; });
    TaviFirebase::instance().initSDK([&](bool ok) { fb = ok ? 1 : 0; });
    h.step(3, 0.0);
    EXPECT_EQ(af, true);
    EXPECT_EQ(s.attribution.devKey, "dev-key");
    EXPECT_EQ(fb, 1);

    TaviAppsFlyer::instance().loginEvent();
    // One login call produces two events, and the second carries the ids that tie the install to
    // the logged-in user.
    ASSERT_EQ(s.attribution.events.size(), 2u);
    EXPECT_EQ(s.attribution.events[0].first, "af_login");
    EXPECT_EQ(s.attribution.events[1].second,
              (engine::sdk::TextParams{{"uid", TaviGame::getUid()}, {"appid", "hh-test-app"}, {"userid", "user-1"}, {"afid", "install-0001"}}));

    engine::prefs::setString(TaviFirebase::kRevenueCacheKey, "garbage");   // unreadable counts as 0
    // The sum goes 0.004, 0.008, 0.012. Only after the third call does the total event appear,
    // with the whole 0.012, and the cached sum goes back to "0".
    for (int i = 0; i < 3; ++i) TaviFirebase::instance().adsRevenueEvent(0.004);
    std::vector<std::pair<std::string, std::string>> got;
    // Reads the amount by position, so it has to stay the second parameter of both events.
    for (auto& [name, params] : s.analytics.events) got.emplace_back(name, params[1].second);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"Ad_Impression_Revenue", "0.004"},
                                                                      {"Ad_Impression_Revenue", "0.004"},
                                                                      {"Ad_Impression_Revenue", "0.004"},
                                                                      {"Total_Ads_Revenue_001", "0.012"}}));
    EXPECT_EQ(engine::prefs::getString(TaviFirebase::kRevenueCacheKey), "0");
}
