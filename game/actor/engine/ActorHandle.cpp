// The handle operations: each checks that the slot still holds the handle's version, then forwards to the
// record; an invalid handle does nothing and reads a default.
#include "game/messages/ActorHandle.h"

#include "engine/scene/Transform.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/points/ActorQueueManager.h"
#include "game/actor/points/InteractionPoint.h"

#include <stdexcept>

namespace AppLogic {

namespace {
// The two id list readers return a reference, so an invalid handle needs a list that outlives the
// call. A temporary empty vector here would leave the caller with a dangling reference.
const std::vector<int> kNoIds;
}

// Looked up anew on each call, because the record's address does not last: Spawn may grow the
// manager's list and move every record. A reused slot is told apart by its version. If slot 3 held
// version 7 and is despawned, a later actor may take slot 3 as version 8, and the handle {3, 7}
// then finds nothing instead of reaching the newcomer.
Actor *ActorHandle::Slot() const {
    // Instance is null until ActorManager::Init has run and again once that manager is destroyed,
    // so handles kept across a shutdown simply read as invalid.
    return ActorManager::Instance ? ActorManager::Instance->Find(*this) : nullptr;
}

// True only for the moment of asking. A call that can despawn actors, such as one into a flow
// node, makes the answer stale.
bool ActorHandle::IsValid() const {
    return Slot() != nullptr;
}

// The reference points into the manager's list. Do not keep it across a Spawn, which may move the
// records, or across a Despawn, which clears this one.
Actor &ActorHandle::GetRef() const {
    Actor *a = Slot();
    // A reference has no null to stand for a missing actor, hence the throw. When it escapes a
    // graph's update, ActorManager logs it and goes on with the next graph; the pass that steps
    // the actors has no such catch.
    if (!a)
        throw std::logic_error("ActorHandle is invalid");
    return *a;
}

// Unlike the other readers this throws on an invalid handle, as it goes through GetRef. A valid
// actor can still give null while it has no proxy, so callers must check the result as well.
engine::Transform *ActorHandle::Transform() const {
    return GetRef()._hot->_sceneProxyTransform.get();
}

// The zero vector is also a real place in the world, so ask IsValid first where the difference
// matters.
glm::vec3 ActorHandle::Position() const {
    Actor *a = Slot();
    return a ? a->_hot->_position : glm::vec3(0);
}
// Const because the record changes, not the handle. Only the actor's frame is written: Position()
// gives the new value at once, while the proxy's transform follows when ActorManager::Update next
// reaches its placing pass, after the graphs and schedules.
void ActorHandle::SetPosition(glm::vec3 position) const {
    if (Actor *a = Slot())
        a->_hot->_position = position;
}
glm::quat ActorHandle::Rotation() const {
    Actor *a = Slot();
    // glm takes w first, so this is the identity rotation, not a zero quaternion.
    return a ? a->_hot->_rotation : glm::quat(1, 0, 0, 0);
}
// Pass a unit quaternion. The proxy's placement normalizes the rotation only under a parent; at
// the root it is handed on as it stands.
void ActorHandle::SetRotation(glm::quat rotation) const {
    if (Actor *a = Slot())
        a->_hot->_rotation = rotation;
}
void ActorHandle::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) const {
    if (Actor *a = Slot()) {
        a->_hot->_position = position;
        a->_hot->_rotation = rotation;
    }
}
ActorBehaviorState ActorHandle::BehaviorState() const {
    Actor *a = Slot();
    return a ? a->_hot->_behaviorState : ActorBehaviorState::None;
}
// The reference is to the record's own list. Copy it before a loop that may add or remove zones,
// spawn or despawn, since each of these can invalidate the iteration.
const std::vector<int> &ActorHandle::RelatedDevZoneIdList() const {
    Actor *a = Slot();
    return a ? a->_relatedDevZoneIdList : kNoIds;
}
const std::vector<int> &ActorHandle::RelatedFacilityIdList() const {
    Actor *a = Slot();
    return a ? a->_relatedFacilityIdList : kNoIds;
}
void ActorHandle::AddRelatedDevZone(int devZoneId) const {
    if (Actor *a = Slot())
        a->AddRelatedDevZone(devZoneId);
}
void ActorHandle::RemoveRelatedDevZone(int devZoneId) const {
    if (Actor *a = Slot())
        a->RemoveRelatedDevZone(devZoneId);
}
void ActorHandle::AddRelatedFacility(int facilityId) const {
    if (Actor *a = Slot())
        a->AddRelatedFacility(facilityId);
}
IActorFlowNode *ActorHandle::CurrentFlowNode() const {
    Actor *a = Slot();
    return a ? a->_currentFlowNode : nullptr;
}
// The node set here is the one Despawn tells through OnActorDestroy, while the handle still finds
// its actor. With null no node is told. Leaving a level does not make that call; it resets the
// graphs through Init instead.
void ActorHandle::SetCurrentFlowNode(IActorFlowNode *node) const {
    if (Actor *a = Slot())
        a->_currentFlowNode = node;
}
IInterruptSource *ActorHandle::CurrentInterruptSource() const {
    Actor *a = Slot();
    return a ? a->_currentInterruptSource : nullptr;
}
void ActorHandle::SetCurrentInterruptSource(IInterruptSource *source) const {
    if (Actor *a = Slot())
        a->_currentInterruptSource = source;
}
AppLogic::TenantModel *ActorHandle::TenantModel() const {
    Actor *a = Slot();
    return a ? a->_tenant : nullptr;
}
// Stores the pointer only; the figure's colours are changed separately through SetLook.
void ActorHandle::SetTenantModel(AppLogic::TenantModel *tenant) const {
    if (Actor *a = Slot())
        a->_tenant = tenant;
}
AppLogic::DevZoneModel *ActorHandle::TenantRoom() const {
    Actor *a = Slot();
    return a ? a->_tenantRoom : nullptr;
}
void ActorHandle::SetTenantRoom(AppLogic::DevZoneModel *room) const {
    if (Actor *a = Slot())
        a->_tenantRoom = room;
}
bool ActorHandle::IsLightOff() const {
    Actor *a = Slot();
    return a && a->_isLightOff;
}
void ActorHandle::SetIsLightOff(bool isLightOff) const {
    if (Actor *a = Slot())
        a->SetLightOff(isLightOff);
}
// Takes the number ActorLooks::Pack builds. Skin 2, hair 3, top 16 and trousers 8 give 2 + 24 +
// 1024 + 16384 = 17434. Both forms of Spawn set a look of their own, so a particular look has to
// be set after spawning.
void ActorHandle::SetLook(std::uint32_t look) const {
    if (Actor *a = Slot())
        a->SetLook(look);
}
const cfg::Hearthold::AiInfo *ActorHandle::AiInfo() const {
    Actor *a = Slot();
    return a ? a->_hot->_aiInfo : nullptr;
}
// The row is kept by pointer and must outlive its use here. Spawning from a row does not pass it
// to the record's Init, so it is set through this call. The shadow pass reads it from the frame.
void ActorHandle::SetAiInfo(const cfg::Hearthold::AiInfo *info) const {
    if (Actor *a = Slot())
        a->_hot->_aiInfo = info;
}
bool ActorHandle::IsTenantSpawning() const {
    Actor *a = Slot();
    return a && a->_isTenantSpawning;
}
void ActorHandle::SetIsTenantSpawning(bool spawning) const {
    if (Actor *a = Slot())
        a->_isTenantSpawning = spawning;
}
// The function is kept beyond this call, so whatever it captures by reference must live as long as
// it does.
void ActorHandle::SetGetRepairTimeFun(std::function<float()> fn) const {
    if (Actor *a = Slot())
        a->_getRepairTimeFun = std::move(fn);
}
AppLogic::DevZoneModel *ActorHandle::PowerRepairTarget() const {
    Actor *a = Slot();
    return a ? a->_powerRepairTarget : nullptr;
}
void ActorHandle::SetPowerRepairTarget(AppLogic::DevZoneModel *zone) const {
    if (Actor *a = Slot())
        a->_powerRepairTarget = zone;
}
AppLogic::DevZoneModel *ActorHandle::CleanerTarget() const {
    Actor *a = Slot();
    return a ? a->_cleanerTarget : nullptr;
}
// Kept apart from the power repair target: setting or clearing one leaves the other as it was.
void ActorHandle::SetCleanerTarget(AppLogic::DevZoneModel *zone) const {
    if (Actor *a = Slot())
        a->_cleanerTarget = zone;
}

