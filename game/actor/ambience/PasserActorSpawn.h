#pragma once
// A spawner of passers-by placed in a level scene: at random intervals it sends a new passer along one of
// its sampled paths and removes those that have walked theirs. At night the interval runs down slower.
// Every live spawner is listed in SpawnPoints; the sim initialises and ticks them all.
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "game/messages/ActorHandle.h"

#include <glm/vec3.hpp>

#include <vector>

namespace AppLogic {

class AmbienceHost;

class PasserActorSpawn final : public engine::Behaviour {
public:
    // References, so a spawner that went with its world (no destroy call) reads as gone.
    static std::vector<engine::Ref<PasserActorSpawn>> SpawnPoints;
    // Forgets every spawner, when the app loads.
    static void Initialize() { SpawnPoints.clear(); }

    void Init(AmbienceHost &host);
    void Tick(float deltaTime, bool isNight, AmbienceHost &host);

    const std::vector<ActorHandle> &Actors() const { return _actorList; }
    // A content-build step: the authoring splines go, the sampled paths stay.
    void OnSimSceneBuildProcessor();
    float TimeLeft() const { return _time; }

    float _sampleDistance = 0.5f;
    float _minSpawnInterval = 2;
    float _maxSpawnInterval = 25;
    float _nightCountFactor = 0.25f;
    std::vector<std::vector<glm::vec3>> _pathList;

    static void describe(engine::data::Describe<PasserActorSpawn> &d);

protected:
    void awake() override;
    void onDestroy() override;

private:
    float _time = 0;
    std::vector<ActorHandle> _actorList;
};

void RegisterAmbienceTypes();

} // namespace AppLogic
