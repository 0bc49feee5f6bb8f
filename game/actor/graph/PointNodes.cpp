#include "game/actor/graph/PointNodes.h"

#include "cfg/rows/ActorTextBubbleInfo.h"
#include "engine/data/Describe.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/graph/NodeLists.h"
#include "game/actor/points/InteractionPoint.h"
#include "game/framework/settings/GuideIds.h"
#include "game/messages/ActorBubbleManager.h"

#include <algorithm>

namespace AppLogic {

using engine::data::Describe;
using NodeLists::Contains;
using NodeLists::EraseFirst;
using engine::graph::get;

namespace {

template <class T> T RandomOf(const std::vector<T> &list) {
    return list[static_cast<std::size_t>(ActorFlowRandom::Range(0, static_cast<int>(list.size())))];
}

void CheckLightOff(LightOffType t) {
    if (static_cast<std::int32_t>(t) < 0 || static_cast<std::int32_t>(t) > 2)
        ThrowOutOfRange("LightOffType", static_cast<std::int32_t>(t));
}

} // namespace

void ShowTenantActionBubble(ActorHandle actor, std::int32_t tenantActionType) {
    auto *actors = ActorManager::Instance;
    ActorGraphNeighbours *n = actors ? actors->GraphNeighbours() : nullptr;
    ActorBubbleManager *bubbles = actors ? actors->Bubbles() : nullptr;
    if (!n || !bubbles || !n->IsGuideCompleted(Nerith::Framework::GuideIds::CoreGameplay))
        return;
    const cfg::Hearthold::ActorTextBubbleInfo *bubble = n->TenantActionBubble(actor, tenantActionType);
    if (bubble && bubble->TriggerProbability > ActorFlowRandom::Range(0.0f, 1.0f))
        bubbles->TryShowActorBubble(actor, bubble, bubble->ShowTime, ActorBubbleTriggerType::KeyStatusTrigger, 1, {}, {});
}

void ApplyPendingInterrupt(IActorFlowNode &node, ActorHandle actor) {
    IInterruptSource *source = actor.CurrentInterruptSource();
    if (source && node.InterruptControlActor(source, actor))
        source->OnDelayInterruptComplete(actor);
}

// --- InteractionNode

void InteractionNode::Init() {
    _queryResult.clear();
    _controlledActorList.clear();
    _completedActorList.clear();
}

bool InteractionNode::ControlActor(ActorHandle actor) {
    _queryResult.clear();
    if (auto *registry = InteractionPointManager::Instance)
        registry->Query(InteractionPointQueryList, _queryResult);
    InteractionPoint *picked = nullptr;
    if (!_queryResult.empty()) {
        _candidates.clear();
        for (InteractionPoint *p : _queryResult) {
            if (ConditionType == InteractionConditionType::HasFreePosition) {
                if (p->IsOccupied())
                    continue;
            } else if (ConditionType != InteractionConditionType::None) {
                ThrowOutOfRange("InteractionConditionType", static_cast<std::int32_t>(ConditionType));
            }
            bool related = false;
            if (OnlySelectRelatedDevZone) {
                if (!p->DevZoneId)
                    continue;
                related = Contains(actor.RelatedDevZoneIdList(), *p->DevZoneId);
            }
            if (OnlySelectRelatedFacility) {
                if (!p->FacilityId)
                    continue;
                related = related || Contains(actor.RelatedFacilityIdList(), *p->FacilityId);
            }
            if (related || (!OnlySelectRelatedDevZone && !OnlySelectRelatedFacility))
                _candidates.push_back(p);
        }
        if (!_candidates.empty()) {
            if (SelectType == InteractionPointSelectType::Random) {
                picked = RandomOf(_candidates);
            } else if (SelectType == InteractionPointSelectType::FreeFirstRandom) {
                if (ConditionType != InteractionConditionType::HasFreePosition) {
                    auto isFree = [](InteractionPoint *p) { return !p->IsOccupied(); };
                    if (std::any_of(_candidates.begin(), _candidates.end(), isFree))
                        std::erase_if(_candidates, [](InteractionPoint *p) { return p->IsOccupied(); });
                }
                picked = RandomOf(_candidates);
            } else {
                ThrowOutOfRange("InteractionPointSelectType", static_cast<std::int32_t>(SelectType));
            }
        }
    }
    if (!picked) {
        if (auto *out = get(NotFoundInteractionPointOutput))
            return out->ControlActor(actor);
        return false;
    }
    actor.Behavior_Interaction(picked, TimeMode, MoveAnimGroupName, IdleAnimGroupName, InteractionAnimGroupName,
                               EnvAnimTag, MoveMode, ShowProgressBar, CanAccelerate, EmojiId, KeepCurrentMoveAnimGroup,
                               ChangeModOnInteraction, TenantModelList);
    actor.SetCurrentFlowNode(this);
    _controlledActorList.push_back(actor);
    CheckLightOff(LightOffType);
    actor.SetIsLightOff(LightOffType == LightOffType::LightOff);
    ApplyPendingInterrupt(*this, actor);
    if (OnInteractionShowTextBubble)
        ShowTenantActionBubble(actor, TenantActionType);
    return true;
}

void InteractionNode::Update(float, float) {
    IActorFlowNode *out = get(InteractionCompleteOutput);
    for (int i = static_cast<int>(_controlledActorList.size()) - 1; i >= 0; --i) {
        const ActorHandle actor = _controlledActorList[static_cast<std::size_t>(i)];
        const ActorBehaviorState state = actor.BehaviorState();
        if (state != ActorBehaviorState::None) {
            if (LightOffType == LightOffType::LightOffOnArrive) {
                if (state == ActorBehaviorState::Interaction_WaitComplete)
                    actor.SetIsLightOff(true);
            } else {
                CheckLightOff(LightOffType);
            }
            continue;
        }
        _controlledActorList.erase(_controlledActorList.begin() + i);
        InteractionSteps::HandOn(actor, PassInterrupt, out, _completedActorList);
    }
    InteractionSteps::RetryCompleted(out, _completedActorList);
}

namespace InteractionSteps {

bool InterruptsNow(InteractionInterruptType type, ActorHandle actor) {
    switch (type) {
    case InteractionInterruptType::Interruptable:
        return true;
    case InteractionInterruptType::CannotInterrupt:
        return false;
    case InteractionInterruptType::GoToInterrupt: {
        const ActorBehaviorState s = actor.BehaviorState();
        return s == ActorBehaviorState::Interaction_MoveTo || s == ActorBehaviorState::Interaction_WaitOccupy;
    }
    default:
        ThrowOutOfRange("InteractionInterruptType", static_cast<std::int32_t>(type));
    }
}

void HandOn(ActorHandle actor, bool passInterrupt, IActorFlowNode *out, std::vector<ActorHandle> &completed) {
    actor.SetCurrentFlowNode(nullptr);
    if (IInterruptSource *source = actor.CurrentInterruptSource(); source && !passInterrupt) {
        actor.SetCurrentInterruptSource(nullptr);
        source->OnDelayInterruptComplete(actor);
    } else if (!out || !out->ControlActor(actor)) {
        completed.push_back(actor);
    }
}

void RetryCompleted(IActorFlowNode *out, std::vector<ActorHandle> &completed) {
    if (!out)
        return;
    for (int i = static_cast<int>(completed.size()) - 1; i >= 0; --i)
        if (out->ControlActor(completed[static_cast<std::size_t>(i)]))
            completed.erase(completed.begin() + i);
}

void Release(ActorHandle actor) {
    actor.CancelBehavior();
    actor.SetCurrentFlowNode(nullptr);
    actor.SetCurrentInterruptSource(nullptr);
}

} // namespace InteractionSteps

bool InteractionNode::InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) {
    for (int i = static_cast<int>(_controlledActorList.size()) - 1; i >= 0; --i) {
        if (_controlledActorList[static_cast<std::size_t>(i)] != targetActor)
            continue;
        if (!InteractionSteps::InterruptsNow(InterruptType, targetActor)) {
            targetActor.SetCurrentInterruptSource(source);
            return false;
        }
        _controlledActorList.erase(_controlledActorList.begin() + i);
        InteractionSteps::Release(targetActor);
        return true;
    }
    if (EraseFirst(_completedActorList, targetActor)) {
        InteractionSteps::Release(targetActor);
        return true;
    }
    return false;
}

