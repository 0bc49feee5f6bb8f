/*
 * Finds in each Tick which targets lie inside which boxes of the same tag, and turns the change
 * since the last pass into enter, stay and exit calls. Registration files raw pointers by tag;
 * Tick then swaps the two collision maps, refiles the grid from current positions, tests targets
 * against the boxes near them and compares the maps. Records belong to the caller, who must
 * unregister them before freeing them. Their tags must not change in between, as removal looks
 * them up by tag.
 */
#include "game/view/triggers/SimColliderManager.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

engine::vec3 ColliderData::Position() const { return Transform ? Transform->position() : engine::vec3(0); }
engine::vec3 ColliderTargetData::Position() const { return Transform ? Transform->position() : engine::vec3(0); }

// --- Grid.

GridCell SpatialGrid::WorldToGrid(engine::vec3 p) const {
    // Floor keeps cells equally wide across zero: with 5-unit cells, 4.9 falls in cell 0 and -0.1
    // in cell -1, where a plain cast would put both in cell 0.
    return {static_cast<std::int32_t>(std::floor(p.x / _cellSize)), static_cast<std::int32_t>(std::floor(p.y / _cellSize)),
            static_cast<std::int32_t>(std::floor(p.z / _cellSize))};
}

void SpatialGrid::AddCollider(ColliderData *collider) {
    _filed = true;
    // Clear and RemoveCollider leave empty cells behind, so a moving box would keep growing the
    // map; past 4096 cells the empty ones are dropped.
    if (_colliderGrid.size() > 4096) std::erase_if(_colliderGrid, [](const auto &e) { return e.second.empty(); });
    // Takes the box out of its old cells first. Tick files a box once per tag, and without this a
    // second tag would list it twice.
    if (auto it = _colliderPositions.find(collider); it != _colliderPositions.end())
        for (const GridCell &c : it->second)
            if (auto cell = _colliderGrid.find(c); cell != _colliderGrid.end()) std::erase(cell->second, collider);
    const engine::vec3 centre = collider->Position();
    engine::vec3 half(0);
    if (auto *box = dynamic_cast<const ColliderDataBox *>(collider)) half = box->BoxSize * 0.5f;
    // A box 12 wide centred at x = 5 spans -1 to 11, so with 5-unit cells it is filed in x cells
    // -1 to 2.
    const GridCell lo = WorldToGrid(centre - half), hi = WorldToGrid(centre + half);
    auto &cells = _colliderPositions[collider];
    cells.clear();
    for (std::int32_t x = lo.x; x <= hi.x; ++x)
        for (std::int32_t y = lo.y; y <= hi.y; ++y)
            for (std::int32_t z = lo.z; z <= hi.z; ++z) {
                cells.push_back({x, y, z});
                _colliderGrid[{x, y, z}].push_back(collider);
            }
}

void SpatialGrid::RemoveCollider(ColliderData *collider) {
    auto it = _colliderPositions.find(collider);
    if (it == _colliderPositions.end()) return;
    for (const GridCell &c : it->second) {
        auto cell = _colliderGrid.find(c);
        if (cell != _colliderGrid.end()) std::erase(cell->second, collider);
    }
    _colliderPositions.erase(it);
}

void SpatialGrid::AddTarget(ColliderTargetData *target) {
    _filed = true;
    RemoveTarget(target);
    const GridCell c = WorldToGrid(target->Position());
    _targetPositions[target] = c;
    _targetGrid[c].push_back(target);
}

void SpatialGrid::RemoveTarget(ColliderTargetData *target) {
    auto it = _targetPositions.find(target);
    if (it == _targetPositions.end()) return;
    auto cell = _targetGrid.find(it->second);
    if (cell != _targetGrid.end()) {
        std::erase(cell->second, target);
        if (cell->second.empty()) _targetGrid.erase(cell);
    }
    _targetPositions.erase(it);
}

