#pragma once
// ActorManager: the actor engine. Every actor of the level is a record in one slot array, named by a
// versioned ActorHandle; a slot's version changes each time it is filled, so an old handle never reaches the
// next occupant. Spawning fills the lowest free slot (the array doubles when full), despawning clears it,
// leaving a level empties the store and keeps the version counter. Each frame Update steps every actor
// (navigation, animation group), then puts the scene proxies in place and adds their blob shadows.
// Start-up prepares the skeletons of every actor mesh; the level entry waits for them. Main thread only.
#include "game/actor/engine/Actor.h"

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cfg::Hearthold {
class AnimLibrary;
class AiBehaviorInfo;
class AiScheduleInfo;
} // namespace cfg::Hearthold

namespace Nerith::Framework {
class SubscriptionToken;
}

namespace AppLogic {

class ActorShadowsManager;
class ActorBubbleManager;
class ActorFlowGraphModel;
class ActorGraphNeighbours;
class ActorSpecialEventSink;
class AiScheduleState;
class IActorFlowNode;

// The marker on the root of the actor's scene proxy template.
class ActorSceneProxy final : public engine::Component {
public:
    static void describe(engine::data::Describe<ActorSceneProxy> &d) { d.base<engine::Component>(); }
};

// What the facility art effect reads of the simulation; the game installs it.
class ActorFacilityLookup {
public:
    virtual ~ActorFacilityLookup() = default;
    virtual bool HasFacility(int facilityId) const = 0;
    // The facility named by the first unlock condition of the facility's current level, when that condition
    // is a facility-level condition.
    virtual std::optional<int> UnlockConditionFacilityId(int facilityId) const = 0;
    virtual std::optional<int> FacilityLevel(int facilityId) const = 0;
    virtual Nerith::Framework::SubscriptionToken SubscribeFacilityUpgrade(std::function<void()> handler) = 0;
};

// What an ended interaction gives the tenant of the actor's room; the game installs it.
class ActorTenantMood {
public:
    virtual ~ActorTenantMood() = default;
    // The tenant living in the room, or null.
    virtual TenantModel *RoomTenant(DevZoneModel *room) const = 0;
    virtual void ApplyTenantMoodExpByTargetValue(TenantModel *tenant, int value) = 0;
};

class ActorManager {
public:
    static ActorManager *Instance;
    static constexpr int actorListInitCapacity = 1000;
    static constexpr const char *kSceneProxyPrefabPath = "Assets/Diduzodiz/Prefabs/People/Actor.prefab";

    ActorManager();
    ~ActorManager();
    ActorManager(const ActorManager &) = delete;
    ActorManager &operator=(const ActorManager &) = delete;

    void Init();
    ActorHandle Spawn(const cfg::Hearthold::AiInfo &aiInfo, glm::vec3 position, glm::quat rotation);
    ActorHandle Spawn(glm::vec3 position, glm::quat rotation, float walkSpeed, float runSpeed,
                      const std::string &sceneProxyPrefabPath, const std::string &meshPrefabPath,
                      std::int32_t animTagFlags, const ActorAnimGroupConfig *animGroupConfig,
                      const ActorContinuousEffectConfig *continuousEffectConfig);
    void Despawn(ActorHandle actorHandle);
    void OnLeaveLevelPre();
    ActorHandle GetLatestCreatedActor() const;
    // Ends once every skeleton preparation started by Init has completed or failed.
    engine::Routine WaitAsyncInitAsset();
    bool AsyncInitAssetDone() const;
    void Update(float deltaSimTime, float realTimeDelta, float interactionTimeDelta);
    // The last frame's interaction time, which the actors' world elements count down by.
    float InteractionTimeDelta = 0;
    static std::string GetDefaultIdleAnimGroup(const cfg::Hearthold::AiInfo *actorAiInfo);

