// The actor's queue and interaction behaviours and the world elements over it.
#include "game/actor/engine/Actor.h"

#include "cfg/Tables.h"
#include "cfg/TbActorEmoji.h"
#include "cfg/TbAiGlobalConfig.h"
#include "cfg/TbTenantsData.h"
#include "cfg/rows/ActorEmojiInfo.h"
#include "cfg/rows/AiGlobalConfig.h"
#include "cfg/rows/AiInfo.h"
#include "cfg/rows/Tenant.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/ActorWorldElements.h"
#include "game/actor/points/ActorQueueManager.h"
#include "game/actor/points/InteractionPoint.h"
#include "game/actor/points/PointOwner.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/ui/framework/UIManager.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace AppLogic {

using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::WorldUIId;

namespace {

// Scene path looked up by ShowProgressBar; if nothing is found there, the bar stays where it was
// opened.
constexpr const char *kProgressBarCanvas = "WorldUICanvas/Canvas_ProgressBar";

const cfg::Hearthold::AiGlobalConfig &AiConfig() {
    return cfg::TableManager::Tables().TbAiGlobalConfig().Data();
}

// A range test on enum order: a new queue state must be declared between these two bounds, or
// cancelling and point changes will ignore it.
bool InQueueState(ActorBehaviorState s) {
    return s >= ActorBehaviorState::Queue_MoveToQueue && s <= ActorBehaviorState::Queue_WaitLeaveQueue;
}
// Also relies on enum order. CancelBehavior_Interaction does nothing for a state outside this
// range.
bool InInteractionState(ActorBehaviorState s) {
    return s >= ActorBehaviorState::Interaction_MoveTo && s <= ActorBehaviorState::Interaction_WaitComplete;
}

// IsGuideRunning is tested before it is called; while unset, it counts as no guide running.
bool GuideRunning() {
    return UIManager::IsGuideRunning && UIManager::IsGuideRunning();
}

// Returns null without a UI manager or a transform, and also when the opened element is not a T,
// so callers must check the result before Init.
template <class T> T *OpenElement(WorldUIId id, engine::Transform *over) {
    UIManager *ui = UIManager::Instance();
    if (!ui || !over)
        return nullptr;
    return dynamic_cast<T *>(ui->OpenWorldUI(id, over, true, true, engine::vec3(0)));
}

void CloseElement(Nerith::LightWeightUI::WorldUIElement *e) {
    if (UIManager *ui = UIManager::Instance(); ui && e)
        ui->CloseWorldUI(e, true);
}

} // namespace

// The switch has no default, so compilers can warn when a new state lacks a name; values outside
// the enum fall through to "?".
const char *ActorBehaviorStateName(ActorBehaviorState s) {
    switch (s) {
    case ActorBehaviorState::None:
        return "None";
    case ActorBehaviorState::Queue_MoveToQueue:
        return "Queue_MoveToQueue";
    case ActorBehaviorState::Queue_WaitInQueue:
        return "Queue_WaitInQueue";
    case ActorBehaviorState::Queue_MoveToQueuePoint:
        return "Queue_MoveToQueuePoint";
    case ActorBehaviorState::Queue_InterpolateTransform:
        return "Queue_InterpolateTransform";
    case ActorBehaviorState::Queue_WaitMoveToNextQueuePoint:
        return "Queue_WaitMoveToNextQueuePoint";
    case ActorBehaviorState::Queue_WaitLeaveQueue:
        return "Queue_WaitLeaveQueue";
    case ActorBehaviorState::Interaction_MoveTo:
        return "Interaction_MoveTo";
    case ActorBehaviorState::Interaction_WaitOccupy:
        return "Interaction_WaitOccupy";
    case ActorBehaviorState::Interaction_WaitComplete:
        return "Interaction_WaitComplete";
    }
    return "?";
}

// --- Common.

void Actor::BehaviourCommonStart(std::optional<ActorMoveMode> moveMode, const std::string &moveAnimGroup,
                                 const std::string &idleAnimGroup, bool keepCurrentMoveAnimGroup) {
    // Cancelling comes first because it restores the move mode the old behaviour replaced. If a
    // walking actor was set to run by the old behaviour, it is back to walking before the mode is
    // saved below; saving earlier would record running as the mode to return to.
    CancelBehavior_Queue();
    CancelBehavior_Interaction();
    if (moveMode) {
        _behaviorLastMoveMode = _moveMode;
        SetMoveMode(*moveMode);
    }
    // With the keep flag, an empty group leaves the current move group in place. Without it, even
    // an empty group overwrites. The idle group is overwritten either way.
    if (keepCurrentMoveAnimGroup) {
        if (!moveAnimGroup.empty())
            _behaviorMoveAnimGroup = moveAnimGroup;
    } else {
        _behaviorMoveAnimGroup = moveAnimGroup;
    }
    _behaviorIdleAnimGroup = idleAnimGroup;
}

