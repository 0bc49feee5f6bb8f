/*
 * Plays one scenario through the script runner and checks it through the actor, queue and point
 * managers' singletons. Commands pick the repairmen by the numbers 0 and 1, while the checks use
 * the handles taken at their spawn. The steps build on each other: both orders are given, both
 * outcomes are awaited, the status text is compared with the managers' state, and only then is the
 * queue's waiter cancelled.
 */
#include "PlayGame.h"

#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/ActorScriptCommands.h"
#include "game/actor/points/ActorQueueManager.h"
#include "game/actor/points/InteractionPoint.h"
#include "game/actor/points/InteractionPointManager.h"
#include "game/actor/points/MovePointManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

using namespace play;
using AppLogic::ActorBehaviorState;

// Two repairmen from the pavement: one repairs in Room 1A and stands there idle afterwards, the other joins the
// laundry's queue and waits at its head until he is called off, which frees the queue.
TEST(Play, ARepairmanRepairsInRoom1AWhileAnotherWaitsAtTheHeadOfTheLaundryQueue) {
    PlayerFolder folder("points");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    // The "actor" commands below exist only once they are registered with this game's runner.
    AppLogic::RegisterActorScriptCommands(g.runner());
    g.frames(30);
    auto *actors = AppLogic::ActorManager::Instance;
    ASSERT_NE(actors, nullptr);
    // Their handles as spawned: the street's passers take slots beside the first level's secretary.
    g.script("actor spawn 1 RepairmanAiSpawnPoint");
    // Read before the next spawn, which becomes the latest created actor in its turn.
    const AppLogic::ActorHandle first = actors->GetLatestCreatedActor();
    g.script("actor spawn 1 RepairmanAiSpawnPoint");
    const AppLogic::ActorHandle second = actors->GetLatestCreatedActor();
    ASSERT_TRUE(first.IsValid() && second.IsValid());
    const glm::vec3 spawn = first.Position();

    const std::string interact = g.script("actor interact 0 1001_Repair");
    EXPECT_NE(interact.find("actor interact 0: ok"), std::string::npos) << interact;
    const std::string queue = g.script("actor queue 1 1003_Queue");
    EXPECT_NE(queue.find("actor queue 1: ok"), std::string::npos) << queue;
    // A refused order must leave the running one alone: the repair point is still expected to be
    // occupied below.
    const std::string unknown = g.script("actor interact 0 NoSuchPoint");
    EXPECT_NE(unknown.find("refused (no interaction point NoSuchPoint)"), std::string::npos) << unknown;

    // The level's entry told the registries the zones' keys.
    std::vector<AppLogic::ActorQueue *> laundryQueues;
    AppLogic::ActorQueueQuery byZone;
    byZone.Type = AppLogic::ActorQueueQueryType::DevZoneId;
    byZone.DevZoneId = 1003;
    AppLogic::ActorQueueManager::Instance->Query({byZone}, laundryQueues);
    ASSERT_EQ(laundryQueues.size(), 1u);
    EXPECT_EQ(laundryQueues[0]->QueueId, "1003_Queue");
    const auto *staff = AppLogic::MovePointManager::Instance->FindActiveMovePointByDevZoneId(1005);
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->size(), 2u);

    auto *points = AppLogic::InteractionPointManager::Instance;
    AppLogic::InteractionPoint *repair = points->FindById("1001_Repair");
    ASSERT_NE(repair, nullptr);
    // Seen held here, so that finding it free after the repair proves a release and not a point
    // never taken.
    EXPECT_TRUE(repair->IsOccupied());
    // At most 5400 frames, 90 seconds at 60 frames a second. This wait can come first because the
    // waiter keeps his place until the cancel, however long the repair then takes.
    ASSERT_TRUE(g.stepUntil(
        60 * 90, [&] { return second.BehaviorState() == ActorBehaviorState::Queue_WaitLeaveQueue; },
        "the second repairman to stand at the queue's head"));
    ASSERT_TRUE(g.stepUntil(
        60 * 90, [&] { return first.BehaviorState() == ActorBehaviorState::None; }, "the repair to end"));

    EXPECT_FALSE(repair->IsOccupied());
    EXPECT_GT(glm::distance(first.Position(), spawn), 10.f);
    const glm::vec3 at = first.Position();
    // The height matters as well as the footprint: y must lie within 0.1 of 3.
    EXPECT_TRUE(at.x >= 0 && at.x <= 5 && at.z >= 13.5f && at.z <= 20 && std::abs(at.y - 3) < 0.1f)
        << "in Room 1A: " << at.x << " " << at.y << " " << at.z;
    AppLogic::ActorQueue *laundry = AppLogic::ActorQueueManager::Instance->FindById("1003_Queue");
    ASSERT_NE(laundry, nullptr);
    EXPECT_EQ(laundry->PointStates()[0].OccupiedActor, second);
    EXPECT_LT(glm::distance(second.Position(), laundry->PointStates()[0].PointPosition), 0.3f);

    auto lines = AppLogic::ActorStatusLines();
    ASSERT_GE(lines.size(), 5u) << "then the skinning lines";
    // The repair has ended, so no interaction point is occupied; the one held queue is the
    // laundry's, with the second repairman at its head.
    EXPECT_EQ(lines[1], "points: 8 interaction (0 occupied), 18 move, 1 queues (1 held)");
    auto lineOf = [&](AppLogic::ActorHandle a) {
        // The closing bracket and space keep version 1 from matching version 12, and rfind from
        // position 0 accepts the text only at a line's start. An actor without a line gives an
        // empty string, which fails the checks below.
        const std::string own = "actor (" + std::to_string(a.Index()) + ", " + std::to_string(a.Version()) + ") ";
        auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(own, 0) == 0; });
        return it == lines.end() ? std::string() : *it;
    };
    EXPECT_NE(lineOf(first).find(" None"), std::string::npos) << lineOf(first);
    EXPECT_NE(lineOf(second).find(" Queue_WaitLeaveQueue"), std::string::npos) << lineOf(second);

    const std::string cancel = g.script("actor cancel 1");
    EXPECT_NE(cancel.find("actor cancel 1: ok"), std::string::npos) << cancel;
    g.frames(2);
    lines = AppLogic::ActorStatusLines();
    EXPECT_EQ(lines[1], "points: 8 interaction (0 occupied), 18 move, 1 queues (0 held)");
    EXPECT_EQ(second.BehaviorState(), ActorBehaviorState::None);
    // The cancel must clear both the queue's points and its count of waiting actors.
    EXPECT_EQ(laundry->OccupiedPointCount(), 0);
    EXPECT_EQ(laundry->WaitInQueueActorCount(), 0);
}

} // namespace
