/*
 * Copies authored move points into records and keeps those records findable while their components
 * are enabled. awake fills the records once; onEnable registers them by id and tag, then indexes
 * them by zone and facility as far as those keys are known. When keys arrive later, the
 * init-complete hooks learn them and index then, and two flags on the record stop the hooks from
 * indexing it twice. onDisable undoes both steps. The manager keeps raw pointers into the
 * components, so a record must stay at its address while registered.
 */
#include "game/actor/points/MovePointManager.h"

#include "cfg/Enums.h"
#include "cfg/Tables.h"
#include "cfg/TbFacilityTypeData.h"
#include "cfg/rows/FacilityTypeData.h"
#include "engine/core/Random.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actor/points/PointOwner.h"
#include "game/config/TableManager.h"
#include "game/framework/utility/GameUtility.h"

#include <cstdio>
#include <functional>

namespace AppLogic {

namespace {

std::string RecordName(const MovePointData *d) {
    return d ? d->name : std::string("null");
}

std::vector<std::string> TagsOf(const std::vector<MovePointPointTag> &list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const auto &t : list)
        out.push_back(t.Tag);
    return out;
}

// Can run repeatedly: each flag lets its half through once, and a half whose type is still unset
// waits for a later call. The id is dereferenced on the strength of the type alone, so type and id
// must be set together.
void IndexRecord(MovePointManager &m, MovePointData &r) {
    if (r.DevZoneType && !r.ZoneIndexed) {
        m.RegisterDevZone(&r, *r.DevZoneType, *r.DevZoneId);
        r.ZoneIndexed = true;
    }
    if (r.FacilityType && !r.FacilityIndexed) {
        m.RegisterFacility(&r, *r.FacilityType, *r.FacilityId);
        r.FacilityIndexed = true;
    }
}

// Looks the lists up by the record's present keys, so these must still be the ones it was indexed
// under. Clearing the flags lets the next enable index it again.
void UnindexRecord(MovePointManager &m, MovePointData &r) {
    if (r.ZoneIndexed)
        m.UnregisterDevZone(&r, *r.DevZoneType, *r.DevZoneId);
    if (r.FacilityIndexed)
        m.UnregisterFacility(&r, *r.FacilityType, *r.FacilityId);
    r.ZoneIndexed = r.FacilityIndexed = false;
}

std::string Opt(const std::optional<std::int32_t> &v) {
    return v ? std::to_string(*v) : std::string("null");
}

} // namespace

// --- Records.

glm::vec3 MovePointData::GetRandomWaitPosition() const {
    // Picks from a square, not a circle: with Range 1 around (5, 0, 5), x and z each fall between
    // 4 and 6, so a corner lies about 1.41 away. The height stays that of the point.
    const float x = engine::random::range(-Range, Range);
    const float z = engine::random::range(-Range, Range);
    return Position + glm::vec3(x, 0, z);
}

// Updates the record's own keys, not the component's copies. If the component's hook runs as well,
// the indexed flags keep the second call from adding the record again.
void MovePointData::OnDevZoneAndFacilityInitComplete() {
    auto *m = MovePointManager::Instance;
    if (!m)
        return;
    LearnOwnerKeys(DevZone, DevZoneType, DevZoneId);
    LearnOwnerKeys(Facility, FacilityType, FacilityId);
    IndexRecord(*m, *this);
}

std::vector<std::string> MovePointData::Tags() const {
    return TagsOf(TagList);
}

bool MovePointData::Equals(const MovePointData *other) const {
    if (other == this)
        return true;
    if (!other)
        return false;
    if (!Id.empty() && !other->Id.empty())
        return Id == other->Id;
    if (Id.empty() != other->Id.empty())
        return false;
    // Exactly the same spot, so the hash below agrees.
    return Position == other->Position;
}

std::size_t MovePointData::HashCode() const {
    // Records with equal ids are equal wherever they stand, so the position must stay out of this
    // hash.
    if (!Id.empty())
        return std::hash<std::string>()(Id);
    // -0 and 0 are one spot.
    auto h = [](float f) { return static_cast<std::int64_t>(std::hash<float>()(f + 0.0f)); };
    // The shifts tell the axes apart; a plain xor would give (1, 0, 2) and (2, 0, 1) the same
    // hash.
    return static_cast<std::size_t>(h(Position.x) ^ (h(Position.y) << 2) ^ (h(Position.z) >> 2));
}