// Works once per saved mode: the reset makes a second call do nothing, so the queue and cancel
// paths can call it without tracking who restored first.
void Actor::RestoreBehaviourMoveMode() {
    if (_behaviorLastMoveMode)
        SetMoveMode(*_behaviorLastMoveMode);
    _behaviorLastMoveMode.reset();
}

// Both can be called blindly, since each returns at once unless the state lies in its own range.
void Actor::CancelBehavior() {
    CancelBehavior_Queue();
    CancelBehavior_Interaction();
}

// --- Queue.

void Actor::Behavior_Queue(ActorQueue *actorQueue, const std::string &moveAnimGroup, const std::string &idleAnimGroup,
                           std::optional<ActorMoveMode> moveMode, bool keepCurrentMoveAnimGroup) {
    // Ends whatever behaviour was running, even when the queue turns out to be null and no new one
    // starts.
    BehaviourCommonStart(moveMode, moveAnimGroup, idleAnimGroup, keepCurrentMoveAnimGroup);
    if (!actorQueue)
        return;
    _targetQueue = actorQueue;
    // Scatters arrivals over a square around the entrance, height unchanged: with a range of 0.5
    // and an entrance at x = 10, the target x lies between 9.5 and 10.5.
    const float r = actorQueue->QueueEnterPointRandomRange;
    glm::vec3 target = actorQueue->QueueEnterPointPosition();
    target.x += engine::random::range(-r, r);
    target.z += engine::random::range(-r, r);
    MoveTo(target, _behaviorMoveAnimGroup, _behaviorIdleAnimGroup);
    _hot->_behaviorState = ActorBehaviorState::Queue_MoveToQueue;
    // Opens the waiting period at the queue. It is closed by one OnEndWaitInQueue, either when
    // TakeQueuePoint gets a place or when the behaviour is cancelled before that.
    actorQueue->OnStartWaitInQueue();
}

// Called once TryEnqueue has granted a place. The behaviour's own move mode applies only up to
// here; the leg to the point uses the restored mode.
void Actor::TakeQueuePoint(const ActorQueuePointState &state) {
    RestoreBehaviourMoveMode();
    _queuePointIndex = state.Index;
    _queueRotation = state.PointRotation;
    // Read before the new target is appended, so it tells whether the walk to the entrance is
    // still going on, not the state of the new leg.
    const bool walkingToEntrance = _hot->_navState != ActorNavState::None;
    auto [index, query] = AppendMoveTarget(state.PointPosition, true);
    (void)index;
    // Still on the way to the entrance: carry straight on once the new path is ready.
    _queueNavQueryHandle = query;
    // Update_Queue polls the query only while this is set; an actor already standing still needs
    // no early switch to the next target.
    _hasQueueNavQuery = walkingToEntrance;
    _hot->_behaviorState = ActorBehaviorState::Queue_MoveToQueuePoint;
    if (ActorQueue *q = _targetQueue.get())
        q->OnEndWaitInQueue();
}