    // The record a handle names while its slot still holds that version; null otherwise. In line: every
    // handle call asks it.
    Actor *Find(ActorHandle handle) {
        if (handle.Version() == 0 || handle.Index() < 0 || handle.Index() >= _actorListCapacity)
            return nullptr;
        Actor &a = _actorList[static_cast<std::size_t>(handle.Index())];
        return a.Holds(handle.Version()) ? &a : nullptr;
    }
    int ActorCount() const { return _actorCount; }
    int Capacity() const { return _actorListCapacity; }
    int MinFreeActorIndex() const { return _minFreeActorIndex; }
    int MaxValidActorIndex() const { return _maxValidActorIndex; }
    int NextActorVersion() const { return _nextActorVersion; }
    template <class F> void ForEachActor(F &&fn) {
        for (int i = 0; i <= _maxValidActorIndex; ++i)
            if (_actorList[static_cast<std::size_t>(i)]._version != 0)
                fn(_actorList[static_cast<std::size_t>(i)]);
    }

    // The animation groups and continuous effects of a library row, made once per row.
    const ActorAnimGroupConfig *GroupConfigOf(const cfg::Hearthold::AnimLibrary *library);
    const ActorContinuousEffectConfig *ContinuousEffectsOf(const cfg::Hearthold::AnimLibrary *library);

    // Scene objects from templates by address: one pool per template. An address without a template logs an
    // error naming it once, and gives null.
    engine::GameObject *TakeFromPool(const std::string &address, engine::Transform *parent, glm::vec3 localPosition,
                                     glm::quat localRotation);
    void GiveBackToPool(engine::GameObject *object);
    // The effect's template address (prefix + path), made once per row.
    const std::string &EffectPrefabPath(const cfg::Hearthold::ActorAnimEffect &effect);
    // One shared copy of a template address, so attachments keep no string of their own.
    const std::string &Intern(const std::string &address);

    // Behaviour graphs, loaded by address on first request and kept for the run. A missing asset logs
    // "模型路径有问题：" + address and gives null (nothing cached); so does a graph whose Init fails.
    ActorFlowGraphModel *GetActorFlowGraph(const std::string &assetPath);
    // The graph of a behaviour row: TbAiGlobalConfig.AiBehaviorGraphPathPrefix + its path, once per row.
    ActorFlowGraphModel *GetBehaviorGraph(const cfg::Hearthold::AiBehaviorInfo &behaviorInfo);
    const std::vector<ActorFlowGraphModel *> &LoadedGraphs() const { return _actorFlowGraphModelList; }
    // The graph a node belongs to, or null.
    const ActorFlowGraphModel *GraphOfNode(const IActorFlowNode *node) const;
    // Default: the game's asset service.
    void SetGraphLookup(std::function<ActorFlowGraphModel *(const std::string &)> lookup) {
        _graphLookup = std::move(lookup);
    }

    // Time-of-day schedules: one state per schedule row in use, shared by its actors.
    void ControlActorBySchedule(ActorHandle actor, const cfg::Hearthold::AiInfo &aiInfo);
    // False (and an error) for an id without a row; throws std::logic_error for an actor already under one.
    bool ControlActorByScheduleId(ActorHandle actor, int scheduleId);
    void UnControlActorBySchedule(ActorHandle actor);
    AiScheduleState *ScheduleOf(ActorHandle actor) const;
    const std::vector<std::unique_ptr<AiScheduleState>> &ScheduleStates() const { return _aiScheduleStateList; }
    float GetCurrTime() const;
    // Default: TbAiSchedule.
    void SetScheduleLookup(std::function<const cfg::Hearthold::AiScheduleInfo *(int)> lookup) {
        _scheduleLookup = std::move(lookup);
    }

