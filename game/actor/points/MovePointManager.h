#pragma once
// Move points: spots where actors stand, idle or wander, never occupied. A MovePoint component or each
// waypoint of a MovePointSet becomes a MovePointData record, and MovePointManager indexes the records by id,
// tag, zone type, facility category, zone id and facility id for the graph nodes and the staff placing.
// Owned by App, reached statically; holds references, the records belong to their components.
#include "game/actor/points/PointIndex.h"

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class PointDevZoneOwner;
class PointFacilityOwner;

struct MovePointPointTag {
    std::string Tag;
    static void describe(engine::data::Describe<MovePointPointTag> &d);
};

class MovePointData {
public:
    std::string name;
    std::string Id;
    std::vector<MovePointPointTag> TagList;
    float Range = 1;
    std::optional<std::int32_t> DevZoneId, DevZoneType, FacilityId, FacilityType;
    glm::vec3 Position{0};
    PointDevZoneOwner *DevZone = nullptr;
    PointFacilityOwner *Facility = nullptr;
    // In the manager's zone and facility indexes now (whichever hook put it there).
    bool ZoneIndexed = false, FacilityIndexed = false;

    glm::vec3 GetRandomWaitPosition() const;
    void OnDevZoneAndFacilityInitComplete();
    std::string Description() const;
    std::vector<std::string> Tags() const;

    // Equal ids when both have one; exactly the same spot when neither has; never across.
    bool Equals(const MovePointData *other) const;
    std::size_t HashCode() const;
    struct Hash {
        std::size_t operator()(const MovePointData *d) const { return d ? d->HashCode() : 0; }
    };
    struct Eq {
        bool operator()(const MovePointData *a, const MovePointData *b) const { return a == b || (a && a->Equals(b)); }
    };
};

enum class MovePointQueryType : std::int32_t {
    Id = 0,
    Tag = 1,
    DevZoneType = 2,
    FacilityCategory = 3,
    DevZoneId = 4,
    FacilityId = 5
};

struct MovePointQuery {
    MovePointQueryType Type = MovePointQueryType::Id;
    std::string Id, Tag;
    std::int32_t DevZoneType = 0, FacilityCategory = 0, DevZoneId = 0, FacilityId = 0;
    static void describe(engine::data::Describe<MovePointQuery> &d);
};

class MovePointManager final {
public:
    static MovePointManager *Instance;
    static constexpr std::size_t kCapacity = 200;

    MovePointManager() : _index(kCapacity) {}
    void Init() { Instance = this; }

    void Register(MovePointData *record);
    void Unregister(MovePointData *record);
    void RegisterDevZone(MovePointData *record, std::int32_t devZoneType, std::int32_t devZoneId);
    void UnregisterDevZone(MovePointData *record, std::int32_t devZoneType, std::int32_t devZoneId);
    // Throws the table's missing-key error for a facility type without a TbFacilityTypeData row.
    void RegisterFacility(MovePointData *record, std::int32_t facilityType, std::int32_t facilityId);
    void UnregisterFacility(MovePointData *record, std::int32_t facilityType, std::int32_t facilityId);
    void OnDevZoneAndFacilityInitComplete();
    void OnLeaveLevelPre();
    void Query(const std::vector<MovePointQuery> &queryList, std::vector<MovePointData *> &outResult) const;
    const std::vector<MovePointData *> *FindActiveMovePointByDevZoneType(std::int32_t devZoneType) const;
    const std::vector<MovePointData *> *FindActiveMovePointByDevZoneId(std::int32_t devZoneId) const;
    const std::vector<MovePointData *> &ActiveMovePointList() const { return _index.active; }

private:
    PointIndex<MovePointData, MovePointData::Hash, MovePointData::Eq> _index;
};

// A single authored move point.
class MovePoint : public engine::Behaviour {
public:
    std::string Id;
    std::vector<MovePointPointTag> TagList;
    float Range = 1;
    std::optional<std::int32_t> DevZoneType, DevZoneId, FacilityType, FacilityId;
    MovePointData &Record() { return _record; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void OnDevZoneAndFacilityInitComplete();
    static void describe(engine::data::Describe<MovePoint> &d);

private:
    PointDevZoneOwner *_devZone = nullptr;
    PointFacilityOwner *_facility = nullptr;
    MovePointData _record;
    bool _created = false;
};

// A list of authored waypoints, one record each, all named after the set.
class MovePointSet : public engine::Behaviour {
public:
    struct Waypoint {
        glm::vec3 position{0};
        std::string Id;
        std::vector<MovePointPointTag> TagList;
        float Range = 1;
        static void describe(engine::data::Describe<Waypoint> &d);
    };
    std::vector<Waypoint> points;
    std::optional<std::int32_t> DevZoneType, DevZoneId, FacilityType, FacilityId;
    std::vector<MovePointData> &Records() { return _records; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void OnDevZoneAndFacilityInitComplete();
    static void describe(engine::data::Describe<MovePointSet> &d);

private:
    PointDevZoneOwner *_devZone = nullptr;
    PointFacilityOwner *_facility = nullptr;
    std::vector<MovePointData> _records;
    bool _created = false;
};

} // namespace AppLogic