void InteractionNode::UnControlActor(ActorHandle actor) {
    if (EraseFirst(_controlledActorList, actor) || EraseFirst(_completedActorList, actor))
        InteractionSteps::Release(actor);
}

void InteractionNode::GetNextNodes(std::vector<IActorFlowNode *> &nodes) const {
    for (const FlowLink *l : {&InteractionCompleteOutput, &InteractionFailOutput, &NotFoundInteractionPointOutput})
        if (auto *n = get(*l))
            nodes.push_back(n);
}

void InteractionNode::OnActorDestroy(ActorHandle actorHandle) {
    EraseFirst(_controlledActorList, actorHandle);
    EraseFirst(_completedActorList, actorHandle);
}

void InteractionNode::describe(Describe<InteractionNode> &d) {
    using N = InteractionNode;
    d.base<IActorFlowNode>()
        .field("OnInteractionShowTextBubble", &N::OnInteractionShowTextBubble)
        .field("TenantActionType", &N::TenantActionType)
        .field("InteractionCompleteOutput", &N::InteractionCompleteOutput)
        .field("InteractionFailOutput", &N::InteractionFailOutput)
        .field("NotFoundInteractionPointOutput", &N::NotFoundInteractionPointOutput)
        .field("InterruptType", &N::InterruptType)
        .field("ConditionType", &N::ConditionType)
        .field("SelectType", &N::SelectType)
        .field("TimeMode", &N::TimeMode)
        .field("LightOffType", &N::LightOffType)
        .field("PassInterrupt", &N::PassInterrupt)
        .field("OnlySelectRelatedDevZone", &N::OnlySelectRelatedDevZone)
        .field("OnlySelectRelatedFacility", &N::OnlySelectRelatedFacility)
        .field("MoveAnimGroupName", &N::MoveAnimGroupName)
        .field("IdleAnimGroupName", &N::IdleAnimGroupName)
        .field("InteractionAnimGroupName", &N::InteractionAnimGroupName)
        .field("EnvAnimTag", &N::EnvAnimTag)
        .field("MoveMode", &N::MoveMode)
        .field("EmojiId", &N::EmojiId)
        .field("ShowProgressBar", &N::ShowProgressBar)
        .field("CanAccelerate", &N::CanAccelerate)
        .field("ChangeModOnInteraction", &N::ChangeModOnInteraction)
        .field("TenantModelList", &N::TenantModelList)
        .field("KeepCurrentMoveAnimGroup", &N::KeepCurrentMoveAnimGroup)
        .field("InteractionPointQueryList", &N::InteractionPointQueryList);
}

