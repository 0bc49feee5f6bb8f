#pragma once
// Scenes and templates as content files: {"objects": [{"id", "name", "active", "layer", "tag",
// "transform": {"p", "r", "s"} | "rect": {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta",
// "r", "s"}, "components": [{"id", "type", "enabled", "fields"}], "children": [...]}]}. Ids are local to
// the file; {"$ref": id} fields point inside it. Instantiation writes the original to this form and reads
// it back, so references inside the copied tree point to the copies and references out of it stay.
#include "engine/assets/AsyncOp.h"
#include "engine/data/Describe.h"
#include "engine/data/Json.h"
#include "engine/scene/World.h"

#include <filesystem>

namespace engine {

// A template file ("engine.template/1"): one root object tree, built anew for every instance.
class TemplateAsset : public Object {
public:
    data::Json document;
    std::string source;
    std::filesystem::path directory;
    // The root's name in the file.
    std::string rootName() const;
};

namespace scene {

// The scene types (GameObject, Transform, RectTransform, Behaviour) and the template format.
void registerTypes(data::TypeRegistry& registry);

// Builds the "objects" array under parent (or as roots of scene), resolves references, calls onAfterLoad,
// then runs awake/onEnable over the new active objects. Returns the new roots in file order.
std::vector<GameObject*> build(const data::Json& objects, data::ReadContext& ctx, Transform* parent, Scene* scene);
// The "objects" array of the given roots; every object and component of the trees gets an id.
data::Json write(const std::vector<const GameObject*>& roots, data::WriteContext& ctx);

// A whole scene document: {"format": "engine.scene/1", "name", "objects"}.
data::Json writeScene(Scene& scene);

// Loads a scene file now; nullptr (logged) when the file is missing or not a scene.
Scene* loadSceneFile(const std::filesystem::path& file, LoadMode mode, std::string scenePath = {});

} // namespace scene

} // namespace engine
