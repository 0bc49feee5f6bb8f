/*
 * Builds the package and scene names of a level from configured prefixes and a decimal level id,
 * and lists the settings fields for the data layer. Both path methods start from the package name,
 * so a changed package prefix moves both scene paths with it. The name methods only read the
 * fields, so they follow whatever values the config object holds at the time of the call.
 */
#include "game/sim/SimConfig.h"

namespace AppLogic {

void DevZoneUpgradeAccelerateRangeData::describe(engine::data::Describe<DevZoneUpgradeAccelerateRangeData> &d) {
    d.field("TimeRange", &DevZoneUpgradeAccelerateRangeData::TimeRange)
        .field("AccelerateTime", &DevZoneUpgradeAccelerateRangeData::AccelerateTime);
}

std::string SimConfig::SimScenePackageName(int levelId) const {
    return SimLevelGameAssetPackagePrefix + std::to_string(levelId);
}

// The bare scene name, without the package in front: with the default prefix, level 3 gives
// "SimLevel_3".
std::string SimConfig::SimRuntimeLevelName(int levelId) const {
    return SimRuntimeLevelPrefix + std::to_string(levelId);
}

// The id goes in twice, once in the package part and once in the scene part: with the default
// prefixes, level 3 gives "SimScene_Level_3_SimLevel_3".
std::string SimConfig::SimRuntimeLevelPath(int levelId) const {
    return SimScenePackageName(levelId) + "_" + SimRuntimeLevelPrefix + std::to_string(levelId);
}

std::string SimConfig::SimArtLevelPath(int levelId) const {
    return SimScenePackageName(levelId) + "_" + SimArtLevelPrefix + std::to_string(levelId);
}

// The quoted names are plain strings that the compiler doesn't check against the members, so
// renaming a member leaves its described name as it was.
void SimConfig::describe(engine::data::Describe<SimConfig> &d) {
    d.base<Nerith::Framework::GameConfig<SimConfig>>()
        .field("firstCountryId", &SimConfig::firstCountryId)
        .field("SimLevelGameAssetPackagePrefix", &SimConfig::SimLevelGameAssetPackagePrefix)
        .field("SimRuntimeLevelPrefix", &SimConfig::SimRuntimeLevelPrefix)
        .field("SimArtLevelPrefix", &SimConfig::SimArtLevelPrefix)
        .field("CameraFocusBoxSizeList", &SimConfig::CameraFocusBoxSizeList)
        .field("DevZoneUpgradeCompleteAtOnceCostFactor", &SimConfig::DevZoneUpgradeCompleteAtOnceCostFactor)
        .field("DevZoneUpgradeAccelerateCd", &SimConfig::DevZoneUpgradeAccelerateCd)
        .field("DevZoneUpgradeAccelerateTimesLimit", &SimConfig::DevZoneUpgradeAccelerateTimesLimit)
        .field("DevZoneUpgradeAccelerateRangeDatas", &SimConfig::DevZoneUpgradeAccelerateRangeDatas)
        .field("TenantCarPrefabList", &SimConfig::TenantCarPrefabList)
        .field("DecorationCarPrefabList", &SimConfig::DecorationCarPrefabList)
        .field("PasserActorPrefabList", &SimConfig::PasserActorPrefabList)
        .field("PasserActorDefaultAnimSpeed", &SimConfig::PasserActorDefaultAnimSpeed)
        .field("ModelHighlightMaterial", &SimConfig::ModelHighlightMaterial)
        .field("ModelHighlightColor", &SimConfig::ModelHighlightColor)
        .field("BuildFacilityModelHighlightColor", &SimConfig::BuildFacilityModelHighlightColor)
        .field("ModelHighlightAlpha", &SimConfig::ModelHighlightAlpha)
        .field("ModelHighlightBreathInterval", &SimConfig::ModelHighlightBreathInterval)
        .field("NeedModelHighlightShaderList", &SimConfig::NeedModelHighlightShaderList);
}

} // namespace AppLogic