void ActorHandle::MoveTo(glm::vec3 target, const std::string &moveAnimGroup, const std::string &idleAnimGroup) const {
    if (Actor *a = Slot())
        a->MoveTo(target, moveAnimGroup, idleAnimGroup);
}
void ActorHandle::PathMove(const std::vector<glm::vec3> &path, const std::string &moveAnimGroup,
                           const std::string &idleAnimGroup) const {
    if (Actor *a = Slot())
        a->PathMove(path, moveAnimGroup, idleAnimGroup);
}
void ActorHandle::StopMove() const {
    if (Actor *a = Slot())
        a->StopMove();
}
void ActorHandle::SetMoveMode(ActorMoveMode moveMode) const {
    if (Actor *a = Slot())
        a->SetMoveMode(moveMode);
}
bool ActorHandle::IsMoveComplete(std::optional<int> targetIndex) const {
    Actor *a = Slot();
    // An invalid handle counts as arrived, the reverse of the other yes-or-no readers, so code
    // that waits for the move to end does not wait forever on a despawned actor.
    return !a || a->IsMoveComplete(targetIndex);
}
ActorMoveMode ActorHandle::GetMoveMode() const {
    Actor *a = Slot();
    return a ? a->_moveMode : ActorMoveMode::Walk;
}
ActorNavState ActorHandle::GetActorNavState() const {
    Actor *a = Slot();
    return a ? a->_hot->_navState : ActorNavState::None;
}
// While the frame's hide flag is set, ActorManager::Update still places the proxy but shows no
// shadow, so the proxy's pose stays current for when it is shown again.
void ActorHandle::SetHideSceneProxy(bool hide) const {
    if (Actor *a = Slot())
        a->SetHideSceneProxy(hide);
}

