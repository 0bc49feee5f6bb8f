// Tenants in the building: a tenant signed from the listing comes in and lives in its room, leaves it for the
// lobby while the power is out and comes back once it is repaired, stands in its room again after a restart,
// and leaves by car when the player ends its contract.
#include "PlayGame.h"

#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/IActorFlowNode.h"
#include "game/actor/graph/ActorFlowGraphModel.h"
#include "game/sim/SimTenantActors.h"

#include <gtest/gtest.h>

namespace {

using namespace play;

// The room's tenant actor, or an invalid handle.
AppLogic::ActorHandle TenantActor(PlayGame &g, int room = 1001) {
    const int id = g.sim().GetDevZoneModelById(room)->SignTenantId();
    return g.sim().TenantActors().TryGetTenantActor(id).value_or(AppLogic::ActorHandle());
}

// The graph the actor's node belongs to, as the actor lines of --print-ui name it.
std::string GraphOf(AppLogic::ActorHandle actor) {
    auto *node = actor.IsValid() ? actor.CurrentFlowNode() : nullptr;
    const auto *graph = node ? AppLogic::ActorManager::Instance->GraphOfNode(node) : nullptr;
    return graph ? graph->AssetName : std::string();
}

std::string TenantsLine(PlayGame &g) {
    const std::string line = g.sim().StaffLine();
    return line.substr(line.find("tenants"));
}

TEST(Play, ASignedTenantLivesInItsRoomReactsToAnOutageAndLeavesWhenItsContractEnds) {
    PlayerFolder folder("tenant-actors");
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        EXPECT_EQ(TenantsLine(g), "tenants 0 (0 arriving, 0 leaving), pets 0");
        signFirstListedTenant(g);
        g.backKey();
        AppLogic::ActorHandle tenant = TenantActor(g);
        ASSERT_TRUE(tenant.IsValid()) << "the signing spawns the tenant";
        // It comes by car from the street's spawn point and walks in from the kerb.
        ASSERT_TRUE(g.stepUntil(
            60 * 60, [&] { return GraphOf(tenant) == "Graphs/Ai/graph_TenantDaily"; }, "the tenant's day in its room"));
        EXPECT_EQ(TenantsLine(g), "tenants 1 (0 arriving, 0 leaving), pets 0");
        EXPECT_LT(tenant.Position().x, 100) << "set down in the building";
        // The minute roll's outage of the room.
        AppLogic::DevZoneModel *room = g.sim().GetDevZoneModelById(1001);
        g.sim().AdjustDevZoneTroubleType(*room, 1, 0, AppLogic::TroubleType::PowerOutage);
        EXPECT_EQ(GraphOf(tenant), "Graphs/Global/TenantPowerFailure");
        g.sim().CompleteDevZoneTroubleMaintains(*room);
        EXPECT_NE(GraphOf(tenant), "Graphs/Global/TenantPowerFailure") << "back to its day";
    }
    PlayGame again(folder.path, 1767225600 + 600);
    ASSERT_TRUE(again.booted());
    AppLogic::ActorHandle tenant = TenantActor(again);
    ASSERT_TRUE(tenant.IsValid()) << "the level entry spawns the signed tenant";
    EXPECT_EQ(TenantsLine(again), "tenants 1 (0 arriving, 0 leaving), pets 0");
    // Ten minutes away: the offline earnings come first, over the building.
    ASSERT_TRUE(again.stepUntil(
        120, [&] { return again.pageOpen(UIPageId::OfflineEarningsPage); }, "the offline page"));
    again.tap("btnClaim");
    ASSERT_TRUE(again.stepUntil(
        600, [&] { return !again.pageOpen(UIPageId::OfflineEarningsPage); }, "the offline page to close"));
    openOperatePage(again);
    again.tap("UnSignBtn");
    ASSERT_TRUE(again.stepUntil(
        60, [&] { return again.pageOpen(UIPageId::TenantUnSignPage); }, "the end-of-contract page"));
    again.tap("btnCurrencyPurchase");
    ASSERT_TRUE(again.stepUntil(
        60, [&] { return !again.pageOpen(UIPageId::TenantUnSignPage); }, "the contract to end"));
    EXPECT_EQ(GraphOf(tenant), "Graphs/Global/TenantForceLeave") << "a paid end sends it away at once";
    EXPECT_EQ(TenantsLine(again), "tenants 0 (0 arriving, 1 leaving), pets 0");
    // It waits at the kerb for its car, gets in, and is gone when the car reaches the leave point.
    ASSERT_TRUE(again.stepUntil(
        60 * 150, [&] { return !tenant.IsValid(); }, "the tenant to leave by car"));
    EXPECT_EQ(TenantsLine(again), "tenants 0 (0 arriving, 0 leaving), pets 0");
}

} // namespace
