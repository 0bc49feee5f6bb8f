// The sim's actor side: the staff of the open level in the actor engine, the subscriptions that keep them in
// step with the troubles, and the ends of the staff graphs.
#include "game/sim/SimManager.h"

#include "cfg/TbActorAnimLibrary.h"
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
#include "game/actor/points/InteractionPoint.h"
#include "game/actor/points/InteractionPointManager.h"
#include "game/actor/points/MovePointManager.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimModelEvents.h"
#include "game/framework/utility/AssetPathRef.h"
#include "game/sim/SimActorNeighbours.h"
#include "game/sim/SimConfig.h"
#include "game/sim/SimStaff.h"
#include "game/sim/SimTenantActors.h"
#include "game/sim/SimTroubleEvents.h"

#include "engine/async/Task.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace AppLogic {

namespace {

// Treats a null list and an empty one alike, so callers can hand over a manager's answer unchecked
// and get no value when a zone has no points. The entry picked is dereferenced directly, so the
// list must not hold null pointers.
std::optional<glm::vec3> RandomPoint(const std::vector<MovePointData *> *points) {
    if (!points || points->empty())
        return std::nullopt;
    // The index is only in range because Range must leave out its upper bound: with 3 points it
    // has to give 0, 1 or 2. The empty list was turned away above, so the range is not empty here.
    const int i = ActorFlowRandom::Range(0, static_cast<int>(points->size()));
    return (*points)[static_cast<std::size_t>(i)]->Position;
}

// A root of actor proxies: found by name, made again when its scene object is gone (the scene that held it
// was unloaded).
engine::Transform *ActorRoot(const char *name) {
    auto &world = engine::world();
    // Looked up by name on each call instead of cached, so a root that went with its scene is not
    // handed out again. Callers should likewise ask again rather than hold the transform across a
    // level change.
    engine::GameObject *root = world.find(name);
    if (!root)
        root = world.createObject(name);
    return &root->transform();
}

} // namespace

// Staff and residents both end up under this root, because the resident adapter spawns through the
// staff adapter. Passers and special action actors get roots of their own below.
engine::Transform *SimManager::AIRoot() { return ActorRoot("AIRoot"); }
engine::Transform *SimManager::PasserActorRoot() { return ActorRoot("PasserActorRoot"); }
engine::Transform *SimManager::SpecialActionActorRoot() { return ActorRoot("SpecialActionActorRoot"); }
engine::Transform *SimManager::DecorateVehicleRoot() { return ActorRoot("DecorateVehicleRoot"); }

