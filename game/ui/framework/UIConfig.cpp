/*
 * Describes the layer settings to the data loader and picks the configuration in force, where an
 * installed override wins over the settings asset.
 */
#include "game/ui/framework/UIConfig.h"

#include <algorithm>

namespace Nerith::LightWeightUI {
namespace {
const UIConfig* g_override = nullptr;
}

void UILayerConfig::describe(engine::data::Describe<UILayerConfig>& d) {
    d.field("LayerName", &UILayerConfig::LayerName)
        .field("SortingOrder", &UILayerConfig::SortingOrder)
        .field("isPageLayer", &UILayerConfig::isPageLayer);
}

void UIConfig::describe(engine::data::Describe<UIConfig>& d) {
    d.base<Nerith::Framework::GameConfig<UIConfig>>()
        .field("LayerSetting", &UIConfig::LayerSetting)
        .field("Hint", &UIConfig::Hint)
        .field("HighPriorityPage", &UIConfig::HighPriorityPage)
        .field("LowPriorityPage", &UIConfig::LowPriorityPage);
}

// Orders 10, 30, 20 become 30, 20, 10; layers with equal orders keep their authored sequence
// because the sort is stable.
void UIConfig::ResortLayer() {
    std::stable_sort(LayerSetting.begin(), LayerSetting.end(),
                     [](const UILayerConfig& a, const UILayerConfig& b) { return a.SortingOrder > b.SortingOrder; });
}

const UIConfig& UIConfig::Current() {
    if (g_override) return *g_override;
    return *Instance();
}

// Stores the pointer without copying, so the object must outlive its use here; null returns to the
// asset.
void UIConfig::SetInstanceForTests(const UIConfig* config) { g_override = config; }

} // namespace Nerith::LightWeightUI
