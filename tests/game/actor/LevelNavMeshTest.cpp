/*
 * Loads the baked meshes of two levels through the game's own loader and runs path requests across
 * them, so that data, loader and query manager are checked together. Assets and manager are
 * initialised before the first load, and requests are placed on the default mesh that a load
 * binds. Unloading clears that mesh, so the first level goes before the second is loaded, while
 * the manager keeps running across the change.
 */
#include "game/actor/LevelNavMesh.h"
#include "game/actor/NavMeshQueryManager.h"

#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/framework/assets/GameAssetHelper.h"

#include <gtest/gtest.h>

using NavQuerySystem::JobSlotStatus;
using NavQuerySystem::NavMeshQueryManager;

namespace {

// Steps the engine until the load task is done. The result is read only if the task succeeded, so
// a failed load gives false and the caller's ASSERT stops the test.
bool load(engine::Harness &h, int level) {
    auto task = AppLogic::LevelNavMesh::Load("SimScene_Level_" + std::to_string(level),
                                             "SimLevel_" + std::to_string(level) + "_NavMesh");
    EXPECT_TRUE(h.stepUntil([&] { return task.isDone(); }, 60));
    return task.isSucceeded() && task.result();
}

// The sample level's baked mesh, from the laid-out data folder: the road, the kerb (a jump), the ground floor,
// the stairs and the rooms upstairs.
TEST(LevelNavMesh, SampleLevelMeshLoadsAndLeadsFromTheRoadUpstairs) {
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    Nerith::Framework::GameAssetHelper::Init();
    NavMeshQueryManager::Init(128, 10, 10);
    ASSERT_TRUE(load(h, 101));
    ASSERT_NE(engine::nav::defaultMesh(), nullptr);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Info, "导航网格[SimLevel_101_NavMesh]已加载："));

    const glm::vec3 road{8, 0, -5}, room1A{2, 3, 16};
    auto q = NavMeshQueryManager::AddRequest(road, room1A, {"Walkable", "Jump"});
    ASSERT_TRUE(h.stepUntil(
        [&] { return q.Status() != JobSlotStatus::InProgress && q.Status() != JobSlotStatus::Waiting; }, 30));
    ASSERT_EQ(q.Status(), JobSlotStatus::Complete);
    std::vector<glm::vec3> path;
    q.AddPathBefore(path, 0);
    ASSERT_GE(path.size(), 3u);
    EXPECT_NEAR(path.front().y, 0, 0.01f);
    EXPECT_NEAR(path.back().y, 3, 0.01f);

    // Same ends as before without "Jump": both can still be placed, but the goal cannot be
    // reached.
    auto kerb = NavMeshQueryManager::AddRequest(road, room1A, {"Walkable"});
    h.step(30);
    EXPECT_EQ(kerb.Status(), JobSlotStatus::Unknown) << "off the road only by jumping the kerb";

    AppLogic::LevelNavMesh::Unload("SimScene_Level_101");
    EXPECT_EQ(engine::nav::defaultMesh(), nullptr);
    // Level 102's floors: the street, the lobby and the three rooms off it.
    ASSERT_TRUE(load(h, 102));
    auto room2A = NavMeshQueryManager::AddRequest({8, 0, -5}, {2.5f, 0, 7}, {"Walkable", "Jump"});
    ASSERT_TRUE(h.stepUntil(
        [&] { return room2A.Status() != JobSlotStatus::InProgress && room2A.Status() != JobSlotStatus::Waiting; }, 30));
    EXPECT_EQ(room2A.Status(), JobSlotStatus::Complete);
    AppLogic::LevelNavMesh::Unload("SimScene_Level_102");
}

} // namespace
