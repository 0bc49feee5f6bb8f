#pragma once
// Actor: the record of one actor, kept by value in its ActorManager slot and reached through its handle.
// It holds the simulated pose, the scene proxy (the root the world widgets follow) with the skinned mesh
// under it, the movement over the navigation mesh, the animation groups and effects, and the bookkeeping
// the simulation reads. Lists keep their capacity from one occupant of the slot to the next, so steady
// spawning allocates little and a frame allocates nothing. Main thread only.
#include "game/actor/NavMeshQueryManager.h"
#include "game/actor/engine/ActorTypes.h"
#include "game/messages/ActorHandle.h"
#include "game/view/render/fastskin/FastSkinMesh.h"

#include "engine/object/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cfg::Hearthold {
class AiInfo;
class ActorAnim;
class ActorAnimEffect;
class ActorAnimGroup;
class ActorAnimContinuousEffect;
class ActorEmojiInfo;
class AnimRandomWeight;
enum class ActorAnimTag : std::int32_t;
} // namespace cfg::Hearthold

namespace engine {
class GameObject;
class Rng;
class Transform;
} // namespace engine

namespace AppLogic {

class ActorSceneProxy;
class ActorManager;
class ActorQueue;
class InteractionPoint;
struct ActorQueuePointState;
class ActorEmoji;
class ActorProgressBar;
class AddImpressEffect;

// The actor's animation groups: group name -> group row, in the library's order.
using ActorAnimGroupConfig = std::vector<std::pair<std::string, const cfg::Hearthold::ActorAnimGroup *>>;
using ActorContinuousEffectConfig = std::vector<const cfg::Hearthold::ActorAnimContinuousEffect *>;

// What a frame reads and writes of a walking actor (pose, path, turn, the animation group's clock, the
// scene objects the proxy pass moves), kept apart from the 1 KB record in one compact array of the manager,
// slot by slot, so a crowd's pass walks a few lines per actor.
struct alignas(64) ActorFrame {
    // The first line is the step's (and holds the flags both passes test), the second the pose both passes
    // read, the third the proxy pass's scene objects; the fourth is a turn's.
    ActorNavState _navState = ActorNavState::None;
    ActorBehaviorState _behaviorState = ActorBehaviorState::None;
    AnimGroupType _animGroupType = AnimGroupType::None;
    float _animGroupState1 = 0;
    float _finalMoveSpeed = 0;
    int _navPathIndex = 0;
    std::vector<glm::vec3> _navPath;
    // _navPath[_navPathIndex] while moving: a step reads the path itself only when it passes a point.
    glm::vec3 _navPoint{0};
    bool _facingReached = false;
    bool _live = false;
    bool _hideSceneProxy = false;
    // Both feet hang on the mesh itself, so one matrix places them (seen when they were found).
    bool _feetOnMesh = false;
    // The point the actor turned to face and the rotation it took, so a straight walk skips the turn.
    glm::vec3 _facingPoint{0};
    glm::quat _facingRotation{1, 0, 0, 0};
    glm::vec3 _position{0};
    glm::quat _rotation{1, 0, 0, 0};
    const cfg::Hearthold::AiInfo *_aiInfo = nullptr;
    // The mesh's transform and feet, asked of the mesh until it has both feet and kept while it lives: the
    // shadow pass reads them for every actor each frame.
    engine::Transform *_meshTransform = nullptr;
    engine::Ref<engine::Transform> _sceneProxyTransform;
    engine::Ref<FastSkinMesh> _mesh;
    engine::Transform *_leftFoot = nullptr, *_rightFoot = nullptr;
    // The mesh's animation state, whose last pose gives the feet without reading their transforms.
    FastSkinMeshStateHandle _skin;

    // The fourth line, read only by a turn short of its point: the bits the last such turn was worked from
    // (its point and wanted rotation are _facingPoint and _facingRotation), so a turn while no time passes
    // works nothing out again.
    glm::vec3 _turnFrom{0};
    glm::quat _turnStart{1, 0, 0, 0};
    float _turnAngle = 0;
    const cfg::Hearthold::AiInfo *_turnInfo = nullptr;
    bool _turnKnown = false;
    // Set by a Random group's re-pick that found the playing clip the only one it can pick, and cleared by
    // whatever changes the group, its list or the clip: the draws the next re-pick takes (-1: unknown, work
    // it out on the record), the first its interval and the second its clip (0 or 1). An idle actor whose
    // group has no interval re-picks every frame.
    std::int8_t _repickClipDraws = -1;
    float _repickMin = 0, _repickMax = 0;