std::string MovePointData::Description() const {
    auto typeName = [](const std::optional<std::int32_t> &v, bool zone) -> std::string {
        if (!v)
            return "null";
        const char *n = zone ? cfg::Hearthold::EnumName(static_cast<cfg::Hearthold::DevZoneType>(*v))
                             : cfg::Hearthold::EnumName(static_cast<cfg::Hearthold::FacilityType>(*v));
        // A value without an enum name is shown as its number.
        return n ? n : std::to_string(*v);
    };
    // Fits the longest position line: three floats of up to 43 characters each with "%.2f", plus
    // 15 bytes of UTF-8 label and punctuation and the terminator, make 145.
    char buf[160];
    std::string out = "名称: " + (name.empty() ? std::string("null") : name) + "\n";
    out += "移动点ID: " + (Id.empty() ? std::string("null") : Id) + "\n";
    if (TagList.empty())
        out += "标签: null\n";
    else {
        out += "标签:\n";
        for (const auto &t : TagList)
            out += " - " + t.Tag + "\n";
    }
    std::snprintf(buf, sizeof buf, "范围: %g\n", static_cast<double>(Range));
    out += buf;
    out += "区域ID: " + Opt(DevZoneId) + "\n";
    out += "区域类型: " + typeName(DevZoneType, true) + "\n";
    out += "设施ID: " + Opt(FacilityId) + "\n";
    out += "设施类型: " + typeName(FacilityType, false) + "\n";
    std::snprintf(buf, sizeof buf, "位置: (%.2f, %.2f, %.2f)\n", static_cast<double>(Position.x),
                  static_cast<double>(Position.y), static_cast<double>(Position.z));
    out += buf;
    out += "DevZone对象: " + (DevZone ? DevZone->PointOwnerName() : std::string("null")) + "\n";
    out += "Facility对象: " + (Facility ? Facility->PointOwnerName() : std::string("null"));
    return out;
}

// --- Manager.

MovePointManager *MovePointManager::Instance = nullptr;

// A record refused for a duplicate id still joins the active list and its tag lists; it only can't
// be found by that id.
void MovePointManager::Register(MovePointData *record) {
    _index.Register(record, record->Id, record->Tags(), "移动点ID重复：", RecordName(record), &RecordName);
}
// Id and tags serve as lookup keys here, so they must not change between Register and this call.
// Zone and facility entries stay until UnindexRecord removes them.
void MovePointManager::Unregister(MovePointData *record) {
    _index.Unregister(record, record->Id, record->Tags());
}
// Adds without checking for duplicates; IndexRecord's flags are what keep a record from being
// listed twice.
void MovePointManager::RegisterDevZone(MovePointData *record, std::int32_t type, std::int32_t id) {
    _index.Add(_index.ZoneType, type, record);
    _index.Add(_index.ZoneId, id, record);
}
void MovePointManager::UnregisterDevZone(MovePointData *record, std::int32_t type, std::int32_t id) {
    _index.Remove(_index.ZoneType, type, record);
    _index.Remove(_index.ZoneId, id, record);
}
void MovePointManager::RegisterFacility(MovePointData *record, std::int32_t type, std::int32_t id) {
    // Looked up before either list is touched, so a throw for a missing row leaves the record in
    // neither.
    const std::int32_t category = FacilityCategoryOf(type);
    _index.Add(_index.FacilityKey, category, record);
    _index.Add(_index.FacilityId, id, record);
}
void MovePointManager::UnregisterFacility(MovePointData *record, std::int32_t type, std::int32_t id) {
    const std::int32_t category = FacilityCategoryOf(type);
    _index.Remove(_index.FacilityKey, category, record);
    _index.Remove(_index.FacilityId, id, record);
}
// Reaches registered records only; a point disabled at this time catches up through its own
// onEnable.
void MovePointManager::OnDevZoneAndFacilityInitComplete() {
    for (std::size_t i = 0; i < _index.active.size(); ++i)
        _index.active[i]->OnDevZoneAndFacilityInitComplete();
}
void MovePointManager::OnLeaveLevelPre() {
    // The flags must be reset while the active list can still reach the records. A flag left set
    // would make IndexRecord skip that record when it is next enabled.
    for (MovePointData *r : _index.active)
        r->ZoneIndexed = r->FacilityIndexed = false;
    _index.Clear();
}
void MovePointManager::Query(const std::vector<MovePointQuery> &queryList,
                             std::vector<MovePointData *> &outResult) const {
    // The index handles types 0 and 1 itself and rejects those above 5, so default here means type
    // 5. Results are merged by MovePointData's equality, not by address: two records without an id
    // at exactly the same spot come back as one, the first found.
    _index.Query(queryList, outResult, [](const MovePointQuery &q, int type) {
        switch (type) {
        case 2:
            return q.DevZoneType;
        case 3:
            return q.FacilityCategory;
        case 4:
            return q.DevZoneId;
        default:
            return q.FacilityId;
        }
    });
}
// Returns the live list, which changes as points come and go and is destroyed by OnLeaveLevelPre.
// Null means the key has no list; a list whose members have all left is returned empty.
const std::vector<MovePointData *> *MovePointManager::FindActiveMovePointByDevZoneType(std::int32_t t) const {
    return _index.Find(_index.ZoneType, t);
}
const std::vector<MovePointData *> *MovePointManager::FindActiveMovePointByDevZoneId(std::int32_t id) const {
    return _index.Find(_index.ZoneId, id);
}

// --- Components.

