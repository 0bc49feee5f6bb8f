/*
 * Checks what the render system records for each frame: a draw per shown mesh renderer, and a pass
 * per camera listing the draws it keeps. Each test builds a small scene in a Harness, steps it and
 * compares lastFrame() with the live objects or with a written-out order. The IdleFrame tests
 * guard the reuse of draws and passes between frames: they apply one change at a time, step, and
 * expect the recording to read as if built afresh. Their changes pile up, so the order of the
 * entries in each table matters.
 */
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Follows values from a material through its copy and a renderer's property block into the
// recorded draw, where the block has the last word.
TEST(MeshRender, RecordingKeepsTheMaterialKeywordsAndValuesWithThePropertyBlockOnTop) {
    Harness h;
    Mesh mesh;
    const vec3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh.setVertices(v);
    Material source;
    source.name = "Skin";
    source.enableKeyword("A");
    const int speed = shader::propertyToId("_Speed"), start = shader::propertyToId("_Start");
    EXPECT_EQ(shader::propertyToId("_Speed"), speed) << "one id per name";
    source.setFloat(speed, 2);
    Material copy;
    // The copy starts with keyword A and speed 2. Switching its keywords afterwards must leave the
    // source as it was, so the draw ends with B alone while the source still has A.
    copy.copyFrom(source);
    copy.enableKeyword("B");
    copy.disableKeyword("A");
    copy.enableInstancing = true;
    EXPECT_TRUE(source.isKeywordEnabled("A")) << "the copy has its own keywords";
    EXPECT_EQ(copy.getFloat(speed), 2);

    GameObject* o = world().createObject("Char");
    o->addComponent<MeshFilter>()->mesh = &mesh;
    auto* r = o->addComponent<MeshRenderer>();
    r->setSharedMaterial(&copy);
    MaterialPropertyBlock block;
    // Start is set in the block alone and speed in both, 3 here against the material's 2, so the
    // draw shows both merging and precedence.
    block.setFloat(start, 30);
    block.setFloat(speed, 3);
    r->setPropertyBlock(block);
    h.step();
    const auto* draw = render::renderSystem().lastFrame().findMesh("Char");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->keywords, std::vector<std::string>{"B"});
    EXPECT_TRUE(draw->instancing);
    EXPECT_EQ(draw->values.getFloat(start), 30);
    EXPECT_EQ(draw->values.getFloat(speed), 3) << "the block's value over the material's";
}