    // The shadow's ground point (x, z) under feet on the mesh, kept with the feet's local positions and the
    // newest change stamp of the mesh's chain it was worked from: a resting actor's mesh and feet stay put,
    // so their matrix need not be read again. Forgotten with the mesh (a pooled one may come back at the
    // same address).
    bool _groundKnown = false;
    // The proxy's placement kept: the pose it was placed from, the newest stamp of its parent's chain then,
    // and the proxy's own stamp after it. Stamps are unique, so while the proxy still bears its stamp no one
    // has moved it, and the same pose under the same chain places it the same. Forgotten with the proxy.
    bool _placedKnown = false;
    std::uint64_t _groundStamp = 0;
    glm::vec3 _groundFeet[2]{};
    float _groundX = 0, _groundZ = 0;
    std::uint64_t _placedStamp = 0, _placedAbove = 0;
    glm::vec3 _placedPosition{0};
    glm::quat _placedRotation{1, 0, 0, 0};
};

class Actor {
public:
    using NavMeshQueryHandle = NavMeshQueryManager::NavMeshQueryHandle;
    struct MoveTarget {
        glm::vec3 target{0};
        NavMeshQueryHandle query;
    };
    struct BoneAttachment {
        std::string boneName;
        const std::string *prefabPath = nullptr; // interned by the manager
        engine::Ref<engine::GameObject> object;
    };
    struct AttachedEffect {
        const cfg::Hearthold::ActorAnimEffect *effect = nullptr;
        engine::Ref<engine::GameObject> object;
        int useCount = 0;
    };
    static constexpr float _rotationSpeed = 360;

    // Set-up by the store, which has set the index and version.
    void Init(glm::vec3 position, glm::quat rotation, float walkSpeed, float runSpeed,
              const std::string &sceneProxyPrefabPath, const std::string &meshPrefabPath, std::int32_t animTagFlags,
              const ActorAnimGroupConfig *animGroupConfig, const ActorContinuousEffectConfig *continuousEffectConfig);
    void Destroy();
    // Back to the free state: every field at its start value, list capacity kept.
    void Clear();
    ActorHandle CreateHandle() const { return {_index, _version}; }
    bool Holds(std::int32_t version) const { return _version != 0 && _version == version; }

    void SetMesh(const std::string &meshPrefabPath, bool init);
    void SetHideSceneProxy(bool hide);
    void SetMoveMode(ActorMoveMode mode);
    void SetWalkSpeed(float v);
    void SetRunSpeed(float v);
    void CalculateFinalMoveSpeed();
    std::string GetDefaultMoveAnimGroup() const;

    void MoveTo(glm::vec3 target, const std::string &moveAnimGroup, const std::string &idleAnimGroup);
    std::pair<int, NavMeshQueryHandle> AppendMoveTarget(glm::vec3 target, bool autoNext);
    std::optional<int> StartNextMoveTarget();
    void StopMove();
    void PathMove(const std::vector<glm::vec3> &path, const std::string &moveAnimGroup,
                  const std::string &idleAnimGroup);
    // In line: the nodes and walkers ask it of their actors every frame.
    bool IsMoveComplete(std::optional<int> targetIndex = std::nullopt) const;

    void AddRelatedDevZone(int devZoneId);
    void RemoveRelatedDevZone(int devZoneId);
    void AddRelatedFacility(int facilityId);
    void SetLightOff(bool isLightOff);
    // The figure's colours (ActorLooks), kept across mesh changes.
    void SetLook(std::uint32_t look);

    void Update(float deltaSimTime, float realTimeDelta, float interactionTimeDelta);
    // The same step on the frame alone, for an actor walking or standing with no behaviour, clip change or end
    // of move due: false (nothing changed) when the step needs the record, which Update then takes. rng is the
    // shared generator once a step has fetched it, so a pass over the crowd fetches it once.
    // In ActorStep.h.
    static inline bool StepAlone(ActorFrame &f, float realTimeDelta, float interactionTimeDelta, engine::Rng *&rng);

