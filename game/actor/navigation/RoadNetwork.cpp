/*
 * Moves agents along one-way spline roads and finds the routes between way points.
 * RoadNetwork::Init turns each way point's slices into Road objects, so it has to run before a
 * route is asked for. SetDestinationAndSetOff takes a route from the network and puts the agent in
 * the first road's queue. Road::Tick then advances the queue and passes the front agent to
 * TryMoveToNextRoad, until the route is used up and the arrival callback runs. Waypoint::Occupier
 * is the claim shared by roads that meet at a point. The rest generates way points from splines
 * and registers the types.
 */
#include "game/actor/navigation/RoadNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>
#include <limits>

namespace RoadNetworkNavigation {

namespace {
std::string NameOf(const Waypoint *w) { return w ? w->gameObject().name : std::string("null"); }
} // namespace

// --- Road.

Road::Road(engine::SplineSlice slice, Waypoint *start, Waypoint *end, RoadNetwork *network)
    : RoadSlice(slice), StartPoint(start), EndPoint(end), CurrRoadNetwork(network) {
    Length = RoadSlice.length();
    // The agent distance as a fraction of the road. With distance 2 and length 20, d is 0.1: the
    // start is released past 0.1, the end is claimed past 0.9, a follower matches speed below a
    // gap of 0.1 and halts below 0.09. A zero length takes 1 rather than dividing.
    const float d = Length > 0 ? network->AgentDistance() / Length : 1;
    _posRatioThreshold_LeaveStart = d;
    _posRatioThreshold_CloseToEnd = 1 - d;
    // On a road no longer than twice the distance the two marks meet or cross: length 3 with
    // distance 2 gives 0.67 and 0.33. The fixed pair keeps the start released before the end is
    // claimed, since an agent records one way point at a time. The gap limits below still use d.
    if (_posRatioThreshold_CloseToEnd <= _posRatioThreshold_LeaveStart) {
        engine::logWarning("两个路点距离过近:" + NameOf(start) + " " + NameOf(end));
        _posRatioThreshold_CloseToEnd = 0.51f;
        _posRatioThreshold_LeaveStart = 0.49f;
    }
    _posRatioThreshold_Follow = d;
    _posRatioThreshold_Crash = 0.9f * d;
}

// Steps from the front agent back, so a follower compares itself with a leader that has already
// moved and chosen its speed this tick.
void Road::Tick(float deltaTime) {
    // Most roads carry no car: an empty queue has nothing to sweep.
    if (AgentQueue.empty())
        return;
    // Removed agents go first, because the loop dereferences each entry unchecked.
    std::erase_if(AgentQueue, [](const engine::Ref<RoadNetworkAgent> &a) { return !a; });
    if (AgentQueue.empty())
        return;
    for (std::size_t i = 0; i < AgentQueue.size(); ++i) {
        RoadNetworkAgent &agent = *AgentQueue[i];
        // For the front agent this also lets go of an end point claimed in an earlier tick; the
        // claim below takes it back before another agent is stepped.
        if (agent.CurrRoadPositionRatio > _posRatioThreshold_LeaveStart)
            agent.TryLeaveCurrWaypoint();
        float speed = agent.MaxSpeed;
        if (i > 0) {
            const RoadNetworkAgent &ahead = *AgentQueue[i - 1];
            const float gap = ahead.CurrRoadPositionRatio - agent.CurrRoadPositionRatio;
            if (gap < _posRatioThreshold_Crash)
                speed = 0;
            else if (gap < _posRatioThreshold_Follow)
                speed = ahead.IsStopped ? 0 : ahead.TargetSpeed;
        } else if (agent.CurrRoadPositionRatio > _posRatioThreshold_CloseToEnd && !agent.TryMoveToTargetWaypoint(EndPoint)) {
            speed = 0;
        }
        // A blocked agent gets speed 0 while IsStopped stays false, so code that polls IsStopped
        // does not mistake waiting for arrival.
        agent.TargetSpeed = speed;
        // A zero length cannot be divided by: the ratio becomes 2, beyond the end mark, and the
        // front agent leaves in this tick.
        if (Length > 0)
            agent.CurrRoadPositionRatio += (agent.IsStopped ? 0 : speed) / Length * deltaTime;
        else
            agent.CurrRoadPositionRatio = PosRatioThreshold_End + 1;
        agent.SetPositionAndDirection(RoadSlice.position(agent.CurrRoadPositionRatio),
                                      RoadSlice.tangent(agent.CurrRoadPositionRatio));
    }
    // At most one agent leaves a road per tick; the one behind it becomes the front and can claim
    // the end point from the next tick on.
    if (AgentQueue.front()->CurrRoadPositionRatio > PosRatioThreshold_End) {
        // The reference is to the agent, not to its queue entry, so it outlives the pop. The pop
        // comes first because TryMoveToNextRoad puts the agent in another queue or runs its
        // callback, which may send it off again.
        RoadNetworkAgent &front = *AgentQueue.front();
        AgentQueue.pop_front();
        front.TryMoveToNextRoad();
    }
}

// --- Path finder.

Road *RoadNetworkPathFinder::RoadBetween(Waypoint *from, Waypoint *to) {
    for (auto &[next, road] : from->RoadsToWaypoint)
        if (next == to)
            return road;
    return nullptr;
}

// Depth-first search with backtracking. _pathCache holds the points from the start to here and
// _pathLengthCache their summed length; both are restored before the next branch is tried. Search
// has to reset the caches first.
void RoadNetworkPathFinder::CalBestPath(Waypoint *start, Waypoint *target) {
    for (auto &[next, road] : start->RoadsToWaypoint) {
        // Skipping points already on the path ends cycles. It also means that no route leads from
        // a point back to itself.
        if (std::find(_pathCache.begin(), _pathCache.end(), next) != _pathCache.end())
            continue;
        const float length = _pathLengthCache + road->Length;
        // A partial path longer than the best route is cut, since further roads cannot shorten it.
        if (_bestPathLengthCache < length)
            continue;
        _pathCache.push_back(next);
        const float before = _pathLengthCache;
        _pathLengthCache = length;
        if (next == target) {
            // Strictly shorter: of two routes of length 12 the first one found stays, which is
            // what favours earlier entries of RoadsToWaypoint.
            if (length < _bestPathLengthCache) {
                _bestPathCache = _pathCache;
                _bestPathLengthCache = length;
            }
        } else {
            CalBestPath(next, target);
        }
        _pathCache.pop_back();
        _pathLengthCache = before;
    }
}

bool RoadNetworkPathFinder::Search(Waypoint *start, Waypoint *target) {
    _bestPathCache.reset();
    _bestPathLengthCache = std::numeric_limits<float>::infinity();
    _pathCache.clear();
    _pathCache.push_back(start);
    _pathLengthCache = 0;
    // A null start or target skips the search and is then reported like a missing route.
    if (start && target)
        CalBestPath(start, target);
    if (!_bestPathCache) {
        engine::logError("无法找到路径(起点:" + NameOf(start) + " 终点:" + NameOf(target) + ")");
        return false;
    }
    return true;
}

std::deque<Road *> RoadNetworkPathFinder::GetRoadsToTarget(Waypoint *start, Waypoint *end) {
    std::deque<Road *> out;
    if (!Search(start, end))
        return out;
    const auto &path = *_bestPathCache;
    // A path of n points gives n - 1 roads: A, B, C becomes A to B and B to C.
    for (std::size_t i = 1; i < path.size(); ++i)
        out.push_back(RoadBetween(path[i - 1], path[i]));
    return out;
}

std::optional<engine::SplinePath> RoadNetworkPathFinder::GetPath(Waypoint *start, Waypoint *target) {
    if (!Search(start, target))
        return std::nullopt;
    engine::SplinePath path;
    const auto &points = *_bestPathCache;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Road *road = RoadBetween(points[i - 1], points[i]);
        path.slices.push_back(road->RoadSlice);
        engine::logInfo("段落路程:" + std::to_string(road->Length));
    }
    return path;
}

