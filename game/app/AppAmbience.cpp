#include "game/app/AppAmbience.h"

#include "game/actor/ambience/PasserActorSpawn.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/graph/ActorFlowGraphModel.h"
#include "game/app/App.h"
#include "game/app/AppManagers.h"
#include "game/sim/SimManager.h"
#include "game/tutorial/TutorialManager.h"

#include "cfg/Enums.h"

namespace NxGame::GameApp {

AppLogic::ActorHandle AppAmbience::SpawnPasserActor(const std::vector<glm::vec3> &path) {
    return app_.SimManager() ? app_.SimManager()->SpawnPasserActor(&path) : AppLogic::ActorHandle();
}

void AppAmbience::Despawn(AppLogic::ActorHandle actor) {
    if (auto *actors = app_.ActorManager(); actors && actor.IsValid())
        actors->Despawn(actor);
}

bool AppAmbience::IsCoreGameplayGuideCompleted() const {
    return app_.TutorialManager() && app_.TutorialManager()->IsCoreGameplayGuideCompleted();
}

float AppAmbience::Range(float min, float max) { return AppLogic::ActorFlowRandom::Range(min, max); }
int AppAmbience::Range(int min, int maxExclusive) { return AppLogic::ActorFlowRandom::Range(min, maxExclusive); }

bool AppAmbience::IsNight() const {
    return app_.SimManager() && app_.SimManager()->CurrentDayNightType == cfg::Hearthold::DayNightType::Night;
}

void AppAmbience::InitPasserSpawners() {
    for (auto *spawner : AppLogic::PasserActorSpawn::SpawnPoints)
        spawner->Init(*this);
}

void AppAmbience::TickPasserSpawners(float deltaTime, bool isNight) {
    // A copy: a passer's despawn may end a scene and its spawner with it.
    const auto spawners = AppLogic::PasserActorSpawn::SpawnPoints;
    for (auto *spawner : spawners)
        spawner->Tick(deltaTime, isNight, *this);
}

std::string AppAmbience::Line() const {
    std::size_t passers = 0;
    for (const auto *spawner : AppLogic::PasserActorSpawn::SpawnPoints)
        for (const auto &actor : spawner->Actors())
            passers += actor.IsValid() ? 1 : 0;
    return "ambience: " + std::to_string(passers) + " passers";
}

} // namespace NxGame::GameApp
