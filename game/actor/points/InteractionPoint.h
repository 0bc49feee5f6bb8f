#pragma once
// InteractionPoint: a spot of the level scene one actor at a time uses (a bed, a desk, a washer). It holds
// its occupant, places it while it interacts, plays its props' clips and drives the environment animations
// around it (objects shown, a clip played, a door opened while an actor passes). Below a zone it stays
// inactive until the zone or facility is built, which then sets its interaction time. The actor's
// interaction behaviour calls TryOccupy, OnStartInteraction, OnEndInteraction and Release in that order.
#include "game/messages/ActorHandle.h"

#include "engine/object/Object.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class TweenPlayer;
namespace data {
template <class T> class Describe;
}
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
struct AnimationClipInfo;
} // namespace Nerith::Framework

namespace AppLogic {

class PointDevZoneOwner;
class PointFacilityOwner;

enum class EnvAnimMatchMode : std::int32_t { Current = 0, Reference = 1 };
enum class InteractionAnimMode : std::int32_t { AnimationGroup = 0, Timeline = 1 };

struct InteractionPointTag {
    std::string Tag;
    static void describe(engine::data::Describe<InteractionPointTag> &d);
};

// A piece of environment animation a point drives. AnimTag is an ActorAnimTag flag set: it reacts to an
// occupation whose tag holds all of its bits (None reacts to all).
class InteractionPointEnvAnim : public engine::Behaviour {
public:
    std::int32_t AnimTag = 0;
    bool Matches(std::int32_t envTag) const { return (AnimTag & envTag) == AnimTag; }
    virtual void OnStartInteraction(ActorHandle) {}
    virtual void OnOccupy(ActorHandle) {}
    virtual void OnRelease() {}
    static void describe(engine::data::Describe<InteractionPointEnvAnim> &d);
};

class InteractionPointEnvAnim_Active : public InteractionPointEnvAnim {
public:
    std::vector<engine::Ref<engine::GameObject>> ActiveObjects;
    void OnStartInteraction(ActorHandle) override;
    void OnRelease() override;
    static void describe(engine::data::Describe<InteractionPointEnvAnim_Active> &d);
};

class InteractionPointEnvAnim_SimpleAnim : public InteractionPointEnvAnim {
public:
    engine::Ref<Nerith::Framework::SimpleAnimation> SimpleAnimation;
    std::string AnimName;
    void OnStartInteraction(ActorHandle) override;
    static void describe(engine::data::Describe<InteractionPointEnvAnim_SimpleAnim> &d);
};

// Opens while the actor it follows (the latest occupant, then the one before) is within OpenRange of it,
// measured over x and z; one routine at a time runs the watch.
class InteractionPointEnvAnim_Door : public InteractionPointEnvAnim {
public:
    bool CloseOnInteraction = false;
    float OpenRange = 1;
    std::vector<engine::Ref<engine::TweenPlayer>> OpenTweenAnimations;

    ActorHandle LastActor, CurrentActor;
    bool IsOpen = false;
    bool RoutineRunning = false;
    int RoutineStarts = 0; // runs that went past the running check

    void OnOccupy(ActorHandle actor) override;
    void OnRelease() override;
    void SetIsOpenDoor(bool open);
    void awake() override;
    void onDisable() override;
    static void describe(engine::data::Describe<InteractionPointEnvAnim_Door> &d);

private:
    engine::Routine DoorRoutine();
    glm::vec2 _home{0};
};

class InteractionPoint : public engine::Behaviour {
public:
    std::string Id;
    bool ChangePosOnInteraction = false;
    engine::Ref<engine::Transform> ChangePosTransform;
    bool HideOnInteraction = false;
    std::vector<engine::Ref<engine::GameObject>> HideObjects;
    bool IsPlaySpecialAnim = false;
    std::vector<engine::Ref<Nerith::Framework::SimpleAnimation>> SpecialAnim;
    std::vector<InteractionPointTag> TagList;
    float MaxWaitRange = 2, MinWaitRange = 1;
    EnvAnimMatchMode MatchMode = EnvAnimMatchMode::Current;
    std::vector<engine::Ref<InteractionPointEnvAnim>> EnvAnimReferenceList;
    InteractionAnimMode AnimMode = InteractionAnimMode::AnimationGroup;
    std::string AnimGroupName;

    // Set by the owning zone or facility once built.
    float InteractionTime = FLT_MAX;

    bool TryOccupy(ActorHandle actor, std::int32_t envAnimTag, const std::string &overrideAnimGroupName);
    glm::vec3 GetRandomWaitPosition() const;
    void OnStartInteraction(ActorHandle actor);
    void OnEndInteraction(ActorHandle actor);
    void Release();
    void OnDevZoneAndFacilityInitComplete();

    bool IsOccupied() const { return _isOccupied; }
    ActorHandle OccupiedActor() const { return _occupiedActor; }
    PointDevZoneOwner *DevZone() const { return _devZone; }
    PointFacilityOwner *Facility() const { return _facility; }
    std::optional<std::int32_t> DevZoneType, FacilityType, DevZoneId, FacilityId;
    const std::string &TargetAnimGroup() const { return _targetAnimGroup; }
    std::int32_t EnvAnimTag() const { return _envAnimTag; }
    // The effective environment animations (the reference list or the ones found below the owner).
    const std::vector<engine::Ref<InteractionPointEnvAnim>> &EnvAnims() const;
    std::vector<std::string> Tags() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<InteractionPoint> &d);

private:
    void OnSpecialAnimEnd(const Nerith::Framework::AnimationClipInfo &clip);
    void PlayDuring();
    bool _isOccupied = false;
    ActorHandle _occupiedActor;
    PointDevZoneOwner *_devZone = nullptr;
    PointFacilityOwner *_facility = nullptr;
    bool _created = false;
    bool _zoneIndexed = false, _facilityIndexed = false;
    glm::vec3 _startPosition{0};
    glm::quat _startRotation{1, 0, 0, 0};
    bool _startedThisOccupation = false;
    std::string _targetAnimGroup;
    std::int32_t _envAnimTag = 0;
    std::vector<engine::Ref<InteractionPointEnvAnim>> _currentEnvAnims;
    std::vector<std::pair<engine::Ref<Nerith::Framework::SimpleAnimation>, int>> _clipEndSubscriptions;
};

void RegisterPointTypes();

} // namespace AppLogic
