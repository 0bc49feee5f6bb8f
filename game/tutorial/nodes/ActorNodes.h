/*
 * Declares the guide steps for actors as small classes whose public fields are the step's
 * settings, with defaults for those left out. UseCoroutine goes with the method a class overrides:
 * false with Run, true with AsyncRun, so the two must be changed together. An actor's guide name,
 * a plain string, is the link between one step and the next.
 */
#pragma once
// Guide actors: cast them by name, walk or set them down, turn them, play clips and effects, show or hide
// them, put text bubbles over them, wait for their arrival and remove them again.
#include "game/tutorial/nodes/FlowNodes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace AppLogic {

// Which actor or room a node means: its own id field, a room by id, or the guide's recorded room.
enum class SelectType : int { Actor = 0, DevZone = 1, RecordedDevZone = 2 };

// selectType decides which id counts: aiId for Actor, devZoneId for DevZone, and neither for
// RecordedDevZone, which takes the room recorded in the manager.
class SpawnActorNode final : public TutorialOutputNode {
public:
    SelectType selectType = SelectType::Actor;
    int aiId = 0;
    int devZoneId = 0;
    std::string actorRefId;
    glm::vec3 position{0};
    // The quaternion constructor takes w first, so these values mean no rotation.
    glm::quat rotation{1, 0, 0, 0};
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SpawnActorNode>& d);
};

class GetLatestCreatedActorAndAssignIdNode final : public TutorialOutputNode {
public:
    std::string actorRefId;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<GetLatestCreatedActorAndAssignIdNode>& d);
};

class DespawnActorNode final : public TutorialOutputNode {
public:
    std::string actorRefId;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<DespawnActorNode>& d);
};

// Walking lets the guide go on as soon as the walk has begun; teleporting is done at once. Pair a
// walk with WaitActorMoveCompleteNode when the next step depends on arrival.
class MoveActorNode final : public TutorialOutputNode {
public:
    std::string actorRefId;
    bool isTeleportation = false;
    glm::vec3 targetPosition{0};
    std::string MoveAnimGroupName;
    std::string IdleAnimGroupName;
    // Multiplies the actor's current animation speed once the walk has begun, so 1 leaves it
    // unchanged. Not used when teleporting.
    float AnimPlaySpeed = 1;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<MoveActorNode>& d);
};

// Holds the guide until the named actor's move is complete, and passes straight through if it
// already is.
class WaitActorMoveCompleteNode final : public TutorialOutputNode {
public:
    std::string actorRefId;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<WaitActorMoveCompleteNode>& d);
};

class RotateActorNode final : public TutorialOutputNode {
public:
    std::string actorRefId;
    glm::quat targetRotation{1, 0, 0, 0};
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<RotateActorNode>& d);
};

class PlayActorAnimNode final : public TutorialOutputNode {
public:
    std::string actorRefId;
    std::string animName;
    float speed = 1;
    bool loop = false;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<PlayActorAnimNode>& d);
};

class PlayActorAnimEffectNode final : public TutorialOutputNode {
public:
    // Pi divided by 180, so 180 degrees gives about 3.14159 radians.
    static constexpr float kDegToRad = 0.017453292f;
    std::string actorRefId;
    std::string animEffectName;
    // When false the named effect is switched off, and the offset, rotation and scale below are
    // ignored.
    bool IsEnable = true;
    glm::vec3 OffsetPosition{0};
    glm::vec3 Rotation{0};   // Euler angles in degrees
    glm::vec3 Scale{1};
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<PlayActorAnimEffectNode>& d);
};

// actorRefId is read only for Actor and devZoneId only for DevZone. In the room cases the step
// acts on the signed tenant's actor, if there is one.
class ControlActorVisibilityNode final : public TutorialOutputNode {
public:
    SelectType selectType = SelectType::Actor;
    std::string actorRefId;
    int devZoneId = 0;
    bool isVisible = true;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<ControlActorVisibilityNode>& d);
};

enum class BubbleControlType : int { Show = 0, Hide = 1 };

class ActorTextBubbleNode final : public TutorialOutputNode {
public:
    // Selects the manager's actor and leaves actorId unread.
    bool isManager = false;
    std::string actorId;
    BubbleControlType bubbleControlType = BubbleControlType::Show;
    // Must be an id the node services know when showing; otherwise the step logs an error and
    // shows nothing. Hiding does not read it.
    std::string textBubbleId;
    float showTime = 0;
    float showScale = 1.5f;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<ActorTextBubbleNode>& d);
};

void RegisterActorNodes(engine::data::TypeRegistry& registry);

} // namespace AppLogic
