/*
 * Draws small recorded frames with the OpenGL scene and checks pixels, draw calls, framebuffers
 * and the scene's signature. A test creates the GL scene first and skips when there is no context,
 * then builds the harness, a camera and some quads. Stepping the harness records a frame, and
 * renderSystem().lastFrame() hands it to draw, drawTargets or signature, so a change has to be
 * followed by a step before it can show. The quads come either from a draw group with its own
 * culling callback or from mesh renderers.
 */
#include "engine/window/GlScene.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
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
#include <functional>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

// One quad facing a camera that looks down +z, wound clockwise as the camera sees it.
void quad(Mesh& m) {
    // Bottom left, top left, top right, bottom right: the triangles 0 1 2 and 0 2 3 both run
    // clockwise for a viewer on the -z side. Changing the order turns the quad's back to the
    // camera, and it is culled.
    const vec3 v[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    m.setVertices(v);
    // The normals point along -z, back towards the camera.
    m.normals.assign(4, vec3(0, 0, -1));
    m.colors.assign(4, vec4(1));
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    m.setTriangles(idx, 0);
}

// A group of one instance at `world`, drawn when its centre is inside the pass's planes.
struct OneInstance {
    // The group keeps pointers to the mesh, the material and the buffer. They are declared before
    // it and so are destroyed after it; keep that order.
    Mesh mesh;
    Material material;
    // Twelve elements of 4 bytes, room for one matrix without its last row.
    GraphicsBuffer buffer{BufferTarget::Raw, 12, 4};
    std::unique_ptr<DrawGroup> group;
    // The culling callback reads this through the captured pointer, so the ids filled in after the
    // group is made still reach it. The object must stay where it was built.
    DrawCommand command;
    OneInstance(const mat4& world, vec4 colour, bool flip) {
        quad(mesh);
        material.shader = "Hearthold/Static";
        material.setVector(shader::propertyToId("_BaseColor"), colour);
        auto bytes = buffer.lockForWrite(0, 12);
        // The matrix is indexed by column, then row: the x, y and z of the four columns follow
        // each other, and the constant last row 0 0 0 1 is left out.
        const float packed[12] = {world[0][0], world[0][1], world[0][2], world[1][0], world[1][1], world[1][2],
                                  world[2][0], world[2][1], world[2][2], world[3][0], world[3][1], world[3][2]};
        std::memcpy(bytes.data(), packed, sizeof packed);
        buffer.unlockAfterWrite(12);
        // The fourth column is the translation, which is the quad's centre since the mesh is
        // centred on its origin.
        const vec3 centre(world[3]);
        group = std::make_unique<DrawGroup>([this, centre](DrawGroup&, const CullingContext& ctx, CullingOutput& out) {
            bool inside = true;
            // The signed distance to each plane must not be negative. Only the centre is tested,
            // so a quad that still reaches into view with its centre outside is dropped.
            for (const auto& p : ctx.planes) inside = inside && glm::dot(p.normal, centre) + p.distance >= 0;
            DrawCommand c = command;
            // The command is sent either way; a culled instance is expressed by a visible count of
            // 0.
            c.visibleCount = inside ? 1 : 0;
            out.drawCommands = {c};
            out.drawRanges = {DrawRange{0, 1, {}}};
            out.visibleInstances = {0};
            // The output is filled in before the return, so there is no job to wait for.
            return JobHandle();
        });
        // The matrix starts at the beginning of the buffer, so nothing is added to the
        // per-instance bit.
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
    // Four bytes a pixel, row after row: (32, 32) in a 64 wide shot starts at (32 * 64 + 32) * 4 =
    // 8320. No bounds are checked.
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
    // Tells whether some pixel shows the channel: its value must be above 40 and its alpha above
    // 0, so faint values and the clear background do not count.
    bool any(int channel) const {
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i + channel] > 40 && rgba[i + 3] > 0) return true;
        return false;
    }
};

// Returns null when the scene cannot be created, after printing the reason; each test must check
// for that and skip.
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
    // This is half the height: 6 units fill the shot from bottom to top, so the quad 2 units high
    // covers about 21 of 64 rows.
    cam->orthographicSize = 3;
    go->transform().setPosition({0, 0, -10});
}

