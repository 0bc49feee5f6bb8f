#pragma once
// Settings assets of the game's features. A feature's settings class derives from GameConfig of itself,
// names itself and describes its fields once:
//   class AudioConfig : public GameConfig<AudioConfig> { public:
//     static constexpr std::string_view kName = "AudioConfig";
//     float MainBGMVolume = 1;
//     static void describe(engine::data::Describe<AudioConfig>& d) {
//       d.base<GameConfig<AudioConfig>>().field("MainBGMVolume", &AudioConfig::MainBGMVolume); } };
//   AudioConfig::Instance()->MainBGMVolume
// Instance() looks the asset up once in the built-in resources: "GameConfigs/AudioConfig_<target>" for
// the build target, else "GameConfigs/AudioConfig_<branch>" for the branch, else "GameConfigs/AudioConfig",
// and keeps it for the rest of the run (per engine). Fields the file leaves out keep the constructor's
// defaults. The objects are shared: callers read, never change them. Main thread only.
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/SettingsAsset.h"
#include "game/framework/settings/BuildRuntimeConfig.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Nerith::Framework {

template <class T = void> class ConfigBase;

// The non-generic base: the markers the lookup sets on a variant.
template <> class ConfigBase<void> : public engine::data::SettingsAsset {
public:
    std::optional<GameBuildSdkTargetType> _sdkTarget;
    std::optional<GameBranchType> _branch;
    // The plain asset (no variant marker); only editor tooling asks.
    bool _isDefault() const { return !_sdkTarget && !_branch; }
};

template <class T> class ConfigBase : public ConfigBase<void> {
public:
    // The settings object for this build; throws NullObjectError when the plain asset is missing (and no
    // variant applies) or when "BuildRuntimeConfig" is missing.
    static T* Instance() {
        auto& c = cache();
        if (c._instance) return c._instance.get();
        const auto target = BuildRuntimeConfig::SdkTarget();
        const auto branch = BuildRuntimeConfig::GameBranch();
        if (target != GameBuildSdkTargetType::None) c._instance = GetInstance(target);
        if (branch != GameBranchType::Default && !c._instance) c._instance = GetInstance(branch);
        if (!c._instance) c._instance = DefaultInstance();
        return c._instance.get();
    }

    // The plain asset; throws NullObjectError when it is missing (nothing is cached, so every access fails).
    static T* DefaultInstance() {
        auto& c = cache();
        if (c._defaultInstance) return c._defaultInstance.get();
        c._defaultInstance = CreateAndLoad(DefaultResourcePath());
        T* t = c._defaultInstance.get();
        if (!t) throw NullObjectError("settings asset missing from the built-in resources: " + DefaultResourcePath());
        t->_sdkTarget.reset();
        t->_branch.reset();
        return t;
    }

    // The variant for a target or branch, or nullptr; a missing variant is looked for again next time.
    static T* GetInstance(GameBuildSdkTargetType target) {
        auto& c = cache();
        auto it = c._sdkTargetInstances.find(target);
        if (it != c._sdkTargetInstances.end() && it->second) return it->second.get();
        auto loaded = CreateAndLoad(SdkTargetResourcePath(target));
        if (!loaded) return nullptr;
        loaded->_sdkTarget = target;
        loaded->_branch.reset();
        c._sdkTargetInstances[target] = loaded;
        return loaded.get();
    }
    static T* GetInstance(GameBranchType branch) {
        auto& c = cache();
        auto it = c._gameBranchInstances.find(branch);
        if (it != c._gameBranchInstances.end() && it->second) return it->second.get();
        auto loaded = CreateAndLoad(BranchResourcePath(branch));
        if (!loaded) return nullptr;
        loaded->_sdkTarget.reset();
        loaded->_branch = branch;
        c._gameBranchInstances[branch] = loaded;
        return loaded.get();
    }

    static std::string DefaultResourcePath() { return "GameConfigs/" + std::string(T::kName); }
    static std::string SdkTargetResourcePath(GameBuildSdkTargetType target) {
        return "GameConfigs/" + std::string(T::kName) + "_" + std::string(EnumName(target));
    }
    static std::string BranchResourcePath(GameBranchType branch) {
        return "GameConfigs/" + std::string(T::kName) + "_" + std::string(EnumName(branch));
    }

    // The asset of class T at that path in the built-in resources, or empty. A class with a member
    // `void OnLoaded()` checks the values it was given there, before anyone reads them.
    static engine::Ref<T> CreateAndLoad(const std::string& assetPath) {
        Register();
        auto loaded = engine::resources::load<T>(assetPath);
        if constexpr (requires(T& t) { t.OnLoaded(); })
            if (loaded) loaded->OnLoaded();
        return loaded;
    }

    // Makes the class known to the content loader under its name (idempotent; done on first lookup), with
    // the types its embedded objects are named by when the class has a static RegisterTypes(TypeRegistry&).
    static void Register() {
        auto& registry = engine::data::TypeRegistry::instance();
        RegisterSettingsTypes(registry);
        if constexpr (requires { T::RegisterTypes(registry); }) T::RegisterTypes(registry);
        registry.add<T>(std::string(T::kName));
    }

private:
    // Per engine, so each run (and each test) starts with empty caches. Refs: an unloaded asset reads empty
    // and is looked up again.
    struct Cache {
        engine::Ref<T> _instance, _defaultInstance;
        std::map<GameBuildSdkTargetType, engine::Ref<T>> _sdkTargetInstances;
        std::map<GameBranchType, engine::Ref<T>> _gameBranchInstances;
    };
    static Cache& cache() { return engine::service<Cache>(); }
};

// Every settings class derives from this; it adds nothing.
template <class T> class GameConfig : public ConfigBase<T> {};

} // namespace Nerith::Framework
