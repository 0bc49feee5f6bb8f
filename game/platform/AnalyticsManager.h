#pragma once
// The analytics facade the launch reports through. Until the analytics catalogue is built it keeps every
// event in memory (per engine) and appends it as one JSON line to the player's folder.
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

    static const std::vector<AnalyticsEvent> &Events();
};

class SdkAnalyticsManager {
public:
    static void Init();
    static bool IsInit();
};

} // namespace AppLogic