// --- Network.

void RoadNetwork::Init() {
    // _roadCache and RoadsToWaypoint hold raw pointers into Roads, so they are emptied and rebuilt
    // along with it.
    Roads.clear();
    _roadCache.clear();
    for (auto &ref : waypoints) {
        Waypoint *w = ref.get();
        if (!w)
            continue;
        w->RoadsToWaypoint.clear();
        for (auto &[target, sliceRef] : w->splineSliceToWaypoint) {
            if (!target)
                continue;
            // Each Road has its own heap allocation, so the pointer stored below stays valid while
            // the vector grows.
            Roads.push_back(std::make_unique<Road>(sliceRef.slice(), w, target.get(), this));
            w->RoadsToWaypoint.emplace_back(target.get(), Roads.back().get());
        }
    }
    _inited = true;
}

namespace {
// Per engine: a test's next engine starts with none.
struct EnabledNetworks {
    std::vector<RoadNetwork *> list;
};
} // namespace

// With no engine or no stored list the caller gets a static empty vector, so the returned
// reference is valid either way.
const std::vector<RoadNetwork *> &RoadNetwork::Enabled() {
    static const std::vector<RoadNetwork *> none;
    auto *s = engine::Engine::exists() ? engine::Engine::current().findService<EnabledNetworks>() : nullptr;
    return s ? s->list : none;
}

