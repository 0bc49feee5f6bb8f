/*
 * Drives the app and ad facades with their dummy handlers and checks what a caller hears through
 * its callbacks. Each test installs a handler through Init before it calls the facade, and the
 * facade passes the calls on to it. The dummy app handler answers logins, queries and cloud saves
 * before the call returns, so most checks follow without stepping a frame. The debug option,
 * switched through the fixture, decides whether purchases and uploads succeed. The ad tests also
 * press the buttons of the dummy canvas and step frames to follow the readiness rolls.
 */
#include "tests/game/platform/PlatformFixture.h"

#include "game/platform/SdkAdHandlers.h"
#include "game/platform/SdkAdManager.h"
#include "game/platform/SdkAnalyticsManager.h"
#include "game/platform/SdkAppHandlers.h"
#include "game/platform/SdkAppManager.h"

#include "engine/async/Routine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

#include <cmath>

using namespace hh::testsupport;
using namespace AppLogic;

class EditorHandlers : public PlatformFixture {};

TEST_F(EditorHandlers, WithoutAServiceHostTheEditorAppHandlerAnswersAndItsStartEndsAtTheFirstCheck) {
    // The fixture has just filled in the loopback address, so the host must be emptied before Init
    // for the dummy to be chosen. Clearing the log then means that the line checked below can come
    // only from this Init.
    SdkConfig_Tavi::Instance()->TaviServiceHost.clear();
    h.log().clear();
    SdkAppManager::Init();
    EXPECT_EQ(SdkAppManager::Handler(), SdkAppDummyHandler::Instance());
    EXPECT_TRUE(h.log().contains("the editor app handler answers"));
    auto routine = engine::routines::start(SdkAppManager::InitSuccess());
    // No frame has been stepped since the start, so a routine that is already over ended in its
    // first run, before any wait.
    EXPECT_FALSE(routine.running());
    EXPECT_EQ(service.count("/api/v2.index/config"), 0);
}

TEST_F(EditorHandlers, TheEditorAppHandlersCannedAnswers) {
    SdkAppManager::Init(SdkAppDummyHandler::Instance());
    std::vector<std::string> thirdIds;
    // Shared by the four logins below. They answer inside the call, so thirdIds fills in the order
    // of the calls.
    auto keep = [&](const LoginResp& r) {
        EXPECT_EQ(r.Uid, "uid");
        thirdIds.push_back(r.ThirdId);
    };
    SdkAppManager::InitLogin(keep, nullptr);
    SdkAppManager::LoginGoogle(keep, nullptr);
    SdkAppManager::LoginFacebook(keep, nullptr);
    SdkAppManager::LoginApple(keep, nullptr);
    EXPECT_EQ(thirdIds, (std::vector<std::string>{"", "test_google", "test_facebook", "test_apple"}));

    std::optional<ErrorResp> err;
    SdkAppManager::QueryBinding("2", "g", nullptr, [&](const ErrorResp& e) { err = e; });
    ASSERT_TRUE(err);
    EXPECT_EQ(err->errCode, "-1");
    EXPECT_EQ(err->errMsg, "test");
    EXPECT_EQ(SdkAppManager::GetDeviceId(), "test");
    EXPECT_EQ(SdkAppManager::GetPriceById("com.hearthold.diamond200"), "HK$1.99");

    std::optional<CloudSaveDataResp> down;
    SdkAppManager::DownloadCloudSaveThird("u", "id", "", 1, [&](const CloudSaveDataResp& r) { down = r; }, nullptr);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->GameData, "");
    EXPECT_EQ(down->LastTime, 0);
    // Comparing with a default-constructed response keeps this right if the default version
    // changes, and the next check makes sure that two empty strings don't pass as equal.
    EXPECT_EQ(down->Version, CloudSaveDataResp{}.Version);
    EXPECT_FALSE(down->Version.empty());
}

