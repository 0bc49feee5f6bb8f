/*
 * Drives rewarded videos through two handlers that share one interface. In the store handler,
 * callbacks from the consent step and the ad SDK only set flags. update polls those flags and,
 * once all are set, subscribes to the ad events a single time and requests the first video. From
 * then on the events do the work: a completed video pays the stored callback and loads the next,
 * and a failed load starts a countdown that update runs down. The dummy handler follows the same
 * show-then-pay path, with button clicks on AdsDummyCanvas in place of SDK events.
 */
#include "game/platform/SdkAdHandlers.h"

#include "game/framework/settings/DebugRoads.h"
#include "game/platform/SdkAnalyticsManager.h"
#include "game/platform/SdkAppHandlers.h"
#include "game/platform/SdkConfig.h"
#include "game/publisher/adapters/TaviGoogleCMP.h"
#include "game/publisher/adapters/TaviMax.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace AppLogic {

using TaviGameSDK_Max::TaviMax;

namespace {
// The hashed id of the test device that the consent step may treat as in the EEA (debug option only).
constexpr const char* kTestDeviceHashedId = "5EA2E4CE1DD1AAB3E12681DC30C78C69";
constexpr const char* kRewardedVideo = "RewardedVideo";

// Gives logs and the "ad_impression" report the same text for the same revenue.
std::string revenueText(double v) { return TaviGameSDK_Core::decimalText(v); }
} // namespace

// ---- Store ad handler

bool SdkAdGooglePlayHandler::NeedShowRevocation() const {
    return TaviGameSDK_CMP::TaviGoogleCMP::instance().isPrivacySettingButtonEnabled();
}

void SdkAdGooglePlayHandler::Init() { engine::logInfo("AdsGooglePlayHandler SdkAdGooglePlayHandler Init"); }

// Only a successful start sets the flag. After a failure it stays false, so update goes on waiting
// and no ad event is ever subscribed. The callback holds a Ref and tests it, because the answer
// can arrive after the handler is gone.
void SdkAdGooglePlayHandler::InitSdk() {
    engine::logInfo("SdkAdGooglePlayHandler InitSdk");
    config = SdkConfig_Tavi::Instance();
    engine::Ref<SdkAdGooglePlayHandler> self(this);
    TaviMax::instance().initSDK(config->maxSDKKey, false, [self](bool ok) {
        if (ok && self) self->_isSdkInitializedSuccess = true;
    });
}

void SdkAdGooglePlayHandler::RequestGoogleCMP() {
    TaviGameSDK_CMP::TaviConsentParam param;
    // A test device only on the debug road: elsewhere the player's real region decides.
    param.IsTestDevice = Nerith::Framework::DebugRoadsOpen();
    param.TestDeviceHashedIds = {kTestDeviceHashedId};
    engine::Ref<SdkAdGooglePlayHandler> self(this);
    // The callback carries no answer, so IsGoogleCMPOver means that the consent step has ended,
    // not that consent was given. Code that needs the answer itself asks consentGranted, as the
    // revenue report below does.
    param.completeHandle = [self] {
        auto* h = self.get();
        // A repeated completion stops here, otherwise it would start a second RequestATT routine.
        if (!h || h->consentAnswered_) return;
        h->consentAnswered_ = true;
        h->IsGoogleCMPOver = true;
        engine::logInfo("SdkAppGooglePlayHandler IsGoogleCMPOver true ");
        h->startRoutine(h->RequestATT());
    };
    TaviGameSDK_CMP::TaviGoogleCMP::instance().gatherConsent(param);
}

// The handler's own flags stay as they are, so IsUMPAndATTOver keeps its answer after a reset.
void SdkAdGooglePlayHandler::RevocationGoogleUMP() { TaviGameSDK_CMP::TaviGoogleCMP::instance().resetConsent(); }

// The first load is requested while the events are being registered, so before that the answer is
// false without asking the adapter.
bool SdkAdGooglePlayHandler::IsRewardVideoReady() {
    return _isSdkRegisterEventSuccess && TaviMax::instance().isRewardAdReady();
}

