/*
 * Draws animated crowd figures with the real shaders and compares the result with known answers.
 * Figures are played and stepped through the harness, the renderer records the frame, and a
 * GlScene draws that record. The first test compares shader vertex positions with the CPU skinning
 * kernel and then with the bind pose. The second compares one instanced call with separate draws
 * of the same frame, pixel by pixel. Both run once for GPU skinning and once for vertex animation,
 * and both are skipped where no OpenGL 3.3 context can be made.
 */
#include "tests/game/view/render/fastskin/FastSkinTestAssets.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "engine/window/GlScene.h"
#include "game/view/render/fastskin/FastSkinMesh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

using namespace fastskintest;

namespace {

// Returns null when no context can be made, after printing the reason. The tests turn that into a
// skip, so a machine without graphics doesn't report a failure.
std::unique_ptr<engine::window::GlScene> Scene() {
    std::string why;
    auto s = engine::window::GlScene::create(std::filesystem::path(HH_DATA_DIR) / "Resources" / "Shaders", why);
    if (!s)
        std::printf("no OpenGL 3.3 context (%s)\n", why.c_str());
    return s;
}

// Members are destroyed in reverse order, so the mesh goes before the skeleton and the materials
// it was given by raw pointer, and the harness goes last. Keep that order when adding members.
class CrowdShaders : public ::testing::Test {
protected:
    engine::Harness h;
    engine::Material srp, instanced;
    std::unique_ptr<SkeletonAsset> skeleton;
    std::unique_ptr<SkeletalMeshAsset> mesh;
    engine::Camera *cam = nullptr;
    void SetUp() override {
        for (engine::Material *m : {&srp, &instanced}) {
            m->name = "FastSkin";
            m->shader = "Hearthold/FastSkin";
        }
        // The two materials differ in this switch alone, which is what lets figures that share
        // this one be merged into a single call.
        instanced.enableInstancing = true;
        skeleton = MakeSkeleton({{"walk", 10}}, 2);
        skeleton->Init(false, false);
        mesh = MakeMesh(skeleton.get(), {6}, &srp, &instanced);
        // Half the vertices shared between both bones, so a wrong bone or weight shows.
        auto &lod = mesh->_bakeMeshInfoList[0];
        // Gives vertices 0, 2 and 4 a weight of 0.7 on bone 1 and 0.3 on bone 0. The weights add
        // up to 1, so the blend doesn't scale the vertex.
        for (std::size_t v = 0; v < lod._meshUv2.size(); v += 2)
            lod._meshUv2[v] = {1, 0.7f, 0, 0.3f};
        // A strip of faces over the six vertices, for the tests that draw pixels.
        const std::uint32_t strip[] = {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4};
        // The file data is raw bytes, so the 12 indices take 48 of them. They form four triangles,
        // with every second one listed in swapped order so that all wind the same way along the
        // strip.
        lod._trianglesFile.data.resize(sizeof strip);
        std::memcpy(lod._trianglesFile.data.data(), strip, sizeof strip);
        // Has to follow the edits to the weights and faces above, since the meshes are built from
        // that data.
        mesh->BuildBakeMeshes();
        cam = engine::world().createObject("Cam")->addComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 3;
        cam->transform().setPosition({0, 0, -10});
    }
    // The object stays inactive until the mode and the asset are set, so the component is first
    // enabled with both in place. Recorded and the second test find the figure by the object name
    // given here.
    FastSkinMesh *Figure(FastSkinRenderMode mode) {
        auto *o = engine::world().createObject("Figure");
        o->setActive(false);
        o->addComponent<engine::MeshFilter>();
        o->addComponent<engine::MeshRenderer>();
        auto *c = o->addComponent<FastSkinMesh>();
        c->SetRenderMode(mode);
        c->SetSkeletalMeshAsset(mesh.get());
        o->setActive(true);
        return c;
    }
    // Returns the first figure in the last recorded frame, or null if none was drawn. Call it
    // again after each step rather than keeping the pointer, and have one figure alive at a time
    // if it matters which one comes back.
    const engine::render::MeshDraw *Recorded() {
        for (const auto &m : engine::render::renderSystem().lastFrame().meshes)
            if (m.path == "Figure")
                return &m;
        return nullptr;
    }
    // The reference answer: skins the first level of detail with the matrices of one frame of the
    // first clip. Matrices are stored frame after frame, so with 2 bones frame 3 starts at matrix
    // 6. The frame isn't range checked here.
    std::vector<glm::vec4> CpuPose(int frame) const {
        const auto &lod = mesh->_bakeMeshInfoList[0];
        std::vector<glm::vec4> out(lod._meshVertices.size());
        SkinVertices(lod._meshVertices, lod._meshUv2, lod._meshUv3,
                     skeleton->_animClipDataList[0]._decompressedData.data() + frame * skeleton->_boneCount,
                     skeleton->_boneCount, out.data());
        return out;
    }
};

} // namespace