void ActorHandle::PlayAnim(const std::string &animName, float speed, bool loop, float transitionTime,
                           bool reset) const {
    if (Actor *a = Slot())
        a->PlayAnim(animName, speed, loop, transitionTime, reset);
}
void ActorHandle::SetPlayAnimSpeed(float speed) const {
    if (Actor *a = Slot())
        a->SetPlayAnimSpeed(speed);
}
// Zero also stands for an invalid handle, so do not divide by the result unchecked.
float ActorHandle::GetPlayAnimSpeed() const {
    Actor *a = Slot();
    return a ? a->GetPlayAnimSpeed() : 0;
}
const cfg::Hearthold::ActorAnimGroup *ActorHandle::GetAnimGroupInfo(const std::string &animGroupName) const {
    Actor *a = Slot();
    return a ? a->GetAnimGroupInfo(animGroupName) : nullptr;
}
void ActorHandle::PlayAnimGroup(const std::string &animGroupName) const {
    if (Actor *a = Slot())
        a->PlayAnimGroup(animGroupName);
}
void ActorHandle::CleanDynamicAnimTag() const {
    if (Actor *a = Slot())
        a->CleanDynamicAnimTag();
}
void ActorHandle::EnableAnimEffect(const std::string &animEffectName, glm::vec3 position, glm::quat rotation,
                                   glm::vec3 scale) const {
    if (Actor *a = Slot())
        a->EnableAnimEffect(animEffectName, position, rotation, scale);
}
void ActorHandle::DisableAnimEffect(const std::string &animEffectName) const {
    if (Actor *a = Slot())
        a->DisableAnimEffect(animEffectName);
}