// Draws are kept from frame to frame and refreshed in place: each one still reads as its renderer,
// mesh and material are now, through every kind of change, and a renderer dropping out shifts the rest.
TEST(IdleFrame, ARecordedMeshFollowsEveryChangeOfItsMeshMaterialAndPlace) {
    Harness h;
    Mesh a, b, c;
    // The two vertex sets differ in extent as well as in position, so a swap or a refill also
    // shows in the draw's bounds.
    const vec3 va[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, vb[3] = {{0, 2, 0}, {2, 0, 0}, {0, 0, 2}};
    a.setVertices(va);
    a.name = "A";
    b.setVertices(vb);
    b.name = "B";
    c.setVertices(va);
    Material plain, lit;
    plain.name = "Plain";
    lit.name = "Lit";
    lit.enableKeyword("LIT");
    lit.renderQueue = 3000;
    const int tint = shader::propertyToId("_Tint"), ramp = shader::propertyToId("_Ramp");
    Texture2D rampTexture;
    // The mesh goes to the filter and the material to the renderer, so later steps can change
    // either one without touching the other.
    auto add = [&](const char* name, Mesh& mesh, Material* mat) {
        GameObject* o = world().createObject(name);
        o->addComponent<MeshFilter>()->mesh = &mesh;
        auto* r = o->addComponent<MeshRenderer>();
        r->setSharedMaterial(mat);
        return r;
    };
    MeshRenderer* first = add("First", a, &plain);
    MeshRenderer* second = add("Second", b, &lit);
    GameObject* rig = world().createObject("Rig");
    // Third hangs under Rig so that moving or renaming Rig, with Third itself untouched, has to
    // reach its matrix, its bounds and its path.
    add("Third", c, &plain)->transform().setParent(&rig->transform(), false);
    // Rebuilds the expected list from the live renderers, in the system's own order, and compares
    // it draw by draw. Inactive objects and renderers without a mesh take up no slot, so k moves
    // only for those that should be recorded.
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        const auto& meshes = render::renderSystem().lastFrame().meshes;
        std::size_t k = 0;
        for (MeshRenderer* r : render::renderSystem().renderers()) {
            if (!r->gameObject().activeInHierarchy()) continue;
            Mesh* m = r->mesh();
            if (!m) continue;
            // A failed ASSERT returns from this lambda alone: the change loop goes on to its next
            // entry.
            ASSERT_LT(k, meshes.size());
            const render::MeshDraw& d = meshes[k++];
            EXPECT_EQ(d.path, r->gameObject().path());
            EXPECT_EQ(d.mesh, m);
            EXPECT_EQ(d.meshName, m->name);
            EXPECT_EQ(d.vertices, m->vertices);
            EXPECT_EQ(d.vertexCount, static_cast<int>(m->vertices.size()));
            Material* mat = r->sharedMaterial();
            EXPECT_EQ(d.material, mat ? mat->name : "");
            EXPECT_EQ(d.materialRef.get(), mat);
            // A renderer without a material is still drawn, with an empty name, no keywords and
            // queue 2000.
            EXPECT_EQ(d.keywords, mat ? mat->keywords : std::vector<std::string>{});
            EXPECT_EQ(d.renderQueue, mat ? mat->renderQueue : 2000);
            // A value is looked up in the block first, then in the material, and is 0 if there is
            // neither. Presence is tested by count, so a block value of 0 would still win over the
            // material's.
            EXPECT_EQ(d.values.getFloat(tint), r->propertyBlock().values.floats.count(tint) ? r->propertyBlock().values.getFloat(tint)
                                                                                          : mat ? mat->properties.getFloat(tint) : 0.f);
            EXPECT_EQ(d.values.getTexture(ramp), r->propertyBlock().values.textures.count(ramp) ? r->propertyBlock().values.getTexture(ramp)
                                                 : mat ? mat->getTexture(ramp) : nullptr);
            EXPECT_EQ(d.localToWorld, r->transform().localToWorld());
            EXPECT_EQ(d.bounds.center, r->bounds().center);
            EXPECT_EQ(d.bounds.extents, r->bounds().extents);
        }
        // Catches draws left over from an earlier frame: with the first renderer hidden, two draws
        // must remain, not three.
        EXPECT_EQ(k, meshes.size());
    };
    h.step();
    check("first frame");
    // Each entry works on the scene the ones before it left. After the swaps, for example, first
    // draws mesh c with lit, so the later edits of lit show up in first's draw.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"refill a mesh", [&] { a.setVertices(vb); }},
        {"swap the mesh", [&] { first->getComponent<MeshFilter>()->mesh = &c; }},
        {"swap the material", [&] { first->setSharedMaterial(&lit); }},
        {"drop the material", [&] { second->setSharedMaterial(nullptr); }},
        {"set a block value", [&] {
             // The block is gone when the lambda returns, yet the check after the step reads its
             // values through the renderer.
             MaterialPropertyBlock block;
             block.setFloat(tint, 4);
             first->setPropertyBlock(block);
         }},
        {"change the material's value", [&] { lit.setFloat(tint, 2); }},
        {"edit the material in place", [&] {
             // Name and queue are plain fields, written here without a setter, and the draw has to
             // show them as well as the new keyword.
             lit.name = "Rim";
             lit.renderQueue = 2500;
             lit.enableKeyword("RIM");
         }},
        // The material's values and keywords are copied again only when its count moves: each setter moves it.
        {"turn a keyword off", [&] { lit.disableKeyword("LIT"); }},
        {"give the material a texture", [&] { lit.setTexture(ramp, &rampTexture); }},
        {"copy another material over it", [&] { lit.copyFrom(plain); }},
        {"change a material two renderers share", [&] {
             // First still has lit, so from here on plain is shared by second and Third, and one
             // edit must reach both draws.
             second->setSharedMaterial(&plain);
             plain.setFloat(tint, 7);
         }},
        {"set a value to what it holds", [&] { plain.setFloat(tint, 7); }},
        {"set a block with the same values", [&] {
             // The same tint of 4 that first was given earlier: setting it again must leave the
             // draw correct, whether or not anything is copied.
             MaterialPropertyBlock block;
             block.setFloat(tint, 4);
             first->setPropertyBlock(block);
         }},
        {"set a block texture", [&] {
             MaterialPropertyBlock block;
             block.setTexture(ramp, &rampTexture);
             first->setPropertyBlock(block);
         }},
        {"set a mesh's bounds in place", [&] { c.bounds.setMinMax({0, 0, 0}, {1, 2, 3}); }},
        {"move a renderer's parent", [&] { rig->transform().setLocalPosition({0, 5, 0}); }},
        {"move a renderer", [&] { second->transform().setLocalPosition({3, 0, 0}); }},
        {"hide the first: the rest shift", [&] { first->gameObject().setActive(false); }},
        {"show it again", [&] { first->gameObject().setActive(true); }},
        {"rename", [&] { second->gameObject().name = "Other"; }},
        {"rename a renderer's parent", [&] { rig->name = "Mount"; }},
        // The renderer stays enabled: only its filter comes and goes.
        {"take the first's filter off", [&] { world().destroyImmediate(first->getComponent<MeshFilter>()); }},
        {"give it a filter again", [&] { first->gameObject().addComponent<MeshFilter>()->mesh = &b; }},
    };
    // One step per change: a field that catches up only a frame later fails here, under the name
    // of the change that caused it.
    for (const auto& [what, change] : changes) {
        change();
        h.step();
        check(what);
    }
}

