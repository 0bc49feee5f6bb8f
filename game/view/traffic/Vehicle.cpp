#include "game/view/traffic/Vehicle.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace AppLogic {

using RoadNetworkNavigation::RoadNetwork;
using RoadNetworkNavigation::Waypoint;

VehicleManager *VehicleManager::Instance = nullptr;
VehicleHost *VehicleManager::_host = nullptr;

void Vehicle::InitVehicle(Waypoint *waypoint, float speedOffset) {
    MoveCompleteAutoDespawn = false;
    IsVehicleMoving = false;
    Init(waypoint, Speed + speedOffset);
}

void Vehicle::MoveTo(Waypoint *waypoint, bool isFaceBackwards) {
    IsVehicleMoving = true;
    SetDestinationAndSetOff(
        waypoint,
        [](RoadNetworkAgent &agent) {
            auto &self = static_cast<Vehicle &>(agent);
            self.IsVehicleMoving = false;
            if (self.MoveCompleteAutoDespawn)
                self.Despawn();
        },
        isFaceBackwards);
}

void Vehicle::Despawn() {
    TryLeaveCurrWaypoint();
    // Off every road it may still be queued on: a pooled car must not drive on while parked.
    if (CurrRoad) {
        std::erase_if(CurrRoad->AgentQueue, [this](const engine::Ref<RoadNetworkAgent> &a) { return a.get() == this; });
        CurrRoad = nullptr;
    }
    NextRoads.clear();
    Stop();
    IsVehicleMoving = false;
    Rider = {};
    if (!engine::templatePools().giveBack(&gameObject()))
        engine::world().destroy(&gameObject());
}

void VehicleManager::awake() { Instance = this; }

void VehicleManager::onDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

VehicleManager::TenantVehicle VehicleManager::SpawnTenantVehicle() {
    TenantVehicle out;
    if (!_host || ParkingSpots.empty() || LeavePoints.empty())
        return out;
    Waypoint *spawn = nullptr;
    if (_host->IsFirstEntryGuideRunning() && TutorialSpawnPoint)
        spawn = TutorialSpawnPoint.get();
    else if (!VehicleSpawnPoints.empty())
        spawn = VehicleSpawnPoints[static_cast<std::size_t>(_host->Range(0, static_cast<int>(VehicleSpawnPoints.size())))].get();
    const auto templates = _host->TenantCarTemplates();
    if (!spawn || templates.empty())
        return out;
    const engine::Object *templ = templates[static_cast<std::size_t>(_host->Range(0, static_cast<int>(templates.size())))];
    if (!templ)
        return out;
    engine::GameObject *object = engine::templatePools().take(*templ, _host->AIRoot());
    Vehicle *vehicle = object ? object->getComponent<Vehicle>() : nullptr;
    if (!vehicle) {
        engine::logError("车辆模板上没有 Vehicle 组件");
        if (object)
            engine::templatePools().giveBack(object);
        return out;
    }
    vehicle->vehicleType = VehicleType::Tenant;
    const float offset = _host->IsGuideRunning() ? 0 : _host->Range(-vehicle->SpeedRandomOffset, vehicle->SpeedRandomOffset);
    vehicle->InitVehicle(spawn, offset);
    std::erase_if(_vehicles, [](const engine::Ref<Vehicle> &v) { return !v || !v->gameObject().activeInHierarchy(); });
    _vehicles.emplace_back(vehicle);
    out.vehicle = vehicle;
    out.spawnPoint = spawn;
    out.parkingSpot = ParkingSpots[_nextParkingSpot++ % ParkingSpots.size()];
    out.leavePoint = LeavePoints[static_cast<std::size_t>(_host->Range(0, static_cast<int>(LeavePoints.size())))].get();
    return out;
}

void VehicleManager::Tick(float deltaTime) {
    for (auto *network : engine::world().findObjectsOfType<RoadNetwork>()) {
        network->SteppedElsewhere = true;
        network->Tick(deltaTime);
    }
}

Vehicle *VehicleManager::CarOf(ActorHandle actor) const {
    for (const auto &v : _vehicles)
        if (v && v->Rider == actor && v->gameObject().activeInHierarchy())
            return v.get();
    return nullptr;
}

Vehicle *VehicleManager::FirstCar() const {
    for (const auto &v : _vehicles)
        if (v && v->gameObject().activeInHierarchy())
            return v.get();
    return nullptr;
}

Vehicle *VehicleManager::CarByInstanceId(int id) const {
    for (const auto &v : _vehicles)
        if (v && v->gameObject().activeInHierarchy() && v->instanceId() == id)
            return v.get();
    return nullptr;
}

int VehicleManager::CarCount() const {
    return static_cast<int>(std::count_if(_vehicles.begin(), _vehicles.end(), [](const engine::Ref<Vehicle> &v) {
        return v && v->gameObject().activeInHierarchy();
    }));
}

int VehicleManager::DrivingCount() const {
    return static_cast<int>(std::count_if(_vehicles.begin(), _vehicles.end(), [](const engine::Ref<Vehicle> &v) {
        return v && v->gameObject().activeInHierarchy() && v->IsVehicleMoving;
    }));
}

void ParkingSpotInfo::describe(engine::data::Describe<ParkingSpotInfo> &d) {
    d.field("ParkingSpot", &ParkingSpotInfo::ParkingSpot)
        .field("PassengerInOutPoint", &ParkingSpotInfo::PassengerInOutPoint)
        .field("PassengerWaitPoint", &ParkingSpotInfo::PassengerWaitPoint)
        .field("PassengerWaitRadius", &ParkingSpotInfo::PassengerWaitRadius);
}

void Vehicle::describe(engine::data::Describe<Vehicle> &d) {
    d.base<RoadNetworkNavigation::RoadNetworkAgent>()
        .field("Speed", &Vehicle::Speed)
        .field("SpeedRandomOffset", &Vehicle::SpeedRandomOffset)
        .field("VehicleType", &Vehicle::vehicleType);
}

void VehicleManager::describe(engine::data::Describe<VehicleManager> &d) {
    d.base<engine::Behaviour>()
        .field("VehicleSpawnPoints", &VehicleManager::VehicleSpawnPoints)
        .field("TutorialSpawnPoint", &VehicleManager::TutorialSpawnPoint)
        .field("ParkingSpots", &VehicleManager::ParkingSpots)
        .field("LeavePoints", &VehicleManager::LeavePoints);
}

void RegisterTrafficTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    if (r.find("Vehicle"))
        return;
    r.addEnum<VehicleType>({{"Tenant", VehicleType::Tenant}, {"Decoration", VehicleType::Decoration}});
    r.add<Vehicle>("Vehicle");
    r.add<VehicleManager>("VehicleManager");
}

} // namespace AppLogic

extern "C" void hh_game_view_traffic_register() { AppLogic::RegisterTrafficTypes(); }
namespace {
const bool s_trafficTypes = (hh_game_view_traffic_register(), true);
const engine::RuntimeInit s_trafficRegistration(engine::StartupHook::SubsystemRegistration, "traffic types",
                                         &hh_game_view_traffic_register);
} // namespace
