#include "engine/window/GlScene.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace engine;
using namespace engine::render;

namespace {

// One quad facing a camera that looks down +z, wound clockwise as the camera sees it.
void quad(Mesh& m) {
    const vec3 v[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    m.setVertices(v);
    m.normals.assign(4, vec3(0, 0, -1));
    m.colors.assign(4, vec4(1));
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    m.setTriangles(idx, 0);
}

// A group of one instance at `world`, drawn when its centre is inside the pass's planes.
struct OneInstance {
    Mesh mesh;
    Material material;
    GraphicsBuffer buffer{BufferTarget::Raw, 12, 4};
    std::unique_ptr<DrawGroup> group;
    DrawCommand command;
    OneInstance(const mat4& world, vec4 colour, bool flip) {
        quad(mesh);
        material.shader = "Hearthold/Static";
        material.setVector(shader::propertyToId("_BaseColor"), colour);
        auto bytes = buffer.lockForWrite(0, 12);
        const float packed[12] = {world[0][0], world[0][1], world[0][2], world[1][0], world[1][1], world[1][2],
                                  world[2][0], world[2][1], world[2][2], world[3][0], world[3][1], world[3][2]};
        std::memcpy(bytes.data(), packed, sizeof packed);
        buffer.unlockAfterWrite(12);
        const vec3 centre(world[3]);
        group = std::make_unique<DrawGroup>([this, centre](DrawGroup&, const CullingContext& ctx, CullingOutput& out) {
            bool inside = true;
            for (const auto& p : ctx.planes) inside = inside && glm::dot(p.normal, centre) + p.distance >= 0;
            DrawCommand c = command;
            c.visibleCount = inside ? 1 : 0;
            out.drawCommands = {c};
            out.drawRanges = {DrawRange{0, 1, {}}};
            out.visibleInstances = {0};
            return JobHandle();
        });
        const MetadataValue meta[1] = {{shader::propertyToId("_ObjectToWorld"), kPerInstanceBit}};
        command.batchId = group->addBatch(meta, BufferHandle{&buffer});
        command.meshId = group->registerMesh(&mesh);
        command.materialId = group->registerMaterial(&material);
        command.flags = flip ? DrawFlagFlipWinding : DrawFlagNone;
    }
};

struct Shot {
    std::vector<std::uint8_t> rgba;
    int w = 64, h = 64;
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
    bool any(int channel) const {
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i + channel] > 40 && rgba[i + 3] > 0) return true;
        return false;
    }
};

std::unique_ptr<window::GlScene> scene() {
    std::string why;
    auto s = window::GlScene::create(std::filesystem::path(HH_DATA_DIR) / "Resources" / "Shaders", why);
    if (!s) std::printf("no OpenGL 3.3 context (%s)\n", why.c_str());
    return s;
}

void camera() {
    auto* go = world().createObject("Cam", nullptr);
    auto* cam = go->addComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3;
    go->transform().setPosition({0, 0, -10});
}

TEST(GlBackend, OnlyTheGroupInsideTheFrustumColoursPixels) {
    auto gl = scene();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
    Harness h;
    camera();
    OneInstance red(mat4(1.f), {1, 0, 0, 1}, false);
    OneInstance green(glm::translate(mat4(1.f), vec3(100, 0, 0)), {0, 1, 0, 1}, false);
    h.step();
    Shot s;
    ASSERT_TRUE(gl->draw(renderSystem().lastFrame(), s.w, s.h, s.rgba));
    EXPECT_GT(s.at(32, 32)[0], 100) << "the visible quad is in the middle";
    EXPECT_EQ(s.at(32, 32)[1], 0);
    EXPECT_FALSE(s.any(1)) << "the group outside the frustum drew nothing";
    EXPECT_EQ(s.at(2, 2)[3], 0) << "the rest stays clear for the UI's background";
    EXPECT_EQ(gl->lastDrawCalls(), 1);
    EXPECT_EQ(gl->name().rfind("gl ", 0), 0u);
}

TEST(GlBackend, AMirroredGroupShowsItsFrontFaces) {
    auto gl = scene();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
    Harness h;
    camera();
    const mat4 mirror = glm::scale(mat4(1.f), vec3(-1, 1, 1));
    OneInstance flipped(mirror, {0, 0, 1, 1}, true);
    OneInstance unflagged(glm::translate(mat4(1.f), vec3(2, 0, 0)) * mirror * glm::scale(mat4(1.f), vec3(0.5f)),
                          {0, 1, 0, 1}, false);
    h.step();
    Shot s;
    ASSERT_TRUE(gl->draw(renderSystem().lastFrame(), s.w, s.h, s.rgba));
    EXPECT_GT(s.at(32, 32)[2], 100) << "flipped winding: the mirrored quad faces the camera";
    EXPECT_FALSE(s.any(1)) << "a mirrored quad drawn without the flip shows its back, which is culled";
}

// A mesh renderer of one quad facing the camera, with a material of its own.
struct QuadRenderer {
    Mesh mesh;
    Material material;
    GameObject* object = nullptr;
    QuadRenderer(const char* name, vec3 at, vec4 colour, int renderQueue = 2000) {
        quad(mesh);
        material.shader = "Hearthold/Static";
        material.renderQueue = renderQueue;
        material.setVector(shader::propertyToId("_BaseColor"), colour);
        object = world().createObject(name);
        object->transform().setPosition(at);
        object->addComponent<MeshFilter>()->mesh = &mesh;
        object->addComponent<MeshRenderer>()->setSharedMaterial(&material);
    }
};

TEST(GlBackend, MeshRenderersDrawUnderTheirCameraAndTranslucentOnesBlendOverTheOpaque) {
    auto gl = scene();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
    Harness h;
    screen().setResolution(640, 640, true);   // square, as the shot is
    camera();
    Camera::allCameras().front()->cullingMask = ~(1u << 3);
    // The glass is enabled first and lies behind nothing: it still draws after the opaque quad.
    QuadRenderer glass("Glass", {1, 0, -1}, {0, 0, 1, 0.5f}, kTranslucentQueue);
    QuadRenderer red("Red", {0, 0, 0}, {1, 0, 0, 1});
    QuadRenderer hidden("Hidden", {-2, 0, -2}, {0, 1, 0, 1});
    hidden.object->layer = 3;
    h.step();
    Shot s;
    ASSERT_TRUE(gl->draw(renderSystem().lastFrame(), s.w, s.h, s.rgba));
    // World x 0.5 (pixel 37) has both quads, x -0.5 (pixel 26) the red one alone, x 1.5 (pixel 48) the glass.
    const std::uint8_t* both = s.at(37, 32);
    EXPECT_GT(both[0], 40) << "the red quad shows through the glass";
    EXPECT_GT(both[2], 40) << "the glass is blended over it";
    EXPECT_LT(both[0], s.at(26, 32)[0]) << "the glass dims what lies behind it";
    EXPECT_EQ(s.at(48, 32)[0], 0);
    EXPECT_GT(s.at(48, 32)[2], 40);
    EXPECT_FALSE(s.any(1)) << "a layer outside the camera's mask draws nothing";
    EXPECT_EQ(gl->lastDrawCalls(), 2);
}

} // namespace
