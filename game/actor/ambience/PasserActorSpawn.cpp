/*
 * Runs the spawners of passers-by and registers the ambience component types. A spawner enters the
 * shared SpawnPoints list on awake and leaves it on destroy. Init draws the first interval, then
 * each Tick first despawns the actors that have finished and next counts down to a new one on a
 * randomly picked path. Type registration is reached both from a static initialiser and from a
 * startup hook, so it has to stand being called twice.
 */
#include "game/actor/ambience/PasserActorSpawn.h"

#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SplineContainer.h"
#include "engine/scene/World.h"
#include "game/framework/utility/GameUtility.h"
#include "game/actor/ambience/AmbienceHost.h"
#include "game/actor/ambience/DailyShowActor.h"
#include "game/actor/ambience/PathDrivenActor.h"
#include "game/actor/ambience/ScheduleProp.h"
#include "game/actor/ambience/SkinnedFigures.h"
#include "game/actor/ambience/TrainMove.h"

#include <algorithm>

namespace AppLogic {

std::vector<engine::Ref<PasserActorSpawn>> PasserActorSpawn::SpawnPoints;

void PasserActorSpawn::awake() {
    // Spawners that went without onDestroy leave empty references behind; they are swept out here
    // before the new one joins.
    std::erase_if(SpawnPoints, [](const engine::Ref<PasserActorSpawn> &s) { return !s; });
    SpawnPoints.emplace_back(this);
}

void PasserActorSpawn::onDestroy() {
    // The app is going: its lists go with it.
    if (Nerith::Framework::GameUtility::IsApplicationQuit())
        return;
    std::erase_if(SpawnPoints, [this](const engine::Ref<PasserActorSpawn> &s) { return !s || s.get() == this; });
}

// Removes the component at once instead of queueing it, so the splines are already gone when this
// build step returns. Tick reads only _pathList, so it does not need them.
void PasserActorSpawn::OnSimSceneBuildProcessor() {
    if (auto *splines = gameObject().getComponent<engine::SplineContainer>())
        engine::world().destroyImmediate(splines);
}

// Must come before the first Tick: _time starts at 0, so without it the first Tick that gets past
// its guards would spawn at once.
void PasserActorSpawn::Init(AmbienceHost &host) { _time = host.Range(_minSpawnInterval, _maxSpawnInterval); }

// While a guard holds, everything stands still: the countdown keeps its value, and finished actors
// stay in the list until a later Tick gets through.
void PasserActorSpawn::Tick(float deltaTime, bool isNight, AmbienceHost &host) {
    if (_pathList.empty() || !host.IsCoreGameplayGuideCompleted() || !gameObject().activeInHierarchy())
        return;
    // Runs from the back so that an erase moves only entries already looked at.
    for (std::size_t i = _actorList.size(); i-- > 0;) {
        if (_actorList[i].IsMoveComplete()) {
            host.Despawn(_actorList[i]);
            _actorList.erase(_actorList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // With the default factor 0.25, a drawn interval of 10 seconds takes 40 seconds to run out at
    // night. The factor applies per frame, so a change between day and night takes effect in the
    // middle of an interval.
    _time -= isNight ? _nightCountFactor * deltaTime : deltaTime;
    if (_time > 0)
        return;
    // The new interval replaces the remainder instead of adding to it, so one long frame yields a
    // single passer and not a burst.
    _time = host.Range(_minSpawnInterval, _maxSpawnInterval);
    const auto &path = _pathList[static_cast<std::size_t>(host.Range(0, static_cast<int>(_pathList.size())))];
    // Kept even when invalid: an invalid handle reads as a finished move and goes next tick.
    _actorList.push_back(host.SpawnPasserActor(path));
}

void PasserActorSpawn::describe(engine::data::Describe<PasserActorSpawn> &d) {
    d.base<engine::Behaviour>()
        .field("_sampleDistance", &PasserActorSpawn::_sampleDistance)
        .field("_minSpawnInterval", &PasserActorSpawn::_minSpawnInterval)
        .field("_maxSpawnInterval", &PasserActorSpawn::_maxSpawnInterval)
        .field("_nightCountFactor", &PasserActorSpawn::_nightCountFactor)
        .field("_pathList", &PasserActorSpawn::_pathList);
}

void RegisterAmbienceTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // One type stands for the whole set: if it is present, the rest were added by the same earlier
    // call. Types registered before this test would be added twice.
    if (r.find("PasserActorSpawn"))
        return;
    r.add<PasserActorSpawn>("PasserActorSpawn");
    r.add<TrainMove>("TrainMove");
    r.add<PathDrivenActor>("PathDrivenActor");
    r.add<DailyShowActor>("DailyShowActor");
    r.addEnum<MeshAnimMode>({{"Manual", MeshAnimMode::Manual}, {"Interval", MeshAnimMode::Interval}});
    r.add<ScheduleProp>("ScheduleProp");
    r.add<SequenceActor>("SequenceActor");
    r.add<MinorActor>("MinorActor");
    r.addEnum<MoveType>({{"Walk", MoveType::Walk}, {"Run", MoveType::Run}});
}

} // namespace AppLogic

extern "C" void hh_game_actor_ambience_register() { AppLogic::RegisterAmbienceTypes(); }
namespace {
// The comma expression makes the registration run while statics are initialised; the bool exists
// only to carry that call. The hook below calls the same function again at subsystem registration,
// which does nothing if the types are still there.
const bool s_ambienceTypes = (hh_game_actor_ambience_register(), true);
const engine::RuntimeInit s_ambienceRegistration(engine::StartupHook::SubsystemRegistration, "ambience types",
                                         &hh_game_actor_ambience_register);
} // namespace
