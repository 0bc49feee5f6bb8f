#pragma once
// What the asset service needs of the engine: open and unload bundles, load a bundle's embedded manifest,
// start scene loads and unloads. The default goes to the engine's bundles; tests swap in a double.
#include "engine/assets/AsyncOp.h"
#include "engine/assets/Bundle.h"
#include "engine/object/Object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Nerith::Framework {

enum class LoadSceneMode { Single, Additive };

class AssetBundleBackend {
public:
    virtual ~AssetBundleBackend() = default;
    virtual engine::AsyncOpPtr<engine::Ref<engine::Bundle>> OpenBundle(const std::filesystem::path& file) = 0;
    virtual engine::AsyncOpPtr<engine::Ref<engine::Object>> LoadManifest(engine::Bundle& bundle,
                                                                          const std::string& assetPath) = 0;
    // Unloads the bundle together with every object loaded from it.
    virtual engine::AsyncOpPtr<void> UnloadBundle(engine::Bundle& bundle) = 0;
    // nullptr when the engine starts no load (the scene is in no open bundle).
    virtual std::shared_ptr<engine::AsyncOpBase> LoadScene(const std::string& scenePath, LoadSceneMode mode) = 0;
    // nullptr when the engine starts no unload (the scene is not loaded).
    virtual std::shared_ptr<engine::AsyncOpBase> UnloadScene(const std::string& scenePath) = 0;
};

// Scene loads go to the world unless other handlers are set (SetSceneHandlers).
using SceneLoadHandler = std::function<std::shared_ptr<engine::AsyncOpBase>(const std::string&, LoadSceneMode)>;
using SceneUnloadHandler = std::function<std::shared_ptr<engine::AsyncOpBase>(const std::string&)>;

class EngineAssetBundleBackend : public AssetBundleBackend {
public:
    engine::AsyncOpPtr<engine::Ref<engine::Bundle>> OpenBundle(const std::filesystem::path& file) override;
    engine::AsyncOpPtr<engine::Ref<engine::Object>> LoadManifest(engine::Bundle& bundle, const std::string& assetPath) override;
    engine::AsyncOpPtr<void> UnloadBundle(engine::Bundle& bundle) override;
    std::shared_ptr<engine::AsyncOpBase> LoadScene(const std::string& scenePath, LoadSceneMode mode) override;
    std::shared_ptr<engine::AsyncOpBase> UnloadScene(const std::string& scenePath) override;

    SceneLoadHandler loadScene;
    SceneUnloadHandler unloadScene;
};

} // namespace Nerith::Framework