    // The queue and interaction behaviours.
    void Behavior_Queue(ActorQueue *actorQueue, const std::string &moveAnimGroup, const std::string &idleAnimGroup,
                        std::optional<ActorMoveMode> moveMode, bool keepCurrentMoveAnimGroup);
    void Behavior_Interaction(InteractionPoint *interactionPoint, InteractionTimeMode timeMode,
                              const std::string &moveAnimGroup, const std::string &idleAnimGroup,
                              const std::string &interactionAnimGroup, std::int32_t envAnimTag,
                              std::optional<ActorMoveMode> moveMode, bool showProgressBar,
                              bool canProgressBarAccelerate, const std::string &showMoveEmoji,
                              bool keepCurrentMoveAnimGroup, bool changeModOnInteraction,
                              const std::vector<int> &tenantModelList);
    void CancelBehavior();
    void CancelBehavior_Queue();
    void CancelBehavior_Interaction();
    void OnQueuePointChanged(const ActorQueuePointState &lastState, const ActorQueuePointState &newState);
    void AccelerateInteraction();
    void Update_Queue(float deltaTime);
    void Update_Interaction(float interactionTimeDelta);
    void ShowEmoji(const cfg::Hearthold::ActorEmojiInfo &emojiInfo, std::optional<float> showTime);
    void ShowEmoji(const std::string &emojiId, std::optional<float> showTime);
    void HideEmoji();
    void OnEmojiClose(ActorEmoji *emoji);
    void SetCoveredEmoji(bool isCovered);
    void ShowProgressBar(bool canAccelerate);
    void HideProgressBar();
    void SetProgressBar(float progress);
    AddImpressEffect *ShowAddImpressEffect(int impress, float showTime);

    // Animation groups, effects and bones.
    void Init_AdvancedAnim(std::int32_t animTagFlags, const ActorAnimGroupConfig *animGroupConfig,
                           const ActorContinuousEffectConfig *continuousEffectConfig);
    void Destroy_AdvancedAnim();
    void RemoveAnimTag(std::int32_t animTag);
    void CleanDynamicAnimTag() { RemoveAnimTag(_dynamicAnimTagFlags); }
    const cfg::Hearthold::ActorAnimGroup *GetAnimGroupInfo(const std::string &animGroupName) const;
    void PlayAnimGroup(const std::string &animGroupName);
    void Update_AnimGroup(float realTimeDelta);
    bool IsAnimGroupEnd() const;
    bool IsAnimEnd() const { return _skinMeshHandle.IsAnimEnd(); }
    void PlayAnim(const cfg::Hearthold::ActorAnim *anim, bool loop, bool reset);
    void PlayAnim(const std::string &animClipName, float speed = 1, bool loop = false, float transitionTime = 0,
                  bool reset = false);
    std::optional<float> CalcAnimSpeed(const cfg::Hearthold::ActorAnim &anim) const;
    void OnMoveSpeedChanged_ActorAnim();
    void SetPlayAnimSpeed(float playAnimSpeed);
    float GetPlayAnimSpeed() const { return _skinMeshHandle.PlayAnimSpeed(); }
    void EnableAnimEffect(const std::string &effectName);
    void EnableAnimEffect(const std::string &effectName, glm::vec3 position, glm::quat rotation, glm::vec3 scale);
    void DisableAnimEffect(const std::string &effectName);
    engine::GameObject *AttachToBone(const std::string &boneName, const std::string &prefabPath,
                                     glm::vec3 localPosition = glm::vec3(0),
                                     glm::quat localRotation = glm::quat(1, 0, 0, 0),
                                     glm::vec3 localScale = glm::vec3(1));
    void DetachFromBone(const std::string &boneName, const std::string &prefabPath);
    void DetachAllFromBone();

    // The slot and the actor's frame data (in the manager's frame array, same slot), then the rest of the
    // record grouped by use.
    std::int32_t _index = 0, _version = 0;
    ActorFrame *_hot = nullptr;
    float _walkSpeed = 0, _runSpeed = 0;
    ActorMoveMode _moveMode = ActorMoveMode::Walk;
    int _navTargetIndex = 0;
    int _autoNextMoveTargetIndex = 0;
    std::vector<MoveTarget> _navTargetList;
    float _animGroupParam1 = 0, _animGroupParam2 = 0;
    int _animGroupParam3 = 0;
    int _animGroupState2 = 0;
    const cfg::Hearthold::ActorAnim *_currentAnim = nullptr;
    FastSkinMeshStateHandle _skinMeshHandle;

    // Scene objects and movement, read on changes only.
    engine::Ref<ActorSceneProxy> _sceneProxy;
    std::string _meshPrefabPath;
    std::vector<BoneAttachment> _boneAttachPrefabList;
    std::string _moveAnimGroup, _moveIdleAnimGroup;
    // The last target ended without being reached (its query was given up), so nothing may place the
    // actor on it.
    bool _lastTargetGivenUp = false;

