/*
 * Tests the way of a rewarded video from the static SdkAdManager through its handler to the ad and
 * consent SDKs, which are fakes. Init takes a handler or makes the Google Play one, and the later
 * calls go to it. That handler registers its ad events only when the SDK has started and both
 * consent and tracking are over, and until then no video counts as ready. Tests queue scripts for
 * the fakes first and then advance frames with h.step, often with zero seconds, so that steps
 * proceed while timed waits stand still.
 */
#include "tests/game/platform/PlatformFixture.h"

#include "game/framework/clock/AppTimeUtil.h"
#include "game/platform/SdkAdHandlers.h"
#include "game/platform/SdkAdManager.h"
#include "game/platform/SdkAnalyticsManager.h"
#include "game/publisher/adapters/TaviMax.h"

#include "engine/scene/World.h"

using namespace hh::testsupport;
using namespace AppLogic;
using Nerith::Framework::AppTimeUtil;
using ShowScript = engine::sdk::FakeRewardedAds::ShowScript;
using LoadScript = engine::sdk::FakeRewardedAds::LoadScript;

namespace {

// A handler that only counts what reaches it.
struct CountingAdHandler final : ISdkAdHandler {
    int inits = 0, readyAsks = 0;
    std::vector<std::string> shows;
    bool IsUMPAndATTOver() const override { return false; }
    bool NeedShowRevocation() const override { return false; }
    void Init() override { ++inits; }
    void InitSdk() override {}
    void RequestGoogleCMP() override {}
    void RevocationGoogleUMP() override {}
    // The comma counts the question first and then returns true, so this handler has a video at
    // any time.
    bool IsRewardVideoReady() override { return ++readyAsks, true; }
    // Keeps the id and drops the callback, so no reward is paid through this handler.
    void ShowRewardVideo(const std::string& id, std::function<void(double)>) override { shows.push_back(id); }
    const char* HandlerName() const override { return "Counting"; }
};

} // namespace

class SdkAdFacade : public PlatformFixture {};

// Asking must have no side effect: the question is answered with false and does not create a
// handler along the way.
TEST_F(SdkAdFacade, AskingBeforeInitIsFalseAndMakesNoHandler) {
    EXPECT_FALSE(SdkAdManager::IsRewardVideoReady());
    EXPECT_FALSE(SdkAdManager::IsUMPAndATTOver());
    EXPECT_EQ(SdkAdManager::Handler(), nullptr);
    EXPECT_TRUE(engine::world().findObjectsOfType<SdkAdGooglePlayHandler>(true).empty());
}

TEST_F(SdkAdFacade, InitStampsTheLastShowEightySecondsBackAndAShowStampsNow) {
    CountingAdHandler handler;
    h.step(1, 30.0);
    SdkAdManager::Init(&handler);
    EXPECT_EQ(handler.inits, 1);
    EXPECT_DOUBLE_EQ(SdkAdManager::LastShowAdTime(), AppTimeUtil::GetNow() - 80);

    // Time moves on before the show. A stamp left over from Init would now be 92.5 seconds old, 80
    // plus 12.5, and could not pass for the new one.
    h.step(1, 12.5);
    ASSERT_TRUE(SdkAdManager::IsRewardVideoReady());
    SdkAdManager::ShowRewardVideo("OfflineReward", [](double) {});
    EXPECT_EQ(handler.shows, std::vector<std::string>{"OfflineReward"});
    EXPECT_DOUBLE_EQ(SdkAdManager::LastShowAdTime(), AppTimeUtil::GetNow());
}

TEST_F(SdkAdFacade, TheLoginWaitsForConsentAndTrackingAndRevocationFollowsTheConsentSdk) {
    SdkAdManager::Init();
    sdk.consent.updates.push_back({engine::sdk::FakeConsent::Step::Never});
    SdkAdManager::RequestGoogleCMP();
    // Three frames without any time passing: the steps get their turn, but the limited wait for
    // consent cannot run out.
    h.step(3, 0.0);
    EXPECT_FALSE(SdkAdManager::IsUMPAndATTOver());   // the boot sequence does not log in yet
    EXPECT_FALSE(SdkAdManager::NeedShowRevocation());
    // Changed after the first answer, so the handler has to ask the consent SDK each time.
    sdk.consent.privacyRequired = true;
    EXPECT_TRUE(SdkAdManager::NeedShowRevocation());
}