// The actor engine's answer; without an engine (tests of the sim alone) nothing is spawned.
class SimEngineStaffActors final : public SimStaffActors {
public:
    // Hands back an empty handle when there is no engine or no row for the id, so callers must
    // test IsValid before they use the result. The rotation passed on is the identity quaternion,
    // so a spawned actor starts unturned.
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
            // The row set here is what ControlBySchedule later reads back through AiInfo to start
            // the actor's schedule. An actor without it is released there but given no schedule.
            actor.SetAiInfo(row);
            actor.Transform()->setParent(SimManager::AIRoot(), true);
        }
        return actor;
    }
    void Despawn(ActorHandle actor) override {
        // The engine is asked for again here, so a despawn that comes after it is gone, or with an
        // empty handle, does nothing.
        if (ActorManager::Instance && actor.IsValid())
            ActorManager::Instance->Despawn(actor);
    }
    std::optional<glm::vec3> RandomMovePointOfZone(int devZoneId) override {
        auto *points = MovePointManager::Instance;
        return points ? RandomPoint(points->FindActiveMovePointByDevZoneId(devZoneId)) : std::nullopt;
    }
    std::optional<glm::vec3> RandomMovePointOfZoneType(DevZoneType type) override {
        auto *points = MovePointManager::Instance;
        // The manager is asked with a plain 32-bit number, so the enum's underlying values have to
        // match the numbers the move points carry.
        return points ? RandomPoint(points->FindActiveMovePointByDevZoneType(static_cast<std::int32_t>(type)))
                      : std::nullopt;
    }
    std::optional<glm::vec3> TaggedPosition(const std::string &tag) override {
        engine::GameObject *object = engine::world().findWithTag(tag);
        if (!object)
            return std::nullopt;
        // The position is read at the moment of the call; an object that moves later does not
        // change an answer already given.
        return object->transform().position();
    }
    void StartGraph(ActorHandle actor, const std::string &behaviour) override {
        auto *actors = ActorManager::Instance;
        if (!actors || !actor.IsValid())
            return;
        // The actor is taken from its current node and then from its schedule before the new graph
        // gets it, so that two drivers never steer it at once. This happens before the graph is
        // looked up, so a behaviour with no graph leaves the actor released and idle.
        if (IActorFlowNode *node = actor.CurrentFlowNode())
            node->UnControlActor(actor);
        actors->UnControlActorBySchedule(actor);
        // Prefix and behaviour are joined with no separator, so the configured prefix must carry
        // its own: "Graphs/" and "Walk" give "Graphs/Walk", while "Graphs" would give
        // "GraphsWalk".
        const std::string path =
            std::string(cfg::TableManager::Tables().TbAiGlobalConfig().Data().GlobalAiBehaviorGraphPathPrefix) +
            behaviour;
        ActorFlowGraphModel *graph = actors->GetActorFlowGraph(path);
        if (!graph)
            return;
        // Control begins at the graph's default entry. A graph without one starts nothing, and the
        // actor stays released.
        if (EntryNode *entry = graph->DefaultEntry())
            entry->ControlActor(actor);
    }
    // The targets and relations below are read from and written to the actor through its handle.
    // This adapter keeps no copy, so there is nothing here to bring up to date when an actor goes.
    DevZoneModel *PowerRepairTarget(ActorHandle actor) const override { return actor.PowerRepairTarget(); }
    void SetPowerRepairTarget(ActorHandle actor, DevZoneModel *zone) override { actor.SetPowerRepairTarget(zone); }
    DevZoneModel *CleanerTarget(ActorHandle actor) const override { return actor.CleanerTarget(); }
    void SetCleanerTarget(ActorHandle actor, DevZoneModel *zone) override { actor.SetCleanerTarget(zone); }
    void AddRelatedDevZone(ActorHandle actor, int devZoneId) override { actor.AddRelatedDevZone(devZoneId); }
    void RemoveRelatedDevZone(ActorHandle actor, int devZoneId) override { actor.RemoveRelatedDevZone(devZoneId); }
    void AddRelatedFacility(ActorHandle actor, int facilityId) override { actor.AddRelatedFacility(facilityId); }
    // Takes a function rather than a number, so the time can be worked out when it is asked for
    // instead of when it is set. Whatever the function captures must stay alive for as long as the
    // actor may call it.
    void SetRepairTime(ActorHandle actor, std::function<float()> repairTime) override {
        actor.SetGetRepairTimeFun(std::move(repairTime));
    }
    bool ZoneHasInteractionPoint(int devZoneId, const std::string &tag) const override {
        auto *points = InteractionPointManager::Instance;
        if (!points)
            return false;
        // Assigning a fresh query wipes every field left from the last ask, and clearing the
        // results keeps an earlier zone's points from matching. Both vectors keep their capacity,
        // so repeated asks need few allocations.
        _query.assign(1, InteractionPointQuery{});
        _query.front().Type = InteractionPointQueryType::Tag;
        _query.front().Tag = tag;
        _found.clear();
        points->Query(_query, _found);
        // The query selects by tag alone, so points of other zones come back too and the zone is
        // checked here. A point with no DevZoneId belongs to no zone and is skipped; the optional
        // is tested before it is read.
        return std::any_of(_found.begin(), _found.end(), [devZoneId](const InteractionPoint *p) {
            return p->DevZoneId && *p->DevZoneId == devZoneId;
        });
    }

private:
    // Kept between the sweeps' asks.
    mutable std::vector<InteractionPointQuery> _query;
    // Mutable because ZoneHasInteractionPoint is const yet fills both buffers. Their contents mean
    // nothing between calls, and two calls on one object must not overlap.
    mutable std::vector<InteractionPoint *> _found;
};

// The class is known only in this source file, so the caller owns it through the interface.
std::unique_ptr<SimStaffActors> SimManager::MakeEngineStaffActors() { return std::make_unique<SimEngineStaffActors>(); }

