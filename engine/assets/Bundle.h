#pragma once
// Bundles: folders under <dataPath>/AssetBundles/<bundle>/ with a listing bundle.json
//   {"format": "engine.bundle/1", "name": "ui_common", "dependencies": ["shared"],
//    "files": [{"path": "Assets/UI/Icons.json", "guid": "…", "file": "files/Icons.json",
//               "objects": [{"local": 0, "type": "Texture2D", "name": "Icons"}, …]}],
//    "scenes": [{"path": "Assets/Scenes/Home.scene", "file": "scenes/Home.json"}]}
// ("file" defaults to "path", relative to the folder). Open, load and unload are asynchronous operations
// (see AsyncOp.h). The same asset path loaded twice while the bundle is open gives the same object;
// unloadAsync(true) destroys every object loaded from the bundle, so kept Refs read dead. A bundle may be
// opened again while its unload is pending: the open completes after the unload, with a new bundle.
// Main thread only.
#include "engine/assets/AsyncOp.h"
#include "engine/assets/Formats.h"
#include "engine/core/Guid.h"
#include "engine/data/Context.h"
#include "engine/object/Object.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Bundle : public Object {
public:
    struct ObjectInfo {
        std::int64_t local = 0;
        std::string type, name;
    };
    struct FileInfo {
        std::string path;   // the project path: the asset's address in the bundle
        Guid guid;
        std::string file;   // relative to the bundle folder
        std::vector<ObjectInfo> objects;
    };
    struct Listing {
        std::string name;
        std::vector<std::string> dependencies;
        std::vector<FileInfo> files;
        std::vector<std::pair<std::string, std::string>> scenes;   // (path, file)
    };

    // Completes with the bundle, or with an error and an empty result when the folder cannot be opened.
    static AsyncOpPtr<Ref<Bundle>> openAsync(const std::filesystem::path& folder);

    // The file's main object when it is of `type` (or derives from it), else an empty result.
    AsyncOpPtr<Ref<Object>> loadAssetAsync(std::string_view assetPath, std::type_index type = typeid(Object));
    template <class T> AsyncOpPtr<Ref<Object>> loadAssetAsync(std::string_view assetPath) {
        return loadAssetAsync(assetPath, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    }
    AsyncOpPtr<Ref<Object>> loadAssetAsync(std::string_view assetPath, std::function<bool(const Object&)> accepts);
    // Every object of the file (main object first, then sub-objects in file order) that is of `type`.
    AsyncOpPtr<std::vector<Ref<Object>>> loadAssetWithSubAssetsAsync(std::string_view assetPath,
                                                                      std::type_index type = typeid(Object));
    AsyncOpPtr<void> unloadAsync(bool unloadObjects);

    const std::string& bundleName() const { return listing_.name; }
    const std::vector<std::string>& dependencies() const { return listing_.dependencies; }
    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<std::string>& assetPaths() const { return assetPaths_; }
    const std::vector<std::string>& scenePaths() const { return scenePaths_; }
    bool unloading() const { return unloading_; }

    const FileInfo* file(std::string_view assetPath) const;
    const FileInfo* file(const Guid& guid) const;
    // The scene file on disk of a scene this bundle lists.
    std::optional<std::filesystem::path> sceneFile(std::string_view scenePath) const;

    // Synchronous, main thread: the objects of a file of this bundle, loading it on first use; nullptr
    // when it cannot be loaded. Used to resolve references between files while one is being built.
    const std::vector<assets::LoadedObject>* loadNow(const FileInfo& file);
    // The same from the file's parsed content.
    const std::vector<assets::LoadedObject>* loadNow(const FileInfo& file, const data::Json& doc);
    Object* objectNow(const Guid& guid, std::int64_t local);

    Bundle(std::filesystem::path folder, Listing listing);
    ~Bundle() override;

private:
    friend class BundleStore;

    std::filesystem::path folder_;
    Listing listing_;
    std::vector<std::string> assetPaths_, scenePaths_;
    std::map<std::string, std::vector<assets::LoadedObject>, std::less<>> loaded_;
    bool unloading_ = false;
};

namespace bundles {
// Open bundles (not being unloaded), in open order.
std::vector<Bundle*> open();
// The open bundle that lists a scene, or nullptr: a scene is loadable once an open bundle lists it.
Bundle* withScene(std::string_view scenePath);
// Resolves {"$asset": …} across the open bundles: by GUID and local id, or an asset path (main object).
Object* resolve(const data::AssetAddress& address);
data::AssetResolver& resolver();
// Parses a bundle.json; throws with the reason when it is not one.
Bundle::Listing parseListing(const data::Json& doc);
} // namespace bundles

} // namespace engine
