#pragma once
// The cars of the street: a car is a road-network agent that drives to a way point and, when told to,
// removes itself once it has arrived. The manager hands tenants their cars: a spawn way point, the next
// parking spot in turn and a leave way point.
#include "game/actor/navigation/RoadNetwork.h"
#include "game/messages/ActorHandle.h"

#include <vector>

namespace engine {
class Object;
}

namespace AppLogic {

enum class VehicleType : std::int32_t { Tenant = 0, Decoration = 1 };

struct ParkingSpotInfo {
    engine::Ref<RoadNetworkNavigation::Waypoint> ParkingSpot;
    engine::Ref<engine::Transform> PassengerInOutPoint;
    engine::Ref<engine::Transform> PassengerWaitPoint;
    float PassengerWaitRadius = 1;
    static void describe(engine::data::Describe<ParkingSpotInfo> &d);
};

class Vehicle : public RoadNetworkNavigation::RoadNetworkAgent {
public:
    float Speed = 6;
    float SpeedRandomOffset = 0;
    VehicleType vehicleType = VehicleType::Tenant;
    bool IsVehicleMoving = false;
    bool MoveCompleteAutoDespawn = false;
    // The actor this car brings or takes away, while it rides.
    ActorHandle Rider;

    // At the way point, stopped, with its top speed drawn (`speedOffset` in [-SpeedRandomOffset, SpeedRandomOffset]).
    void InitVehicle(RoadNetworkNavigation::Waypoint *waypoint, float speedOffset = 0);
    void MoveTo(RoadNetworkNavigation::Waypoint *waypoint, bool isFaceBackwards = false);
    // Back to the pool it came from (destroyed when it came from none).
    void Despawn();

    static void describe(engine::data::Describe<Vehicle> &d);
};

// What the manager needs from the game around it.
class VehicleHost {
public:
    virtual ~VehicleHost() = default;
    virtual std::vector<const engine::Object *> TenantCarTemplates() const = 0;
    virtual engine::Transform *AIRoot() const = 0;
    // The first-entry guide ("初次进入游戏") is running: cars come from the tutorial spawn point.
    virtual bool IsFirstEntryGuideRunning() const = 0;
    virtual bool IsGuideRunning() const = 0;
    virtual int Range(int min, int maxExclusive) = 0;
    virtual float Range(float min, float max) = 0;
};

class VehicleManager : public engine::Behaviour {
public:
    static VehicleManager *Instance;
    static void SetHost(VehicleHost *host) { _host = host; }

    std::vector<engine::Ref<RoadNetworkNavigation::Waypoint>> VehicleSpawnPoints;
    engine::Ref<RoadNetworkNavigation::Waypoint> TutorialSpawnPoint;
    std::vector<ParkingSpotInfo> ParkingSpots;
    std::vector<engine::Ref<RoadNetworkNavigation::Waypoint>> LeavePoints;

    struct TenantVehicle {
        Vehicle *vehicle = nullptr;
        RoadNetworkNavigation::Waypoint *spawnPoint = nullptr;
        ParkingSpotInfo parkingSpot;
        RoadNetworkNavigation::Waypoint *leavePoint = nullptr;
    };
    // A tenant's car at a spawn point; no car when the level has no spawn, parking or leave point or no template.
    TenantVehicle SpawnTenantVehicle();
    // Steps the road networks: the cars move inside the sim's frame.
    void Tick(float deltaTime);
    // The car that brings or takes the actor away, while it rides (for a camera to follow it).
    Vehicle *CarOf(ActorHandle actor) const;
    // The first live car, and a live car by its instance id (for guides that follow a car).
    Vehicle *FirstCar() const;
    Vehicle *CarByInstanceId(int id) const;
    // Cars that are live, and those of them on the move.
    int CarCount() const;
    int DrivingCount() const;

    static void describe(engine::data::Describe<VehicleManager> &d);

protected:
    void awake() override;
    void onDestroy() override;

private:
    static VehicleHost *_host;
    std::vector<engine::Ref<Vehicle>> _vehicles;
    std::size_t _nextParkingSpot = 0;
};

void RegisterTrafficTypes();

} // namespace AppLogic
