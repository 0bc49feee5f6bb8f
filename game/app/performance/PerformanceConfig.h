#pragma once
// Designer values of the performance settings.
#include <cstdint>
#include <string>
#include <vector>

namespace Nerith::Framework {

struct PerformanceConfig {
    std::vector<std::int32_t> TargetFPSList{40, 50, 60};
    std::vector<float> SwitchLodFromCameraSize{12};   // ascending
    std::vector<std::string> MeshLodAssetSuffix{"_Lod"};

    // The settings object of the current engine (placeholder until settings assets load it).
    static PerformanceConfig& Instance();
};

} // namespace Nerith::Framework
