/*
 * Carries out the guide steps that act on actors. Most nodes do their work in one Run call, while
 * the move and arrival-wait nodes are coroutines that yield and pick up again later. Nodes share
 * no pointers: they refer to an actor by its guide name and ask the manager for it when they run,
 * so the step that gives a name must come before the steps that use it. Steps that may mean a room
 * instead pass through CheckedRoom, which logs and returns nothing when no signed tenant is there.
 */
#include "game/tutorial/nodes/ActorNodes.h"

#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/nodes/TutorialNodeServices.h"

#include "engine/core/Log.h"

namespace AppLogic {

using engine::data::Describe;
using Nerith::Framework::Coroutine;

namespace {

// These are compared with the plain int from GetActorNavState, so they must stay in step with the
// numbering used there. Either one counts as a walk that has started.
constexpr int kNavMoving = 2, kNavTargetComplete = 3;

// The room a node names by its select type, when it has a signed tenant; logged otherwise.
std::optional<TutorialNodeServices::Zone> CheckedRoom(TutorialManager& ctx, SelectType type, int devZoneId) {
    // Any type other than RecordedDevZone falls back to the id passed in, so callers must deal
    // with SelectType::Actor themselves before calling, as both users of this function do.
    const int id = type == SelectType::RecordedDevZone ? ctx.GuideTargetDevZoneId : devZoneId;
    auto zone = ctx.NodeServices().DevZone(id);
    if (!zone) {
        engine::log(engine::LogLevel::Error, "未找到指定房间");
        return std::nullopt;
    }
    // A room can be found and still be empty. Callers read SignTenantId or TenantActor straight
    // from the result, so an empty room is refused here.
    if (!zone->HasTenant) {
        engine::log(engine::LogLevel::Error, "指定房间 无签约租客");
        return std::nullopt;
    }
    return zone;
}

} // namespace

// For either room type the actor row comes from the signed tenant and aiId is ignored. A node with
// devZoneId 12, in a room whose SignTenantId is 7, creates row 7. The position and rotation come
// from the node in both cases, not from the room.
void SpawnActorNode::Run(TutorialManager& ctx) {
    int rowId = aiId;
    if (selectType != SelectType::Actor) {
        auto zone = CheckedRoom(ctx, selectType, devZoneId);
        // CheckedRoom has already logged the reason. Nothing is created under actorRefId, and the
        // guide is not stopped by this step.
        if (!zone) return;
        rowId = zone->SignTenantId;
    }
    ctx.CreateActor(rowId, position, rotation, actorRefId);
}

void SpawnActorNode::describe(Describe<SpawnActorNode>& d) {
    // The quoted strings are what identifies the fields, not the C++ member names, so renaming a
    // member leaves its string as it was. The base call adds the fields described by the parent
    // node.
    d.base<TutorialOutputNode>()
        .field("selectType", &SpawnActorNode::selectType)
        .field("aiId", &SpawnActorNode::aiId)
        .field("devZoneId", &SpawnActorNode::devZoneId)
        .field("actorRefId", &SpawnActorNode::actorRefId)
        .field("position", &SpawnActorNode::position)
        .field("rotation", &SpawnActorNode::rotation);
}

// Gives a guide name to an actor that was created outside SpawnActorNode. It should follow that
// creation closely, since another actor created in between would be the latest one instead.
void GetLatestCreatedActorAndAssignIdNode::Run(TutorialManager& ctx) { ctx.GetLatestCreatedActorAndAssignId(actorRefId); }

void GetLatestCreatedActorAndAssignIdNode::describe(Describe<GetLatestCreatedActorAndAssignIdNode>& d) {
    d.base<TutorialOutputNode>().field("actorRefId", &GetLatestCreatedActorAndAssignIdNode::actorRefId);
}

void DespawnActorNode::Run(TutorialManager& ctx) { ctx.DestroyActor(actorRefId); }

void DespawnActorNode::describe(Describe<DespawnActorNode>& d) {
    d.base<TutorialOutputNode>().field("actorRefId", &DespawnActorNode::actorRefId);
}

// The step ends once the walk has begun, not on arrival. A guide that needs the actor in place
// adds a WaitActorMoveCompleteNode after it.
Coroutine MoveActorNode::AsyncRun(TutorialManager& ctx) {
    // Setting the actor down takes a single call with no yield, and the animation groups and
    // AnimPlaySpeed are not used.
    if (isTeleportation) {
        ctx.SetActorPosition(actorRefId, targetPosition);
        co_return;
    }
    // Without an actor there is no walk to wait for, so the step ends here and does not enter the
    // wait below.
    if (!ctx.HasActor(actorRefId)) {
        ctx.MoveActor(actorRefId, targetPosition, MoveAnimGroupName, IdleAnimGroupName);   // logs the name
        co_return;
    }
    ctx.MoveActor(actorRefId, targetPosition, MoveAnimGroupName, IdleAnimGroupName);
    // The test handed to the wait holds its own copy of the name, so it does not reach back into
    // this node each time it is asked.
    const std::string id = actorRefId;
    // An actor that arrives between two tests has begun too.
    std::function<bool()> begun = [&ctx, id] {
        const int state = ctx.GetActorNavState(id);
        return state == kNavMoving || state == kNavTargetComplete;
    };
    co_yield ctx.BoundedWait(std::move(begun), ClassName());
    // AnimPlaySpeed is a factor on the current speed, not a speed of its own: 1.2 with a factor of
    // 1.5 becomes 1.8, and 1 changes nothing. It is applied after the wait so that the speed read
    // is the one in force during the walk.
    ctx.SetPlayAnimSpeed(id, ctx.GetPlayAnimSpeed(id) * AnimPlaySpeed);
}

void MoveActorNode::describe(Describe<MoveActorNode>& d) {
    d.base<TutorialOutputNode>()
        .field("actorRefId", &MoveActorNode::actorRefId)
        .field("isTeleportation", &MoveActorNode::isTeleportation)
        .field("targetPosition", &MoveActorNode::targetPosition)
        .field("MoveAnimGroupName", &MoveActorNode::MoveAnimGroupName)
        .field("IdleAnimGroupName", &MoveActorNode::IdleAnimGroupName)
        .field("AnimPlaySpeed", &MoveActorNode::AnimPlaySpeed);
}

// The test comes before the yield, so an actor that has already arrived costs no extra turn. The
// loop sets no limit of its own and ends only when IsActorMoveComplete returns true.
Coroutine WaitActorMoveCompleteNode::AsyncRun(TutorialManager& ctx) {
    const std::string id = actorRefId;
    while (!ctx.IsActorMoveComplete(id)) co_yield nullptr;
}

void WaitActorMoveCompleteNode::describe(Describe<WaitActorMoveCompleteNode>& d) {
    d.base<TutorialOutputNode>().field("actorRefId", &WaitActorMoveCompleteNode::actorRefId);
}

void RotateActorNode::Run(TutorialManager& ctx) { ctx.RotateActor(actorRefId, targetRotation); }

void RotateActorNode::describe(Describe<RotateActorNode>& d) {
    d.base<TutorialOutputNode>()
        .field("actorRefId", &RotateActorNode::actorRefId)
        .field("targetRotation", &RotateActorNode::targetRotation);
}

void PlayActorAnimNode::Run(TutorialManager& ctx) {
    ctx.NodeServices().PlayAnim(ctx.GetActor(actorRefId), animName, speed, loop);
}

void PlayActorAnimNode::describe(Describe<PlayActorAnimNode>& d) {
    d.base<TutorialOutputNode>()
        .field("actorRefId", &PlayActorAnimNode::actorRefId)
        .field("animName", &PlayActorAnimNode::animName)
        .field("speed", &PlayActorAnimNode::speed)
        .field("loop", &PlayActorAnimNode::loop);
}

void PlayActorAnimEffectNode::Run(TutorialManager& ctx) {
    // The handle is looked up on each run and not kept in the node, so the step acts on whichever
    // actor holds the name at that moment.
    const ActorHandle actor = ctx.GetActor(actorRefId);
    auto& s = ctx.NodeServices();
    // The quaternion constructor takes Euler angles in radians, hence the factor: 90 degrees
    // becomes about 1.5708. Offset, rotation and scale matter only when enabling; switching off
    // needs just the actor and the effect name.
    if (IsEnable)
        s.EnableAnimEffect(actor, animEffectName, OffsetPosition, glm::quat(Rotation * kDegToRad), Scale);
    else
        s.DisableAnimEffect(actor, animEffectName);
}

void PlayActorAnimEffectNode::describe(Describe<PlayActorAnimEffectNode>& d) {
    d.base<TutorialOutputNode>()
        .field("actorRefId", &PlayActorAnimEffectNode::actorRefId)
        .field("animEffectName", &PlayActorAnimEffectNode::animEffectName)
        .field("IsEnable", &PlayActorAnimEffectNode::IsEnable)
        .field("OffsetPosition", &PlayActorAnimEffectNode::OffsetPosition)
        .field("Rotation", &PlayActorAnimEffectNode::Rotation)
        .field("Scale", &PlayActorAnimEffectNode::Scale);
}

void ControlActorVisibilityNode::Run(TutorialManager& ctx) {
    ActorHandle actor;
    if (selectType == SelectType::Actor) {
        actor = ctx.GetActor(actorRefId);
    } else {
        auto zone = CheckedRoom(ctx, selectType, devZoneId);
        // A tenant can have signed and still have no actor, which is a normal state and is passed
        // over without a log. Failures inside CheckedRoom have been logged there.
        if (!zone || zone->TenantActor.Version() == 0) return;   // no tenant actor in the building
        actor = zone->TenantActor;
    }
    // The service takes a hide flag, the opposite of isVisible, so true here is passed on as
    // false.
    ctx.NodeServices().SetHideSceneProxy(actor, !isVisible);
}

void ControlActorVisibilityNode::describe(Describe<ControlActorVisibilityNode>& d) {
    d.base<TutorialOutputNode>()
        .field("selectType", &ControlActorVisibilityNode::selectType)
        .field("actorRefId", &ControlActorVisibilityNode::actorRefId)
        .field("devZoneId", &ControlActorVisibilityNode::devZoneId)
        .field("isVisible", &ControlActorVisibilityNode::isVisible);
}

void ActorTextBubbleNode::Run(TutorialManager& ctx) {
    auto& s = ctx.NodeServices();
    // isManager wins: when it is set, actorId is not read at all.
    const ActorHandle actor = isManager ? s.ManagerActor() : ctx.GetActor(actorId);
    // Hiding comes before the text id is tested, so a step that only closes a bubble may leave
    // textBubbleId empty.
    if (bubbleControlType == BubbleControlType::Hide) {
        s.CloseActorBubble(actor);
        return;
    }
    // A value outside the enum does nothing; it is not treated as Show.
    if (bubbleControlType != BubbleControlType::Show) return;
    if (!s.HasTextBubble(textBubbleId)) {
        engine::log(engine::LogLevel::Error, "文字气泡ID不存在: " + textBubbleId);
        return;
    }
    s.ShowActorBubble(actor, textBubbleId, showTime, showScale);
}

void ActorTextBubbleNode::describe(Describe<ActorTextBubbleNode>& d) {
    d.base<TutorialOutputNode>()
        .field("isManager", &ActorTextBubbleNode::isManager)
        .field("actorId", &ActorTextBubbleNode::actorId)
        .field("bubbleControlType", &ActorTextBubbleNode::bubbleControlType)
        .field("textBubbleId", &ActorTextBubbleNode::textBubbleId)
        .field("showTime", &ActorTextBubbleNode::showTime)
        .field("showScale", &ActorTextBubbleNode::showScale);
}

// A new node needs an entry here as well as its describe function. The enum tables pair each value
// with a name, so a new SelectType or BubbleControlType value has to be added to them too.
void RegisterActorNodes(engine::data::TypeRegistry& r) {
    r.addEnum<SelectType>({{"Actor", SelectType::Actor},
                           {"DevZone", SelectType::DevZone},
                           {"RecordedDevZone", SelectType::RecordedDevZone}});
    r.addEnum<BubbleControlType>({{"Show", BubbleControlType::Show}, {"Hide", BubbleControlType::Hide}});
    r.add<SpawnActorNode>("SpawnActorNode");
    r.add<GetLatestCreatedActorAndAssignIdNode>("GetLatestCreatedActorAndAssignIdNode");
    r.add<DespawnActorNode>("DespawnActorNode");
    r.add<MoveActorNode>("MoveActorNode");
    r.add<WaitActorMoveCompleteNode>("WaitActorMoveCompleteNode");
    r.add<RotateActorNode>("RotateActorNode");
    r.add<PlayActorAnimNode>("PlayActorAnimNode");
    r.add<PlayActorAnimEffectNode>("PlayActorAnimEffectNode");
    r.add<ControlActorVisibilityNode>("ControlActorVisibilityNode");
    r.add<ActorTextBubbleNode>("ActorTextBubbleNode");
}

} // namespace AppLogic
