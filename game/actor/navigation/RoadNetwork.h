#pragma once
// Cars drive a road network of their own, not the navigation mesh: way points joined by one-way roads, each
// a slice of a spline. An agent sent to a way point takes the shortest chain of roads, keeps its distance to
// the agent ahead on the same road, waits before a way point another agent holds, and reports its arrival.
// The network's component steps every road each frame.
#include "engine/async/Task.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Component.h"
#include "engine/scene/SplineContainer.h"

#include <glm/vec3.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace RoadNetworkNavigation {

class Road;
class RoadNetwork;
class RoadNetworkAgent;

class Waypoint : public engine::Behaviour {
public:
    // One entry per road leaving this way point, in authored order (routes prefer earlier entries).
    engine::data::Dictionary<engine::Ref<Waypoint>, engine::SplineSliceRef> splineSliceToWaypoint;
    engine::Ref<RoadNetwork> CurrRoadNetwork;
    float _gizmoBoxScale = 0.7f;
    // Built when the network starts, in the order of splineSliceToWaypoint.
    std::vector<std::pair<Waypoint *, Road *>> RoadsToWaypoint;
    engine::Ref<RoadNetworkAgent> Occupier;

    void SetGameData(RoadNetwork *network) { CurrRoadNetwork = network; }
    static void describe(engine::data::Describe<Waypoint> &d);
};

class Road {
public:
    static constexpr float PosRatioThreshold_End = 1.0f;
    Road(engine::SplineSlice slice, Waypoint *start, Waypoint *end, RoadNetwork *network);
    void Tick(float deltaTime);

    engine::SplineSlice RoadSlice;
    Waypoint *StartPoint;
    Waypoint *EndPoint;
    float Length = 0;
    float _posRatioThreshold_CloseToEnd = 0;
    float _posRatioThreshold_LeaveStart = 0;
    float _posRatioThreshold_Crash = 0;
    float _posRatioThreshold_Follow = 0;
    // Front agent (furthest along) first; an agent removed from the scene drops out at the next tick. Agents
    // join through RoadNetworkAgent::TryMoveToNextRoad, which tells the network (RoadNetwork::NoteQueued).
    std::deque<engine::Ref<RoadNetworkAgent>> AgentQueue;
    RoadNetwork *CurrRoadNetwork;
};

class RoadNetworkPathFinder {
public:
    // The roads of the shortest route; empty (with an error logged) when there is none.
    std::deque<Road *> GetRoadsToTarget(Waypoint *start, Waypoint *end);
    // The route's slices joined into one path; none when there is no route.
    std::optional<engine::SplinePath> GetPath(Waypoint *start, Waypoint *target);
    void CalBestPath(Waypoint *start, Waypoint *target);

private:
    bool Search(Waypoint *start, Waypoint *target);
    static Road *RoadBetween(Waypoint *from, Waypoint *to);
    float _bestPathLengthCache = 0;
    std::optional<std::vector<Waypoint *>> _bestPathCache;
    std::vector<Waypoint *> _pathCache;
    float _pathLengthCache = 0;
};

class RoadNetwork : public engine::Behaviour {
public:
    engine::Ref<engine::SplineContainer> SourceSplines;
    float agentDistance = 2;
    std::vector<engine::Ref<Waypoint>> waypoints;
    std::vector<std::unique_ptr<Road>> Roads;
    // Set when the sim's frame steps the roads (the vehicle manager): the component then leaves them be.
    bool SteppedElsewhere = false;

    float AgentDistance() const { return agentDistance; }
    void Init();
    void Tick(float deltaTime);
    // An agent joined a road's queue: the next tick sweeps the roads again.
    void NoteQueued() { _queued = true; }
    // The enabled networks, in enable order: the vehicle manager steps them every frame without a search of
    // the world.
    static const std::vector<RoadNetwork *> &Enabled();
    // A fresh copy of the cached route on every call.
    std::deque<Road *> GetRoadsToTarget(Waypoint *startingPoint, Waypoint *endPoint);
    // Moves `mover` along the route at constant speed, frame by frame; no one in the game calls it.
    engine::Task<void> MoveTo(engine::Transform *mover, float speed, Waypoint *startPoint, Waypoint *targetPoint);

    // Editor operations: way points at every knot of the source splines and one road per spline segment.
    void GenerateRoadNetwork();
    void ClearRoadNetwork();
    Waypoint *GetWaypointByPos(glm::vec3 position) const;

    static void describe(engine::data::Describe<RoadNetwork> &d);

protected:
    // Built once: cars may already be on roads built by an earlier Init.
    void start() override {
        if (!_inited)
            Init();
    }
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    RoadNetworkPathFinder _pathFinder;
    std::unordered_map<Waypoint *, std::unordered_map<Waypoint *, std::deque<Road *>>> _roadCache;
    bool _inited = false;
    // Some queue may hold an agent: set by a join, cleared by a tick that leaves every queue empty.
    bool _queued = false;
};

class RoadNetworkAgent : public engine::Behaviour {
public:
    using OnArrived = std::function<void(RoadNetworkAgent &)>;

    float MaxSpeed = 0;
    int _faceDirection = 1;
    engine::Ref<RoadNetwork> CurrRoadNetwork;
    engine::Ref<Waypoint> CurrDestination;
    bool IsStopped = true;
    float TargetSpeed = 0;
    engine::Ref<Waypoint> CurrWaypoint;
    Road *CurrRoad = nullptr;
    float CurrRoadPositionRatio = 0;
    std::deque<Road *> NextRoads;

    virtual void Init(Waypoint *currWaypoint, float maxSpeed);
    void SetCurrWaypoint(Waypoint *waypoint);
    void SetDestinationAndSetOff(Waypoint *targetWaypoint, OnArrived onArrived, bool isFaceBackwards);
    void Stop() { IsStopped = true; }
    void SetOff() { IsStopped = false; }
    void SetTargetSpeed(float speed) { TargetSpeed = speed; }
    void SetTargetSpeedToMax() { TargetSpeed = MaxSpeed; }
    float CurrActualSpeed() const { return IsStopped ? 0 : TargetSpeed; }
    void TryLeaveCurrWaypoint();
    bool TryMoveToTargetWaypoint(Waypoint *waypoint);
    void TryMoveToNextRoad();
    void SetPositionAndDirection(glm::vec3 position, glm::vec3 direction);

    static void describe(engine::data::Describe<RoadNetworkAgent> &d);

protected:
    void onDisable() override { TryLeaveCurrWaypoint(); }

private:
    OnArrived _onArrived;
};

void RegisterRoadTypes();

} // namespace RoadNetworkNavigation
