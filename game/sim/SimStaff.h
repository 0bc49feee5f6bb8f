#pragma once
// The level's staff: one repairman per built PropertyStaff facility, one cleaner per Janitor, one clerk per
// Clerk and the manager of the manager office. Troubles are handed to a free staff member at once, from a
// waiting list when nobody is free, and by a sweep every 2 s; the player sends the manager by a tap. The
// lists are rebuilt at each level entry; nothing here is saved.
#include "game/messages/ActorHandle.h"
#include "game/sim/SimModelTypes.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace AppLogic {

class DevZoneModel;
class FacilityModel;
class SimManager;
class SimTroubleNeighbours;

// What the staff ask of the actor engine and the level's scene; SimManager answers from the engine.
class SimStaffActors {
public:
    virtual ~SimStaffActors() = default;
    // An invalid handle when nothing was spawned.
    virtual ActorHandle Spawn(int aiId, glm::vec3 position) = 0;
    virtual void Despawn(ActorHandle actor) = 0;
    // A uniformly random active move point; none when there is none.
    virtual std::optional<glm::vec3> RandomMovePointOfZone(int devZoneId) = 0;
    virtual std::optional<glm::vec3> RandomMovePointOfZoneType(DevZoneType type) = 0;
    // The position of the scene object carrying the tag; none when the scene has none.
    virtual std::optional<glm::vec3> TaggedPosition(const std::string &tag) = 0;
    // Releases the actor's current node, then starts the global graph of the behaviour.
    virtual void StartGraph(ActorHandle actor, const std::string &behaviour) = 0;
    virtual DevZoneModel *PowerRepairTarget(ActorHandle actor) const = 0;
    virtual void SetPowerRepairTarget(ActorHandle actor, DevZoneModel *zone) = 0;
    virtual DevZoneModel *CleanerTarget(ActorHandle actor) const = 0;
    virtual void SetCleanerTarget(ActorHandle actor, DevZoneModel *zone) = 0;
    virtual void AddRelatedDevZone(ActorHandle actor, int devZoneId) = 0;
    virtual void RemoveRelatedDevZone(ActorHandle actor, int devZoneId) = 0;
    virtual void AddRelatedFacility(ActorHandle actor, int facilityId) = 0;
    virtual void SetRepairTime(ActorHandle actor, std::function<float()> repairTime) = 0;
    // Whether the zone holds an interaction point with the tag, where a staff graph can work.
    virtual bool ZoneHasInteractionPoint(int /*devZoneId*/, const std::string & /*tag*/) const { return true; }
};

class SimStaff {
public:
    static constexpr float RepairmanAiDispatchInterval = 2.0f;
    static constexpr float CleanermanAiDispatchInterval = 2.0f;
    static constexpr int MissingRoomToastId = 11111;
    enum class Kind { Repairman, Cleanerman, Clerk };
    // The zone each kind is hired in, and the manager's; the content check reads these too.
    static constexpr DevZoneType RoomOf(Kind kind) {
        return kind == Kind::Repairman    ? DevZoneType::PropertyOffice
               : kind == Kind::Cleanerman ? DevZoneType::CleanRoom
                                          : DevZoneType::ClerksRoom;
    }
    static constexpr Kind kKinds[] = {Kind::Repairman, Kind::Cleanerman, Kind::Clerk};
    static constexpr DevZoneType kManagerRoom = DevZoneType::ManagerOffice;

    SimStaff(SimManager &sim, SimStaffActors &actors, SimTroubleNeighbours *&neighbours)
        : _sim(sim), _actors(actors), _neighbours(neighbours) {}

    // Set-ups: level entry empties the kind first; a staff room's upgrade adds only the missing staff.
    void InitSpawnRepairmanActor(bool levelEntry = true);
    void InitSpawnCleanermanActor(bool levelEntry = true);
    void InitSpawnClerkActor(bool levelEntry = true);
    void InitSpawnManagerActor();
    ActorHandle SpawnStaffActor(Kind kind, const FacilityModel &facility, glm::vec3 position);

