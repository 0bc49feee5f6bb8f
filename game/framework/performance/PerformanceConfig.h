/*
 * Holds the lists behind the frame rate and level of detail choices, with defaults in place, and
 * describes them by name to the data layer.
 */
#pragma once
// Designer values of the performance settings (settings asset "GameConfigs/PerformanceConfig").
#include "game/framework/settings/ConfigBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Nerith::Framework {

class PerformanceConfig : public GameConfig<PerformanceConfig> {
public:
    static constexpr std::string_view kName = "PerformanceConfig";

    // The player's choice is saved as an index into this list, so reordering it changes what a
    // saved choice means.
    std::vector<std::int32_t> TargetFPSList{40, 50, 60};
    std::vector<float> SwitchLodFromCameraSize{12};   // ascending
    // The number of suffixes caps the scene mesh level: one suffix allows levels 0 and 1.
    std::vector<std::string> MeshLodAssetSuffix{"_Lod"};

    static void describe(engine::data::Describe<PerformanceConfig>& d) {
        d.base<GameConfig<PerformanceConfig>>()
            .field("TargetFPSList", &PerformanceConfig::TargetFPSList)
            .field("SwitchLodFromCameraSize", &PerformanceConfig::SwitchLodFromCameraSize)
            .field("MeshLodAssetSuffix", &PerformanceConfig::MeshLodAssetSuffix);
    }
};

} // namespace Nerith::Framework
