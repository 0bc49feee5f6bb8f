#pragma once
// The asset manifest: every package, bundle, addressable asset and source file of the shipped bundles,
// stored as one object graph with shared references in the settings asset AssetBundleRuntimeConfig.
// Fields marked stored come from the file; the rest is run-time state.
#include "engine/assets/AsyncOp.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Guid.h"
#include "engine/data/Describe.h"
#include "game/framework/assets/LoadState.h"
#include "game/framework/settings/ConfigBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Nerith::Framework {

struct AssetBundleRuntime;
struct GameAssetRuntime;

struct GuidLocalIdHash {
    std::size_t operator()(const std::pair<engine::Guid, std::int64_t>& k) const noexcept {
        return std::hash<engine::Guid>{}(k.first) ^ (std::hash<std::int64_t>{}(k.second) * 1099511628211ULL);
    }
};
using AssetKey = std::pair<engine::Guid, std::int64_t>;

struct GameAssetFileRuntime {
    std::string AssetPath;   // stored: project path, also an address; for scenes the scene loader's path
    engine::Guid AssetGuid;
    std::vector<engine::Ref<engine::Object>> Assets;   // every loaded object of the file while its bundle is ready
    // While its bundle is ready and nobody asked yet: where the file's objects are. The file is read on
    // first use, so opening a bundle reads only its manifest.
    std::vector<engine::data::AssetAddress> AssetAddresses;
    AssetBundleRuntime* AssetBundle = nullptr;
    bool IsInit = false;

    LoadState GetLoadState() const;
    static void describe(engine::data::Describe<GameAssetFileRuntime>& d);
};

struct GameAssetRuntime {
    engine::Guid AssetGuid;                          // stored
    std::int64_t LocalId = 0;                        // stored
    std::vector<std::string> Aliases;                // stored
    std::shared_ptr<GameAssetFileRuntime> AssetFile; // stored, shared by the objects of one file
    AssetBundleRuntime* AssetBundle = nullptr;
    engine::Ref<engine::Object> Asset;
    std::optional<engine::data::AssetAddress> AssetAddress;   // set until Asset is first resolved

    const std::string& AssetPath() const;
    LoadState GetLoadState() const;
    static void describe(engine::data::Describe<GameAssetRuntime>& d);
};

struct AssetBundleRuntime {
    std::string Name;                                               // stored
    std::string FileName;                                           // stored: folder under AssetBundles
    std::uint32_t Crc = 0;                                          // stored, not checked
    bool IsContainScene = false;                                    // stored
    std::vector<std::shared_ptr<GameAssetRuntime>> GameAssetRuntimes; // stored
    std::vector<std::weak_ptr<AssetBundleRuntime>> Dependencies;     // stored (weak: the list owns them)

    LoadState State = LoadState::None;
    std::int32_t RefCount = 0;
    engine::Ref<engine::Bundle> AssetBundle;
    engine::AsyncOpPtr<engine::Ref<engine::Bundle>> CreateRequest;
    engine::AsyncOpPtr<void> UnloadOperation;
    engine::AsyncOpPtr<engine::Ref<engine::Object>> LoadManifestRequest;
    engine::Ref<engine::Object> AssetBundleManifest;
    // Set when opening the file or loading its embedded manifest failed; cleared once nobody wants it.
    std::string FailedReason;

    std::filesystem::path FilePath() const;
    std::string ManifestAssetPath() const { return "Assets/BuildAssetBundleTemp/" + Name + ".asset"; }
    bool HasAssetsAndNoScene() const { return !GameAssetRuntimes.empty() && !IsContainScene; }
    static void describe(engine::data::Describe<AssetBundleRuntime>& d);
};

class GameAssetPackageRuntime {
public:
    std::string Name;                                         // stored
    std::vector<std::shared_ptr<AssetBundleRuntime>> AssetBundles;   // stored, dependencies included
    bool IsLoad = false;

    bool IsNeedLoad() const { return _isNeedLoad; }
    // Wanting a package adds one to each of its bundles' counts; releasing it takes one off. Setting the
    // value it already has does nothing, so a package is counted once however often it is asked for.
    void SetIsNeedLoad(bool value);

    static void describe(engine::data::Describe<GameAssetPackageRuntime>& d);

private:
    bool _isNeedLoad = false;
};

struct Manifest {
    std::vector<std::shared_ptr<GameAssetPackageRuntime>> GameAssetPackages;   // stored
    std::vector<std::shared_ptr<AssetBundleRuntime>> AssetBundleList;          // stored, in step order

    std::unique_ptr<std::unordered_map<std::string, GameAssetPackageRuntime*>> GameAssetPackageMap;   // set: indexed
    std::unordered_map<std::string, AssetBundleRuntime*> AssetBundleMap;
    std::vector<AssetBundleRuntime*> AssetBundleMapOrder;   // insertion order of AssetBundleMap
    std::unordered_map<AssetKey, GameAssetRuntime*, GuidLocalIdHash> GameAssetMap;
    std::unordered_map<std::string, GameAssetRuntime*> GameAssetMap2;
    std::unordered_map<engine::Guid, GameAssetFileRuntime*> _gameAssetFileMap;
    std::unordered_map<std::string, GameAssetFileRuntime*> _gameAssetFileMap2;
    bool _forceLoadAssetBundle = false;
    bool _enableCdn = false;
    std::string _cdnUrl;
    bool _isNeedUpdateLoadState = false;

    static void describe(engine::data::Describe<Manifest>& d);
};

// The embedded manifest of one bundle with assets and no scene: its objects by GUID and local id.
class AssetBundleManifest : public engine::data::SettingsAsset {
public:
    // A file stores addresses, not objects (stored under "Asset" and "Assets"): the objects load when first
    // asked for. A manifest made in memory may hand over objects already loaded instead.
    struct Entry {
        engine::Guid Guid;
        std::int64_t LocalId = 0;
        engine::Ref<engine::Object> Asset;
        engine::data::AssetAddress Address;
        static void describe(engine::data::Describe<Entry>& d);
    };
    struct FileEntry {
        engine::Guid Guid;
        std::vector<engine::Ref<engine::Object>> Assets;
        std::vector<engine::data::AssetAddress> Addresses;
        static void describe(engine::data::Describe<FileEntry>& d);
    };
    std::vector<Entry> GameAssetMap;
    std::vector<FileEntry> GameAssetFileMap;
    static void describe(engine::data::Describe<AssetBundleManifest>& d);
};

class AssetBundleRuntimeConfig : public GameConfig<AssetBundleRuntimeConfig> {
public:
    static constexpr std::string_view kName = "AssetBundleRuntimeConfig";
    std::shared_ptr<Nerith::Framework::Manifest> Manifest;
    bool EnableCdn = false;   // loading from a download server is not built in: must stay false
    std::string CdnUrl;
    static void describe(engine::data::Describe<AssetBundleRuntimeConfig>& d);
    // The manifest graph's record types, named in the asset's embedded objects.
    static void RegisterTypes(engine::data::TypeRegistry& registry);
};

// The address of an asset by GUID and local id: "<guid>_<local id>".
std::string AssetAddressText(const engine::Guid& guid, std::int64_t localId);

void RegisterAssetTypes(engine::data::TypeRegistry& registry);

} // namespace Nerith::Framework