// --- MovePointNode

void MovePointNode::Init() {
    _queryResult.clear();
    _controlledActorList.clear();
}

const MovePointData *MovePointNode::GetAvailableMovePoints(ActorHandle actor) {
    _candidates.clear();
    for (const MovePointData *r : _queryResult) {
        if (OnlySelectRelatedDevZone && r->DevZoneId && Contains(actor.RelatedDevZoneIdList(), *r->DevZoneId))
            _candidates.push_back(r);
        if (OnlySelectRelatedFacility && r->FacilityId && Contains(actor.RelatedFacilityIdList(), *r->FacilityId))
            _candidates.push_back(r);
        if (!OnlySelectRelatedDevZone && !OnlySelectRelatedFacility)
            _candidates.push_back(r);
    }
    if (_candidates.empty())
        return nullptr;
    if (SelectType != MovePointSelectType::Random)
        ThrowOutOfRange("MovePointSelectType", static_cast<std::int32_t>(SelectType));
    return RandomOf(_candidates);
}

bool MovePointNode::ControlActor(ActorHandle actor) {
    _queryResult.clear();
    if (auto *registry = MovePointManager::Instance)
        registry->Query(MovePointQueryList, _queryResult);
    const MovePointData *record = _queryResult.empty() ? nullptr : GetAvailableMovePoints(actor);
    if (!record) {
        if (auto *out = get(NotFoundMovePointOutput))
            return out->ControlActor(actor);
        return false;
    }
    std::string moveGroup = MoveAnimGroupName;
    if (!KeepCurrentMoveAnimGroup && moveGroup.empty())
        moveGroup = actor.GetBehaviorMoveAnimGroup();
    actor.MoveTo(record->GetRandomWaitPosition(), moveGroup, IdleAnimGroupName);
    actor.SetCurrentFlowNode(this);
    _controlledActorList.push_back({actor, MovePointActorStateType::FirstMove, actor.GetMoveMode(), 0, record});
    ApplyPendingInterrupt(*this, actor);
    if (OnMoveShowTextBubble)
        ShowTenantActionBubble(actor, TenantActionType);
    return true;
}

