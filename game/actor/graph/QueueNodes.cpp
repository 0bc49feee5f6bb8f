/*
 * Runs the two queue nodes of an actor flow graph. ActorQueueNode queries queues, filters and
 * picks one for each incoming actor, then in Update passes on the actors whose behaviour has
 * reached Queue_WaitLeaveQueue. If its finish output is an ActorQueueInteractionNode, that pushing
 * stops and the interaction node takes the heads itself, sending each to a free paired point. The
 * two share state: the interaction node pairs its points with the queue node's cached query
 * result, and reports each head it takes through OnActorLeaveQueue. Both remember an interrupt
 * they can't grant yet as the actor's current interrupt source.
 */
#include "game/actor/graph/QueueNodes.h"

#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/graph/NodeLists.h"
#include "game/actor/points/InteractionPoint.h"

#include <algorithm>

namespace AppLogic {

using engine::data::Describe;
using NodeLists::Contains;
using NodeLists::EraseFirst;
using engine::graph::get;

// --- ActorQueueNode

void ActorQueueNode::Init() {
    // Only per-run state is reset here; _admitted needs no reset because ControlActor clears it
    // before use.
    _cacheQueryResult.clear();
    _controlActorList.clear();
    _removeControlActorList.clear();
}

// Null when the output leads nowhere and also when it leads to another kind of node, so callers
// use it to tell which of the two modes the node runs in.
ActorQueueInteractionNode *ActorQueueNode::FinishInteractionNode() const {
    return dynamic_cast<ActorQueueInteractionNode *>(get(QueueFinishOutput));
}

// Has to follow the interaction node's own Init, which sets its queue node pointer back to null;
// bound earlier, the link would be lost and no pairs would be built.
void ActorQueueNode::BindAfterInit() {
    if (auto *qi = FinishInteractionNode())
        qi->BindActorQueueNode(this);
}

// Offers the actor to the fallback output and returns that node's answer. False means that nobody
// took the actor, so the caller still has it.
bool ActorQueueNode::NotFound(ActorHandle actor) {
    if (auto *out = get(NotFoundQueueOutput))
        return out->ControlActor(actor);
    return false;
}

// Runs a fresh query for every actor, narrows it to _admitted, picks one queue and starts the
// behaviour. Returns true only if this node or the fallback node took the actor.
bool ActorQueueNode::ControlActor(ActorHandle actor) {
    _cacheQueryResult.clear();
    if (auto *registry = ActorQueueManager::Instance)
        registry->Query(QueueQueryList, _cacheQueryResult);
    // Comes before the empty check on purpose: the interaction node's pairs point at queues of the
    // previous result, so they have to be rebuilt even when the new result is empty.
    if (auto *qi = FinishInteractionNode())
        qi->OnQueueCacheQueryResultVersionChanged();
    if (_cacheQueryResult.empty())
        return NotFound(actor);
    _admitted.clear();
    for (ActorQueue *q : _cacheQueryResult) {
        // A full queue is skipped only under HasFreePosition; with None the actor may be sent to a
        // queue without a free point.
        if (ConditionType == ActorQueueConditionType::HasFreePosition) {
            if (q->AvailablePointCount() == 0)
                continue;
        } else if (ConditionType != ActorQueueConditionType::None) {
            ThrowOutOfRange("ActorQueueConditionType", static_cast<std::int32_t>(ConditionType));
        }
        // With both flags on, a queue needs both ids set, but one related id is enough. For an
        // actor related to zone 4 and no facility, a queue with zone 4 and facility 9 is admitted,
        // while one with zone 4 and no facility id is not.
        bool related = false;
        if (OnlySelectRelatedDevZone) {
            if (!q->DevZoneId)
                continue;
            related = Contains(actor.RelatedDevZoneIdList(), *q->DevZoneId);
        }
        if (OnlySelectRelatedFacility) {
            if (!q->FacilityId)
                continue;
            related = related || Contains(actor.RelatedFacilityIdList(), *q->FacilityId);
        }
        if (related || (!OnlySelectRelatedDevZone && !OnlySelectRelatedFacility))
            _admitted.push_back(q);
    }
    // Queues were found but none passed the filters; this counts as not found too, and it keeps
    // the selection below from working on an empty list.
    if (_admitted.empty())
        return NotFound(actor);
    ActorQueue *chosen = nullptr;
    if (SelectType == ActorQueueSelectType::Random) {
        chosen = _admitted[static_cast<std::size_t>(ActorFlowRandom::Range(0, static_cast<int>(_admitted.size())))];
    } else if (SelectType == ActorQueueSelectType::LessPeople) {
        // On a tie min_element returns the first, so query order decides: with waiting counts 3,
        // 1, 1 the second queue is chosen.
        chosen = *std::min_element(_admitted.begin(), _admitted.end(), [](ActorQueue *a, ActorQueue *b) {
            return a->WaitInQueueActorCount() < b->WaitInQueueActorCount();
        });
    } else {
        ThrowOutOfRange("ActorQueueSelectType", static_cast<std::int32_t>(SelectType));
    }
    actor.Behavior_Queue(chosen, MoveAnimGroupName, IdleAnimGroupName, MoveMode, KeepCurrentMoveAnimGroup);
    actor.SetCurrentFlowNode(this);
    _controlActorList.push_back(actor);
    // Comes last because InterruptControlActor ignores an actor that is not yet in
    // _controlActorList.
    ApplyPendingInterrupt(*this, actor);
    return true;
}

// First drops the actors that the interaction node took, then, only without such a node, pushes
// waiting actors to the finish output or completes their delayed interrupts.
void ActorQueueNode::Update(float, float) {
    // Has to run before the early return below, since these entries come from the interaction node
    // and would otherwise pile up in exactly that mode.
    for (ActorHandle a : _removeControlActorList)
        EraseFirst(_controlActorList, a);
    _removeControlActorList.clear();
    if (FinishInteractionNode())
        return;
    if (StopPushCondition != ActorQueueStopPushCondition::None &&
        StopPushCondition != ActorQueueStopPushCondition::RoomPowerOutage)
        ThrowOutOfRange("ActorQueueStopPushCondition", static_cast<std::int32_t>(StopPushCondition));
    IActorFlowNode *out = get(QueueFinishOutput);
    auto *actors = ActorManager::Instance;
    ActorGraphNeighbours *n = actors ? actors->GraphNeighbours() : nullptr;
    // Walks backwards so that erasing entry i leaves the indexes still to be visited unchanged.
    for (int i = static_cast<int>(_controlActorList.size()) - 1; i >= 0; --i) {
        const ActorHandle actor = _controlActorList[static_cast<std::size_t>(i)];
        if (actor.BehaviorState() != ActorBehaviorState::Queue_WaitLeaveQueue)
            continue;
        // Holds the actor back while its queue's zone has no power. It stays in the list and is
        // looked at again on the next update; a queue without a zone id is never held back.
        if (StopPushCondition == ActorQueueStopPushCondition::RoomPowerOutage) {
            const ActorQueue *q = actor.TargetQueue();
            if (q && q->DevZoneId && n && n->IsDevZoneInPowerOutage(*q->DevZoneId))
                continue;
        }
        IInterruptSource *source = actor.CurrentInterruptSource();
        // With PassInterrupt the pending source stays on the actor and travels on with it; without
        // it, the interrupt is completed here instead of moving the actor on.
        if (!source || PassInterrupt) {
            if (!out)
                continue;
            // Cleared before the offer so that, after a refusal, a non-null flow node shows that
            // somebody else has set one during the call. Only if it is still null does this node
            // put itself back and try again next update.
            actor.SetCurrentFlowNode(nullptr);
            if (out->ControlActor(actor)) {
                EraseFirst(_controlActorList, actor);
            } else if (!actor.CurrentFlowNode()) {
                actor.SetCurrentFlowNode(this);
            }
            continue;
        }
        // The actor is fully detached from this node before the source is called, so the source
        // receives an actor that no longer has a flow node or a pending interrupt.
        actor.SetCurrentInterruptSource(nullptr);
        actor.SetCurrentFlowNode(nullptr);
        _controlActorList.erase(_controlActorList.begin() + i);
        source->OnDelayInterruptComplete(actor);
    }
}

// True means the actor was released at once. False means either that it is not held here, in which
// case nothing is recorded, or that the interrupt was stored for later.
bool ActorQueueNode::InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) {
    auto it = std::find(_controlActorList.begin(), _controlActorList.end(), targetActor);
    const bool held = it != _controlActorList.end();
    bool now = false;
    switch (InterruptType) {
    case ActorQueueInterruptType::Interruptable:
        now = true;
        break;
    case ActorQueueInterruptType::CannotInterrupt:
        break;
    case ActorQueueInterruptType::GoToInterrupt: {
        const ActorBehaviorState s = targetActor.BehaviorState();
        // GoToInterrupt allows it while the actor walks to the queue or waits in it. In any other
        // state, such as Queue_WaitLeaveQueue, the interrupt is delayed.
        now = s == ActorBehaviorState::Queue_MoveToQueue || s == ActorBehaviorState::Queue_WaitInQueue;
        break;
    }
    default:
        ThrowOutOfRange("ActorQueueInterruptType", static_cast<std::int32_t>(InterruptType));
    }
    if (!held)
        return false;
    if (!now) {
        // Update reads this source once the actor reaches Queue_WaitLeaveQueue and reports to it
        // through OnDelayInterruptComplete.
        targetActor.SetCurrentInterruptSource(source);
        return false;
    }
    _controlActorList.erase(it);
    targetActor.CancelBehavior();
    targetActor.SetCurrentFlowNode(nullptr);
    targetActor.SetCurrentInterruptSource(nullptr);
    return true;
}