TEST_F(CrowdShaders, SkinnedVerticesMatchTheCpuKernelInBothModesAndStoppedShowsTheBindPose) {
    auto gl = Scene();
    if (!gl)
        GTEST_SKIP() << "no OpenGL 3.3 context";
    for (FastSkinRenderMode mode : {FastSkinRenderMode::GpuSkinning, FastSkinRenderMode::VertexAnimation}) {
        SCOPED_TRACE(mode == FastSkinRenderMode::GpuSkinning ? "GpuSkinning" : "VertexAnimation");
        FastSkinMesh *figure = Figure(mode);
        // Speed 0 freezes the clip, so the frame changes through SetAnimProgress alone and doesn't
        // drift while the test waits for the bake.
        figure->Handle.PlayAnim("walk", 0.0f, true);
        ASSERT_TRUE(h.stepUntil([&] { return figure->Handle.CurrentClipName() == "walk"; }, 10)) << "baked and playing";
        figure->Handle.SetAnimProgress(0.7f);
        h.step();
        // The frame is read back instead of being worked out from 0.7, so rounding at a frame
        // boundary can't make the CPU pose a different one from the shader's.
        const int frame = figure->Handle.CurrentFrame();
        ASSERT_GT(frame, 0);
        const auto *draw = Recorded();
        ASSERT_NE(draw, nullptr);
        // An identity matrix leaves the positions unprojected, in the same space as the CPU
        // result.
        const auto gpu = gl->vertexPositions(*draw, glm::mat4(1));
        const auto cpu = CpuPose(frame);
        ASSERT_EQ(gpu.size(), cpu.size());
        for (std::size_t v = 0; v < cpu.size(); ++v) {
            SCOPED_TRACE(v);
            // Half floats: about three decimal digits of the bounds' range.
            EXPECT_NEAR(gpu[v].x, cpu[v].x, 4e-3f);
            EXPECT_NEAR(gpu[v].y, cpu[v].y, 4e-3f);
            EXPECT_NEAR(gpu[v].z, cpu[v].z, 4e-3f);
        }
        // Without this distance the bind pose check below could pass even if stopping did nothing.
        ASSERT_GT(glm::length(glm::vec3(cpu[1]) - mesh->_bakeMeshInfoList[0]._meshVertices[1]), 0.05f)
            << "the pose is far enough from the bind pose to tell them apart";

        figure->Handle.StopAnim();
        h.step();
        // Recorded is asked again because the step made a new frame. The bind pose is held to
        // 1e-5, far tighter than the 4e-3 allowed for the animated pose.
        const auto bind = gl->vertexPositions(*Recorded(), glm::mat4(1));
        for (std::size_t v = 0; v < bind.size(); ++v)
            EXPECT_NEAR(glm::length(glm::vec3(bind[v]) - mesh->_bakeMeshInfoList[0]._meshVertices[v]), 0, 1e-5f);
        // Removed so that Recorded can't return this figure in the next mode's round.
        engine::world().destroyImmediate(&figure->gameObject());
        h.step();
    }
}

namespace {

// One rendered image, four bytes per pixel, with the draw counts that belong to it.
struct Shot {
    static constexpr int W = 90, H = 160;
    std::vector<std::uint8_t> rgba;
    int calls = 0, instancedCalls = 0, instances = 0;
};

Shot Draw(engine::window::GlScene &gl, const engine::render::RecordedFrame &frame) {
    Shot s;
    EXPECT_TRUE(gl.draw(frame, Shot::W, Shot::H, s.rgba));
    // The counters describe the scene's latest draw, so they are copied before another draw
    // replaces them.
    s.calls = gl.lastDrawCalls();
    s.instancedCalls = gl.lastInstancedDraws();
    s.instances = gl.lastInstancedRenderers();
    return s;
}

// Bytes that differ by more than rounding.
int Differences(const Shot &a, const Shot &b) {
    // Images of different size give -1, which can't pass for the expected 0.
    if (a.rgba.size() != b.rgba.size())
        return -1;
    // Counts bytes, not pixels, so one differing pixel can add up to four.
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        n += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 1;
    return n;
}

// Covered pixels in the rows around a figure's place on screen.
int CoveredAround(const Shot &s, float viewportY) {
    // Row 0 is viewport y 0, with no flip. A viewport y of 0.25 gives row 40, and rows 36 to 47
    // are searched, cut off at the image's edges.
    const int row = static_cast<int>(viewportY * Shot::H);
    int n = 0;
    for (int y = std::max(0, row - 4); y < std::min(Shot::H, row + 8); ++y)
        for (int x = 0; x < Shot::W; ++x)
            n += s.rgba[(static_cast<std::size_t>(y) * Shot::W + x) * 4 + 3] > 0;
    return n;
}

// Takes the frame by value, so the caller's frame keeps its instancing flags. With the flags off
// each renderer gets its own draw, which serves as the reference image.
engine::render::RecordedFrame Separately(engine::render::RecordedFrame frame) {
    for (auto &m : frame.meshes)
        m.instancing = false;
    return frame;
}

} // namespace

