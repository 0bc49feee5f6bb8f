#pragma once
// The analytics facade the launch reports through. Until the analytics catalogue is built it keeps every
// event in memory (per engine) and appends it as one JSON line to the player's folder.
#include "game/platform/SdkAnalyticsManager.h"

#include <string>
#include <utility>
#include <vector>

namespace AppLogic {

struct AnalyticsEvent {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Params;
};

class AnalyticsManager {
public:
    static void Init();
    static void OnGameInit(int initID, const std::string &initStr);
    static void OnGameStart();
    static void OnGameExit();
    // Sends the user property unless this key was already set once in this run.
    static void ShuShuUserSetOnce(const std::string &key, const std::string &value);

    // Reports of the SDK handlers, kept like the others until the analytics catalogue is built.
    static void OnSdkInitFailure(const std::string &errCode, const std::string &errMsg);
    static void OnShopPurchase(const std::string &showType, const std::string &skuId, const std::string &priceText,
                               const std::string &orderId, float priceUsd, const std::string &desc);
    static void OnAFCustomEvent(const std::string &eventName);
    static void OnPurchaseError(const std::string &showType, const std::string &skuId, const std::string &errCode,
                                const std::string &errMsg, const std::string &desc);
    static void OnAFPurchaseErrorEvent(const std::string &skuId, const std::string &desc, const std::string &errCode,
                                       const std::string &errMsg);
    static void ShuShuUserSetOnce(const AnalyticsParams &param);
    static void ShuShuUserAdd(const std::string &key, double amount);
    static void ShuShuUserSet(const AnalyticsParams &param);

    static const std::vector<AnalyticsEvent> &Events();
};

} // namespace AppLogic