TEST(GlBackend, OnlyTheGroupInsideTheFrustumColoursPixels) {
    auto gl = scene();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
    Harness h;
    camera();
    OneInstance red(mat4(1.f), {1, 0, 0, 1}, false);
    // At x 100 the centre is far outside the view, so the callback reports no visible instance.
    OneInstance green(glm::translate(mat4(1.f), vec3(100, 0, 0)), {0, 1, 0, 1}, false);
    h.step();
    Shot s;
    ASSERT_TRUE(gl->draw(renderSystem().lastFrame(), s.w, s.h, s.rgba));
    EXPECT_GT(s.at(32, 32)[0], 100) << "the visible quad is in the middle";
    EXPECT_EQ(s.at(32, 32)[1], 0);
    EXPECT_FALSE(s.any(1)) << "the group outside the frustum drew nothing";
    EXPECT_EQ(s.at(2, 2)[3], 0) << "the rest stays clear for the UI's background";
    // The culled group still sent a command, but one with nothing visible does not become a draw
    // call.
    EXPECT_EQ(gl->lastDrawCalls(), 1);
    // rfind with position 0 matches at the start alone, so this tests for the prefix "gl ".
    EXPECT_EQ(gl->name().rfind("gl ", 0), 0u);
}

// Each change moves the scene's signature, and a frame with nothing changed signs as the one before.
template <class Scene>
void expectEachChangeSignsAnew(Harness& h, Scene& gl, const std::vector<std::pair<const char*, std::function<void()>>>& changes) {
    // The signature is read from the last frame straight away, so callers must have stepped once
    // before.
    std::uint64_t last = gl.signature(renderSystem().lastFrame());
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // A step without a change comes first: a signature that moved with each frame would pass
        // the inequality below but fail here.
        h.step();
        EXPECT_EQ(gl.signature(renderSystem().lastFrame()), last) << "nothing changed";
        change();
        h.step();
        const std::uint64_t now = gl.signature(renderSystem().lastFrame());
        EXPECT_NE(now, last);
        // Changes pile up, each being compared with the state the one before it left. The order of
        // the list therefore matters: a keyword can be switched off with effect only after it was
        // switched on.
        last = now;
    }
}

// A group's material is signed by its count: each of its setters changes the scene's signature, and a
// frame with nothing changed signs as the one before.
TEST(GlBackend, EveryCountedChangeOfAGroupsMaterialChangesTheSignature) {
    auto gl = scene();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
    Harness h;
    camera();
    OneInstance one(mat4(1.f), {1, 0, 0, 1}, false);
    Material other;
    // A value that the group's material does not have, so copying this one over it makes a
    // difference.
    other.setFloat(shader::propertyToId("_Indoor"), 1);
    Texture2D ramp;
    h.step();
    // The changes capture by reference and run inside the helper, so what they touch has to be
    // declared before them and outlive the call.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a value", [&] { one.material.setVector(shader::propertyToId("_BaseColor"), {0, 1, 0, 1}); }},
        {"a keyword on", [&] { one.material.enableKeyword("RIM"); }},
        {"the keyword off", [&] { one.material.disableKeyword("RIM"); }},
        {"a texture", [&] { one.material.setTexture(shader::propertyToId("_Ramp"), &ramp); }},
        {"the texture's pixels", [&] { ramp.apply(); }},
        {"another material copied over it", [&] { one.material.copyFrom(other); }},
    };
    expectEachChangeSignsAnew(h, *gl, changes);
}

TEST(GlBackend, AMirroredGroupShowsItsFrontFaces) {
    auto gl = scene();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
    Harness h;
    camera();
    // A negative scale on one axis turns the winding round: the quad's clockwise triangles become
    // counter-clockwise on screen.
    const mat4 mirror = glm::scale(mat4(1.f), vec3(-1, 1, 1));
    OneInstance flipped(mirror, {0, 0, 1, 1}, true);
    // Half as large and moved to x 2, it covers 1.5 to 2.5 and stays clear of the blue quad at -1
    // to 1. Being the only green thing, it would show in the green channel if it were drawn.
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
    // The components are given pointers to this mesh and material, so the struct has to outlive
    // the last step that renders the object.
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

// A mesh renderer's scene signs again after any change its pixels could show, counted or not: the
// material's plain fields and its textures' uploads are kept from frame to frame only while they read the same.
TEST(GlBackend, EveryChangeOfARenderersMaterialTexturesOrMeshChangesTheSignature) {
    auto gl = scene();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
    Harness h;
    camera();
    QuadRenderer one("One", {0, 0, 0}, {1, 0, 0, 1});
    QuadRenderer two("Two", {2, 0, 0}, {0, 1, 0, 1});   // shares nothing: a change of one is not hidden by it
    const int ramp = shader::propertyToId("_Ramp");
    Texture2D first, second, blockTexture;
    one.material.setTexture(ramp, &first);
    MaterialPropertyBlock block;
    // This texture is in the block and not in the material, so its upload can reach the signature
    // only by way of the block.
    block.setTexture(shader::propertyToId("_Detail"), &blockTexture);
    one.object->getComponent<MeshRenderer>()->setPropertyBlock(block);
    h.step();
    // The first four entries assign plain fields and the sixth writes into the property set
    // directly, so no setter of the material runs for them. The uploads change a texture while the
    // material or block goes on pointing to it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the shader", [&] { one.material.shader = "Hearthold/Other"; }},
        {"the texture offset", [&] { one.material.mainTextureOffset.x += 0.25f; }},
        {"the texture scale", [&] { one.material.mainTextureScale = {2, 2}; }},
        {"the render queue", [&] { one.material.renderQueue = 2001; }},
        {"the material's texture re-uploaded", [&] { first.apply(); }},
        {"a texture put in place without the setter", [&] { one.material.properties.setTexture(ramp, &second); }},
        {"the block's texture re-uploaded", [&] { blockTexture.apply(); }},
        {"the mesh refilled", [&] {
             // One corner rises from y -1 to -0.5. The number of vertices stays at four, so the
             // refill must be noticed by something other than the mesh's size.
             const vec3 v[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -0.5f, 0}};
             one.mesh.setVertices(v);
         }},
    };
    expectEachChangeSignsAnew(h, *gl, changes);
}

