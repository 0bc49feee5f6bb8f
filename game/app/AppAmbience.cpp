/*
 * Serves as the host that the street's passers, cars and trains ask for the time, alarms,
 * templates, scene roots and new actors. Construction registers the object in three global slots
 * and destruction clears them, so it must stay alive at one address in between. Most answers are
 * passed on from the sim, the tutorial or the config, with a plain default when that source is
 * absent. The spawners are set up by InitPasserSpawners and then advanced by TickPasserSpawners,
 * while VehicleTick advances the cars. The remaining methods build one-line status texts.
 */
#include "game/app/AppAmbience.h"

#include "game/actor/ambience/DailyShowActor.h"
#include "game/actor/ambience/PasserActorSpawn.h"
#include "game/actor/ambience/PathDrivenActor.h"
#include "game/actor/ambience/TrainMove.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/graph/ActorFlowGraphModel.h"
#include "game/app/App.h"
#include "game/sim/SimManager.h"
#include "game/tutorial/TutorialManager.h"

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "game/actor/navigation/RoadNetwork.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/SimConfig.h"
#include "game/sim/SimEvents.h"
#include "game/view/daynight/DayNightManager.h"

#include "cfg/Enums.h"

#include <cstdio>

namespace NxGame::GameApp {

AppAmbience::AppAmbience(App &app) : app_(app) {
    AppLogic::PasserActorSpawn::Initialize();
    AppLogic::VehicleManager::SetHost(this);
    AppLogic::TrainMove::SetHost(this);
    AppLogic::AmbienceHost::Installed = this;
}

AppAmbience::~AppAmbience() {
    AppLogic::VehicleManager::SetHost(nullptr);
    AppLogic::TrainMove::SetHost(nullptr);
    // Cleared only if the slot still holds this object, so a host installed later is not removed
    // by an older one's destruction.
    if (AppLogic::AmbienceHost::Installed == this)
        AppLogic::AmbienceHost::Installed = nullptr;
}

AppLogic::ActorHandle AppAmbience::SpawnSpecialActionPasserActor(const Nerith::Framework::AssetPathRef &templ,
                                                                 glm::vec3 at, float speed) {
    // Without a sim nothing is spawned and the caller gets a default handle, so it should test the
    // handle before using it.
    return app_.SimManager() ? app_.SimManager()->SpawnSpecialActionPasserActor(templ, at, speed)
                             : AppLogic::ActorHandle();
}

int AppAmbience::SimHour() const { return app_.SimManager() ? app_.SimManager()->SimTimeHour() : 0; }
int AppAmbience::SimMinute() const { return app_.SimManager() ? app_.SimManager()->SimTimeMinute() : 0; }

// Without a sim the callback is discarded and never runs, and the handle is 0. Keep the hour and
// minute along with the handle: RemoveSimTimeAlarm needs all three.
int AppAmbience::AddSimTimeAlarm(int hour, int minute, std::function<void()> onAlarm) {
    return app_.SimManager() ? app_.SimManager()->AddSimTimeAlarm(hour, minute, std::move(onAlarm)) : 0;
}

void AppAmbience::RemoveSimTimeAlarm(int hour, int minute, int handle) {
    if (app_.SimManager())
        app_.SimManager()->RemoveSimTimeAlarm(hour, minute, handle);
}

// The callback gets no time with it and can read SimHour and SimMinute instead. It must not be
// empty, since it is called without a test.
Nerith::Framework::SubscriptionToken AppAmbience::SubscribeSimMinute(std::function<void()> onMinute) {
    return Nerith::Framework::EventBus::Global().Subscribe<AppLogic::SimTimeMinuteEvent>(
        [onMinute = std::move(onMinute)](AppLogic::SimTimeMinuteEvent &) { onMinute(); });
}

float AppAmbience::PasserActorDefaultAnimSpeed() const {
    const auto *config = AppLogic::SimConfig::Instance();
    // A missing config and a speed of zero or less both fall back to 0.95, so passers are never
    // given a stopped or backward animation by default. A configured 1.2 is used as it is.
    return config && config->PasserActorDefaultAnimSpeed > 0 ? config->PasserActorDefaultAnimSpeed : 0.95f;
}

namespace {
// Templates that can't be found are left out, so the result may be shorter than the list and its
// indexes need not match: three references with one unresolved give two templates. Before the
// asset service is initialised the result is empty.
std::vector<const engine::Object *> templatesOf(const std::vector<Nerith::Framework::AssetPathRef> &refs) {
    std::vector<const engine::Object *> out;
    if (Nerith::Framework::GameAssetHelper::IsInit())
        for (const auto &ref : refs)
            if (const engine::Object *templ =
                    Nerith::Framework::GameAssetHelper::FindAsset<engine::Object>(ref.GetAssetGuid(), ref._fileId).get())
                out.push_back(templ);
    return out;
}
} // namespace

std::vector<const engine::Object *> AppAmbience::TenantCarTemplates() const {
    const auto *config = AppLogic::SimConfig::Instance();
    return config ? templatesOf(config->TenantCarPrefabList) : std::vector<const engine::Object *>{};
}

std::vector<const engine::Object *> AppAmbience::DecorationCarTemplates() const {
    const auto *config = AppLogic::SimConfig::Instance();
    return config ? templatesOf(config->DecorationCarPrefabList) : std::vector<const engine::Object *>{};
}

engine::Transform *AppAmbience::AIRoot() const { return AppLogic::SimManager::AIRoot(); }
engine::Transform *AppAmbience::DecorateVehicleRoot() const { return AppLogic::SimManager::DecorateVehicleRoot(); }

bool AppAmbience::IsFirstEntryGuideRunning() const {
    return app_.IsCoreGameplayGuideRunning();
}

bool AppAmbience::IsGuideRunning() const { return app_.TutorialManager() && app_.TutorialManager()->IsGuideRunning(); }

void AppAmbience::VehicleTick() {
    // The step is the engine's frame time, not sim minutes. With no vehicle manager the frame is
    // skipped.
    if (auto *manager = AppLogic::VehicleManager::Instance)
        manager->Tick(engine::time().deltaTime);
}

std::string AppAmbience::RoadsLine() const {
    std::size_t points = 0, roads = 0;
    // Sums over every road network in the world. This searches the scene's objects on each call,
    // which suits a status line more than per-frame work.
    for (auto *network : engine::world().findObjectsOfType<RoadNetworkNavigation::RoadNetwork>()) {
        points += network->waypoints.size();
        roads += network->Roads.size();
    }
    const int driving = AppLogic::VehicleManager::Instance ? AppLogic::VehicleManager::Instance->DrivingCount() : 0;
    return "roads: " + std::to_string(points) + " way points, " + std::to_string(roads) + " roads, " +
           std::to_string(driving) + " cars driving";
}

std::string AppAmbience::TrafficLine() const {
    const auto *manager = AppLogic::VehicleManager::Instance;
    return manager ? manager->Line() : "traffic: no vehicle manager";
}

AppLogic::ActorHandle AppAmbience::SpawnPasserActor(const std::vector<glm::vec3> &path) {
    return app_.SimManager() ? app_.SimManager()->SpawnPasserActor(&path) : AppLogic::ActorHandle();
}

void AppAmbience::Despawn(AppLogic::ActorHandle actor) {
    // A handle whose actor is already gone is ignored, so a repeated despawn does nothing.
    if (auto *actors = app_.ActorManager(); actors && actor.IsValid())
        actors->Despawn(actor);
}

bool AppAmbience::IsCoreGameplayGuideCompleted() const { return app_.IsCoreGameplayGuideCompleted(); }

// The argument types choose the overload: two ints draw a whole number, two floats a fraction.
// Mixing an int with a float is ambiguous and does not compile.
float AppAmbience::Range(float min, float max) { return AppLogic::ActorFlowRandom::Range(min, max); }
int AppAmbience::Range(int min, int maxExclusive) { return AppLogic::ActorFlowRandom::Range(min, maxExclusive); }

bool AppAmbience::IsNight() const { return AppLogic::DayNightManager::CurState == AppLogic::DayNightState::Night; }

// Walks the live list, not a copy as the tick does, so an Init must not add or remove spawners.
void AppAmbience::InitPasserSpawners() {
    for (const auto &spawner : AppLogic::PasserActorSpawn::SpawnPoints)
        if (spawner)
            spawner->Init(*this);
}

void AppAmbience::TickPasserSpawners(float deltaTime, bool isNight) {
    // A lone spawner is the last the walk reads: what its tick does to the list matters to no one after it.
    const auto &points = AppLogic::PasserActorSpawn::SpawnPoints;
    // Skips the copy for this case and leaves the scratch list untouched.
    if (points.size() == 1) {
        if (AppLogic::PasserActorSpawn *spawner = points.front().get())
            spawner->Tick(deltaTime, isNight, *this);
        return;
    }
    // A copy: a passer's despawn may end a scene and its spawner with it. Taken out of the member while it
    // runs, so a nested tick copies into a list of its own.
    auto spawners = std::move(spawnerScratch_);
    // Fills the buffer taken from the member, so its old capacity is used again. A spawner added
    // during the walk is not in this copy and gets its first tick on the next call.
    spawners.assign(AppLogic::PasserActorSpawn::SpawnPoints.begin(), AppLogic::PasserActorSpawn::SpawnPoints.end());
    for (const auto &spawner : spawners)
        if (spawner)
            spawner->Tick(deltaTime, isNight, *this);
    // Cleared before it goes back, so no spawner is referenced between ticks while the capacity is
    // kept. After a nested tick this puts the outer list back in place of the inner one.
    spawners.clear();
    spawnerScratch_ = std::move(spawners);
}

std::string AppAmbience::Line() const {
    std::size_t passers = 0;
    // A null spawner is given an empty list to walk. Only handles that are still valid are
    // counted, so despawned passers drop out of the total.
    for (const auto &spawner : AppLogic::PasserActorSpawn::SpawnPoints)
        for (const auto &actor : spawner ? spawner->Actors() : std::vector<AppLogic::ActorHandle>{})
            passers += actor.IsValid() ? 1 : 0;
    std::string line = "ambience: " + std::to_string(passers) + " passers";
    for (auto *walker : engine::world().findObjectsOfType<AppLogic::PathDrivenActor>())
        line += std::string(", walker ") + (walker->Actor().IsValid() ? "on" : "off");
    for (auto *show : engine::world().findObjectsOfType<AppLogic::DailyShowActor>()) {
        char window[64];
        const auto s = show->FinalStartTime(), e = show->FinalEndTime();
        // Hours and minutes are padded to two digits, as in ", show 08:00-22:30 on". snprintf cuts
        // a longer text at the buffer's end instead of writing past it.
        std::snprintf(window, sizeof window, ", show %02d:%02d-%02d:%02d %s", s.x, s.y, e.x, e.y,
                      show->Actor().IsValid() ? "on" : "off");
        line += window;
    }
    for (auto *train : engine::world().findObjectsOfType<AppLogic::TrainMove>()) {
        char at[96];
        // Positions are rounded to one decimal, as in ", train running at 12.5 of 80.0".
        std::snprintf(at, sizeof at, ", train %s at %.1f of %.1f", train->IsWaiting() ? "waiting" : "running",
                      train->FrontWheelPos(), train->SplineLength());
        line += at;
    }
    return line;
}

} // namespace NxGame::GameApp