// Advances the queue behaviour by at most one state per call: walk to the entrance, wait for a
// place, walk to the point, turn to its facing, then wait to move up or leave.
void Actor::Update_Queue(float deltaTime) {
    ActorQueue *queue = _targetQueue.get();
    switch (_hot->_behaviorState) {
    case ActorBehaviorState::Queue_MoveToQueue: {
        if (!queue)
            return;
        // Either being near or having finished the walk counts as arrival. The scattered target
        // may lie outside the range, so distance alone could leave the actor stuck there.
        const bool near = glm::distance(_hot->_position, queue->QueueEnterPointPosition()) <= queue->QueueEnterPointRange;
        if (!near && !IsMoveComplete())
            return;
        // A refusal does not stop the walk: the actor goes on to its scattered target while the
        // waiting state asks again on each update.
        if (auto s = queue->TryEnqueue(CreateHandle()))
            TakeQueuePoint(*s);
        else
            _hot->_behaviorState = ActorBehaviorState::Queue_WaitInQueue;
        return;
    }
    case ActorBehaviorState::Queue_WaitInQueue:
        if (queue)
            if (auto s = queue->TryEnqueue(CreateHandle()))
                TakeQueuePoint(*s);
        return;
    case ActorBehaviorState::Queue_MoveToQueuePoint:
        // Leaves the rest of the entrance walk as soon as the path to the point is ready. The flag
        // is cleared so that the switch happens once.
        if (_hasQueueNavQuery && _queueNavQueryHandle.IsCompleted()) {
            StartNextMoveTarget();
            _hasQueueNavQuery = false;
        }
        if (IsMoveComplete())
            _hot->_behaviorState = ActorBehaviorState::Queue_InterpolateTransform;
        return;
    case ActorBehaviorState::Queue_InterpolateTransform: {
        // Scaled frame time, as walking: a held sim clock does not stall the turn.
        const float c = std::min(std::abs(glm::dot(_hot->_rotation, _queueRotation)), 1.0f);
        // Nearly aligned rotations are snapped, which also keeps the division by angle below away
        // from zero.
        bool reached = c > 0.999999f;
        if (reached) {
            _hot->_rotation = _queueRotation;
        } else {
            const float angle = glm::degrees(2 * std::acos(c));
            // Turns at a steady rate in degrees per second. With 90 degrees left, a speed of 360
            // and a frame of 0.02 s, the step is 7.2 degrees, a slerp factor of 0.08. The cap at 1
            // prevents overshoot on long frames.
            _hot->_rotation = glm::slerp(_hot->_rotation, _queueRotation, std::min(1.0f, deltaTime * _rotationSpeed / angle));
            const float after = std::min(std::abs(glm::dot(_hot->_rotation, _queueRotation)), 1.0f);
            // Less than one degree left is good enough to move on.
            reached = after > 0.999999f || glm::degrees(2 * std::acos(after)) < 1;
        }
        // Index 0 is the head of the queue, which waits to leave; higher indices wait to be moved
        // up.
        if (reached)
            _hot->_behaviorState = _queuePointIndex.value_or(0) == 0 ? ActorBehaviorState::Queue_WaitLeaveQueue
                                                               : ActorBehaviorState::Queue_WaitMoveToNextQueuePoint;
        return;
    }
    default:
        return;
    }
}

// Sends an actor that already has a place to another point. MoveTo starts a new walk instead of
// appending, so any pending query is dropped. The actor then passes through the turning state
// again, where the new index picks the final waiting state.
void Actor::OnQueuePointChanged(const ActorQueuePointState & /*lastState*/, const ActorQueuePointState &newState) {
    // A notice arriving after the behaviour ended must not pull the actor back into the queue.
    if (!InQueueState(_hot->_behaviorState))
        return;
    _queuePointIndex = newState.Index;
    RestoreBehaviourMoveMode();
    MoveTo(newState.PointPosition, _behaviorMoveAnimGroup, _behaviorIdleAnimGroup);
    _hasQueueNavQuery = false;
    // The facing stays the first point's.
    _hot->_behaviorState = ActorBehaviorState::Queue_MoveToQueuePoint;
}

void Actor::CancelBehavior_Queue() {
    if (!InQueueState(_hot->_behaviorState))
        return;
    StopMove();
    if (ActorQueue *q = _targetQueue.get()) {
        // An index means a place was taken and has to be given back. Without one the actor was
        // still waiting, so the period opened by Behavior_Queue is closed instead. The index must
        // therefore be reset only after this.
        if (_queuePointIndex)
            q->Dequeue(*_queuePointIndex);
        else
            q->OnEndWaitInQueue();
    }
    RestoreBehaviourMoveMode();
    _targetQueue = nullptr;
    _queuePointIndex.reset();
    _queueNavQueryHandle = {};
    _hasQueueNavQuery = false;
    _hot->_behaviorState = ActorBehaviorState::None;
}

// --- Interaction.

