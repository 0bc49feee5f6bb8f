/*
 * Passes bundle work straight to the engine's asynchronous bundle calls, and scene work to two
 * replaceable callbacks.
 */
#include "game/app/assets/AssetBundleBackend.h"

namespace Nerith::Framework {

engine::AsyncOpPtr<engine::Ref<engine::Bundle>> EngineAssetBundleBackend::OpenBundle(const std::filesystem::path& file) {
    return engine::Bundle::openAsync(file);
}

engine::AsyncOpPtr<engine::Ref<engine::Object>> EngineAssetBundleBackend::LoadManifest(engine::Bundle& bundle,
                                                                                        const std::string& assetPath) {
    return bundle.loadAssetAsync(assetPath);
}

engine::AsyncOpPtr<void> EngineAssetBundleBackend::UnloadBundle(engine::Bundle& bundle) { return bundle.unloadAsync(true); }

// Without a loadScene callback the answer is null, not a finished operation, so a caller has to
// test it before waiting.
std::shared_ptr<engine::AsyncOpBase> EngineAssetBundleBackend::LoadScene(const std::string& scenePath, LoadSceneMode mode) {
    return loadScene ? loadScene(scenePath, mode) : nullptr;
}

// Follows the same rule as LoadScene, with its own callback; either may be set without the other.
std::shared_ptr<engine::AsyncOpBase> EngineAssetBundleBackend::UnloadScene(const std::string& scenePath) {
    return unloadScene ? unloadScene(scenePath) : nullptr;
}

} // namespace Nerith::Framework
