#pragma once
// The two ad handlers. The store handler runs consent and tracking, starts the ad SDK and, once all three
// are over, keeps one rewarded video loaded. The dummy handler fakes the video on its own canvas
// ("UI/AdsDummyCanvas") for builds without the ad SDK.
#include "game/framework/utility/Singleton.h"
#include "game/platform/SdkAdManager.h"
#include "game/publisher/adapters/TaviEvent.h"

#include "engine/async/Routine.h"
#include "engine/data/Describe.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
}

namespace AppLogic {

class SdkConfig_Tavi;

class SdkAdGooglePlayHandler final : public Nerith::Framework::Singleton<SdkAdGooglePlayHandler>, public ISdkAdHandler {
public:
    // A failed load is tried again after this long, doubling up to the cap; a load resets it.
    static constexpr double kFirstRetrySeconds = 1, kMaxRetrySeconds = 64;
    // The mediation vendor's name in the "ad_impression" report.
    static constexpr const char* kAdPlatformName = "applovin_max";

    bool IsUMPAndATTOver() const override { return IsGoogleCMPOver && IsATTOver; }
    bool NeedShowRevocation() const override;
    void Init() override;
    void InitSdk() override;
    void RequestGoogleCMP() override;
    void RevocationGoogleUMP() override;
    bool IsRewardVideoReady() override;
    void ShowRewardVideo(const std::string& sceneId, std::function<void(double)> callback) override;
    const char* HandlerName() const override { return "SdkAdGooglePlayHandler"; }

    engine::Routine RequestATT();
    void OnAttOver() { IsATTOver = true; }
    static void SetAdvertiserTrackingEnabled(bool enable);

    void update() override;
    void onDestroy() override;

    std::string RewardVideoId;
    std::function<void(double)> adVideoCallback;
    bool IsGoogleCMPOver = false;
    bool IsATTOver = false;
    bool _isSdkInitializedSuccess = false;
    bool _isSdkRegisterEventSuccess = false;
    // The wait before the next load after a failed one (0: none pending), and the delay the next failure gets.
    double RetryIn = 0;
    double NextRetryDelay = kFirstRetrySeconds;

private:
    void initializeRewardedAds();
    void loadReward();
    void unsubscribe();

    const SdkConfig_Tavi* config = nullptr;
    bool consentAnswered_ = false;
    std::vector<std::function<void()>> unsubscribe_;
};

class AdsDummyCanvas final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bannerObject, interstitialObject, rewardedVideoObject, nativeContainer, nativeObject;
    engine::Ref<engine::Button> closeInterstitial, closeRewardedVideo, closeNativeAd, getVideoReward;

    void awake() override;
    void ShowRewardedVideo();
    void CloseRewardedVideo();
    void OnCloseReward();
    void GetVideoReward();
    void OnVideoWatched();

    static void describe(engine::data::Describe<AdsDummyCanvas>& d);
};

class SdkAdDummyHandler final : public Nerith::Framework::Singleton<SdkAdDummyHandler>, public ISdkAdHandler {
public:
    static constexpr float kReadyChance = 0.82f;
    static constexpr float kReadyPeriodSeconds = 1.7f;

    bool IsUMPAndATTOver() const override { return isUMPAndATTOver_; }
    bool NeedShowRevocation() const override { return false; }
    void Init() override;
    void InitSdk() override;
    void RequestGoogleCMP() override { IsGoogleCMPOver = true; }
    void RevocationGoogleUMP() override {}
    bool IsRewardVideoReady() override { return isRewardVideoReady; }
    void ShowRewardVideo(const std::string& sceneID, std::function<void(double)> callback) override;
    const char* HandlerName() const override { return "SdkAdDummyHandler"; }

    engine::Routine RewardVideoReadyLoop();
    void OnRewardVideoWatched();

    std::string RewardVideoId;
    bool IsGoogleCMPOver = false;
    std::function<void(double)> adVideoCallback;
    engine::Ref<AdsDummyCanvas> adsDummyCanvas;
    bool isRewardVideoReady = false;

private:
    bool isUMPAndATTOver_ = false;
};

} // namespace AppLogic