    // The services around the engine, installed by the game (all optional).
    void SetGraphNeighbours(ActorGraphNeighbours *neighbours) { _graphNeighbours = neighbours; }
    ActorGraphNeighbours *GraphNeighbours() const { return _graphNeighbours; }
    void SetSpecialEventSink(ActorSpecialEventSink *sink) { _specialEventSink = sink; }
    ActorSpecialEventSink *SpecialEventSink() const { return _specialEventSink; }
    void SetShadows(ActorShadowsManager *shadows) { _shadows = shadows; }
    ActorShadowsManager *Shadows() const { return _shadows; }
    void SetBubbles(ActorBubbleManager *bubbles) { _bubbles = bubbles; }
    ActorBubbleManager *Bubbles() const { return _bubbles; }
    void SetFacilityLookup(ActorFacilityLookup *lookup) { _facilities = lookup; }
    ActorFacilityLookup *FacilityLookup() const { return _facilities; }
    void SetTenantMood(ActorTenantMood *mood) { _tenantMood = mood; }
    ActorTenantMood *TenantMood() const { return _tenantMood; }
    // The passers' mesh templates, whose skeletons Init prepares too (the sim's settings name them).
    void SetPasserMeshTemplates(std::function<std::vector<const engine::Object *>()> source) {
        _passerMeshTemplates = std::move(source);
    }
    // Default: the game's asset service.
    void SetTemplateLookup(std::function<const engine::Object *(const std::string &)> lookup);

private:
    std::vector<Actor> _actorList;
    // Slot by slot beside the records: what the frame pass reads (each record points at its own).
    std::vector<ActorFrame> _frames;
    void BindFrames();
    int _actorListCapacity = 0;
    int _actorCount = 0;
    int _minFreeActorIndex = 0;
    int _maxValidActorIndex = -1;
    int _nextActorVersion = 1;
    struct SkeletonPreparation {
        std::string skeleton;
        engine::Task<> task;
    };
    std::vector<SkeletonPreparation> _asyncInitAssetTaskList;

    // The parent of proxies, as the frame's proxy pass uses it: valid while no transform up its chain has moved.
    struct ProxyParent {
        engine::Ref<engine::Transform> transform;
        glm::mat4 worldToLocal{1};
        glm::quat inverseRotation{1, 0, 0, 0};
        std::uint64_t at = 0;
        bool kept = false;
    };
    ProxyParent _proxyParent;
    // In line in the frame's proxy pass, which asks it for every actor; a parent not kept is worked out anew
    // out of line.
    inline const ProxyParent &ProxyParentOf(engine::Transform &parent);
    const ProxyParent &ProxyParentAnew(engine::Transform &parent);

    inline void Update_Graphs(float deltaSimTime, float realTimeDelta);
    void Update_Schedule();

    std::unordered_map<std::string, ActorFlowGraphModel *> _actorFlowGraphModelMap;
    std::vector<ActorFlowGraphModel *> _actorFlowGraphModelList;
    std::unordered_map<const cfg::Hearthold::AiBehaviorInfo *, ActorFlowGraphModel *> _behaviorToFlowGraphMap;
    std::unordered_map<const IActorFlowNode *, ActorFlowGraphModel *> _nodeToGraphMap;
    std::function<ActorFlowGraphModel *(const std::string &)> _graphLookup;
    std::unordered_map<ActorHandle, AiScheduleState *> _actorToScheduleStateMap;
    std::unordered_map<const cfg::Hearthold::AiScheduleInfo *, AiScheduleState *> _scheduleInfoToStateMap;
    std::vector<std::unique_ptr<AiScheduleState>> _aiScheduleStateList;
    std::function<const cfg::Hearthold::AiScheduleInfo *(int)> _scheduleLookup;
    ActorGraphNeighbours *_graphNeighbours = nullptr;
    ActorSpecialEventSink *_specialEventSink = nullptr;

    ActorShadowsManager *_shadows = nullptr;
    ActorBubbleManager *_bubbles = nullptr;
    ActorFacilityLookup *_facilities = nullptr;
    ActorTenantMood *_tenantMood = nullptr;
    std::function<const engine::Object *(const std::string &)> _templateLookup;
    std::function<std::vector<const engine::Object *>()> _passerMeshTemplates;
    std::unordered_map<std::string, engine::Ref<engine::Object>> _templates;
    std::unordered_set<std::string> _missingTemplates;
    std::unordered_set<std::string> _interned;
    std::unordered_map<const cfg::Hearthold::ActorAnimEffect *, std::string> _effectPaths;
    std::unordered_map<const cfg::Hearthold::AnimLibrary *, std::unique_ptr<ActorAnimGroupConfig>> _groupConfigs;
    std::unordered_map<const cfg::Hearthold::AnimLibrary *, std::unique_ptr<ActorContinuousEffectConfig>>
        _effectConfigs;
};

void RegisterActorTypes();

} // namespace AppLogic
