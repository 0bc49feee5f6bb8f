/*
 * Drives ActorShadowsManager frame by frame and checks the geometry it leaves behind. Show queues
 * one quad per call, Tick writes the queue into a single mesh and leaves it empty for the next
 * frame, and a harness step renders. The tests read that mesh through the fixture or read the draw
 * kept by the Recording back end, which they select before the step. The last test covers the
 * second mode, where queued matrices are drawn as instances.
 */
#include "game/view/shadows/ActorShadowsManager.h"

#include "cfg/rows/AiInfo.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using AppLogic::ActorShadowsManager;

class BlobShadows : public ::testing::Test {
protected:
    engine::Harness h;
    ActorShadowsManager *shadows = nullptr;
    // Leaves the manager in the direct mode; the instanced test calls InstanceDrawInit on top of
    // this.
    void SetUp() override {
        auto *o = engine::world().createObject("ActorShadows");
        o->addComponent<engine::MeshFilter>();
        o->addComponent<engine::MeshRenderer>();
        shadows = o->addComponent<ActorShadowsManager>();
        shadows->DirectDrawInit();
    }
    const engine::Mesh &mesh() const { return *shadows->shadowMesh; }
};

TEST_F(BlobShadows, TheFilterDrawsOneMeshNamedShadowMesh) {
    EXPECT_EQ(mesh().name, "ShadowMesh");
    EXPECT_EQ(shadows->gameObject().getComponent<engine::MeshFilter>()->mesh.get(), &mesh());
    engine::render::renderSystem().setBackend(engine::render::Backend::Recording);
    shadows->Show(glm::vec3(1, 0, 1), nullptr);
    shadows->Tick();
    h.step();
    const auto *draw = engine::render::renderSystem().lastFrame().findMesh("ActorShadows");
    ASSERT_NE(draw, nullptr) << "recorded by the Recording back end";
    EXPECT_EQ(draw->vertexCount, 4);
    EXPECT_EQ(draw->indexCount, 6);
}

TEST_F(BlobShadows, AFrameHoldsAtMost1358QuadsAndAnEmptyFrameClearsTheMesh) {
    // One Show more than a frame can hold: 1358 quads make 5432 vertices and 8148 indices.
    for (int i = 0; i < 1359; ++i)
        shadows->Show(glm::vec3(static_cast<float>(i), 0, 0), nullptr);
    shadows->Tick();
    EXPECT_EQ(mesh().vertices.size(), 1358u * 4);
    EXPECT_EQ(mesh().indexCount(), 1358 * 6);
    // The last quad kept has i = 1357; with no row it is one unit wide, so its far corner lies at
    // 1357 + 0.5.
    EXPECT_EQ(mesh().vertices.back().x, 1357.5f) << "the 1359th was dropped";
    // Nothing was shown since the last Tick, so this one has to empty the mesh instead of keeping
    // the old quads.
    shadows->Tick();
    EXPECT_TRUE(mesh().vertices.empty());
    EXPECT_EQ(mesh().indexCount(), 0);
    EXPECT_EQ(shadows->LastFrameQuads(), 0);
}

// A crowd standing still leaves the mesh and its change count alone; any quad that moves, comes or goes
// shows in the frame it happens.
TEST_F(BlobShadows, TheMeshIsRefilledOnlyInFramesWhoseQuadsDiffer) {
    // Each entry is judged against the one before it: frame 5 empties the mesh, frame 6 stays
    // empty and counts as unchanged, and frame 8 holds the quads of frame 7 in swapped order,
    // which counts as a change.
    const struct {
        std::vector<glm::vec3> feet;
        bool refilled;
    } frames[] = {
        {{{1, 0, 1}, {3, 0, 1}}, true},  {{{1, 0, 1}, {3, 0, 1}}, false}, {{{1, 0, 1}, {3, 0, 1.5f}}, true},
        {{{1, 0, 1}}, true},             {{{1, 0, 1}}, false},            {{}, true},
        {{}, false},                     {{{1, 0, 1}, {3, 0, 1}}, true},  {{{3, 0, 1}, {1, 0, 1}}, true},
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        for (const glm::vec3 &p : frames[f].feet)
            shadows->Show(p, nullptr);
        // Read after the Show calls and just before Tick, so a difference can only come from Tick.
        const std::uint32_t before = mesh().changeCount();
        shadows->Tick();
        EXPECT_EQ(mesh().changeCount() != before, frames[f].refilled) << "frame " << f;
        ASSERT_EQ(mesh().vertices.size(), frames[f].feet.size() * 4) << "frame " << f;
        EXPECT_EQ(mesh().indexCount(), static_cast<int>(frames[f].feet.size() * 6)) << "frame " << f;
        EXPECT_EQ(shadows->LastFrameQuads(), static_cast<int>(frames[f].feet.size())) << "frame " << f;
        // Corners 0 and 3 lie opposite each other, so their midpoint is the quad's centre,
        // expected 0.1 above the feet.
        for (std::size_t q = 0; q < frames[f].feet.size(); ++q)
            EXPECT_EQ((mesh().vertices[q * 4] + mesh().vertices[q * 4 + 3]) * 0.5f, frames[f].feet[q] + glm::vec3(0, 0.1f, 0))
                << "frame " << f << " quad " << q;
    }
}

