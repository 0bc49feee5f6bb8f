// This binary links the engine libraries and names none of their component types, so nothing here pulls
// in the files that define them: a scene that names them in content alone must still find every one.
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneIO.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace engine;

namespace {

const char* kScene = R"({"format": "engine.scene/1", "name": "Named", "objects": [
  {"id": 1, "name": "Root", "rect": {"sizeDelta": [100, 100]},
   "components": [{"id": 2, "type": "Canvas"}, {"id": 3, "type": "Image"}, {"id": 4, "type": "Animator"}],
   "children": [{"id": 5, "name": "Eye", "components": [{"id": 6, "type": "Camera"},
                                                         {"id": 7, "type": "AudioSource", "volume": 0.5}]}]}]})";

TEST(Registration, ASceneLoadsComponentsThisBinaryNeverNames) {
    Harness h;
    h.step();
    fs::path file = h.persistentDataPath() / "Named.scene";
    std::ofstream(file) << kScene;
    ASSERT_NE(scene::loadSceneFile(file, LoadMode::Single), nullptr);
    std::vector<std::string> types;
    world().forEachObject([&](auto& g) {
        for (auto& c : g.components())
            if (const data::TypeInfo* t = data::TypeRegistry::instance().typeOf(*c)) types.push_back(t->name);
    });
    EXPECT_EQ(types, (std::vector<std::string>{"RectTransform", "Canvas", "Image", "Animator", "Transform", "Camera",
                                               "AudioSource"}));
    EXPECT_FALSE(h.log().contains("unknown component type"));
}

} // namespace
