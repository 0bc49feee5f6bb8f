// The node classes one by one, built in code: candidate choice, interrupts, outputs that refuse, pairing.
#include "tests/game/actor/engine/GraphFixture.h"

#include "cfg/rows/ActorTextBubbleInfo.h"
#include "game/messages/ActorBubbleManager.h"

namespace actortest {
namespace {

// Offers actors to interaction, move-point, queue and flow nodes and checks who holds the actor
// afterwards. Nodes are mostly plain locals filled field by field. ControlActor makes the offer,
// Update, Frame, StepUntil or FrameUntil carry it forward, and InterruptControlActor asks for the
// actor back. Results are read from the actor's handle, the node's own lists, the recording source
// and the fixture's sink. A local node must not outlive its actors' use of it, so looped cases
// despawn the actor before the node goes out of scope.
class PointNodes : public GraphFixture {};
class FlowNodes : public GraphFixture {};
class QueueNodes : public GraphFixture {};

template <class T> std::shared_ptr<T> Make() { return std::make_shared<T>(); }

// Every candidate a node may pick: one offer per scripted draw 0..3, each released again.
std::set<InteractionPoint *> Candidates(InteractionNode &node, ActorHandle a, std::deque<int> &ints) {
    // A set, so draws that land on the same point count once when fewer than four candidates
    // exist.
    std::set<InteractionPoint *> picked;
    for (int r = 0; r < 4; ++r) {
        // Replaces the whole script, so a draw left over from the previous offer cannot shift this
        // one.
        ints = {r};
        // A refused offer adds nothing; a node that refuses all four draws gives an empty set.
        if (!node.ControlActor(a))
            continue;
        picked.insert(a.TargetInteractionPoint());
        // Released before the next draw, otherwise the actor's own hold on the point would make it
        // occupied for the following offer.
        node.UnControlActor(a);
    }
    return picked;
}

TEST_F(PointNodes, InteractionCandidatesFollowTheConditionTheSelectionAndTheRelations) {
    InteractionPoint *free1 = Point("Free", {0.5f, 0, 0.5f}, "Desk");
    InteractionPoint *busy = Point("Busy", {1, 0, 0.5f}, "Desk");
    InteractionPoint *foreign = Point("Foreign", {1.5f, 0, 0.5f}, "Desk");
    InteractionPoint *loose = Point("Loose", {0, 0, 0.5f}, "Desk");
    // The ids decide the relation cases. The actor is related to zone 1 and facility 11: free1 is
    // in zone 1, foreign is in zone 2 but has facility 11, busy has the zone but is given no
    // facility, and loose is given neither.
    free1->DevZoneId = busy->DevZoneId = 1;
    free1->FacilityId = 10;
    foreign->DevZoneId = 2;
    foreign->FacilityId = 11;
    ActorHandle holder = Spawn({1, 0, 0.5f});
    // Takes the busy point for the whole test. No frame is stepped here, so the point has to count
    // as occupied from this call on.
    holder.Behavior_Interaction(busy, InteractionTimeMode::InteractionTime, {}, {}, {}, 0, std::nullopt, false, false,
                                {}, false, false, {});
    ActorHandle a = Spawn();
    a.AddRelatedDevZone(1);
    a.AddRelatedFacility(11);
    // One row per rule. With both flags set, free1 passes by its zone although facility 10 is not
    // related, foreign passes by facility 11 although zone 2 is not, and busy drops out although
    // its zone alone was enough in the row before.
    struct Case {
        const char *name;
        InteractionConditionType condition;
        InteractionPointSelectType select;
        bool zone, facility;
        std::set<InteractionPoint *> expected;
    } cases[] = {
        {"occupied ones stay out with HasFreePosition", InteractionConditionType::HasFreePosition,
         InteractionPointSelectType::Random, false, false, {free1, foreign, loose}},
        {"Random takes occupied ones too", InteractionConditionType::None, InteractionPointSelectType::Random, false,
         false, {free1, busy, foreign, loose}},
        {"FreeFirstRandom prefers free ones", InteractionConditionType::None, InteractionPointSelectType::FreeFirstRandom,
         false, false, {free1, foreign, loose}},
        {"own zones only", InteractionConditionType::None, InteractionPointSelectType::Random, true, false,
         {free1, busy}},
        {"own zone or own facility, both ids known", InteractionConditionType::None, InteractionPointSelectType::Random,
         true, true, {free1, foreign}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each row, so no setting or query result carries over from the row before.
        InteractionNode node;
        node.InteractionPointQueryList = {{InteractionPointQueryType::Tag, "", "Desk"}};
        node.ConditionType = c.condition;
        node.SelectType = c.select;
        node.OnlySelectRelatedDevZone = c.zone;
        node.OnlySelectRelatedFacility = c.facility;
        EXPECT_EQ(Candidates(node, a, ints), c.expected);
    }
    // Every point taken: FreeFirstRandom takes an occupied one.
    for (InteractionPoint *p : {free1, foreign, loose})
        Spawn().Behavior_Interaction(p, InteractionTimeMode::InteractionTime, {}, {}, {}, 0, std::nullopt, false, false,
                                     {}, false, false, {});
    // Together with the holder from the start, all four Desk points are now occupied, so a count
    // of 4 can only come from the fallback to occupied points.
    InteractionNode node;
    node.InteractionPointQueryList = {{InteractionPointQueryType::Tag, "", "Desk"}};
    node.SelectType = InteractionPointSelectType::FreeFirstRandom;
    EXPECT_EQ(Candidates(node, a, ints).size(), 4u);
    // Same node and same full points: only the condition changes, and it turns the fallback into a
    // refusal.
    node.ConditionType = InteractionConditionType::HasFreePosition;
    EXPECT_FALSE(node.ControlActor(a)) << "nothing free and no not-found output";
}

TEST_F(PointNodes, InterruptsByTypeWalkingInteractingAndFinished) {
    Point("Desk", {1.5f, 0, 0.5f}, "Desk", 0.3f);
    // The state None is not waited for as a behaviour. It marks the row in which the actor has
    // finished and sits in the node's completed list.
    struct Case {
        InteractionInterruptType type;
        ActorBehaviorState at;
        bool releasedAtOnce;
    } cases[] = {
        {InteractionInterruptType::GoToInterrupt, ActorBehaviorState::Interaction_MoveTo, true},
        {InteractionInterruptType::GoToInterrupt, ActorBehaviorState::Interaction_WaitComplete, false},
        {InteractionInterruptType::CannotInterrupt, ActorBehaviorState::Interaction_MoveTo, false},
        {InteractionInterruptType::Interruptable, ActorBehaviorState::Interaction_WaitComplete, true},
        // No complete output: the finished actor waits in the completed list and any interrupt frees it.
        {InteractionInterruptType::CannotInterrupt, ActorBehaviorState::None, true},
    };
    for (const Case &c : cases) {
        // Packs both enum values into one number for the failure message: type 2 at state 3 would
        // print 23.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.at));
        InteractionNode node;
        node.InterruptType = c.type;
        node.TimeMode = InteractionTimeMode::InteractionTime;
        node.InteractionPointQueryList = {{InteractionPointQueryType::Tag, "", "Desk"}};
        ActorHandle a = Spawn();
        ASSERT_TRUE(node.ControlActor(a));
        // The interrupt has to arrive in exactly the state the row names, so the node is stepped
        // until that state is seen and the row is abandoned if it never comes.
        ASSERT_TRUE(StepUntil({&node}, [&] {
            return c.at == ActorBehaviorState::None ? node._completedActorList.size() == 1 : a.BehaviorState() == c.at;
        }));
        RecordingSource source;
        // The return value and the handle must agree. True means the actor is free with neither
        // node nor source on it; false means the node keeps it and the source stays recorded on
        // the actor as the one still waiting.
        EXPECT_EQ(node.InterruptControlActor(&source, a), c.releasedAtOnce);
        EXPECT_EQ(a.CurrentFlowNode(), c.releasedAtOnce ? nullptr : &node);
        EXPECT_EQ(a.CurrentInterruptSource(), c.releasedAtOnce ? nullptr : &source);
        // In the rows that were not released the node still lists the actor, so the empty lists
        // show that a despawn reaches the node holding it.
        actors.Despawn(a);
        EXPECT_TRUE(node._controlledActorList.empty() && node._completedActorList.empty());
    }
}

TEST_F(PointNodes, MovePointsWanderRandomPointsRepickAndAMissingRecordKeepsTheActorWaiting) {
    MovePoint *m = Move("M1", {1, 0, 0});
    MovePointNode node;
    node.ActionType = MovePointType::RandomPoint;
    // Equal bounds fix the wait at 0.2 seconds whatever the random draw gives.
    node.MinRandomInterval = node.MaxRandomInterval = 0.2f;
    node.MovePointQueryList = {{MovePointQueryType::Tag, "", "Room"}};
    ActorHandle a = Spawn();
    ASSERT_TRUE(node.ControlActor(a));
    ASSERT_TRUE(StepUntil({&node}, [&] { return node._controlledActorList[0].StateType == MovePointActorStateType::Wait; }));
    // The point goes away: the next wait ends with nowhere to go, and the actor waits again.
    m->gameObject().setActive(false);
    // Drops the points found earlier, so the next pick has to query again and comes back empty
    // instead of reusing M1.
    node._queryResult.clear();
    // Thirty updates of 1/60 second cover 0.5 seconds, longer than the 0.2 second wait, so at
    // least one wait runs out while there is nowhere to go.
    for (int i = 0; i < 30; ++i) {
        Frame();
        // The node belongs to no graph here, so it is updated by hand next to the world's frame.
        node.Update(0, 1.0f / 60);
    }
    ASSERT_EQ(node._controlledActorList.size(), 1u);
    EXPECT_EQ(node._controlledActorList[0].StateType, MovePointActorStateType::Wait);
    // Time left on the clock shows that a new wait was started, not that the old one was left
    // standing at its end.
    EXPECT_GT(node._controlledActorList[0].Time, 0);
    EXPECT_EQ(a.CurrentFlowNode(), &node);
    // No point at all: refused without a not-found output, handed on with one.
    ActorHandle b = Spawn();
    EXPECT_FALSE(node.ControlActor(b));
    auto destroy = Make<DestroyNode>();
    // With an output for the not-found case the offer counts as accepted, because the output took
    // the actor. DestroyNode then removes it, which is why the handle is no longer valid.
    node.NotFoundMovePointOutput = destroy;
    EXPECT_TRUE(node.ControlActor(b));
    EXPECT_FALSE(b.IsValid());
}

TEST_F(PointNodes, AMovePointsWalkerWaitsOnlyOnceItArrivesOrIsGone) {
    Move("M1", {3, 0, 0});
    using S = MovePointActorStateType;
    struct Case {
        S state;
        bool gone;
        S after;
    };
    // Still searching its path, the actor has not arrived; a handle whose actor is gone (its slot emptied
    // without the node hearing of it) counts as arrived.
    const Case cases[] = {{S::FirstMove, false, S::FirstMove}, {S::FirstMove, true, S::Wait},
                          {S::Move, false, S::Move},           {S::Move, true, S::Wait}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << " gone " << c.gone);
        MovePointNode node;
        node.ActionType = MovePointType::RandomMove;
        // Five seconds is far longer than the single 1/60 second update below, so a walker that
        // turns to Wait is still in Wait when it is checked.
        node.MinRandomInterval = node.MaxRandomInterval = 5;
        node.MovePointQueryList = {{MovePointQueryType::Tag, "", "Room"}};
        ActorHandle a = Spawn();
        ASSERT_TRUE(node.ControlActor(a));
        // No frame has run since the offer, so the walk cannot have ended. In the rows with a
        // living actor nothing but a wrong arrival test could change the state.
        ASSERT_FALSE(a.IsMoveComplete());
        // Copied before the despawn, so the entry can be put back whatever the node does with its
        // own list when the actor goes.
        MovePointActorState held = node._controlledActorList[0];
        held.StateType = c.state;
        if (c.gone) {
            actors.Despawn(a);
            ASSERT_FALSE(a.IsValid());
        }
        // Puts the entry back in the row's state. For a gone actor this leaves the node with a
        // stale handle it must cope with.
        node._controlledActorList = {held};
        node.Update(0, 1.0f / 60);
        ASSERT_EQ(node._controlledActorList.size(), 1u);
        EXPECT_EQ(node._controlledActorList[0].StateType, c.after);
        // A living actor still points at this node, which is destroyed at the end of the pass.
        if (!c.gone)
            actors.Despawn(a);
    }
}

TEST_F(PointNodes, TheRoomLightFollowsTheNodesLightSetting) {
    Point("Desk", {1.5f, 0, 0.5f}, "Desk", 100);
    // The first flag is expected right after the offer, the second once the actor interacts.
    // LightOffOnArrive gives false, then true.
    const std::tuple<LightOffType, bool, bool> cases[] = {
        {LightOffType::None, false, false}, {LightOffType::LightOff, true, true}, {LightOffType::LightOffOnArrive, false, true}};
    for (auto [type, atStart, onceInteracting] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        InteractionNode node;
        node.LightOffType = type;
        node.TimeMode = InteractionTimeMode::InteractionTime;
        node.InteractionPointQueryList = {{InteractionPointQueryType::Tag, "", "Desk"}};
        ActorHandle a = Spawn();
        // Starts from the opposite of what None expects, so the node has to clear the flag
        // actively; an untouched flag would fail the first and third rows.
        a.SetIsLightOff(true);
        ASSERT_TRUE(node.ControlActor(a));
        EXPECT_EQ(a.IsLightOff(), atStart);
        ASSERT_TRUE(StepUntil({&node}, [&] { return a.BehaviorState() == ActorBehaviorState::Interaction_WaitComplete; }));
        // StepUntil stops as soon as the state shows. One more update of zero length lets the node
        // react to that state without moving time on.
        node.Update(0, 0);
        EXPECT_EQ(a.IsLightOff(), onceInteracting);
        actors.Despawn(a);
    }
}

// Answers the bubble manager's question whether an actor still exists straight from the handle, so
// the manager can run without the rest of the game.
struct LiveHandles final : ActorBubbleNeighbours {
    bool IsValid(ActorHandle h) const override { return h.IsValid(); }
};

// The draws of the fixture are their minimum, so a chance above 0 always shows and 0 never does.
TEST_F(PointNodes, ATenantsTextBubbleShowsWhenItsNodeTakesItAfterTheFirstGuideAndByItsChance) {
    Point("Desk", {1.5f, 0, 0.5f}, "Desk", 100);
    Move("M1", {1.5f, 0, 0});
    // Declared before the manager that keeps a pointer to it, so it is destroyed after it.
    LiveHandles handles;
    ActorBubbleManager bubbles;
    bubbles.SetNeighbours(&handles);
    actors.SetBubbles(&bubbles);
    cfg::Hearthold::ActorTextBubbleInfo row;
    row.TriggerProbability = 0.5f;
    row.ShowTime = 3;
    // The row is handed over by address. Changing its chance in the loop is therefore seen by the
    // next ask, and the shown bubble can be compared with the very same row.
    neighbours.tenantBubble = &row;

    const std::tuple<bool, bool, float, bool> cases[] = {
        // node asks, first guide done, chance, shown
        {true, true, 0.5f, true}, {false, true, 0.5f, false}, {true, false, 0.5f, false}, {true, true, 0.f, false}};
    for (auto [asks, guideDone, chance, shown] : cases) {
        SCOPED_TRACE(testing::Message() << asks << guideDone << chance);
        neighbours.firstGuideDone = guideDone;
        row.TriggerProbability = chance;
        // Cleared for each row, so the check at the end of the pass sees only the asks of these
        // two nodes.
        neighbours.bubbleAsks.clear();
        InteractionNode sit;
        sit.OnInteractionShowTextBubble = asks;
        sit.TenantActionType = 4;
        sit.InteractionPointQueryList = {{InteractionPointQueryType::Tag, "", "Desk"}};
        MovePointNode stand;
        stand.OnMoveShowTextBubble = asks;
        stand.TenantActionType = 7;
        stand.MovePointQueryList = {{MovePointQueryType::Tag, "", "Room"}};
        // Both nodes go through the interface they share, which needs the casts because the list
        // must hold one pointer type. The order, sit before stand, is also the order of the
        // recorded asks.
        for (IActorFlowNode *node : {static_cast<IActorFlowNode *>(&sit), static_cast<IActorFlowNode *>(&stand)}) {
            ActorHandle a = Spawn();
            ASSERT_TRUE(node->ControlActor(a));
            const ActorBubbleModel *m = bubbles.ModelOf(a);
            // The actor may have no model at all when nothing was shown, so a null model counts as
            // not bubbling.
            EXPECT_EQ(m && m->IsBubbling, shown);
            if (shown) {
                EXPECT_EQ(m->Info, &row);
                EXPECT_EQ(m->ShowTime, 3);
                EXPECT_EQ(m->CurrentTriggerType, ActorBubbleTriggerType::KeyStatusTrigger);
            }
            // Both nodes are locals of this pass, so the actor must not still be held by one when
            // they go.
            actors.Despawn(a);
        }
        // This also covers the row with chance 0: the nodes ask for 4 and 7 there too although no
        // bubble appears, so the chance is applied after the ask.
        if (asks && guideDone)
            EXPECT_EQ(neighbours.bubbleAsks, (std::vector<std::int32_t>{4, 7})) << "each node asks for its own action";
    }
    // The manager and its neighbours are locals, so the actors must let go of the pointer before
    // the test returns.
    actors.SetBubbles(nullptr);
}

TEST_F(PointNodes, AGoToMovePointLetsGoWhileWalkingAndAnswersOnArrivalOnceItStands) {
    Move("M1", {1.5f, 0, 0});
    MovePointNode node;
    node.InterruptType = MovePointInterruptType::GoToInterrupt;
    node.MovePointQueryList = {{MovePointQueryType::Tag, "", "Room"}};
    RecordingSource source;
    ActorHandle a = Spawn({-1.5f, 0, 0});
    ASSERT_TRUE(node.ControlActor(a));
    // No frame has run, so the actor is still walking and GoToInterrupt frees it at once.
    EXPECT_TRUE(node.InterruptControlActor(&source, a)) << "still on its first walk";
    EXPECT_TRUE(node._controlledActorList.empty());
    node.InterruptType = MovePointInterruptType::CannotInterrupt;
    // The released actor can be taken again by the same node, now with a setting that does not let
    // go on the way.
    ASSERT_TRUE(node.ControlActor(a));
    EXPECT_FALSE(node.InterruptControlActor(&source, a));
    // The refused interrupt is not lost: the node answers the source later, and the position check
    // shows that the answer waits for the arrival.
    ASSERT_TRUE(StepUntil({&node}, [&] { return !source.completed.empty(); }));
    EXPECT_LT(glm::distance(a.Position(), glm::vec3(1.5f, 0, 0)), 0.5f);
    EXPECT_EQ(a.CurrentFlowNode(), nullptr);
}

TEST_F(FlowNodes, TheDevBuildConditionAndTheConditionalBranchThatWaitsForIt) {
    auto condition = Make<IsDevBuildCondition>();
    RandomSelectOutput out;
    out.DevZoneType = 7;
    out.Condition = condition;
    // The empty handle shows that the condition depends on the zone and not on the actor. No entry
    // for type 7 and an entry of false both mean not met.
    EXPECT_FALSE(condition->IsMet({}, out)) << "the level has no zone of the type";
    neighbours.firstZoneBuilt[7] = false;
    EXPECT_FALSE(condition->IsMet({}, out)) << "its first zone is at level 0";
    RandomSelectNodeWithCondition select;
    auto end = Make<EndSpecialEventNode>();
    // Outputs holds the conditions and OutputList the targets, matched by position, so both must
    // be filled to the same length before Init.
    select.Outputs = {out};
    select.OutputList = {end};
    select.Init();
    ActorHandle a = Spawn();
    // The offer is accepted although no output is open yet. The node keeps the actor in its
    // waiting list instead of refusing it.
    EXPECT_TRUE(select.ControlActor(a));
    EXPECT_EQ(select._waitControlActorList, std::vector<ActorHandle>{a});
    EXPECT_EQ(a.CurrentFlowNode(), &select);
    neighbours.firstZoneBuilt[7] = true;
    // The conditions are tried again on every update while an actor waits; no time has to pass, so
    // a zero step is enough.
    select.Update(0, 0);
    EXPECT_TRUE(select._waitControlActorList.empty());
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(a.CurrentFlowNode(), nullptr);
    // Lists that disagree in length fail Init with the authored text.
    select.OutputList.push_back(end);
    // The inner catch checks the text and throws again, so the outer macro can still check the
    // type. One output against two targets is the mismatch.
    EXPECT_THROW(
        try { select.Init(); } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "权重数量与输出数量不一致");
            throw;
        },
        std::runtime_error);
    // The switch has the same rule: one target and no output settings fails too.
    RandomSwitchNode sw;
    sw.OutputList = {end};
    EXPECT_THROW(sw.Init(), std::runtime_error);
}