void ActorHandle::Behavior_Queue(ActorQueue *actorQueue, const std::string &moveAnimGroup,
                                 const std::string &idleAnimGroup, std::optional<ActorMoveMode> moveMode,
                                 bool keepCurrentMoveAnimGroup) const {
    if (Actor *a = Slot())
        a->Behavior_Queue(actorQueue, moveAnimGroup, idleAnimGroup, moveMode, keepCurrentMoveAnimGroup);
}
void ActorHandle::Behavior_Interaction(InteractionPoint *interactionPoint, InteractionTimeMode timeMode,
                                       const std::string &moveAnimGroup, const std::string &idleAnimGroup,
                                       const std::string &interactionAnimGroup, std::int32_t envAnimTag,
                                       std::optional<ActorMoveMode> moveMode, bool showProgressBar,
                                       bool canProgressBarAccelerate, const std::string &showMoveEmoji,
                                       bool keepCurrentMoveAnimGroup, bool changeModOnInteraction,
                                       const std::vector<int> &tenantModelList) const {
    if (Actor *a = Slot())
        a->Behavior_Interaction(interactionPoint, timeMode, moveAnimGroup, idleAnimGroup, interactionAnimGroup,
                                envAnimTag, moveMode, showProgressBar, canProgressBarAccelerate, showMoveEmoji,
                                keepCurrentMoveAnimGroup, changeModOnInteraction, tenantModelList);
}
void ActorHandle::CancelBehavior() const {
    if (Actor *a = Slot())
        a->CancelBehavior();
}
void ActorHandle::OnQueuePointChanged(const ActorQueuePointState &lastState, const ActorQueuePointState &newState) const {
    if (Actor *a = Slot())
        a->OnQueuePointChanged(lastState, newState);
}
void ActorHandle::AccelerateInteraction() const {
    if (Actor *a = Slot())
        a->AccelerateInteraction();
}
// The bare pointer does not keep the queue alive. Use it at once, and expect null both for an
// invalid handle and for an actor without a target queue.
ActorQueue *ActorHandle::TargetQueue() const {
    Actor *a = Slot();
    return a ? a->_targetQueue.get() : nullptr;
}
InteractionPoint *ActorHandle::TargetInteractionPoint() const {
    Actor *a = Slot();
    return a ? a->_targetInteractionPoint.get() : nullptr;
}
// Index 0 is a real point, so test whether a value is present. With value_or(0) an invalid handle
// would pass for an actor at the first point.
std::optional<int> ActorHandle::QueuePointIndex() const {
    Actor *a = Slot();
    return a ? a->_queuePointIndex : std::nullopt;
}
void ActorHandle::ShowEmoji(const cfg::Hearthold::ActorEmojiInfo &emojiInfo, std::optional<float> showTime) const {
    if (Actor *a = Slot())
        a->ShowEmoji(emojiInfo, showTime);
}
void ActorHandle::ShowEmoji(const std::string &emojiId, std::optional<float> showTime) const {
    if (Actor *a = Slot())
        a->ShowEmoji(emojiId, showTime);
}
void ActorHandle::HideEmoji() const {
    if (Actor *a = Slot())
        a->HideEmoji();
}
// An emoji may close after its actor has gone; the late call then does nothing, even if another
// actor has taken the slot.
void ActorHandle::OnEmojiClose(ActorEmoji *emoji) const {
    if (Actor *a = Slot())
        a->OnEmojiClose(emoji);
}
void ActorHandle::SetCoveredEmoji(bool isCovered) const {
    if (Actor *a = Slot())
        a->SetCoveredEmoji(isCovered);
}
void ActorHandle::ShowProgressBar(bool canAccelerate) const {
    if (Actor *a = Slot())
        a->ShowProgressBar(canAccelerate);
}
void ActorHandle::HideProgressBar() const {
    if (Actor *a = Slot())
        a->HideProgressBar();
}
void ActorHandle::SetProgressBar(float progress) const {
    if (Actor *a = Slot())
        a->SetProgressBar(progress);
}
// Null for an invalid handle, so check the effect before using it.
AddImpressEffect *ActorHandle::ShowAddImpressEffect(int impress, float showTime) const {
    Actor *a = Slot();
    return a ? a->ShowAddImpressEffect(impress, showTime) : nullptr;
}
// Returned as a copy, so unlike the id lists it stays good after the actor is despawned or its
// record moves.
std::string ActorHandle::GetBehaviorMoveAnimGroup() const {
    Actor *a = Slot();
    return a ? a->_behaviorMoveAnimGroup : std::string();
}

} // namespace AppLogic