// Tenants and pets: the same spawn under the actor root, their schedules and their rooms' points.
class SimEngineResidentActors final : public SimResidentActors {
public:
    ActorHandle Spawn(int aiId, glm::vec3 position) override { return _spawner.Spawn(aiId, position); }
    void Despawn(ActorHandle actor) override { _spawner.Despawn(actor); }
    // Takes the first active point, not a random one as the staff side does, so the answer stays
    // the same while the zone's list keeps its order.
    std::optional<glm::vec3> FirstMovePointOfZone(int devZoneId) override {
        auto *points = MovePointManager::Instance;
        const auto *list = points ? points->FindActiveMovePointByDevZoneId(devZoneId) : nullptr;
        if (!list || list->empty())
            return std::nullopt;
        return list->front()->Position;
    }
    std::optional<glm::vec3> PetSpawnPoint(int devZoneId) override {
        auto *points = InteractionPointManager::Instance;
        if (!points)
            return std::nullopt;
        InteractionPointQuery query;
        query.Type = InteractionPointQueryType::DevZoneId;
        query.DevZoneId = devZoneId;
        std::vector<InteractionPoint *> found;
        points->Query({query}, found);
        std::optional<glm::vec3> at;
        for (InteractionPoint *point : found) {
            const auto tags = point->Tags();
            // Only a point whose single tag is the pet spawn tag counts; one that carries a second
            // tag is passed over. The loop does not stop at a match, so the last one wins: of
            // three points where the first and third qualify, the third's position is returned.
            if (tags.size() == 1 && tags.front() == SimTenantActors::PetSpawnPointTag)
                at = point->transform().position();
        }
        return at;
    }
    void StartGraph(ActorHandle actor, const std::string &behaviour) override { _spawner.StartGraph(actor, behaviour); }
    void ControlBySchedule(ActorHandle actor) override {
        // The actor is released even if it has no AiInfo, in which case no schedule follows.
        // ControlByScheduleId needs no row, since its caller names the schedule.
        auto *actors = Release(actor);
        if (actors && actor.AiInfo())
            actors->ControlActorBySchedule(actor, *actor.AiInfo());
    }
    void ControlByScheduleId(ActorHandle actor, int scheduleId) override {
        if (auto *actors = Release(actor))
            actors->ControlActorByScheduleId(actor, scheduleId);
    }
    // Drops the schedule only. Unlike Release, it leaves a flow node that holds the actor in
    // control.
    void UnControlBySchedule(ActorHandle actor) override {
        if (auto *actors = ActorManager::Instance; actors && actor.IsValid())
            actors->UnControlActorBySchedule(actor);
    }
    void SetResident(ActorHandle actor, DevZoneModel *room, TenantModel *tenant) override {
        if (!actor.IsValid())
            return;
        // Only the zone relation needs a room to take an id from. Room and tenant are then set
        // even when null, so a call with nulls overwrites what the actor held before.
        if (room)
            actor.AddRelatedDevZone(room->Id());
        actor.SetTenantRoom(room);
        actor.SetTenantModel(tenant);
    }
    DevZoneModel *TenantRoom(ActorHandle actor) const override { return actor.TenantRoom(); }
    bool IsTenantSpawning(ActorHandle actor) const override { return actor.IsTenantSpawning(); }
    void SetIsTenantSpawning(ActorHandle actor, bool spawning) override { actor.SetIsTenantSpawning(spawning); }
    bool IsLightOff(ActorHandle actor) const override { return actor.IsLightOff(); }
    glm::vec3 Position(ActorHandle actor) const override { return actor.Position(); }
    void SetPosition(ActorHandle actor, glm::vec3 position) override { actor.SetPosition(position); }

private:
    // The actor's node lets it go and its schedule (if any) drops it; a schedule taken again re-enters its
    // block.
    static ActorManager *Release(ActorHandle actor) {
        // A null result tells the caller that nothing was released and that no schedule may be
        // started. Otherwise the manager comes back ready for the next call, which saves the
        // callers a second check.
        auto *actors = ActorManager::Instance;
        if (!actors || !actor.IsValid())
            return nullptr;
        if (IActorFlowNode *node = actor.CurrentFlowNode())
            node->UnControlActor(actor);
        actors->UnControlActorBySchedule(actor);
        return actors;
    }
    // Spawning, despawning and starting graphs go through this staff adapter, so its checks and
    // its order of release hold for residents too.
    SimEngineStaffActors _spawner;
};

std::unique_ptr<SimResidentActors> SimManager::MakeEngineResidentActors() {
    return std::make_unique<SimEngineResidentActors>();
}

// Null brings the engine's adapter back. The whole SimStaff is rebuilt, so its earlier state is
// lost. A double passed in remains the caller's property and must outlive its use here.
void SimManager::SetStaffActorsForTests(SimStaffActors *actors) {
    _staff = std::make_unique<SimStaff>(*this, actors ? *actors : *_engineStaffActors, _troubleNeighbours);
}

