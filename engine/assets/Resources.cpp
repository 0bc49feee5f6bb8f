/*
 * Turns resource paths into objects or raw bytes read from under the data path. Object files are
 * parsed on first use and kept in a cache held as an engine service, which owns the objects and
 * answers later loads of the same path. Failed loads are not cached, so the next call tries the
 * disk again. Byte files bypass the cache and are read afresh each time. Dropping an entry
 * destroys its objects.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/Bundle.h"
#include "engine/assets/Formats.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"

#include <fstream>
#include <map>

namespace engine::resources {
namespace {

namespace fs = std::filesystem;

struct Cache {
    std::map<std::string, std::vector<assets::LoadedObject>, std::less<>> files;
};

// Resource paths name files inside Resources only.
bool safePath(std::string_view path) {
    if (path.empty()) return false;
    fs::path p{std::string(path)};
    if (p.is_absolute()) return false;
    // Compares whole components: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

fs::path root() { return Engine::current().config().dataPath / "Resources"; }

} // namespace

Ref<Object> loadObject(std::string_view path) {
    auto& cache = Engine::current().service<Cache>();
    auto it = cache.files.find(path);
    if (it == cache.files.end()) {
        if (!safePath(path)) {
            log(LogLevel::Warning, "resource path outside the resources: " + std::string(path));
            return {};
        }
        // Appended as text, so a dot in the name survives: "ui/v1.2" gives "ui/v1.2.json".
        fs::path file = root() / (std::string(path) + ".json");
        std::error_code ec;
        if (!fs::exists(file, ec)) return {};
        auto doc = assets::readJsonFile(file);
        if (doc.is_discarded()) return {};
        data::ReadContext ctx;
        ctx.source = "Resources/" + std::string(path);
        ctx.directory = file.parent_path();
        ctx.assets = &bundles::resolver();   // {"$asset": …} names objects of the open bundles
        auto objects = assets::loadDocument(doc, ctx);
        if (objects.empty()) return {};
        for (auto& o : objects)
            if (o.object->name.empty()) o.object->name = fs::path(std::string(path)).filename().string();
        it = cache.files.emplace(std::string(path), std::move(objects)).first;
    }
    // A file without an object of local id 0 stays cached yet yields an empty Ref.
    for (auto& o : it->second)
        if (o.local == 0) return Ref<Object>(o.object.get());
    return {};
}

std::optional<std::vector<std::byte>> loadBytes(std::string_view path) {
    if (!safePath(path)) return std::nullopt;
    std::ifstream in(root() / (std::string(path) + ".bytes"), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::byte> out;
    char buf[65536];
    // A short last read fails but still delivers bytes: 70000 bytes arrive as 65536, then 4464
    // counted by gcount().
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        auto n = static_cast<std::size_t>(in.gcount());
        auto* b = reinterpret_cast<const std::byte*>(buf);
        out.insert(out.end(), b, b + n);
    }
    return out;
}

void unloadUnused() {
    auto& cache = Engine::current().service<Cache>();
    for (auto it = cache.files.begin(); it != cache.files.end();) {
        // A Ref shares the object's control block: a count of one means only the object itself holds it.
        bool used = false;
        // One referenced object keeps its whole file cached, siblings included.
        for (auto& o : it->second)
            if (o.object->control().use_count() > 1) used = true;
        it = used ? std::next(it) : cache.files.erase(it);
    }
}

void unload(std::string_view path) {
    auto& cache = Engine::current().service<Cache>();
    auto it = cache.files.find(path);
    if (it != cache.files.end()) cache.files.erase(it);
}

} // namespace engine::resources