TEST_F(CrowdShaders, FiguresSharingTheInstancingMaterialDrawInOneCallAsTheirOwnDrawsWould) {
    auto gl = Scene();
    if (!gl)
        GTEST_SKIP() << "no OpenGL 3.3 context";
    for (FastSkinRenderMode mode : {FastSkinRenderMode::GpuSkinning, FastSkinRenderMode::VertexAnimation}) {
        SCOPED_TRACE(mode == FastSkinRenderMode::GpuSkinning ? "GpuSkinning" : "VertexAnimation");
        std::vector<FastSkinMesh *> figures;
        for (int i = 0; i < 4; ++i) {
            FastSkinMesh *f = Figure(mode);
            // Places the figures at y = -2, -0.8, 0.4 and 1.6, far enough apart for each to be
            // looked for in its own rows.
            f->transform().setPosition({-0.5f, -2.0f + 1.2f * static_cast<float>(i), 0});
            f->Handle.PlayAnim("walk", 0.0f, true);
            figures.push_back(f);
        }
        ASSERT_TRUE(h.stepUntil(
            [&] {
                for (auto *f : figures)
                    if (f->Handle.CurrentClipName() != "walk")
                        return false;
                return true;
            },
            10));
        // Gives progress 0.15, 0.4, 0.65 and 0.9, so the figures differ in pose. The last is then
        // stopped, which puts a bind pose and animated poses into the same instanced call.
        for (std::size_t i = 0; i < figures.size(); ++i)
            figures[i]->Handle.SetAnimProgress(0.15f + 0.25f * static_cast<float>(i));
        figures[3]->Handle.StopAnim();
        h.step();
        // A copy, so the colours and the texture set below change this frame and not the live
        // renderers.
        engine::render::RecordedFrame frame = engine::render::renderSystem().lastFrame();
        // Each renderer's own colour, as a block would give it.
        const int baseColor = engine::shader::propertyToId("_BaseColor");
        const glm::vec4 colours[] = {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {0.2f, 0.2f, 1, 1}, {1, 1, 0.2f, 1}};
        // Pointers into the copied frame's list, which must not grow or shrink while they are in
        // use.
        std::vector<engine::render::MeshDraw *> draws;
        for (auto &m : frame.meshes)
            if (m.path == "Figure")
                draws.push_back(&m);
        ASSERT_EQ(draws.size(), 4u);
        // Entry i is taken to be figure i. The check after the texture swap relies on this when it
        // pairs draws[1] with rows[1], so the recorded order must match the order of creation.
        for (std::size_t i = 0; i < draws.size(); ++i) {
            EXPECT_TRUE(draws[i]->instancing);
            EXPECT_EQ(draws[i]->materialRef.get(), draws[0]->materialRef.get()) << "one shared material";
            draws[i]->values.setVector(baseColor, colours[i]);
        }
        std::vector<float> rows;
        for (auto *f : figures)
            rows.push_back(cam->worldToViewportPoint(f->transform().position()).y);

        // The same frame drawn both ways. Four different colours and poses must survive the merge,
        // so a value taken from the wrong instance shows up as differing bytes.
        const Shot together = Draw(*gl, frame);
        const Shot apart = Draw(*gl, Separately(frame));
        EXPECT_EQ(together.calls, 1);
        EXPECT_EQ(together.instances, 4);
        EXPECT_EQ(apart.calls, 4);
        EXPECT_EQ(apart.instances, 0);
        EXPECT_EQ(Differences(together, apart), 0);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_GT(CoveredAround(together, rows[i]), 0) << "figure " << i << " shows";

        // A renderer whose animation texture (read as a uniform) differs cannot join: it is drawn alone, with
        // its own texture (all zeros: its body collapses to a point and covers nothing).
        const int animTexture = FastSkinShaderIds::Get().AnimTexture;
        const engine::Texture2D *own = draws[1]->values.getTexture(animTexture);
        ASSERT_NE(own, nullptr);
        // Same size and format as the texture it replaces, so the contents are the only
        // difference. It has to stay alive until both draws below are done, because the frame
        // refers to it by plain pointer.
        auto zeros = engine::Texture2D::create(own->width, own->height, own->textureFormat(), false, true);
        zeros->apply();
        draws[1]->values.setTexture(animTexture, zeros.get());
        const Shot split = Draw(*gl, frame);
        const Shot splitApart = Draw(*gl, Separately(frame));
        // Three figures still share one call and the fourth needs its own, which makes two calls
        // and three instanced renderers.
        EXPECT_EQ(split.calls, 2);
        EXPECT_EQ(split.instances, 3);
        EXPECT_EQ(Differences(split, splitApart), 0);
        EXPECT_EQ(CoveredAround(split, rows[1]), 0) << "drawn with its own texture";
        EXPECT_GT(CoveredAround(split, rows[2]), 0);
        // Clears the figures so that the next mode finds exactly four in its frame again.
        for (auto *f : figures)
            engine::world().destroyImmediate(&f->gameObject());
        h.step();
    }
}