void SdkAdGooglePlayHandler::ShowRewardVideo(const std::string& sceneId, std::function<void(double)> callback) {
    // Both values are stored before the show starts, because the display, click and completed
    // events read them from the handler. A later call replaces a callback that has not been paid.
    RewardVideoId = sceneId;
    adVideoCallback = std::move(callback);
    TaviMax::instance().showRewardAd();
}

// Waits one frame, so IsATTOver turns true a frame after IsGoogleCMPOver, and update cannot pass
// its three-flag test in the frame where consent ends.
engine::Routine SdkAdGooglePlayHandler::RequestATT() {
    co_await engine::wait::nextFrame();
    IsATTOver = true;   // no tracking prompt on this platform
}

void SdkAdGooglePlayHandler::SetAdvertiserTrackingEnabled(bool enable) {
    engine::logInfo(" ============ SdkAppGooglePlayHandler SetAdvertiserTrackingEnabled :" +
                    std::string(enable ? "True" : "False") + " ============ ");
    TaviMax::instance().setHasUserConsent(enable);
}

void SdkAdGooglePlayHandler::update() {
    // The three flags can turn true in any order, since the consent step and the SDK start run
    // independently. Polling them here spares each callback from checking the others.
    if (!_isSdkRegisterEventSuccess) {
        if (IsGoogleCMPOver && _isSdkInitializedSuccess && IsATTOver) {
            SdkAppGooglePlayHandler::InitFacebookSDK();
            initializeRewardedAds();
            // Set last, so IsRewardVideoReady cannot report true before the listeners are in
            // place. It also keeps this block from running again, which would subscribe every
            // listener twice.
            _isSdkRegisterEventSuccess = true;
        }
        return;
    }
    // Registered once for good; then only a failed load gives it something to count down.
    if (RetryIn <= 0) {
        // With no wait pending, update rests until the load-failed listener calls wakeUpdate.
        // Anything else that sets RetryIn has to wake it too, or the countdown will not run.
        restUpdate();
        return;
    }
    // Unscaled time keeps the countdown going while the game clock is slowed or paused. With a
    // wait of 1 s and frames of 0.25 s, the load goes out on the fourth frame.
    RetryIn -= engine::time().unscaledDeltaTime;
    if (RetryIn <= 0) {
        RetryIn = 0;
        loadReward();
    }
}

