/*
 * Checks what happens to a request for a rewarded video, from TryCallAdEvent to the paid reward,
 * together with the ad buttons, the placement names and two debug pages. The fixture listens on
 * the global event bus and writes events and reward into one log, so a test can compare their
 * exact order. A player without ads is paid inside the call. For others the reward stays pending
 * until the test plays the part of the video and calls ads.completion with its revenue. Reports
 * are read from the recorded analytics calls, and transactions are counted by name.
 */
#include "tests/game/platform/AnalyticsFixture.h"

#include "game/platform/AdEventManager.h"
#include "game/platform/AdEvents.h"
#include "game/framework/events/EventBus.h"

#include "engine/core/App.h"
#include "engine/debug/DebugGui.h"
#include "engine/sdk/StandIns.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <set>
#include <stdexcept>

using namespace hh::testsupport;
using AppLogic::AdEventBtnCtrl;
using AppLogic::AdEventErrorCode;
using AppLogic::AdEventState;
using AppLogic::AdHintToasts;
using AppLogic::AdRewardAction;
using AppLogic::AdVideoRewardAcquireEvent;
using AppLogic::AdWatchedEvent;
using AppLogic::AdWatchedSuccessEvent;
using AppLogic::AnalyticsManager;
using cfg::Hearthold::AdEventId;
using Nerith::Framework::EventBus;

namespace {

// The toast service's rule: a toast whose message id is showing or queued is dropped.
struct RecordingToasts final : AdHintToasts {
    // Ids are not removed again, so within one test a message id can be shown once only.
    std::set<int> showing;
    std::vector<std::string> shown;
    void AddHintToast(const std::string& key, int id) override {
        // insert reports true only for an id that is not yet in the set, so a second toast with
        // the same id leaves no trace in shown.
        if (showing.insert(id).second) shown.push_back(key);
    }
};

// A button that counts its redraws.
struct CountingButton final : AdEventBtnCtrl {
    int redraws = 0;
    void OnStateChange(AdEventState) override { ++redraws; }
};

// The suite has the same name as the manager it tests, so the real class is written with
// AppLogic:: throughout.
class AdEventManager : public AnalyticsFixture {
protected:
    AdEventManager() {
        manager.Init();
        manager.SetHintToasts(&toasts);
        subs.push_back(EventBus::Global().Subscribe<AdWatchedEvent>([this](AdWatchedEvent&) { log.push_back("watched"); }));
        subs.push_back(EventBus::Global().Subscribe<AdWatchedSuccessEvent>(
            [this](AdWatchedSuccessEvent&) { log.push_back("success"); }));
        subs.push_back(EventBus::Global().Subscribe<AdVideoRewardAcquireEvent>(
            [this](AdVideoRewardAcquireEvent&) { log.push_back("acquired"); }));
    }
    // The reward action notes itself and whether a reward transaction was open around it.
    AdRewardAction reward() {
        // The count is read while the action runs. "reward in tx" therefore means that the
        // transaction had been opened before the reward was paid, not just at some time during the
        // call.
        return [this](const void* arg) {
            log.push_back(transactions("AdEventApplyReward") > rewardTxBefore ? "reward in tx" : "reward");
            EXPECT_EQ(arg, nullptr);
        };
    }
    // A button made outside the service, so the test registers it itself.
    CountingButton* makeButton(AdEventId id) {
        // The service is taken away while the component is created and put back afterwards. The ID
        // is set last, so a registration during creation would happen before the button has its ad
        // point.
        AdEventBtnCtrl::Service() = nullptr;
        auto* button = engine::world().createObject("button")->addComponent<CountingButton>();
        AdEventBtnCtrl::Service() = &manager;
        button->ID = id;
        return button;
    }
    AppLogic::AdEventManager manager;
    RecordingToasts toasts;
    std::vector<std::string> log;
    // Holds the subscriptions for the length of the test. It is declared after log and so
    // destroyed before it, as the handlers write to log.
    std::vector<Nerith::Framework::ScopedSubscription> subs;
    // Stays 0 in these tests, so the first reward transaction already counts as one around the
    // reward.
    int rewardTxBefore = 0;
};

} // namespace

