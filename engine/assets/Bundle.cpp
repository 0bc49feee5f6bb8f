/*
 * Opens asset bundles from disk, builds the objects of their files on demand and resolves
 * references between them. Opening and loading split in two: a worker step that reads and parses
 * files, and a main-thread step that touches the store, the bundle and its objects. Built files
 * are cached by path in loaded_, which asynchronous loads and reference resolution share, so both
 * hand out the same objects. Unloading sets a flag at once but takes the bundle out of the
 * per-engine store only at completion.
 */
#include "engine/assets/Bundle.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/TypeRegistry.h"

#include <algorithm>

namespace engine {
namespace fs = std::filesystem;
using data::Json;

namespace {

// Accepts a non-empty relative path without a ".." component. Whole components are compared, so
// "files/a..b.json" passes, while "files/../x.json" is refused although it would end inside the
// folder.
bool insideFolder(const std::string& rel) {
    if (rel.empty()) return false;
    fs::path p(rel);
    if (p.is_absolute()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

// Gives a folder one spelling, because BundleStore::find compares paths for equality.
// weakly_canonical also takes a path whose tail does not exist; on an error the purely textual
// normal form is used.
fs::path canonicalFolder(const fs::path& folder) {
    std::error_code ec;
    auto c = fs::weakly_canonical(folder, ec);
    return ec ? folder.lexically_normal() : c;
}

class StoreResolver : public data::AssetResolver {
public:
    Object* resolve(const data::AssetAddress& a) override { return bundles::resolve(a); }
};

} // namespace

// Per-engine: the bundles currently open and the objects of unloads that kept them.
class BundleStore {
public:
    // In order of completed opens. A bundle whose unload is pending is still in here, so readers
    // check unloading().
    std::vector<std::unique_ptr<Bundle>> bundles;
    // Ownership only: find() and open() do not look here, so opening the same folder again builds
    // a new bundle while the old objects stay alive.
    std::vector<std::unique_ptr<Bundle>> kept;   // unloaded with unloadObjects = false
    StoreResolver resolver;

    Bundle* find(const fs::path& folder) {
        for (auto& b : bundles)
            if (b->folder() == folder) return b.get();
        return nullptr;
    }
    // The bundle leaves the vector first; with destroyObjects it then dies with the local owner at
    // the end of the function, taking the objects in loaded_ with it. A bundle that is not in the
    // list is ignored.
    void remove(Bundle* b, bool destroyObjects) {
        auto it = std::find_if(bundles.begin(), bundles.end(), [b](auto& p) { return p.get() == b; });
        if (it == bundles.end()) return;
        std::unique_ptr<Bundle> owned = std::move(*it);
        bundles.erase(it);
        if (!destroyObjects) kept.push_back(std::move(owned));
    }
};

static BundleStore& store() { return Engine::current().service<BundleStore>(); }

// The body reads listing_, since the parameter has already been moved from. Both path lists keep
// the listing's order.
Bundle::Bundle(fs::path folder, Listing listing) : folder_(std::move(folder)), listing_(std::move(listing)) {
    name = listing_.name;
    for (auto& f : listing_.files) assetPaths_.push_back(f.path);
    for (auto& s : listing_.scenes) scenePaths_.push_back(s.first);
}

Bundle::~Bundle() = default;

const Bundle::FileInfo* Bundle::file(std::string_view assetPath) const {
    for (auto& f : listing_.files)
        if (f.path == assetPath) return &f;
    return nullptr;
}

const Bundle::FileInfo* Bundle::file(const Guid& guid) const {
    for (auto& f : listing_.files)
        if (f.guid == guid) return &f;
    return nullptr;
}

// Joins folder and listed file; whether that file exists on disk is not checked here.
std::optional<fs::path> Bundle::sceneFile(std::string_view scenePath) const {
    for (auto& [path, file] : listing_.scenes)
        if (path == scenePath) return folder_ / file;
    return std::nullopt;
}

// For a file already in loaded_, doc is ignored and the cached vector is returned.
const std::vector<assets::LoadedObject>* Bundle::loadNow(const FileInfo& f, const Json& doc) {
    auto it = loaded_.find(f.path);
    if (it != loaded_.end()) return &it->second;
    // Mark the file as being built first, so a reference cycle between files ends here.
    auto& slot = loaded_[f.path];
    data::ReadContext ctx;
    ctx.source = (folder_ / f.file).string();
    ctx.directory = (folder_ / f.file).parent_path();
    // References to other files come back through bundles::resolve, and so into loadNow of the
    // bundle that lists them, while this file is still being built.
    ctx.assets = &store().resolver;
    auto objects = assets::loadDocument(doc, ctx);
    for (auto& o : objects) {
        // A name from the content wins; only an unnamed object takes the name of the listing entry
        // with the same local id.
        if (!o.object->name.empty()) continue;
        for (auto& info : f.objects)
            if (info.local == o.local) o.object->name = info.name;
    }
    // Nested loads may have added files to loaded_ meanwhile, but std::map does not move its
    // elements, so slot is still this file's entry. Until this line a lookup from within a cycle
    // finds an empty vector, and resolve() gives nullptr.
    slot = std::move(objects);
    return &slot;
}

// The cache is checked before the disk is touched. A file that cannot be read leaves no entry, so
// a later call tries again.
const std::vector<assets::LoadedObject>* Bundle::loadNow(const FileInfo& f) {
    auto it = loaded_.find(f.path);
    if (it != loaded_.end()) return &it->second;
    auto doc = assets::readJsonFile(folder_ / f.file);
    if (doc.is_discarded()) return nullptr;
    return loadNow(f, doc);
}

Object* Bundle::objectNow(const Guid& guid, std::int64_t local) {
    const FileInfo* f = file(guid);
    if (!f) return nullptr;
    auto* objects = loadNow(*f);
    if (!objects) return nullptr;
    for (auto& o : *objects)
        if (o.local == local) return o.object.get();
    return nullptr;
}

AsyncOpPtr<Ref<Bundle>> Bundle::openAsync(const fs::path& folderIn) {
    auto op = std::make_shared<AsyncOp<Ref<Bundle>>>();
    auto folder = canonicalFolder(folderIn);
    auto listing = std::make_shared<Listing>();
    // The steps hold a plain pointer to the operation: a shared one would make the operation own
    // itself through them. The parsed listing passes from worker to main thread in the shared
    // Listing.
    op->start(
        [folder, listing, raw = op.get()] {
            auto doc = assets::readJsonFile(folder / "bundle.json", true);
            if (doc.is_discarded()) throw std::runtime_error("cannot open bundle " + folder.string());
            try {
                *listing = bundles::parseListing(doc);
            } catch (const std::exception& e) {
                throw std::runtime_error("cannot open bundle " + folder.string() + ": " + e.what());
            }
            (void)raw;
        },
        [folder, listing, raw = op.get()] {
            auto& s = store();
            Bundle* b = s.find(folder);
            // Checked here and not before the read, because another open of this folder may have
            // completed meanwhile. The caller then gets that bundle and the listing just parsed is
            // dropped.
            if (b && !b->unloading()) {
                raw->setResult(b);
                return;
            }
            auto owned = std::make_unique<Bundle>(folder, std::move(*listing));
            raw->setResult(owned.get());
            s.bundles.push_back(std::move(owned));
        });
    return op;
}

AsyncOpPtr<Ref<Object>> Bundle::loadAssetAsync(std::string_view assetPath, std::type_index type) {
    return loadAssetAsync(assetPath, [type](const Object& o) {
        // Asking for Object accepts everything without the registry; for any other type, an object
        // the registry has no type for is refused.
        if (type == std::type_index(typeid(Object))) return true;
        auto* t = data::TypeRegistry::instance().typeOf(o);
        return t && t->derivesFrom(type);
    });
}

namespace {
// Reads the file off the main thread; builds on the main thread at completion.
template <class R>
AsyncOpPtr<R> loadFile(Bundle& bundle, std::string_view assetPath,
                       std::function<void(AsyncOp<R>&, const std::vector<assets::LoadedObject>&)> pick) {
    auto op = std::make_shared<AsyncOp<R>>();
    const Bundle::FileInfo* f = bundle.file(assetPath);
    if (!f || bundle.unloading()) {
        // A failure known up front still goes through start(), with empty steps, so it completes
        // at the usual point of a later frame and not inside this call.
        op->setError(std::string(f ? "bundle is being unloaded: " : "no such asset in bundle: ") +
                     std::string(assetPath));
        op->start({}, {});
        return op;
    }
    auto doc = std::make_shared<Json>();
    // The bundle may be destroyed while the file is being read; the Ref then reads empty, where a
    // pointer would dangle. The path is copied because a string_view does not keep its text alive.
    Ref<Bundle> self(&bundle);
    std::string path(assetPath);
    fs::path disk = bundle.folder() / f->file;
    op->start(
        [doc, disk] {
            *doc = assets::readJsonFile(disk, true);
            if (doc->is_discarded()) throw std::runtime_error("cannot read " + disk.string());
        },
        [doc, self, path, pick, raw = op.get()] {
            Bundle* b = self.get();
            if (!b || b->unloading()) throw std::runtime_error("bundle unloaded before " + path + " loaded");
            const Bundle::FileInfo* fi = b->file(path);
            auto* objects = b->loadNow(*fi, *doc);   // built by an earlier load: the same objects
            if (!objects) throw std::runtime_error("cannot load " + path);
            pick(*raw, *objects);
        });
    return op;
}
} // namespace

AsyncOpPtr<Ref<Object>> Bundle::loadAssetAsync(std::string_view assetPath, std::function<bool(const Object&)> accepts) {
    return loadFile<Ref<Object>>(*this, assetPath, [accepts](AsyncOp<Ref<Object>>& op, const auto& objects) {
        // Only the main object, local id 0, is offered to accepts. If it is refused, the result
        // stays empty and the operation completes without an error.
        for (auto& o : objects)
            if (o.local == 0 && accepts(*o.object)) op.setResult(o.object.get());
    });
}

AsyncOpPtr<std::vector<Ref<Object>>> Bundle::loadAssetWithSubAssetsAsync(std::string_view assetPath, std::type_index type) {
    return loadFile<std::vector<Ref<Object>>>(
        *this, assetPath, [type](AsyncOp<std::vector<Ref<Object>>>& op, const auto& objects) {
            std::vector<Ref<Object>> out;
            for (auto& o : objects) {
                bool ok = type == std::type_index(typeid(Object));
                if (!ok)
                    if (auto* t = data::TypeRegistry::instance().typeOf(*o.object)) ok = t->derivesFrom(type);
                if (ok) out.emplace_back(o.object.get());
            }
            op.setResult(std::move(out));
        });
}

AsyncOpPtr<void> Bundle::unloadAsync(bool unloadObjects) {
    auto op = std::make_shared<AsyncOp<void>>();
    if (unloading_) {
        op->setError("bundle already being unloaded: " + listing_.name);
        op->start({}, {});
        return op;
    }
    // Set before the operation starts: from now on open() skips the bundle, new loads fail, and
    // loads still waiting fail when they complete.
    unloading_ = true;
    Ref<Bundle> self(this);
    op->start({}, [self, unloadObjects] {
        if (Bundle* b = self.get()) store().remove(b, unloadObjects);
    });
    return op;
}

namespace bundles {

std::vector<Bundle*> open() {
    std::vector<Bundle*> out;
    for (auto& b : store().bundles)
        if (!b->unloading()) out.push_back(b.get());
    return out;
}

Bundle* withScene(std::string_view scenePath) {
    for (auto* b : open())
        if (b->sceneFile(scenePath)) return b;
    return nullptr;
}

// The first open bundle that lists the GUID or address decides: if its file cannot be loaded or
// lacks the object, later bundles are not tried. A GUID wins over the address, and the address
// form ignores a.local.
Object* resolve(const data::AssetAddress& a) {
    for (auto* b : open()) {
        if (a.guid) {
            if (b->file(*a.guid)) return b->objectNow(*a.guid, a.local);
        } else if (auto* f = b->file(a.address)) {
            auto* objects = b->loadNow(*f);
            if (!objects) return nullptr;
            for (auto& o : *objects)
                if (o.local == 0) return o.object.get();
            return nullptr;
        }
    }
    return nullptr;
}

data::AssetResolver& resolver() { return store().resolver; }

// Missing "dependencies", "files" or "scenes" mean none. A missing "name" or "path" makes at()
// throw, and openAsync adds the folder to that message as it does for the errors thrown here.
Bundle::Listing parseListing(const Json& doc) {
    if (!doc.is_object() || doc.value("format", "") != "engine.bundle/1")
        throw std::runtime_error("not an engine.bundle/1 listing");
    Bundle::Listing l;
    l.name = doc.at("name").get<std::string>();
    if (doc.contains("dependencies")) l.dependencies = doc["dependencies"].get<std::vector<std::string>>();
    if (doc.contains("files"))
        for (auto& f : doc["files"]) {
            Bundle::FileInfo fi;
            fi.path = f.at("path").get<std::string>();
            auto g = Guid::parse(f.value("guid", ""));
            if (!g) throw std::runtime_error("file " + fi.path + " has no valid guid");
            fi.guid = *g;
            fi.file = f.value("file", fi.path);
            if (!insideFolder(fi.file)) throw std::runtime_error("file outside the bundle: " + fi.file);
            if (f.contains("objects"))
                for (auto& o : f["objects"])
                    fi.objects.push_back({o.value("local", std::int64_t(0)), o.value("type", ""), o.value("name", "")});
            l.files.push_back(std::move(fi));
        }
    if (doc.contains("scenes"))
        for (auto& s : doc["scenes"]) {
            // A plain string serves as both path and file: "scenes/Home.json" gives that pair
            // twice. An object needs "path" and may name a different "file".
            std::string path = s.is_string() ? s.get<std::string>() : s.at("path").get<std::string>();
            std::string file = s.is_object() ? s.value("file", path) : path;
            if (!insideFolder(file)) throw std::runtime_error("scene outside the bundle: " + file);
            l.scenes.emplace_back(std::move(path), std::move(file));
        }
    return l;
}

} // namespace bundles
} // namespace engine
