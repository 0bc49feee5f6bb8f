#include "game/view/traffic/Vehicle.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "game/framework/utility/GameUtility.h"
#include "game/view/triggers/ColliderComponents.h"

#include <algorithm>

namespace AppLogic {

using RoadNetworkNavigation::RoadNetwork;
using RoadNetworkNavigation::Waypoint;

VehicleManager *VehicleManager::Instance = nullptr;
VehicleHost *VehicleManager::_host = nullptr;

void Vehicle::InitVehicle(Waypoint *waypoint, float speedOffset) {
    MoveCompleteAutoDespawn = false;
    IsVehicleMoving = false;
    _isCarSmokeActive = false;
    for (const auto &smoke : AllCarSmoke)
        if (smoke)
            smoke->stop(true, true);
    Init(waypoint, Speed + speedOffset);
}

void Vehicle::MoveTo(Waypoint *waypoint, bool isFaceBackwards) {
    IsVehicleMoving = true;
    // Before setting off: a route to its own way point arrives at once.
    SetCarSmokeActive(true);
    SetDestinationAndSetOff(
        waypoint,
        [](RoadNetworkAgent &agent) {
            auto &self = static_cast<Vehicle &>(agent);
            self.IsVehicleMoving = false;
            self.SetCarSmokeActive(false);
            if (self.MoveCompleteAutoDespawn)
                self.Despawn();
        },
        isFaceBackwards);
}

void Vehicle::SetCarSmokeActive(bool isActive) {
    if (isActive == _isCarSmokeActive)
        return;
    _isCarSmokeActive = isActive;
    for (const auto &smoke : AllCarSmoke) {
        if (!smoke)
            continue;
        if (isActive)
            smoke->play();
        else
            smoke->stop();
    }
}

void Vehicle::AutoFillCarSmoke() {
    for (auto *smoke : gameObject().getComponentsInChildren<engine::ParticleSystem>(true)) {
        if (smoke->gameObject().name != CarSmokeName)
            continue;
        if (std::none_of(AllCarSmoke.begin(), AllCarSmoke.end(),
                         [smoke](const engine::Ref<engine::ParticleSystem> &s) { return s.get() == smoke; }))
            AllCarSmoke.emplace_back(smoke);
    }
}

void Vehicle::Despawn() {
    if (auto *target = colliderTarget.get())
        target->UnregisterTarget();
    if (VehicleManager::Instance)
        VehicleManager::Instance->Forget(this);
    TryLeaveCurrWaypoint();
    // Off every road it may still be queued on: a pooled car must not drive on while parked.
    if (CurrRoad) {
        std::erase_if(CurrRoad->AgentQueue, [this](const engine::Ref<RoadNetworkAgent> &a) { return a.get() == this; });
        CurrRoad = nullptr;
    }
    NextRoads.clear();
    Stop();
    IsVehicleMoving = false;
    SetCarSmokeActive(false);
    MoveCompleteAutoDespawn = false;
    Rider = {};
    if (!engine::templatePools().giveBack(&gameObject()))
        engine::world().destroy(&gameObject());
}

void VehicleManager::awake() {
    Instance = this;
    for (auto &info : DecorateVehicleSpawnInfos)
        info.timer = !_host || _host->Range(0.0f, 1.0f) < 0.5f ? 0.0f
                                                             : _host->Range(info.MinRandomInterval, info.MaxRandomInterval);
}

void VehicleManager::start() {
    // Content checks at level entry: a kind of car whose lists are empty is never spawned.
    const bool tenantTemplates = !_host || !_host->TenantCarTemplates().empty();
    if (ParkingSpots.empty() || VehicleSpawnPoints.empty() || VehicleLeavePoints.empty() || !tenantTemplates)
        engine::logError("VehicleManager: tenant cars need spawn points, parking spots, leave points and car "
                         "templates; none will come");
    if (DecorateVehicleSpawnInfos.empty())
        return;
    if (_host && _host->DecorationCarTemplates().empty())
        engine::logError("VehicleManager: decorative routes but no decorative car templates; none will drive");
    for (std::size_t i = 0; i < DecorateVehicleSpawnInfos.size(); ++i)
        if (!DecorateVehicleSpawnInfos[i].SpawnPoint || !DecorateVehicleSpawnInfos[i].LeavePoint)
            engine::logError("VehicleManager: decorative route " + std::to_string(i) +
                             " lacks its spawn or leave point; it stays empty");
}

void VehicleManager::onDestroy() {
    if (Instance == this)
        Instance = nullptr;
    // Each live car back to the pool once, the last spawned first; none already parked there.
    auto cars = std::move(DecorateVehicleList);
    DecorateVehicleList.clear();
    if (Nerith::Framework::GameUtility::IsApplicationQuit())
        return;
    for (std::size_t i = cars.size(); i-- > 0;) {
        Vehicle *car = cars[i].get();
        if (!car || !car->gameObject().activeSelf())
            continue;
        if (std::any_of(cars.begin() + static_cast<std::ptrdiff_t>(i) + 1, cars.end(),
                        [car](const engine::Ref<Vehicle> &v) { return v.get() == car; }))
            continue;
        car->Despawn();
    }
}

void VehicleManager::Forget(const Vehicle *vehicle) {
    std::erase_if(DecorateVehicleList, [vehicle](const engine::Ref<Vehicle> &v) { return !v || v.get() == vehicle; });
}

ParkingSpotInfo VehicleManager::NextParkingSpot() {
    if (ParkingSpots.empty())
        return {};
    _nextParkingSpotIndex = (_nextParkingSpotIndex + 1) % static_cast<int>(ParkingSpots.size());
    return ParkingSpots[static_cast<std::size_t>(_nextParkingSpotIndex)];
}

int VehicleManager::NextParkingSpotIndex() const {
    return ParkingSpots.empty() ? -1 : (_nextParkingSpotIndex + 1) % static_cast<int>(ParkingSpots.size());
}

Vehicle *VehicleManager::TakeCar(const std::vector<const engine::Object *> &templates, engine::Transform *parent,
                                 VehicleType type, Waypoint *at) {
    const engine::Object *templ = templates[static_cast<std::size_t>(_host->Range(0, static_cast<int>(templates.size())))];
    engine::GameObject *object = templ ? engine::templatePools().take(*templ, parent) : nullptr;
    Vehicle *vehicle = object ? object->getComponent<Vehicle>() : nullptr;
    if (!vehicle) {
        engine::logError("车辆模板上没有 Vehicle 组件");
        if (object)
            engine::templatePools().giveBack(object);
        return nullptr;
    }
    vehicle->vehicleType = type;
    // Guides drive every car at its base speed.
    const float offset = _host->IsGuideRunning() ? 0 : _host->Range(-vehicle->SpeedRandomOffset, vehicle->SpeedRandomOffset);
    vehicle->InitVehicle(at, offset);
    return vehicle;
}

VehicleManager::TenantVehicle VehicleManager::SpawnTenantVehicle() {
    TenantVehicle out;
    if (!_host || ParkingSpots.empty() || VehicleLeavePoints.empty())
        return out;
    Waypoint *spawn = nullptr;
    if (_host->IsFirstEntryGuideRunning() && TutorialVehicleSpawnPoint)
        spawn = TutorialVehicleSpawnPoint.get();
    else if (!VehicleSpawnPoints.empty())
        spawn = VehicleSpawnPoints[static_cast<std::size_t>(_host->Range(0, static_cast<int>(VehicleSpawnPoints.size())))].get();
    const auto templates = _host->TenantCarTemplates();
    if (!spawn || templates.empty())
        return out;
    const ParkingSpotInfo spot = NextParkingSpot();
    Waypoint *leave =
        VehicleLeavePoints[static_cast<std::size_t>(_host->Range(0, static_cast<int>(VehicleLeavePoints.size())))].get();
    Vehicle *vehicle = TakeCar(templates, _host->AIRoot(), VehicleType::Tenant, spawn);
    if (!vehicle)
        return out;
    if (!vehicle->colliderTarget)
        vehicle->colliderTarget = vehicle->gameObject().getComponent<ColliderTarget>();
    if (auto *target = vehicle->colliderTarget.get())
        target->RegisterTarget();
    Forget(nullptr);
    DecorateVehicleList.emplace_back(vehicle);
    out.vehicle = vehicle;
    out.spawnPoint = spawn;
    out.parkingSpot = spot;
    out.leavePoint = leave;
    return out;
}

void VehicleManager::SpawnDecorateVehicle(const DecorateVehicleSpawnInfo &info) {
    if (!info.SpawnPoint || !info.LeavePoint)
        return;
    const auto templates = _host->DecorationCarTemplates();
    if (templates.empty())
        return;
    Vehicle *vehicle = TakeCar(templates, _host->DecorateVehicleRoot(), VehicleType::Decoration, info.SpawnPoint.get());
    if (!vehicle)
        return;
    vehicle->MoveCompleteAutoDespawn = true;
    vehicle->MoveTo(info.LeavePoint.get(), false);
    // It may have arrived already (a route to its own way point): then it is gone again.
    if (vehicle->gameObject().activeSelf() && vehicle->MoveCompleteAutoDespawn)
        DecorateVehicleList.emplace_back(vehicle);
}

void VehicleManager::Tick(float deltaTime) {
    const auto &networks = RoadNetwork::Enabled();
    for (std::size_t i = 0; i < networks.size(); ++i) {
        networks[i]->SteppedElsewhere = true;
        networks[i]->Tick(deltaTime);
    }
    if (!_host || !_host->IsCoreGameplayGuideCompleted())
        return;
    if (_host->IsNight())
        deltaTime *= NightDecorateVehicleCountFactor;
    for (auto &info : DecorateVehicleSpawnInfos) {
        info.timer -= deltaTime;
        if (info.timer > 0)
            continue;
        SpawnDecorateVehicle(info);
        info.timer = _host->Range(info.MinRandomInterval, info.MaxRandomInterval);
    }
}

Vehicle *VehicleManager::CarOf(ActorHandle actor) const {
    for (const auto &v : DecorateVehicleList)
        if (v && v->Rider == actor && v->gameObject().activeInHierarchy())
            return v.get();
    return nullptr;
}

Vehicle *VehicleManager::FirstCar() const {
    for (const auto &v : DecorateVehicleList)
        if (v && v->gameObject().activeInHierarchy())
            return v.get();
    return nullptr;
}

Vehicle *VehicleManager::CarByInstanceId(int id) const {
    for (const auto &v : DecorateVehicleList)
        if (v && v->gameObject().activeInHierarchy() && v->instanceId() == id)
            return v.get();
    return nullptr;
}

int VehicleManager::CarCount() const {
    return static_cast<int>(std::count_if(DecorateVehicleList.begin(), DecorateVehicleList.end(), [](const engine::Ref<Vehicle> &v) {
        return v && v->gameObject().activeInHierarchy();
    }));
}

int VehicleManager::CarCount(VehicleType type) const {
    return static_cast<int>(std::count_if(DecorateVehicleList.begin(), DecorateVehicleList.end(), [type](const engine::Ref<Vehicle> &v) {
        return v && v->gameObject().activeInHierarchy() && v->vehicleType == type;
    }));
}

std::string VehicleManager::Line() const {
    return "traffic: " + std::to_string(CarCount(VehicleType::Decoration)) + " decorative, " +
           std::to_string(CarCount(VehicleType::Tenant)) + " tenant cars, parking next " +
           std::to_string(NextParkingSpotIndex());
}

int VehicleManager::DrivingCount() const {
    return static_cast<int>(std::count_if(DecorateVehicleList.begin(), DecorateVehicleList.end(), [](const engine::Ref<Vehicle> &v) {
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
        .field("AllCarSmoke", &Vehicle::AllCarSmoke)
        .field("ColliderTarget", &Vehicle::colliderTarget)
        .field("VehicleType", &Vehicle::vehicleType);
}

void VehicleManager::describe(engine::data::Describe<VehicleManager> &d) {
    d.base<engine::Behaviour>()
        .field("VehicleSpawnPoints", &VehicleManager::VehicleSpawnPoints)
        .field("TutorialVehicleSpawnPoint", &VehicleManager::TutorialVehicleSpawnPoint)
        .field("ParkingSpots", &VehicleManager::ParkingSpots)
        .field("VehicleLeavePoints", &VehicleManager::VehicleLeavePoints)
        .field("NightDecorateVehicleCountFactor", &VehicleManager::NightDecorateVehicleCountFactor)
        .field("DecorateVehicleSpawnInfos", &VehicleManager::DecorateVehicleSpawnInfos);
}

void DecorateVehicleSpawnInfo::describe(engine::data::Describe<DecorateVehicleSpawnInfo> &d) {
    d.field("MinRandomInterval", &DecorateVehicleSpawnInfo::MinRandomInterval)
        .field("MaxRandomInterval", &DecorateVehicleSpawnInfo::MaxRandomInterval)
        .field("SpawnPoint", &DecorateVehicleSpawnInfo::SpawnPoint)
        .field("LeavePoint", &DecorateVehicleSpawnInfo::LeavePoint);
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
