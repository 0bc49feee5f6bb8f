/*
 * Turns bundle and scene requests into asynchronous engine operations and hands them back at once,
 * without waiting for any of them to finish. Scene requests go to a handler when one is set and to
 * the engine's world otherwise.
 */
#include "game/framework/assets/AssetBundleBackend.h"

#include "engine/scene/World.h"

namespace Nerith::Framework {

engine::AsyncOpPtr<engine::Ref<engine::Bundle>> EngineAssetBundleBackend::OpenBundle(const std::filesystem::path& file) {
    return engine::Bundle::openAsync(file);
}

engine::AsyncOpPtr<engine::Ref<engine::Object>> EngineAssetBundleBackend::LoadManifest(engine::Bundle& bundle,
                                                                                        const std::string& assetPath) {
    return bundle.loadAssetAsync(assetPath);
}

engine::AsyncOpPtr<void> EngineAssetBundleBackend::UnloadBundle(engine::Bundle& bundle) { return bundle.unloadAsync(true); }

std::shared_ptr<engine::AsyncOpBase> EngineAssetBundleBackend::LoadScene(const std::string& scenePath, LoadSceneMode mode) {
    // A set handler replaces the world completely: its result is returned as it is, so a nullptr
    // from it means no load started and the world is not tried afterwards.
    if (loadScene) return loadScene(scenePath, mode);
    return engine::world().loadSceneAsync(scenePath, mode == LoadSceneMode::Single ? engine::LoadMode::Single
                                                                                   : engine::LoadMode::Additive);
}

std::shared_ptr<engine::AsyncOpBase> EngineAssetBundleBackend::UnloadScene(const std::string& scenePath) {
    if (unloadScene) return unloadScene(scenePath);
    return engine::world().unloadSceneAsync(scenePath);
}

} // namespace Nerith::Framework