TEST_F(EditorHandlers, TheEditorStoreNeverStartsAndItsPurchaseAndUploadSucceedOnlyOnTheDebugRoad) {
    SdkAppManager::Init(SdkAppDummyHandler::Instance());
    bool started = false;
    SdkAppManager::InitIAP([&] { started = true; });
    // Ten frames of 0.1 s give a start that is merely delayed one second to show itself.
    h.step(10, 0.1);
    EXPECT_FALSE(started);
    EXPECT_EQ(service.count("/api/v2.payment/queryOrder"), 0);

    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        setDebugOption(debug);
        // Declared inside the loop so that the second pass doesn't see the answers of the first.
        std::vector<std::string> ok, failed;
        SdkAppManager::PurchaseInApp(
            "com.hearthold.noads", [&](const std::string& s, const std::string&) { ok.push_back(s); },
            [&](const std::string& e) { failed.push_back(e); }, "1");
        std::optional<CloudSaveDataResp> up;
        std::optional<ErrorResp> upFail;
        SdkAppManager::UploadCloudSaveThird("1", "u", "id", "U0FWRQ==", [&](const CloudSaveDataResp& r) { up = r; },
                                            [&](const ErrorResp& e) { upFail = e; });
        if (debug) {
            EXPECT_EQ(ok, std::vector<std::string>{"com.hearthold.noads"});
            ASSERT_TRUE(up);
            EXPECT_EQ(up->GameData, "U0FWRQ==");
            EXPECT_GT(up->LastTime, 0);
        } else {
            ASSERT_EQ(failed.size(), 1u);
            // rfind from position 0 can match only at the very start, so this asks whether the
            // text begins with -1 and leaves the rest of it free.
            EXPECT_EQ(failed[0].rfind("-1", 0), 0u);
            ASSERT_TRUE(upFail);
            EXPECT_EQ(upFail->errCode, "-1");
            EXPECT_FALSE(up);
        }
    }
}

// Each answer the tester can script: what the purchase hears, and which order a sale carries.
class Faults3 : public EditorHandlers {};
TEST_F(Faults3, TheDebugTestStoreAnswersTheNextPurchaseAsScripted) {
    using Answer = SdkAppDummyHandler::TestAnswer;
    SdkAppManager::Init(SdkAppDummyHandler::Instance());
    setDebugOption(true);
    struct Case {
        const char *what;
        // Without a value the script is left untouched, which shows what the store does on its
        // own.
        std::optional<Answer> next;
        std::string heard;   // "sold ORDER", "failed ..." or "" for nothing yet
    };
    // Lives outside buy because the callbacks hold it by reference: a deferred purchase writes
    // here when it is released, long after its buy call has returned.
    std::string heard;
    auto buy = [&] {
        heard.clear();
        SdkAppManager::PurchaseInApp(
            "com.hearthold.noads", [&](const std::string &, const std::string &order) { heard = "sold " + order; },
            [&](const std::string &e) { heard = "failed " + e; }, "1");
    };
    // The cases build on one another and can't be reordered. The first sale takes order 1, the
    // failure and the cancel use up no number, so the next sale is order 2. Repeat hands out 2
    // again, and the deferred purchase becomes order 3 on release.
    const Case cases[] = {
        {"a sale by default", std::nullopt, "sold debug-order-1"},
        {"a failed payment", Answer::Fail, "failed test store: the payment failed"},
        {"a cancel", Answer::Cancel, "failed test store: the buyer cancelled"},
        {"the answer is for one purchase only", std::nullopt, "sold debug-order-2"},
        {"the same order again", Answer::Repeat, "sold debug-order-2"},
        {"a deferred order says nothing", Answer::Defer, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.next)
            SdkAppDummyHandler::SetNextTestAnswer(*c.next);
        buy();
        EXPECT_EQ(heard, c.heard);
    }
    // Returns how many purchases it handed over. The second call gives 0, so a released purchase
    // leaves the queue and can't be sold twice.
    EXPECT_EQ(SdkAppDummyHandler::ReleaseDeferredTestPurchases(), 1);
    EXPECT_EQ(heard, "sold debug-order-3") << "the deferred purchase is handed over as a sale of its own";
    EXPECT_EQ(SdkAppDummyHandler::ReleaseDeferredTestPurchases(), 0);
}