class SdkAdHandler : public PlatformFixture {
protected:
    SdkAdGooglePlayHandler* ad = nullptr;
    void SetUp() override {
        PlatformFixture::SetUp();
        // Init without an argument creates the Google Play handler, so Instance can only be read
        // after it.
        SdkAdManager::Init();
        ad = SdkAdGooglePlayHandler::Instance();
    }
    // Consent granted, tracking over, the ad SDK started and the events registered.
    void bringUp() {
        SdkAdManager::RequestGoogleCMP();
        SdkAdManager::InitSdk();
        // The steps follow each other over several frames, and six are enough to get from the
        // consent request to a loaded video. No time passes, so no wait plays a part.
        h.step(6, 0.0);
        ASSERT_TRUE(ad->_isSdkRegisterEventSuccess);
        ASSERT_TRUE(SdkAdManager::IsRewardVideoReady());
    }
};

TEST_F(SdkAdHandler, RegistrationWaitsForAllThreeFlagsInEitherOrder) {
    // The SDK starts first; consent comes later.
    sdk.consent.updates.push_back({engine::sdk::FakeConsent::Step::Never});
    SdkAdManager::RequestGoogleCMP();
    SdkAdManager::InitSdk();
    h.step(4, 0.0);
    EXPECT_TRUE(ad->_isSdkInitializedSuccess);
    EXPECT_FALSE(ad->_isSdkRegisterEventSuccess);
    EXPECT_TRUE(sdk.ads.loadCalls.empty());

    // A video the SDK holds already does not count before the registration.
    TaviGameSDK_Max::TaviMax::instance().loadRewardAd("0000000000000000");
    h.step(2, 0.0);
    ASSERT_TRUE(TaviGameSDK_Max::TaviMax::instance().isRewardAdReady());
    EXPECT_FALSE(SdkAdManager::IsRewardVideoReady());

    // The consent SDK never answers: the bounded wait ends the step, without consent.
    h.step(1, TaviGameSDK_CMP::TaviGoogleCMP::kConsentWaitSeconds + 1);
    EXPECT_TRUE(ad->IsGoogleCMPOver);
    EXPECT_FALSE(ad->IsATTOver);
    EXPECT_FALSE(ad->_isSdkRegisterEventSuccess);
    h.step(2, 0.0);
    EXPECT_TRUE(ad->IsATTOver);
    EXPECT_TRUE(ad->_isSdkRegisterEventSuccess);
    EXPECT_TRUE(SdkAdManager::IsUMPAndATTOver());
}

TEST_F(SdkAdHandler, ConsentFirstThenTheSdkRegistersOnceAndLoads) {
    SdkAdManager::RequestGoogleCMP();
    h.step(4, 0.0);
    EXPECT_TRUE(SdkAdManager::IsUMPAndATTOver());
    EXPECT_FALSE(ad->_isSdkRegisterEventSuccess);
    SdkAdManager::InitSdk();
    h.step(4, 0.0);
    EXPECT_TRUE(ad->_isSdkRegisterEventSuccess);
    // Exactly one load: a registration that ran twice would ask for a second video.
    EXPECT_EQ(sdk.ads.loadCalls.size(), 1u);
}

TEST_F(SdkAdHandler, TheConsentStepTreatsTheDeviceAsATestDeviceOnlyOnTheDebugRoad) {
    for (bool debug : {false, true}) {
        // The handler is the same in both rounds, so the option has to be read at each request and
        // not once at the start.
        setDebugOption(debug);
        SdkAdManager::RequestGoogleCMP();
        h.step(4, 0.0);
        ASSERT_TRUE(sdk.consent.lastRequest);
        EXPECT_EQ(sdk.consent.lastRequest->debug, debug);
    }
}

TEST_F(SdkAdHandler, ASecondShowReplacesTheCallbackAndTheCompletionPaysTheStoredRevenue) {
    bringUp();
    std::vector<double> paidToAnalytics;
    SdkAnalyticsManager::onAdRevenuePaid().add([&](double v) { paidToAnalytics.push_back(v); });
    int first = 0;
    std::vector<double> second;
    // One script serves two shows, as no frame runs between them. The second call replaces id and
    // callback before the video ends.
    sdk.ads.shows.push_back(ShowScript{ShowScript::Completed, 0.0125, 2});
    SdkAdManager::ShowRewardVideo("OfflineReward", [&](double) { ++first; });
    SdkAdManager::ShowRewardVideo("DoubleIncome", [&](double v) { second.push_back(v); });
    EXPECT_EQ(ad->RewardVideoId, "DoubleIncome");
    h.step(6, 0.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, std::vector<double>{0.0125});
    EXPECT_EQ(paidToAnalytics, std::vector<double>{0.0125});
    EXPECT_EQ(ad->RewardVideoId, "");
    // Id and callback are cleared after the payment, so a late event finds nothing to pay again.
    EXPECT_FALSE(ad->adVideoCallback);
    EXPECT_GE(sdk.ads.loadCalls.size(), 2u);   // the next video is asked for
}