// The early return protects actors held by another node: their behaviour and flow node must not be
// cleared from here.
void ActorQueueNode::UnControlActor(ActorHandle actor) {
    if (!EraseFirst(_controlActorList, actor))
        return;
    actor.CancelBehavior();
    actor.SetCurrentFlowNode(nullptr);
    actor.SetCurrentInterruptSource(nullptr);
}

// Clears both lists, as an actor may be waiting for removal when it is destroyed. The actor itself
// is not touched, unlike in UnControlActor.
void ActorQueueNode::OnActorDestroy(ActorHandle actorHandle) {
    EraseFirst(_controlActorList, actorHandle);
    EraseFirst(_removeControlActorList, actorHandle);
}

// Appends to the caller's vector without clearing it and leaves out unconnected outputs.
void ActorQueueNode::GetNextNodes(std::vector<IActorFlowNode *> &nodes) const {
    for (const FlowLink *l : {&QueueFinishOutput, &QueueFailOutput, &NotFoundQueueOutput})
        if (auto *node = get(*l))
            nodes.push_back(node);
}

// Lists the configured members only; the query cache and actor lists are run-time state and stay
// out.
void ActorQueueNode::describe(Describe<ActorQueueNode> &d) {
    using N = ActorQueueNode;
    d.base<IActorFlowNode>()
        .field("QueueFinishOutput", &N::QueueFinishOutput)
        .field("QueueFailOutput", &N::QueueFailOutput)
        .field("NotFoundQueueOutput", &N::NotFoundQueueOutput)
        .field("InterruptType", &N::InterruptType)
        .field("ConditionType", &N::ConditionType)
        .field("SelectType", &N::SelectType)
        .field("StopPushCondition", &N::StopPushCondition)
        .field("PassInterrupt", &N::PassInterrupt)
        .field("OnlySelectRelatedDevZone", &N::OnlySelectRelatedDevZone)
        .field("OnlySelectRelatedFacility", &N::OnlySelectRelatedFacility)
        .field("MoveAnimGroupName", &N::MoveAnimGroupName)
        .field("IdleAnimGroupName", &N::IdleAnimGroupName)
        .field("MoveMode", &N::MoveMode)
        .field("KeepCurrentMoveAnimGroup", &N::KeepCurrentMoveAnimGroup)
        .field("QueueQueryList", &N::QueueQueryList);
}