TEST(MeshRender, RunTimeTexturesDropTheirCpuCopyWhenAsked) {
    auto half = Texture2D::create(4, 2, TextureFormat::RGBAHalf, false, true);
    // Four channels of 2 bytes make 8 bytes a texel, so 4 x 2 texels take 64 bytes; with 4-byte
    // floats below it is 16 a texel and 128 in all.
    EXPECT_EQ(half->rawData().size(), 4u * 2 * 8);
    EXPECT_EQ(half->filter, "Point");
    auto full = Texture2D::create(4, 2, TextureFormat::RGBAFloat, false, true);
    EXPECT_EQ(full->rawData().size(), 4u * 2 * 16);
    // The second argument decides whether the CPU copy is dropped. Both calls count as uploads,
    // including the one that drops it, which gives the 2 below; creating the texture adds none.
    full->apply(false, false);
    EXPECT_TRUE(full->isReadable());
    full->apply(false, true);
    EXPECT_FALSE(full->isReadable());
    EXPECT_TRUE(full->rawData().empty());
    EXPECT_EQ(full->uploadCount(), 2);
    EXPECT_EQ(Texture2D::white()->width, 1);
    // A zero size throws at creation, so no texture object comes back to be checked.
    EXPECT_THROW(Texture2D::create(0, 4, TextureFormat::RGBAHalf, false, true), std::invalid_argument);
}