TEST_F(AdEventManager, ANoAdsPlayerIsPaidAtOnceInsideTheRewardTransactionWithoutVideoOrReport) {
    game.noAds = true;
    // A video is ready on purpose: if none is shown, that is because of the no-ads state and not
    // for lack of a video.
    ads.ready = true;
    // Starts with a value other than None, so the check below proves that a successful call writes
    // the code.
    AdEventErrorCode error = AdEventErrorCode::Other;
    EXPECT_TRUE(manager.TryCallAdEvent(AdEventId::ExtraCash, reward(), error));
    EXPECT_EQ(error, AdEventErrorCode::None);
    // There is no "watched" here, since no video ran. The other events keep the order they have
    // after a real video.
    EXPECT_EQ(log, (std::vector<std::string>{"success", "reward in tx", "acquired"}));
    EXPECT_EQ(transactions("AdEventApplyReward"), 1);
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_TRUE(analytics.calls.empty());
    for (int i = 0; i < 25; ++i) EXPECT_EQ(manager.GetAdEventState(static_cast<AdEventId>(i)), AdEventState::NoAds);

    auto* button = makeButton(AdEventId::ExtraCash);
    manager.RegisterAdEventBtnInDisplay(button);
    EXPECT_TRUE(analytics.calls.empty()) << "no button-shown report for a no-ads player";
}

TEST_F(AdEventManager, WithoutAVideoTheCallIsRefusedWithOneToastAndTheLoadingReport) {
    AdEventErrorCode error{};
    EXPECT_FALSE(manager.TryCallAdEvent(AdEventId::ExtraCash, reward(), error));
    EXPECT_EQ(error, AdEventErrorCode::SDKNotReady);
    // The second refusal adds a second loading report but no second toast, because message id 123
    // is already showing.
    EXPECT_FALSE(manager.TryCallAdEvent(AdEventId::ExtraCash, reward(), error));
    EXPECT_EQ(toasts.shown, std::vector<std::string>{"General_Tips_Ad_Loading"});
    EXPECT_EQ(toasts.showing, std::set<int>{123});
    // A refused call must not keep its reward, or a video finished later could pay for a request
    // that was turned down.
    EXPECT_FALSE(manager.HasPendingReward(AdEventId::ExtraCash));
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"ss_ad_loading_click", "ss_ad_loading_click"}));
    EXPECT_FALSE(analytics.calls[0].has("ad_price"));
    EXPECT_TRUE(log.empty());
}

TEST_F(AdEventManager, AnAdPointWithoutARowFailsInitWithoutToastOrReport) {
    AppLogic::AdEventManager bare;   // never initialised: no model at all
    AdEventErrorCode error{};
    EXPECT_FALSE(bare.TryCallAdEvent(AdEventId::ExtraExp, reward(), error));
    EXPECT_EQ(error, AdEventErrorCode::AdEventInitFailed);
    EXPECT_TRUE(toasts.shown.empty());
    EXPECT_TRUE(analytics.calls.empty());
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 1);
    EXPECT_EQ(manager.Models().size(), 25u) << "the sample table has every ad point, in row order";
    EXPECT_EQ(manager.Models().front().Id, AdEventId::OfflineReward);
}

TEST_F(AdEventManager, AWatchedVideoPublishesThenPaysThenReportsTheEnd) {
    ads.ready = true;
    AdEventErrorCode error{};
    EXPECT_TRUE(manager.TryCallAdEvent(AdEventId::DoubleIncome, reward(), error));
    EXPECT_EQ(ads.shown, std::vector<std::string>{"DoubleIncome"});
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"ss_ad_click"}));
    EXPECT_TRUE(log.empty()) << "nothing is paid before the video rewards";
    // Drops the click report, so that the subscriber below can expect an empty list and front() is
    // the first report sent after the video.
    analytics.clear();
    // The end report follows the events: it is sent after "acquired" is logged.
    subs.push_back(EventBus::Global().Subscribe<AdVideoRewardAcquireEvent>(
        [this](AdVideoRewardAcquireEvent&) { EXPECT_TRUE(analytics.calls.empty()); }));
    // Ends the video with a revenue of 0.02, which has to come back as the text "0.02" in the end
    // report.
    ads.completion(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"watched", "success", "reward in tx", "acquired"}));
    ASSERT_FALSE(analytics.calls.empty());
    EXPECT_EQ(analytics.calls.front().name, "ss_ad_end");
    EXPECT_EQ(analytics.calls.front().text("ad_price"), "0.02");
    EXPECT_EQ(counters.GetAnalyticsData("total_complete_ad"), 1);
}

