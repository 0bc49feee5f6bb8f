#include "tests/game/view/render/fastskin/FastSkinTestAssets.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "engine/window/GlScene.h"
#include "game/view/render/fastskin/FastSkinMesh.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fastskintest;

namespace {

std::unique_ptr<engine::window::GlScene> Scene() {
    std::string why;
    auto s = engine::window::GlScene::create(std::filesystem::path(HH_DATA_DIR) / "Resources" / "Shaders", why);
    if (!s)
        std::printf("no OpenGL 3.3 context (%s)\n", why.c_str());
    return s;
}

class CrowdShaders : public ::testing::Test {
protected:
    engine::Harness h;
    engine::Material srp, instanced;
    std::unique_ptr<SkeletonAsset> skeleton;
    std::unique_ptr<SkeletalMeshAsset> mesh;
    void SetUp() override {
        for (engine::Material *m : {&srp, &instanced}) {
            m->name = "FastSkin";
            m->shader = "Hearthold/FastSkin";
        }
        instanced.enableInstancing = true;
        skeleton = MakeSkeleton({{"walk", 10}}, 2);
        skeleton->Init(false, false);
        mesh = MakeMesh(skeleton.get(), {6}, &srp, &instanced);
        // Half the vertices shared between both bones, so a wrong bone or weight shows.
        auto &lod = mesh->_bakeMeshInfoList[0];
        for (std::size_t v = 0; v < lod._meshUv2.size(); v += 2)
            lod._meshUv2[v] = {1, 0.7f, 0, 0.3f};
        mesh->BuildBakeMeshes();
        auto *cam = engine::world().createObject("Cam")->addComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 3;
        cam->transform().setPosition({0, 0, -10});
    }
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
    const engine::render::MeshDraw *Recorded() {
        for (const auto &m : engine::render::renderSystem().lastFrame().meshes)
            if (m.path == "Figure")
                return &m;
        return nullptr;
    }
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
        figure->Handle.PlayAnim("walk", 0.0f, true);
        ASSERT_TRUE(h.stepUntil([&] { return figure->Handle.CurrentClipName() == "walk"; }, 10)) << "baked and playing";
        figure->Handle.SetAnimProgress(0.7f);
        h.step();
        const int frame = figure->Handle.CurrentFrame();
        ASSERT_GT(frame, 0);
        const auto *draw = Recorded();
        ASSERT_NE(draw, nullptr);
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
        ASSERT_GT(glm::length(glm::vec3(cpu[1]) - mesh->_bakeMeshInfoList[0]._meshVertices[1]), 0.05f)
            << "the pose is far enough from the bind pose to tell them apart";

        figure->Handle.StopAnim();
        h.step();
        const auto bind = gl->vertexPositions(*Recorded(), glm::mat4(1));
        for (std::size_t v = 0; v < bind.size(); ++v)
            EXPECT_NEAR(glm::length(glm::vec3(bind[v]) - mesh->_bakeMeshInfoList[0]._meshVertices[v]), 0, 1e-5f);
        engine::world().destroyImmediate(&figure->gameObject());
        h.step();
    }
}
