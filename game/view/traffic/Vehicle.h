#pragma once
// The cars of the street: a car is a road-network agent that drives to a way point and, when told to,
// removes itself once it has arrived. The manager hands tenants their cars (a spawn way point, the next
// parking spot in turn and a leave way point) and sends its own decorative cars from spawn to leave points.
#include "game/actor/navigation/RoadNetwork.h"
#include "game/messages/ActorHandle.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class ParticleSystem;
} // namespace engine

namespace AppLogic {

class ColliderTarget;

enum class VehicleType : std::int32_t { Tenant = 0, Decoration = 1 };

struct ParkingSpotInfo {
    engine::Ref<RoadNetworkNavigation::Waypoint> ParkingSpot;
    engine::Ref<engine::Transform> PassengerInOutPoint;
    engine::Ref<engine::Transform> PassengerWaitPoint;
    float PassengerWaitRadius = 1;
    static void describe(engine::data::Describe<ParkingSpotInfo> &d);
};

struct DecorateVehicleSpawnInfo {
    float MinRandomInterval = 4;
    float MaxRandomInterval = 10;
    engine::Ref<RoadNetworkNavigation::Waypoint> SpawnPoint;
    engine::Ref<RoadNetworkNavigation::Waypoint> LeavePoint;
    float timer = 0; // runtime countdown
    static void describe(engine::data::Describe<DecorateVehicleSpawnInfo> &d);
};

class Vehicle : public RoadNetworkNavigation::RoadNetworkAgent {
public:
    static constexpr const char *CarSmokeName = "FX_CarSmoke";
    float Speed = 7;
    float SpeedRandomOffset = 1;
    std::vector<engine::Ref<engine::ParticleSystem>> AllCarSmoke;
    engine::Ref<ColliderTarget> colliderTarget;
    VehicleType vehicleType = VehicleType::Tenant;
    bool IsVehicleMoving = false;
    bool MoveCompleteAutoDespawn = false;
    // The actor this car brings or takes away, while it rides.
    ActorHandle Rider;

    // At the way point, stopped, smoke off, with its top speed drawn (`speedOffset` in
    // [-SpeedRandomOffset, SpeedRandomOffset]).
    void InitVehicle(RoadNetworkNavigation::Waypoint *waypoint, float speedOffset = 0);
    void MoveTo(RoadNetworkNavigation::Waypoint *waypoint, bool isFaceBackwards = false);
    void SetCarSmokeActive(bool isActive);
    bool IsCarSmokeActive() const { return _isCarSmokeActive; }
    // Out of the manager's list and the trigger system, back to the pool it came from (destroyed when it
    // came from none).
    void Despawn();
    // An authoring step: collects the "FX_CarSmoke" particle systems among the children, inactive ones too.
    void AutoFillCarSmoke();

    static void describe(engine::data::Describe<Vehicle> &d);

private:
    bool _isCarSmokeActive = false;
};

// What the manager needs from the game around it.
class VehicleHost {
public:
    virtual ~VehicleHost() = default;
    virtual std::vector<const engine::Object *> TenantCarTemplates() const = 0;
    virtual std::vector<const engine::Object *> DecorationCarTemplates() const { return {}; }
    virtual engine::Transform *AIRoot() const = 0;
    virtual engine::Transform *DecorateVehicleRoot() const { return nullptr; }
    // The first-entry guide ("初次进入游戏") is running: cars come from the tutorial spawn point.
    virtual bool IsFirstEntryGuideRunning() const = 0;
    virtual bool IsGuideRunning() const = 0;
    // Decorative traffic waits for the first-entry guide to be completed.
    virtual bool IsCoreGameplayGuideCompleted() const { return true; }
    virtual bool IsNight() const { return false; }
    virtual int Range(int min, int maxExclusive) = 0;
    virtual float Range(float min, float max) = 0;
};

class VehicleManager : public engine::Behaviour {
public:
    static VehicleManager *Instance;
    static void SetHost(VehicleHost *host) { _host = host; }
    static VehicleHost *Host() { return _host; }

    std::vector<engine::Ref<RoadNetworkNavigation::Waypoint>> VehicleSpawnPoints;
    engine::Ref<RoadNetworkNavigation::Waypoint> TutorialVehicleSpawnPoint;
    std::vector<ParkingSpotInfo> ParkingSpots;
    std::vector<engine::Ref<RoadNetworkNavigation::Waypoint>> VehicleLeavePoints;
    float NightDecorateVehicleCountFactor = 0.5f;
    std::vector<DecorateVehicleSpawnInfo> DecorateVehicleSpawnInfos;
    // Live cars of both kinds; a car leaves it when it is despawned.
    std::vector<engine::Ref<Vehicle>> DecorateVehicleList;

    struct TenantVehicle {
        Vehicle *vehicle = nullptr;
        RoadNetworkNavigation::Waypoint *spawnPoint = nullptr;
        ParkingSpotInfo parkingSpot;
        RoadNetworkNavigation::Waypoint *leavePoint = nullptr;
    };
    // A tenant's car at a spawn point; no car when the level has no spawn, parking or leave point or no template.
    TenantVehicle SpawnTenantVehicle();
    // The next parking spot in turn: spot 1 first, spot 0 after the last.
    ParkingSpotInfo NextParkingSpot();
    int NextParkingSpotIndex() const;
    // Steps the road networks (the cars move inside the sim's frame) and the decorative spawn timers.
    void Tick(float deltaTime);
    // The car that brings or takes the actor away, while it rides (for a camera to follow it).
    Vehicle *CarOf(ActorHandle actor) const;
    // The first live car, and a live car by its instance id (for guides that follow a car).
    Vehicle *FirstCar() const;
    Vehicle *CarByInstanceId(int id) const;
    // Cars that are live, and those of them on the move.
    int CarCount() const;
    int CarCount(VehicleType type) const;
    int DrivingCount() const;
    // "traffic: <d> decorative, <t> tenant cars, parking next <i>".
    std::string Line() const;

    static void describe(engine::data::Describe<VehicleManager> &d);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    friend class Vehicle;
    void SpawnDecorateVehicle(const DecorateVehicleSpawnInfo &info);
    // A car of a random template from the pool, at the way point, stopped; null (logged) when it has no Vehicle.
    Vehicle *TakeCar(const std::vector<const engine::Object *> &templates, engine::Transform *parent, VehicleType type,
                     RoadNetworkNavigation::Waypoint *at);
    void Forget(const Vehicle *vehicle);
    static VehicleHost *_host;
    int _nextParkingSpotIndex = 0;
    bool _loggedEmpty = false;
};

void RegisterTrafficTypes();

} // namespace AppLogic
