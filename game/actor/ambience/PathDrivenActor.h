#pragma once
// One scripted actor that walks a fixed chain of path segments, once a day from a set sim time or again and
// again after random pauses; between segments it may stop and play an action. Nothing walks before the core
// guide (the loop's pause still runs down).
#include "engine/data/Dictionary.h"
#include "engine/scene/Component.h"
#include "game/actor/ambience/PassersActions.h"
#include "game/framework/utility/AssetPathRef.h"
#include "game/messages/ActorHandle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace AppLogic {

class AmbienceHost;

class PathDrivenActor final : public engine::Behaviour {
public:
    float _sampleDistance = 1;
    std::vector<Nerith::Framework::AssetPathRef> Prefab;
    bool LoopSpawn = false;
    glm::vec2 LoopSpawnInterval{5, 10};
    glm::vec2 SpawnTime{8, 30};
    float _moveSpeed = 1;
    MoveType _moveType = MoveType::Walk;
    // Key k: the action played on arriving at the end of segment k - 1.
    engine::data::Dictionary<int, PasserAction> Actions;
    std::vector<std::vector<glm::vec3>> _prePath;
    std::vector<glm::vec3> _splineList;
    std::string CommonRun = "Common_Run_01";
    std::string CommonWalk = "Common_Walk01";

    // The component's frame, with the host and the scaled frame time given (update() uses the installed host).
    void Step(AmbienceHost &host, float deltaTime);
    void OnStart(AmbienceHost &host);
    void Spawn(AmbienceHost &host);
    void Despawn(AmbienceHost &host);
    void ResetSpawnState() { _hasSpawned = false; }

    ActorHandle Actor() const { return _actor; }
    bool HasSpawned() const { return _hasSpawned; }
    bool PlayingAction() const { return _playingAction; }
    int CurrentSegment() const { return _currentSplineIndex; }
    bool IsWaitingToSpawn() const { return _isWaitingToSpawn; }
    float spawnTime() const { return SpawnTime.x + SpawnTime.y / 60.f; }

    static void describe(engine::data::Describe<PathDrivenActor> &d);

protected:
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void CheckAction(AmbienceHost &host, float deltaTime);
    void NextSegment();
    void Finish(AmbienceHost &host);
    void IntervalSpawn(AmbienceHost &host);
    void PlayMove();
    bool ShouldSpawnToday(const AmbienceHost &host) const;

    ActorHandle _actor;
    bool _hasSpawned = false;
    int _currentSplineIndex = 0;
    bool _playingAction = false;
    float _animTimer = 0;
    int _animIndex = 0;
    float _spawnTimer = 0;
    bool _isWaitingToSpawn = false;
    float _nextSpawnInterval = 0;
    std::optional<int> _midnightAlarm;
    DelayedToggles _toggles;
};

} // namespace AppLogic
