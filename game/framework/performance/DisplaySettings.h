#pragma once
// The engine's display facts that engine::app does not hold: quality levels and vertical sync. One per
// engine. Target frame rate, render interval and screen sleep are engine::app settings.
#include <string>
#include <vector>

namespace Nerith::Framework {

struct DisplaySettings {
    std::vector<std::string> qualityNames{"Low", "Medium", "High"};
    int qualityLevel = 2;
    int qualityChanges = 0;          // switches made, for tests and the debug console
    bool lastApplyExpensive = false;
    int vSyncCount = 1;

    void setQualityLevel(int level, bool applyExpensive = true);

    static DisplaySettings& Current();
};

} // namespace Nerith::Framework