    // Event handlers.
    void OnDevZoneTroubleEvent_Repairman(DevZoneModel *zone);
    void OnDevZoneTroubleEvent_Cleanerman(DevZoneModel *zone);
    void OnDevZoneManualTroubleEvent(DevZoneModel *zone, TroubleType type);
    void OnFacilityUpgradeEvent_Repairman(const FacilityModel &facility);
    void OnFacilityUpgradeEvent_Clerk(const FacilityModel &facility);
    void OnFacilityUpgradeEvent_Cleanerman(const FacilityModel &facility);
    void OnDevZoneUpgradeEvent(const DevZoneModel &zone);
    void OnDevZoneUpgradeEvent_Cleanerman(const DevZoneModel &zone);

    void DispatchRepairmanAi(ActorHandle staff, DevZoneModel &zone);
    void DispatchCleanermanAi(ActorHandle staff, DevZoneModel &zone);
    void TryDispatchWaitRepairDevZone();
    void TryDispatchWaitCleanerDevZone();
    void UpdateRepairmanAi(float deltaTime);
    void UpdateCleanermanAi(float deltaTime);
    void MarkDevZoneTroubleMaintains(DevZoneModel &zone);
    void MarkRoomGarbageMaintains(DevZoneModel &zone);
    float GetRepairTime() const;

    // Ends of the staff graphs; false for an actor that is not staff or a job it does not hold.
    bool OnPowerRepair(ActorHandle actor);
    bool OnCleanerFinish(ActorHandle actor);
    void OnRepairWorkerSpawn(ActorHandle actor);
    void OnClerkWorkerSpawn(ActorHandle actor);
    void OnCleanermanSpawn(ActorHandle actor);

    // Leaving the level: the manager and both repairman lists go.
    void DespawnForLeave();

    ActorHandle GetManagerActor() const { return _managerActor; }
    const std::vector<ActorHandle> &Repairmen() const { return _repairmanActorList; }
    const std::vector<ActorHandle> &SpawningRepairmen() const { return _spawningRepairmanList; }
    const std::vector<ActorHandle> &Cleanermen() const { return _cleanermanActorList; }
    const std::vector<ActorHandle> &Clerks() const { return _clerkActorList; }
    const std::vector<DevZoneModel *> &WaitRepairDevZones() const { return _waitRepairDevZoneList; }
    const std::vector<DevZoneModel *> &WaitCleanerDevZones() const { return _waitCleanerDevZoneList; }
    float DispatchRepairmanAiTime() const { return _dispatchRepairmanAiTime; }
    // "manager 1, repairmen 2 (+1 walking in), cleaners 0, clerks 1"
    std::string Summary() const;

private:
    bool HasCategoryInLevel(FacilityCategory category) const;
    bool IsStaffOf(const std::vector<ActorHandle> &list, ActorHandle actor) const;
    struct Job; // a repair or a cleaning: its staff list, waiting list, sweep timer, target and mark
    static const Job &RepairJob();
    static const Job &CleanJob();
    ActorHandle FirstFree(const Job &job) const;
    bool Workable(const Job &job, const DevZoneModel &zone) const;
    void Dispatch(const Job &job, ActorHandle staff, DevZoneModel &zone);
    void OnTroubleStart(const Job &job, DevZoneModel *zone);
    void TryDispatchWait(const Job &job);
    void Sweep(const Job &job, float deltaTime);
    void SendToOpenTroubles(const Job &job);
    std::string NormalBehaviour(ActorHandle actor) const;
    float StaffRepairTime(int facilityId) const;
    void StartGraph(ActorHandle actor, const std::string &behaviour);

    SimManager &_sim;
    SimStaffActors &_actors;
    SimTroubleNeighbours *&_neighbours;

    ActorHandle _managerActor;
    std::vector<ActorHandle> _repairmanActorList, _spawningRepairmanList;
    std::vector<DevZoneModel *> _waitRepairDevZoneList;
    std::set<int> _haveRepairmanFacilitySet;
    std::optional<glm::vec3> _repairmanSpawnPoint;
    float _dispatchRepairmanAiTime = 10;
    std::vector<ActorHandle> _cleanermanActorList;
    std::vector<DevZoneModel *> _waitCleanerDevZoneList;
    std::set<int> _haveCleanermanFacilitySet;
    float _dispatchCleanermanAiTime = 10;
    std::vector<ActorHandle> _clerkActorList, _spawningClerkList;
    std::set<int> _haveClerkFacilitySet;
    std::optional<glm::vec3> _clerkSpawnPoint;
};

} // namespace AppLogic