TEST_F(FlowNodes, TheSwitchLimitsCountsWaitsForDelayedInterruptsAndKeepsActorsWithEveryOutputSpent) {
    Move("M1", {1, 0, 0});
    ActorFlowGraphModel *g = Graph("switch");
    // The switch is the graph's entry and its two targets are given the positions 0 and 1, which
    // match the settings changed below.
    auto *sw = Node<RandomSwitchNode>(g);
    auto *a = Node<MovePointNode>(g, 0); // limited to one pick, interruptable
    auto *b = Node<MovePointNode>(g, 1); // cannot be interrupted
    ActorHandle x = Spawn();
    Enter(g, x);
    EXPECT_EQ(x.CurrentFlowNode(), a) << "the float draw is scripted to its lower end";
    // a's count is spent: the switch interrupts it and only b is left.
    ASSERT_TRUE(FrameUntil([&] { return x.CurrentFlowNode() == b; }));
    // a unlimited and first again: b cannot let go, so the actor waits for b's answer.
    sw->OutputConfigList[0].LimitSwitchCount = false;
    // A weight of 0 takes b out of the draw, so the next pick can only be a.
    sw->OutputConfigList[1].Weight = 0;
    ASSERT_TRUE(FrameUntil([&] { return sw->_waitInterruptActorList.size() == 1; }));
    EXPECT_EQ(x.CurrentInterruptSource(), sw);
    EXPECT_EQ(x.CurrentFlowNode(), b);
    // b lets go (as it would on arrival): the switch keeps the actor and sends it on at its next update.
    b->_controlledActorList.clear();
    // The source is cleared by hand before the switch is told, since b's list was emptied directly
    // and b will not do it.
    x.SetCurrentInterruptSource(nullptr);
    sw->OnDelayInterruptComplete(x);
    // The answer only brings the actor back to the switch; the move to a follows in the next
    // frame.
    EXPECT_EQ(x.CurrentFlowNode(), sw);
    Frame();
    EXPECT_EQ(x.CurrentFlowNode(), a);
    // Restores the starting limits and weights for the second actor.
    sw->OutputConfigList[0].LimitSwitchCount = true;
    sw->OutputConfigList[1].Weight = 1;
    // Taken away from outside its sub-graph: the switch drops the visit at its next update, its tally reused.
    const std::size_t spare = sw->_switchTallyPool.size();
    // The node releases the actor without telling the switch, which must notice by itself that its
    // visit is over.
    a->UnControlActor(x);
    Frame();
    EXPECT_EQ(sw->_controlledActorList.Length(), 0);
    // One more spare tally than before: the finished visit's tally went back to the pool and was
    // not thrown away.
    EXPECT_EQ(sw->_switchTallyPool.size(), spare + 1);
    // A second actor starts with a fresh tally.
    ActorHandle y = Spawn();
    Enter(g, y);
    // The first actor had already used up a's single pick, so reaching a again shows that picks
    // are counted per visit and not per switch.
    EXPECT_EQ(y.CurrentFlowNode(), a);
    // Every output spent: a switch with b limited as well keeps the actor itself.
    sw->OutputConfigList[1].LimitSwitchCount = true;
    // With both outputs limited to one pick, y goes to a, then to b, and then nothing is left to
    // draw.
    sw->OutputConfigList[1].SwitchCount = 1;
    ASSERT_TRUE(FrameUntil([&] { return y.CurrentFlowNode() == b; }));
    // Lets the switch take y back from b; as long as b cannot be interrupted, y would stay there
    // waiting for the answer.
    b->InterruptType = MovePointInterruptType::Interruptable;
    ASSERT_TRUE(FrameUntil([&] { return y.CurrentFlowNode() == sw; }));
    // Further frames show that y stays with the switch and is neither dropped nor sent to a spent
    // output.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(y.CurrentFlowNode(), sw);
}

