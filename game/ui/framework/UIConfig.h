#pragma once
// The layer set of the page manager, authored as a settings asset.
#include "game/ui/framework/UIPageId.h"

#include <map>
#include <string>
#include <vector>

namespace Nerith::LightWeightUI {

struct UILayerConfig {
    std::string LayerName;
    int SortingOrder = 0;
    bool isPageLayer = false;
};

struct UIConfig {
    std::vector<UILayerConfig> LayerSetting;
    std::string Hint = "没有配置的页面默认为低优先级页面，且权重取最低";
    // Page weights for a priority scheme; nothing at run time reads them.
    std::map<UIPageId, int> HighPriorityPage;
    std::map<UIPageId, int> LowPriorityPage;

    // Authoring action: highest sorting order first.
    void ResortLayer();

    // The run's configuration: the settings asset, or the one a test installed.
    static const UIConfig& Instance();
    static void SetInstanceForTests(const UIConfig* config);
    // Our own layer set, used when no asset is shipped.
    static UIConfig Defaults();
};

} // namespace Nerith::LightWeightUI
