/*
 * Hands out integer ids for property names and keeps global shader values under those ids. Names
 * share one table for the whole process, while values live in a service of the current engine.
 * Setters that alter a value step one counter common to the engines, so comparing two readings
 * tells whether a global moved.
 */
#include "engine/render/Shader.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace engine::shader {

namespace {
struct Ids {
    std::map<std::string, int, std::less<>> byName;
    std::vector<const std::string*> names;
};
Ids& ids() {
    static Ids s;
    return s;
}
} // namespace

int propertyToId(std::string_view name) {
    Ids& s = ids();
    if (auto it = s.byName.find(name); it != s.byName.end()) return it->second;
    // Ids start at 1: the first name gets id 1 and sits at names[0], hence the id - 1 in
    // propertyName.
    const int id = static_cast<int>(s.names.size()) + 1;
    auto [it, inserted] = s.byName.emplace(std::string(name), id);
    // Map nodes stay put on later inserts and no entry is erased, so this pointer to the key
    // remains valid.
    s.names.push_back(&it->first);
    return id;
}

std::string_view propertyName(int id) {
    Ids& s = ids();
    if (id < 1 || id > static_cast<int>(s.names.size())) return {};
    return *s.names[static_cast<std::size_t>(id - 1)];
}

namespace {
struct Globals {
    ShaderProperties values;
};
ShaderProperties& globalValues() { return Engine::current().service<Globals>().values; }
// Counted only when the value changes: the day's light sets its globals every frame.
std::uint64_t s_globalsChanges = 0;
// Compares bytes, not numbers: 0.0 replaced by -0.0 counts as a change, while setting an identical
// NaN again does not.
template <class V, class T> void setGlobal(PropertyIdMap<V>& map, int id, const T& v) {
    const auto it = map.find(id);
    if (it != map.end() && std::memcmp(&it->second, &v, sizeof v) == 0) return;
    map[id] = v;
    ++s_globalsChanges;
}
} // namespace

void setGlobalFloat(int id, float v) { setGlobal(globalValues().floats, id, v); }
void setGlobalVector(int id, vec4 v) { setGlobal(globalValues().vectors, id, v); }
void setGlobalColor(int id, Color c) { setGlobalVector(id, vec4(c.r, c.g, c.b, c.a)); }
void setGlobalTexture(int id, Texture2D* t) {
    auto& map = globalValues().textures;
    const auto it = map.find(id);
    if (it != map.end() && it->second.get() == t) return;
    map[id] = t;
    ++s_globalsChanges;
}
const ShaderProperties& globals() { return globalValues(); }
std::uint64_t globalsChanges() { return s_globalsChanges; }

} // namespace engine::shader