// A mesh changed by someone else since the last fill is refilled, even when the quads held.
TEST_F(BlobShadows, AMeshChangedElsewhereIsRefilledWhenTheQuadsHold) {
    engine::Mesh &m = *shadows->shadowMesh;
    // Comparing sizes alone would miss the first two edits, as 8 UVs and 12 indices are the right
    // counts for two quads; the third leaves submesh 0 as it was and puts a triangle in submesh 1.
    const std::function<void()> edits[] = {
        [&] { m.setUVs(std::vector<glm::vec2>(8, glm::vec2(0.5f))); },
        [&] { m.setTriangles(std::vector<std::uint32_t>(12, 0u), 0, false); },
        [&] { m.setTriangles(std::vector<std::uint32_t>{0, 1, 2}, 1, false); },
    };
    const glm::vec3 feet[] = {{1, 0, 1}, {3, 0, 1}};
    for (std::size_t e = 0; e < std::size(edits); ++e) {
        for (const glm::vec3 &p : feet)
            shadows->Show(p, nullptr);
        shadows->Tick();
        // Copies, not references, because the edit changes the mesh in place.
        const std::vector<glm::vec2> uv = m.uv;
        const std::vector<std::uint32_t> indices = m.subMeshes.at(0);
        edits[e]();
        for (const glm::vec3 &p : feet)
            shadows->Show(p, nullptr);
        shadows->Tick();
        EXPECT_EQ(m.uv, uv) << "edit " << e;
        EXPECT_EQ(m.subMeshes.at(0), indices) << "edit " << e;
        EXPECT_EQ(m.indexCount(), 12) << "edit " << e;
    }
}

TEST_F(BlobShadows, AQuadTakesTheRowsSizeOrOneByOneAndFloatsATenthAbove) {
    cfg::Hearthold::AiInfo row;
    row.ShadowWidth = 0.6f;
    row.ShadowHeight = 0.3f;
    const struct {
        const cfg::Hearthold::AiInfo *info;
        glm::vec2 size;
    } cases[] = {{nullptr, {1, 1}}, {&row, {0.6f, 0.3f}}};
    for (const auto &c : cases) {
        shadows->Show(glm::vec3(2, 1, 3), c.info);
        shadows->Tick();
        const auto &v = mesh().vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_NEAR(v[3].x - v[0].x, c.size.x, 1e-6f);
        EXPECT_NEAR(v[3].z - v[0].z, c.size.y, 1e-6f);
        EXPECT_EQ((v[0] + v[3]) * 0.5f, glm::vec3(2, 1.1f, 3));
        // Two triangles that share the edge between corners 1 and 2; corner 3 has the largest x
        // and z.
        EXPECT_EQ(mesh().subMeshes[0], (std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1}));
        EXPECT_EQ(mesh().uv[3], glm::vec2(1, 1));
        EXPECT_EQ(mesh().bounds.center, glm::vec3(2, 1.1f, 3));
    }
}

TEST_F(BlobShadows, TheInstancedModeDrawsEachFramesMatricesAroundTheRendering) {
    engine::render::renderSystem().setBackend(engine::render::Backend::Recording);
    shadows->InstanceDrawInit();
    EXPECT_EQ(mesh().vertices.size(), 4u);
    // Four more than the 1001 matrices a buffer takes; the extra ones are dropped in Show, before
    // anything is drawn.
    for (int i = 0; i < 1005; ++i)
        shadows->Show(glm::mat4(1));
    EXPECT_EQ(shadows->shadowMatrices[0].size(), 1001u);
    h.step();
    EXPECT_EQ(shadows->LastInstancedDrawCount(), 1001);
    // The step has moved on to the other buffer, which must be empty to take the next frame's
    // matrices.
    EXPECT_EQ(shadows->bufferIndex, 1);
    EXPECT_TRUE(shadows->shadowMatrices[1].empty());
}

} // namespace
