#include "game/platform/AnalyticsManager.h"

#include "game/platform/IapLookups.h"

#include "engine/core/Engine.h"
#include "engine/sdk/StandIns.h"

#include <set>

namespace AppLogic {
namespace {

struct AnalyticsState {
    bool init = false;
    std::vector<AnalyticsEvent> events;
    std::set<std::string> setOnceKeys;
};

AnalyticsState &state() {
    return engine::service<AnalyticsState>();
}

void record(std::string name, std::vector<std::pair<std::string, std::string>> params) {
    engine::sdk::appendAnalyticsLine("game", name, params);
    state().events.push_back({std::move(name), std::move(params)});
}

} // namespace

void AnalyticsManager::Init() {
    state().init = true;
}

void AnalyticsManager::OnGameInit(int initID, const std::string &initStr) {
    record("game_init", {{"initID", std::to_string(initID)}, {"initStr", initStr}});
}

void AnalyticsManager::OnGameStart() {
    record("game_start", {});
}

void AnalyticsManager::OnGameExit() {
    record("game_exit", {});
}

void AnalyticsManager::ShuShuUserSetOnce(const std::string &key, const std::string &value) {
    if (!state().setOnceKeys.insert(key).second)
        return;
    record("user_set_once", {{key, value}});
}

namespace {
std::vector<std::pair<std::string, std::string>> textParams(const AnalyticsParams &param) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto &[k, v] : param)
        out.emplace_back(k, AnalyticsValueText(v));
    return out;
}
} // namespace

void AnalyticsManager::OnSdkInitFailure(const std::string &errCode, const std::string &errMsg) {
    record("sdk_init_failure", {{"errCode", errCode}, {"errMsg", errMsg}});
}

void AnalyticsManager::OnShopPurchase(const std::string &showType, const std::string &skuId,
                                      const std::string &priceText, const std::string &orderId, float priceUsd,
                                      const std::string &desc) {
    record("shop_purchase", {{"showType", showType},
                             {"skuId", skuId},
                             {"price", priceText},
                             {"orderId", orderId},
                             {"dollar", IapLookups::PriceText(priceUsd)},
                             {"desc", desc}});
}

void AnalyticsManager::OnAFCustomEvent(const std::string &eventName) {
    record("af_custom_event", {{"name", eventName}});
}

void AnalyticsManager::OnPurchaseError(const std::string &showType, const std::string &skuId,
                                       const std::string &errCode, const std::string &errMsg, const std::string &desc) {
    record("purchase_error",
           {{"showType", showType}, {"skuId", skuId}, {"errCode", errCode}, {"errMsg", errMsg}, {"desc", desc}});
}

void AnalyticsManager::OnAFPurchaseErrorEvent(const std::string &skuId, const std::string &desc,
                                              const std::string &errCode, const std::string &errMsg) {
    record("af_purchase_error", {{"skuId", skuId}, {"desc", desc}, {"errCode", errCode}, {"errMsg", errMsg}});
}

void AnalyticsManager::ShuShuUserSetOnce(const AnalyticsParams &param) {
    record("user_set_once", textParams(param));
    SdkAnalyticsManager::ShuShuUserSetOnce(param);
}

void AnalyticsManager::ShuShuUserAdd(const std::string &key, double amount) {
    record("user_add", {{key, AnalyticsValueText(amount)}});
    SdkAnalyticsManager::ShuShuUserAdd({{key, amount}});
}

void AnalyticsManager::ShuShuUserSet(const AnalyticsParams &param) {
    record("user_set", textParams(param));
    SdkAnalyticsManager::ShuShuUserSet(param);
}

const std::vector<AnalyticsEvent> &AnalyticsManager::Events() {
    return state().events;
}

} // namespace AppLogic