TEST_F(AdEventManager, RewardEdgeCases) {
    // A null action still opens and closes the transaction and publishes the acquisition.
    game.noAds = true;
    AdEventErrorCode error{};
    EXPECT_TRUE(manager.TryCallAdEvent(AdEventId::SkipNight, nullptr, error));
    // The transaction is opened even though there is no action to run in it. The log shows both
    // events with no reward between them.
    EXPECT_EQ(transactions("AdEventApplyReward"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"success", "acquired"}));
    // Nothing pending: nothing at all.
    log.clear();
    manager.ApplyAdEventReward(AdEventId::SkipNight);
    // The count is still the 1 from the call above: with nothing pending, no transaction is opened
    // and no event is published.
    EXPECT_EQ(transactions("AdEventApplyReward"), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(AdEventManager, AThrowingRewardIsLoggedWhereTheVideoCompletesAndStaysPending) {
    ads.ready = true;
    AdEventErrorCode error{};
    ASSERT_TRUE(manager.TryCallAdEvent(
        AdEventId::ExtraExp, [](const void*) { throw std::runtime_error("broken reward"); }, error));
    // The exception has to be caught inside the completion, so it does not travel back into
    // whoever reports the end of the video.
    EXPECT_NO_THROW(ads.completion(0));
    EXPECT_EQ(log, (std::vector<std::string>{"watched", "success"})) << "no acquisition for a failed reward";
    EXPECT_TRUE(manager.HasPendingReward(AdEventId::ExtraExp));
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 1);
    // The transaction closed: a later one saves normally.
    const int before = saves.saves;
    // If the failed reward had left its transaction open, this change would be held back and the
    // save count would not rise.
    counters.AddAnalyticsData("x", 1);
    EXPECT_GT(saves.saves, before);
}

TEST_F(AdEventManager, ButtonsRefreshOnTheFirstFramePastOneSecondAndRegisterOnce) {
    auto* button = makeButton(AdEventId::TenantList);
    manager.RegisterAdEventBtnInDisplay(button);
    manager.RegisterAdEventBtnInDisplay(button);
    EXPECT_EQ(manager.DisplayedButtonCount(), 1);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"ss_ad_show_button"}));
    // Set by hand to differ from the real state, which is loading. The next refresh then finds a
    // change and redraws the button.
    button->CurrentAdEventState = AdEventState::Ready;
    ads.ready = false;   // the buttons now read loading
    manager.Update(0.5f);
    manager.Update(0.5f);
    EXPECT_EQ(button->redraws, 0) << "exactly one second is not past it";
    // The two halves add up to exactly 1.0, which does not trigger a refresh; this step makes it
    // 1.01.
    manager.Update(0.01f);
    EXPECT_EQ(button->redraws, 1);
    button->CurrentAdEventState = AdEventState::Ready;
    // The button is out of date again, so a refresh would show as a second redraw. A hundred
    // updates of zero length add no time, which also shows that the refresh above restarted the
    // timer.
    for (int i = 0; i < 100; ++i) manager.Update(0.0f);   // time scale 0
    EXPECT_EQ(button->redraws, 1);
    manager.UnRegisterAdEventBtnInDisplay(button);
    EXPECT_EQ(AnalyticsManager::PageAdShowCount(AdEventId::TenantList), 0);
    manager.RegisterAdEventBtnInDisplay(button);
    EXPECT_EQ(analytics.count("event", "ss_ad_show_button"), 2) << "shown again after hiding";
}

