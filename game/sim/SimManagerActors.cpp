// The sim's actor side: the staff of the open level in the actor engine, the subscriptions that keep them in
// step with the troubles, and the ends of the staff graphs.
#include "game/sim/SimManager.h"

#include "cfg/TbAi.h"
#include "cfg/TbAiGlobalConfig.h"
#include "cfg/rows/AiGlobalConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/IActorFlowNode.h"
#include "game/actor/graph/ActorFlowGraphModel.h"
#include "game/actor/graph/FlowNodes.h"
#include "game/actor/points/MovePointManager.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimStaff.h"
#include "game/sim/SimTroubleEvents.h"

#include "engine/async/Task.h"

#include <random>

namespace AppLogic {

namespace {

std::optional<glm::vec3> RandomPoint(const std::vector<MovePointData *> *points) {
    if (!points || points->empty())
        return std::nullopt;
    const int i = ActorFlowRandom::Range(0, static_cast<int>(points->size()));
    return (*points)[static_cast<std::size_t>(i)]->Position;
}

// A root of actor proxies: found by name, made again when its scene object is gone (the scene that held it
// was unloaded).
engine::Transform *ActorRoot(const char *name) {
    auto &world = engine::world();
    engine::GameObject *root = world.find(name);
    if (!root)
        root = world.createObject(name);
    return &root->transform();
}

} // namespace

engine::Transform *SimManager::AIRoot() { return ActorRoot("AIRoot"); }
engine::Transform *SimManager::PasserActorRoot() { return ActorRoot("PasserActorRoot"); }
engine::Transform *SimManager::SpecialActionActorRoot() { return ActorRoot("SpecialActionActorRoot"); }
engine::Transform *SimManager::DecorateVehicleRoot() { return ActorRoot("DecorateVehicleRoot"); }

// The actor engine's answer; without an engine (tests of the sim alone) nothing is spawned.
class SimEngineStaffActors final : public SimStaffActors {
public:
    ActorHandle Spawn(int aiId, glm::vec3 position) override {
        auto *actors = ActorManager::Instance;
        if (!actors)
            return {};
        const auto *row = cfg::TableManager::Tables().TbAi().GetOrDefault(aiId);
        if (!row) {
            engine::log(engine::LogLevel::Error, "TbAi 中没有 " + std::to_string(aiId));
            return {};
        }
        ActorHandle actor = actors->Spawn(*row, position, glm::quat(1, 0, 0, 0));
        if (actor.IsValid()) {
            actor.SetAiInfo(row);
            actor.Transform()->setParent(SimManager::AIRoot(), true);
        }
        return actor;
    }
    void Despawn(ActorHandle actor) override {
        if (ActorManager::Instance && actor.IsValid())
            ActorManager::Instance->Despawn(actor);
    }
    std::optional<glm::vec3> RandomMovePointOfZone(int devZoneId) override {
        auto *points = MovePointManager::Instance;
        return points ? RandomPoint(points->FindActiveMovePointByDevZoneId(devZoneId)) : std::nullopt;
    }
    std::optional<glm::vec3> RandomMovePointOfZoneType(DevZoneType type) override {
        auto *points = MovePointManager::Instance;
        return points ? RandomPoint(points->FindActiveMovePointByDevZoneType(static_cast<std::int32_t>(type)))
                      : std::nullopt;
    }
    std::optional<glm::vec3> TaggedPosition(const std::string &tag) override {
        engine::GameObject *object = engine::world().findWithTag(tag);
        if (!object)
            return std::nullopt;
        return object->transform().position();
    }
    void StartGraph(ActorHandle actor, const std::string &behaviour) override {
        auto *actors = ActorManager::Instance;
        if (!actors || !actor.IsValid())
            return;
        if (IActorFlowNode *node = actor.CurrentFlowNode())
            node->UnControlActor(actor);
        actors->UnControlActorBySchedule(actor);
        const std::string path =
            std::string(cfg::TableManager::Tables().TbAiGlobalConfig().Data().GlobalAiBehaviorGraphPathPrefix) +
            behaviour;
        ActorFlowGraphModel *graph = actors->GetActorFlowGraph(path);
        if (!graph)
            return;
        if (EntryNode *entry = graph->DefaultEntry())
            entry->ControlActor(actor);
    }
    DevZoneModel *PowerRepairTarget(ActorHandle actor) const override { return actor.PowerRepairTarget(); }
    void SetPowerRepairTarget(ActorHandle actor, DevZoneModel *zone) override { actor.SetPowerRepairTarget(zone); }
    DevZoneModel *CleanerTarget(ActorHandle actor) const override { return actor.CleanerTarget(); }
    void SetCleanerTarget(ActorHandle actor, DevZoneModel *zone) override { actor.SetCleanerTarget(zone); }
    void AddRelatedDevZone(ActorHandle actor, int devZoneId) override { actor.AddRelatedDevZone(devZoneId); }
    void RemoveRelatedDevZone(ActorHandle actor, int devZoneId) override { actor.RemoveRelatedDevZone(devZoneId); }
    void AddRelatedFacility(ActorHandle actor, int facilityId) override { actor.AddRelatedFacility(facilityId); }
    void SetRepairTime(ActorHandle actor, std::function<float()> repairTime) override {
        actor.SetGetRepairTimeFun(std::move(repairTime));
    }
};

std::unique_ptr<SimStaffActors> SimManager::MakeEngineStaffActors() { return std::make_unique<SimEngineStaffActors>(); }

void SimManager::SetStaffActorsForTests(SimStaffActors *actors) {
    _staff = std::make_unique<SimStaff>(*this, actors ? *actors : *_engineStaffActors, _troubleNeighbours);
}

void SimManager::SubscribeActorEvents() {
    auto &bus = Nerith::Framework::EventBus::Global();
    auto keep = [this](Nerith::Framework::SubscriptionToken token) { _actorTokens.push_back(std::move(token)); };
    // The tenants' and pets' handlers take their places in this order as they come.
    keep(bus.Subscribe<DevZoneTroubleEvent>(
        [this](DevZoneTroubleEvent &e) { _staff->OnDevZoneTroubleEvent_Repairman(e.DevZoneModel); }));
    keep(bus.Subscribe<DevZoneManualTroubleEvent>([this](DevZoneManualTroubleEvent &e) {
        _staff->OnDevZoneManualTroubleEvent(GetDevZoneModelById(e.DevZoneModel ? e.DevZoneModel->Id() : 0),
                                            e.TroubleType);
    }));
    keep(bus.Subscribe<FacilityUpgradeEvent>([this](FacilityUpgradeEvent &e) {
        if (e.FacilityModel)
            _staff->OnFacilityUpgradeEvent_Repairman(*e.FacilityModel);
    }));
    keep(bus.Subscribe<FacilityUpgradeEvent>([this](FacilityUpgradeEvent &e) {
        if (e.FacilityModel)
            _staff->OnFacilityUpgradeEvent_Clerk(*e.FacilityModel);
    }));
    keep(bus.Subscribe<FacilityUpgradeEvent>([this](FacilityUpgradeEvent &e) {
        if (e.FacilityModel)
            _staff->OnFacilityUpgradeEvent_Cleanerman(*e.FacilityModel);
    }));
    keep(bus.Subscribe<DevZoneUpgradeEvent>([this](DevZoneUpgradeEvent &e) {
        if (e.DevZoneModel)
            _staff->OnDevZoneUpgradeEvent(*e.DevZoneModel);
    }));
    keep(bus.Subscribe<DevZoneUpgradeEvent>([this](DevZoneUpgradeEvent &e) {
        if (e.DevZoneModel)
            _staff->OnDevZoneUpgradeEvent_Cleanerman(*e.DevZoneModel);
    }));
    keep(bus.Subscribe<RoomGarbageStinkingEvent>(
        [this](RoomGarbageStinkingEvent &e) { _staff->OnDevZoneTroubleEvent_Cleanerman(e.DevZoneModel); }));
}

engine::Task<void> SimManager::OnEntryLevelPost_Actor() {
    if (!_actorInit) {
        _actorInit = true;
        SubscribeActorEvents();
        if (auto *actors = ActorManager::Instance; actors && !actors->AsyncInitAssetDone()) {
            auto loaded = [actors] { return actors->AsyncInitAssetDone(); };
            co_await engine::loop::waitUntil(loaded);
        }
    }
    _staff->InitSpawnManagerActor();
    _staff->InitSpawnRepairmanActor();
    _staff->InitSpawnCleanermanActor();
    _staff->InitSpawnClerkActor();
}

engine::Task<void> SimManager::OnLeaveLevelPre_Actor() {
    _staff->DespawnForLeave();
    co_await engine::loop::nextFrame();
}

void SimManager::OnEndSpecialEventNode(ActorHandle actor, SpecialEventNodeType type) {
    switch (type) {
    case SpecialEventNodeType::PowerRepair:
        _staff->OnPowerRepair(actor);
        break;
    case SpecialEventNodeType::CleanerFinish:
        _staff->OnCleanerFinish(actor);
        break;
    case SpecialEventNodeType::RepairWorkerSpawn:
        _staff->OnRepairWorkerSpawn(actor);
        break;
    case SpecialEventNodeType::ClerkWorkerSpawn:
        _staff->OnClerkWorkerSpawn(actor);
        break;
    case SpecialEventNodeType::CleanermanSpawn:
        _staff->OnCleanermanSpawn(actor);
        break;
    default:
        // Tenants' arrivals, leaves and the laundry visit come with the tenant actors.
        break;
    }
}

void SimManager::UpdateRepairmanAi(float deltaTime) { _staff->UpdateRepairmanAi(deltaTime); }
void SimManager::UpdateCleanermanAi(float deltaTime) { _staff->UpdateCleanermanAi(deltaTime); }

std::string SimManager::StaffLine() const { return "staff: " + _staff->Summary(); }

} // namespace AppLogic
