#pragma once
// ActorHandle: names one actor of the actor engine by (slot index, version); version 0 names none. A plain
// value, compared and hashed by both fields, so the services below the actors (bubbles) key their models by
// it. Its operations check that the slot still holds that version and otherwise do nothing or read a
// default; only GetRef and Transform throw ("ActorHandle is invalid"). The operations are the actor engine's
// (game/actor/engine); the services below it use only the value.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class AiInfo;
class ActorAnimGroup;
class ActorEmojiInfo;
} // namespace cfg::Hearthold

namespace engine {
class Transform;
}

namespace AppLogic {

class Actor;
class IActorFlowNode;
class IInterruptSource;
class TenantModel;
class DevZoneModel;
enum class ActorBehaviorState : std::int32_t;
enum class ActorNavState : std::int32_t;
enum class ActorMoveMode : std::int32_t;
enum class InteractionTimeMode : std::int32_t;
class ActorQueue;
class InteractionPoint;
struct ActorQueuePointState;
class ActorEmoji;
class AddImpressEffect;

class ActorHandle {
public:
    ActorHandle() = default;
    ActorHandle(std::int32_t index, std::int32_t version) : _index(index), _version(version) {}

    std::int32_t Index() const { return _index; }
    std::int32_t Version() const { return _version; }
    friend bool operator==(const ActorHandle &, const ActorHandle &) = default;
    std::size_t GetHashCode() const {
        return std::hash<std::int32_t>()(_index) * 31u ^ std::hash<std::int32_t>()(_version);
    }

    // Store and record.
    bool IsValid() const;
    Actor &GetRef() const;                // throws std::logic_error "ActorHandle is invalid"
    engine::Transform *Transform() const; // the scene proxy's; throws as GetRef

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position) const;
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation) const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation) const;
    ActorBehaviorState BehaviorState() const;
    const std::vector<int> &RelatedDevZoneIdList() const; // an empty list for an invalid handle
    const std::vector<int> &RelatedFacilityIdList() const;
    void AddRelatedDevZone(int devZoneId) const;
    void RemoveRelatedDevZone(int devZoneId) const;
    void AddRelatedFacility(int facilityId) const;
    IActorFlowNode *CurrentFlowNode() const;
    void SetCurrentFlowNode(IActorFlowNode *node) const;
    IInterruptSource *CurrentInterruptSource() const;
    void SetCurrentInterruptSource(IInterruptSource *source) const;
    AppLogic::TenantModel *TenantModel() const;
    void SetTenantModel(AppLogic::TenantModel *tenant) const;
    AppLogic::DevZoneModel *TenantRoom() const;
    void SetTenantRoom(AppLogic::DevZoneModel *room) const;
    bool IsLightOff() const;
    void SetIsLightOff(bool isLightOff) const;
    void SetLook(std::uint32_t look) const;
    const cfg::Hearthold::AiInfo *AiInfo() const;
    void SetAiInfo(const cfg::Hearthold::AiInfo *info) const;
    bool IsTenantSpawning() const;
    void SetIsTenantSpawning(bool spawning) const;
    void SetGetRepairTimeFun(std::function<float()> fn) const;
    AppLogic::DevZoneModel *PowerRepairTarget() const;
    void SetPowerRepairTarget(AppLogic::DevZoneModel *zone) const;
    AppLogic::DevZoneModel *CleanerTarget() const;
    void SetCleanerTarget(AppLogic::DevZoneModel *zone) const;

    // Movement.
    void MoveTo(glm::vec3 target, const std::string &moveAnimGroup = {}, const std::string &idleAnimGroup = {}) const;
    void PathMove(const std::vector<glm::vec3> &path, const std::string &moveAnimGroup = {},
                  const std::string &idleAnimGroup = {}) const;
    void StopMove() const;
    void SetMoveMode(ActorMoveMode moveMode) const;
    bool IsMoveComplete(std::optional<int> targetIndex = std::nullopt) const;
    ActorMoveMode GetMoveMode() const;
    ActorNavState GetActorNavState() const;
    void SetHideSceneProxy(bool hide) const;

    // Animation.
    void PlayAnim(const std::string &animName, float speed = 1, bool loop = false, float transitionTime = 0,
                  bool reset = false) const;
    void SetPlayAnimSpeed(float speed) const;
    float GetPlayAnimSpeed() const;
    const cfg::Hearthold::ActorAnimGroup *GetAnimGroupInfo(const std::string &animGroupName) const;
    void PlayAnimGroup(const std::string &animGroupName) const;
    void CleanDynamicAnimTag() const;
    void EnableAnimEffect(const std::string &animEffectName, glm::vec3 position, glm::quat rotation,
                          glm::vec3 scale) const;
    void DisableAnimEffect(const std::string &animEffectName) const;

    // Behaviours: joining a queue and using an interaction point.
    void Behavior_Queue(ActorQueue *actorQueue, const std::string &moveAnimGroup, const std::string &idleAnimGroup,
                        std::optional<ActorMoveMode> moveMode, bool keepCurrentMoveAnimGroup) const;
    void Behavior_Interaction(InteractionPoint *interactionPoint, InteractionTimeMode timeMode,
                              const std::string &moveAnimGroup, const std::string &idleAnimGroup,
                              const std::string &interactionAnimGroup, std::int32_t envAnimTag,
                              std::optional<ActorMoveMode> moveMode, bool showProgressBar,
                              bool canProgressBarAccelerate, const std::string &showMoveEmoji,
                              bool keepCurrentMoveAnimGroup, bool changeModOnInteraction,
                              const std::vector<int> &tenantModelList) const;
    void CancelBehavior() const;
    void OnQueuePointChanged(const ActorQueuePointState &lastState, const ActorQueuePointState &newState) const;
    void AccelerateInteraction() const;
    std::string GetBehaviorMoveAnimGroup() const;
    ActorQueue *TargetQueue() const;
    InteractionPoint *TargetInteractionPoint() const;
    std::optional<int> QueuePointIndex() const;

    // World elements over the actor.
    void ShowEmoji(const cfg::Hearthold::ActorEmojiInfo &emojiInfo, std::optional<float> showTime = std::nullopt) const;
    void ShowEmoji(const std::string &emojiId, std::optional<float> showTime = std::nullopt) const;
    void HideEmoji() const;
    void OnEmojiClose(ActorEmoji *emoji) const;
    void SetCoveredEmoji(bool isCovered) const;
    void ShowProgressBar(bool canAccelerate) const;
    void HideProgressBar() const;
    void SetProgressBar(float progress) const;
    AddImpressEffect *ShowAddImpressEffect(int impress, float showTime) const;

private:
    Actor *Slot() const; // the record when the slot still holds this version
    std::int32_t _index = 0;
    std::int32_t _version = 0;
};

} // namespace AppLogic

template <> struct std::hash<AppLogic::ActorHandle> {
    std::size_t operator()(const AppLogic::ActorHandle &h) const noexcept { return h.GetHashCode(); }
};