void SdkAdGooglePlayHandler::initializeRewardedAds() {
    using CB = TaviMax::RewardedCallback;
    engine::Ref<SdkAdGooglePlayHandler> self(this);
    // Stores one remover for each subscription, for unsubscribe to run later. The event is
    // captured by reference, so it has to outlive the handler. The id from add is copied, and it
    // identifies the listener to remove.
    auto keep = [this](auto& event, auto id) { unsubscribe_.push_back([&event, id] { event.remove(id); }); };

    keep(CB::OnAdLoadedEvent(), CB::OnAdLoadedEvent().add([self] {
        engine::logWarning("广告加载成功");
        if (auto* h = self.get()) h->NextRetryDelay = kFirstRetrySeconds;
    }));
    keep(CB::OnAdLoadFailedEvent(), CB::OnAdLoadFailedEvent().add([self](const std::string&) {
        // Retried after a growing wait, so a network that stays down is not hammered.
        auto* h = self.get();
        if (!h) return;
        // The current delay is used before it is doubled, so failures in a row wait 1, 2, 4, 8,
        // 16, 32 and 64 s, then 64 s each time. RetryIn is set before wakeUpdate, since an update
        // that finds it at 0 goes back to rest.
        h->RetryIn = h->NextRetryDelay;
        h->wakeUpdate();
        h->NextRetryDelay = std::min(h->NextRetryDelay * 2, kMaxRetrySeconds);
    }));
    keep(CB::OnAdDisplayedEvent(), CB::OnAdDisplayedEvent().add([self](double revenue) {
        engine::logWarning("广告展示成功" + revenueText(revenue));
        // RewardVideoId still holds the scene id given to ShowRewardVideo, because it is cleared
        // only on completion. This ties the report to the place in the game that asked for the
        // video.
        if (auto* h = self.get()) SdkAnalyticsManager::OnAdShow(kRewardedVideo, kRewardedVideo, h->RewardVideoId, revenue);
    }));
    keep(CB::OnAdFailedToDisplayEvent(), CB::OnAdFailedToDisplayEvent().add([self](const std::string&) {
        // A failed show or an early close: the ad point hears nothing, and the next video is loaded.
        if (auto* h = self.get()) h->loadReward();
    }));
    keep(CB::OnAdClickedEvent(), CB::OnAdClickedEvent().add([self](double revenue) {
        engine::logWarning("广告点击成功" + revenueText(revenue));
        if (auto* h = self.get()) SdkAnalyticsManager::OnAdClick(kRewardedVideo, kRewardedVideo, h->RewardVideoId);
    }));
    keep(CB::OnAdCompletedEvent(), CB::OnAdCompletedEvent().add([self](double revenue) {
        engine::logWarning("广告完成" + revenueText(revenue));
        auto* h = self.get();
        if (!h) return;
        // The callback is taken out and the member emptied before the call, so a repeated
        // completed event finds nothing to pay. The explicit nullptr is needed because a
        // moved-from std::function has no guaranteed content.
        auto callback = std::move(h->adVideoCallback);
        h->adVideoCallback = nullptr;
        if (callback) callback(revenue);
        SdkAnalyticsManager::OnAdRevenuePaid(revenue);
        h->RewardVideoId.clear();
        h->loadReward();
    }));
    // Needs no Ref to the handler, since everything reported comes from the event's own info.
    keep(CB::OnAdRevenuePaidEvent(), CB::OnAdRevenuePaidEvent().add([](const engine::sdk::AdInfo& info) {
        // App analytics tracks only with the player's consent.
        if (!TaviGameSDK_CMP::TaviGoogleCMP::consentGranted()) return;
        engine::sdk::appAnalytics().logEvent("ad_impression", {{"ad_platform", kAdPlatformName},
                                                               {"ad_source", info.networkName},
                                                               {"ad_unit_name", info.adUnitId},
                                                               {"ad_format", info.adFormat},
                                                               {"value", revenueText(info.revenue)},
                                                               {"currency", "USD"}});
    }));
    loadReward();
}

void SdkAdGooglePlayHandler::loadReward() {
    if (!config) config = SdkConfig_Tavi::Instance();
    // Cleared before the request, so a load started for another reason cancels a pending retry. If
    // the failure were reported during loadRewardAd itself, its new wait would survive; clearing
    // afterwards would erase it.
    RetryIn = 0;
    engine::logInfo("SdkAppGooglePlayHandler loadReward");   // the unit id is a setting: not logged
    TaviMax::instance().loadRewardAd(config->maxRewardId);
}

// Clearing the list makes a second call harmless, as each remover runs once.
void SdkAdGooglePlayHandler::unsubscribe() {
    for (auto& u : unsubscribe_) u();
    unsubscribe_.clear();
}

// The ad events exist apart from this handler, so its listeners would stay subscribed if they were
// not removed here.
void SdkAdGooglePlayHandler::onDestroy() { unsubscribe(); }

// ---- Fake-ad canvas

void AdsDummyCanvas::describe(engine::data::Describe<AdsDummyCanvas>& d) {
    d.base<engine::Behaviour>()
        .field("bannerObject", &AdsDummyCanvas::bannerObject)
        .field("interstitialObject", &AdsDummyCanvas::interstitialObject)
        .field("rewardedVideoObject", &AdsDummyCanvas::rewardedVideoObject)
        .field("nativeContainer", &AdsDummyCanvas::nativeContainer)
        .field("nativeObject", &AdsDummyCanvas::nativeObject)
        .field("closeInterstitial", &AdsDummyCanvas::closeInterstitial)
        .field("closeRewardedVideo", &AdsDummyCanvas::closeRewardedVideo)
        .field("closeNativeAd", &AdsDummyCanvas::closeNativeAd)
        .field("getVideoReward", &AdsDummyCanvas::getVideoReward);
}

