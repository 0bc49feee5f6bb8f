#include "PlayGame.h"

#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/ActorScriptCommands.h"
#include "game/view/shadows/ActorShadowsManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

using namespace play;

// The run of the actor lines: a repairman spawned at his spawn point on the pavement walks into the lobby and
// stands there idle, casting his shadow; the first level's secretary strolls in the first slot meanwhile.
TEST(Play, ASpawnedRepairmanWalksIntoTheLobbyAndIdlesThereWithHisShadow) {
    PlayerFolder folder("actor");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    AppLogic::RegisterActorScriptCommands(g.runner());
    g.frames(30);
    const std::string spawned = g.script("actor spawn 3 RepairmanAiSpawnPoint");
    EXPECT_NE(spawned.find(") at (-8.00, 0.00, -1.00)"), std::string::npos) << spawned;
    const std::string moved = g.script("actor move 0 10,0,2");
    EXPECT_NE(moved.find("actor move 0: ok to (10.00, 0.00, 2.00)"), std::string::npos) << moved;

    auto *actors = AppLogic::ActorManager::Instance;
    ASSERT_NE(actors, nullptr);
    const AppLogic::ActorHandle repairman = actors->GetLatestCreatedActor();
    const glm::vec3 target{10, 0, 2};
    EXPECT_GE(glm::distance(repairman.Position(), target), 10.f);
    ASSERT_TRUE(g.stepUntil(
        60 * 40, [&] { return repairman.IsMoveComplete(); }, "the repairman to arrive"));
    g.frames(2);

    EXPECT_LT(glm::distance(repairman.Position(), target), 0.5f);
    EXPECT_EQ(repairman.GetActorNavState(), AppLogic::ActorNavState::None);
    EXPECT_EQ(repairman.GetRef()._animGroup, "Idle");
    ASSERT_NE(g.app().ActorShadowsManager.get(), nullptr);
    EXPECT_GE(g.app().ActorShadowsManager->LastFrameQuads(), 1);
    const auto lines = AppLogic::ActorStatusLines();
    ASSERT_GE(lines.size(), 5u) << "then the skinning lines";
    // The street's passers come and go beside the secretary and the repairman.
    const int live = static_cast<int>(actors->ActorCount());
    EXPECT_GE(live, 2);
    EXPECT_EQ(lines[0], "actors: " + std::to_string(live) + " live, capacity 1000, shadows " + std::to_string(live));
    const std::string own = "actor (" + std::to_string(repairman.Index()) + ", " + std::to_string(repairman.Version()) + ") ";
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(own, 0) == 0; });
    ASSERT_NE(line, lines.end()) << own;
    EXPECT_NE(line->find("None Idle None"), std::string::npos) << *line;
}

// The crowd skinning under a spawned actor: his skeleton is ready, his state plays the walk while he walks
// (its frame moving on) and the idle once he stands, and his exported feet carry his shadow.
TEST(Play, ASpawnedRepairmanPlaysHisWalkAndIdleClipsOnTheSkinnedMesh) {
    PlayerFolder folder("fastskin");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    AppLogic::RegisterActorScriptCommands(g.runner());
    g.frames(30);
    g.script("actor spawn 3 RepairmanAiSpawnPoint");
    g.script("actor move 0 10,0,2");
    auto *actors = AppLogic::ActorManager::Instance;
    ASSERT_NE(actors, nullptr);
    const AppLogic::ActorHandle repairman = actors->GetLatestCreatedActor();
    g.frames(10);
    const auto &skin = repairman.GetRef()._skinMeshHandle;
    ASSERT_TRUE(skin.IsValid());
    EXPECT_EQ(skin.CurrentClipName(), "walk");
    const int frame = skin.CurrentFrame();
    g.frames(5);
    EXPECT_NE(skin.CurrentFrame(), frame) << "the walk moves on";
    ASSERT_TRUE(g.stepUntil(60 * 40, [&] { return repairman.IsMoveComplete(); }, "the repairman to arrive"));
    g.frames(30);
    // His idle group picks its clip by a shared random draw: the idle or, one time in four, the cheer.
    EXPECT_TRUE(skin.CurrentClipName() == "idle" || skin.CurrentClipName() == "cheer") << skin.CurrentClipName();
    EXPECT_NE(repairman.GetRef()._hot->_leftFoot, nullptr) << "the shadow stands on the exported feet";

    const auto lines = AppLogic::ActorStatusLines();
    const auto has = [&](const std::string &text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string &l) { return l.find(text) != l.npos; });
    };
    const auto skins = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string &l) { return l.find("skeletons ready") != l.npos; });
    ASSERT_NE(skins, lines.end());
    // People and pets each walk on their own skeleton.
    EXPECT_TRUE(has("2 of 2 skeletons ready, 2 skinning textures, 1 vertex-animation textures, 0 waiting")) << *skins;
    EXPECT_TRUE(has("): idle frame ")) << "a state playing";
}

} // namespace