void RoadNetwork::onEnable() { engine::service<EnabledNetworks>().list.push_back(this); }

void RoadNetwork::onDisable() {
    // At teardown the engine's state may be gone first.
    if (auto *s = engine::Engine::exists() ? engine::Engine::current().findService<EnabledNetworks>() : nullptr)
        std::erase(s->list, this);
}

void RoadNetwork::update() {
    // Once the vehicle manager steps the roads it does so for good.
    if (SteppedElsewhere) {
        restUpdate();
        return;
    }
    Tick(engine::time().deltaTime);
}

void RoadNetwork::Tick(float deltaTime) {
    // Most frames no car is on any road: the sweep is skipped until one joins a queue. A join during the sweep
    // (onto a road already swept) sets the mark again.
    if (!_queued)
        return;
    _queued = false;
    // A car handed to a road later in the list is stepped again in this same sweep; one handed to
    // an earlier road waits for the next tick.
    for (auto &road : Roads) {
        road->Tick(deltaTime);
        if (!road->AgentQueue.empty())
            _queued = true;
    }
}

// Searches once per pair of points. Empty routes are cached too, so a missing one is searched and
// logged only the first time. The copy matters because the agent pops roads off its route as it
// drives.
std::deque<Road *> RoadNetwork::GetRoadsToTarget(Waypoint *startingPoint, Waypoint *endPoint) {
    auto &byEnd = _roadCache[startingPoint];
    auto it = byEnd.find(endPoint);
    if (it == byEnd.end())
        it = byEnd.emplace(endPoint, _pathFinder.GetRoadsToTarget(startingPoint, endPoint)).first;
    return it->second;
}

engine::Task<void> RoadNetwork::MoveTo(engine::Transform *mover, float speed, Waypoint *startPoint,
                                       Waypoint *targetPoint) {
    auto path = _pathFinder.GetPath(startPoint, targetPoint);
    if (!path) {
        engine::logInfo("找不到可行路径");
        co_return;
    }
    const float length = path->length();
    // Length 10 at speed 4 takes 2.5 seconds. A speed of zero or less gives 0, so the loop and its
    // division are skipped.
    const float timeNeeded = speed > 0 ? length / speed : 0;
    engine::logInfo("总路程:" + std::to_string(length));
    float timer = 0;
    engine::Ref<engine::Transform> self(mover);
    while (timer < timeNeeded) {
        // The transform may be destroyed between frames, so the reference is tested again after
        // each wait.
        if (!self)
            co_return;
        const glm::vec3 at = path->position(timer / timeNeeded);
        self->setPosition(at);
        const glm::vec3 along = path->tangent(timer / timeNeeded);
        if (glm::dot(along, along) > 0)
            self->lookAt(at + along);
        timer += engine::time().deltaTime;
        co_await engine::loop::nextFrame();
    }
}

// The comparison is exact: a way point moved off its knot, however slightly, is no longer found
// for it.
Waypoint *RoadNetwork::GetWaypointByPos(glm::vec3 position) const {
    for (const auto &ref : waypoints)
        if (ref && ref->transform().position() == position)
            return ref.get();
    return nullptr;
}

