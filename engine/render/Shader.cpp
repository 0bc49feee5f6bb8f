#include "engine/render/Shader.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"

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
    const int id = static_cast<int>(s.names.size()) + 1;
    auto [it, inserted] = s.byName.emplace(std::string(name), id);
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
} // namespace

void setGlobalFloat(int id, float v) { globalValues().setFloat(id, v); }
void setGlobalVector(int id, vec4 v) { globalValues().setVector(id, v); }
void setGlobalColor(int id, Color c) { globalValues().setVector(id, vec4(c.r, c.g, c.b, c.a)); }
void setGlobalTexture(int id, Texture2D* t) { globalValues().setTexture(id, t); }
const ShaderProperties& globals() { return globalValues(); }

} // namespace engine::shader