void AdsDummyCanvas::awake() {
    // Keeps the canvas across scene loads, because the dummy handler creates it once in Init and
    // holds on to that instance.
    engine::world().dontDestroyOnLoad(&gameObject());
    for (auto* o : {bannerObject.get(), interstitialObject.get(), rewardedVideoObject.get(), nativeObject.get()})
        if (o) o->setActive(false);
    if (auto* b = closeRewardedVideo.get()) b->onClick.addListener({this, &AdsDummyCanvas::OnCloseReward});
    if (auto* b = getVideoReward.get()) b->onClick.addListener({this, &AdsDummyCanvas::GetVideoReward});
}

// Mutes the game while the fake video is open. Both buttons close it through CloseRewardedVideo,
// which sets the master volume to 1.
void AdsDummyCanvas::ShowRewardedVideo() {
    if (auto* o = rewardedVideoObject.get()) o->setActive(true);
    engine::audio::setMasterVolume(0);
}

void AdsDummyCanvas::CloseRewardedVideo() {
    if (auto* o = rewardedVideoObject.get()) o->setActive(false);
    engine::audio::setMasterVolume(1);
}

// An early close pays nothing: the dummy handler is not told, so its callback does not run.
void AdsDummyCanvas::OnCloseReward() { CloseRewardedVideo(); }

void AdsDummyCanvas::GetVideoReward() {
    // Closes before paying, so the reward callback runs with the video hidden and the sound back
    // on. If the callback opens another video, that one stays visible.
    CloseRewardedVideo();
    OnVideoWatched();
}

void AdsDummyCanvas::OnVideoWatched() {
    if (auto* h = SdkAdDummyHandler::Instance()) h->OnRewardVideoWatched();
}

// ---- Dummy ad handler

void SdkAdDummyHandler::Init() {
    engine::logInfo("SdkAdDummyHandler-Init()");
    if (auto t = engine::resources::load<engine::TemplateAsset>("UI/AdsDummyCanvas")) {
        if (auto* go = engine::world().instantiate(*t)) adsDummyCanvas = go->getComponent<AdsDummyCanvas>();
    } else {
        engine::logError("SdkAdDummyHandler: the built-in resource UI/AdsDummyCanvas is missing");
    }
    // Set even when the canvas could not be loaded, so code waiting for IsUMPAndATTOver can go on.
    // ShowRewardVideo then stores its callback but has nothing to display.
    isUMPAndATTOver_ = true;
}

void SdkAdDummyHandler::InitSdk() { startRoutine(RewardVideoReadyLoop()); }

engine::Routine SdkAdDummyHandler::RewardVideoReadyLoop() {
    for (;;) {
        isRewardVideoReady = engine::random::value() < kReadyChance;
        co_await engine::wait::realtime(kReadyPeriodSeconds);
    }
}

void SdkAdDummyHandler::ShowRewardVideo(const std::string& sceneID, std::function<void(double)> callback) {
    engine::logInfo("ShowRewardVideo " + sceneID);
    RewardVideoId = sceneID;
    adVideoCallback = std::move(callback);
    if (auto* c = adsDummyCanvas.get()) c->ShowRewardedVideo();
}

void SdkAdDummyHandler::OnRewardVideoWatched() {
    engine::logInfo("OnRewardVideoWatched");
    // Emptied before the call, so one show pays at most once. The revenue passed is 0, as no real
    // ad ran. The scene id is cleared afterwards, so the callback can still read it.
    auto callback = std::move(adVideoCallback);
    adVideoCallback = nullptr;
    if (callback) callback(0);
    RewardVideoId.clear();
}

} // namespace AppLogic

namespace AppLogic {
namespace {
void RegisterPlatformTypes() { engine::data::TypeRegistry::instance().add<AdsDummyCanvas>("AdsDummyCanvas"); }
// Registers the canvas type from a startup hook, ahead of the Init that instantiates the template
// and looks up this component on it.
engine::RuntimeInit s_registerTypes(engine::StartupHook::SubsystemRegistration, "PlatformTypes", &RegisterPlatformTypes);
} // namespace
} // namespace AppLogic
