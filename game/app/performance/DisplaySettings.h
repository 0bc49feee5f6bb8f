#pragma once
// The engine's display facts that the frame loop does not hold yet: quality levels, vertical sync, screen
// sleep and the on-demand rendering interval. One per engine. The target frame rate is the engine's own
// (engine::Engine::targetFrameRate).
#include <string>
#include <vector>

namespace Nerith::Framework {

struct DisplaySettings {
    // Screen sleep follows the device's own setting.
    static constexpr int kSleepSystemSetting = -2;
    static constexpr int kSleepNever = -1;

    std::vector<std::string> qualityNames{"Low", "Medium", "High"};
    int qualityLevel = 2;
    int qualityChanges = 0;          // switches made, for tests and the debug console
    bool lastApplyExpensive = false;
    int vSyncCount = 1;
    int sleepTimeout = kSleepSystemSetting;
    int renderFrameInterval = 1;     // render every n-th frame

    void setQualityLevel(int level, bool applyExpensive = true);

    static DisplaySettings& Current();
};

} // namespace Nerith::Framework
