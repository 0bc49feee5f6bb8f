/*
 * Carries actors in or out by car as one step of an actor flow. ControlActor orders a car and
 * records the ride in _controlActorList, Update moves each ride through its states, and HandOver
 * ends it by passing the actor to the interrupt source or to Output. Actors that Output does not
 * accept wait in _waitMoveControlList, and cars sent away without an actor wait in
 * _waitDespawnVehicleList; Update works through both after the rides.
 */
#include "game/actor/navigation/VehicleNode.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actor/graph/NodeLists.h"

#include <algorithm>

namespace AppLogic {

using engine::data::Describe;

namespace {
glm::vec3 PositionOf(const engine::Ref<RoadNetworkNavigation::Waypoint> &w) {
    return w ? w->transform().position() : glm::vec3(0);
}
glm::vec3 PositionOf(const engine::Ref<engine::Transform> &t) { return t ? t->position() : glm::vec3(0); }
// A missing car counts as stopped, so a ride without one still runs to its end instead of waiting
// forever.
bool Stopped(const engine::Ref<Vehicle> &car) { return !car || car->IsStopped; }

// Removal by swapping with the last, as the node's lists are kept.
template <class T> void SwapErase(std::vector<T> &list, std::size_t i) {
    // The last entry fills the gap, so order is lost: removing index 1 from A, B, C, D leaves A,
    // D, C. Loops that call this run backwards, so the entry moved in has already been visited.
    // The test avoids moving an element onto itself.
    if (i + 1 != list.size())
        list[i] = std::move(list.back());
    list.pop_back();
}
} // namespace

// Cars in _waitDespawnVehicleList stay listed, so Update still despawns them.
void VehicleNode::Init() {
    _controlActorList.clear();
    _waitMoveControlList.clear();
}

bool VehicleNode::ControlActor(ActorHandle actor) {
    // Checked before a car is spawned or the actor touched, so a throw leaves nothing half done.
    if (Type != VehicleNodeType::Tenant)
        ThrowOutOfRange("VehicleType", static_cast<std::int32_t>(Type));
    VehicleActorState s;
    s.Actor = actor;
    // Without a manager the ride goes on with no car, and its unset points resolve to the origin.
    if (auto *manager = VehicleManager::Instance) {
        auto car = manager->SpawnTenantVehicle();
        s.Car = car.vehicle;
        s.SpawnPoint = car.spawnPoint;
        s.ParkingSpot = car.parkingSpot;
        s.LeavePoint = car.leavePoint;
        if (car.vehicle) {
            car.vehicle->Rider = actor;
            car.vehicle->MoveTo(car.parkingSpot.ParkingSpot.get(), false);
        }
    }
    if (Mode == VehicleNodeMode::Spawn) {
        actor.SetPositionAndRotation(PositionOf(s.SpawnPoint), glm::quat(1, 0, 0, 0));
        s.State = VehicleState::Spawn_WaitVehicleArrive;
        // Counted only once the car has stopped. At 0.25 seconds a frame the actor gets out on the
        // fourth such frame.
        s.WaitTime = 1.0f;
    } else {
        const float r = s.ParkingSpot.PassengerWaitRadius;
        // Spreads waiting passengers over a square: a radius of 2 shifts x and z by up to 2 each.
        const glm::vec3 offset(ActorFlowRandom::Range(-r, r), 0, ActorFlowRandom::Range(-r, r));
        actor.MoveTo(PositionOf(s.ParkingSpot.PassengerWaitPoint) + offset, MoveAnimGroupName, IdleAnimGroupName);
        s.State = VehicleState::Leave_GoToWaitVehicle;
        s.WaitTime = 0;
    }
    actor.SetCurrentFlowNode(this);
    _controlActorList.push_back(std::move(s));
    return true;
}

void VehicleNode::Update(float, float realTimeDelta) {
    for (std::size_t i = _controlActorList.size(); i-- > 0;) {
        VehicleActorState &s = _controlActorList[i];
        switch (s.State) {
        case VehicleState::Spawn_WaitVehicleArrive:
            if (!Stopped(s.Car))
                break;
            s.WaitTime -= realTimeDelta;
            if (s.WaitTime > 0)
                break;
            s.Actor.SetPositionAndRotation(PositionOf(s.ParkingSpot.PassengerInOutPoint), glm::quat(1, 0, 0, 0));
            if (s.Car) {
                s.Car->Rider = {};
                s.Car->MoveTo(s.LeavePoint.get(), false);
                // The actor moves on while the car is still driving off, so the car needs a list
                // of its own. A leaving ride keeps its entry until the car arrives and despawns it
                // there.
                _waitDespawnVehicleList.push_back(s.Car);
            }
            // HandOver removes entry i, so s must not be used after it.
            HandOver(i);
            break;
        case VehicleState::Leave_GoToWaitVehicle:
            if (s.Actor.IsMoveComplete())
                s.State = VehicleState::Leave_WaitVehicle;
            break;
        case VehicleState::Leave_WaitVehicle:
            if (Stopped(s.Car)) {
                s.Actor.MoveTo(PositionOf(s.ParkingSpot.PassengerInOutPoint), MoveAnimGroupName2, IdleAnimGroupName);
                s.State = VehicleState::Leave_GoToVehicle;
            }
            break;
        case VehicleState::Leave_GoToVehicle:
            if (!s.Actor.IsMoveComplete())
                break;
            // The actor is put at the leave point straight away, but the hand-over waits until the
            // car has stopped there.
            s.Actor.SetPositionAndRotation(PositionOf(s.LeavePoint), glm::quat(1, 0, 0, 0));
            if (s.Car)
                s.Car->MoveTo(s.LeavePoint.get(), false);
            s.State = VehicleState::Leave_WaitVehicleArrive;
            break;
        case VehicleState::Leave_WaitVehicleArrive:
            if (!Stopped(s.Car))
                break;
            if (s.Car)
                s.Car->Despawn();
            HandOver(i);
            break;
        default:
            ThrowOutOfRange("VehicleState", static_cast<std::int32_t>(s.State));
        }
    }
    for (std::size_t i = _waitMoveControlList.size(); i-- > 0;) {
        const ActorHandle actor = _waitMoveControlList[i];
        // Refused actors are offered again on each update, and stay listed while Output is unset.
        IActorFlowNode *out = get(Output);
        if (out && out->ControlActor(actor))
            _waitMoveControlList.erase(_waitMoveControlList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = _waitDespawnVehicleList.size(); i-- > 0;) {
        auto &car = _waitDespawnVehicleList[i];
        if (!car) {
            _waitDespawnVehicleList.erase(_waitDespawnVehicleList.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (car->IsStopped) {
            car->Despawn();
            _waitDespawnVehicleList.erase(_waitDespawnVehicleList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Actor and source are copied before the entry goes. The flow node is cleared before Output is
// asked, because a node that accepts may set itself as the current one, as ControlActor does here.
// A waiting interrupt source takes the actor instead of Output.
void VehicleNode::HandOver(std::size_t index) {
    const ActorHandle actor = _controlActorList[index].Actor;
    IInterruptSource *source = _controlActorList[index].InterruptSource;
    SwapErase(_controlActorList, index);
    actor.SetCurrentFlowNode(nullptr);
    if (source) {
        actor.SetCurrentInterruptSource(nullptr);
        source->OnDelayInterruptComplete(actor);
        return;
    }
    IActorFlowNode *out = get(Output);
    if (!out || !out->ControlActor(actor))
        _waitMoveControlList.push_back(actor);
}

// Forgets the actor without calling anything on it, which lets OnActorDestroy use it as well.
void VehicleNode::Drop(ActorHandle actor) {
    for (std::size_t i = _controlActorList.size(); i-- > 0;) {
        VehicleActorState &s = _controlActorList[i];
        if (s.Actor != actor)
            continue;
        // A car still on its way finishes where it was sent, then drives to the leave point and goes.
        if (s.Car) {
            s.Car->Rider = {};
            s.Car->MoveTo(s.LeavePoint.get(), false);
            _waitDespawnVehicleList.push_back(s.Car);
        }
        SwapErase(_controlActorList, i);
    }
    NodeLists::EraseFirst(_waitMoveControlList, actor);
}

void VehicleNode::OnActorDestroy(ActorHandle actorHandle) { Drop(actorHandle); }

void VehicleNode::UnControlActor(ActorHandle actor) {
    // Looked up before Drop removes the entry. An actor found only in the waiting list had its
    // flow node cleared by HandOver, so it is left alone.
    const bool held = std::any_of(_controlActorList.begin(), _controlActorList.end(),
                                  [&](const VehicleActorState &s) { return s.Actor == actor; });
    Drop(actor);
    if (held && actor.IsValid())
        actor.SetCurrentFlowNode(nullptr);
}

// The result is false in every case, as the interruption never takes effect here. For a held actor
// the source is stored and HandOver later calls its OnDelayInterruptComplete; a second request
// replaces the first. Other actors are ignored.
bool VehicleNode::InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) {
    for (auto &s : _controlActorList)
        if (s.Actor == targetActor) {
            // The actor is mid-ride: it is released at the hand-over.
            s.InterruptSource = source;
            targetActor.SetCurrentInterruptSource(source);
            return false;
        }
    return false;
}

void VehicleNode::GetNextNodes(std::vector<IActorFlowNode *> &nodes) const {
    if (auto *n = get(Output))
        nodes.push_back(n);
}

// Null means either that the actor is not on a ride here or that its ride has no car.
Vehicle *VehicleNode::CarOf(ActorHandle actor) const {
    for (const auto &s : _controlActorList)
        if (s.Actor == actor)
            return s.Car.get();
    return nullptr;
}

void VehicleNode::describe(Describe<VehicleNode> &d) {
    d.base<IActorFlowNode>()
        .field("Output", &VehicleNode::Output)
        .field("Type", &VehicleNode::Type)
        .field("Mode", &VehicleNode::Mode)
        .field("MoveAnimGroupName", &VehicleNode::MoveAnimGroupName)
        .field("MoveAnimGroupName2", &VehicleNode::MoveAnimGroupName2)
        .field("IdleAnimGroupName", &VehicleNode::IdleAnimGroupName);
}

// Can be called repeatedly: the enums and the node are added together, so finding the node shows
// that all are present.
void RegisterVehicleNodeTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    if (r.find("VehicleNode"))
        return;
    r.addEnum<VehicleNodeType>({{"Tenant", VehicleNodeType::Tenant}});
    r.addEnum<VehicleNodeMode>({{"Spawn", VehicleNodeMode::Spawn}, {"Leave", VehicleNodeMode::Leave}});
    r.add<VehicleNode>("VehicleNode");
}

} // namespace AppLogic
