/*
 * Drives one rewarded video unit through the mediation SDK and reports each stage as an event.
 * initSDK settles consent and key, starts the SDK and registers this object as listener;
 * loadRewardAd then picks the unit that showRewardAd and isRewardAdReady use. Two fields span the
 * callbacks of one video: mRevenue, filled by the revenue event, and isReward, set by onRewarded
 * and read by onHidden. Both are reset just before each show.
 */
#include "game/publisher/adapters/TaviMax.h"

#include "game/publisher/TaviGame.h"
#include "game/publisher/adapters/TaviGoogleCMP.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace TaviGameSDK_Max {

namespace {
// True for an empty string as well, since all_of holds on an empty range. The cast matters:
// isspace is undefined for negative char values, such as bytes of non-ASCII text.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}
void info(const std::string& s) { engine::logInfo("TaviMax: " + s); }
} // namespace

TaviMax& TaviMax::instance() { return engine::service<TaviMax>(); }

void TaviMax::setHasUserConsent(bool hasUserConsent) {
    // Makes initSDK keep this answer, whether yes or no, instead of asking the consent step.
    hasSetUserConsent = true;
    engine::sdk::ads().setUserConsent(hasUserConsent);
}

void TaviMax::initSDK(const std::string& sdk_key, bool isShowDebugger, std::function<void(bool)> action) {
    // A key of spaces counts as missing too; the caller still gets its answer, and the SDK is left
    // untouched.
    if (blank(sdk_key)) {
        engine::logError("TaviGameSDK--------->>>>>>TaviMax: initSDK sdk_key is null");
        if (action) action(false);
        return;
    }
    auto& sdk = engine::sdk::ads();
    // Consent is never assumed: without an explicit answer, the consent step's outcome decides.
    if (!hasSetUserConsent) sdk.setUserConsent(TaviGameSDK_CMP::TaviGoogleCMP::consentGranted());
    if (!hasSetDoNotSell) sdk.setDoNotSell(false);
    // Consent, do-not-sell and key are all in place before initialize, so the SDK starts with
    // them.
    sdk.setSdkKey(sdk_key);
    sdk.initialize([this, isShowDebugger, action = std::move(action)](const engine::sdk::AdsConfiguration& c) {
        if (isShowDebugger) engine::sdk::ads().showMediationDebugger();
        info(std::string("SDK started, success: ") + (c.isSuccessfullyInitialized ? "true" : "false"));
        // A failed start takes this path too: the listener is registered and action receives
        // false.
        InitializeRewardedAds(action, c.isSuccessfullyInitialized);
    });
}

void TaviMax::InitializeRewardedAds(std::function<void(bool)> action, bool isInit) {
    // Registers the listener once, however often initSDK is called.
    if (!subscribed_) {
        engine::sdk::ads().setListener(this);
        subscribed_ = true;
    }
    if (action) action(isInit);
}

void TaviMax::loadRewardAd(const std::string& adId) {
    // Stored before the check, so an empty id replaces the earlier one: isRewardAdReady then
    // answers false and showRewardAd fails until a real id is loaded.
    mRewardAdId = adId;
    info("loadRewardAd " + adId);
    if (adId.empty()) {
        loadFailed_.raise("adId is empty!");
        return;
    }
    engine::sdk::ads().load(adId);
}

void TaviMax::showRewardAd() {
    if (mRewardAdId.empty()) {
        failedToDisplay_.raise("adId is empty!");
        return;
    }
    mRevenue = 0;   // a video without its own revenue event reports 0, not the previous video's
    // A reward left over from a video that never reached onHidden must not count for this one.
    isReward = false;
    engine::sdk::ads().show(mRewardAdId, "");
}

bool TaviMax::isRewardAdReady() { return !mRewardAdId.empty() && engine::sdk::ads().isReady(mRewardAdId); }

void TaviMax::onLoaded(const std::string& unit, const engine::sdk::AdInfo&) {
    info("rewarded ad loaded " + unit);
    loaded_.raise();
}

void TaviMax::onLoadFailed(const std::string& unit, const std::string& error) {
    engine::logError("TaviMax: rewarded ad " + unit + " failed to load: " + error);
    loadFailed_.raise(error);
}

void TaviMax::onDisplayed(const std::string& unit, const engine::sdk::AdInfo&) {
    info("rewarded ad displayed " + unit);
    // Carries whatever revenue is known by now: 0 if revenueOnMainThread has not yet run for this
    // video.
    displayed_.raise(mRevenue);
}

void TaviMax::onDisplayFailed(const std::string& unit, const std::string& error, const engine::sdk::AdInfo&) {
    engine::logError("TaviMax: rewarded ad " + unit + " failed to display: " + error);
    failedToDisplay_.raise(error);
}

void TaviMax::onClicked(const std::string& unit, const engine::sdk::AdInfo&) {
    info("rewarded ad clicked " + unit);
    clicked_.raise(mRevenue);
}

void TaviMax::onRewarded(const std::string& unit, const std::string&, int, const engine::sdk::AdInfo&) {
    info("rewarded ad granted its reward " + unit);
    isReward = true;
}

void TaviMax::onHidden(const std::string& unit, const engine::sdk::AdInfo&) {
    info("rewarded ad hidden " + unit);
    // Closing the video settles its outcome: with a reward it is completed, without one it is
    // reported through the same event as a display failure.
    if (isReward) {
        isReward = false;
        completed_.raise(mRevenue);
    } else {
        failedToDisplay_.raise("广告未播放完成");
    }
}

void TaviMax::onRevenuePaid(const std::string&, const engine::sdk::AdInfo& paid) {
    // A worker thread: touch nothing here, hand the impression to the main thread.
    engine::mainthread::post([this, paid] { revenueOnMainThread(paid); });
}

void TaviMax::revenueOnMainThread(const engine::sdk::AdInfo& paid) {
    // Set before the event, so handlers that read mRevenue already see this impression's amount.
    mRevenue = paid.revenue;
    info("revenue paid " + TaviGameSDK_Core::decimalText(paid.revenue));
    revenuePaid_.raise(paid);
    TaviGameSDK_Core::QVBIParam report;
    report.eventType = "ads";
    report.revenue = TaviGameSDK_Core::decimalText(paid.revenue);
    // The country comes from the SDK's configuration, the other details from the impression
    // itself.
    report.countryCode = engine::sdk::ads().configuration().countryCode;
    report.networkName = paid.networkName;
    report.adUnitId = paid.adUnitId;
    report.adFormat = paid.adFormat;
    report.placement = paid.placement;
    report.networkPlacement = paid.networkPlacement;
    TaviGameSDK_Core::TaviGame::sendEvent(report);
}

} // namespace TaviGameSDK_Max
