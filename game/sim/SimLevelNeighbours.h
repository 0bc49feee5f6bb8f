#pragma once
// What entering and leaving a level and the clock ask of the managers around the sim. The game's answer
// calls the other managers; until they exist every hook does nothing and the tutorial pauses nothing.
#include "engine/async/Task.h"

#include <string>
#include <string_view>

namespace AppLogic {

// The other managers' level hooks and the actor halves, in the order the sim calls them.
enum class SimLevelHook {
    // Entering, after the scenes are loaded.
    BattlePassLevelLeave, ModelHighlightReset, PerformanceEntryLevelPost, TenantOnEnterLevel, PetOnLevelEnter,
    SpawnActors, TaskOnEnterLevel, DayNightOnEnterLevel, ToDoListOnLevelEnter, GameManagerInitRedPoint,
    ApartmentStarLevelOnLevelEnter, TutorialOnLevelEntry, TurntableOnEnterLevel, ScenePlotOnEnterLevel,
    // Leaving, before the scenes are unloaded.
    ClearMessagesQueue, PetOnLevelLeave, DespawnActors, ActorOnLeaveLevelPre, BattlePassOnLeaveLevelPre,
    NavMeshQueryReset, MovePointOnLeaveLevelPre, ActorQueueOnLeaveLevelPre, ToDoListOnLevelExit,
    GameManagerOnLeaveLevelPre, ApartmentStarLevelOnLevelExit, TurntableOnExitLevel,
    // Zones and facilities are bound.
    InteractionPointsReady, ActorQueueReady, MovePointsReady,
    // Start-up.
    AccountOnEnterNewLevel, AnalyticsMaxMap, NavMeshBudget,
};
std::string_view SimLevelHookName(SimLevelHook hook);

// The frame driver's steps that run in other managers, each called in its place every frame.
enum class SimDriverStep { ActorUpdate, ActorQueueUpdate, PerformanceUpdate, ModelHighlightPreviewUpdate, VehicleTick };

class SimLevelNeighbours {
public:
    virtual ~SimLevelNeighbours() = default;
    virtual void LevelHook(SimLevelHook, int /*levelId*/) {}
    virtual void DriverStep(SimDriverStep, float /*deltaSimTime*/, float /*realTimeDelta*/,
                            float /*interactionTimeDelta*/) {}
    // The tutorial: until it is built nothing is paused and the core guide reads as completed.
    virtual bool IsPauseGame() const { return false; }
    virtual bool IsPauseSimTime() const { return false; }
    virtual bool IsCoreGameplayGuideCompleted() const { return true; }
};

// Loads and releases a level's package and scenes; each load completes with false when it failed.
class SimSceneLoader {
public:
    virtual ~SimSceneLoader() = default;
    virtual engine::Task<bool> LoadPackage(std::string packageName) = 0;
    virtual void ReleasePackage(const std::string &packageName) = 0;
    virtual engine::Task<bool> LoadScene(std::string sceneName) = 0;   // additively
    virtual engine::Task<bool> UnloadScene(std::string sceneName) = 0;
    virtual engine::Task<bool> LoadNavMesh(int levelId);
};

// The game's loader: the asset service.
class AssetSimSceneLoader final : public SimSceneLoader {
public:
    engine::Task<bool> LoadPackage(std::string packageName) override;
    void ReleasePackage(const std::string &packageName) override;
    engine::Task<bool> LoadScene(std::string sceneName) override;
    engine::Task<bool> LoadNavMesh(int levelId) override;
    engine::Task<bool> UnloadScene(std::string sceneName) override;
};

} // namespace AppLogic
