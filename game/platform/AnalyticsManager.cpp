#include "game/platform/AnalyticsManager.h"

#include "engine/core/Engine.h"
#include "engine/sdk/StandIns.h"

#include <set>

namespace AppLogic {
namespace {

struct AnalyticsState {
    bool sdkInit = false;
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

void SdkAnalyticsManager::Init() {
    state().sdkInit = true;
}
bool SdkAnalyticsManager::IsInit() {
    return state().sdkInit;
}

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

const std::vector<AnalyticsEvent> &AnalyticsManager::Events() {
    return state().events;
}

} // namespace AppLogic
