/*
 * Drives the static analytics manager in two setups: with a recorder plugged in, to see what the
 * manager itself lets through, and with its default handler, to see what reaches the simulated
 * SDKs. In the second setup Init comes first, calls follow, and consent() delivers the player's
 * answer. Product analytics calls made before that answer are held up to a limit, while a Firebase
 * event raised too early is lost. Frames are stepped through the harness before a test checks
 * which services have started.
 */
#include "tests/game/platform/PlatformFixture.h"

#include "game/platform/SdkAnalyticsHandlers.h"
#include "game/platform/SdkAnalyticsManager.h"

using namespace hh::testsupport;
using namespace AppLogic;

namespace {

// Writes one line per call in order of arrival, with the event id where the call has one.
// Parameters and the ad value are thrown away, so this recorder shows that a call passed and when,
// not what it carried.
struct CallLogAnalytics final : ISdkAnalyticsHandler {
    std::vector<std::string> calls;
    void Init() override { calls.push_back("Init"); }
    void AFCustomEvent(const std::string& e, const std::map<std::string, std::string>&) override { calls.push_back("AF " + e); }
    void FirebaseAdEvent(double) override { calls.push_back("FirebaseAd"); }
    void FirebaseCustomEvent(const std::string& e, const AnalyticsParams&) override { calls.push_back("Firebase " + e); }
    void ShuShuUserSetOnce(const AnalyticsParams&) override { calls.push_back("SetOnce"); }
    void ShuShuUserSet(const AnalyticsParams&) override { calls.push_back("Set"); }
    void ShuShuUserAdd(const AnalyticsParams&) override { calls.push_back("Add"); }
    void ShuShuEvent(const std::string& e, const AnalyticsParams&) override { calls.push_back("Event " + e); }
    const char* HandlerName() const override { return "Recording"; }
};

// Takes the names from the shared list of tracked product events in sending order and leaves the
// properties out, so an order check is a single comparison.
std::vector<std::string> trackedNames() {
    std::vector<std::string> out;
    for (auto& [name, props] : engine::sdk::standins().product.tracked) out.push_back(name);
    return out;
}

} // namespace

class SdkAnalytics : public PlatformFixture {};

// The early calls are lost, not queued: if they were replayed on Init, "early" lines would follow
// "Init" in the list. The event with the empty id comes after Init, so it is dropped for its id
// alone.
TEST_F(SdkAnalytics, TheFacadeDropsCallsBeforeInitAndEventsWithoutAnId) {
    SdkAnalyticsManager::ShuShuEvent("early", {});
    SdkAnalyticsManager::FirebaseCustomEvent("early", {});
    CallLogAnalytics rec;
    SdkAnalyticsManager::Init(&rec);
    SdkAnalyticsManager::FirebaseCustomEvent("", {});
    SdkAnalyticsManager::FirebaseCustomEvent("level_up", {{"level", std::int64_t{3}}});
    SdkAnalyticsManager::AFCustomEvent("af_buy", {});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Init", "Firebase level_up", "AF af_buy"}));
}

TEST_F(SdkAnalytics, EventsRaisedBeforeAListenerJoinedReachNobody) {
    std::vector<std::string> shows;
    std::vector<std::string> clicks;
    // Raised with no listener attached. Its id "before" must not turn up in shows later, which
    // proves that the signal does not replay old events.
    SdkAnalyticsManager::OnAdShow("RewardedVideo", "RewardedVideo", "before", 0.5);
    SdkAnalyticsManager::onAdShowSucc().add([&](const std::string& p, const std::string& t, const std::string& id, double v) {
        // The value goes through decimalText, so the comparison below also checks that 0.0123 is
        // written without floating-point noise.
        shows.push_back(p + "/" + t + "/" + id + "/" + TaviGameSDK_Core::decimalText(v));
    });
    SdkAnalyticsManager::onAdClicked().add(
        [&](const std::string& p, const std::string& t, const std::string& id) { clicks.push_back(p + "/" + t + "/" + id); });
    SdkAnalyticsManager::OnAdShow("RewardedVideo", "RewardedVideo", "OfflineReward", 0.0123);
    SdkAnalyticsManager::OnAdClick("RewardedVideo", "RewardedVideo", "OfflineReward");
    EXPECT_EQ(shows, std::vector<std::string>{"RewardedVideo/RewardedVideo/OfflineReward/0.0123"});
    EXPECT_EQ(clicks, std::vector<std::string>{"RewardedVideo/RewardedVideo/OfflineReward"});
}