std::set<ColliderData *> SpatialGrid::GetNearbyColliders(engine::vec3 position, int range) const {
    // A set, since a box filed in several of the searched cells must come out once; range 1
    // searches 27 cells.
    std::set<ColliderData *> out;
    const GridCell c = WorldToGrid(position);
    for (int i = -range; i <= range; ++i)
        for (int j = -range; j <= range; ++j)
            for (int k = -range; k <= range; ++k) {
                auto it = _colliderGrid.find({c.x + i, c.y + j, c.z + k});
                if (it != _colliderGrid.end()) out.insert(it->second.begin(), it->second.end());
            }
    return out;
}

void SpatialGrid::Clear() {
    if (!_filed)
        return;
    _filed = false;
    // The cells stay allocated: the pass refiles the same boxes every frame.
    for (auto &[cell, colliders] : _colliderGrid) colliders.clear();
    for (auto &[cell, targets] : _targetGrid) targets.clear();
    // The collider keys remain with empty cell lists, so RemoveCollider is still needed to drop
    // the pointer itself.
    for (auto &[collider, cells] : _colliderPositions) cells.clear();
    _targetPositions.clear();
}

// --- Manager.

namespace {
SimColliderManager *g_current = nullptr;

template <class K, class V> void eraseFromSet(std::map<K, std::set<V>> &map, K key, V value) {
    auto it = map.find(key);
    if (it == map.end()) return;
    it->second.erase(value);
    if (it->second.empty()) map.erase(it);
}
} // namespace

SimColliderManager::SimColliderManager() { g_current = this; }
SimColliderManager::~SimColliderManager() {
    // A newer manager may have become current, and destroying the older one must not unset it.
    if (g_current == this) g_current = nullptr;
}
SimColliderManager *SimColliderManager::Current() { return g_current; }

void SimColliderManager::RegisterTarget(ColliderTargetData *target) {
    if (!target) return;
    ColliderTargetMap[target->Tag].insert(target);
    _spatialGrid.AddTarget(target);
}

void SimColliderManager::UnregisterTarget(ColliderTargetData *target) {
    if (!target) return;
    eraseFromSet(ColliderTargetMap, target->Tag, target);
    // Forgetting the target in both maps means that one removed while inside a box raises no exit.
    _currentCollisions.erase(target);
    _previousCollisions.erase(target);
    _spatialGrid.RemoveTarget(target);
}

void SimColliderManager::RegisterCollider(ColliderData *collider) {
    if (!collider) return;
    for (ColliderTag tag : collider->ColliderTags) ColliderAreaMap[tag].insert(collider);
    _colliderIdMap[collider->Id] = collider;
    _spatialGrid.AddCollider(collider);
}

void SimColliderManager::UnregisterCollider(ColliderData *collider) {
    if (!collider) return;
    for (ColliderTag tag : collider->ColliderTags) eraseFromSet(ColliderAreaMap, tag, collider);
    auto it = _colliderIdMap.find(collider->Id);
    if (it != _colliderIdMap.end() && it->second == collider) _colliderIdMap.erase(it);
    _spatialGrid.RemoveCollider(collider);
}

float SimColliderManager::GetMaxColliderSize(const ColliderData &collider) {
    if (auto *box = dynamic_cast<const ColliderDataBox *>(&collider))
        return std::max({box->BoxSize.x, box->BoxSize.y, box->BoxSize.z});
    return 1;
}

bool SimColliderManager::CheckColliderArea(const ColliderTargetData &target, const ColliderData &collider) {
    const engine::vec3 d = target.Position() - collider.Position();
    const float m = GetMaxColliderSize(collider);
    // Cheap reject at twice the longest side. A corner is at most about 0.87 of that side from the
    // centre, so no inside point is lost: for a 4 x 2 x 2 box the cut is at 8 and the corners at
    // about 2.45.
    if (glm::dot(d, d) > 4 * m * m) return false;
    auto *box = dynamic_cast<const ColliderDataBox *>(&collider);
    if (collider.Type != ColliderType::Box || !box) return false;
    // Points on a face count as inside, and the transform's rotation plays no part.
    return std::abs(d.x) <= box->BoxSize.x / 2 && std::abs(d.y) <= box->BoxSize.y / 2 &&
           std::abs(d.z) <= box->BoxSize.z / 2;
}