TEST_F(AdEventManager, PlacementNamesMapBothWays) {
    EXPECT_EQ(AppLogic::AdEventManager::GetVid(AdEventId::DoubleIntimacy), "DoubleIntimacy");
    // The way back from name to ad point ignores case. A name that is not found gives
    // OfflineReward, so the result alone does not tell an unknown name from that ad point.
    EXPECT_EQ(AppLogic::AdEventManager::GetSid("doubleintimacy"), AdEventId::DoubleIntimacy);
    EXPECT_EQ(AppLogic::AdEventManager::GetSid("EXTRACASH"), AdEventId::ExtraCash);
    EXPECT_EQ(AppLogic::AdEventManager::GetSid("nothing"), AdEventId::OfflineReward);
    EXPECT_EQ(AppLogic::AdEventManager::GetSid(""), AdEventId::OfflineReward);
}

namespace {
// The "广告点" page's widgets of one pass, drawn straight (its registration is gated by the debug build).
struct AdEventDebugPage : AdEventManager {
    // Draws one frame of the page and then asks what was in it, so each call sees the manager's
    // current state.
    bool Shown(const char* kind, const std::string& label) {
        auto& gui = engine::debug::DebugGui::instance();
        gui.frame([this] { manager.OnGUI_AdEvent(); });
        return gui.shown(kind, label);
    }
    // A press takes effect only when the page is next drawn. The extra Shown call draws that
    // frame, and its result is not needed.
    void Press(const std::string& label) {
        engine::debug::DebugGui::instance().press(label);
        Shown("label", "");
    }
};
} // namespace

TEST_F(AdEventDebugPage, TriggersTheChosenAdPointAndShowsWhyItWasRefused) {
    EXPECT_TRUE(Shown("label", "所有广告点"));
    EXPECT_TRUE(Shown("label", "广告点: OfflineReward")) << "the first ad point is chosen at first";
    Press("ExtraCash");
    EXPECT_TRUE(Shown("label", "广告点: ExtraCash"));
    Press("触发此广告点");
    EXPECT_TRUE(Shown("label", "SDK未准备好")) << "no video is ready";
    ads.ready = true;
    Press("触发此广告点");
    EXPECT_TRUE(Shown("label", ""));
    // The second press succeeds and has to remove the reason left over from the first.
    EXPECT_FALSE(Shown("label", "SDK未准备好"));
}

namespace {
// The "SDK" page drawn straight, as above.
struct SdkDebugPage : AdEventManager {
    bool Shown(const char* kind, const std::string& label) {
        auto& gui = engine::debug::DebugGui::instance();
        gui.frame([this] { manager.OnGUI_Sdk(); });
        return gui.shown(kind, label);
    }
};
} // namespace

TEST_F(SdkDebugPage, ShowsTheDeviceAndOpensTheMediationDebugger) {
    engine::app::setReachability(engine::Reachability::ViaCarrierDataNetwork);
    EXPECT_TRUE(Shown("label", "Device ID: " + engine::app::deviceUniqueIdentifier()));
    EXPECT_TRUE(Shown("label", "App Version: " + engine::app::version()));
    EXPECT_TRUE(Shown("label", "OS: " + engine::app::operatingSystem()));
    // With an empty system name the check above would be satisfied by the bare "OS: ", so the name
    // itself is checked too.
    EXPECT_FALSE(engine::app::operatingSystem().empty());
    EXPECT_TRUE(Shown("label", "Network Type: Mobile Data"));
    // Changed between two draws: the page has to read the connection each time and not keep the
    // first answer.
    engine::app::setReachability(engine::Reachability::NotReachable);
    EXPECT_TRUE(Shown("label", "Network Type: No Connection"));

    auto& gui = engine::debug::DebugGui::instance();
    gui.press("Show Mediation Debugger");
    Shown("label", "");
    EXPECT_TRUE(engine::sdk::standins().ads.debuggerShown);
    // The crash check throws out of the page, for the crash reporter to see.
    gui.press("Test Crash!");
    // The press only marks the button. The exception comes out of the frame that Shown draws,
    // which is why that call is the one wrapped here.
    EXPECT_THROW(Shown("label", ""), std::runtime_error);
}
