/*
 * Loads the build's settings asset on demand, keeps it in a per-engine cache, and answers which
 * SDK target and branch the build is for. SdkTarget() and GameBranch() both go through Instance(),
 * which registers the types before the first load. ConfigBase uses the two answers, and the names
 * from EnumName, to choose a feature's settings variant.
 */
#include "game/framework/settings/BuildRuntimeConfig.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"

namespace Nerith::Framework {
namespace {
struct BuildRuntimeConfigCache {
    engine::Ref<BuildRuntimeConfig> s_Instance;
};
} // namespace

// The name becomes part of a resource path in ConfigBase: IOS_CN leads to
// "GameConfigs/AudioConfig_IOS_CN". Renaming a string here therefore changes which asset is looked
// up. A number outside the enum, such as 7, throws.
std::string_view EnumName(GameBuildSdkTargetType value) {
    switch (value) {
    case GameBuildSdkTargetType::None: return "None";
    case GameBuildSdkTargetType::Android_GooglePlay: return "Android_GooglePlay";
    case GameBuildSdkTargetType::IOS_GL: return "IOS_GL";
    case GameBuildSdkTargetType::IOS_CN: return "IOS_CN";
    case GameBuildSdkTargetType::WebGl_WeiXin: return "WebGl_WeiXin";
    }
    throw std::invalid_argument("not a GameBuildSdkTargetType: " + std::to_string(static_cast<int>(value)));
}

std::string_view EnumName(GameBranchType value) {
    switch (value) {
    case GameBranchType::Default: return "Default";
    case GameBranchType::B: return "B";
    }
    throw std::invalid_argument("not a GameBranchType: " + std::to_string(static_cast<int>(value)));
}

void BuildRuntimeConfig::describe(engine::data::Describe<BuildRuntimeConfig>& d) {
    d.base<engine::data::SettingsAsset>()
        .field("_sdkTarget", &BuildRuntimeConfig::_sdkTarget)
        .field("_gameBranch", &BuildRuntimeConfig::_gameBranch);
}

// The names repeat those in EnumName, so a new constant has to be added in both places.
void RegisterSettingsTypes(engine::data::TypeRegistry& registry) {
    using T = GameBuildSdkTargetType;
    registry.addEnum<T>({{"None", T::None},
                         {"Android_GooglePlay", T::Android_GooglePlay},
                         {"IOS_GL", T::IOS_GL},
                         {"IOS_CN", T::IOS_CN},
                         {"WebGl_WeiXin", T::WebGl_WeiXin}});
    registry.addEnum<GameBranchType>({{"Default", GameBranchType::Default}, {"B", GameBranchType::B}});
    registry.add<BuildRuntimeConfig>(std::string(BuildRuntimeConfig::kName));
}

BuildRuntimeConfig* BuildRuntimeConfig::Instance() {
    auto& c = engine::service<BuildRuntimeConfigCache>();
    // A failed load leaves the reference empty, so the next call registers and tries again instead
    // of remembering the failure.
    if (!c.s_Instance) {
        RegisterSettingsTypes(engine::data::TypeRegistry::instance());
        c.s_Instance = engine::resources::load<BuildRuntimeConfig>("BuildRuntimeConfig");
    }
    return c.s_Instance.get();
}

GameBuildSdkTargetType BuildRuntimeConfig::SdkTarget() {
    auto* c = Instance();
    // Throwing keeps a missing asset apart from one whose target really is None.
    if (!c) throw NullObjectError("settings asset missing from the built-in resources: BuildRuntimeConfig");
    return c->_sdkTarget;
}

GameBranchType BuildRuntimeConfig::GameBranch() {
    auto* c = Instance();
    if (!c) throw NullObjectError("settings asset missing from the built-in resources: BuildRuntimeConfig");
    return c->_gameBranch;
}

} // namespace Nerith::Framework
