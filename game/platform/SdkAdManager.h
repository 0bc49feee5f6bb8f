#pragma once
// The ad facade: rewarded videos and the consent flow, forwarded to one ad handler chosen by Init.
#include <functional>
#include <string>

namespace AppLogic {

class ISdkAdHandler {
public:
    virtual ~ISdkAdHandler() = default;
    virtual bool IsUMPAndATTOver() const = 0;
    virtual bool NeedShowRevocation() const = 0;
    virtual void Init() = 0;
    virtual void InitSdk() = 0;
    virtual void RequestGoogleCMP() = 0;
    virtual void RevocationGoogleUMP() = 0;
    virtual bool IsRewardVideoReady() = 0;
    // callback gets the ad's revenue, once, when the video closes after its reward was earned.
    virtual void ShowRewardVideo(const std::string& sceneID, std::function<void(double)> callback) = 0;
    virtual const char* HandlerName() const = 0;
};

class SdkAdManager {
public:
    // Takes the store ad handler.
    static void Init();
    // Takes the given handler (not owned) in its place: a build without the ad SDK, and tests.
    static void Init(ISdkAdHandler* handler);
    static ISdkAdHandler* Handler();

    static bool IsUMPAndATTOver();
    static bool NeedShowRevocation();
    static void InitSdk();
    static void RequestGoogleCMP();
    static void RevocationGoogleUMP();
    // False while no handler is selected.
    static bool IsRewardVideoReady();
    static void ShowRewardVideo(const std::string& sceneID, std::function<void(double)> adVideoCallback);

    // Game-clock Unix seconds of the last show: now − 80 s after Init, now when first asked before it.
    static double LastShowAdTime();
};

} // namespace AppLogic