    // Animation groups, the playing row and the attached effects.
    std::int32_t _animTagFlags = 0;
    std::int32_t _dynamicAnimTagFlags = 0;
    const ActorAnimGroupConfig *_animGroupConfig = nullptr;
    const ActorContinuousEffectConfig *_continuousEffectConfig = nullptr;
    std::string _animGroup;
    std::vector<const cfg::Hearthold::AnimRandomWeight *> _animGroupRefAnimList;
    std::vector<const cfg::Hearthold::AnimRandomWeight *> _animGroupRefAnimFilterList;
    std::vector<const cfg::Hearthold::ActorAnim *> _animGroupRefAnimList2;
    std::vector<const cfg::Hearthold::ActorAnim *> _animGroupRefAnimFilterList2;
    std::vector<AttachedEffect> _animEffectDict;
    std::vector<const cfg::Hearthold::ActorAnimContinuousEffect *> _continuousAnimEffect;

    // The emoji over the actor and its row, the progress bar, and whether a speech bubble covers the emoji.
    const cfg::Hearthold::ActorEmojiInfo *_emojiInfo = nullptr;
    engine::Ref<ActorEmoji> _emoji;
    engine::Ref<ActorProgressBar> _progressBar;
    bool _coveredEmoji = false;

    // Behaviours.
    std::string _behaviorMoveAnimGroup, _behaviorIdleAnimGroup;
    std::optional<ActorMoveMode> _behaviorLastMoveMode;
    engine::Ref<ActorQueue> _targetQueue;
    NavMeshQueryHandle _queueNavQueryHandle;
    bool _hasQueueNavQuery = false;
    std::optional<int> _queuePointIndex;
    glm::quat _queueRotation{1, 0, 0, 0};
    engine::Ref<InteractionPoint> _targetInteractionPoint;
    float _targetInteractionTime = 0, _currentInteractionTime = 0;
    std::string _interactionAnimGroup;
    std::int32_t _envAnimTag = 0;
    InteractionTimeMode _interactionTimeMode = InteractionTimeMode::AnimationTime;
    bool _showProgressBar = false, _canProgressBarAccelerate = false;
    std::string _showMoveEmoji;
    bool ChangeModOnInteraction = false;
    std::vector<int> TenantModelList;
    IActorFlowNode *_currentFlowNode = nullptr;
    IInterruptSource *_currentInterruptSource = nullptr;

    // What the simulation keeps on the actor.
    std::vector<int> _relatedDevZoneIdList;
    std::vector<int> _relatedFacilityIdList;
    DevZoneModel *_tenantRoom = nullptr;
    TenantModel *_tenant = nullptr;
    bool _isLightOff = false;
    std::uint32_t _look = 0;
    bool _isTenantSpawning = false;
    std::function<float()> _getRepairTimeFun;
    DevZoneModel *_powerRepairTarget = nullptr;
    DevZoneModel *_cleanerTarget = nullptr;

private:
    void NavigationStep(float dt);
    void GiveUpCurrentTarget();
    void ReachedPathEnd();
    // Walks the path by one step; true when it reached the path's end, the frame then left as it was unless
    // `finish`.
    static bool WalkPath(ActorFrame &f, float dt, bool finish);
    static void TurnToward(ActorFrame &f, glm::vec3 point, float dt);
    // True when TurnToward would change nothing but the reached flag, which it then clears as TurnToward would.
    static inline bool TurnKept(ActorFrame &f, glm::vec3 point, float dt);
    // The next interval of a Random group, drawn from the shared generator.
    static inline float DrawInterval(engine::Rng &rng, float min, float max);
    bool UpdateAnimGroupAvailableAnimList();
    void PickAndPlayRandom(bool loop, bool reset);
    const std::vector<std::string> &AreaNames() const;
    void SetMoveGroups(const std::string &moveAnimGroup, const std::string &idleAnimGroup);
    void BehaviourCommonStart(std::optional<ActorMoveMode> moveMode, const std::string &moveAnimGroup,
                              const std::string &idleAnimGroup, bool keepCurrentMoveAnimGroup);
    void RestoreBehaviourMoveMode();
    void TakeQueuePoint(const ActorQueuePointState &state);
    void FinishInteraction();
    void UndoLookChange();
    AttachedEffect *FindEffect(const cfg::Hearthold::ActorAnimEffect *effect);
    void RemoveEffect(const cfg::Hearthold::ActorAnimEffect *effect);
    engine::GameObject *EnableAnimEffectAt(const std::string &effectName, glm::vec3 position, glm::quat rotation,
                                           glm::vec3 scale, bool setOwner);
};

inline bool Actor::IsMoveComplete(std::optional<int> targetIndex) const {
    if (_hot->_navState == ActorNavState::None)
        return true;
    if (!targetIndex)
        return false;
    return *targetIndex >= 0 && *targetIndex < static_cast<int>(_navTargetList.size()) &&
           _hot->_navState == ActorNavState::TargetComplete && _navTargetIndex >= *targetIndex;
}

} // namespace AppLogic
