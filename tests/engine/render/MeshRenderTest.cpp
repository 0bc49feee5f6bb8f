#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(MeshRender, RecordingKeepsEachShownRendererWithWhatItsMeshHeldAroundTheFrameCallbacks) {
    Harness h;
    Mesh mesh;
    mesh.name = "Quad";
    const vec3 v[4] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    const std::uint32_t idx[6] = {0, 2, 1, 2, 3, 1};
    mesh.setVertices(v);
    mesh.setTriangles(idx, 0);
    EXPECT_EQ(mesh.bounds.center, vec3(0.5f, 0, 0.5f));
    GameObject* o = world().createObject("Floor");
    o->transform().setPosition(vec3(10, 0, 0));
    o->addComponent<MeshFilter>()->mesh = &mesh;
    o->addComponent<MeshRenderer>();

    std::string order;
    auto& render = render::renderSystem();
    StepHandle begin = render.onBeginFrameRendering([&] { order += "begin "; });
    StepHandle end =
        render.onEndFrameRendering([&] { order += "end(" + std::to_string(render.lastFrame().meshes.size()) + ") "; });
    h.step();
    EXPECT_EQ(order, "begin end(1) ");
    const auto* draw = render.lastFrame().findMesh("Floor");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->meshName, "Quad");
    EXPECT_EQ(draw->indexCount, 6);
    EXPECT_EQ(draw->bounds.center, vec3(10.5f, 0, 0.5f));

    mesh.clear();
    h.step();
    EXPECT_EQ(render.lastFrame().findMesh("Floor"), nullptr) << "an empty mesh draws nothing";
    mesh.setVertices(v);
    o->setActive(false);
    begin = {};
    order.clear();
    h.step();
    EXPECT_EQ(render.lastFrame().findMesh("Floor"), nullptr) << "inactive";
    EXPECT_EQ(order, "end(0) ") << "a removed callback is not called";
    render.setBackend(render::Backend::Off);
    order.clear();
    h.step();
    EXPECT_EQ(order, "") << "Off renders nothing";
}

} // namespace