// The same for what lies around the renderers: their being enabled, their parents, the cameras and the
// global values, none of which a material counts.
TEST(GlBackend, EveryChangeAroundTheRenderersChangesTheSignature) {
    auto gl = scene();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
    Harness h;
    camera();
    // camera() returns nothing, so its camera is fetched from the list, where it is the first.
    Camera* cam = Camera::allCameras().front();
    QuadRenderer one("One", {0, 0, 0}, {1, 0, 0, 1});
    QuadRenderer two("Two", {2, 0, 0}, {0, 1, 0, 1});
    GameObject* rig = world().createObject("Rig");
    // The second quad hangs under the rig, so moving the rig changes where it is drawn while its
    // own local position stays the same.
    two.object->transform().setParent(&rig->transform(), false);
    Texture2D mask;
    h.step();
    auto* renderer = one.object->getComponent<MeshRenderer>();
    const int night = shader::propertyToId("_NightColor"), maskMap = shader::propertyToId("_MaskMap");
    // Switching the renderer on again is compared with the frame in which it was off, not with the
    // start.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a renderer off", [&] { renderer->setEnabled(false); }},
        {"and on", [&] { renderer->setEnabled(true); }},
        {"a renderer's parent moved", [&] { rig->transform().setLocalPosition({0, 1, 0}); }},
        {"a global value", [&] { shader::setGlobalColor(night, {0, 0, 1, 1}); }},
        {"a global texture", [&] { shader::setGlobalTexture(maskMap, &mask); }},
        {"the global texture re-uploaded", [&] { mask.apply(); }},
        {"the camera moved", [&] { cam->transform().setPosition({0.5f, 0, -10}); }},
        {"the camera zoomed", [&] { cam->orthographicSize = 2; }},
        {"the camera's background", [&] { cam->backgroundColor = {0, 0, 1, 1}; }},
    };
    expectEachChangeSignsAnew(h, *gl, changes);
    const std::uint64_t now = gl->signature(renderSystem().lastFrame());
    // The list above already set this very colour. Writing it again must leave the signature
    // alone, so globals are signed by what they hold and not by how often they are set.
    shader::setGlobalColor(night, {0, 0, 1, 1});
    h.step();
    EXPECT_EQ(gl->signature(renderSystem().lastFrame()), now) << "a global set to what it holds";
}

TEST(GlBackend, MeshRenderersDrawUnderTheirCameraAndTranslucentOnesBlendOverTheOpaque) {
    auto gl = scene();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
    Harness h;
    screen().setResolution(640, 640, true);   // square, as the shot is
    camera();
    // Every layer but 3.
    Camera::allCameras().front()->cullingMask = ~(1u << 3);
    // The glass is enabled first and lies behind nothing: it still draws after the opaque quad.
    QuadRenderer glass("Glass", {1, 0, -1}, {0, 0, 1, 0.5f}, kTranslucentQueue);
    QuadRenderer red("Red", {0, 0, 0}, {1, 0, 0, 1});
    // The nearest of the three quads to the camera, so layer 3 being masked out is what keeps its
    // green off the shot, not another quad covering it.
    QuadRenderer hidden("Hidden", {-2, 0, -2}, {0, 1, 0, 1});
    hidden.object->layer = 3;
    h.step();
    Shot s;
    ASSERT_TRUE(gl->draw(renderSystem().lastFrame(), s.w, s.h, s.rgba));
    // World x 0.5 (pixel 37) has both quads, x -0.5 (pixel 26) the red one alone, x 1.5 (pixel 48) the glass.
    const std::uint8_t* both = s.at(37, 32);
    EXPECT_GT(both[0], 40) << "the red quad shows through the glass";
    EXPECT_GT(both[2], 40) << "the glass is blended over it";
    // Red alone at pixel 26 is the measure: the glass has an alpha of 0.5, so part of the red must
    // be lost where both overlap.
    EXPECT_LT(both[0], s.at(26, 32)[0]) << "the glass dims what lies behind it";
    EXPECT_EQ(s.at(48, 32)[0], 0);
    EXPECT_GT(s.at(48, 32)[2], 40);
    EXPECT_FALSE(s.any(1)) << "a layer outside the camera's mask draws nothing";
    // One call each for the red quad and the glass; the masked quad costs none.
    EXPECT_EQ(gl->lastDrawCalls(), 2);
}