void Actor::Behavior_Interaction(InteractionPoint *interactionPoint, InteractionTimeMode timeMode,
                                 const std::string &moveAnimGroup, const std::string &idleAnimGroup,
                                 const std::string &interactionAnimGroup, std::int32_t envAnimTag,
                                 std::optional<ActorMoveMode> moveMode, bool showProgressBar,
                                 bool canProgressBarAccelerate, const std::string &showMoveEmoji,
                                 bool keepCurrentMoveAnimGroup, bool changeModOnInteraction,
                                 const std::vector<int> &tenantModelList) {
    // Ends the previous behaviour first, which gives back any queue place or interaction point it
    // held before a new point is tried.
    BehaviourCommonStart(moveMode, moveAnimGroup, idleAnimGroup, keepCurrentMoveAnimGroup);
    if (!interactionPoint)
        return;
    _interactionTimeMode = timeMode;
    _targetInteractionPoint = interactionPoint;
    _interactionAnimGroup = interactionAnimGroup;
    _showMoveEmoji = showMoveEmoji;
    _showProgressBar = showProgressBar;
    _canProgressBarAccelerate = canProgressBarAccelerate;
    _envAnimTag = envAnimTag;
    const ActorHandle self = CreateHandle();
    glm::vec3 target;
    ActorBehaviorState next;
    // Occupation is tried before walking, so an actor that gets the point holds it for the whole
    // way. Otherwise it heads for a random waiting position and Update_Interaction keeps trying.
    if (interactionPoint->TryOccupy(self, envAnimTag, interactionAnimGroup)) {
        target = interactionPoint->transform().position();
        next = ActorBehaviorState::Interaction_MoveTo;
    } else {
        target = interactionPoint->GetRandomWaitPosition();
        next = ActorBehaviorState::Interaction_WaitOccupy;
    }
    MoveTo(target, _behaviorMoveAnimGroup, _behaviorIdleAnimGroup);
    _hot->_behaviorState = next;
    if (!_showMoveEmoji.empty())
        ShowEmoji(_showMoveEmoji, std::nullopt);
    TenantModelList = tenantModelList;
    ChangeModOnInteraction = changeModOnInteraction;
}

// Moves from waiting for the point, to walking there, to the timed or animated part.
// FinishInteraction ends the last step.
void Actor::Update_Interaction(float interactionTimeDelta) {
    InteractionPoint *point = _targetInteractionPoint.get();
    switch (_hot->_behaviorState) {
    case ActorBehaviorState::Interaction_WaitOccupy:
        if (point && point->TryOccupy(CreateHandle(), _envAnimTag, _interactionAnimGroup)) {
            // Appended behind the walk to the waiting position, which may still be under way.
            AppendMoveTarget(point->transform().position(), true);
            _hot->_behaviorState = ActorBehaviorState::Interaction_MoveTo;
        }
        return;
    case ActorBehaviorState::Interaction_MoveTo: {
        if (!IsMoveComplete())
            return;
        // The emoji belongs to the walk only. Clearing the id also keeps a later cancel from
        // hiding an emoji shown by someone else.
        if (!_showMoveEmoji.empty()) {
            HideEmoji();
            _showMoveEmoji.clear();
        }
        // Fixes the duration on arrival rather than at the start of the behaviour. A repair
        // without a time function takes 1; the animation mode sets no timer, as its end is read
        // from the animation group.
        switch (_interactionTimeMode) {
        case InteractionTimeMode::RepairTime:
            _targetInteractionTime = _getRepairTimeFun ? _getRepairTimeFun() : 1.0f;
            _currentInteractionTime = 0;
            break;
        case InteractionTimeMode::InteractionTime:
            _targetInteractionTime = point ? point->InteractionTime : 0;
            _currentInteractionTime = 0;
            break;
        case InteractionTimeMode::AnimationTime:
            break;
        default:
            throw std::out_of_range("InteractionTimeMode");
        }
        if (point)
            point->OnStartInteraction(CreateHandle());
        // The completion test runs on the next update at the earliest, even for a duration of
        // zero.
        _hot->_behaviorState = ActorBehaviorState::Interaction_WaitComplete;
        if (_showProgressBar) {
            ShowProgressBar(_canProgressBarAccelerate);
            SetProgressBar(0);
        }
        // The look changes only now, on arrival, not when the behaviour is requested.
        // UndoLookChange puts the actor's own mesh back when the interaction ends or is cancelled.
        if (ChangeModOnInteraction && !TenantModelList.empty()) {
            const int id = TenantModelList[static_cast<std::size_t>(
                engine::random::range(0, static_cast<int>(TenantModelList.size())))];
            const auto *tenant = cfg::TableManager::Tables().TbTenantsData().GetOrDefault(id);
            if (tenant && tenant->Ai_Ref)
                SetMesh(std::string(AiConfig().MeshPrefabPathPrefix) + std::string(tenant->Ai_Ref->MeshPrefabPath),
                        false);
            else
                // The look stays; the content names a tenant it lacks.
                engine::log(engine::LogLevel::Warning,
                            "Actor: the interaction look names tenant " + std::to_string(id) + ", which has no row");
        }
        return;
    }
    case ActorBehaviorState::Interaction_WaitComplete: {
        bool done = false;
        switch (_interactionTimeMode) {
        case InteractionTimeMode::RepairTime:
        case InteractionTimeMode::InteractionTime:
            // Timed modes add up the delta handed in: with a target of 4, a time of 3.9 and a
            // delta of 0.2, the sum of 4.1 finishes the interaction.
            _currentInteractionTime += interactionTimeDelta;
            done = _targetInteractionTime <= _currentInteractionTime;
            break;
        case InteractionTimeMode::AnimationTime:
            done = IsAnimGroupEnd();
            break;
        default:
            throw std::out_of_range("InteractionTimeMode");
        }
        // A target of zero would divide by zero here; such an interaction simply completes.
        if (_showProgressBar && _targetInteractionTime > 0)
            SetProgressBar(_currentInteractionTime / _targetInteractionTime);
        if (done)
            FinishInteraction();
        return;
    }
    default:
        return;
    }
}

