#include "PlayGame.h"

#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/ActorScriptCommands.h"
#include "game/actor/engine/AiScheduleState.h"
#include "game/actor/graph/ActorFlowGraphModel.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

using namespace play;

std::string GraphOf(const AppLogic::ActorHandle &a) {
    const auto *g = AppLogic::ActorManager::Instance->GraphOfNode(a.CurrentFlowNode());
    return g ? g->AssetName : "none";
}

// A tenant put under its schedule in the morning runs the daily graph: with no room of its own it walks from
// the street into the lobby and moves between the lobby points as time passes; at 19:30 the evening block
// takes it over and it draws one of the evening block's behaviours.
TEST(Play, AScheduledTenantWandersTheLobbyByDayAndChangesBehaviourAtTheEveningBlock) {
    PlayerFolder folder("graphs");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    AppLogic::RegisterActorScriptCommands(g.runner());
    g.frames(30);
    g.script("actor spawn 1 RepairmanAiSpawnPoint");
    const std::string scheduled = g.script("actor schedule 0");
    EXPECT_NE(scheduled.find("actor schedule 0: ok"), std::string::npos) << scheduled;
    auto *actors = AppLogic::ActorManager::Instance;
    const AppLogic::ActorHandle tenant = actors->GetLatestCreatedActor();
    const glm::vec3 spawn = tenant.Position();
    ASSERT_EQ(actors->ScheduleStates().size(), 1u);
    const auto &state = *actors->ScheduleStates().front();
    EXPECT_EQ(state.CurrentBlockIndex(), 0) << "08:00 is in the 07:00 block";
    EXPECT_EQ(GraphOf(tenant), "Graphs/Ai/graph_TenantDaily");

    g.wait(30);
    EXPECT_GT(glm::distance(tenant.Position(), spawn), 3.f);
    const auto lines = AppLogic::ActorStatusLines();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "schedule 1: block 07:00, 1 actors") != lines.end());
    const bool named = std::any_of(lines.begin(), lines.end(), [](const std::string &l) {
        return l.find("MovePointNode of Graphs/Ai/graph_TenantDaily") != std::string::npos;
    });
    EXPECT_TRUE(named);
    // Between the two lobby points over the day.
    std::vector<glm::vec3> seen;
    for (int i = 0; i < 12; ++i) {
        g.wait(10);
        seen.push_back(tenant.Position());
    }
    const auto [lo, hi] = std::minmax_element(seen.begin(), seen.end(), [](glm::vec3 a, glm::vec3 b) { return a.x < b.x; });
    EXPECT_GT(hi->x - lo->x, 3.f) << "it moved on between the lobby points";

    ASSERT_TRUE(g.stepUntil(60 * 60 * 15, [&] { return state.CurrentBlockIndex() == 1; }, "the 19:30 block"));
    g.frames(2);
    const std::string graph = GraphOf(tenant);
    EXPECT_TRUE(graph == "Graphs/Ai/graph_TenantEvening" || graph == "Graphs/Ai/graph_TenantDaily") << graph;
    EXPECT_EQ(state.ControlledActors().size(), 1u);
}

} // namespace