void MovePointNode::Update(float, float realTimeDelta) {
    for (int i = static_cast<int>(_controlledActorList.size()) - 1; i >= 0; --i) {
        MovePointActorState &s = _controlledActorList[static_cast<std::size_t>(i)];
        const ActorHandle actor = s.Actor;
        switch (s.StateType) {
        case MovePointActorStateType::FirstMove: {
            if (!actor.IsMoveComplete())
                break;
            if (ActionType == MovePointType::RandomMove || ActionType == MovePointType::RandomPoint) {
                s.StateType = MovePointActorStateType::Wait;
                s.Time = ActorFlowRandom::Range(MinRandomInterval, MaxRandomInterval);
                break;
            }
            if (ActionType != MovePointType::None)
                ThrowOutOfRange("MovePointType", static_cast<std::int32_t>(ActionType));
            IInterruptSource *source = actor.CurrentInterruptSource();
            if (source && !PassInterrupt) {
                actor.SetMoveMode(s.LastMoveMode);
                actor.StopMove();
                actor.SetCurrentFlowNode(nullptr);
                actor.SetCurrentInterruptSource(nullptr);
                _controlledActorList.erase(_controlledActorList.begin() + i);
                source->OnDelayInterruptComplete(actor);
                break;
            }
            IActorFlowNode *out = get(MoveCompleteOutput);
            actor.SetCurrentFlowNode(nullptr);
            if (out && out->ControlActor(actor)) {
                _controlledActorList.erase(_controlledActorList.begin() + i);
                break;
            }
            // The offer may have grown the list: the record is read again by index.
            actor.SetCurrentFlowNode(this);
            _controlledActorList[static_cast<std::size_t>(i)].StateType =
                source ? MovePointActorStateType::FirstMove : MovePointActorStateType::Wait;
            break;
        }
        case MovePointActorStateType::Wait: {
            if (ActionType == MovePointType::None)
                break;
            if (ActionType != MovePointType::RandomMove && ActionType != MovePointType::RandomPoint)
                ThrowOutOfRange("MovePointType", static_cast<std::int32_t>(ActionType));
            s.Time -= realTimeDelta;
            if (s.Time > 0)
                break;
            if (ActionType == MovePointType::RandomPoint) {
                const MovePointData *next = GetAvailableMovePoints(actor);
                if (!next) {
                    // Nowhere to go now: wait again where it stands.
                    s.Time = ActorFlowRandom::Range(MinRandomInterval, MaxRandomInterval);
                    break;
                }
                s.Point = next;
            }
            s.Time = ActorFlowRandom::Range(MinRandomInterval, MaxRandomInterval);
            s.StateType = MovePointActorStateType::Move;
            actor.MoveTo(s.Point->GetRandomWaitPosition(), MoveAnimGroupName, IdleAnimGroupName);
            break;
        }
        case MovePointActorStateType::Move:
            if (actor.IsMoveComplete())
                s.StateType = MovePointActorStateType::Wait;
            break;
        default:
            ThrowOutOfRange("MovePointActorStateType", static_cast<std::int32_t>(s.StateType));
        }
    }
}

