#pragma once
// Actor queues: a line of waiting places before a counter or a machine, with an entrance and points in line
// order (0 is the head). The queue keeps who stands where and moves those behind a leaving actor up; the
// actor's queue behaviour walks and turns. ActorQueueManager indexes the enabled queues by id, tag, zone
// type, facility type, zone id and facility id and announces changed queues once a frame. Owned by App.
#include "game/actor/points/PointIndex.h"
#include "game/messages/ActorHandle.h"

#include "engine/object/Object.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic {

class PointDevZoneOwner;
class PointFacilityOwner;

struct ActorQueuePointState {
    std::int32_t Index = 0;
    glm::vec3 PointPosition{0};
    glm::quat PointRotation{1, 0, 0, 0};
    bool IsOccupied = false;
    ActorHandle OccupiedActor;
};

struct ActorQueueTag {
    std::string Tag;
    static void describe(engine::data::Describe<ActorQueueTag> &d);
};

class ActorQueue : public engine::Behaviour {
public:
    std::string QueueId;
    std::vector<ActorQueueTag> QueueTagList;
    engine::Ref<engine::Transform> QueueEnterPoint;
    float QueueEnterPointRandomRange = 2.5f;
    float QueueEnterPointRange = 5;
    std::vector<engine::Ref<engine::Transform>> QueuePointList;
    // Told once a frame after the points changed.
    std::vector<std::function<void()>> QueuePointStateChangedEvent;

    std::optional<std::int32_t> DevZoneType, FacilityType, DevZoneId, FacilityId;
    PointDevZoneOwner *DevZone() const { return _devZone; }
    PointFacilityOwner *Facility() const { return _facility; }

    glm::vec3 QueueEnterPointPosition() const { return _queueEnterPointPosition; }
    int QueuePointCount() const { return _queuePointCount; }
    void SetQueuePointCount(int value);
    int OccupiedPointCount() const { return _occupiedPointCount; }
    int AvailablePointCount() const { return _availablePointCount; }
    int WaitInQueueActorCount() const { return _waitInQueueActorCount; }
    int TotalActorCount() const { return _occupiedPointCount + _waitInQueueActorCount; }
    const std::vector<ActorQueuePointState> &PointStates() const { return _queuePointOccupiedList; }

    std::optional<ActorQueuePointState> TryEnqueue(ActorHandle actor);
    std::optional<ActorHandle> Dequeue(int pointIndex);
    void DelayTriggerQueuePointStateChangedEvent();
    void OnStartWaitInQueue() { ++_waitInQueueActorCount; }
    void OnEndWaitInQueue() { --_waitInQueueActorCount; }
    void OnDevZoneAndFacilityInitComplete();
    std::vector<std::string> Tags() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<ActorQueue> &d);

private:
    std::vector<ActorQueuePointState> _queuePointOccupiedList;
    int _queuePointCount = 0, _occupiedPointCount = 0, _availablePointCount = 0, _waitInQueueActorCount = 0;
    glm::vec3 _queueEnterPointPosition{0};
    PointDevZoneOwner *_devZone = nullptr;
    PointFacilityOwner *_facility = nullptr;
    bool _created = false, _zoneIndexed = false, _facilityIndexed = false;
};

enum class ActorQueueQueryType : std::int32_t {
    Id = 0,
    Tag = 1,
    DevZoneType = 2,
    FacilityType = 3,
    DevZoneId = 4,
    FacilityId = 5
};

struct ActorQueueQuery {
    ActorQueueQueryType Type = ActorQueueQueryType::Id;
    std::string Id, Tag;
    std::int32_t DevZoneType = 0, FacilityType = 0, DevZoneId = 0, FacilityId = 0;
    static void describe(engine::data::Describe<ActorQueueQuery> &d);
};

class ActorQueueManager final {
public:
    static ActorQueueManager *Instance;
    static constexpr std::size_t kCapacity = 50;

    ActorQueueManager() : _index(kCapacity) { _changed.reserve(kCapacity); }
    void Init() { Instance = this; }

    void RegisterQueue(ActorQueue *queue);
    void UnregisterQueue(ActorQueue *queue);
    void RegisterDevZone(ActorQueue *queue, std::int32_t devZoneType, std::int32_t devZoneId);
    void UnregisterDevZone(ActorQueue *queue, std::int32_t devZoneType, std::int32_t devZoneId);
    void RegisterFacility(ActorQueue *queue, std::int32_t facilityType, std::int32_t facilityId);
    void UnregisterFacility(ActorQueue *queue, std::int32_t facilityType, std::int32_t facilityId);
    void Query(const std::vector<ActorQueueQuery> &queryList, std::vector<ActorQueue *> &outResult) const;
    void DelayQueuePointStateChangedEvent(ActorQueue *queue);
    void OnDevZoneAndFacilityInitComplete();
    // Announces each queue whose points changed since the last call, once.
    void Update();
    void OnLeaveLevelPre();

    const std::vector<ActorQueue *> &ActiveQueueList() const { return _index.active; }
    ActorQueue *FindById(const std::string &id) const { return _index.FindId(id); }
    // Queue points held by an actor, over every queue.
    int HeldPointCount() const;

private:
    PointIndex<ActorQueue> _index;
    std::vector<ActorQueue *> _changed; // insertion order, each once
};

} // namespace AppLogic