TEST(MeshRender, RecordingKeepsEachShownRendererWithWhatItsMeshHeldAroundTheFrameCallbacks) {
    Harness h;
    Mesh mesh;
    mesh.name = "Quad";
    const vec3 v[4] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    const std::uint32_t idx[6] = {0, 2, 1, 2, 3, 1};
    mesh.setVertices(v);
    mesh.setTriangles(idx, 0);
    // The bounds already fit the vertices although the test makes no call to recalculate them.
    EXPECT_EQ(mesh.bounds.center, vec3(0.5f, 0, 0.5f));
    GameObject* o = world().createObject("Floor");
    o->transform().setPosition(vec3(10, 0, 0));
    o->addComponent<MeshFilter>()->mesh = &mesh;
    o->addComponent<MeshRenderer>();

    std::string order;
    auto& render = render::renderSystem();
    // A callback stays registered through its handle, so both handles are kept in variables;
    // assigning an empty one to begin further down removes that callback.
    StepHandle begin = render.onBeginFrameRendering([&] { order += "begin "; });
    // Reads lastFrame() from inside the callback: the 1 it reports shows that the frame has been
    // recorded by the time the end callbacks run.
    StepHandle end =
        render.onEndFrameRendering([&] { order += "end(" + std::to_string(render.lastFrame().meshes.size()) + ") "; });
    h.step();
    EXPECT_EQ(order, "begin end(1) ");
    const auto* draw = render.lastFrame().findMesh("Floor");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->meshName, "Quad");
    EXPECT_EQ(draw->indexCount, 6);
    // Recorded bounds are in world space: the mesh's centre at x = 0.5 plus the object's position
    // at x = 10.
    EXPECT_EQ(draw->bounds.center, vec3(10.5f, 0, 0.5f));

    mesh.clear();
    h.step();
    EXPECT_EQ(render.lastFrame().findMesh("Floor"), nullptr) << "an empty mesh draws nothing";
    // Vertices alone are enough for a draw, as in the first test, so with the mesh filled again
    // the inactive object is the one reason left for the draw to be missing.
    mesh.setVertices(v);
    o->setActive(false);
    begin = {};
    order.clear();
    h.step();
    EXPECT_EQ(render.lastFrame().findMesh("Floor"), nullptr) << "inactive";
    EXPECT_EQ(order, "end(0) ") << "a removed callback is not called";
    // The end callback's handle is still held, so the empty string shows that the backend being
    // off silences it.
    render.setBackend(render::Backend::Off);
    order.clear();
    h.step();
    EXPECT_EQ(order, "") << "Off renders nothing";
}

} // namespace

namespace {
TEST(MeshRender, GlobalShaderValuesBelongToTheirEngine) {
    // The ids are taken before either engine exists and used with both, so the second engine is
    // asked about the very property the first one set.
    const int tint = shader::propertyToId("_GlobalTint"), fog = shader::propertyToId("_GlobalFog");
    {
        Harness h;
        shader::setGlobalColor(tint, {1, 0.5f, 0, 1});
        shader::setGlobalFloat(fog, 0.25f);
        EXPECT_EQ(shader::globals().getVector(tint), glm::vec4(1, 0.5f, 0, 1));
        EXPECT_EQ(shader::globals().getFloat(fog), 0.25f);
    }
    // Made after the inner scope has destroyed the first Harness, so the two engines do not
    // overlap.
    Harness next;
    EXPECT_FALSE(shader::globals().hasProperty(tint)) << "a new engine starts without the last one's values";
}
} // namespace