// A texture's camera sees only its own layer, clears to its own colour, and its framebuffer follows the
// texture: a new texture of another size gets a new one, a released texture's is freed.
TEST(GlBackend, ATargetCameraFillsItsTextureWhichIsRemadeOnResizeAndFreedOnRelease) {
    auto gl = scene();
    if (!gl) GTEST_SKIP() << "no OpenGL 3.3 context";
    Harness h;
    camera();
    Camera* screenCam = Camera::allCameras().front();
    // The two cameras share no layer, so a colour that turns up in the wrong picture shows that
    // the masks or the targets were mixed up.
    screenCam->cullingMask = 1u << 0;
    auto* go = world().createObject("TargetCam");
    go->transform().setPosition({0, 0, -10});
    auto* cam = go->addComponent<Camera>();
    cam->orthographicSize = 2;
    cam->cullingMask = 1u << 5;
    cam->backgroundColor = {0, 0, 1, 1};
    QuadRenderer red("Red", {0, 0, 0}, {1, 0, 0, 1});
    red.object->layer = 5;
    QuadRenderer green("Green", {0, 0, 1}, {0, 1, 0, 1});   // behind the red one, on the screen's layer
    auto texture = std::make_unique<RenderTexture>(32, 16, 24, RenderTextureFormat::ARGB32);
    ASSERT_TRUE(texture->create());
    cam->targetTexture = texture.get();
    h.step();
    // One recorded frame serves both calls: drawTargets fills the texture, and draw makes the
    // picture for the screen's camera.
    const RecordedFrame& frame = renderSystem().lastFrame();
    gl->drawTargets(frame);
    // The same arithmetic as Shot::at, but with the texture's own width as the row length.
    auto at = [](const RenderTexture& t, int x, int y) { return &t.contents()[(static_cast<std::size_t>(y) * t.width + x) * 4]; };
    ASSERT_EQ(texture->contents().size(), 32u * 16 * 4);
    // With 16 rows for 4 units a unit is 4 pixels, so the quad covers x 12 to 20 and y 4 to 12.
    // The middle lies inside it, while (1, 8) and (16, 1) below are background.
    EXPECT_GT(at(*texture, 16, 8)[0], 100) << "the red quad fills the middle";
    EXPECT_EQ(at(*texture, 16, 8)[1], 0) << "the green quad is not on the camera's layer";
    // Half height 2, so the 2 x 2 quad spans half the texture's height and a quarter of its width.
    EXPECT_EQ(at(*texture, 1, 8)[2], 255) << "the rest is the camera's background";
    EXPECT_EQ(at(*texture, 1, 8)[3], 255);
    EXPECT_EQ(at(*texture, 16, 1)[2], 255);
    EXPECT_EQ(gl->targetFramebuffers(), 1);
    Shot s;
    ASSERT_TRUE(gl->draw(frame, s.w, s.h, s.rgba));
    EXPECT_GT(s.at(32, 32)[1], 100) << "the screen shows its own layer";
    EXPECT_FALSE(s.any(0)) << "not the texture's";

    auto bigger = std::make_unique<RenderTexture>(40, 40, 0, RenderTextureFormat::ARGB32);
    ASSERT_TRUE(bigger->create());
    // The camera gets the new texture before the old one is destroyed, so it is not left with a
    // target that is gone.
    cam->targetTexture = bigger.get();
    texture.reset();   // released on destruction
    h.step();
    gl->drawTargets(renderSystem().lastFrame());
    ASSERT_EQ(bigger->contents().size(), 40u * 40 * 4);
    // At 40 rows for 4 units the quad covers 10 to 30 both ways, with (20, 20) in its middle.
    EXPECT_GT(at(*bigger, 20, 20)[0], 100);
    EXPECT_EQ(at(*bigger, 20, 20)[2], 0);
    EXPECT_EQ(gl->targetFramebuffers(), 1) << "the old texture's framebuffer is gone";

    // Here the texture object lives on and is still the camera's target. The next drawTargets has
    // to free the framebuffer and must not fill the texture again.
    bigger->release();
    EXPECT_TRUE(bigger->contents().empty());
    h.step();
    gl->drawTargets(renderSystem().lastFrame());
    EXPECT_EQ(gl->targetFramebuffers(), 0);
    EXPECT_TRUE(bigger->contents().empty()) << "a released texture is not drawn into";
}

} // namespace