TEST_F(SdkAdHandler, AVideoWithoutRevenueEventPaysZero) {
    bringUp();
    std::vector<double> got;
    // The video completes but reports no revenue. The player must still be paid, with 0 as the
    // amount.
    sdk.ads.shows.push_back(ShowScript{ShowScript::Completed, std::nullopt, 2});
    SdkAdManager::ShowRewardVideo("OfflineReward", [&](double v) { got.push_back(v); });
    h.step(6, 0.0);
    EXPECT_EQ(got, std::vector<double>{0.0});
}

TEST_F(SdkAdHandler, AFailedShowOrAnEarlyClosePaysNothingAndLoadsTheNextVideo) {
    for (auto kind : {ShowScript::DisplayFailed, ShowScript::ClosedEarly}) {
        SCOPED_TRACE(kind);
        // Both rounds share one handler, so it is brought up in the first round only. The frames
        // after this let the previous round's new video load.
        if (!ad->_isSdkRegisterEventSuccess) bringUp();
        h.step(3, 0.0);
        ASSERT_TRUE(SdkAdManager::IsRewardVideoReady());
        auto loadsBefore = sdk.ads.loadCalls.size();
        int paid = 0;
        sdk.ads.shows.push_back(ShowScript{kind, 0.01, 2});
        SdkAdManager::ShowRewardVideo("OfflineReward", [&](double) { ++paid; });
        h.step(6, 0.0);
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(sdk.ads.loadCalls.size(), loadsBefore + 1);
    }
}

TEST_F(SdkAdHandler, AFailedLoadIsRetriedAfterADoublingWaitThatALoadResets) {
    LoadScript fail{false, "no fill", 1};
    // Eight failures are queued. The first meets the load made at registration and the others meet
    // the retries, so the ninth call is the first to succeed.
    for (int i = 0; i < 8; ++i) sdk.ads.loads.push_back(fail);
    SdkAdManager::RequestGoogleCMP();
    SdkAdManager::InitSdk();
    h.step(6, 0.0);
    ASSERT_EQ(sdk.ads.loadCalls.size(), 1u);
    // Waits of 1, 2, 4, 8, 16, 32, 64 and 64 seconds.
    std::vector<double> waits;
    double waited = 0;
    auto loads = sdk.ads.loadCalls.size();
    // The limit of 400 applies to a single wait, as waited starts again at 0 after each load. It
    // ends the loop if a retry never comes; the longest wait expected is 64.
    while (loads < 9 && waited < 400) {
        h.step(1, 0.25);
        waited += 0.25;
        if (sdk.ads.loadCalls.size() != loads) {
            loads = sdk.ads.loadCalls.size();
            waits.push_back(waited);
            waited = 0;
        }
    }
    ASSERT_EQ(waits.size(), 8u);
    const double expected[] = {1, 2, 4, 8, 16, 32, 64, 64};
    // Time moves in steps of 0.25, so a retry can be seen up to one step late. The tolerance of
    // 0.3 covers that.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(waits[i], expected[i], 0.3) << i;

    // The ninth load succeeds: the next failure waits one second again.
    h.step(3, 0.0);
    EXPECT_TRUE(SdkAdManager::IsRewardVideoReady());
    EXPECT_DOUBLE_EQ(ad->NextRetryDelay, SdkAdGooglePlayHandler::kFirstRetrySeconds);
}

TEST_F(SdkAdHandler, TheImpressionReportNeedsConsent) {
    for (bool grant : {false, true}) {
        SCOPED_TRACE(grant);
        sdk.consent.formGrants = grant;
        // The first round brings the handler up with consent refused, and the registration has to
        // succeed all the same. Only the report depends on the answer.
        if (!ad->_isSdkRegisterEventSuccess) bringUp();
        if (grant) consent(true);
        // Start-up and earlier rounds may have sent events, so only those of the next show are
        // counted.
        sdk.analytics.events.clear();
        sdk.ads.shows.push_back(ShowScript{ShowScript::Completed, 0.02, 2});
        h.step(3, 0.0);
        SdkAdManager::ShowRewardVideo("OfflineReward", [](double) {});
        h.step(6, 0.0);
        std::vector<std::string> names;
        for (auto& [name, params] : sdk.analytics.events)
            if (name == "ad_impression") {
                names.push_back(name);
                std::vector<std::string> keys;
                for (auto& [k, v] : params) keys.push_back(k);
                // The lists are compared in order, so the sequence of the parameters counts as
                // well. The line below relies on it, reading the currency as the last one.
                EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                                          "currency"}));
                EXPECT_EQ(params.back().second, "USD");
            }
        EXPECT_EQ(names.size(), grant ? 1u : 0u);
    }
}