namespace {

// One triangle, an opaque and a translucent material, and renderers of it by name, place, layer and material.
struct TriangleScene {
    // Renderers are given the addresses of this mesh and these materials, so the scene object has
    // to live as long as frames are stepped with them.
    Mesh mesh;
    Material opaque, glass;
    TriangleScene() {
        // One unit wide and high and centred on the origin, so an object's position is also the
        // centre of its world bounds.
        const vec3 v[3] = {{-0.5f, -0.5f, 0}, {0, 0.5f, 0}, {0.5f, -0.5f, 0}};
        const std::uint32_t idx[3] = {0, 1, 2};
        mesh.setVertices(v);
        mesh.setTriangles(idx, 0);
        // The queue is what sorts a draw among the translucent ones; the opaque material keeps its
        // default.
        glass.renderQueue = kTranslucentQueue;
    }
    GameObject* renderer(const char* name, vec3 at, int layer, Material& m) {
        GameObject* o = world().createObject(name);
        o->layer = layer;
        o->transform().setPosition(at);
        o->addComponent<MeshFilter>()->mesh = &mesh;
        o->addComponent<MeshRenderer>()->setSharedMaterial(&m);
        return o;
    }
};

// Covers the whole selection of a pass: layer mask, frustum, opaque draws before translucent ones,
// and the order within each group.
TEST(MeshRender, EachCameraDrawsItsLayersInsideItsFrustumOpaqueFirstThenTranslucentBackToFront) {
    Harness h;
    TriangleScene scene;
    Material &opaque = scene.opaque, &glass = scene.glass;
    auto renderer = [&](const char* name, vec3 at, int layer, Material& m) { scene.renderer(name, at, layer, m); };
    auto camera = [](const char* name, float depth, std::uint32_t mask) {
        GameObject* o = world().createObject(name);
        o->transform().setPosition({0, 0, -10});
        auto* c = o->addComponent<Camera>();
        c->orthographicSize = 5;
        c->depth = depth;
        c->cullingMask = mask;
        return o;
    };
    // Created before Main but with the higher depth, so Main must still come first in the passes.
    // It sees layer 8 alone, while Main sees layers 0 and 8.
    camera("Overlay", 1, 1u << 8);
    GameObject* mainCamera = camera("Main", 0, 1u << 0 | 1u << 8);
    renderer("Near", {0, 0, 0}, 0, opaque);
    renderer("GlassNear", {0, 0, 1}, 8, glass);
    renderer("GlassFar", {1, 0, 6}, 8, glass);
    renderer("Aside", {100, 0, 0}, 0, opaque);   // outside every frustum
    // Inside the frustum, but on layer 3, which neither camera's mask includes.
    renderer("OtherLayer", {0, 1, 0}, 3, opaque);
    renderer("Late", {0, -1, 2}, 0, opaque);
    h.step();
    const auto& frame = render::renderSystem().lastFrame();
    ASSERT_EQ(frame.cameraPasses.size(), 2u);
    auto names = [&](const render::CameraPass& p) {
        std::string out;
        // A pass holds indices into the frame's meshes, in drawing order, so the names have to be
        // looked up through the same frame.
        for (int i : p.meshes) out += frame.meshes[static_cast<std::size_t>(i)].path + " ";
        return out;
    };
    const auto& main = frame.cameraPasses[0];
    EXPECT_EQ(main.camera, "Main");
    // From z = -10, GlassFar is 16 deep and GlassNear 11, so the farther one is drawn first
    // although it was created second. Aside fails the frustum and OtherLayer the mask.
    EXPECT_EQ(names(main), "Near Late GlassFar GlassNear ");
    // The opaque draws form the front of the list: its first two entries here are Near and Late.
    EXPECT_EQ(main.opaqueCount, 2);
    EXPECT_TRUE(frame.passDraws(main, "Late"));
    EXPECT_FALSE(frame.passDraws(main, "Aside"));
    EXPECT_EQ(names(frame.cameraPasses[1]), "GlassFar GlassNear ");
    EXPECT_EQ(frame.cameraPasses[1].opaqueCount, 0);
    EXPECT_EQ(frame.meshes.size(), 6u) << "the recording keeps every shown renderer, drawn or not";
    // A pass kept whole still takes its camera's new name.
    mainCamera->name = "Front";
    h.step();
    EXPECT_EQ(render::renderSystem().lastFrame().cameraPasses[0].camera, "Front");
}

// A still frame keeps its passes and its scene version; each change of a camera shows in its pass as the
// camera reads now, and moves the version, as does any change of a draw.
TEST(IdleFrame, AKeptPassFollowsEveryFieldOfItsCameraAndTheSceneVersionEveryChange) {
    Harness h;
    TriangleScene scene;
    GameObject* eye = world().createObject("Main");
    eye->transform().setPosition({0, 0, -10});
    auto* cam = eye->addComponent<Camera>();
    cam->orthographicSize = 5;
    GameObject* drawn = scene.renderer("Drawn", {0, 0, 0}, 0, scene.opaque);
    RenderTexture texture(32, 16, 0, RenderTextureFormat::ARGB32);
    // Held across all the steps below: the reference shows the newest frame after each step, so
    // anything to be compared with an older frame must be copied out first.
    const auto& frame = render::renderSystem().lastFrame();
    auto check = [&] {
        ASSERT_EQ(frame.cameraPasses.size(), 1u);
        const render::CameraPass& pass = frame.cameraPasses[0];
        EXPECT_EQ(pass.viewProjection, cam->projectionMatrix() * cam->worldToCameraMatrix());
        EXPECT_EQ(pass.pixelRect, cam->pixelRect());
        EXPECT_EQ(pass.target.get(), cam->targetTexture.get());
        // A solid colour clear also clears depth, a depth clear leaves the colour alone, and
        // Nothing clears neither.
        EXPECT_EQ(pass.clearColor, cam->clearFlags == CameraClear::SolidColor);
        EXPECT_EQ(pass.clearDepth, cam->clearFlags != CameraClear::Nothing);
        EXPECT_EQ(pass.background, cam->backgroundColor);
        EXPECT_EQ(pass.cullingMask, cam->cullingMask);
    };
    // A second step lets the scene settle, so the loop's first idle step compares two frames of an
    // unchanged scene.
    h.step(2);
    // The changes stay in force. Once the mask is layer 2, Drawn on layer 0 is in no pass, so the
    // last three entries show that the version follows the recorded draws and not just the passes.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the camera moved", [&] { eye->transform().setPosition({1, 0, -10}); }},
        {"zoomed", [&] { cam->orthographicSize = 3; }},
        {"its viewport", [&] { cam->viewport = {0, 0, 0.5f, 1}; }},
        {"its background", [&] { cam->backgroundColor = {0, 0, 1, 1}; }},
        {"its clear", [&] { cam->clearFlags = CameraClear::Depth; }},
        {"its mask", [&] { cam->cullingMask = 1u << 2; }},
        {"a target", [&] { cam->targetTexture = &texture; }},
        {"the target resized", [&] { texture.width = 64; }},
        {"no target", [&] { cam->targetTexture = nullptr; }},
        {"the screen resized", [&] { screen().setResolution(400, 300, true); }},
        {"a renderer off", [&] { drawn->getComponent<MeshRenderer>()->setEnabled(false); }},
        {"and on", [&] { drawn->getComponent<MeshRenderer>()->setEnabled(true); }},
        {"the renderer moved", [&] { drawn->transform().setPosition({0, 1, 0}); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Copied by value, since frame itself changes with the step. The idle step must keep this
        // version, and the step after the change must leave it.
        const std::uint64_t before = frame.sceneVersion;
        h.step();
        EXPECT_EQ(frame.sceneVersion, before) << "nothing changed";
        change();
        h.step();
        EXPECT_NE(frame.sceneVersion, before);
        check();
    }
}

// A pass whose camera and draws are as they were keeps its list: every change of what culling reads, the
// draws' bounds, layers, queues and number and the camera's mask, place and turn, still shows in its frame.
TEST(IdleFrame, AKeptPassFollowsEveryChangeOfWhatItIsCulledBy) {
    Harness h;
    TriangleScene scene;
    Material &opaque = scene.opaque, &glass = scene.glass;
    Mesh& mesh = scene.mesh;
    // Kept in creation order, for the indices in the table: 0 Near, 1 GlassNear, 2 GlassFar, 3
    // Aside, 4 OtherLayer, 5 Late.
    std::vector<GameObject*> objects;
    auto renderer = [&](const char* name, vec3 at, int layer, Material& m) {
        objects.push_back(scene.renderer(name, at, layer, m));
    };
    GameObject* eye = world().createObject("Main");
    eye->transform().setPosition({0, 0, -10});
    auto* cam = eye->addComponent<Camera>();
    cam->orthographicSize = 5;
    cam->cullingMask = 1u << 0 | 1u << 8;
    renderer("Near", {0, 0, 0}, 0, opaque);
    renderer("GlassNear", {0, 0, 1}, 8, glass);
    renderer("GlassFar", {1, 0, 6}, 8, glass);
    renderer("Aside", {100, 0, 0}, 0, opaque);
    renderer("OtherLayer", {0, 1, 0}, 3, opaque);
    renderer("Late", {0, -1, 2}, 0, opaque);
    // Writes each pass as its draw names in order, then the opaque count in brackets. With the
    // single camera here, an empty pass reads "(0)".
    auto drawn = [&] {
        const auto& frame = render::renderSystem().lastFrame();
        std::string out;
        for (const auto& pass : frame.cameraPasses) {
            for (int i : pass.meshes) out += frame.meshes[static_cast<std::size_t>(i)].path + " ";
            out += "(" + std::to_string(pass.opaqueCount) + ")";
        }
        return out;
    };
    h.step(2);
    ASSERT_EQ(drawn(), "Near Late GlassFar GlassNear (2)");
    // Each expected string includes the effect of the entries before it. Opaque draws keep
    // creation order whatever their distance: Aside at z = 3 stays ahead of Late at z = 2. With
    // the glass queue at 2000, both glass draws join that order and the count goes from 4 to 6.
    const std::vector<std::tuple<const char*, std::function<void()>, std::string>> changes = {
        {"nothing", [] {}, "Near Late GlassFar GlassNear (2)"},
        {"a draw moved into view", [&] { objects[3]->transform().setPosition({0.5f, 0, 3}); }, "Near Aside Late GlassFar GlassNear (3)"},
        {"a draw's layer", [&] { objects[4]->layer = 0; }, "Near Aside OtherLayer Late GlassFar GlassNear (4)"},
        {"a material's queue", [&] { glass.renderQueue = 2000; }, "Near GlassNear GlassFar Aside OtherLayer Late (6)"},
        {"the queue back", [&] { glass.renderQueue = kTranslucentQueue; }, "Near Aside OtherLayer Late GlassFar GlassNear (4)"},
        {"the camera turned round", [&] {
             // From z = 20 looking back along -z, GlassNear at z = 1 is 19 deep and GlassFar at z
             // = 6 is 14, so the translucent order flips while the opaque order stays.
             eye->transform().setPosition({0, 0, 20});
             eye->transform().setRotation(mathx::euler({0, 180, 0}));
         }, "Near Aside OtherLayer Late GlassNear GlassFar (4)"},
        {"the camera's mask", [&] { cam->cullingMask = 1u << 8; }, "GlassNear GlassFar (0)"},
        {"the mask back", [&] { cam->cullingMask = 1u << 0 | 1u << 8; }, "Near Aside OtherLayer Late GlassNear GlassFar (4)"},
        {"the camera moved aside", [&] { eye->transform().setPosition({100, 0, 20}); }, "(0)"},
        {"and back", [&] { eye->transform().setPosition({0, 0, 20}); }, "Near Aside OtherLayer Late GlassNear GlassFar (4)"},
        {"a renderer off", [&] { objects[5]->setActive(false); }, "Near Aside OtherLayer GlassNear GlassFar (3)"},
        {"the shared mesh moved away", [&] {
             // The objects stay where they are; the vertices move by 100 in x, which takes every
             // renderer of the shared mesh out of view at once.
             const vec3 far[3] = {{99.5f, -0.5f, 0}, {100, 0.5f, 0}, {100.5f, -0.5f, 0}};
             mesh.setVertices(far);
             // Culling goes by the bounds, so they have to follow the new vertices before the next
             // step.
             mesh.recalculateBounds();
         }, "(0)"},
    };
    for (const auto& [what, change, expected] : changes) {
        SCOPED_TRACE(what);
        // A single step follows each change, so a list kept one frame too long fails under the
        // name of that change.
        change();
        h.step();
        EXPECT_EQ(drawn(), expected);
    }
}

} // namespace