TEST_F(SdkAnalytics, AnAppAnalyticsEventBeforeTheStartAnswerIsDroppedWithOneErrorLine) {
    SdkAnalyticsManager::Init();
    // Clears what Init logged, so the count of one error belongs to the ad event alone.
    h.log().clear();
    SdkAnalyticsManager::FirebaseAdEvent(0.02);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(h.log().contains("TaviGameSDK--------------->>>>TaviFirebase: SDK Not Initialized"));
    consent(true);
    h.step(3, 0.0);
    ASSERT_TRUE(SdkAnalyticsGooglePlayHandler::_isFirebaseInitied());
    EXPECT_TRUE(sdk.analytics.crashReporting);
    h.log().clear();
    SdkAnalyticsManager::FirebaseCustomEvent("level_up", {{"level", std::int64_t{3}}});
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 0);
    ASSERT_FALSE(sdk.analytics.events.empty());
    EXPECT_EQ(sdk.analytics.events.back().first, "level_up");
    // The parameter went in as the integer 3 and arrives as the text "3", because the event list
    // of this service holds text values.
    EXPECT_EQ(sdk.analytics.events.back().second, (engine::sdk::TextParams{{"level", "3"}}));
}

TEST_F(SdkAnalytics, TheServicesStartInOrderOnceConsentIsGiven) {
    SdkAnalyticsManager::Init();
    // Two frames pass without an answer, to show that waiting alone starts neither service.
    h.step(2, 0.0);
    EXPECT_FALSE(sdk.product.started);
    EXPECT_TRUE(sdk.attribution.calls.empty());
    consent(true);
    h.step(3, 0.0);
    EXPECT_EQ(sdk.product.calls, (std::vector<std::string>{"start", "enableAttributionSharing", "enableLog", "enableAutoTrack"}));
    EXPECT_EQ(sdk.attribution.calls, (std::vector<std::string>{"setCustomerUserId", "start"}));
    // The attribution service is given the distinct id of product analytics, so product analytics
    // must have started first for that id to exist.
    EXPECT_EQ(sdk.attribution.customerUserId, sdk.product.distinct);
    // The enableLog call is in the list above, yet logging ends up off: the call sets the switch
    // and does not always turn it on.
    EXPECT_FALSE(sdk.product.logging);
    using PA = engine::sdk::ProductAnalytics;
    EXPECT_EQ(sdk.product.autoTrack, unsigned(PA::AppStart | PA::AppEnd | PA::AppInstall));
}

// Shares one call sequence between the granted and the refused case, so the two tests differ in
// the answer alone.
class SdkAnalyticsConsent : public SdkAnalytics {
protected:
    // Three calls while consent is pending, the answer, then one more call.
    void run(bool grant) {
        SdkAnalyticsManager::Init();
        SdkAnalyticsManager::ShuShuEvent("first", {{"n", std::int64_t{1}}});
        SdkAnalyticsManager::ShuShuUserSet({{"level", std::int64_t{4}}});
        SdkAnalyticsManager::ShuShuEvent("second", {{"ok", true}});
        h.step(2, 0.0);
        EXPECT_TRUE(sdk.product.tracked.empty());
        consent(grant);
        // Comes right after the answer, so the tests see how a live call lines up behind the ones
        // that were held.
        SdkAnalyticsManager::ShuShuEvent("third", {});
    }
};

TEST_F(SdkAnalyticsConsent, AfterConsentEverythingHeldGoesOutInOrder) {
    run(true);
    EXPECT_EQ(trackedNames(), (std::vector<std::string>{"first", "second", "third"}));
    // The user property was held in the same way as the events, and its value survives the wait.
    EXPECT_EQ(sdk.product.user["level"], 4);
    EXPECT_EQ(sdk.product.tracked[1].second["ok"], true);
}

TEST_F(SdkAnalyticsConsent, ARefusalDropsWhatWasHeldAndEverythingLater) {
    run(false);
    EXPECT_TRUE(sdk.product.tracked.empty());
    EXPECT_FALSE(sdk.product.started);
    EXPECT_TRUE(sdk.attribution.calls.empty());
    // A refusal must also empty the queue. The third call came after the refusal and may not be
    // queued again, so the count stays at 0.
    EXPECT_EQ(SdkAnalyticsGooglePlayHandler::Instance()->HeldCalls(), 0u);
}

TEST_F(SdkAnalytics, CallsWaitingForConsentAreBounded) {
    SdkAnalyticsManager::Init();
    auto* handler = SdkAnalyticsGooglePlayHandler::Instance();
    // Consent is still open, so nothing leaves the queue. The 10 calls beyond the limit are
    // discarded, and together they produce a single warning instead of ten.
    for (std::size_t i = 0; i < SdkAnalyticsGooglePlayHandler::kMaxHeldCalls + 10; ++i) SdkAnalyticsManager::ShuShuEvent("e", {});
    EXPECT_EQ(handler->HeldCalls(), SdkAnalyticsGooglePlayHandler::kMaxHeldCalls);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 1);
}
