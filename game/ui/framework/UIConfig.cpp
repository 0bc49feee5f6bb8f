#include "game/ui/framework/UIConfig.h"

#include <algorithm>

namespace Nerith::LightWeightUI {
namespace {
const UIConfig* g_override = nullptr;
}

void UIConfig::ResortLayer() {
    std::stable_sort(LayerSetting.begin(), LayerSetting.end(),
                     [](const UILayerConfig& a, const UILayerConfig& b) { return a.SortingOrder > b.SortingOrder; });
}

UIConfig UIConfig::Defaults() {
    UIConfig c;
    c.LayerSetting = {
        {"Background", 0, true}, {"Normal", 100, true},   {"Popup", 200, true},       {"Guide", 300, true},
        {"Toast", 400, true},    {"UI粒子特效", 500, false}, {"Top", 600, true},
    };
    return c;
}

const UIConfig& UIConfig::Instance() {
    if (g_override) return *g_override;
    static const UIConfig defaults = Defaults();
    return defaults;
}

void UIConfig::SetInstanceForTests(const UIConfig* config) { g_override = config; }

} // namespace Nerith::LightWeightUI