TEST_F(FlowNodes, TheSpecialEventEndHandsTheActorToTheSimulation) {
    EndSpecialEventNode end;
    end.Type = SpecialEventNodeType::PowerRepair;
    ActorHandle a = Spawn();
    a.SetIsTenantSpawning(true);
    // Set by hand because no node handed the actor over. Without it the check for null would pass
    // even if the end node cleared nothing.
    a.SetCurrentFlowNode(&end);
    EXPECT_TRUE(end.ControlActor(a));
    EXPECT_EQ(a.CurrentFlowNode(), nullptr);
    EXPECT_FALSE(a.IsTenantSpawning());
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0], std::make_pair(a, SpecialEventNodeType::PowerRepair));
}

TEST_F(QueueNodes, ChoiceOfQueueLessPeopleAndAFullQueueRefused) {
    ActorQueue *busy = Queue("Counter", 1);
    ActorQueue *quiet = Queue("Counter", 3);
    quiet->QueueId = "Quiet";
    for (int i = 0; i < 3; ++i)
        Spawn().Behavior_Queue(busy, {}, {}, std::nullopt, false); // one holds the point, two wait
    // Waits for the state the choice depends on: of three actors one stands at the only point and
    // two wait behind it.
    ASSERT_TRUE(FrameUntil([&] { return busy->WaitInQueueActorCount() == 2; }));
    ActorQueueNode node;
    node.QueueQueryList = {{ActorQueueQueryType::Tag, "", "Counter"}};
    node.SelectType = ActorQueueSelectType::LessPeople;
    ActorHandle a = Spawn();
    // LessPeople compares an empty queue with one of three people and has to take the empty one.
    ASSERT_TRUE(node.ControlActor(a));
    EXPECT_EQ(a.TargetQueue(), quiet);
    // Only the full one left, with HasFreePosition and no not-found output: refused.
    quiet->gameObject().setActive(false);
    // The actor is released first, so the refusal below comes from the full queue and not from a
    // node that already holds it.
    node.UnControlActor(a);
    node.ConditionType = ActorQueueConditionType::HasFreePosition;
    EXPECT_FALSE(node.ControlActor(a));
    // A refused offer must leave no trace of the node on the actor.
    EXPECT_EQ(a.CurrentFlowNode(), nullptr);
}