void RoadNetwork::GenerateRoadNetwork() {
    if (!SourceSplines)
        return;
    const auto &splines = SourceSplines->splines;
    std::vector<glm::vec3> positions;
    // Knots that share a position yield one way point, which is how separate splines become joined
    // at a crossing.
    for (const auto &spline : splines)
        for (const auto &knot : spline.knots)
            if (std::find(positions.begin(), positions.end(), knot.position) == positions.end())
                positions.push_back(knot.position);
    for (const glm::vec3 &p : positions) {
        // Way points already in place are kept, so a repeated run adds only those for new
        // positions.
        if (GetWaypointByPos(p))
            continue;
        // The rounded coordinates are only a label, and near points may share one; lookups go by
        // position.
        char name[96];
        std::snprintf(name, sizeof name, "Waypoint(%.0f,%.0f,%.0f)", p.x, p.y, p.z);
        auto *object = engine::world().createObject(name, &transform());
        object->transform().setPosition(p);
        auto *w = object->addComponent<Waypoint>();
        // SetDestinationAndSetOff compares this network with the agent's and refuses the trip if
        // they differ.
        w->CurrRoadNetwork = this;
        waypoints.emplace_back(w);
    }
    struct Segment {
        glm::vec3 from, to;
        engine::SplineSliceRef slice;
    };
    std::vector<Segment> segments;
    for (std::size_t s = 0; s < splines.size(); ++s) {
        const auto &knots = splines[s].knots;
        int segmentStart = 0;
        for (int k = 1; k < static_cast<int>(knots.size()); ++k) {
            // Every knot position is a way point, so every segment ends at the next knot.
            const glm::vec3 from = knots[static_cast<std::size_t>(segmentStart)].position;
            const glm::vec3 to = knots[static_cast<std::size_t>(k)].position;
            // Direction counts: A to B and B to A are separate roads, while a second A to B is
            // dropped in favour of the first.
            const bool known = std::any_of(segments.begin(), segments.end(),
                                           [&](const Segment &g) { return g.from == from && g.to == to; });
            // The slice names the spline, its first knot and a knot count, here 2. Knots 0, 1, 2
            // give the slices starting at 0 and at 1.
            if (!known)
                segments.push_back({from, to, {SourceSplines, static_cast<int>(s), segmentStart, k - segmentStart + 1}});
            segmentStart = k;
        }
    }
    std::vector<Waypoint *> cleared;
    for (const Segment &g : segments) {
        Waypoint *from = GetWaypointByPos(g.from);
        Waypoint *to = GetWaypointByPos(g.to);
        if (!from || !to)
            continue;
        // Old entries are wiped only at the first segment leaving a point; wiping at each one
        // would lose the roads just added at a fork.
        if (std::find(cleared.begin(), cleared.end(), from) == cleared.end()) {
            from->splineSliceToWaypoint.entries.clear();
            cleared.push_back(from);
        }
        from->splineSliceToWaypoint.getOrAdd(to) = g.slice;
    }
}

void RoadNetwork::ClearRoadNetwork() {
    for (std::size_t i = waypoints.size(); i-- > 0;)
        if (Waypoint *w = waypoints[i].get())
            engine::world().destroyImmediate(&w->gameObject());
    waypoints.clear();
}

// --- Agent.

void RoadNetworkAgent::Init(Waypoint *currWaypoint, float maxSpeed) {
    MaxSpeed = maxSpeed;
    SetCurrWaypoint(currWaypoint);
    Stop();
}

// Places the agent without claiming the point: Occupier is set in TryMoveToTargetWaypoint alone.
// Null clears both references and leaves the position as it was.
void RoadNetworkAgent::SetCurrWaypoint(Waypoint *waypoint) {
    CurrWaypoint = waypoint;
    CurrRoadNetwork = waypoint ? waypoint->CurrRoadNetwork.get() : nullptr;
    if (waypoint)
        transform().setPosition(waypoint->transform().position());
}

void RoadNetworkAgent::SetDestinationAndSetOff(Waypoint *targetWaypoint, OnArrived onArrived, bool isFaceBackwards) {
    // A refused trip leaves the previous callback, facing and destination untouched, and the new
    // callback is not kept.
    if (!targetWaypoint || targetWaypoint->CurrRoadNetwork.get() != CurrRoadNetwork.get()) {
        engine::logWarning("目标路点与当前路点处于不同的路网中，无法进行移动");
        return;
    }
    _faceDirection = isFaceBackwards ? -1 : 1;
    _onArrived = std::move(onArrived);
    CurrDestination = targetWaypoint;
    // On a road (between way points, or still holding the start): the old route runs out first, then the
    // new callback answers; an agent is never on two roads.
    if (!CurrWaypoint || CurrRoad)
        return;
    NextRoads = CurrRoadNetwork->GetRoadsToTarget(CurrWaypoint.get(), targetWaypoint);
    // Has to precede TryMoveToNextRoad: with an empty route that call stops the agent again and
    // runs the callback before this method returns.
    IsStopped = false;
    TryMoveToNextRoad();
}

