#pragma once
// The behaviour-graph node that brings a tenant into the level by car (Spawn) or takes one away (Leave):
// it asks the vehicle manager for a car and walks the actor and the car through a short sequence.
#include "game/actor/graph/FlowNodes.h"
#include "game/view/traffic/Vehicle.h"

#include <string>
#include <vector>

namespace AppLogic {

enum class VehicleNodeType : std::int32_t { Tenant = 0 };
enum class VehicleNodeMode : std::int32_t { Spawn = 0, Leave = 1 };
enum class VehicleState : std::int32_t {
    Spawn_WaitVehicleArrive = 0,
    Leave_GoToWaitVehicle = 1,
    Leave_WaitVehicle = 2,
    Leave_GoToVehicle = 3,
    Leave_WaitVehicleArrive = 4,
};

struct VehicleActorState {
    VehicleState State = VehicleState::Spawn_WaitVehicleArrive;
    ActorHandle Actor;
    engine::Ref<Vehicle> Car;
    engine::Ref<RoadNetworkNavigation::Waypoint> SpawnPoint;
    ParkingSpotInfo ParkingSpot;
    engine::Ref<RoadNetworkNavigation::Waypoint> LeavePoint;
    float WaitTime = 0;
    // Set by an interrupt: answered at the hand-over instead of Output.
    IInterruptSource *InterruptSource = nullptr;
};

class VehicleNode final : public IActorFlowNode {
public:
    FlowLink Output;
    VehicleNodeType Type = VehicleNodeType::Tenant;
    VehicleNodeMode Mode = VehicleNodeMode::Spawn;
    std::string MoveAnimGroupName;
    std::string MoveAnimGroupName2;
    std::string IdleAnimGroupName;

    void Init() override;
    bool ControlActor(ActorHandle actor) override;
    void UnControlActor(ActorHandle actor) override;
    void GetNextNodes(std::vector<IActorFlowNode *> &nodes) const override;
    bool InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) override;
    bool IsNeedUpdate() const override { return true; }
    void Update(float deltaSimTime, float realTimeDelta) override;
    void OnActorDestroy(ActorHandle actorHandle) override;

    // The car bringing or taking the actor, while this node holds it.
    Vehicle *CarOf(ActorHandle actor) const;
    const std::vector<VehicleActorState> &ControlledActors() const { return _controlActorList; }

    static void describe(engine::data::Describe<VehicleNode> &d);

private:
    void HandOver(std::size_t index);
    void Drop(ActorHandle actor);
    std::vector<VehicleActorState> _controlActorList;
    std::vector<ActorHandle> _waitMoveControlList;
    std::vector<engine::Ref<Vehicle>> _waitDespawnVehicleList;
};

void RegisterVehicleNodeTypes();

} // namespace AppLogic
