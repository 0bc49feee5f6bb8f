#pragma once
// InteractionPointManager: the registry of the enabled interaction points, by id, tag, zone type, facility
// category, zone id and facility id, answering the graph nodes' queries. Owned by App, reached statically
// by the points. Holds references only; the points belong to the level scene.
#include "game/actor/points/PointIndex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class InteractionPoint;

enum class InteractionPointQueryType : std::int32_t {
    Id = 0,
    Tag = 1,
    DevZoneType = 2,
    FacilityCategory = 3,
    DevZoneId = 4,
    FacilityId = 5
};

struct InteractionPointQuery {
    InteractionPointQueryType Type = InteractionPointQueryType::Id;
    std::string Id, Tag;
    std::int32_t DevZoneType = 0, FacilityCategory = 0, DevZoneId = 0, FacilityId = 0;
    static void describe(engine::data::Describe<InteractionPointQuery> &d);
};

class InteractionPointManager final {
public:
    static InteractionPointManager *Instance;
    static constexpr std::size_t kCapacity = 200;

    InteractionPointManager() : _index(kCapacity) {}
    void Init() { Instance = this; }

    void Register(InteractionPoint *point);
    void Unregister(InteractionPoint *point);
    void RegisterDevZone(InteractionPoint *point, std::int32_t devZoneType, std::int32_t devZoneId);
    void UnregisterDevZone(InteractionPoint *point, std::int32_t devZoneType, std::int32_t devZoneId);
    // Throws the table's missing-key error for a facility type without a TbFacilityTypeData row.
    void RegisterFacility(InteractionPoint *point, std::int32_t facilityType, std::int32_t facilityId);
    void UnregisterFacility(InteractionPoint *point, std::int32_t facilityType, std::int32_t facilityId);
    void OnDevZoneAndFacilityInitComplete();
    // Appends the union of the matches; a type outside 0..5 throws std::out_of_range and appends nothing.
    void Query(const std::vector<InteractionPointQuery> &queryList, std::vector<InteractionPoint *> &outResult) const;

    const std::vector<InteractionPoint *> &ActiveInteractionPointList() const { return _index.active; }
    InteractionPoint *FindById(const std::string &id) const { return _index.FindId(id); }
    int OccupiedCount() const;

private:
    PointIndex<InteractionPoint> _index;
};

} // namespace AppLogic