TEST_F(QueueNodes, GoToReleasesOnTheWayAndCannotInterruptIsAnsweredAtTheHead) {
    ActorQueue *q = Queue("Counter", 2);
    ActorQueueNode node;
    node.QueueQueryList = {{ActorQueueQueryType::Tag, "", "Counter"}};
    RecordingSource source;
    ActorHandle a = Spawn();
    ASSERT_TRUE(node.ControlActor(a));
    EXPECT_TRUE(node.InterruptControlActor(&source, a)) << "still walking to the entrance";
    // Letting go also takes the actor out of the queue's count, otherwise the place would stay
    // reserved for someone who left.
    EXPECT_EQ(q->TotalActorCount(), 0);
    node.InterruptType = ActorQueueInterruptType::CannotInterrupt;
    ASSERT_TRUE(node.ControlActor(a));
    EXPECT_FALSE(node.InterruptControlActor(&source, a));
    // The interrupt was turned down on the way and is answered only when the actor stands at the
    // head.
    ASSERT_TRUE(StepUntil({&node}, [&] { return !source.completed.empty(); }));
    EXPECT_EQ(a.BehaviorState(), ActorBehaviorState::Queue_WaitLeaveQueue) << "it still holds its point";
    // The node and the actor have parted, although the actor keeps standing at the queue's point
    // until its next owner moves it.
    EXPECT_TRUE(node._controlActorList.empty());
    EXPECT_EQ(a.CurrentFlowNode(), nullptr);
}