void SimColliderManager::SwapCollisionStates() {
    std::swap(_currentCollisions, _previousCollisions);
    _currentCollisions.clear();
}

void SimColliderManager::Tick() {
    // The grid answers only this pass's queries: with no target sharing a tag with an area there are none,
    // and nothing to file.
    const bool paired = std::any_of(ColliderTargetMap.begin(), ColliderTargetMap.end(), [this](const auto &entry) {
        if (entry.second.empty()) return false;
        const auto areas = ColliderAreaMap.find(entry.first);
        return areas != ColliderAreaMap.end() && !areas->second.empty();
    });
    // An unregistered box can leave its id in the maps when no pair is left. One pass moves that
    // id from current to previous, the next clears it, and then this early return takes over.
    if (!paired && _currentCollisions.empty() && _previousCollisions.empty()) {
        // Nothing was inside last frame and nothing can be now: no event to raise.
        _spatialGrid.Clear();
        return;
    }
    SwapCollisionStates();
    // Targets move, so cells from registration or the last pass may be stale; both sides are filed
    // again at their present positions before any query.
    _spatialGrid.Clear();
    if (paired) {
        for (auto &[tag, targets] : ColliderTargetMap)
            for (ColliderTargetData *t : targets) _spatialGrid.AddTarget(t);
        for (auto &[tag, colliders] : ColliderAreaMap)
            for (ColliderData *c : colliders) _spatialGrid.AddCollider(c);
    }
    for (auto &[tag, targets] : ColliderTargetMap) {
        auto colliders = ColliderAreaMap.find(tag);
        if (colliders == ColliderAreaMap.end()) continue;
        for (ColliderTargetData *t : targets)
            for (ColliderData *c : _spatialGrid.GetNearbyColliders(t->Position(), 1)) {
                // The grid holds boxes of every tag, so a Car target near a People-only box is
                // turned away here before the geometry test.
                if (!colliders->second.count(c) || !CheckColliderArea(*t, *c)) continue;
                // The target's entry is created only on a hit, so a target in no box is absent
                // from the map, which the last loop of ProcessCollisionEvents relies on.
                _currentCollisions[t].insert(c->Id);
                _colliderIdMap[c->Id] = c;
            }
    }
    ProcessCollisionEvents();
}

void SimColliderManager::ProcessCollisionEvents() {
    // An id whose collider has gone (unregistered while a target was inside) resolves to nothing and raises nothing.
    auto raise = [this](int id, std::function<void()> ColliderData::*which) {
        auto it = _colliderIdMap.find(id);
        if (it == _colliderIdMap.end()) return;
        if (const auto &fn = it->second->*which) fn();
    };
    // With previous ids {1, 2} and current ids {2, 3}, a target raises enter for 3, stay for 2,
    // then exit for 1.
    for (const auto &[target, ids] : _currentCollisions) {
        auto prev = _previousCollisions.find(target);
        if (prev == _previousCollisions.end()) {
            for (int id : ids) raise(id, &ColliderData::ObjEnter);
            continue;
        }
        for (int id : ids)
            if (!prev->second.count(id)) raise(id, &ColliderData::ObjEnter);
        for (int id : ids)
            if (prev->second.count(id)) raise(id, &ColliderData::ObjStay);
        for (int id : prev->second)
            if (!ids.count(id)) raise(id, &ColliderData::ObjExit);
    }
    // Targets that left all their boxes have no current entry, so the loop above does not reach
    // them.
    for (const auto &[target, ids] : _previousCollisions)
        if (!_currentCollisions.count(target))
            for (int id : ids) raise(id, &ColliderData::ObjExit);
}

int SimColliderManager::TargetCount() const {
    int n = 0;
    for (const auto &[tag, targets] : ColliderTargetMap) n += static_cast<int>(targets.size());
    return n;
}

// A target inside two boxes counts once, as the map is keyed by target.
int SimColliderManager::InsideCount() const {
    return static_cast<int>(std::count_if(_currentCollisions.begin(), _currentCollisions.end(),
                                          [](const auto &e) { return !e.second.empty(); }));
}

} // namespace AppLogic