// --- ActorQueueInteractionNode

void ActorQueueInteractionNode::Init() {
    _cacheQueryResult.clear();
    _controlActorList.clear();
    _controlActorInteractionCompleteList.clear();
    _matchResult.clear();
    _matchResultDirty = false;
    // The binding is dropped as well, so BindAfterInit has to run again after each Init.
    _actorQueueNode = nullptr;
}

bool ActorQueueInteractionNode::ControlActor(ActorHandle) {
    engine::log(engine::LogLevel::Error, "动线图资产[" + GraphName +
                                             "]: ActorQueueInteractionNode takes actors only from the heads of its "
                                             "queue node's queues");
    return false;
}

// Refreshes the points and rebuilds the pairs at once. The flag must be set first, because
// UpdateMatchResult returns early when it is clear.
void ActorQueueInteractionNode::UpdateCacheQueryResult() {
    _cacheQueryResult.clear();
    if (auto *registry = InteractionPointManager::Instance)
        registry->Query(InteractionPointQueryList, _cacheQueryResult);
    _matchResultDirty = true;
    UpdateMatchResult();
}

// Called by the queue node on each ControlActor, after its queue cache was refilled, so queues and
// points are both current when they are paired.
void ActorQueueInteractionNode::OnQueueCacheQueryResultVersionChanged() {
    _matchResultDirty = true;
    UpdateCacheQueryResult();
    UpdateMatchResult();
}

