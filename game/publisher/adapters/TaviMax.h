#pragma once
// The rewarded-video adapter over the ad mediation SDK: load, check and show one rewarded unit, and turn the
// SDK's callbacks into simple events. Revenue arrives on a worker thread; it is moved to the main thread,
// where the events run and the publisher's revenue report is sent.
#include "game/publisher/adapters/TaviEvent.h"

#include "engine/sdk/Sdk.h"

#include <functional>
#include <string>

namespace TaviGameSDK_Max {

class TaviMax final : public engine::sdk::RewardedAdsListener {
public:
    static TaviMax& instance();

    void setHasUserConsent(bool hasUserConsent);
    void initSDK(const std::string& sdk_key, bool isShowDebugger, std::function<void(bool)> action);
    void InitializeRewardedAds(std::function<void(bool)> action, bool isInit);
    void loadRewardAd(const std::string& adId);
    void showRewardAd();
    bool isRewardAdReady();

    struct RewardedCallback {
        static TaviGameSDK_Core::TaviEvent<const engine::sdk::AdInfo&>& OnAdRevenuePaidEvent() { return instance().revenuePaid_; }
        static TaviGameSDK_Core::TaviEvent<>& OnAdLoadedEvent() { return instance().loaded_; }
        static TaviGameSDK_Core::TaviEvent<const std::string&>& OnAdLoadFailedEvent() { return instance().loadFailed_; }
        static TaviGameSDK_Core::TaviEvent<double>& OnAdDisplayedEvent() { return instance().displayed_; }
        static TaviGameSDK_Core::TaviEvent<const std::string&>& OnAdFailedToDisplayEvent() { return instance().failedToDisplay_; }
        static TaviGameSDK_Core::TaviEvent<double>& OnAdClickedEvent() { return instance().clicked_; }
        static TaviGameSDK_Core::TaviEvent<double>& OnAdCompletedEvent() { return instance().completed_; }
    };

    bool hasSetUserConsent = false;
    bool hasSetDoNotSell = false;
    std::string mRewardAdId;
    double mRevenue = 0;   // the current video's revenue, 0 until its own revenue event
    bool isReward = false;

    // SDK callbacks.
    void onLoaded(const std::string& unit, const engine::sdk::AdInfo& info) override;
    void onLoadFailed(const std::string& unit, const std::string& error) override;
    void onDisplayed(const std::string& unit, const engine::sdk::AdInfo& info) override;
    void onDisplayFailed(const std::string& unit, const std::string& error, const engine::sdk::AdInfo& info) override;
    void onClicked(const std::string& unit, const engine::sdk::AdInfo& info) override;
    void onRevenuePaid(const std::string& unit, const engine::sdk::AdInfo& info) override;
    void onRewarded(const std::string& unit, const std::string& label, int amount, const engine::sdk::AdInfo& info) override;
    void onHidden(const std::string& unit, const engine::sdk::AdInfo& info) override;

private:
    void revenueOnMainThread(const engine::sdk::AdInfo& info);

    TaviGameSDK_Core::TaviEvent<const engine::sdk::AdInfo&> revenuePaid_;
    TaviGameSDK_Core::TaviEvent<> loaded_;
    TaviGameSDK_Core::TaviEvent<const std::string&> loadFailed_;
    TaviGameSDK_Core::TaviEvent<double> displayed_;
    TaviGameSDK_Core::TaviEvent<const std::string&> failedToDisplay_;
    TaviGameSDK_Core::TaviEvent<double> clicked_;
    TaviGameSDK_Core::TaviEvent<double> completed_;
    bool subscribed_ = false;
};

} // namespace TaviGameSDK_Max