TEST_F(QueueNodes, TagPairsAndTheRefusedDirectOffer) {
    ActorQueue *q = Queue("T", 1);
    InteractionPoint *t = Point("PT", {0.5f, 0, 0.8f}, "T");
    // The control point: its tag differs from the queue's, so it must not turn up among the pairs.
    Point("PU", {1.5f, 0, 0.8f}, "U");
    InteractionPoint *bare = Point("PBare", {1, 0, 0.8f}, "T");
    // A point without tags is paired as well, so an empty list does not count as a mismatch.
    bare->TagList.clear();
    auto queue = Make<ActorQueueNode>();
    auto serve = Make<ActorQueueInteractionNode>();
    queue->QueueQueryList = {{ActorQueueQueryType::Tag, "", "T"}};
    queue->QueueFinishOutput = serve;
    serve->MatchType = ActorQueueInteractionMatchType::Tag;
    serve->InteractionPointQueryList = {{InteractionPointQueryType::Id, "PT"}, {InteractionPointQueryType::Id, "PU"},
                                        {InteractionPointQueryType::Id, "PBare"}};
    // Both nodes are initialised before the queue is bound to its output.
    serve->Init();
    queue->Init();
    queue->BindAfterInit();
    ActorHandle a = Spawn();
    ASSERT_TRUE(queue->ControlActor(a));
    // Only the points are collected, since every pair must name the one queue q.
    std::set<InteractionPoint *> paired;
    for (auto &[qq, p] : serve->_matchResult) {
        EXPECT_EQ(qq, q);
        paired.insert(p);
    }
    EXPECT_EQ(paired, (std::set<InteractionPoint *>{t, bare}));
    serve->GraphName = "Graphs/Ai/counter";
    // The serving node takes actors from the queue in front of it. An offer made directly is
    // refused, and the log names the graph set just above.
    EXPECT_FALSE(serve->ControlActor(Spawn()));
    EXPECT_TRUE(Logged("动线图资产[Graphs/Ai/counter]"));
}