bool ActorQueueInteractionNode::Matches(const ActorQueue &queue, const InteractionPoint &point) const {
    switch (MatchType) {
    case ActorQueueInteractionMatchType::Id:
        return queue.QueueId == point.Id;
    case ActorQueueInteractionMatchType::Tag:
        for (const auto &pt : point.TagList)
            for (const auto &qt : queue.QueueTagList)
                if (pt.Tag != qt.Tag)
                    return false;
        return true;
    case ActorQueueInteractionMatchType::DevZoneId:
        return queue.DevZoneId == point.DevZoneId;
    case ActorQueueInteractionMatchType::FacilityId:
        return queue.FacilityId == point.FacilityId;
    }
    ThrowOutOfRange("ActorQueueInteractionMatchType", static_cast<std::int32_t>(MatchType));
}

// Rebuilds every queue and point combination that matches. Points form the outer loop, so Update
// serves them in query order: if queues A and B both match points P and R, the pairs are A-P, B-P,
// A-R, B-R.
void ActorQueueInteractionNode::UpdateMatchResult() {
    if (!_matchResultDirty)
        return;
    // Cleared even when no queue node is bound; the pairs then stay empty until something sets the
    // flag again, which binding alone does not do.
    _matchResultDirty = false;
    _matchResult.clear();
    if (!_actorQueueNode)
        return;
    for (InteractionPoint *p : _cacheQueryResult)
        for (ActorQueue *q : _actorQueueNode->CacheQueryResult())
            if (Matches(*q, *p))
                _matchResult.emplace_back(q, p);
}

