#pragma once
// The layer set of the page manager, authored as a settings asset.
#include "game/framework/settings/ConfigBase.h"
#include "game/ui/framework/UIPageId.h"

#include <map>
#include <string>
#include <vector>

namespace Nerith::LightWeightUI {

struct UILayerConfig {
    std::string LayerName;
    int SortingOrder = 0;
    bool isPageLayer = false;
    static void describe(engine::data::Describe<UILayerConfig>& d);
};

class UIConfig : public Nerith::Framework::GameConfig<UIConfig> {
public:
    static constexpr std::string_view kName = "UIConfig";

    std::vector<UILayerConfig> LayerSetting;
    std::string Hint = "没有配置的页面默认为低优先级页面，且权重取最低";
    // Page weights for a priority scheme; nothing at run time reads them.
    std::map<UIPageId, int> HighPriorityPage;
    std::map<UIPageId, int> LowPriorityPage;

    // Authoring action: highest sorting order first.
    void ResortLayer();

    // The run's configuration: the one a test installed, else the settings asset.
    static const UIConfig& Current();
    static void SetInstanceForTests(const UIConfig* config);

    static void describe(engine::data::Describe<UIConfig>& d);
};

} // namespace Nerith::LightWeightUI
