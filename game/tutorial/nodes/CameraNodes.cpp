/*
 * Carries out the guide's camera and sound steps. The nodes hold only settings: glides, jumps and
 * following go to the manager, while framing a room and playing clips go to the node services.
 * Work that takes time is either yielded on, which holds the guide at that step, or started
 * detached, which lets the guide move on while it runs. Detached work and the follow callback
 * therefore take copies of what they need and do not read the node.
 */
#include "game/tutorial/nodes/CameraNodes.h"

#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/nodes/TutorialNodeServices.h"

#include "engine/core/Log.h"

#include <random>

namespace AppLogic {

using engine::data::Describe;
using Nerith::Framework::Coroutine;
using Nerith::Framework::WaitForSecondsRealtime_Tutorial;

// The three settings structs here are plain values nested in a node's Config field, so their
// descriptions have no base call.
void TutorialMoveCameraPosition::describe(Describe<TutorialMoveCameraPosition>& d) {
    d.field("Position", &TutorialMoveCameraPosition::Position)
        .field("CameraSize", &TutorialMoveCameraPosition::CameraSize)
        .field("Duration", &TutorialMoveCameraPosition::Duration)
        .field("EaseType", &TutorialMoveCameraPosition::EaseType);
}

void TutorialCameraPosition::describe(Describe<TutorialCameraPosition>& d) {
    d.field("Position", &TutorialCameraPosition::Position).field("CameraSize", &TutorialCameraPosition::CameraSize);
}

void TutorialCameraFollow::describe(Describe<TutorialCameraFollow>& d) {
    d.field("AnalyticsParam", &TutorialCameraFollow::AnalyticsParam)
        .field("Offset", &TutorialCameraFollow::Offset)
        .field("CameraSize", &TutorialCameraFollow::CameraSize)
        .field("Duration", &TutorialCameraFollow::Duration)
        .field("EaseType", &TutorialCameraFollow::EaseType);
}

void FocusGuideTargetDevZoneNode::Run(TutorialManager& ctx) {
    auto& s = ctx.NodeServices();
    // The room is looked up only to make sure it exists; the camera call takes the id again. When
    // it is not found, the view stays as it was and the guide goes on.
    if (!s.DevZone(ctx.GuideTargetDevZoneId)) {
        engine::log(engine::LogLevel::Info, "没找到记录的区域Model");
        return;
    }
    s.FocusCameraAtDevZone(ctx.GuideTargetDevZoneId, ViewMultiple);
}

void FocusGuideTargetDevZoneNode::describe(Describe<FocusGuideTargetDevZoneNode>& d) {
    d.base<TutorialOutputNode>().field("ViewMultiple", &FocusGuideTargetDevZoneNode::ViewMultiple);
}

Coroutine MoveCameraPositionNode::AsyncRun(TutorialManager& ctx) {
    // When set, the guide stays at this step until the move ends. Otherwise the step ends at once,
    // and later steps can run while the camera is still moving.
    if (needWaitMoveFinished) {
        co_yield ctx.MoveCameraPosition(Config);
        co_return;
    }
    // The glide runs on by itself, even past the guide's end.
    ctx.StartDetached(ctx.MoveCameraPosition(Config).enumerator());
}

void MoveCameraPositionNode::describe(Describe<MoveCameraPositionNode>& d) {
    d.base<TutorialOutputNode>()
        .field("needWaitMoveFinished", &MoveCameraPositionNode::needWaitMoveFinished)
        .field("Config", &MoveCameraPositionNode::Config);
}

Coroutine SetCameraPositionNode::AsyncRun(TutorialManager& ctx) { co_yield ctx.SetCameraPosition(Config); }

void SetCameraPositionNode::describe(Describe<SetCameraPositionNode>& d) {
    d.base<TutorialOutputNode>().field("Config", &SetCameraPositionNode::Config);
}

void StartCameraFollowNode::Run(TutorialManager& ctx) {
    // The name is turned into a handle once, here. Giving the same name to another actor later
    // does not shift the camera to it.
    const ActorHandle actor = ctx.GetActor(targetName);
    auto* s = &ctx.NodeServices();
    // A first position is required, since the callback below needs a point to fall back on from
    // its very first call.
    auto start = s->ActorPosition(actor);
    if (!start) {
        engine::log(engine::LogLevel::Warning, "镜头跟随失败：角色 " + targetName + " 不在场景中");
        return;
    }
    // The callback outlives this call, so it captures the services pointer, the handle and the
    // last position, and nothing of the node. If the actor goes away after standing at (3, 0, 5),
    // every later call returns (3, 0, 5) and the camera rests there without a jump.
    ctx.StartCameraFollow(Config, [s, actor, last = *start]() mutable {
        if (auto p = s->ActorPosition(actor)) last = *p;
        return last;
    });
}

void StartCameraFollowNode::describe(Describe<StartCameraFollowNode>& d) {
    d.base<TutorialOutputNode>()
        .field("targetName", &StartCameraFollowNode::targetName)
        .field("Config", &StartCameraFollowNode::Config);
}

void StopCameraFollowNode::Run(TutorialManager& ctx) { ctx.StopCameraFollow(); }

void StopCameraFollowNode::describe(Describe<StopCameraFollowNode>& d) { d.base<TutorialOutputNode>(); }

namespace {

const std::vector<std::string>* GroupClips(const TutorialManager& ctx, TutorialAudioGroupType type) {
    const TutorialConfig* config = ctx.Config();
    if (!config) return nullptr;
    auto it = config->AudioGroupMap.find(type);
    // A missing group and an empty one give the same null answer, so a non-null result has at
    // least one clip. PlayOneOf relies on this: with an empty list, size() - 1 would wrap round to
    // a huge index. The pointer leads into the config's own map and is meant for use at once.
    return it == config->AudioGroupMap.end() || it->second.empty() ? nullptr : &it->second;
}

void PlayOneOf(TutorialManager& ctx, TutorialAudioGroupType type) {
    // The generator is seeded on first use and then shared by all groups. Each draw stands alone,
    // so the same clip can come up twice in a row. The upper bound is inclusive: three clips give
    // indices 0 to 2.
    static std::minstd_rand rolls{std::random_device{}()};
    if (const auto* clips = GroupClips(ctx, type))
        ctx.NodeServices().PlaySound((*clips)[std::uniform_int_distribution<std::size_t>(0, clips->size() - 1)(rolls)]);
}

Coroutine GroupLoop(TutorialManager& ctx, TutorialAudioGroupType type, float duration, float interval) {
    // Time is counted in whole intervals, not measured. A duration of 2 with an interval of 0.5
    // plays four clips; 1.2 with 0.5 plays two, and the remaining 0.2 is dropped. A duration
    // shorter than the interval plays nothing. The interval must be above 0, which PlayAudioNode
    // checks before starting the loop.
    float left = duration;
    while (left >= interval) {
        PlayOneOf(ctx, type);
        left -= interval;
        co_yield WaitForSecondsRealtime_Tutorial::Get(interval);
    }
}

} // namespace

void PlayAudioNode::Run(TutorialManager& ctx) {
    if (!IsPlayAudioGroup) {
        ctx.NodeServices().PlaySound(SingleAudioClipName);
        return;
    }
    // Taking an interval of 0 off the remaining time would leave it as it was, so this case must
    // be caught before the loop starts. PlayDurationTime is not read on this path.
    if (PlayInterval <= 0) {
        // Such a loop would never end.
        engine::log(engine::LogLevel::Warning, "PlayAudioNode: 播放间隔不大于0，只播放一次");
        PlayOneOf(ctx, TutorialAudioGroupType);
        return;
    }
    // The loop gets its settings by value and runs apart from the step, so the guide goes on to
    // the next node while the clips are still playing.
    ctx.StartDetached(GroupLoop(ctx, TutorialAudioGroupType, PlayDurationTime, PlayInterval).enumerator());
}

void PlayAudioNode::describe(Describe<PlayAudioNode>& d) {
    d.base<TutorialOutputNode>()
        .field("IsPlayAudioGroup", &PlayAudioNode::IsPlayAudioGroup)
        .field("SingleAudioClipName", &PlayAudioNode::SingleAudioClipName)
        .field("TutorialAudioGroupType", &PlayAudioNode::TutorialAudioGroupType)
        .field("PlayDurationTime", &PlayAudioNode::PlayDurationTime)
        .field("PlayInterval", &PlayAudioNode::PlayInterval);
}

// Ties each node class to its name. A new camera or sound node has to be added here in addition to
// being declared and described.
void RegisterCameraNodes(engine::data::TypeRegistry& r) {
    r.add<FocusGuideTargetDevZoneNode>("FocusGuideTargetDevZoneNode");
    r.add<MoveCameraPositionNode>("MoveCameraPositionNode");
    r.add<SetCameraPositionNode>("SetCameraPositionNode");
    r.add<StartCameraFollowNode>("StartCameraFollowNode");
    r.add<StopCameraFollowNode>("StopCameraFollowNode");
    r.add<PlayAudioNode>("PlayAudioNode");
}

} // namespace AppLogic