// Normal end of an interaction, reached only from Update_Interaction. The impression and the event
// come first, while the point still leads to its zone and facility; then the point is told,
// released and forgotten.
void Actor::FinishInteraction() {
    InteractionPoint *point = _targetInteractionPoint.get();
    if (point && _tenantRoom) {
        // Needs a room, a mood manager and a tenant in that room; if one is missing, the
        // interaction still ends but yields no impression and no event.
        ActorTenantMood *mood = ActorManager::Instance ? ActorManager::Instance->TenantMood() : nullptr;
        TenantModel *tenant = mood ? mood->RoomTenant(_tenantRoom) : nullptr;
        if (tenant)
            if (PointDevZoneOwner *zone = point->DevZone()) {
                PointFacilityOwner *facility = point->Facility();
                // The facility's value takes precedence over the zone's: a facility with 3 in a
                // zone with 5 gives 3.
                const int impress = facility ? facility->PointOwnerImpress() : zone->PointOwnerImpress();
                // Values below 1 change no mood and show no effect, but the event below is still
                // published.
                if (impress >= 1) {
                    mood->ApplyTenantMoodExpByTargetValue(tenant, impress);
                    ShowAddImpressEffect(impress, 0.3f);
                }
                SpawnStarInCommonFacilityEvent e;
                e.DevZone = zone;
                e.Facility = facility;
                Nerith::Framework::EventBus::Global().Publish(e);
            }
    }
    const ActorHandle self = CreateHandle();
    if (point) {
        point->OnEndInteraction(self);
        point->Release();
    }
    _targetInteractionPoint = nullptr;
    _hot->_behaviorState = ActorBehaviorState::None;
    HideProgressBar();
    // The move mode the behaviour set stays.
    UndoLookChange();
}

// The flag is cleared before the mesh is set, so a repeated call does nothing. Without AI info
// there is no mesh path to return to and the current look stays.
void Actor::UndoLookChange() {
    if (!ChangeModOnInteraction)
        return;
    ChangeModOnInteraction = false;
    if (_hot->_aiInfo)
        SetMesh(std::string(AiConfig().MeshPrefabPathPrefix) + std::string(_hot->_aiInfo->MeshPrefabPath), false);
}

// Only has an effect once the interaction has started, and not in animation mode, which has no
// timer to advance.
void Actor::AccelerateInteraction() {
    if (_hot->_behaviorState != ActorBehaviorState::Interaction_WaitComplete)
        return;
    switch (_interactionTimeMode) {
    case InteractionTimeMode::AnimationTime:
        return;
    case InteractionTimeMode::InteractionTime:
    case InteractionTimeMode::RepairTime:
        // Skips a share of the full duration, not of what is left: with a duration of 10 and a
        // factor of 0.2, each call adds 2. Completion is left to the next Update_Interaction.
        _currentInteractionTime += _targetInteractionTime * AiConfig().AccelerateInteractionFactor;
        return;
    default:
        throw std::out_of_range("InteractionTimeMode");
    }
}