void MovePoint::awake() {
    if (_created)
        return;
    _created = true;
    _devZone = gameObject().getComponentInParent<PointDevZoneOwner>(true);
    _facility = gameObject().getComponentInParent<PointFacilityOwner>(true);
    _record.name = gameObject().name;
    _record.Id = Id;
    _record.TagList = TagList;
    _record.Range = Range;
    _record.DevZoneType = DevZoneType;
    _record.DevZoneId = DevZoneId;
    _record.FacilityType = FacilityType;
    _record.FacilityId = FacilityId;
    // Read once; the hooks below don't follow the transform if it moves later.
    _record.Position = transform().position();
    _record.DevZone = _devZone;
    _record.Facility = _facility;
}

void MovePoint::onEnable() {
    if (auto *m = MovePointManager::Instance)
        m->Register(&_record);
    OnDevZoneAndFacilityInitComplete();
}

void MovePoint::OnDevZoneAndFacilityInitComplete() {
    // The component and its record hold separate copies of the keys, and IndexRecord reads the
    // record's, so newly learned keys are copied over first.
    if (LearnOwnerKeys(_devZone, DevZoneType, DevZoneId)) {
        _record.DevZoneType = DevZoneType;
        _record.DevZoneId = DevZoneId;
    }
    if (LearnOwnerKeys(_facility, FacilityType, FacilityId)) {
        _record.FacilityType = FacilityType;
        _record.FacilityId = FacilityId;
    }
    // The hook can be called on a disabled point, which must learn its keys without entering the
    // indexes.
    if (auto *m = MovePointManager::Instance; m && isActiveAndEnabled())
        IndexRecord(*m, _record);
}

void MovePoint::onDisable() {
    auto *m = MovePointManager::Instance;
    if (!m || Nerith::Framework::GameUtility::IsApplicationQuit())
        return;
    m->Unregister(&_record);
    UnindexRecord(*m, _record);
}

void MovePointSet::awake() {
    // A second pass would clear and refill the records while the manager may hold pointers to
    // them.
    if (_created)
        return;
    _created = true;
    _devZone = gameObject().getComponentInParent<PointDevZoneOwner>(true);
    _facility = gameObject().getComponentInParent<PointFacilityOwner>(true);
    _records.clear();
    _records.reserve(points.size());
    for (const Waypoint &w : points) {
        MovePointData r;
        r.name = gameObject().name;
        r.Id = w.Id;
        r.TagList = w.TagList;
        r.Range = w.Range;
        // Taken as authored, without applying the set's transform.
        r.Position = w.position;
        r.DevZoneType = DevZoneType;
        r.DevZoneId = DevZoneId;
        r.FacilityType = FacilityType;
        r.FacilityId = FacilityId;
        r.DevZone = _devZone;
        r.Facility = _facility;
        _records.push_back(std::move(r));
    }
}

// Registers the addresses of the vector's elements, so the vector must not grow or shrink while
// the set is enabled.
void MovePointSet::onEnable() {
    if (auto *m = MovePointManager::Instance)
        for (auto &r : _records)
            m->Register(&r);
    OnDevZoneAndFacilityInitComplete();
}

void MovePointSet::OnDevZoneAndFacilityInitComplete() {
    // The set learns one pair of keys and every waypoint's record shares it.
    if (LearnOwnerKeys(_devZone, DevZoneType, DevZoneId))
        for (auto &r : _records)
            r.DevZoneType = DevZoneType, r.DevZoneId = DevZoneId;
    if (LearnOwnerKeys(_facility, FacilityType, FacilityId))
        for (auto &r : _records)
            r.FacilityType = FacilityType, r.FacilityId = FacilityId;
    if (auto *m = MovePointManager::Instance; m && isActiveAndEnabled())
        for (auto &r : _records)
            IndexRecord(*m, r);
}

void MovePointSet::onDisable() {
    auto *m = MovePointManager::Instance;
    if (!m || Nerith::Framework::GameUtility::IsApplicationQuit())
        return;
    for (auto &r : _records) {
        m->Unregister(&r);
        UnindexRecord(*m, r);
    }
}

void MovePointPointTag::describe(engine::data::Describe<MovePointPointTag> &d) {
    d.field("Tag", &MovePointPointTag::Tag);
}
// Zone and facility keys are not described as fields; the hooks fill them in from the owners.
void MovePoint::describe(engine::data::Describe<MovePoint> &d) {
    d.base<engine::Behaviour>()
        .field("Id", &MovePoint::Id)
        .field("TagList", &MovePoint::TagList)
        .field("Range", &MovePoint::Range);
}
void MovePointSet::Waypoint::describe(engine::data::Describe<Waypoint> &d) {
    d.field("position", &Waypoint::position)
        .field("Id", &Waypoint::Id)
        .field("TagList", &Waypoint::TagList)
        .field("Range", &Waypoint::Range);
}
void MovePointSet::describe(engine::data::Describe<MovePointSet> &d) {
    d.base<engine::Behaviour>().field("points", &MovePointSet::points);
}

} // namespace AppLogic
