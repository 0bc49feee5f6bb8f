#include "game/view/shadows/ActorShadowsManager.h"

#include "cfg/rows/AiInfo.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using AppLogic::ActorShadowsManager;

class BlobShadows : public ::testing::Test {
protected:
    engine::Harness h;
    ActorShadowsManager *shadows = nullptr;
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
    for (int i = 0; i < 1359; ++i)
        shadows->Show(glm::vec3(static_cast<float>(i), 0, 0), nullptr);
    shadows->Tick();
    EXPECT_EQ(mesh().vertices.size(), 1358u * 4);
    EXPECT_EQ(mesh().indexCount(), 1358 * 6);
    EXPECT_EQ(mesh().vertices.back().x, 1357.5f) << "the 1359th was dropped";
    shadows->Tick();
    EXPECT_TRUE(mesh().vertices.empty());
    EXPECT_EQ(mesh().indexCount(), 0);
    EXPECT_EQ(shadows->LastFrameQuads(), 0);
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
        EXPECT_EQ(mesh().subMeshes[0], (std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1}));
        EXPECT_EQ(mesh().uv[3], glm::vec2(1, 1));
        EXPECT_EQ(mesh().bounds.center, glm::vec3(2, 1.1f, 3));
    }
}

TEST_F(BlobShadows, TheInstancedModeDrawsEachFramesMatricesAroundTheRendering) {
    engine::render::renderSystem().setBackend(engine::render::Backend::Recording);
    shadows->InstanceDrawInit();
    EXPECT_EQ(mesh().vertices.size(), 4u);
    for (int i = 0; i < 1005; ++i)
        shadows->Show(glm::mat4(1));
    EXPECT_EQ(shadows->shadowMatrices[0].size(), 1001u);
    h.step();
    EXPECT_EQ(shadows->LastInstancedDrawCount(), 1001);
    EXPECT_EQ(shadows->bufferIndex, 1);
    EXPECT_TRUE(shadows->shadowMatrices[1].empty());
}

} // namespace