// Works in three steps: take heads for free points, hand on actors whose interaction has ended,
// then retry those kept in the completed list.
void ActorQueueInteractionNode::Update(float, float) {
    for (auto &[queue, point] : _matchResult) {
        // Read anew for each pair, so a point that became occupied through an earlier pair of this
        // pass is passed over.
        if (point->IsOccupied())
            continue;
        const auto &states = queue->PointStates();
        // Only the first position counts as the head; if it is empty the queue is skipped, even
        // when actors stand further back.
        if (states.empty() || !states.front().IsOccupied)
            continue;
        const ActorHandle head = states.front().OccupiedActor;
        if (_actorQueueNode)
            _actorQueueNode->OnActorLeaveQueue(head);
        head.Behavior_Interaction(point, TimeMode, MoveAnimGroupName, IdleAnimGroupName, InteractionAnimGroupName,
                                  EnvAnimTag, MoveMode, ShowProgressBar, CanAccelerate, EmojiId,
                                  KeepCurrentMoveAnimGroup, false, {});
        head.SetCurrentFlowNode(this);
        _controlActorList.push_back(head);
        ApplyPendingInterrupt(*this, head);
    }
    IActorFlowNode *out = get(InteractionCompleteOutput);
    for (int i = static_cast<int>(_controlActorList.size()) - 1; i >= 0; --i) {
        const ActorHandle actor = _controlActorList[static_cast<std::size_t>(i)];
        // State None is taken as the end of the interaction.
        if (actor.BehaviorState() != ActorBehaviorState::None)
            continue;
        // Removed before the hand-over, so the actor is no longer in this list when HandOn deals
        // with it.
        _controlActorList.erase(_controlActorList.begin() + i);
        InteractionSteps::HandOn(actor, PassInterrupt, out, _controlActorInteractionCompleteList);
    }
    InteractionSteps::RetryCompleted(out, _controlActorInteractionCompleteList);
}

// An actor still interacting may have its interrupt delayed, depending on InterruptType. One that
// has finished and waits in the completed list is released at once, whatever the type.
bool ActorQueueInteractionNode::InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) {
    auto it = std::find(_controlActorList.begin(), _controlActorList.end(), targetActor);
    if (it != _controlActorList.end()) {
        if (!InteractionSteps::InterruptsNow(InterruptType, targetActor)) {
            targetActor.SetCurrentInterruptSource(source);
            return false;
        }
        _controlActorList.erase(it);
        InteractionSteps::Release(targetActor);
        return true;
    }
    if (EraseFirst(_controlActorInteractionCompleteList, targetActor)) {
        InteractionSteps::Release(targetActor);
        return true;
    }
    return false;
}

void ActorQueueInteractionNode::UnControlActor(ActorHandle actor) {
    // The second list is searched only if the first had no match, and Release is skipped for an
    // actor this node does not hold.
    if (EraseFirst(_controlActorList, actor) || EraseFirst(_controlActorInteractionCompleteList, actor))
        InteractionSteps::Release(actor);
}

void ActorQueueInteractionNode::OnActorDestroy(ActorHandle actorHandle) {
    EraseFirst(_controlActorList, actorHandle);
    EraseFirst(_controlActorInteractionCompleteList, actorHandle);
}

void ActorQueueInteractionNode::GetNextNodes(std::vector<IActorFlowNode *> &nodes) const {
    for (const FlowLink *l : {&InteractionCompleteOutput, &InteractionFailOutput})
        if (auto *n = get(*l))
            nodes.push_back(n);
}

void ActorQueueInteractionNode::describe(Describe<ActorQueueInteractionNode> &d) {
    using N = ActorQueueInteractionNode;
    d.base<IActorFlowNode>()
        .field("InteractionCompleteOutput", &N::InteractionCompleteOutput)
        .field("InteractionFailOutput", &N::InteractionFailOutput)
        .field("InterruptType", &N::InterruptType)
        .field("MatchType", &N::MatchType)
        .field("TimeMode", &N::TimeMode)
        .field("PassInterrupt", &N::PassInterrupt)
        .field("MoveAnimGroupName", &N::MoveAnimGroupName)
        .field("IdleAnimGroupName", &N::IdleAnimGroupName)
        .field("InteractionAnimGroupName", &N::InteractionAnimGroupName)
        .field("EnvAnimTag", &N::EnvAnimTag)
        .field("MoveMode", &N::MoveMode)
        .field("EmojiId", &N::EmojiId)
        .field("ShowProgressBar", &N::ShowProgressBar)
        .field("CanAccelerate", &N::CanAccelerate)
        .field("KeepCurrentMoveAnimGroup", &N::KeepCurrentMoveAnimGroup)
        .field("InteractionPointQueryList", &N::InteractionPointQueryList);
}

} // namespace AppLogic
