// The building a player sees: level 101's art as instanced static meshes under the main camera.
#include "PlayGame.h"

#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/ActorScriptCommands.h"
#include "game/sim/SimArtControls.h"
#include "game/view/render/batch/BatchRendererManager.h"
#include "game/view/render/batch/StaticMeshGroup.h"

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace play;
using Nerith::Engine::BatchRenderer::BatchRendererManager;

// Adds up what the batch renderer's group drew in the last frame, then checks that the status line
// tells the same story.
TEST(SceneDraw, Level101sZonesAndFacilitiesAreDrawnAndCulledUnderTheUi) {
    PlayerFolder folder("scenedraw");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.wait(1);
    const auto& frame = engine::render::renderSystem().lastFrame();
    int visible = 0, commands = 0;
    // Passes of other groups are skipped; if none belongs to the batch renderer, both sums stay 0
    // and the checks below fail.
    for (const auto& pass : frame.groupPasses)
        if (pass.group == BatchRendererManager::Group()) {
            visible += pass.output.visibleInstanceCount;
            commands += static_cast<int>(pass.output.drawCommands.size());
        }
    EXPECT_GT(commands, 0);
    EXPECT_GT(visible, 0) << "the camera sees part of the building";
    const std::string line = Nerith::Engine::BatchRenderer::RenderStatusLine();
    // A match at position 0 makes this a prefix test.
    EXPECT_EQ(line.rfind("render: recording, ", 0), 0u) << line;
    // The leading space matters: " 0 instances" is not found in "120 instances", so only a count
    // of exactly zero fails.
    EXPECT_EQ(line.find(" 0 instances"), std::string::npos) << line;
}

// A new game opens on the middle of the building: its first three zones in the free screen, ground out to
// every edge of the view, and whoever walks in front of them drawn, with a shadow.
TEST(SceneDraw, TheMainCameraFramesTheFirstZonesOverGroundAndDrawsTheActorsThere) {
    PlayerFolder folder("sceneframe");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    // The `actor` script lines further down rely on these commands.
    AppLogic::RegisterActorScriptCommands(g.runner());
    g.frames(30);
    engine::Camera *main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    for (const char *zone : {"DevZone_1001", "DevZone_1002", "DevZone_1003"}) {
        auto *object = engine::world().find(zone);
        // A missing zone and a zone without a focus box both end as null, so the assert below
        // names either one.
        auto *box = object ? object->getComponentInChildren<AppLogic::SimMainCameraFocusBox>() : nullptr;
        ASSERT_NE(box, nullptr) << zone;
        // The view runs from 0 to 1 on both axes, so a centre at (0.5, 0.5) passes and one at
        // (0.9, 0.5) is too far right.
        const engine::vec3 at = main->worldToViewportPoint(box->Bounds().center);
        EXPECT_TRUE(at.x > 0.15f && at.x < 0.85f && at.y > 0.25f && at.y < 0.75f)
            << zone << " at (" << at.x << ", " << at.y << ") of the view";
    }
    auto *ground = engine::world().find("LevelArt_Ground");
    auto *group = ground ? ground->getComponent<Nerith::Engine::BatchRenderer::StaticMeshGroup>() : nullptr;
    ASSERT_TRUE(group && !group->AllMeshes.empty());
    // The first mesh alone stands for the ground, its local bounds brought into world space.
    const engine::Bounds extent = engine::mathx::transformBounds(
        ground->transform().localToWorld(), group->AllMeshes[0]->MeshInfoList[0].Mesh->bounds);
    for (engine::vec2 corner : {engine::vec2(0, 0), engine::vec2(1, 0), engine::vec2(0, 1), engine::vec2(1, 1)}) {
        const engine::Ray ray = main->viewportPointToRay(corner);
        // A level ray would divide by zero below, and a rising one from above the ground would
        // give a hit behind the camera.
        ASSERT_LT(ray.direction.y, 0);
        // Where the ray meets the height of the ground's top: from y 30 down to 0 with direction y
        // -0.5, the factor is 60.
        const engine::vec3 hit = ray.origin + ray.direction * ((extent.max().y - ray.origin.y) / ray.direction.y);
        EXPECT_TRUE(hit.x > extent.min().x && hit.x < extent.max().x && hit.z > extent.min().z && hit.z < extent.max().z)
            << "the view's corner (" << corner.x << ", " << corner.y << ") looks past the ground";
    }

    g.script("actor spawn 3 RepairmanAiSpawnPoint");
    g.script("actor move 0 10,0,2");
    // Taken before more frames run, since a later spawn would change which actor is the latest.
    const AppLogic::ActorHandle repairman = AppLogic::ActorManager::Instance->GetLatestCreatedActor();
    ASSERT_TRUE(g.stepUntil(60 * 40, [&] { return repairman.IsMoveComplete(); }, "the repairman to arrive"));
    g.frames(2);
    const auto &frame = engine::render::renderSystem().lastFrame();
    // Points into the last frame's passes, so no frame may be stepped while it is in use.
    const engine::render::CameraPass *scene = nullptr;
    for (const auto &pass : frame.cameraPasses)
        if (pass.camera == main->gameObject().path()) scene = &pass;
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(frame.passDraws(*scene, "ai_maintenanceworker")) << "the repairman's body";
    EXPECT_TRUE(frame.passDraws(*scene, "ActorShadows")) << "his shadow";
    const auto *body = frame.findMesh("ai_maintenanceworker");
    ASSERT_NE(body, nullptr);
    const engine::vec3 seen = main->worldToViewportPoint(body->bounds.center);
    EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1);
    // Compared by address: each pass but the main camera's must leave the body out.
    for (const auto &pass : frame.cameraPasses)
        if (&pass != scene) {
            EXPECT_FALSE(frame.passDraws(pass, "ai_maintenanceworker")) << pass.camera;
        }
}

} // namespace
