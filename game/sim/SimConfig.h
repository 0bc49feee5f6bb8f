#pragma once
// The sim's settings asset: the first country of a new save, the names of a level's package and scenes, the
// upgrade acceleration values and the highlight and passer-by art.
#include "engine/math/MathData.h"
#include "game/framework/settings/ConfigBase.h"
#include "game/framework/utility/AssetPathRef.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace AppLogic {

// One acceleration step of a zone build: a build with its remaining minutes in TimeRange (min, max) is
// shortened by AccelerateTime minutes.
struct DevZoneUpgradeAccelerateRangeData {
    std::vector<std::int32_t> TimeRange; // two entries: from, to (minutes)
    std::int32_t AccelerateTime = 0;     // minutes
    static void describe(engine::data::Describe<DevZoneUpgradeAccelerateRangeData> &d);
};

class SimConfig : public Nerith::Framework::GameConfig<SimConfig> {
public:
    using AssetPathRef = Nerith::Framework::AssetPathRef;
    static constexpr std::string_view kName = "SimConfig";
    std::int32_t firstCountryId{1};
    std::string SimLevelGameAssetPackagePrefix{"SimScene_Level_"};
    std::string SimRuntimeLevelPrefix{"SimLevel_"};
    std::string SimArtLevelPrefix{"SimArtLevel_"};
    std::vector<glm::vec3> CameraFocusBoxSizeList{glm::vec3(1, 1, 1)};
    float DevZoneUpgradeCompleteAtOnceCostFactor{5};
    std::int32_t DevZoneUpgradeAccelerateCd{30};
    std::int32_t DevZoneUpgradeAccelerateTimesLimit{3};
    std::vector<DevZoneUpgradeAccelerateRangeData> DevZoneUpgradeAccelerateRangeDatas{};
    std::vector<AssetPathRef> TenantCarPrefabList{};
    std::vector<AssetPathRef> DecorationCarPrefabList{};
    std::vector<AssetPathRef> PasserActorPrefabList{};
    float PasserActorDefaultAnimSpeed{0.95f};
    AssetPathRef ModelHighlightMaterial{};
    engine::Color ModelHighlightColor{engine::Color::white()};
    engine::Color BuildFacilityModelHighlightColor{engine::Color::white()};
    float ModelHighlightAlpha{0.05f};
    float ModelHighlightBreathInterval{0.8f};
    std::vector<std::string> NeedModelHighlightShaderList{};

    // The level's package and scenes; the id is written in decimal.
    std::string SimScenePackageName(int levelId) const;
    std::string SimRuntimeLevelName(int levelId) const;
    std::string SimRuntimeLevelPath(int levelId) const;
    std::string SimArtLevelPath(int levelId) const;

    static void describe(engine::data::Describe<SimConfig> &d);
};

} // namespace AppLogic
