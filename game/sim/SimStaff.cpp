/*
 * Spawns a level's repairmen, cleaners, clerks and manager as actors and moves them between idle
 * and job graphs as zones fall into trouble. Set-ups and upgrade handlers go through
 * SpawnStaffActor, which records the facility in its kind's set so that it is not staffed twice. A
 * trouble then goes through OnTroubleStart, TryDispatchWait or Sweep to Dispatch, which gives a
 * free actor a zone as target and starts its graph. When that graph ends, OnPowerRepair or
 * OnCleanerFinish clears the target and looks at the waiting list again. An actor counts as free
 * while its target is null, so targets have to be set before a graph starts and cleared before the
 * next dispatch.
 */
#include "game/sim/SimStaff.h"

#include "cfg/TbAiGlobalConfig.h"
#include "cfg/rows/AiGlobalConfig.h"
#include "cfg/rows/DevZoneInfo.h"
#include "engine/core/Log.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimTroubleNeighbours.h"

#include <algorithm>

namespace AppLogic {

namespace {

// The point a repairman's repair graph works at in the room in an outage.
constexpr const char *kRepairPointTag = "Repair";

const cfg::Hearthold::AiGlobalConfig &Config() { return cfg::TableManager::Tables().TbAiGlobalConfig().Data(); }

// A facility without an owner zone belongs to no level, so the upgrade handlers that ask this
// leave it alone.
bool InLevel(const FacilityModel &facility, int levelId) {
    return facility.OwnerDevZoneModel && facility.OwnerDevZoneModel->Info.Level == levelId;
}

bool HasFacility(const std::set<int> &set, const FacilityModel &facility) { return set.count(facility.Id()) > 0; }

// An empty result equals no category: the tests with == fail and those with != succeed, so callers
// pass such a facility over without a special case.
std::optional<FacilityCategory> CategoryOf(const FacilityModel &facility) {
    try {
        return facility.FacilityCategory();
    } catch (const std::out_of_range &) {
        return std::nullopt; // a facility type without its row is nobody's
    }
}

} // namespace

// Looks through the whole facility list, built or not, and serves to decide whether a missing
// spawn point is worth a log line.
bool SimStaff::HasCategoryInLevel(FacilityCategory category) const {
    for (const FacilityModel *facility : _sim.FacilityModelList())
        if (CategoryOf(*facility) == category)
            return true;
    return false;
}

void SimStaff::StartGraph(ActorHandle actor, const std::string &behaviour) { _actors.StartGraph(actor, behaviour); }

// Spawns the actor, ties it to its zone, the zone's doors and its facility, and marks the facility
// as staffed. The caller still has to put the handle into a staff or spawning list and start a
// graph; until then no dispatch can find the actor.
ActorHandle SimStaff::SpawnStaffActor(Kind kind, const FacilityModel &facility, glm::vec3 position) {
    const DevZoneModel *zone = facility.OwnerDevZoneModel;
    if (kind == Kind::Cleanerman)
        engine::log(engine::LogLevel::Warning, "刷出清洁工" + std::to_string(zone ? zone->Id() : 0));
    const auto &config = Config();
    const int ai = kind == Kind::Repairman ? config.RepairmanAi : kind == Kind::Cleanerman ? config.CleanermanAi
                                                                                            : config.ClerkAi;
    ActorHandle actor = _actors.Spawn(ai, position);
    // Leaving before the facility enters the set keeps it open, so a later set-up or upgrade tries
    // again.
    if (actor.Version() == 0)
        return actor;
    if (zone) {
        _actors.AddRelatedDevZone(actor, zone->Id());
        if (zone->RefController) zone->RefController->AddDoorRelatedActor(actor);
    }
    _actors.AddRelatedFacility(actor, facility.Id());
    // Clerks take no repair or cleaning jobs and so get no repair time. The callback keeps the
    // facility's id and looks the model up at each call, so the duration follows the facility's
    // state at that moment.
    if (kind != Kind::Clerk) {
        const int facilityId = facility.Id();
        _actors.SetRepairTime(actor, [this, facilityId] { return StaffRepairTime(facilityId); });
    }
    auto &set = kind == Kind::Repairman ? _haveRepairmanFacilitySet
                : kind == Kind::Cleanerman ? _haveCleanermanFacilitySet
                                           : _haveClerkFacilitySet;
    set.insert(facility.Id());
    return actor;
}

// A facility that can no longer be found gives a duration of 0.
float SimStaff::StaffRepairTime(int facilityId) const {
    const FacilityModel *facility = _sim.GetFacilityModelById(facilityId);
    return facility ? _sim.GetRepairDuration(*facility) : 0.f;
}

// --- Set-ups. A zone upgrade runs them again without emptying: staff already there stay, so none multiply.

void SimStaff::InitSpawnRepairmanActor(bool levelEntry) {
    // The set has to be emptied together with the lists: a facility left in it would be passed
    // over below and get no repairman in the new level. The handles are dropped here without a
    // despawn.
    if (levelEntry) {
        _haveRepairmanFacilitySet.clear();
        _repairmanActorList.clear();
        _waitRepairDevZoneList.clear();
        _spawningRepairmanList.clear();
    }
    // Kept for OnFacilityUpgradeEvent_Repairman, whose new repairmen walk in from this point. The
    // set-up itself places its staff inside their zones, but without the point it ends here and
    // sends nobody.
    _repairmanSpawnPoint = _actors.TaggedPosition("RepairmanAiSpawnPoint");
    if (!_repairmanSpawnPoint) {
        // A level without any staff facility needs no spawn point.
        if (HasCategoryInLevel(FacilityCategory::PropertyStaff))
            engine::log(engine::LogLevel::Error, "场景中没有维修工刷新点（标签为RepairmanAiSpawnPoint的物体）");
        return;
    }
    for (FacilityModel *facility : _sim.SelectStaffFacilities(FacilityCategory::PropertyStaff)) {
        if (HasFacility(_haveRepairmanFacilitySet, *facility))
            continue;
        // A zone without a move point leaves its facility out of the set, so the next set-up tries
        // it again.
        auto at = _actors.RandomMovePointOfZone(facility->OwnerDevZoneModel->Id());
        if (!at)
            continue;
        ActorHandle actor = SpawnStaffActor(Kind::Repairman, *facility, *at);
        if (actor.Version() == 0)
            continue;
        // These repairmen already stand in their zone, so they skip the spawning list and its
        // walk-in graph and can be dispatched at once.
        _repairmanActorList.push_back(actor);
        StartGraph(actor, Config().RepairmanAiNormalBehavior);
    }
    // Has to follow the loop, because FirstFree sees just the actors already in the staff list.
    SendToOpenTroubles(RepairJob());
}

void SimStaff::InitSpawnCleanermanActor(bool levelEntry) {
    if (levelEntry) {
        _haveCleanermanFacilitySet.clear();
        _cleanermanActorList.clear();
        _waitCleanerDevZoneList.clear();
    }
    // Checked before the spawn tag, so a level without such facilities ends here with no error
    // logged.
    const auto facilities = _sim.SelectStaffFacilities(FacilityCategory::Janitor);
    if (facilities.empty())
        return;
    // The tag's position is not used: cleaners appear at a random move point of their own zone.
    // The object merely has to exist for the set-up to go on.
    if (!_actors.TaggedPosition("CleanermanAiSpawnPoint")) {
        engine::log(engine::LogLevel::Error, "场景中没有清洁工刷新点（标签为CleanermanAiSpawnPoint的物体）");
        return;
    }
    for (FacilityModel *facility : facilities) {
        if (HasFacility(_haveCleanermanFacilitySet, *facility))
            continue;
        auto at = _actors.RandomMovePointOfZone(facility->OwnerDevZoneModel->Id());
        if (!at)
            continue;
        ActorHandle actor = SpawnStaffActor(Kind::Cleanerman, *facility, *at);
        if (actor.Version() == 0)
            continue;
        // Unlike a repairman who walks in, a cleaner joins the staff list while its spawn graph
        // still runs, so it counts as free from here on.
        _cleanermanActorList.push_back(actor);
        StartGraph(actor, Config().CleanermanAiSpawnBehavior);
    }
    SendToOpenTroubles(CleanJob());
}

void SimStaff::InitSpawnClerkActor(bool levelEntry) {
    if (levelEntry) {
        _haveClerkFacilitySet.clear();
        _clerkActorList.clear();
        _spawningClerkList.clear();
    }
    // The point is stored for later upgrades too, and all clerks of a set-up start at this one
    // position.
    _clerkSpawnPoint = _actors.TaggedPosition("ClerkAiSpawnPoint");
    if (!_clerkSpawnPoint) {
        if (HasCategoryInLevel(FacilityCategory::Clerk))
            engine::log(engine::LogLevel::Warning, "场景中没有店员刷新点（标签为ClerkAiSpawnPoint的物体）");
        return;
    }
    for (FacilityModel *facility : _sim.SelectStaffFacilities(FacilityCategory::Clerk)) {
        if (HasFacility(_haveClerkFacilitySet, *facility))
            continue;
        ActorHandle actor = SpawnStaffActor(Kind::Clerk, *facility, *_clerkSpawnPoint);
        if (actor.Version() == 0)
            continue;
        _clerkActorList.push_back(actor);
        StartGraph(actor, Config().ClerkAiNormalBehavior);
    }
}

void SimStaff::InitSpawnManagerActor() {
    // Reset first, so that each early return below leaves an invalid handle, which the tap handler
    // reads as no manager.
    _managerActor = {};
    const auto &types = _sim.DevZoneModelTypeMap();
    auto it = types.find(kManagerRoom);
    if (it == types.end() || it->second.empty())
        return;
    DevZoneModel *office = it->second.front();
    auto at = _actors.RandomMovePointOfZoneType(kManagerRoom);
    if (!at) {
        engine::log(engine::LogLevel::Error, "没有配置经理交互点");
        return;
    }
    _managerActor = _actors.Spawn(Config().ManagerAi, *at);
    if (_managerActor.Version() == 0)
        return;
    _actors.AddRelatedDevZone(_managerActor, office->Id());
    if (office->RefController) office->RefController->AddDoorRelatedActor(_managerActor);
    // Evaluated when the actor asks, so changes to the office, the efficiency buff or the guide
    // after the spawn still count.
    _actors.SetRepairTime(_managerActor, [this] { return GetRepairTime(); });
    StartGraph(_managerActor, Config().ManagerAiNormalBehavior);
}

// Until the trouble guide is completed the neighbours' fixed duration applies. After that the time
// comes from the first manager office, its reduction and the service efficiency buff; with no
// office the result is 0 and an error is logged.
float SimStaff::GetRepairTime() const {
    if (!_neighbours->IsDevZoneTroubleGuideCompleted())
        return _neighbours->TroubleFixDuration();
    const auto &types = _sim.DevZoneModelTypeMap();
    auto it = types.find(kManagerRoom);
    if (it == types.end() || it->second.empty()) {
        engine::log(engine::LogLevel::Error,
                    "GetRepairTime: 未找到RoomType[ManagerOffice]对应的设备模型配置，或配置列表为空！");
        return 0;
    }
    const DevZoneModel *office = it->second.front();
    if (!office) {
        engine::log(engine::LogLevel::Error, "GetRepairTime: 设备模型列表第一个元素为空！");
        return 0;
    }
    const int buff = _sim.ServiceEfficiencyBuff();
    return SimManager::RepairDuration(office->RepairTime, office->RepairTimeReduce, buff);
}

// --- New staff from facility levels and staff rooms.

void SimStaff::OnFacilityUpgradeEvent_Repairman(const FacilityModel &facility) {
    // Spawns at most one repairman per facility: the first upgrade that passes puts the id into
    // the set, and a second upgrade of the same facility stops at that test.
    if (CategoryOf(facility) != FacilityCategory::PropertyStaff || HasFacility(_haveRepairmanFacilitySet, facility) ||
        !_repairmanSpawnPoint || !InLevel(facility, _sim.TargetLevelId()))
        return;
    ActorHandle actor = SpawnStaffActor(Kind::Repairman, facility, *_repairmanSpawnPoint);
    if (actor.Version() == 0)
        return;
    // While in this list the repairman cannot be dispatched. OnRepairWorkerSpawn moves it to the
    // staff list when the walk-in graph ends.
    _spawningRepairmanList.push_back(actor);
    StartGraph(actor, Config().RepairmanAiSpawnBehavior);
}

void SimStaff::OnFacilityUpgradeEvent_Clerk(const FacilityModel &facility) {
    if (CategoryOf(facility) != FacilityCategory::Clerk || HasFacility(_haveClerkFacilitySet, facility) ||
        !InLevel(facility, _sim.TargetLevelId()))
        return;
    // While a guide runs, the tutorial point replaces the normal one even if the scene has none.
    // In that case no clerk is spawned, and the facility stays out of the set for a later attempt.
    std::optional<glm::vec3> at = _clerkSpawnPoint;
    if (_neighbours->IsGuideRunning())
        at = _actors.TaggedPosition("ClerkAiSpawnPoint_tutorial");
    if (!at)
        return;
    ActorHandle actor = SpawnStaffActor(Kind::Clerk, facility, *at);
    if (actor.Version() == 0)
        return;
    _spawningClerkList.push_back(actor);
    StartGraph(actor, Config().ClerkAiSpawnBehavior);
}

void SimStaff::OnFacilityUpgradeEvent_Cleanerman(const FacilityModel &facility) {
    if (CategoryOf(facility) != FacilityCategory::Janitor)
        return;
    engine::log(engine::LogLevel::Warning, "设施升级事件 清洁工" + std::to_string(facility.Id()));
    if (HasFacility(_haveCleanermanFacilitySet, facility) || !InLevel(facility, _sim.TargetLevelId()))
        return;
    auto at = _actors.RandomMovePointOfZone(facility.OwnerDevZoneModel->Id());
    if (!at)
        return;
    ActorHandle actor = SpawnStaffActor(Kind::Cleanerman, facility, *at);
    if (actor.Version() == 0)
        return;
    _cleanermanActorList.push_back(actor);
    StartGraph(actor, Config().CleanermanAiSpawnBehavior);
}

// Passing false keeps the staff already present, so a room holding two staffed facilities and a
// new third one gains one actor. Cleaner rooms have their own handler below.
void SimStaff::OnDevZoneUpgradeEvent(const DevZoneModel &zone) {
    if (zone.Info.Type == RoomOf(Kind::Repairman))
        InitSpawnRepairmanActor(false);
    else if (zone.Info.Type == RoomOf(Kind::Clerk))
        InitSpawnClerkActor(false);
}

void SimStaff::OnDevZoneUpgradeEvent_Cleanerman(const DevZoneModel &zone) {
    if (zone.Info.Type == RoomOf(Kind::Cleanerman))
        InitSpawnCleanermanActor(false);
}

// --- Sending staff. Repairs and cleanings run the same way over their own lists, targets and marks.

struct SimStaff::Job {
    // The entries are pointers to members, so a Job has no state of its own: lists, timers and
    // targets stay in the SimStaff, actor and zone objects it is applied to.
    std::vector<ActorHandle> SimStaff::*staff;
    std::vector<DevZoneModel *> SimStaff::*waiting;
    float SimStaff::*timer;
    float interval;
    bool (DevZoneModel::*inTrouble)() const;
    // Set on a zone once somebody has been sent there; TryDispatchWait drops waiting zones that
    // carry it.
    bool DevZoneModel::*marked;
    DevZoneModel *(SimStaffActors::*target)(ActorHandle) const;
    void (SimStaffActors::*setTarget)(ActorHandle, DevZoneModel *);
    cfg::Text cfg::Hearthold::AiGlobalConfig::*graph;
    void (SimStaff::*mark)(DevZoneModel &);
    // The point tag the job's graph works at in the zone; a zone without one is left to the player's road.
    const char *pointTag;
};

// The fields are filled by position, so their order here and in CleanJob has to match the struct.
// Most neighbouring fields differ in type, but keep the pairs in step when adding one.
const SimStaff::Job &SimStaff::RepairJob() {
    static const Job job{&SimStaff::_repairmanActorList,      &SimStaff::_waitRepairDevZoneList,
                         &SimStaff::_dispatchRepairmanAiTime, RepairmanAiDispatchInterval,
                         &DevZoneModel::IsInPowerOutage,      &DevZoneModel::IsTroubleMaintains,
                         &SimStaffActors::PowerRepairTarget,  &SimStaffActors::SetPowerRepairTarget,
                         &cfg::Hearthold::AiGlobalConfig::RepairmanPowerRepairBehavior,
                         &SimStaff::MarkDevZoneTroubleMaintains,
                         kRepairPointTag};
    return job;
}

// The null point tag makes Workable true for any zone, so cleaners are sent without asking for an
// interaction point.
const SimStaff::Job &SimStaff::CleanJob() {
    static const Job job{&SimStaff::_cleanermanActorList,      &SimStaff::_waitCleanerDevZoneList,
                         &SimStaff::_dispatchCleanermanAiTime, CleanermanAiDispatchInterval,
                         &DevZoneModel::IsInGarbage,           &DevZoneModel::IsGarbageCleaning,
                         &SimStaffActors::CleanerTarget,       &SimStaffActors::SetCleanerTarget,
                         &cfg::Hearthold::AiGlobalConfig::CleanerBehavior,
                         &SimStaff::MarkRoomGarbageMaintains,
                         nullptr};
    return job;
}

// Takes the first actor in list order that has no target. An empty list and a fully busy one both
// give an invalid handle, which callers test through Version().
ActorHandle SimStaff::FirstFree(const Job &job) const {
    for (ActorHandle actor : this->*job.staff)
        if (!(_actors.*job.target)(actor))
            return actor;
    return {};
}

bool SimStaff::Workable(const Job &job, const DevZoneModel &zone) const {
    return !job.pointTag || _actors.ZoneHasInteractionPoint(zone.Id(), job.pointTag);
}

// Does nothing when the zone cannot be worked in or somebody already has it as target, so callers
// may offer the same zone repeatedly. The staff member passed in is not tested for being free; a
// busy one would lose its earlier target.
void SimStaff::Dispatch(const Job &job, ActorHandle staff, DevZoneModel &zone) {
    // The graph would find nowhere to work and report the job done at once: nobody is sent.
    if (!Workable(job, zone))
        return;
    if ((_actors.*job.target)(_managerActor) == &zone)
        return;
    for (ActorHandle actor : this->*job.staff)
        if ((_actors.*job.target)(actor) == &zone)
            return;
    (_actors.*job.setTarget)(staff, &zone);
    // The target is already set at this point and has to be: a graph that ends within StartGraph
    // leads to OnPowerRepair or OnCleanerFinish, which find the zone through it and return false
    // without one.
    _actors.AddRelatedDevZone(staff, zone.Id());
    StartGraph(staff, Config().*job.graph);
    (this->*job.mark)(zone);
}

void SimStaff::OnTroubleStart(const Job &job, DevZoneModel *zone) {
    if (!zone)
        return;
    // A zone that cannot be worked in waits even when staff are free. Zones are not checked for
    // being queued already; after one entry is dispatched, the zone's mark lets TryDispatchWait
    // drop the other.
    if (ActorHandle free = FirstFree(job); free.Version() != 0 && Workable(job, *zone))
        Dispatch(job, free, *zone);
    else
        (this->*job.waiting).push_back(zone);
}

// Walks from the back, so the newest trouble is served first and erasing an entry does not shift
// those still to visit. With A, B and C waiting and one free actor, C is served while A and B
// stay.
void SimStaff::TryDispatchWait(const Job &job) {
    auto &waiting = this->*job.waiting;
    // A job can end within its dispatch and come back here: each zone leaves the list before its staff is
    // sent, and the walk re-reads the list's length after every dispatch.
    for (int i = static_cast<int>(waiting.size()) - 1; i >= 0; --i) {
        // A nested call may have shortened the list below the index. If i is 2 and one entry is
        // left, i becomes 1 and the loop's decrement brings it to 0, the last valid entry. An
        // empty list gives 0, then -1, and the walk ends.
        if (i >= static_cast<int>(waiting.size())) {
            i = static_cast<int>(waiting.size());
            continue;
        }
        DevZoneModel *zone = waiting[static_cast<std::size_t>(i)];
        // Somebody is already on this zone, for example the manager after a tap, so the entry is
        // stale.
        if (zone->*job.marked) {
            waiting.erase(waiting.begin() + i);
            continue;
        }
        ActorHandle free = FirstFree(job);
        // The walk goes on instead of stopping, so that marked zones nearer the front are still
        // removed when nobody is free.
        if (free.Version() == 0 || !Workable(job, *zone))
            continue;
        waiting.erase(waiting.begin() + i);
        Dispatch(job, free, *zone);
    }
}

// Every 2 s while the kind has staff: the waiting list first, else every zone in that trouble.
void SimStaff::Sweep(const Job &job, float deltaTime) {
    // The timer stands still while the kind has no staff.
    if ((this->*job.staff).empty())
        return;
    float &timer = this->*job.timer;
    // Both timers start at 10, so the first sweep comes after 10 seconds of counted time and later
    // ones after the job's interval.
    timer -= deltaTime;
    if (timer > 0)
        return;
    // Set, not added to, so a long frame causes one sweep and no catching up: 0.5 left and a step
    // of 5 gives -4.5, one sweep, then 2 again.
    timer = job.interval;
    // A waiting list with entries takes the whole sweep, even if none of them can be served now;
    // the scan over all zones waits for a sweep that finds the list empty.
    if (!(this->*job.waiting).empty()) {
        TryDispatchWait(job);
        return;
    }
    // A free actor is looked up for each zone anew, since a dispatch uses one up. Zones already
    // being served use up nobody, because Dispatch turns them down before it sets a target.
    for (DevZoneModel *zone : _sim.DevZoneModelList())
        if ((zone->*job.inTrouble)() && (_actors.*job.target)(_managerActor) != zone)
            if (ActorHandle free = FirstFree(job); free.Version() != 0)
                Dispatch(job, free, *zone);
}

// At a set-up: every zone already in trouble gets a free staff member, if any.
void SimStaff::SendToOpenTroubles(const Job &job) {
    for (DevZoneModel *zone : _sim.DevZoneModelList())
        if ((zone->*job.inTrouble)())
            if (ActorHandle free = FirstFree(job); free.Version() != 0)
                Dispatch(job, free, *zone);
}

void SimStaff::DispatchRepairmanAi(ActorHandle staff, DevZoneModel &zone) { Dispatch(RepairJob(), staff, zone); }
void SimStaff::DispatchCleanermanAi(ActorHandle staff, DevZoneModel &zone) { Dispatch(CleanJob(), staff, zone); }
void SimStaff::OnDevZoneTroubleEvent_Repairman(DevZoneModel *zone) { OnTroubleStart(RepairJob(), zone); }
void SimStaff::OnDevZoneTroubleEvent_Cleanerman(DevZoneModel *zone) { OnTroubleStart(CleanJob(), zone); }
void SimStaff::TryDispatchWaitRepairDevZone() { TryDispatchWait(RepairJob()); }
void SimStaff::TryDispatchWaitCleanerDevZone() { TryDispatchWait(CleanJob()); }
void SimStaff::UpdateRepairmanAi(float deltaTime) { Sweep(RepairJob(), deltaTime); }
void SimStaff::UpdateCleanermanAi(float deltaTime) { Sweep(CleanJob(), deltaTime); }

// The flag is set before the tick, so the zone's state is worked out with the repair under way.
// The event then tells listeners of the to-do list; marking a cleaning sends no such event.
void SimStaff::MarkDevZoneTroubleMaintains(DevZoneModel &zone) {
    zone.IsTroubleMaintains = true;
    zone.TickTalentRoomState();
    ToDoListDevZoneUpdateEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
}

void SimStaff::MarkRoomGarbageMaintains(DevZoneModel &zone) {
    zone.IsGarbageCleaning = true;
    zone.TickRoomGarbageState();
}

// --- The manager on the player's tap.

void SimStaff::OnDevZoneManualTroubleEvent(DevZoneModel *zone, TroubleType type) {
    if (!zone)
        return;
    // One job at a time: a target of either type makes the manager busy, and the tap then yields
    // at most a hint.
    const bool busy = _actors.PowerRepairTarget(_managerActor) || _actors.CleanerTarget(_managerActor);
    if (busy) {
        // Gives the first room of the type, or null when there is none or that first one is not
        // built.
        auto builtRoom = [this](DevZoneType roomType) -> const DevZoneModel * {
            const auto &types = _sim.DevZoneModelTypeMap();
            auto it = types.find(roomType);
            if (it == types.end() || it->second.empty() || !it->second.front()->IsBuilt())
                return nullptr;
            return it->second.front();
        };
        // The hint depends on whether the room that hires staff for this trouble is built. A
        // garbage tap with a built CleanRoom shows Failure_Clean_Tips_03 with that room's id,
        // otherwise Failure_Clean_Tips_02 with MissingRoomToastId.
        auto toast = [this](const DevZoneModel *room, const char *builtKey, const char *missingKey) {
            if (room)
                _neighbours->AddStaffHintToast(builtKey, room->Info.Id);
            else
                _neighbours->AddStaffHintToast(missingKey, MissingRoomToastId);
        };
        if (type == TroubleType::Garbage)
            toast(builtRoom(RoomOf(Kind::Cleanerman)), "Failure_Clean_Tips_03", "Failure_Clean_Tips_02");
        else if (type == TroubleType::PowerOutage)
            toast(builtRoom(RoomOf(Kind::Repairman)), "Failure_Power_Tips_03", "Failure_Power_Tips_02");
        return;
    }
    if (_managerActor.Version() == 0)
        return;
    if (type == TroubleType::Garbage) {
        // A cleaner already on the way keeps the job and the tap has no effect.
        for (ActorHandle actor : _cleanermanActorList)
            if (_actors.CleanerTarget(actor) == zone)
                return;
        // The target comes before the graph for the same reason as in Dispatch. The zone may still
        // sit in the waiting list; the mark set below gets it dropped there.
        _actors.SetCleanerTarget(_managerActor, zone);
        _actors.AddRelatedDevZone(_managerActor, zone->Id());
        StartGraph(_managerActor, Config().ManagerCleanerBehavior);
        zone->IsGarbageCleaning = true;
        zone->TickRoomGarbageState();
    } else if (type == TroubleType::PowerOutage) {
        for (ActorHandle actor : _repairmanActorList)
            if (_actors.PowerRepairTarget(actor) == zone)
                return;
        // The repair point is not asked for here, so the manager can be sent to an outage that
        // Workable keeps repairmen away from.
        _actors.SetPowerRepairTarget(_managerActor, zone);
        _actors.AddRelatedDevZone(_managerActor, zone->Id());
        StartGraph(_managerActor, Config().ManagerPowerRepairBehavior);
        MarkDevZoneTroubleMaintains(*zone);
    }
}

// --- Ends of the staff graphs.

bool SimStaff::IsStaffOf(const std::vector<ActorHandle> &list, ActorHandle actor) const {
    return std::find(list.begin(), list.end(), actor) != list.end();
}

// Falls back to the repairman's graph, so an actor found in none of the lists tested here gets
// that one too.
std::string SimStaff::NormalBehaviour(ActorHandle actor) const {
    const auto &config = Config();
    if (actor == _managerActor)
        return config.ManagerAiNormalBehavior;
    if (IsStaffOf(_cleanermanActorList, actor))
        return config.CleanermanAiNormalBehavior;
    if (IsStaffOf(_clerkActorList, actor) || IsStaffOf(_spawningClerkList, actor))
        return config.ClerkAiNormalBehavior;
    return config.RepairmanAiNormalBehavior;
}

// Serves repairmen and the manager alike, since the job is found through the actor's target and
// not through a list.
bool SimStaff::OnPowerRepair(ActorHandle actor) {
    DevZoneModel *zone = _actors.PowerRepairTarget(actor);
    if (!zone)
        return false;
    _actors.RemoveRelatedDevZone(actor, zone->Id());
    // The trouble may have ended in the meantime, in which case there is nothing to complete and
    // the actor is just released.
    if (zone->CurrentTroubleType != TroubleType::NoTrouble)
        _sim.CompleteDevZoneTroubleMaintains(*zone);
    // The order of these steps matters. With the target still set, FirstFree would pass this actor
    // over, and starting the normal graph after the dispatch would replace the graph of a job just
    // handed out.
    _actors.SetPowerRepairTarget(actor, nullptr);
    StartGraph(actor, NormalBehaviour(actor));
    TryDispatchWaitRepairDevZone();
    return true;
}

bool SimStaff::OnCleanerFinish(ActorHandle actor) {
    DevZoneModel *zone = _actors.CleanerTarget(actor);
    if (!zone)
        return false;
    _actors.RemoveRelatedDevZone(actor, zone->Id());
    // Narrower than the test in OnPowerRepair: a zone whose trouble is no longer garbage is left
    // as it is.
    if (zone->CurrentTroubleType == TroubleType::Garbage)
        _sim.CompleteRoomGarbageMaintains(*zone);
    _actors.SetCleanerTarget(actor, nullptr);
    StartGraph(actor, NormalBehaviour(actor));
    TryDispatchWaitCleanerDevZone();
    return true;
}

void SimStaff::OnRepairWorkerSpawn(ActorHandle actor) {
    auto it = std::find(_spawningRepairmanList.begin(), _spawningRepairmanList.end(), actor);
    // An actor that is not walking in is ignored, so a repeated call cannot list a repairman
    // twice.
    if (it == _spawningRepairmanList.end())
        return;
    _spawningRepairmanList.erase(it);
    // Joins the staff list before the waiting zones are tried, so the newcomer can take one of
    // them at once.
    _repairmanActorList.push_back(actor);
    StartGraph(actor, Config().RepairmanAiNormalBehavior);
    TryDispatchWaitRepairDevZone();
}

void SimStaff::OnClerkWorkerSpawn(ActorHandle actor) {
    auto it = std::find(_spawningClerkList.begin(), _spawningClerkList.end(), actor);
    if (it != _spawningClerkList.end()) {
        _spawningClerkList.erase(it);
        _clerkActorList.push_back(actor);
    }
    // Started even for a clerk that was not in the spawning list; that clerk's list entry stays
    // unchanged.
    StartGraph(actor, Config().ClerkAiNormalBehavior);
}

void SimStaff::OnCleanermanSpawn(ActorHandle actor) {
    // Cleaners are normally listed at their spawn, so the test prevents a second entry.
    if (!IsStaffOf(_cleanermanActorList, actor))
        _cleanermanActorList.push_back(actor);
    StartGraph(actor, Config().CleanermanAiNormalBehavior);
    TryDispatchWaitCleanerDevZone();
}

// The set of staffed facilities is left as it is, so repairmen come back only through a set-up
// with levelEntry true, which empties it.
void SimStaff::DespawnForLeave() {
    _actors.Despawn(_managerActor);
    _managerActor = {};
    for (ActorHandle actor : _repairmanActorList)
        _actors.Despawn(actor);
    _repairmanActorList.clear();
    for (ActorHandle actor : _spawningRepairmanList)
        _actors.Despawn(actor);
    _spawningRepairmanList.clear();
}

std::string SimStaff::Summary() const {
    std::string out = "manager " + std::to_string(_managerActor.Version() != 0 ? 1 : 0);
    out += ", repairmen " + std::to_string(_repairmanActorList.size());
    out += " (+" + std::to_string(_spawningRepairmanList.size()) + " walking in)";
    out += ", cleaners " + std::to_string(_cleanermanActorList.size());
    // Clerks still walking in are added to the working ones, so one of each reads "clerks 2",
    // while repairmen show the two numbers apart.
    out += ", clerks " + std::to_string(_clerkActorList.size() + _spawningClerkList.size());
    return out;
}

} // namespace AppLogic
