/*
 * Runs lines of waiting actors and tells listeners when a line changes. A queue builds one state
 * per authored point in awake, enters the manager's indexes in onEnable and leaves them in
 * onDisable; its zone and facility keys may arrive later. TryEnqueue and Dequeue keep the occupied
 * points packed from index 0, and each change puts the queue on the manager's pending list, which
 * Update empties by calling the listeners. Counters and occupied flags describe the same line and
 * must change together.
 */
#include "game/actor/points/ActorQueueManager.h"

#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actor/points/PointOwner.h"
#include "game/framework/utility/GameUtility.h"

#include <algorithm>

namespace AppLogic {

namespace {
std::string QueueName(const ActorQueue *q) {
    return q ? q->gameObject().name : std::string("null");
}
} // namespace

// --- The queue.

std::vector<std::string> ActorQueue::Tags() const {
    std::vector<std::string> out;
    out.reserve(QueueTagList.size());
    for (const auto &t : QueueTagList)
        out.push_back(t.Tag);
    return out;
}

void ActorQueue::awake() {
    if (_created)
        return;
    _created = true;
    _queuePointOccupiedList.clear();
    for (std::size_t i = 0; i < QueuePointList.size(); ++i) {
        ActorQueuePointState s;
        s.Index = static_cast<std::int32_t>(i);
        // A point without a transform still gets its slot, at the zero position and unrotated, so
        // Index keeps agreeing with QueuePointList.
        if (engine::Transform *t = QueuePointList[i].get()) {
            s.PointPosition = t->position();
            s.PointRotation = t->rotation();
        }
        _queuePointOccupiedList.push_back(s);
    }
    _queuePointCount = _availablePointCount = static_cast<int>(_queuePointOccupiedList.size());
    _occupiedPointCount = 0;
    // Read once: later moves of the entrance are not followed. Without an entrance object the
    // queue's own position serves.
    _queueEnterPointPosition = QueueEnterPoint.get() ? QueueEnterPoint->position() : transform().position();
    _devZone = gameObject().getComponentInParent<PointDevZoneOwner>(true);
    _facility = gameObject().getComponentInParent<PointFacilityOwner>(true);
    // Shown again by its zone or facility once built.
    if (_devZone)
        gameObject().setActive(false);
}

void ActorQueue::onEnable() {
    if (auto *m = ActorQueueManager::Instance)
        m->RegisterQueue(this);
    // The owner may already be set up when this queue is enabled, so the keys are tried at once;
    // otherwise the manager calls the same method later.
    OnDevZoneAndFacilityInitComplete();
}

void ActorQueue::onDisable() {
    auto *m = ActorQueueManager::Instance;
    if (!m || Nerith::Framework::GameUtility::IsApplicationQuit())
        return;
    m->UnregisterQueue(this);
    // The flags record which indexes the queue really entered; clearing them below lets the next
    // enable enter them again.
    if (_zoneIndexed)
        m->UnregisterDevZone(this, *DevZoneType, *DevZoneId);
    if (_facilityIndexed)
        m->UnregisterFacility(this, *FacilityType, *FacilityId);
    _zoneIndexed = _facilityIndexed = false;
}

// Can run several times. Keys are looked up even while the queue is disabled, but only a live
// queue enters the indexes, once per enable. Just the type is tested before both keys are read, so
// LearnOwnerKeys must fill type and id as a pair.
void ActorQueue::OnDevZoneAndFacilityInitComplete() {
    auto *m = ActorQueueManager::Instance;
    const bool live = isActiveAndEnabled();
    LearnOwnerKeys(_devZone, DevZoneType, DevZoneId);
    if (live && m && DevZoneType && !_zoneIndexed) {
        m->RegisterDevZone(this, *DevZoneType, *DevZoneId);
        _zoneIndexed = true;
    }
    LearnOwnerKeys(_facility, FacilityType, FacilityId);
    if (live && m && FacilityType && !_facilityIndexed) {
        m->RegisterFacility(this, *FacilityType, *FacilityId);
        _facilityIndexed = true;
    }
}

// Opens or closes places at the tail. With 5 points and 3 occupied, a value of 4 leaves 1
// available; a value of 2 leaves -1, which TryEnqueue treats as full.
void ActorQueue::SetQueuePointCount(int value) {
    value = std::clamp(value, 0, static_cast<int>(_queuePointOccupiedList.size()));
    _availablePointCount = value - _occupiedPointCount;
    _queuePointCount = value;
}

std::optional<ActorQueuePointState> ActorQueue::TryEnqueue(ActorHandle actor) {
    if (_availablePointCount <= 0)
        return std::nullopt;
    // Occupied points are packed from the head, so the search starts at the occupant count: with 3
    // actors in line the first candidate is index 3.
    for (int i = _occupiedPointCount; i < _queuePointCount; ++i) {
        ActorQueuePointState &s = _queuePointOccupiedList[static_cast<std::size_t>(i)];
        if (s.IsOccupied)
            continue;
        s.IsOccupied = true;
        s.OccupiedActor = actor;
        ++_occupiedPointCount;
        --_availablePointCount;
        DelayTriggerQueuePointStateChangedEvent();
        return s;
    }
    return std::nullopt;
}

// Frees one point, closes the gap and returns who stood there, or nothing for a bad index or a
// free point. With A, B, C, D on points 0 to 3, Dequeue(1) returns B, moves C to 1 and D to 2, and
// leaves 3 free.
std::optional<ActorHandle> ActorQueue::Dequeue(int pointIndex) {
    if (pointIndex < 0 || pointIndex >= _queuePointCount)
        return std::nullopt;
    auto &list = _queuePointOccupiedList;
    ActorQueuePointState &left = list[static_cast<std::size_t>(pointIndex)];
    if (!left.IsOccupied)
        return std::nullopt;
    const ActorHandle holder = left.OccupiedActor;
    left.IsOccupied = false;
    left.OccupiedActor = {};
    --_occupiedPointCount;
    ++_availablePointCount;
    for (int i = pointIndex + 1; i < _queuePointCount && list[static_cast<std::size_t>(i)].IsOccupied; ++i) {
        ActorQueuePointState &from = list[static_cast<std::size_t>(i)];
        ActorQueuePointState &to = list[static_cast<std::size_t>(i - 1)];
        const ActorHandle moved = from.OccupiedActor;
        to.IsOccupied = true;
        to.OccupiedActor = moved;
        from.IsOccupied = false;
        from.OccupiedActor = {};
        // Called after both points are updated, so "from" already reads as free and "to" as held;
        // actors further back have not moved yet.
        moved.OnQueuePointChanged(from, to);
    }
    DelayTriggerQueuePointStateChangedEvent();
    return holder;
}

void ActorQueue::DelayTriggerQueuePointStateChangedEvent() {
    if (auto *m = ActorQueueManager::Instance)
        m->DelayQueuePointStateChangedEvent(this);
}

// --- The manager.

ActorQueueManager *ActorQueueManager::Instance = nullptr;

void ActorQueueManager::RegisterQueue(ActorQueue *queue) {
    _index.Register(queue, queue->QueueId, queue->Tags(), "队列ID重复：", QueueName(queue), &QueueName);
}
void ActorQueueManager::UnregisterQueue(ActorQueue *queue) {
    _index.Unregister(queue, queue->QueueId, queue->Tags());
    // A queue that leaves is not announced afterwards.
    if (auto it = std::find(_changed.begin(), _changed.end(), queue); it != _changed.end())
        _changed.erase(it);
}
void ActorQueueManager::RegisterDevZone(ActorQueue *queue, std::int32_t type, std::int32_t id) {
    _index.Add(_index.ZoneType, type, queue);
    _index.Add(_index.ZoneId, id, queue);
}
void ActorQueueManager::UnregisterDevZone(ActorQueue *queue, std::int32_t type, std::int32_t id) {
    _index.Remove(_index.ZoneType, type, queue);
    _index.Remove(_index.ZoneId, id, queue);
}
void ActorQueueManager::RegisterFacility(ActorQueue *queue, std::int32_t type, std::int32_t id) {
    _index.Add(_index.FacilityKey, type, queue);
    _index.Add(_index.FacilityId, id, queue);
}
void ActorQueueManager::UnregisterFacility(ActorQueue *queue, std::int32_t type, std::int32_t id) {
    _index.Remove(_index.FacilityKey, type, queue);
    _index.Remove(_index.FacilityId, id, queue);
}
void ActorQueueManager::Query(const std::vector<ActorQueueQuery> &queryList,
                              std::vector<ActorQueue *> &outResult) const {
    // Picks the key for a query kind, numbered as in ActorQueueQueryType; what is not 2, 3 or 4
    // falls to the facility id.
    _index.Query(queryList, outResult, [](const ActorQueueQuery &q, int type) {
        switch (type) {
        case 2:
            return q.DevZoneType;
        case 3:
            return q.FacilityType;
        case 4:
            return q.DevZoneId;
        default:
            return q.FacilityId;
        }
    });
}
void ActorQueueManager::DelayQueuePointStateChangedEvent(ActorQueue *queue) {
    // Several changes before one Update give one announcement, in the order of each queue's first
    // change.
    if (std::find(_changed.begin(), _changed.end(), queue) == _changed.end())
        _changed.push_back(queue);
}
void ActorQueueManager::OnDevZoneAndFacilityInitComplete() {
    for (std::size_t i = 0; i < _index.active.size(); ++i)
        _index.active[i]->OnDevZoneAndFacilityInitComplete();
}
void ActorQueueManager::Update() {
    if (_changed.empty())
        return;
    // A listener that changes a queue again is announced next frame.
    std::vector<ActorQueue *> now;
    now.swap(_changed);
    for (ActorQueue *q : now)
        for (const auto &listener : q->QueuePointStateChangedEvent)
            if (listener)
                listener();
    // Listeners may have filled the list again during the loop; swapping then would lose their
    // entries.
    if (_changed.empty()) {
        now.clear();
        _changed.swap(now); // keep the capacity
    }
}
// Announcements still pending are dropped, not delivered.
void ActorQueueManager::OnLeaveLevelPre() {
    _index.Clear();
    _changed.clear();
}
int ActorQueueManager::HeldPointCount() const {
    int n = 0;
    for (const ActorQueue *q : _index.active)
        n += q->OccupiedPointCount();
    return n;
}

void ActorQueueTag::describe(engine::data::Describe<ActorQueueTag> &d) {
    d.field("Tag", &ActorQueueTag::Tag);
}
void ActorQueue::describe(engine::data::Describe<ActorQueue> &d) {
    // Lists authored fields only: point states and counts are rebuilt in awake, and zone and
    // facility keys come from the owners.
    d.base<engine::Behaviour>()
        .field("QueueId", &ActorQueue::QueueId)
        .field("QueueTagList", &ActorQueue::QueueTagList)
        .field("QueueEnterPoint", &ActorQueue::QueueEnterPoint)
        .field("QueueEnterPointRandomRange", &ActorQueue::QueueEnterPointRandomRange)
        .field("QueueEnterPointRange", &ActorQueue::QueueEnterPointRange)
        .field("QueuePointList", &ActorQueue::QueuePointList);
}

} // namespace AppLogic
