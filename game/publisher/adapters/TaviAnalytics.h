#pragma once
// Attribution and app-analytics adapters. Neither starts tracking before the consent step has ended with
// the player's consent; with consent refused they stay off for the run.
#include "engine/sdk/Sdk.h"

#include <atomic>
#include <functional>
#include <string>

namespace TaviGameSDK_AppsFlyer {

class TaviAppsFlyer {
public:
    static TaviAppsFlyer& instance();
    // Starts once consent is given (at once when it already was); action(false) when it is refused.
    void initSDK(const std::string& devKey, const std::string& appId, std::function<void(bool)> action);
    void loginEvent();
    std::string getAppsFlyerId();
    void sendEvent(const std::string& eventName, const engine::sdk::TextParams& data);
    bool started() const { return started_; }

private:
    bool started_ = false;
    bool waiting_ = false;
};

} // namespace TaviGameSDK_AppsFlyer

namespace TaviGameSDK_Firebase {

class TaviFirebase {
public:
    static TaviFirebase& instance();
    static constexpr const char* kRevenueCacheKey = "local_revenue_cache";

    // The dependency check answers on a worker thread, where only the flag is set and the action runs.
    void initSDK(std::function<void(bool)> action);
    void logEvent(const std::string& eventName, const engine::sdk::TextParams& data);
    void adsRevenueEvent(double revenue);

    std::atomic<bool> isInitFirebase{false};
};

} // namespace TaviGameSDK_Firebase
