#pragma once
// The game's own trigger pass, apart from physics: boxes placed in a level (colliders) and moving points
// (targets: the tenants' cars) meet in a spatial hash grid once a frame, and each box hears an enter, a stay
// every frame while inside, and an exit, per target.
#include "engine/math/Math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {
class Transform;
}

namespace AppLogic {

enum class ColliderType : std::int32_t { Box = 0 };
enum class ColliderTag : std::int32_t { Default = 0, Car = 1, People = 2 };

class ColliderData {
public:
    ColliderData(int id, ColliderType type, std::set<ColliderTag> tags, engine::Transform *transform)
        : Id(id), Type(type), ColliderTags(std::move(tags)), Transform(transform) {}
    virtual ~ColliderData() = default;
    const int Id;
    ColliderType Type;
    std::set<ColliderTag> ColliderTags;
    engine::Transform *Transform; // its world position is the box centre
    std::function<void()> ObjEnter, ObjExit, ObjStay;
    engine::vec3 Position() const;
};

class ColliderDataBox final : public ColliderData {
public:
    ColliderDataBox(int id, std::set<ColliderTag> tags, engine::Transform *transform, engine::vec3 boxSize)
        : ColliderData(id, ColliderType::Box, std::move(tags), transform), BoxSize(boxSize) {}
    engine::vec3 BoxSize; // full size, axis-aligned in world space
};

struct ColliderTargetData {
    ColliderTag Tag = ColliderTag::Default;
    engine::Transform *Transform = nullptr; // its world position is the target point
    engine::vec3 Position() const;
};

struct GridCell {
    std::int32_t x = 0, y = 0, z = 0;
    friend auto operator<=>(const GridCell &, const GridCell &) = default;
};

struct GridCellHash {
    std::size_t operator()(const GridCell &c) const {
        return (static_cast<std::size_t>(static_cast<std::uint32_t>(c.x)) * 73856093u) ^
               (static_cast<std::size_t>(static_cast<std::uint32_t>(c.y)) * 19349663u) ^
               (static_cast<std::size_t>(static_cast<std::uint32_t>(c.z)) * 83492791u);
    }
};

class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize) : _cellSize(cellSize) {}
    GridCell WorldToGrid(engine::vec3 position) const;
    // A collider is filed in every cell its box overlaps, so long boxes see targets anywhere inside them.
    void AddCollider(ColliderData *collider);
    void RemoveCollider(ColliderData *collider);
    void AddTarget(ColliderTargetData *target);
    void RemoveTarget(ColliderTargetData *target);
    std::set<ColliderData *> GetNearbyColliders(engine::vec3 position, int range) const;
    void Clear();

private:
    float _cellSize;
    // Anything filed since the last Clear; removing alone leaves nothing for Clear to do.
    bool _filed = false;
    std::unordered_map<GridCell, std::vector<ColliderData *>, GridCellHash> _colliderGrid;
    std::unordered_map<GridCell, std::vector<ColliderTargetData *>, GridCellHash> _targetGrid;
    std::unordered_map<ColliderData *, std::vector<GridCell>> _colliderPositions;
    std::unordered_map<ColliderTargetData *, GridCell> _targetPositions;
};

class SimColliderManager final {
public:
    static constexpr float kCellSize = 5;

    SimColliderManager();
    ~SimColliderManager();
    SimColliderManager(const SimColliderManager &) = delete;
    SimColliderManager &operator=(const SimColliderManager &) = delete;
    // The manager the scene's colliders and targets register with (the app's), or null.
    static SimColliderManager *Current();

    void RegisterTarget(ColliderTargetData *target);
    void UnregisterTarget(ColliderTargetData *target);
    void RegisterCollider(ColliderData *collider);
    // The collision maps keep its id until the next pass, which drops it without an exit.
    void UnregisterCollider(ColliderData *collider);
    int GetCurrentColliderIdAndRefreshNext() { return _nextColliderId++; }

    void Tick();
    static bool CheckColliderArea(const ColliderTargetData &target, const ColliderData &collider);
    static float GetMaxColliderSize(const ColliderData &collider);
    void SwapCollisionStates();
    void ProcessCollisionEvents();

    int ColliderCount() const { return static_cast<int>(_colliderIdMap.size()); }
    int TargetCount() const;
    // Targets inside at least one box after the last pass.
    int InsideCount() const;

private:
    SpatialGrid _spatialGrid{kCellSize};
    std::map<ColliderTag, std::set<ColliderData *>> ColliderAreaMap;
    std::map<ColliderTag, std::set<ColliderTargetData *>> ColliderTargetMap;
    std::map<ColliderTargetData *, std::set<int>> _currentCollisions, _previousCollisions;
    std::map<int, ColliderData *> _colliderIdMap;
    int _nextColliderId = 0;
};

} // namespace AppLogic