int MovePointNode::Find(ActorHandle actor) const {
    for (int i = static_cast<int>(_controlledActorList.size()) - 1; i >= 0; --i)
        if (_controlledActorList[static_cast<std::size_t>(i)].Actor == actor)
            return i;
    return -1;
}

void MovePointNode::ReleaseAt(int index) {
    const MovePointActorState s = _controlledActorList[static_cast<std::size_t>(index)];
    _controlledActorList.erase(_controlledActorList.begin() + index);
    s.Actor.SetMoveMode(s.LastMoveMode);
    s.Actor.StopMove();
    s.Actor.SetCurrentFlowNode(nullptr);
    s.Actor.SetCurrentInterruptSource(nullptr);
}

bool MovePointNode::InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) {
    const int i = Find(targetActor);
    bool now = false;
    switch (InterruptType) {
    case MovePointInterruptType::Interruptable:
        now = true;
        break;
    case MovePointInterruptType::CannotInterrupt:
        break;
    case MovePointInterruptType::GoToInterrupt:
        now = i >= 0 && _controlledActorList[static_cast<std::size_t>(i)].StateType == MovePointActorStateType::FirstMove;
        break;
    default:
        ThrowOutOfRange("MovePointInterruptType", static_cast<std::int32_t>(InterruptType));
    }
    if (i < 0)
        return false;
    if (!now) {
        targetActor.SetCurrentInterruptSource(source);
        return false;
    }
    ReleaseAt(i);
    return true;
}

void MovePointNode::UnControlActor(ActorHandle actor) {
    const int i = Find(actor);
    if (i < 0)
        return;
    _controlledActorList.erase(_controlledActorList.begin() + i);
    actor.CancelBehavior();
    actor.SetCurrentFlowNode(nullptr);
    actor.SetCurrentInterruptSource(nullptr);
}

void MovePointNode::GetNextNodes(std::vector<IActorFlowNode *> &nodes) const {
    if (auto *n = get(MoveCompleteOutput))
        nodes.push_back(n);
}

void MovePointNode::OnActorDestroy(ActorHandle actorHandle) {
    if (const int i = Find(actorHandle); i >= 0)
        _controlledActorList.erase(_controlledActorList.begin() + i);
}

void MovePointNode::describe(Describe<MovePointNode> &d) {
    using N = MovePointNode;
    d.base<IActorFlowNode>()
        .field("OnMoveShowTextBubble", &N::OnMoveShowTextBubble)
        .field("TenantActionType", &N::TenantActionType)
        .field("MoveCompleteOutput", &N::MoveCompleteOutput)
        .field("NotFoundMovePointOutput", &N::NotFoundMovePointOutput)
        .field("ActionType", &N::ActionType)
        .field("MinRandomInterval", &N::MinRandomInterval)
        .field("MaxRandomInterval", &N::MaxRandomInterval)
        .field("InterruptType", &N::InterruptType)
        .field("SelectType", &N::SelectType)
        .field("PassInterrupt", &N::PassInterrupt)
        .field("OnlySelectRelatedDevZone", &N::OnlySelectRelatedDevZone)
        .field("OnlySelectRelatedFacility", &N::OnlySelectRelatedFacility)
        .field("MoveAnimGroupName", &N::MoveAnimGroupName)
        .field("IdleAnimGroupName", &N::IdleAnimGroupName)
        .field("KeepCurrentMoveAnimGroup", &N::KeepCurrentMoveAnimGroup)
        .field("MovePointQueryList", &N::MovePointQueryList);
}

// --- DestroyNode

bool DestroyNode::ControlActor(ActorHandle actor) {
    if (auto *actors = ActorManager::Instance)
        actors->Despawn(actor);
    return true;
}

void DestroyNode::describe(Describe<DestroyNode> &d) { d.base<IActorFlowNode>(); }

} // namespace AppLogic
