/*
 * Declares the guide steps for camera and sound together with their settings. Only the glide and
 * the jump are coroutines, since they can wait on the manager's camera work; the rest start
 * something and return. Following is split over two steps, and the camera keeps to the actor
 * between them.
 */
#pragma once
// The sim camera and sound in a guide: frame the recorded room, glide or jump to a view, follow a named
// actor and stop, play one clip or loop a footstep group for a while.
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialParams.h"
#include "game/tutorial/nodes/FlowNodes.h"

#include <string>

namespace AppLogic {

class FocusGuideTargetDevZoneNode final : public TutorialOutputNode {
public:
    float ViewMultiple = 1;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<FocusGuideTargetDevZoneNode>& d);
};

class MoveCameraPositionNode final : public TutorialOutputNode {
public:
    // Choose false to let following steps overlap with the glide, which then carries on alone.
    bool needWaitMoveFinished = true;
    TutorialMoveCameraPosition Config;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<MoveCameraPositionNode>& d);
};

class SetCameraPositionNode final : public TutorialOutputNode {
public:
    TutorialCameraPosition Config;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SetCameraPositionNode>& d);
};

class StartCameraFollowNode final : public TutorialOutputNode {
public:
    // The actor's guide name. It must already be in the scene when the step runs, or a warning is
    // logged and no follow starts.
    std::string targetName;
    TutorialCameraFollow Config;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<StartCameraFollowNode>& d);
};

// Has no settings because it does not ask which actor is being followed.
class StopCameraFollowNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<StopCameraFollowNode>& d);
};

class PlayAudioNode final : public TutorialOutputNode {
public:
    bool IsPlayAudioGroup = false;
    std::string SingleAudioClipName;
    // The member has the same name as its type, so the type is written with its namespace; inside
    // this class the bare name means the member.
    AppLogic::TutorialAudioGroupType TutorialAudioGroupType = AppLogic::TutorialAudioGroupType::FootStep_CommonMan;
    // Read only for a group with a PlayInterval above 0. Clips are spaced by that interval until
    // less than one interval is left.
    float PlayDurationTime = 0;
    float PlayInterval = 0;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<PlayAudioNode>& d);
};

void RegisterCameraNodes(engine::data::TypeRegistry& registry);

} // namespace AppLogic
