#pragma once
// Which build target and game branch this build is for: the built-in resource "BuildRuntimeConfig".
#include "engine/data/Describe.h"
#include "engine/data/SettingsAsset.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Nerith::Framework {

enum class GameBuildSdkTargetType : std::int32_t {
    None = 0,
    Android_GooglePlay = 1,
    IOS_GL = 2,
    IOS_CN = 3,
    WebGl_WeiXin = 4,
};

enum class GameBranchType : std::int32_t { Default = 0, B = 1 };

// The declared name of the constant ("Android_GooglePlay", "B").
std::string_view EnumName(GameBuildSdkTargetType value);
std::string_view EnumName(GameBranchType value);

// A settings asset the code needs is not in the built-in resources.
class NullObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BuildRuntimeConfig : public engine::data::SettingsAsset {
public:
    static constexpr std::string_view kName = "BuildRuntimeConfig";
    static constexpr std::string_view AssetPath = "Assets/Resources/BuildRuntimeConfig.asset";   // editor tooling

    GameBuildSdkTargetType _sdkTarget = GameBuildSdkTargetType::None;
    GameBranchType _gameBranch = GameBranchType::Default;

    // Loaded from the built-in resource "BuildRuntimeConfig" on first use (and again once unloaded);
    // nullptr when there is none.
    static BuildRuntimeConfig* Instance();
    // Throw NullObjectError without the resource.
    static GameBuildSdkTargetType SdkTarget();
    static GameBranchType GameBranch();

    static void describe(engine::data::Describe<BuildRuntimeConfig>& d);
};

// Registers the two enums and BuildRuntimeConfig (idempotent).
void RegisterSettingsTypes(engine::data::TypeRegistry& registry);

} // namespace Nerith::Framework
