// The graph model, the node protocol over the fixture graphs, and the schedules.
#include "tests/game/actor/engine/GraphFixture.h"

#include "cfg/Tables.h"
#include "cfg/TbAi.h"
#include "cfg/rows/AiBehaviorInfo.h"
#include "cfg/rows/AiInfo.h"
#include "game/config/TableManager.h"
#include "cfg/rows/AiScheduleBlockInfo.h"
#include "cfg/rows/AiScheduleBlockSelectType_RandomWeight.h"
#include "cfg/rows/AiScheduleBlockTime.h"
#include "cfg/rows/AiScheduleInfo.h"
#include "cfg/rows/BehaviorRandomWeight.h"

namespace actortest {
namespace {

using Fixture = GraphFixture;
// Both suites share one fixture and add nothing to it; the two names only keep graph tests and
// schedule tests apart in the results.
class FlowGraphs : public Fixture {};
class Schedules : public Fixture {};

// Whether any node of any loaded graph still names the actor.
bool NamedAnywhere(ActorManager &actors, ActorHandle a) {
    auto has = [a](const std::vector<ActorHandle> &l) { return std::find(l.begin(), l.end(), a) != l.end(); };
    // Only graphs loaded through the manager are walked. A node built by hand in a test is not
    // found here and has to be checked directly, as the parked select node is.
    for (ActorFlowGraphModel *g : actors.LoadedGraphs()) {
        for (auto *n : g->all<EntryNode>())
            if (has(n->_controlledActorList))
                return true;
        for (auto *n : g->all<RandomSelectNode>())
            if (has(n->_waitControlActorList))
                return true;
        for (auto *n : g->all<InteractionNode>())
            if (has(n->_controlledActorList) || has(n->_completedActorList))
                return true;
        // This node keeps a state record per actor instead of a bare handle, so the handle inside
        // each record is compared.
        for (auto *n : g->all<MovePointNode>())
            for (auto &s : n->_controlledActorList)
                if (s.Actor == a)
                    return true;
        for (auto *n : g->all<ActorQueueNode>())
            if (has(n->_controlActorList))
                return true;
        // A switch node can hold an actor in its running list or in either of two waiting lists,
        // so all three are searched.
        for (auto *n : g->all<RandomSwitchNode>()) {
            auto named = [a](const RandomSwitchState &st) { return st.Actor == a; };
            auto running = n->_controlledActorList.AsSpan();
            if (std::any_of(running.begin(), running.end(), named) ||
                std::any_of(n->_waitInterruptActorList.begin(), n->_waitInterruptActorList.end(), named) ||
                std::any_of(n->_waitControlActorList.begin(), n->_waitControlActorList.end(), named))
                return true;
        }
    }
    return false;
}

TEST_F(FlowGraphs, ActorsRunTheFixtureGraphsThroughToTheirLastNode) {
    Move("M1", {1, 0, 0});
    Point("Desk", {0.5f, 0, 0.5f}, "Desk");
    struct Case {
        const char *graph;
        const char *endsIn;
    } cases[] = {{"wander", "MovePointNode"}, {"use_facility", "MovePointNode"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.graph);
        ActorHandle a = Spawn();
        ActorFlowGraphModel *g = Graph(c.graph);
        ASSERT_TRUE(g);
        Enter(g, a);
        // Being in the last node is not enough: the actor must also have finished walking and have
        // no behaviour running, or the position check below would measure it on its way.
        ASSERT_TRUE(FrameUntil([&] {
            auto *n = a.CurrentFlowNode();
            return n && n->ClassName() == c.endsIn && a.IsMoveComplete() && a.BehaviorState() == ActorBehaviorState::None;
        }));
        // The fixture gives M1 a Range of 0.2, so the actor need not stand exactly on the point.
        EXPECT_LT(glm::distance(a.Position(), glm::vec3(1, 0, 0)), 0.5f);
        // Removed before the next case, which uses the same move point and desk.
        actors.Despawn(a);
    }
}

TEST_F(FlowGraphs, TheQueueInteractionSendsBothHeadsToTheTwoFreePointsInOneUpdate) {
    ActorQueue *q = Queue("Counter", 3);
    // An interaction time of 100 keeps both points taken until the test cancels them itself.
    InteractionPoint *p1 = Point("P1", {0.5f, 0, 0.8f}, "Counter", 100);
    InteractionPoint *p2 = Point("P2", {1.5f, 0, 0.8f}, "Counter", 100);
    Move("M1", {1, 0, 0});
    // Both points held by others while A and B line up.
    ActorHandle c = Spawn(), d = Spawn();
    // The two holders are started directly on their points, outside any graph, so cancelling them
    // later involves no node.
    c.Behavior_Interaction(p1, InteractionTimeMode::InteractionTime, {}, {}, {}, 0, std::nullopt, false, false, {}, false,
                           false, {});
    d.Behavior_Interaction(p2, InteractionTimeMode::InteractionTime, {}, {}, {}, 0, std::nullopt, false, false, {}, false,
                           false, {});
    ActorFlowGraphModel *g = Graph("counter");
    ActorHandle a = Spawn(), b = Spawn();
    Enter(g, a);
    Enter(g, b);
    // Waits until both actors hold a place in the line; with both interaction points taken,
    // neither can be sent on yet.
    ASSERT_TRUE(FrameUntil([&] { return q->OccupiedPointCount() == 2; }));
    // a entered the graph first, so it must be the head; the pairing with p1 and p2 below depends
    // on this order.
    ASSERT_EQ(q->PointStates()[0].OccupiedActor, a);
    c.CancelBehavior();
    d.CancelBehavior();
    // Called by hand with zero time and no frame in between, so one update alone has to send both
    // heads; a node that sent one actor per update would leave b in the queue.
    Node<ActorQueueInteractionNode>(g)->Update(0, 0);
    EXPECT_EQ(a.TargetInteractionPoint(), p1);
    EXPECT_EQ(b.TargetInteractionPoint(), p2);
    // The places are given up in that same update, not when the actors reach their interaction
    // points.
    EXPECT_EQ(q->TotalActorCount(), 0);
    EXPECT_EQ(a.CurrentFlowNode(), Node<ActorQueueInteractionNode>(g));
    // The queue node drops both at its next update.
    Frame();
    EXPECT_TRUE(Node<ActorQueueNode>(g)->_controlActorList.empty());
}

TEST_F(FlowGraphs, ADelayedInterruptIsAnsweredAtTheInteractionsEndOrTravelsOnWithPassInterrupt) {
    Point("Desk", {0.5f, 0, 0.5f}, "Desk", 0.5f);
    Move("M1", {1, 0, 0});
    for (bool pass : {false, true}) {
        SCOPED_TRACE(pass ? "PassInterrupt" : "answered by the interaction");
        // The manager hands out the same graph in both passes, so the node settings changed below
        // carry over and PassInterrupt has to be set each time.
        ActorFlowGraphModel *g = Graph("use_facility");
        auto *use = Node<InteractionNode>(g);
        auto *stand = Node<MovePointNode>(g);
        use->PassInterrupt = pass;
        // Makes the stand node put the interrupt off as well, so in the second pass the answer can
        // only come after the walk to M1.
        stand->InterruptType = MovePointInterruptType::CannotInterrupt;
        RecordingSource source;
        ActorHandle a = Spawn();
        Enter(g, a);
        ASSERT_TRUE(FrameUntil([&] { return a.BehaviorState() == ActorBehaviorState::Interaction_WaitComplete; }));
        // False means the interrupt is put off, not refused: the source stays with the actor and
        // is told through OnDelayInterruptComplete later.
        EXPECT_FALSE(use->InterruptControlActor(&source, a));
        EXPECT_EQ(a.CurrentInterruptSource(), &source);
        ASSERT_TRUE(FrameUntil([&] { return a.BehaviorState() == ActorBehaviorState::None; }));
        // One more frame lets the interaction node see that the behaviour has ended and hand the
        // actor on or let it go.
        Frame();
        if (!pass) {
            // The interaction node answers the source itself, and the actor ends in no node
            // instead of going on to the stand node.
            EXPECT_EQ(source.completed, std::vector<ActorHandle>{a});
            EXPECT_EQ(a.CurrentFlowNode(), nullptr);
        } else {
            // The stand node took it with the source and answers once the actor has arrived.
            EXPECT_TRUE(source.completed.empty());
            EXPECT_EQ(a.CurrentFlowNode(), stand);
            ASSERT_TRUE(FrameUntil([&] { return !source.completed.empty(); }));
            EXPECT_EQ(a.CurrentFlowNode(), nullptr);
        }
        actors.Despawn(a);
    }
}

TEST_F(FlowGraphs, ADespawnedActorIsInNoNodesListParkedOnesIncluded) {
    Move("M1", {1, 0, 0});
    Point("Desk", {0.5f, 0, 0.5f}, "Desk", 100);
    ActorQueue *q = Queue("Counter", 1);
    (void)q;
    // Parked at a random select whose only output has nowhere to go.
    auto parkGraph = std::make_unique<ActorFlowGraphModel>();
    auto select = std::make_shared<RandomSelectNode>();
    auto nowhere = std::make_shared<MovePointNode>();
    // No move point carries this tag, so the select node's single output cannot take the actor.
    nowhere->MovePointQueryList = {{MovePointQueryType::Tag, "", "Nowhere"}};
    select->OutputList = {nowhere};
    select->RandomSelectWeight = {1};
    std::vector<ActorHandle> all;
    ActorHandle parked = Spawn();
    // The call succeeds although no output is open: the select node keeps the actor in its waiting
    // list and becomes its current node.
    ASSERT_TRUE(select->ControlActor(parked));
    EXPECT_EQ(parked.CurrentFlowNode(), select.get());
    actors.Despawn(parked);
    EXPECT_TRUE(select->_waitControlActorList.empty());
    for (const char *name : {"wander", "use_facility", "counter", "switch"}) {
        // One actor per graph, so that different kinds of node hold an actor when the despawning
        // starts.
        ActorHandle a = Spawn();
        Enter(Graph(name), a);
        all.push_back(a);
    }
    // Gives the actors time to get under way, so they are despawned in the middle of a walk, a
    // wait or an interaction.
    for (int i = 0; i < 20; ++i)
        Frame();
    for (ActorHandle a : all) {
        ASSERT_NE(a.CurrentFlowNode(), nullptr);
        // Actors leave one at a time while the others are still held by nodes, so the check looks
        // for this handle and cannot simply expect empty lists.
        actors.Despawn(a);
        // A switch keeps its visit until its next update sees the actor gone.
        Frame();
        EXPECT_FALSE(NamedAnywhere(actors, a));
    }
}

TEST_F(FlowGraphs, RepeatedDefaultEntryIdsFailNamingTheGraphAndNothingIsCached) {
    EXPECT_EQ(Graph("duplicate_entry"), nullptr);
    EXPECT_TRUE(Logged("动线图资产[Graphs/Ai/duplicate_entry]中存在重复的入口节点ID[0]"));
    EXPECT_EQ(Graph("missing"), nullptr);
    EXPECT_TRUE(Logged("模型路径有问题：Graphs/Ai/missing"));
    EXPECT_TRUE(actors.LoadedGraphs().empty());
    EXPECT_EQ(Graph("duplicate_entry"), nullptr);
    // The loader counts only files that exist, so the request for the missing graph adds nothing
    // and both loads come from duplicate_entry.
    EXPECT_EQ(loads, 2); // tried again: a failed graph is not kept
}

TEST_F(FlowGraphs, OneAddressLoadsOnceAndTwoBehaviourRowsShareItsGraph) {
    cfg::Hearthold::AiBehaviorInfo one, two;
    // The rows hold the bare name while Graph() asks for the full address; getting the same
    // pointer shows that both end at one cache entry.
    one.AiBehaviorGraphPath = "wander";
    two.AiBehaviorGraphPath = "wander";
    ActorFlowGraphModel *g = Graph("wander");
    EXPECT_EQ(Graph("wander"), g);
    EXPECT_EQ(actors.GetBehaviorGraph(one), g);
    EXPECT_EQ(actors.GetBehaviorGraph(two), g);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(actors.LoadedGraphs().size(), 1u);
}

TEST_F(FlowGraphs, AfterALevelLeaveANodeForgetsItsActorsAndIsUpdatedOnceAFrame) {
    Move("M1", {1, 0, 0});
    ActorFlowGraphModel *g = Graph("wander");
    Enter(g, Spawn());
    // Leaving the level empties the nodes but keeps the graph loaded, so g stays valid for the
    // rest of the test.
    actors.OnLeaveLevelPre();
    EXPECT_TRUE(Node<MovePointNode>(g)->_controlledActorList.empty());
    // A second entry in the update list would run the node twice a frame, and the wait below would
    // drop by 0.2 instead of 0.1.
    EXPECT_EQ(std::count(g->_needUpdateNodes.begin(), g->_needUpdateNodes.end(), Node<MovePointNode>(g)), 1);
    // A wandering actor's wait runs down by one frame's real time a frame.
    ActorHandle a = Spawn();
    Enter(g, a);
    // Index 0 is this actor, because the level leave removed the earlier one and nobody else has
    // entered since.
    ASSERT_TRUE(FrameUntil([&] { return Node<MovePointNode>(g)->_controlledActorList[0].StateType == MovePointActorStateType::Wait; }));
    const float before = Node<MovePointNode>(g)->_controlledActorList[0].Time;
    Frame(0.1f);
    EXPECT_NEAR(Node<MovePointNode>(g)->_controlledActorList[0].Time, before - 0.1f, 1e-4f);
}

TEST_F(FlowGraphs, ChildNodesOfALoopAreCollectedOnce) {
    ActorFlowGraphModel *g = Graph("loop");
    auto *a = Node<MovePointNode>(g, 0), *b = Node<MovePointNode>(g, 1);
    std::unordered_set<IActorFlowNode *> nodes;
    IActorFlowNode::GetChildNodes(a, nodes);
    // The start node is part of the result. The two nodes lead to each other, so the walk has to
    // stop at nodes already in the set or it would never end.
    EXPECT_EQ(nodes, (std::unordered_set<IActorFlowNode *>{a, b}));
}

// --- Schedules

// A schedule row built in code: blocks at the given times, each drawing among the given graphs by weight.
struct ScheduleRows {
    // Owns the behaviour rows that the blocks refer to by raw pointer. Each row is allocated on
    // its own, so its address holds when the vector grows; the whole struct must outlive the
    // schedules that use it.
    std::vector<std::unique_ptr<cfg::Hearthold::AiBehaviorInfo>> behaviours;
    cfg::Hearthold::AiScheduleInfo row;
    // Blocks are stored in call order and are not sorted, so the tests add them by rising time. A
    // graph with weight 0 still gets an entry.
    void Block(int hour, int minute, std::vector<std::pair<std::string, int>> weights) {
        auto block = std::make_shared<cfg::Hearthold::AiScheduleBlockInfo>();
        block->TriggerTime = std::make_shared<cfg::Hearthold::AiScheduleBlockTime>();
        block->TriggerTime->Hour = hour;
        block->TriggerTime->Minute = minute;
        auto kind = std::make_shared<cfg::Hearthold::AiScheduleBlockSelectType_RandomWeight>();
        for (auto &[graph, weight] : weights) {
            behaviours.push_back(std::make_unique<cfg::Hearthold::AiBehaviorInfo>());
            behaviours.back()->AiBehaviorGraphPath = graph;
            auto w = std::make_shared<cfg::Hearthold::BehaviorRandomWeight>();
            w->BehaviorId_Ref = behaviours.back().get();
            w->Weight = weight;
            kind->BehaviorList.push_back(w);
        }
        block->BlockSelectType = kind;
        row.ScheduleBlockList.push_back(block);
    }
};

TEST_F(Schedules, TheBlockInForceIsTheLastStartedOneAndRunsPastMidnight) {
    ScheduleRows s;
    for (int h : {7, 12, 22})
        s.Block(h, h == 12 ? 30 : 0, {{"wander", 1}});
    AiScheduleState state;
    state.Init(s.row, 8);
    // Times are hours with the minutes as a fraction. 6:59 comes before the first start at 7:00
    // and so belongs to the 22:00 block of the night before, while 12:29 is one minute short of
    // the 12:30 block and stays in block 0.
    const std::pair<float, int> cases[] = {{6 + 59 / 60.0f, 2}, {7, 0}, {12 + 29 / 60.0f, 0}, {23 + 59 / 60.0f, 2}};
    for (auto [time, block] : cases)
        EXPECT_EQ(state.GetScheduleBlockIndex(time), block) << time;
}

TEST_F(Schedules, WeightsOneZeroThreeDrawTheFirstForZeroAndTheThirdForTheRest) {
    ScheduleRows s;
    // The weights add up to 4, so a draw of 0 falls to wander and draws of 1, 2 and 3 fall to the
    // third graph; the middle one has no share.
    s.Block(7, 0, {{"wander", 1}, {"missing", 0}, {"weights", 3}});
    actors.SetScheduleLookup([&](int) { return &s.row; });
    Move("M1", {1, 0, 0});
    for (int r : {0, 1, 2, 3}) {
        ActorHandle a = Spawn();
        // Replaces the script for this round, so a leftover value cannot reach the next actor's
        // draw.
        ints = {r};
        ASSERT_TRUE(actors.ControlActorByScheduleId(a, 1));
        const auto *g = actors.GraphOfNode(a.CurrentFlowNode());
        // The weights graph ends at once in a special event, leaving no node.
        if (r == 0)
            EXPECT_TRUE(g && g->AssetName == "Graphs/Ai/wander") << r;
        else
            EXPECT_EQ(sink.calls.back().first, a) << r;
        actors.Despawn(a);
    }
    // The graph with weight 0 was never drawn, so nobody tried to load it and no path error was
    // logged.
    EXPECT_FALSE(Logged("missing"));
}

TEST_F(Schedules, SharedStateInterruptsInJoinOrderAndADelayedActorJoinsTheBlockInForce) {
    ScheduleRows s;
    s.Block(7, 0, {{"use_facility", 1}});
    s.Block(12, 0, {{"wander", 1}});
    s.Block(18, 0, {{"weights", 1}});
    actors.SetScheduleLookup([&](int) { return &s.row; });
    Move("M1", {1, 0, 0});
    // Long enough that the interaction cannot end by itself while the test moves the clock through
    // two block changes.
    Point("Desk", {0.5f, 0, 0.5f}, "Desk", 1000);
    neighbours.time = 8;
    ActorHandle a = Spawn(), b = Spawn();
    actors.ControlActorByScheduleId(a, 1);
    actors.ControlActorByScheduleId(b, 1);
    // Both actors were put under the same row, so they share one state and change block together.
    EXPECT_EQ(actors.ScheduleStates().size(), 1u);
    EXPECT_EQ(actors.ScheduleOf(a), actors.ScheduleOf(b));
    // a uses the desk (and cannot be broken off while interacting), b waits for it in the ring.
    ASSERT_TRUE(FrameUntil([&] { return a.BehaviorState() == ActorBehaviorState::Interaction_WaitComplete; }));
    neighbours.time = 12;
    Frame();
    // b was still walking or waiting: released at once into the wander graph; a keeps its interaction.
    EXPECT_EQ(actors.GraphOfNode(b.CurrentFlowNode())->AssetName, "Graphs/Ai/wander");
    // The schedule state is itself the interrupt source, which is how it learns that a delayed
    // actor has been let go.
    EXPECT_EQ(a.CurrentInterruptSource(), actors.ScheduleOf(a));
    neighbours.time = 18;
    Frame();
    // The interaction ends: a joins the 18:00 block, the one in force now.
    a.CancelBehavior();
    // Set by hand so that the next frame finds no behaviour running and the interaction node lets
    // the actor go.
    a.GetRef()._hot->_behaviorState = ActorBehaviorState::None;
    Frame();
    EXPECT_EQ(sink.calls.size(), 2u); // b at 18:00, then a when its node let go
    EXPECT_EQ(sink.calls.back().first, a);
    // Expected to return quietly and add no state, whereas a second ControlActorByScheduleId on
    // the same actor throws.
    actors.ControlActorBySchedule(a, *cfg::TableManager::Tables().TbAi().GetOrDefault(1)); // already under one
    EXPECT_EQ(actors.ScheduleStates().size(), 1u);
}

TEST_F(Schedules, AScheduleFirstUsedLateStartsInTheEveningBlockAndOneBlockNeverChanges) {
    ScheduleRows two, one;
    two.Block(7, 0, {{"weights", 1}});
    two.Block(22, 0, {{"wander", 1}});
    one.Block(9, 0, {{"wander", 1}});
    actors.SetScheduleLookup([&](int id) { return id == 1 ? &two.row : &one.row; });
    Move("M1", {1, 0, 0});
    // Later than both starts of the first schedule, so its actor has to join block 1 straight away
    // without passing through the 7:00 block.
    neighbours.time = 23.5f;
    ActorHandle a = Spawn(), b = Spawn();
    actors.ControlActorByScheduleId(a, 1);
    actors.ControlActorByScheduleId(b, 2);
    EXPECT_EQ(actors.ScheduleOf(a)->CurrentBlockIndex(), 1);
    // Still before 7:00, so the block started at 22:00 goes on and nothing may be drawn.
    neighbours.time = 6.9f;
    Frame();
    EXPECT_TRUE(sink.calls.empty());
    neighbours.time = 7;
    Frame();
    // The 7:00 block runs the weights graph, which ends at once in a special event, so one
    // recorded call means one block change.
    EXPECT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(actors.ScheduleOf(b)->CurrentBlockIndex(), 0);
    auto *wander = b.CurrentFlowNode();
    // Passes the block's own start at 9:00 and then midnight; with a single block neither counts
    // as a change.
    for (float t : {12.0f, 20.0f, 3.0f}) {
        neighbours.time = t;
        Frame();
    }
    EXPECT_EQ(b.CurrentFlowNode(), wander); // drew once, when it joined
}

TEST_F(Schedules, ContentFaultsLeaveTheActorOutOfAnyBehaviour) {
    ScheduleRows zero, empty, noDefault;
    zero.Block(7, 0, {{"wander", 0}});
    noDefault.Block(7, 0, {{"no_default", 1}});
    std::map<int, cfg::Hearthold::AiScheduleInfo *> rows = {{1, &zero.row}, {2, &empty.row}, {3, &noDefault.row}};
    // Checks contains first because operator[] on the map would insert a null row for an unknown
    // id.
    actors.SetScheduleLookup([&](int id) { return rows.contains(id) ? rows[id] : nullptr; });
    ActorHandle a = Spawn();
    // An unknown id is the only case here that returns false and leaves the actor under no
    // schedule; the three faulty rows below are accepted and merely give no node.
    EXPECT_FALSE(actors.ControlActorByScheduleId(a, 9));
    EXPECT_EQ(actors.ScheduleOf(a), nullptr);
    EXPECT_TRUE(Logged("TbAiSchedule 中没有行 9"));
    for (int id : {1, 2, 3}) {
        ActorHandle x = Spawn();
        EXPECT_TRUE(actors.ControlActorByScheduleId(x, id));
        EXPECT_EQ(x.CurrentFlowNode(), nullptr) << id;
    }
    EXPECT_TRUE(Logged("权重之和为 0"));
    EXPECT_TRUE(Logged("没有时间段"));
    EXPECT_TRUE(Logged("找不到行为图Graphs/Ai/no_default的[默认]入口节点"));
    ActorHandle twice = Spawn();
    // Schedule 2 has no blocks and gives the actor nothing to do, yet it counts as being under a
    // schedule, so the second call throws.
    actors.ControlActorByScheduleId(twice, 2);
    EXPECT_THROW(actors.ControlActorByScheduleId(twice, 2), std::logic_error);
}

TEST_F(Schedules, PuttingAnActorUnderAScheduleReleasesItsOldNode) {
    ScheduleRows s;
    s.Block(7, 0, {{"weights", 1}});
    actors.SetScheduleLookup([&](int) { return &s.row; });
    Move("M1", {1, 0, 0});
    ActorFlowGraphModel *g = Graph("wander");
    ActorHandle a = Spawn();
    Enter(g, a);
    ASSERT_EQ(Node<MovePointNode>(g)->_controlledActorList.size(), 1u);
    actors.ControlActorByScheduleId(a, 1);
    // Checked with no frame in between: the old node is left during the call itself, so two nodes
    // never hold the actor.
    EXPECT_TRUE(Node<MovePointNode>(g)->_controlledActorList.empty());
    actors.UnControlActorBySchedule(a);
    EXPECT_EQ(actors.ScheduleOf(a), nullptr);
}

TEST_F(Schedules, AnActorWhoseDrawnGraphHasNoDefaultEntryIsSkippedAndTheOthersStillChangeBlock) {
    ScheduleRows s;
    s.Block(7, 0, {{"wander", 1}});
    s.Block(12, 0, {{"no_default", 1}, {"weights", 1}});
    actors.SetScheduleLookup([&](int) { return &s.row; });
    Move("M1", {1, 0, 0});
    ActorHandle a = Spawn(), b = Spawn();
    actors.ControlActorByScheduleId(a, 1);
    actors.ControlActorByScheduleId(b, 1);
    neighbours.time = 12;
    // Set only after both actors have joined, so the two values go to the draws at 12:00, in join
    // order.
    ints = {0, 1}; // a draws the graph without entry, b the weights graph
    Frame();
    EXPECT_TRUE(Logged("找不到行为图Graphs/Ai/no_default的[默认]入口节点"));
    // The actor has already left its wander node when the entry lookup fails, so it ends in no
    // node instead of staying in the old one.
    EXPECT_EQ(a.CurrentFlowNode(), nullptr);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].first, b);
}

} // namespace
} // namespace actortest
