/*
 * Steps a test engine frame by frame and reads back what the render system recorded: the passes a
 * DrawGroup's callback filled, the buffer ranges uploaded and the textures drawn into. Stepping
 * runs the callback once per camera with that camera's culling planes, and the test then compares
 * lastFrame() with the numbers it set up. Each test makes its Harness first, because world() and
 * renderSystem() are reached without naming an engine. The buffer mode and the live texture count
 * are static, so one test puts the mode back and another measures from a starting count.
 */
#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;
using namespace engine::render;

namespace {

// The view is 10 units high, and unturned it looks along +z: from z = -10 it covers z = -9.9 (near
// 0.1) to z = 40 (far 50). The tests below pick their points from these numbers.
Camera* addCamera(const char* name, float depth, vec3 pos) {
    auto* go = world().createObject(name, nullptr);
    auto* cam = go->addComponent<Camera>();
    cam->depth = depth;
    cam->orthographicSize = 5;
    cam->nearClip = 0.1f;
    cam->farClip = 50;
    go->transform().setPosition(pos);
    return cam;
}

// Plane normals point into the volume, so a negative signed distance to one plane is enough to
// reject. A point exactly on a plane counts as inside.
bool inside(const CullingPlane* planes, int n, vec3 p) {
    for (int i = 0; i < n; ++i)
        if (glm::dot(planes[i].normal, p) + planes[i].distance < 0) return false;
    return true;
}

TEST(DrawGroup, RegistrationsAreCountedAndTheNullIdIsHarmless) {
    Harness h;
    Mesh mesh;
    Material a, b;
    DrawGroup g([](DrawGroup&, const CullingContext&, CullingOutput&) { return JobHandle(); });
    // Two registrations of one mesh share an id but hold two references, so the mesh stays
    // resolvable until the second unregisterMesh below.
    const MeshId m1 = g.registerMesh(&mesh), m2 = g.registerMesh(&mesh);
    EXPECT_NE(m1, 0u);
    EXPECT_EQ(m1, m2) << "the same mesh keeps its id";
    EXPECT_NE(g.registerMaterial(&a), g.registerMaterial(&b));
    EXPECT_EQ(g.registerMesh(nullptr), 0u);
    // Id 0 is what registering null returned, so callers may hand it back without checking; the
    // counts below must not move because of it.
    g.unregisterMesh(0);
    g.unregisterMaterial(0);
    g.unregisterMesh(m1);
    EXPECT_EQ(g.mesh(m1), &mesh) << "one reference left";
    g.unregisterMesh(m1);
    EXPECT_EQ(g.mesh(m1), nullptr);
    EXPECT_EQ(g.meshCount(), 0);
    EXPECT_NE(g.registerMesh(&mesh), 0u);
}

TEST(DrawGroup, EachCameraRunsOnePassByDepthWithItsPlanesAndTheOutputIsRecorded) {
    Harness h;
    // Created first but with the higher depth, so the order of the passes can only come from
    // depth. At x = 100 its frustum misses the origin.
    addCamera("Back", 5, {100, 0, -10});
    addCamera("Front", -1, {0, 0, -10});
    std::vector<vec3> centres;
    int calls = 0;
    DrawGroup g([&](DrawGroup&, const CullingContext& ctx, CullingOutput& out) {
        ++calls;
        EXPECT_EQ(ctx.planes.size(), 6u);
        // The origin is in front of the first camera only.
        const bool seen = inside(ctx.planes.data(), 6, {0, 0, 0});
        // The two cameras leave different outputs: one visible instance, marked 7, for the camera
        // that sees the origin, and an empty list for the other.
        out.drawCommands.resize(1);
        out.drawCommands[0].visibleCount = seen ? 1 : 0;
        out.visibleInstances.assign(seen ? 1 : 0, 7);
        // The job writes through a reference to the output after the callback has returned, so the
        // output must stay in place until the returned handle completes.
        return jobs::schedule([&out] { out.drawRanges.resize(1); });
    });
    h.step();
    EXPECT_EQ(calls, 2);
    const auto& passes = h.engine().service<RenderSystem>().lastFrame().groupPasses;
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].viewIndex, 0);
    EXPECT_EQ(passes[0].output.visibleInstances, std::vector<int>{7}) << "the lower depth first";
    EXPECT_TRUE(passes[1].output.visibleInstances.empty());
    EXPECT_EQ(passes[1].output.drawRanges.size(), 1u) << "the pass's job completed before the frame was kept";

    renderSystem().setBackend(Backend::Off);
    h.step();
    EXPECT_EQ(calls, 2) << "Off runs no callback";
}

