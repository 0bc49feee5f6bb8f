/*
 * Keeps the quality index within the list of names, so with three names a request for 7 is stored
 * as 2, while an empty list leaves every field as it was.
 */
#include "game/framework/performance/DisplaySettings.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace Nerith::Framework {

void DisplaySettings::setQualityLevel(int level, bool applyExpensive) {
    if (qualityNames.empty()) return;
    qualityLevel = std::clamp(level, 0, static_cast<int>(qualityNames.size()) - 1);
    lastApplyExpensive = applyExpensive;
    ++qualityChanges;
}

DisplaySettings& DisplaySettings::Current() { return engine::service<DisplaySettings>(); }

} // namespace Nerith::Framework
