/*
 * Keeps a handle for every tenant and pet actor it spawns and decides which behaviour graph or
 * schedule drives each one. Spawning records the handle in a map keyed by tenant or pet id; later
 * events look the actor up there and do nothing when it is absent. A signed tenant passes from
 * arriving (spawning flag set) to resident (schedule or trouble graph), and on unsigning moves out
 * of the map into the leaving list until its leave graph ends. While the flag is set, trouble
 * events do not touch the tenant; OnSpawnTenantActor clears it and then chooses from the state the
 * room has at that moment.
 */
#include "game/sim/SimTenantActors.h"

#include "cfg/TbAiGlobalConfig.h"
#include "cfg/TbTenantsData.h"
#include "cfg/rows/AiGlobalConfig.h"
#include "cfg/rows/Tenant.h"
#include "engine/core/Log.h"
#include "game/actor/engine/ActorLooks.h"
#include "game/config/TableManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"

#include <algorithm>

namespace AppLogic {

namespace {

const cfg::Hearthold::AiGlobalConfig &AiConfig() { return cfg::TableManager::Tables().TbAiGlobalConfig().Data(); }

// Version 0 marks a handle for which nothing was spawned. Callers test this before they store the
// handle or start a behaviour on it.
bool Spawned(ActorHandle actor) { return actor.Version() != 0; }

} // namespace

int SimTenantActors::TenantAi(int tenantId) {
    const auto *row = cfg::TableManager::Tables().TbTenantsData().GetOrDefault(tenantId);
    // A tenant id without a row gives AI id 0 instead of failing; the result goes straight to
    // Spawn.
    return row ? row->Ai : 0;
}

// The tenant trouble list, in its order.
std::optional<std::string> SimTenantActors::TroubleBehaviour(const DevZoneModel &room) {
    // The first match wins, so the order of the tests is the priority: a room with both a power
    // outage and garbage gets the power-failure graph.
    const auto &config = AiConfig();
    if (room.IsInPowerOutage())
        return std::string(config.TenantPowerFailureBehavior);
    if (room.IsInGarbage())
        return std::string(config.TenantGarbageFailureBehavior);
    if (room.IsInPetSick())
        return std::string(config.PetSickTenantBehavior);
    if (room.IsInNoPetProtest())
        return std::string(config.NoPetBehavior);
    if (room.IsInRoomReqProtestTrouble())
        return std::string(config.TenantRoomReqProtestBehavior);
    return std::nullopt;
}

void SimTenantActors::ChooseTroubleGraph(ActorHandle actor, const DevZoneModel &room) {
    // Tested before the list, because an empty TroubleBehaviour alone cannot tell "no trouble"
    // from "a trouble without a graph"; only the former goes back to the schedule.
    if (!room.IsInTroubleState()) {
        _actors.ControlBySchedule(actor);
        return;
    }
    // Network and water outages have no tenant graph: the actor stays where it is.
    if (auto behaviour = TroubleBehaviour(room))
        _actors.StartGraph(actor, *behaviour);
}

void SimTenantActors::HandBack(ActorHandle actor) { _actors.ControlBySchedule(actor); }

// --- Tenants.

ActorHandle SimTenantActors::SpawnTenantActor(DevZoneModel &room, std::optional<glm::vec3> spawnPoint) {
    // Creates and records the actor but starts no behaviour, so each caller must hand it to a
    // graph or schedule afterwards. Without a spawn point it is put at FarPosition, which
    // OnSpawnTenantActor later recognises. A failed spawn returns early and leaves the map and the
    // room unchanged.
    const int tenantId = room.SignTenantId();
    ActorHandle actor = _actors.Spawn(TenantAi(tenantId), spawnPoint.value_or(FarPosition));
    if (!Spawned(actor))
        return actor;
    _actors.SetResident(actor, &room, room.TenantModel ? room.TenantModel->ActorTenantModel() : nullptr);
    actor.SetLook(ActorLooks::Tenant(tenantId));
    _tenantActorMap[tenantId] = actor;
    if (room.RefController) room.RefController->AddDoorRelatedActor(actor);
    // The room keeps the handle as a plain (index, version) pair; OnUnSignTenantContractEvent
    // resets it.
    room.ActorHandle = std::pair(actor.Index(), actor.Version());
    return actor;
}

void SimTenantActors::InitSpawnTenantActor() {
    // The three containers describe the same tenants and are emptied together. A leave still
    // listed here is forgotten, so a later OnTenantLeaveFinished for that actor finds no entry and
    // returns.
    _tenantActorMap.clear();
    _tenantUnSingIds.clear();
    _leavingActors.clear();
    for (DevZoneModel *room : _sim.GetAllHaveTenantDevZoneList()) {
        if (!room->IsSignTalent())
            continue;
        // A room without a move point gets no actor at all. The others are placed directly in
        // their room without the spawning flag, so their schedule or trouble graph can start at
        // once.
        auto at = _actors.FirstMovePointOfZone(room->Id());
        if (!at)
            continue;
        ActorHandle actor = SpawnTenantActor(*room, at);
        if (Spawned(actor))
            ChooseTroubleGraph(actor, *room);
    }
}

// Finds arriving and resident tenants, but not leaving ones, since unsigning erases the entry. The
// handle is returned as a copy and stays usable if the map changes.
std::optional<ActorHandle> SimTenantActors::TryGetTenantActor(int tenantId) const {
    auto it = _tenantActorMap.find(tenantId);
    if (it == _tenantActorMap.end())
        return std::nullopt;
    return it->second;
}

bool SimTenantActors::IsTenantSpawning(int tenantId) const {
    auto actor = TryGetTenantActor(tenantId);
    return actor && _actors.IsTenantSpawning(*actor);
}

bool SimTenantActors::CheckTenantIsInLeaving(int tenantId) const { return _tenantUnSingIds.count(tenantId) > 0; }

bool SimTenantActors::IsTenantLightOff(int tenantId) const {
    auto actor = TryGetTenantActor(tenantId);
    return actor && _actors.IsLightOff(*actor);
}

void SimTenantActors::OnSignTenantContractEvent(int devZoneId, int tenantId) {
    DevZoneModel *room = _sim.GetDevZoneModelByIdAllLevel(devZoneId);
    // The lookup is not limited to the current level, hence the level comparison. The tenant id is
    // compared too, so an event that no longer matches the room's contract spawns nobody.
    if (!room || room->Info.Level != _sim.TargetLevelId() || room->SignTenantId() != tenantId)
        return;
    ActorHandle actor = SpawnTenantActor(*room, std::nullopt);
    if (!Spawned(actor))
        return;
    // Set before the graph starts: if the graph reported its end at once, setting the flag
    // afterwards would leave the tenant marked as arriving.
    _actors.SetIsTenantSpawning(actor, true);
    _actors.StartGraph(actor, AiConfig().TenantSpawnBehavior);
}

void SimTenantActors::OnUnSignTenantContractEvent(int devZoneId, int tenantId, bool isForceLeave) {
    auto it = _tenantActorMap.find(tenantId);
    if (it == _tenantActorMap.end())
        return;
    // Copied, not referenced: the map entry is erased below while the handle is still needed for
    // the leaving list.
    const ActorHandle actor = it->second;
    _actors.UnControlBySchedule(actor);
    if (DevZoneModel *room = _sim.GetDevZoneModelByIdAllLevel(devZoneId))
        room->ActorHandle.reset();
    const auto &config = AiConfig();
    _actors.StartGraph(actor, isForceLeave ? config.TenantForceLeaveBehavior : config.TenantLeaveBehavior);
    // From here lookups by tenant id miss the actor, so a trouble event cannot interrupt the leave
    // graph. CheckTenantIsInLeaving answers true until OnTenantLeaveFinished removes the id.
    _tenantActorMap.erase(tenantId);
    _tenantUnSingIds.insert(tenantId);
    _leavingActors.emplace_back(actor, tenantId);
}

void SimTenantActors::OnDevZoneUpgradeEvent_TenantSpecialAi(const DevZoneModel &zone) {
    if (zone.Id() != SharedRoomDevZoneId)
        return;
    for (DevZoneModel *room : _sim.DevZoneRoomModelList()) {
        if (!room->IsSignTalent() || !room->TenantModel)
            continue;
        const int tenantId = room->SignTenantId();
        // An arriving tenant is only flagged, so its arrival graph is not cut short.
        // OnSpawnTenantActor reads the flag and starts the same shared-room schedule then.
        if (IsTenantSpawning(tenantId)) {
            room->TenantModel->SetForceGotoBatchRoom(true);
            continue;
        }
        if (auto actor = TryGetTenantActor(tenantId))
            _actors.ControlByScheduleId(*actor, SharedRoomScheduleId);
    }
}

// --- Pets.

ActorHandle SimTenantActors::SpawnPet(DevZoneModel &room, std::optional<glm::vec3> spawnPoint) {
    if (!room.PetModel)
        return {};
    ActorHandle actor = _actors.Spawn(room.PetModel->AiId(), spawnPoint.value_or(FarPosition));
    if (!Spawned(actor))
        return actor;
    // A pet is tied to its room but has no tenant model, hence the null.
    _actors.SetResident(actor, &room, nullptr);
    actor.SetLook(ActorLooks::Pet(room.PetModel->PetId()));
    _petActorMap[room.PetModel->PetId()] = actor;
    if (room.RefController) room.RefController->AddDoorRelatedActor(actor);
    return actor;
}

void SimTenantActors::InitSpawnPet() {
    _petActorMap.clear();
    for (DevZoneModel *room : _sim.DevZoneModelListHasPet()) {
        auto at = _actors.PetSpawnPoint(room->Id());
        if (!at) {
            engine::log(engine::LogLevel::Error, "找不到宠物刷新点" + std::to_string(room->Id()));
            continue;
        }
        ActorHandle actor = SpawnPet(*room, at);
        if (!Spawned(actor))
            continue;
        // Among the room's troubles only pet sickness changes what the pet does at level entry; in
        // any other trouble it follows its schedule.
        if (room->IsInPetSick())
            _actors.StartGraph(actor, AiConfig().PetSickPetBehavior);
        else
            _actors.ControlBySchedule(actor);
    }
}

std::optional<ActorHandle> SimTenantActors::TryGetPetActor(int petId) const {
    auto it = _petActorMap.find(petId);
    if (it == _petActorMap.end())
        return std::nullopt;
    return it->second;
}

void SimTenantActors::OnPetSignEvent(int devZoneId, int petId) {
    DevZoneModel *room = _sim.GetDevZoneModelByIdAllLevel(devZoneId);
    if (!room || room->Info.Level != _sim.TargetLevelId() || !room->PetModel || room->PetModel->PetId() != petId)
        return;
    // A pet has no arrival phase: it appears at the spawn point inside its room and goes on its
    // schedule immediately.
    auto at = _actors.PetSpawnPoint(devZoneId);
    if (!at) {
        engine::log(engine::LogLevel::Error, "找不到宠物刷新点" + std::to_string(devZoneId));
        return;
    }
    ActorHandle actor = SpawnPet(*room, at);
    if (Spawned(actor))
        _actors.ControlBySchedule(actor);
}

void SimTenantActors::OnPetUnSignEvent(int, int petId) {
    auto it = _petActorMap.find(petId);
    if (it == _petActorMap.end())
        return;
    // The iterator is used for both calls, so the erase has to come last.
    _actors.UnControlBySchedule(it->second);
    _actors.Despawn(it->second);
    _petActorMap.erase(it);
}

// --- Trouble reactions. A tenant still arriving is left to its arrival, whose end picks the trouble graph.

void SimTenantActors::OnTroubleStart_Tenant(DevZoneModel *room, const std::string &behaviour) {
    if (!room || !room->TenantModel)
        return;
    auto actor = TryGetTenantActor(room->SignTenantId());
    if (!actor || _actors.IsTenantSpawning(*actor))
        return;
    _actors.StartGraph(*actor, behaviour);
}

void SimTenantActors::OnDevZonePetSickTroubleEvent(DevZoneModel *room) {
    if (!room)
        return;
    // The tenant and the pet are handled independently: a tenant that is absent or still arriving
    // does not keep the pet from its sick graph.
    OnTroubleStart_Tenant(room, AiConfig().PetSickTenantBehavior);
    if (!room->PetModel)
        return;
    if (auto pet = TryGetPetActor(room->PetModel->PetId()))
        _actors.StartGraph(*pet, AiConfig().PetSickPetBehavior);
}

void SimTenantActors::OnTroubleFinish_Tenant(DevZoneModel *room) {
    if (!room || !room->TenantModel)
        return;
    auto actor = TryGetTenantActor(room->SignTenantId());
    if (!actor || _actors.IsTenantSpawning(*actor))
        return;
    HandBack(*actor);
}

void SimTenantActors::OnDevZonePetSickTroubleFinishEvent(DevZoneModel *room) {
    if (!room)
        return;
    OnTroubleFinish_Tenant(room);
    if (!room->PetModel)
        return;
    if (auto pet = TryGetPetActor(room->PetModel->PetId()))
        HandBack(*pet);
}

// --- Ends of the special phases.

void SimTenantActors::OnSpawnTenantActor(ActorHandle actor) {
    // Cleared first, even if no room is found, so that the actor stops counting as arriving
    // whatever follows.
    _actors.SetIsTenantSpawning(actor, false);
    DevZoneModel *room = _actors.TenantRoom(actor);
    if (!room)
        return;
    room->ResetProtestTimeCount();
    // No car has brought the tenant in from far off: it is set down at its room, as at a level entry.
    if (_actors.Position(actor) == FarPosition)
        if (auto at = _actors.FirstMovePointOfZone(room->Id()))
            _actors.SetPosition(actor, *at);
    // The postponed shared-room visit takes precedence over a trouble graph, and the flag is reset
    // so that it applies once.
    if (room->TenantModel && room->TenantModel->ForceGotoBatchRoom()) {
        room->TenantModel->SetForceGotoBatchRoom(false);
        _actors.ControlByScheduleId(actor, SharedRoomScheduleId);
        return;
    }
    ChooseTroubleGraph(actor, *room);
}

void SimTenantActors::OnTenantLeaveFinished(ActorHandle actor) {
    // Searched by actor, not by tenant id, as the graph's end is reported for an actor. An actor
    // that is not in the list is left alone.
    auto it = std::find_if(_leavingActors.begin(), _leavingActors.end(),
                           [&](const auto &entry) { return entry.first == actor; });
    if (it == _leavingActors.end())
        return;
    // The id is read from the entry, so this has to precede the erase that invalidates the
    // iterator.
    _tenantUnSingIds.erase(it->second);
    _leavingActors.erase(it);
    _actors.Despawn(actor);
}

void SimTenantActors::OnForceGoToBathRoom(ActorHandle actor) {
    // Control is released first; if the actor has no room, it then stays off its schedule.
    _actors.UnControlBySchedule(actor);
    if (DevZoneModel *room = _actors.TenantRoom(actor))
        ChooseTroubleGraph(actor, *room);
}

std::string SimTenantActors::Summary() const {
    // Arriving tenants are part of the tenant total, while leaving ones are not, because they have
    // already left the map.
    int arriving = 0;
    for (const auto &[id, actor] : _tenantActorMap)
        if (_actors.IsTenantSpawning(actor))
            ++arriving;
    return "tenants " + std::to_string(_tenantActorMap.size()) + " (" + std::to_string(arriving) + " arriving, " +
           std::to_string(_tenantUnSingIds.size()) + " leaving), pets " + std::to_string(_petActorMap.size());
}

} // namespace AppLogic