TEST(DrawGroup, FrustumPlanesKeepWhatTheCameraSees) {
    Harness h;
    Camera* cam = addCamera("Cam", 0, {0, 0, -10});
    CullingPlane p[6];
    frustumPlanes(cam->projectionMatrix() * cam->worldToCameraMatrix(), p);
    // Half the view's width: the half height of 5 times the aspect ratio. The point at z = 39 lies
    // 49 in front of the camera, just short of the far plane at 50.
    const float w = 5 * cam->widthToHeight();
    EXPECT_TRUE(inside(p, 6, {0, 4.9f, 0}));
    EXPECT_TRUE(inside(p, 6, {w - 0.01f, 0, 39}));
    EXPECT_FALSE(inside(p, 6, {0, 5.1f, 0}));
    EXPECT_FALSE(inside(p, 6, {0, 0, -10.05f})) << "behind the near plane";
    EXPECT_FALSE(inside(p, 6, {0, 0, 40.5f})) << "beyond the far plane";
}

TEST(DrawGroup, BuffersAreWrittenByRangeAndTheFrameKeepsTheUploads) {
    Harness h;
    // 64 elements of 4 bytes. Locking 4 elements from element 8 gives bytes 32 to 48, and
    // unlocking with 2 marks just 32 to 40 as written.
    GraphicsBuffer buf(BufferTarget::Raw, 64, 4);
    auto span = buf.lockForWrite(8, 4);
    ASSERT_EQ(span.size(), 16u);
    std::memset(span.data(), 0xAB, span.size());
    buf.unlockAfterWrite(2);
    EXPECT_EQ(buf.bytes()[32], std::byte{0xAB});
    // Elements 60 to 68 would run past the 64 the buffer has.
    EXPECT_THROW(buf.lockForWrite(60, 8), std::out_of_range);
    h.step();
    const auto& up = renderSystem().lastFrame().uploads;
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].begin, 32u);
    EXPECT_EQ(up[0].end, 40u) << "only the elements written";
    // Recording the upload did not use up the range: after the frame it can still be taken from
    // the buffer.
    EXPECT_EQ(buf.takeDirtyRange().end, 40u);

    EXPECT_EQ(DrawGroup::bufferTarget(), BufferTarget::Raw);
    DrawGroup::useConstantBuffersForTesting(true);
    EXPECT_EQ(DrawGroup::bufferTarget(), BufferTarget::Constant);
    EXPECT_EQ(DrawGroup::windowAlignment(), 256);
    EXPECT_EQ(DrawGroup::maxWindowSize(), 65536);
    // The switch is static and would otherwise carry over into later tests.
    DrawGroup::useConstantBuffersForTesting(false);
}

} // namespace

// A camera with a target texture draws first, into the texture's own rect, and its passes stay off the screen;
// the texture counts as live between its creation and its release.
TEST(RenderTexture, ATargetCameraPassesFirstIntoItsTextureAndTheTextureIsCountedWhileCreated) {
    Harness h;
    // The count is shared by every texture in the process, so the test compares with where it
    // started, not with zero.
    const int live = RenderTexture::liveCount();
    // By depth alone this camera (-5) would pass before Pig (3), so Pig coming first shows that
    // the target decides.
    addCamera("Screen", -5, {0, 0, -10});
    auto* pig = addCamera("Pig", 3, {0, 0, -10});
    auto texture = std::make_unique<RenderTexture>(256, 128, 24, RenderTextureFormat::ARGB32);
    EXPECT_FALSE(texture->isCreated());
    ASSERT_TRUE(texture->create());
    EXPECT_TRUE(texture->create()) << "once";
    EXPECT_EQ(RenderTexture::liveCount(), live + 1);
    pig->targetTexture = texture.get();
    DrawGroup g([](DrawGroup&, const CullingContext&, CullingOutput& out) {
        out.drawCommands.resize(1);
        return JobHandle();
    });
    h.step();
    const auto& frame = h.engine().service<RenderSystem>().lastFrame();
    ASSERT_EQ(frame.groupPasses.size(), 2u);
    EXPECT_EQ(frame.groupPasses[0].target.get(), texture.get()) << "before the lower-depth screen camera";
    EXPECT_EQ(frame.groupPasses[0].pixelRect.width, 256);
    EXPECT_EQ(frame.groupPasses[0].pixelRect.height, 128);
    EXPECT_FALSE(frame.groupPasses[1].target);
    ASSERT_EQ(frame.targets.size(), 1u);
    EXPECT_EQ(frame.targets[0].camera, "Pig");
    EXPECT_EQ(frame.targets[0].width, 256);
    EXPECT_TRUE(frame.drawsScene());

    // Released (and again on destruction): gone from the count; a camera's handle then reads empty.
    texture->release();
    EXPECT_EQ(RenderTexture::liveCount(), live);
    // Created again so that the destruction on the next line has a live texture to take off the
    // count.
    texture->create();
    texture.reset();
    EXPECT_EQ(RenderTexture::liveCount(), live);
    EXPECT_FALSE(pig->targetTexture);
    // A zero width is accepted by the constructor and reported by create().
    RenderTexture empty(0, 10, 0, RenderTextureFormat::ARGB32);
    EXPECT_FALSE(empty.create());
}
