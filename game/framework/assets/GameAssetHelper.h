#pragma once
// The asset service: packages of bundles loaded and released by the game, bundles opened and closed by
// reference count in an end-of-frame step, assets found by address (asset path, GUID_localId text or alias)
// or by GUID and local id, scenes loaded and unloaded by address. Init() first. Main thread only.
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "game/framework/assets/AssetBundleBackend.h"
#include "game/framework/assets/AssetManifest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Nerith::Framework {

// An asset found through the service. It stays safe after its package is unloaded: it then reads empty
// and says so in the log ("目标资产未加载！…"), never a dangling object.
template <class T> class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(engine::Ref<T> ref, std::shared_ptr<const std::string> notLoaded)
        : ref_(std::move(ref)), notLoaded_(std::move(notLoaded)) {}

    T* get() const {
        T* t = ref_.get();
        if (!t && ref_.assigned() && notLoaded_) engine::log(engine::LogLevel::Warning, *notLoaded_);
        return t;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Whether the object is still there, without logging.
    bool alive() const { return static_cast<bool>(ref_); }
    const engine::Ref<T>& ref() const { return ref_; }

private:
    engine::Ref<T> ref_;
    std::shared_ptr<const std::string> notLoaded_;
};

class GameAssetHelper {
public:
    // Installs and indexes the manifest of AssetBundleRuntimeConfig and inserts the end-of-frame step.
    // Throws "Manifest is null" without a manifest.
    static void Init();
    static bool IsInit();

    // Completes with the package once all its bundles are ready. Fails ("游戏资产包[…]，不存在！") for a name
    // the manifest does not list, and with an error log when a bundle cannot be opened or the load does not
    // finish within the load timeout. Completes with nullptr (not loaded) when the package is released
    // before it finished loading.
    static engine::Task<GameAssetPackageRuntime*> LoadPackage(std::string packageName);
    static void UnloadGameAssetPackage(const std::string& packageName);
    // Loads the package, then scene 1 in `mode`, then scene 2 (when given) additively.
    static engine::Task<void> LoadScenePackage(std::string packageName, LoadSceneMode loadScene1Mode,
                                               std::string sceneName1, std::optional<std::string> sceneName2);

    // Throw when there is no manifest, no such alias, or the engine starts no load or unload.
    static std::shared_ptr<engine::AsyncOpBase> LoadSceneAsync(const std::string& sceneAlias, LoadSceneMode mode);
    static engine::Task<void> LoadSceneTask(std::string sceneAlias, LoadSceneMode mode);   // polled at Update
    static std::shared_ptr<engine::AsyncOpBase> UnloadSceneAsync(const std::string& sceneAlias);

    template <class T> static AssetHandle<T> FindAsset(const std::string& address) {
        std::shared_ptr<const std::string> notLoaded;
        auto r = FindByAddress(address, [](engine::Object* o) { return dynamic_cast<T*>(o) != nullptr; }, notLoaded);
        return AssetHandle<T>(engine::Ref<T>(dynamic_cast<T*>(r)), notLoaded);
    }
    template <class T> static AssetHandle<T> FindAsset(const engine::Guid& assetGuid, std::int64_t fileId) {
        std::shared_ptr<const std::string> notLoaded;
        auto r = FindByGuid(assetGuid, fileId, notLoaded);
        return AssetHandle<T>(engine::Ref<T>(dynamic_cast<T*>(r)), notLoaded);
    }
    // Every loaded object of type T of the address's file, in file order; empty when none (or not loaded).
    template <class T> static std::vector<AssetHandle<T>> FindMultiplyAssets(const std::string& address) {
        std::shared_ptr<const std::string> notLoaded;
        std::vector<AssetHandle<T>> out;
        for (engine::Object* o : FileObjects(address, notLoaded))
            if (auto* t = dynamic_cast<T*>(o)) out.emplace_back(engine::Ref<T>(t), notLoaded);
        return out;
    }
    // One of those: an index past either end picks the first.
    template <class T> static AssetHandle<T> FindAssetInMultiply(const std::string& address, int index) {
        auto all = FindMultiplyAssets<T>(address);
        if (all.empty()) return {};
        if (index >= 0 && index < static_cast<int>(all.size())) return all[static_cast<std::size_t>(index)];
        return all.front();
    }

    static std::optional<std::string> GetAssetPath(const engine::Guid& assetGuid, std::int64_t fileId);
    static bool IsAssetExistInManifest(const engine::Guid& assetGuid, std::int64_t fileId);

    // The end-of-frame step (inserted by Init).
    static void Update();

    // The installed manifest (nullptr before Init).
    static Manifest* GetManifest();
    static void SetBackend(std::shared_ptr<AssetBundleBackend> backend);   // before Init
    static void SetSceneHandlers(SceneLoadHandler load, SceneUnloadHandler unload);
    // How long LoadPackage waits (real seconds) before it gives up with an error; default 60.
    static void SetLoadTimeout(double seconds);

private:
    static engine::Object* FindByAddress(const std::string& address, const std::function<bool(engine::Object*)>& isT,
                                         std::shared_ptr<const std::string>& notLoaded);
    static engine::Object* FindByGuid(const engine::Guid& guid, std::int64_t fileId,
                                      std::shared_ptr<const std::string>& notLoaded);
    static std::vector<engine::Object*> FileObjects(const std::string& address,
                                                    std::shared_ptr<const std::string>& notLoaded);
};

} // namespace Nerith::Framework