void Actor::CancelBehavior_Interaction() {
    if (!InInteractionState(_hot->_behaviorState))
        return;
    StopMove();
    RestoreBehaviourMoveMode();
    // While waiting to occupy, the actor does not hold the point, so releasing it could free it
    // under another actor. The state must be read before it is set to None below.
    if (_hot->_behaviorState != ActorBehaviorState::Interaction_WaitOccupy)
        if (InteractionPoint *p = _targetInteractionPoint.get())
            p->Release();
    _targetInteractionPoint = nullptr;
    _hot->_behaviorState = ActorBehaviorState::None;
    HideProgressBar();
    if (!_showMoveEmoji.empty()) {
        HideEmoji();
        _showMoveEmoji.clear();
    }
    UndoLookChange();
}

// --- World elements.

void Actor::ShowEmoji(const cfg::Hearthold::ActorEmojiInfo &emojiInfo, std::optional<float> showTime) {
    if (GuideRunning() || _emojiInfo == &emojiInfo)
        return;
    HideEmoji();
    _emojiInfo = &emojiInfo;
    auto *emoji = OpenElement<ActorEmoji>(WorldUIId::ActorEmoji, _hot->_sceneProxyTransform.get());
    _emoji = emoji;
    if (!emoji)
        return;
    emoji->Init(CreateHandle(), emojiInfo, showTime);
    // The covered flag outlives single emojis, so one opened while covered has to be told at once.
    if (_coveredEmoji)
        emoji->OnCovered();
}

// Looks up the row and passes it on; an unknown id logs a warning and leaves the current emoji
// showing.
void Actor::ShowEmoji(const std::string &emojiId, std::optional<float> showTime) {
    const auto *row = cfg::TableManager::Tables().TbActorEmoji().GetOrDefault(emojiId);
    if (!row) {
        engine::log(engine::LogLevel::Warning, "表情ID不存在: " + emojiId);
        return;
    }
    ShowEmoji(*row, showTime);
}

// Also forgets the row, without which ShowEmoji would refuse to open the same emoji again.
void Actor::HideEmoji() {
    if (ActorEmoji *e = _emoji.get())
        CloseElement(e);
    _emoji = nullptr;
    _emojiInfo = nullptr;
}

// Only the current emoji may clear the state; a late notice from an earlier one must not make the
// actor lose track of its successor.
void Actor::OnEmojiClose(ActorEmoji *emoji) {
    if (emoji && emoji == _emoji.get()) {
        _emoji = nullptr;
        _emojiInfo = nullptr;
    }
}

void Actor::SetCoveredEmoji(bool isCovered) {
    // Stored even when no emoji is open, for the next ShowEmoji to apply.
    _coveredEmoji = isCovered;
    if (ActorEmoji *e = _emoji.get()) {
        if (isCovered)
            e->OnCovered();
        else
            e->OnCoveredEnd();
    }
}

void Actor::ShowProgressBar(bool canAccelerate) {
    // A bar that is already open is kept as it is, including its acceleration setting.
    if (_progressBar.get())
        return;
    auto *bar = OpenElement<ActorProgressBar>(WorldUIId::ActorProgressBar, _hot->_sceneProxyTransform.get());
    _progressBar = bar;
    if (!bar)
        return;
    if (engine::GameObject *canvas = engine::world().find(kProgressBarCanvas))
        bar->transform().setParent(&canvas->transform(), false);
    bar->Init(CreateHandle(), canAccelerate);
}

void Actor::HideProgressBar() {
    if (ActorProgressBar *b = _progressBar.get())
        CloseElement(b);
    _progressBar = nullptr;
}

// Does nothing without an open bar, so progress can be reported even if opening it failed.
void Actor::SetProgressBar(float progress) {
    if (ActorProgressBar *b = _progressBar.get())
        b->SetProgress(progress);
}

// The actor keeps no reference to the effect, so cancelling a behaviour does not close it. The
// result is null when it could not be opened.
AddImpressEffect *Actor::ShowAddImpressEffect(int impress, float showTime) {
    auto *e = OpenElement<AddImpressEffect>(WorldUIId::ActorAddImpressEffect, _hot->_sceneProxyTransform.get());
    if (e)
        e->Init(impress, showTime);
    return e;
}

} // namespace AppLogic