class EditorAdHandler : public EditorHandlers {
protected:
    // Points to the handler's own instance; the fixture doesn't own it.
    SdkAdDummyHandler* ad = nullptr;
    void SetUp() override {
        EditorHandlers::SetUp();
        ad = SdkAdDummyHandler::Instance();
        SdkAdManager::Init(ad);
    }
};

TEST_F(EditorAdHandler, ConsentIsOverAtInitAndAboutFourFifthsOfThePeriodsAreReady) {
    EXPECT_TRUE(SdkAdManager::IsUMPAndATTOver());
    EXPECT_FALSE(SdkAdManager::NeedShowRevocation());
    ASSERT_TRUE(ad->adsDummyCanvas);
    // A fixed seed makes the rolls the same on each run. It is set before InitSdk so that rolls
    // made from there on use it.
    engine::random::initState(20260101);
    SdkAdManager::InitSdk();
    // Frames of 0.05 s over 400 periods: the answer changes only at a period's start. A wait ends on the
    // first frame past it, and the next roll comes a frame later.
    const double dt = 0.05, period = SdkAdDummyHandler::kReadyPeriodSeconds + dt;
    int readyFrames = 0, frames = 0;
    bool last = SdkAdManager::IsRewardVideoReady();
    double sinceChange = 0;
    while (frames * dt < 400 * period) {
        h.step(1, dt);
        ++frames;
        sinceChange += dt;
        bool now = SdkAdManager::IsRewardVideoReady();
        readyFrames += now;
        if (now != last) {
            // Neighbouring rolls can give the same answer, so a change may come after several
            // periods but must fall on a whole number of them: three equal rolls in a row give
            // about 3.0. The tolerance is 0.02 of a period.
            double periods = sinceChange / period;
            EXPECT_NEAR(periods, std::round(periods), 0.02) << sinceChange;
            sinceChange = 0;
            last = now;
        }
    }
    // A roll holds for a whole period, so the share of ready frames follows the share of ready
    // rolls. Over about 400 independent rolls at 0.82 the standard deviation is near 0.019, so
    // 0.06 allows roughly three of them: 0.76 to 0.88 passes.
    EXPECT_NEAR(static_cast<double>(readyFrames) / frames, 0.82, 0.06);
}

TEST_F(EditorAdHandler, TheRewardButtonPaysOnceWithZeroAndTheCloseButtonPaysNothing) {
    auto* canvas = ad->adsDummyCanvas.get();
    ASSERT_TRUE(canvas);
    // Both listeners raise the same counter, so the zero at the end covers the two events for the
    // rewarded and the closed video alike.
    int analytics = 0;
    SdkAnalyticsManager::onAdShowSucc().add([&](auto&, auto&, auto&, double) { ++analytics; });
    SdkAnalyticsManager::onAdRevenuePaid().add([&](double) { ++analytics; });
    // The panel has to start hidden, or finding it active after the show would prove nothing.
    ASSERT_FALSE(canvas->rewardedVideoObject->activeSelf());

    std::vector<double> paid;
    SdkAdManager::ShowRewardVideo("OfflineReward", [&](double v) { paid.push_back(v); });
    EXPECT_TRUE(canvas->rewardedVideoObject->activeSelf());
    EXPECT_EQ(engine::audio::masterVolume(), 0.f);
    canvas->getVideoReward->press();
    EXPECT_EQ(paid, std::vector<double>{0.0});
    EXPECT_EQ(ad->RewardVideoId, "");
    EXPECT_FALSE(canvas->rewardedVideoObject->activeSelf());
    EXPECT_EQ(engine::audio::masterVolume(), 1.f);

    SdkAdManager::ShowRewardVideo("DoubleIncome", [&](double v) { paid.push_back(v); });
    canvas->closeRewardedVideo->press();
    // The one entry is still the payment of the first video, so closing the second added none.
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(engine::audio::masterVolume(), 1.f);
    EXPECT_EQ(analytics, 0);
}
