#pragma once
// The level's tenants and pets as actors: present at level entry, arriving when a contract is signed (from far
// off, until the arrival graph reports its end), leaving when it ends; their reactions to the troubles of their
// room, and the shared-room visit when the laundry is upgraded. Nothing here is saved: each level entry
// rebuilds the maps from the sim's rooms.
#include "game/messages/ActorHandle.h"
#include "game/sim/SimModelTypes.h"

#include <glm/vec3.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace AppLogic {

class DevZoneModel;
class SimManager;
class SimTenantView;
class TenantModel;

// What the tenants and pets ask of the actor engine; SimManager answers from the engine.
class SimResidentActors {
public:
    virtual ~SimResidentActors() = default;
    // Under the actor root, with its AiInfo row; an invalid handle when nothing was spawned.
    virtual ActorHandle Spawn(int aiId, glm::vec3 position) = 0;
    virtual void Despawn(ActorHandle actor) = 0;
    // The first active move point of the room; none when it has none.
    virtual std::optional<glm::vec3> FirstMovePointOfZone(int devZoneId) = 0;
    // The room's last active interaction point tagged only "宠物刷新点".
    virtual std::optional<glm::vec3> PetSpawnPoint(int devZoneId) = 0;
    // Each hand-over first releases the actor's current node and takes it off its schedule.
    virtual void StartGraph(ActorHandle actor, const std::string &behaviour) = 0;
    virtual void ControlBySchedule(ActorHandle actor) = 0; // the schedule of its own AiInfo row
    virtual void ControlByScheduleId(ActorHandle actor, int scheduleId) = 0;
    virtual void UnControlBySchedule(ActorHandle actor) = 0;
    virtual void SetResident(ActorHandle actor, DevZoneModel *room, TenantModel *tenant) = 0;
    virtual DevZoneModel *TenantRoom(ActorHandle actor) const = 0;
    virtual bool IsTenantSpawning(ActorHandle actor) const = 0;
    virtual void SetIsTenantSpawning(ActorHandle actor, bool spawning) = 0;
    virtual bool IsLightOff(ActorHandle actor) const = 0;
    virtual glm::vec3 Position(ActorHandle actor) const = 0;
    virtual void SetPosition(ActorHandle actor, glm::vec3 position) = 0;
};

class SimTenantActors {
public:
    static constexpr int SharedRoomDevZoneId = 1003;
    static constexpr int SharedRoomScheduleId = 102;
    static constexpr const char *PetSpawnPointTag = "宠物刷新点";
    static inline const glm::vec3 FarPosition{1000, 1000, 1000};

    SimTenantActors(SimManager &sim, SimResidentActors &actors) : _sim(sim), _actors(actors) {}

    // --- Tenants.
    void InitSpawnTenantActor();
    ActorHandle SpawnTenantActor(DevZoneModel &room, std::optional<glm::vec3> spawnPoint);
    bool IsTenantSpawning(int tenantId) const;
    bool CheckTenantIsInLeaving(int tenantId) const;
    bool IsTenantLightOff(int tenantId) const;
    std::optional<ActorHandle> TryGetTenantActor(int tenantId) const;
    void OnSignTenantContractEvent(int devZoneId, int tenantId);
    void OnUnSignTenantContractEvent(int devZoneId, int tenantId, bool isForceLeave);
    void OnDevZoneUpgradeEvent_TenantSpecialAi(const DevZoneModel &zone);

    // --- Pets.
    void InitSpawnPet();
    ActorHandle SpawnPet(DevZoneModel &room, std::optional<glm::vec3> spawnPoint);
    std::optional<ActorHandle> TryGetPetActor(int petId) const;
    void OnPetSignEvent(int devZoneId, int petId);
    void OnPetUnSignEvent(int devZoneId, int petId);

    // --- Trouble reactions: a start hands the room's tenant to the behaviour; an end hands it back.
    void OnTroubleStart_Tenant(DevZoneModel *room, const std::string &behaviour);
    void OnDevZonePetSickTroubleEvent(DevZoneModel *room);
    void OnTroubleFinish_Tenant(DevZoneModel *room);
    void OnDevZonePetSickTroubleFinishEvent(DevZoneModel *room);

    // --- Ends of the tenants' special phases.
    void OnSpawnTenantActor(ActorHandle actor);
    void OnTenantLeaveFinished(ActorHandle actor);
    void OnForceGoToBathRoom(ActorHandle actor);

    // "tenants 2 (1 arriving, 0 leaving), pets 0"
    std::string Summary() const;
    const std::map<int, ActorHandle> &TenantActors() const { return _tenantActorMap; }
    const std::set<int> &LeavingTenantIds() const { return _tenantUnSingIds; }
    const std::map<int, ActorHandle> &PetActors() const { return _petActorMap; }

private:
    // The first pair of the trouble list that holds for the room; none when it is in no trouble of the list.
    static std::optional<std::string> TroubleBehaviour(const DevZoneModel &room);
    // In no trouble: its schedule; else the room's trouble graph; else left as it is.
    void ChooseTroubleGraph(ActorHandle actor, const DevZoneModel &room);
    void HandBack(ActorHandle actor);
    static int TenantAi(int tenantId);

    SimManager &_sim;
    SimResidentActors &_actors;
    std::map<int, ActorHandle> _tenantActorMap; // by tenant id
    std::set<int> _tenantUnSingIds;
    std::vector<std::pair<ActorHandle, int>> _leavingActors; // (actor, tenant id) until the leave ends
    std::map<int, ActorHandle> _petActorMap;                 // by pet id
};

} // namespace AppLogic