void SimManager::SetResidentActorsForTests(SimResidentActors *actors) {
    _tenantActors = std::make_unique<SimTenantActors>(*this, actors ? *actors : *_engineResidentActors);
}

// Has to be called before the first level entry: the contract and pet subscriptions are made once,
// and only if the neighbours are present then. The passer calls read the pointer anew each time.
void SimManager::SetActorNeighbours(SimActorNeighbours *neighbours) { _actorNeighbours = neighbours; }

bool SimManager::IsTenantSpawning(int tenantId) const { return _tenantActors->IsTenantSpawning(tenantId); }
bool SimManager::CheckTenantIsInLeaving(int tenantId) const { return _tenantActors->CheckTenantIsInLeaving(tenantId); }
bool SimManager::IsTenantLightOff(int tenantId) const { return _tenantActors->IsTenantLightOff(tenantId); }

// The actor side's handlers, in the order that decides who runs first on one event: the tenants react to an
// outage before a repairman is sent, and a cleaner is sent to stinking garbage before the tenant reacts.
void SimManager::SubscribeActorEvents() {
    auto &bus = Nerith::Framework::EventBus::Global();
    // The tokens move into a member so that they outlast this function. The handlers capture the
    // manager itself, so it must not go away while they are still subscribed.
    auto keep = [this](Nerith::Framework::SubscriptionToken token) { _actorTokens.push_back(std::move(token)); };
    const auto &config = cfg::TableManager::Tables().TbAiGlobalConfig().Data();
    // Fetches the tenant side when an event arrives, not when it is subscribed.
    // SetResidentActorsForTests may replace the object, and a pointer captured here would then
    // dangle.
    auto tenantsNow = [this] { return _tenantActors.get(); };
    if (_actorNeighbours) {
        keep(_actorNeighbours->SubscribeSignTenantContract(
            [tenantsNow](int zone, int tenant) { tenantsNow()->OnSignTenantContractEvent(zone, tenant); }));
        keep(_actorNeighbours->SubscribeUnSignTenantContract([tenantsNow](int zone, int tenant, bool force) {
            tenantsNow()->OnUnSignTenantContractEvent(zone, tenant, force);
        }));
        keep(_actorNeighbours->SubscribePetSign(
            [tenantsNow](int zone, int pet) { tenantsNow()->OnPetSignEvent(zone, pet); }));
        keep(_actorNeighbours->SubscribePetUnSign(
            [tenantsNow](int zone, int pet) { tenantsNow()->OnPetUnSignEvent(zone, pet); }));
    }
    // Copied into strings that the handlers capture by value, so they do not depend on the local
    // config reference or on the table behind it.
    const std::string powerFailure = config.TenantPowerFailureBehavior, noPet = config.NoPetBehavior,
                      protest = config.TenantRoomReqProtestBehavior, garbage = config.TenantGarbageFailureBehavior;
    keep(bus.Subscribe<DevZoneTroubleEvent>([tenantsNow, powerFailure](DevZoneTroubleEvent &e) {
        // This event carries more than one kind of trouble, and the tenants answer only a power
        // outage. The repairman's handler for the same event, further down, has no such filter and
        // is called for each kind.
        if (e.TroubleType == TroubleType::PowerOutage)
            tenantsNow()->OnTroubleStart_Tenant(e.DevZoneModel, powerFailure);
    }));
    keep(bus.Subscribe<DevZoneNoPetProtestTroubleEvent>([tenantsNow, noPet](DevZoneNoPetProtestTroubleEvent &e) {
        if (e.TroubleType == TroubleType::NoPetProtest)
            tenantsNow()->OnTroubleStart_Tenant(e.DevZoneModel, noPet);
    }));
    keep(bus.Subscribe<RoomReqProtestEvent>([tenantsNow, protest](RoomReqProtestEvent &e) {
        if (e.TroubleType == TroubleType::TenantReqProtest)
            tenantsNow()->OnTroubleStart_Tenant(e.DevZoneModel, protest);
    }));
    keep(bus.Subscribe<DevZonePetSickTroubleEvent>([tenantsNow](DevZonePetSickTroubleEvent &e) {
        if (e.TroubleType == TroubleType::PetSick)
            tenantsNow()->OnDevZonePetSickTroubleEvent(e.DevZoneModel);
    }));
    keep(bus.Subscribe<DevZoneTroubleEvent>(
        [this](DevZoneTroubleEvent &e) { _staff->OnDevZoneTroubleEvent_Repairman(e.DevZoneModel); }));
    // Finishing needs no behaviour name, so four different finish events lead to the same tenant
    // method. Pet sickness is the exception and has its own pair of start and finish handlers.
    keep(bus.Subscribe<DevZoneTroubleFinishEvent>(
        [tenantsNow](DevZoneTroubleFinishEvent &e) { tenantsNow()->OnTroubleFinish_Tenant(e.DevZoneModel); }));
    keep(bus.Subscribe<DevZoneNoPetProtestTroubleFinishEvent>([tenantsNow](DevZoneNoPetProtestTroubleFinishEvent &e) {
        tenantsNow()->OnTroubleFinish_Tenant(e.DevZoneModel);
    }));
    keep(bus.Subscribe<RoomReqProtestTroubleFinishEvent>([tenantsNow](RoomReqProtestTroubleFinishEvent &e) {
        tenantsNow()->OnTroubleFinish_Tenant(e.DevZoneModel);
    }));
    keep(bus.Subscribe<RoomGarbageTroubleFinishEvent>(
        [tenantsNow](RoomGarbageTroubleFinishEvent &e) { tenantsNow()->OnTroubleFinish_Tenant(e.DevZoneModel); }));
    keep(bus.Subscribe<DevZonePetSickTroubleFinishEvent>([tenantsNow](DevZonePetSickTroubleFinishEvent &e) {
        tenantsNow()->OnDevZonePetSickTroubleFinishEvent(e.DevZoneModel);
    }));
    keep(bus.Subscribe<DevZoneManualTroubleEvent>([this](DevZoneManualTroubleEvent &e) {
        // The model is looked up again by its id instead of being passed on from the event. An
        // event without a model asks for id 0, so the staff method gets whatever the lookup
        // returns for that.
        _staff->OnDevZoneManualTroubleEvent(GetDevZoneModelById(e.DevZoneModel ? e.DevZoneModel->Id() : 0),
                                            e.TroubleType);
    }));
    keep(bus.Subscribe<FacilityUpgradeEvent>([this](FacilityUpgradeEvent &e) {
        // The staff methods take a reference, so an event without a model has to be dropped here.
        // The same test guards the other upgrade handlers.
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
    keep(bus.Subscribe<RoomGarbageStinkingEvent>([tenantsNow, garbage](RoomGarbageStinkingEvent &e) {
        tenantsNow()->OnTroubleStart_Tenant(e.DevZoneModel, garbage);
    }));
    keep(bus.Subscribe<DevZoneUpgradeEvent>([tenantsNow](DevZoneUpgradeEvent &e) {
        if (e.DevZoneModel)
            tenantsNow()->OnDevZoneUpgradeEvent_TenantSpecialAi(*e.DevZoneModel);
    }));
}

engine::Task<void> SimManager::OnEntryLevelPost_Actor() {
    if (!_actorInit) {
        // Set before the wait below, so a second entry during the suspension does not subscribe
        // the handlers twice. Later entries skip this block and go straight to spawning.
        _actorInit = true;
        SubscribeActorEvents();
        if (auto *actors = ActorManager::Instance; actors && !actors->AsyncInitAssetDone()) {
            // A named local lives in the coroutine's frame and so stays valid across the
            // suspension. It holds the raw manager pointer, which must remain alive until the
            // assets are loaded.
            auto loaded = [actors] { return actors->AsyncInitAssetDone(); };
            co_await engine::loop::waitUntil(loaded);
        }
    }
    // Runs on every level entry, after the subscriptions, so events raised while spawning already
    // find their handlers. On the first entry it also waits for the engine's assets, if there is
    // an engine.
    _tenantActors->InitSpawnTenantActor();
    _staff->InitSpawnManagerActor();
    _staff->InitSpawnRepairmanActor();
    _staff->InitSpawnCleanermanActor();
    _staff->InitSpawnClerkActor();
    InitPasserActor();
    _tenantActors->InitSpawnPet();
}

void SimManager::InitPasserActor() {
    if (_actorNeighbours)
        _actorNeighbours->InitPasserSpawners();
}

void SimManager::UpdatePasserActor(float deltaTime) {
    // Night is asked for on each tick, so the spawners follow a change of day without being told.
    if (_actorNeighbours)
        _actorNeighbours->TickPasserSpawners(deltaTime, _actorNeighbours->IsNight());
}

namespace {

// A passer or scripted actor: no AiInfo row, the animation library's row 0, under its root; its walk sets the
// pace of its animation.
ActorHandle SpawnAmbienceActor(const std::string &mesh, glm::vec3 at, float speed, engine::Transform *root) {
    auto *actors = ActorManager::Instance;
    // Row 0 supplies both the group config and the continuous effects passed to the spawn. If it
    // is missing, no actor is made.
    const auto *library = cfg::TableManager::Tables().TbActorAnimLibrary().GetOrDefault(0);
    if (!actors || !library)
        return {};
    ActorHandle actor = actors->Spawn(at, glm::quat(1, 0, 0, 0), speed, speed, ActorManager::kSceneProxyPrefabPath,
                                      mesh, 0, actors->GroupConfigOf(library), actors->ContinuousEffectsOf(library));
    if (!actor.IsValid())
        return actor;
    actor.Transform()->setParent(root, true);
    const auto *config = SimConfig::Instance();
    // The pace at which the animation plays at normal speed. A missing config or a value of zero
    // or less falls back to 0.95, which also keeps the division below from dividing by zero.
    const float animSpeed = config && config->PasserActorDefaultAnimSpeed > 0 ? config->PasserActorDefaultAnimSpeed : 0.95f;
    // Scales the animation with the walk so that the feet keep up: at the fallback of 0.95, a
    // speed of 1.9 plays it at twice the normal rate.
    actor.SetPlayAnimSpeed(speed / animSpeed);
    return actor;
}

} // namespace

ActorHandle SimManager::SpawnPasserActor(const std::vector<glm::vec3> *path) {
    const auto *config = SimConfig::Instance();
    // Each missing input gives an empty handle rather than an error. The checks for an empty path
    // and an empty prefab list also protect front() and the random index below.
    if (!path || path->empty() || !config || config->PasserActorPrefabList.empty())
        return {};
    const auto &list = config->PasserActorPrefabList;
    const auto &mesh = list[static_cast<std::size_t>(ActorFlowRandom::Range(0, static_cast<int>(list.size())))];
    const auto meshPath = mesh.FindAssetPath();
    // A prefab that yields no path ends the attempt; no other entry of the list is tried in its
    // place.
    if (!meshPath)
        return {};
    const float walkSpeed = ActorFlowRandom::Range(1.2f, 2.6f);
    // The actor appears on the path's first point and then gets the whole path, that point
    // included. The random speed sets both its walk and its animation rate.
    ActorHandle actor = SpawnAmbienceActor(*meshPath, path->front(), walkSpeed, PasserActorRoot());
    if (actor.IsValid())
        actor.PathMove(*path);
    return actor;
}

ActorHandle SimManager::SpawnSpecialActionPasserActor(const Nerith::Framework::AssetPathRef &meshTemplate,
                                                      glm::vec3 spawnPoint, float speed) {
    const auto meshPath = meshTemplate.FindAssetPath();
    // No path is given to the actor, so it stands at the spawn point until the caller moves it. A
    // template without an asset path gives an empty handle.
    return meshPath ? SpawnAmbienceActor(*meshPath, spawnPoint, speed, SpecialActionActorRoot()) : ActorHandle();
}

engine::Task<void> SimManager::OnLeaveLevelPre_Actor() {
    _staff->DespawnForLeave();
    // Whoever awaits this task resumes only on a later frame, after the staff have been told to
    // despawn.
    co_await engine::loop::nextFrame();
}

void SimManager::OnEndSpecialEventNode(ActorHandle actor, SpecialEventNodeType type) {
    // Sends the actor whose graph reached a special event node to the side that looks after it,
    // tenants or staff. The method gets only the actor, so it must find the zone or tenant from
    // that.
    switch (type) {
    case SpecialEventNodeType::SpawnTenantActor:
        _tenantActors->OnSpawnTenantActor(actor);
        break;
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
    case SpecialEventNodeType::TenantLeaveFinished:
        _tenantActors->OnTenantLeaveFinished(actor);
        break;
    case SpecialEventNodeType::ForceGoToBathRoom:
        _tenantActors->OnForceGoToBathRoom(actor);
        break;
    default:
        // A new node type needs a case above, or the first graph that reaches it throws here.
        throw std::out_of_range("type");
    }
}

void SimManager::UpdateRepairmanAi(float deltaTime) { _staff->UpdateRepairmanAi(deltaTime); }
void SimManager::UpdateCleanermanAi(float deltaTime) { _staff->UpdateCleanermanAi(deltaTime); }

std::string SimManager::StaffLine() const {
    return "staff: " + _staff->Summary() + "; " + _tenantActors->Summary();
}

} // namespace AppLogic