TEST_F(QueueNodes, EachQueueNodeKeepsItsOwnRemovalsThroughAnotherGraphsInit) {
    ActorQueueNode one, two;
    ActorHandle a = Spawn(), b = Spawn();
    // The lists are filled directly, because only the bookkeeping of removals is tested and no
    // queue is needed.
    one._controlActorList = {a};
    two._controlActorList = {b};
    // A departure is only noted here; the list itself is cleaned up in the node's next update.
    one.OnActorLeaveQueue(a);
    two.OnActorLeaveQueue(b);
    // If the noted departures were shared between nodes, this Init would wipe a's as well and one
    // would keep a forever.
    two.Init(); // another graph re-initialised
    one.Update(0, 0);
    EXPECT_TRUE(one._controlActorList.empty()) << "a taken from its head is dropped all the same";
}

TEST_F(QueueNodes, APowerOutageInTheQueuesRoomHoldsTheHead) {
    ActorQueue *q = Queue("Counter", 1);
    // The queue's zone is the one reported without power below; the node compares the two.
    q->DevZoneId = 1007;
    ActorQueueNode node;
    node.QueueQueryList = {{ActorQueueQueryType::Tag, "", "Counter"}};
    node.StopPushCondition = ActorQueueStopPushCondition::RoomPowerOutage;
    auto end = Make<EndSpecialEventNode>();
    node.QueueFinishOutput = end;
    neighbours.outage = {1007};
    ActorHandle a = Spawn();
    ASSERT_TRUE(node.ControlActor(a));
    ASSERT_TRUE(StepUntil({&node}, [&] { return a.BehaviorState() == ActorBehaviorState::Queue_WaitLeaveQueue; }));
    // The actor is at the head and would be handed on, so several updates without a call show the
    // outage holding it.
    for (int i = 0; i < 5; ++i)
        node.Update(0, 0);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(a.CurrentFlowNode(), &node);
    neighbours.outage.clear();
    // A single update after the power returns is enough: the held actor is not lost and needs no
    // new offer.
    node.Update(0, 0);
    EXPECT_EQ(sink.calls.size(), 1u);
    EXPECT_TRUE(node._controlActorList.empty());
}

} // namespace
} // namespace actortest