// The occupier is compared first because an agent placed by SetCurrWaypoint may stand on a point
// that another agent has claimed.
void RoadNetworkAgent::TryLeaveCurrWaypoint() {
    if (Waypoint *w = CurrWaypoint.get()) {
        if (w->Occupier.get() == this)
            w->Occupier = nullptr;
        CurrWaypoint = nullptr;
    }
}

// Claims the point and gives up the one still held. False means another agent has it and nothing
// changed; Road::Tick then holds the car and asks again next tick.
bool RoadNetworkAgent::TryMoveToTargetWaypoint(Waypoint *waypoint) {
    RoadNetworkAgent *holder = waypoint->Occupier.get();
    if (holder && holder != this)
        return false;
    if (holder == this)
        return true;
    TryLeaveCurrWaypoint();
    waypoint->Occupier = this;
    CurrWaypoint = waypoint;
    return true;
}

void RoadNetworkAgent::TryMoveToNextRoad() {
    if (NextRoads.empty()) {
        CurrRoad = nullptr;
        Stop();
        if (_onArrived) {
            // Copied because the callback may call SetDestinationAndSetOff, which overwrites
            // _onArrived while it runs. CurrRoad is already null here, so such a call can start a
            // new route at once.
            auto callback = _onArrived;
            callback(*this);
        }
        return;
    }
    CurrRoad = NextRoads.front();
    NextRoads.pop_front();
    CurrRoadPositionRatio = 0;
    CurrRoad->AgentQueue.emplace_back(this);
    // Without this mark the network could skip its sweep and leave the car standing.
    CurrRoad->CurrRoadNetwork->NoteQueued();
}

// A zero direction keeps the last rotation. With _faceDirection at -1 the agent looks at a point
// behind it and so travels backwards.
void RoadNetworkAgent::SetPositionAndDirection(glm::vec3 position, glm::vec3 direction) {
    transform().setPosition(position);
    if (glm::dot(direction, direction) > 0)
        transform().lookAt(position + direction * static_cast<float>(_faceDirection));
}

// --- Types.

void Waypoint::describe(engine::data::Describe<Waypoint> &d) {
    // Occupier and RoadsToWaypoint are left out: agents and Init fill them at run time.
    d.base<engine::Behaviour>()
        .field("splineSliceToWaypoint", &Waypoint::splineSliceToWaypoint)
        .field("CurrRoadNetwork", &Waypoint::CurrRoadNetwork)
        .field("_gizmoBoxScale", &Waypoint::_gizmoBoxScale);
}

void RoadNetwork::describe(engine::data::Describe<RoadNetwork> &d) {
    d.base<engine::Behaviour>()
        .field("SourceSplines", &RoadNetwork::SourceSplines)
        .field("agentDistance", &RoadNetwork::agentDistance)
        .field("waypoints", &RoadNetwork::waypoints);
}

void RoadNetworkAgent::describe(engine::data::Describe<RoadNetworkAgent> &d) {
    d.base<engine::Behaviour>().field("MaxSpeed", &RoadNetworkAgent::MaxSpeed);
}

// The three types are added together, so finding one of them is enough to skip a repeated call.
void RegisterRoadTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    if (r.find("RoadNetwork"))
        return;
    r.add<Waypoint>("Waypoint");
    r.add<RoadNetwork>("RoadNetwork");
    r.add<RoadNetworkAgent>("RoadNetworkAgent");
}

} // namespace RoadNetworkNavigation

namespace AppLogic {
void RegisterVehicleNodeTypes();
}

extern "C" void hh_game_actor_navigation_register() {
    RoadNetworkNavigation::RegisterRoadTypes();
    AppLogic::RegisterVehicleNodeTypes();
}
namespace {
// The comma expression registers the types during static initialisation. The startup hook below
// calls the same function again, and the find checks turn a repeat into a no-op.
const bool s_roadTypes = (hh_game_actor_navigation_register(), true);
const engine::RuntimeInit s_roadRegistration(engine::StartupHook::SubsystemRegistration, "road types",
                                         &hh_game_actor_navigation_register);
} // namespace
