// Roads: their thresholds, routes (shortest, ties, none), agents keeping their distance and waiting before a
// held way point, agents sent again, an agent handed back to an earlier road, moving an object along a route,
// and the generator.
#include "tests/game/actor/navigation/RoadFixture.h"

namespace roadtest {
namespace {

using engine::LogLevel;
using RoadNetworkNavigation::Road;
using RoadNetworkNavigation::RoadNetworkAgent;
using RoadNetworkNavigation::Waypoint;

// The suite carries the same name as the navigation class. Adding that class to the using lines
// above would clash with this declaration; tests reach the network through the inherited member
// instead.
class RoadNetwork : public RoadNetworkNavigation::RoadFixture {};

TEST_F(RoadNetwork, ThresholdsFollowTheAgentDistance) {
    struct Case {
        float length;
        bool warns;
        float closeToEnd, leaveStart, follow, crash;
    } cases[] = {
        {3, true, 0.51f, 0.49f, 2.f / 3, 0.6f},
        {4, true, 0.51f, 0.49f, 0.5f, 0.45f},
        {10, false, 0.8f, 0.2f, 0.2f, 0.18f},
    };
    for (const Case &c : cases) {
        // The length goes into the names so that each case has its own pair of way points in the
        // one network, and its warning can be told from the others.
        const std::string a = "A" + std::to_string(c.length), b = "B" + std::to_string(c.length);
        Point(a, {0, 0, 0});
        Point(b, {c.length, 0, 0});
        Connect(a, b);
    }
    // Connect only records spline slices on the way points; the roads looked up below exist once
    // Init has run, so all pairs are connected first.
    network->Init();
    for (const Case &c : cases) {
        const std::string a = "A" + std::to_string(c.length), b = "B" + std::to_string(c.length);
        const Road *road = RoadOf(a, b);
        ASSERT_NE(road, nullptr);
        EXPECT_NEAR(road->Length, c.length, 1e-3);
        EXPECT_EQ(harness.log().contains(LogLevel::Warning, "两个路点距离过近:" + a + " " + b), c.warns) << c.length;
        EXPECT_NEAR(road->_posRatioThreshold_CloseToEnd, c.closeToEnd, 1e-4) << c.length;
        EXPECT_NEAR(road->_posRatioThreshold_LeaveStart, c.leaveStart, 1e-4) << c.length;
        EXPECT_NEAR(road->_posRatioThreshold_Follow, c.follow, 1e-4) << c.length;
        EXPECT_NEAR(road->_posRatioThreshold_Crash, c.crash, 1e-4) << c.length;
    }
}

TEST_F(RoadNetwork, RoutesAreShortestAndTiesTakeTheEarlierBranch) {
    // A square A-B-D / A-C-D (both 20 long) and a long way round through E.
    Point("A", {0, 0, 0});
    // C is created and connected before B, so the tie between the two equal routes has one
    // expected winner.
    Point("C", {0, 0, 10});
    Point("B", {10, 0, 0});
    Point("D", {10, 0, 10});
    Point("E", {-30, 0, 5});
    // The way through E is entered first and also has two roads, but is about 71 long. Choosing by
    // order or by number of roads would take it, and choosing by length does not.
    Connect("A", "E");
    Connect("E", "D");
    Connect("A", "C");
    Connect("A", "B");
    Connect("B", "D");
    Connect("C", "D");
    network->Init();
    auto route = network->GetRoadsToTarget(points["A"], points["D"]);
    ASSERT_EQ(route.size(), 2u);
    EXPECT_EQ(route[0], RoadOf("A", "C")) << "C comes before B in A's dictionary";
    EXPECT_EQ(route[1], RoadOf("C", "D"));
    // Each call hands out its own copy.
    route.pop_front();
    EXPECT_EQ(network->GetRoadsToTarget(points["A"], points["D"]).size(), 2u);
}

// Sending an agent to the way point it stands on finds no route. The callback still runs on each
// call, inside the call itself, as no frame is driven here. The error for the same pair is written
// only the first time.
TEST_F(RoadNetwork, NoRouteLogsOnceAndArrivesAtOnce) {
    Point("A", {0, 0, 0});
    Point("B", {10, 0, 0});
    Connect("A", "B");
    network->Init();
    RoadNetworkAgent *agent = Agent("A", 5);
    int arrived = 0;
    for (int i = 0; i < 2; ++i)
        agent->SetDestinationAndSetOff(points["A"], [&](RoadNetworkAgent &) { ++arrived; }, false);
    EXPECT_EQ(arrived, 2);
    EXPECT_TRUE(agent->IsStopped);
    EXPECT_EQ(agent->CurrRoad, nullptr);
    EXPECT_EQ(harness.log().count(LogLevel::Error), 1);
    EXPECT_TRUE(harness.log().contains(LogLevel::Error, "无法找到路径(起点:A 终点:A)"));
}

// The stray way point was not given a network. Unlike a missing route, this refusal does not call
// back, and the agent keeps its facing although this call passes true where the other tests pass
// false.
TEST_F(RoadNetwork, ATargetInAnotherNetworkChangesNothing) {
    Point("A", {0, 0, 0});
    network->Init();
    auto *stray = engine::world().createObject("Stray")->addComponent<Waypoint>();
    RoadNetworkAgent *agent = Agent("A", 5);
    bool called = false;
    agent->SetDestinationAndSetOff(stray, [&](RoadNetworkAgent &) { called = true; }, true);
    EXPECT_FALSE(called);
    EXPECT_EQ(agent->_faceDirection, 1);
    EXPECT_TRUE(harness.log().contains(LogLevel::Warning, "目标路点与当前路点处于不同的路网中，无法进行移动"));
}

// On 20 units the follow gap is 2/20 = 0.1, the crash gap 0.09 and the stop before the end 0.9.
TEST_F(RoadNetwork, AgentsWaitBeforeAHeldWayPointAndKeepTheirDistance) {
    Point("A", {0, 0, 0});
    Point("B", {20, 0, 0});
    Connect("A", "B");
    network->Init();
    RoadNetworkAgent *blocker = Agent("B", 5);
    // Taking B explicitly is what blocks it; placing an agent there would not be enough.
    ASSERT_TRUE(blocker->TryMoveToTargetWaypoint(points["B"]));
    RoadNetworkAgent *front = Agent("A", 5);
    front->SetDestinationAndSetOff(points["B"], nullptr, false);
    // A head start of one second, so that the second agent sets off well behind the first.
    Drive(1);
    RoadNetworkAgent *back = Agent("A", 5);
    back->SetDestinationAndSetOff(points["B"], nullptr, false);
    EXPECT_EQ(points["A"]->Occupier.get(), nullptr) << "standing on a way point does not take it";
    Drive(10);
    const Road *road = RoadOf("A", "B");
    // The front stops one frame past CloseToEnd (0.9); the follower takes its speed (0) once inside the
    // follow gap, and never comes closer than the crash gap.
    EXPECT_GT(front->CurrRoadPositionRatio, 0.9f);
    // One frame at full speed covers 5 * 0.05 = 0.25 units, or 0.0125 of this road, which is the
    // furthest the front can run past 0.9 before it stops.
    EXPECT_LT(front->CurrRoadPositionRatio, 0.9f + 5 * 0.05f / 20 + 1e-4f);
    EXPECT_FLOAT_EQ(front->TargetSpeed, 0);
    const float gap = front->CurrRoadPositionRatio - back->CurrRoadPositionRatio;
    EXPECT_LT(gap, road->_posRatioThreshold_Follow);
    EXPECT_GE(gap, road->_posRatioThreshold_Crash);
    EXPECT_FLOAT_EQ(back->TargetSpeed, 0);
    // Freed, B lets them in one after the other.
    int arrived = 0;
    // The front was first sent without a callback. Sending it again while it waits gives it one
    // and leaves it on its road.
    front->SetDestinationAndSetOff(points["B"], [&](RoadNetworkAgent &) { ++arrived; }, false);
    blocker->TryLeaveCurrWaypoint();
    // The front has at most 2 units left, under half a second at speed 5, so two seconds are
    // enough for it to arrive and take B.
    Drive(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(points["B"]->Occupier.get(), front);
    EXPECT_EQ(back->TargetSpeed, 0) << "B is still held, by the agent that arrived";
}

// A new destination does not redirect an agent that is already on a road. It drives the old route
// to its end at C, although A was asked for, and only the newer callback is answered.
TEST_F(RoadNetwork, AnAgentSentAgainOnARoadFinishesItsRouteAndAnswersTheNewCallback) {
    Point("A", {0, 0, 0});
    Point("B", {10, 0, 0});
    Point("C", {20, 0, 0});
    Connect("A", "B");
    Connect("B", "C");
    Connect("B", "A");
    network->Init();
    struct Case {
        const char *when;
        // 0.05 is a single frame, with the agent hardly off A. One second takes it about 5 units
        // along the 10 of the first road, clear of both way points.
        float after;
    } cases[] = {{"still holding its start", 0.05f}, {"between way points", 1.0f}};
    for (const Case &c : cases) {
        RoadNetworkAgent *agent = Agent("A", 5);
        std::string answered;
        agent->SetDestinationAndSetOff(points["C"], [&](RoadNetworkAgent &) { answered += "old"; }, false);
        Drive(c.after);
        Road *first = agent->CurrRoad;
        agent->SetDestinationAndSetOff(points["A"], [&](RoadNetworkAgent &) { answered += "new"; }, false);
        EXPECT_EQ(agent->CurrRoad, first) << c.when;
        // The agent must stand in exactly one road's queue. A second entry would have it moved
        // twice per tick.
        EXPECT_EQ(std::count_if(network->Roads.begin(), network->Roads.end(),
                                [&](const auto &r) {
                                    return std::any_of(r->AgentQueue.begin(), r->AgentQueue.end(),
                                                       [&](const auto &a) { return a.get() == agent; });
                                }),
                  1)
            << c.when;
        Drive(6);
        EXPECT_EQ(answered, "new") << c.when;
        EXPECT_EQ(agent->CurrWaypoint.get(), points["C"]) << c.when << ": the old route ran out";
        // C is given up before the agent is destroyed, so that the next case finds it free.
        agent->TryLeaveCurrWaypoint();
        engine::world().destroyImmediate(&agent->gameObject());
    }
}

TEST_F(RoadNetwork, AnAgentHandedToARoadAlreadySweptThisTickMovesOnTheNext) {
    // B's road comes first in the list, so the agent reaches it after that road's turn in the sweep that ends
    // the road from A, which leaves every other queue empty.
    Point("B", {10, 0, 0});
    Point("C", {20, 0, 0});
    Point("A", {0, 0, 0});
    Connect("B", "C");
    Connect("A", "B");
    network->Init();
    // The case depends on this order, so it is asserted before anything drives: with the road from
    // A first, the handover would be swept in the same tick.
    ASSERT_EQ(network->Roads.front().get(), RoadOf("B", "C"));
    Drive(1); // idle sweeps before any car
    RoadNetworkAgent *agent = Agent("A", 5);
    int arrived = 0;
    agent->SetDestinationAndSetOff(points["C"], [&](RoadNetworkAgent &) { ++arrived; }, false);
    // At speed 5 this is at most 12.5 units, past B at 10 and not yet at C at 20.
    Drive(2.5f);
    ASSERT_EQ(agent->CurrRoad, RoadOf("B", "C"));
    const float ratio = agent->CurrRoadPositionRatio;
    // Exactly one tick. An agent dropped from the sweep after the handover would keep its ratio
    // here.
    Drive(0.05f);
    EXPECT_GT(agent->CurrRoadPositionRatio, ratio);
    Drive(3);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(agent->CurrWaypoint.get(), points["C"]);
}

TEST_F(RoadNetwork, MoveToFollowsTheRouteAtConstantSpeed) {
    Point("A", {0, 0, 0});
    Point("B", {10, 0, 0});
    Point("C", {10, 0, 10});
    Connect("A", "B");
    Connect("B", "C");
    network->Init();
    auto *mover = engine::world().createObject("Mover");
    auto task = network->MoveTo(&mover->transform(), 5, points["A"], points["C"]);
    harness.stepFor(2.0, 0.05);
    EXPECT_NEAR(glm::distance(mover->transform().position(), glm::vec3(10, 0, 0)), 0, 0.3f);
    harness.stepFor(2.5, 0.05);
    EXPECT_TRUE(task.isDone());
    EXPECT_TRUE(harness.log().contains("总路程:20"));

    // No road leaves C, so the task is already done when it is returned, with no frame needed.
    auto none = network->MoveTo(&mover->transform(), 5, points["C"], points["A"]);
    EXPECT_TRUE(none.isDone());
    EXPECT_TRUE(harness.log().contains("找不到可行路径"));
}

// Five knots give three way points, because the second spline starts and ends on knots of the
// first. The three segments give three roads, which form a loop.
TEST_F(RoadNetwork, TheGeneratorMakesAWayPointPerKnotAndARoadPerSegment) {
    engine::Spline lane;
    lane.knots = {{{0, 0, 0}}, {{10, 0, 0}}, {{10.4f, 0, 10.6f}}};
    engine::Spline back;
    back.knots = {{{10.4f, 0, 10.6f}}, {{0, 0, 0}}};
    container->splines = {lane, back};
    network->GenerateRoadNetwork();
    ASSERT_EQ(network->waypoints.size(), 3u);
    // The name uses rounded coordinates, 10.4 to 10 and 10.6 to 11, while the lookup below is
    // given the exact position.
    EXPECT_EQ(network->waypoints[2]->gameObject().name, "Waypoint(10,0,11)");
    Waypoint *start = network->GetWaypointByPos({0, 0, 0});
    Waypoint *corner = network->GetWaypointByPos({10, 0, 0});
    Waypoint *end = network->GetWaypointByPos({10.4f, 0, 10.6f});
    ASSERT_TRUE(start && corner && end);
    ASSERT_EQ(start->splineSliceToWaypoint.size(), 1u);
    EXPECT_EQ(start->splineSliceToWaypoint.entries[0].first.get(), corner);
    // A slice is a first knot and a number of knots within its spline. A segment has two knots, so
    // the second segment of the lane starts at knot 1.
    EXPECT_EQ(start->splineSliceToWaypoint.entries[0].second.count, 2);
    EXPECT_EQ(corner->splineSliceToWaypoint.entries[0].second.start, 1);
    EXPECT_EQ(end->splineSliceToWaypoint.entries[0].first.get(), start);
    network->Init();
    EXPECT_EQ(network->Roads.size(), 3u);
    // Running it again adds nothing.
    network->GenerateRoadNetwork();
    EXPECT_EQ(network->waypoints.size(), 3u);
    // Clearing destroys the way point objects as well as emptying the list, so the name is no
    // longer found in the world.
    network->ClearRoadNetwork();
    EXPECT_TRUE(network->waypoints.empty());
    EXPECT_EQ(engine::world().find("Waypoint(10,0,11)"), nullptr);
}

} // namespace
} // namespace roadtest
