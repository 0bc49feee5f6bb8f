#pragma once
// The queue nodes: ActorQueueNode lines an actor up in a queue it chooses and hands it on from the head;
// ActorQueueInteractionNode, behind it, serves the heads itself by pairing queues with interaction points
// and sending each head to a free paired point.
#include "game/actor/graph/PointNodes.h"
#include "game/actor/points/ActorQueueManager.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace AppLogic {

class ActorQueue;
class ActorQueueInteractionNode;

enum class ActorQueueInterruptType : std::int32_t { GoToInterrupt = 0, CannotInterrupt = 1, Interruptable = 2 };
enum class ActorQueueConditionType : std::int32_t { None = 0, HasFreePosition = 1 };
enum class ActorQueueSelectType : std::int32_t { Random = 0, LessPeople = 1 };
enum class ActorQueueStopPushCondition : std::int32_t { None = 0, RoomPowerOutage = 1 };
enum class ActorQueueInteractionMatchType : std::int32_t { Id = 0, Tag = 1, DevZoneId = 2, FacilityId = 3 };

class ActorQueueNode final : public IActorFlowNode {
public:
    FlowLink QueueFinishOutput, QueueFailOutput, NotFoundQueueOutput;
    ActorQueueInterruptType InterruptType = ActorQueueInterruptType::GoToInterrupt;
    ActorQueueConditionType ConditionType = ActorQueueConditionType::None;
    ActorQueueSelectType SelectType = ActorQueueSelectType::Random;
    ActorQueueStopPushCondition StopPushCondition = ActorQueueStopPushCondition::None;
    bool PassInterrupt = false;
    bool OnlySelectRelatedDevZone = false, OnlySelectRelatedFacility = false;
    std::string MoveAnimGroupName, IdleAnimGroupName;
    ActorMoveMode MoveMode{};
    bool KeepCurrentMoveAnimGroup = false;
    std::vector<ActorQueueQuery> QueueQueryList;

    void Init() override;
    // After every node of the graph is initialised: binds the queue-interaction node behind it.
    void BindAfterInit();
    bool ControlActor(ActorHandle actor) override;
    void UnControlActor(ActorHandle actor) override;
    void GetNextNodes(std::vector<IActorFlowNode *> &nodes) const override;
    bool InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) override;
    bool IsNeedUpdate() const override { return true; }
    void Update(float deltaSimTime, float realTimeDelta) override;
    void OnActorDestroy(ActorHandle actorHandle) override;
    static void describe(engine::data::Describe<ActorQueueNode> &d);

    // A queue-interaction node took the actor from a queue head: dropped at this node's next update.
    void OnActorLeaveQueue(ActorHandle actor) { _removeControlActorList.push_back(actor); }
    const std::vector<ActorQueue *> &CacheQueryResult() const { return _cacheQueryResult; }
    ActorQueueInteractionNode *FinishInteractionNode() const;

    std::vector<ActorQueue *> _cacheQueryResult;
    std::vector<ActorHandle> _controlActorList;
    std::vector<ActorHandle> _removeControlActorList; // this node's own, so no graph's Init drops another's

private:
    bool NotFound(ActorHandle actor);
    std::vector<ActorQueue *> _admitted;
};

class ActorQueueInteractionNode final : public IActorFlowNode {
public:
    FlowLink InteractionCompleteOutput, InteractionFailOutput;
    InteractionInterruptType InterruptType = InteractionInterruptType::CannotInterrupt;
    ActorQueueInteractionMatchType MatchType = ActorQueueInteractionMatchType::Id;
    InteractionTimeMode TimeMode{};
    bool PassInterrupt = false;
    std::string MoveAnimGroupName, IdleAnimGroupName, InteractionAnimGroupName;
    std::int32_t EnvAnimTag = 0;
    ActorMoveMode MoveMode{};
    std::string EmojiId;
    bool ShowProgressBar = false, CanAccelerate = false;
    bool KeepCurrentMoveAnimGroup = false;
    std::vector<InteractionPointQuery> InteractionPointQueryList;

    void Init() override;
    // Refused with an error naming the graph: this node takes actors only from its queue node's heads.
    bool ControlActor(ActorHandle actor) override;
    void UnControlActor(ActorHandle actor) override;
    void GetNextNodes(std::vector<IActorFlowNode *> &nodes) const override;
    bool InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) override;
    bool IsNeedUpdate() const override { return true; }
    void Update(float deltaSimTime, float realTimeDelta) override;
    void OnActorDestroy(ActorHandle actorHandle) override;
    static void describe(engine::data::Describe<ActorQueueInteractionNode> &d);

    void BindActorQueueNode(ActorQueueNode *node) { _actorQueueNode = node; }
    ActorQueueNode *BoundQueueNode() const { return _actorQueueNode; }
    void UpdateCacheQueryResult();
    void UpdateMatchResult();
    void OnQueueCacheQueryResultVersionChanged();

    std::string GraphName; // set by the graph's Init, for the refusal
    std::vector<InteractionPoint *> _cacheQueryResult;
    std::vector<ActorHandle> _controlActorList, _controlActorInteractionCompleteList;
    std::vector<std::pair<ActorQueue *, InteractionPoint *>> _matchResult;
    bool _matchResultDirty = false;

private:
    bool Matches(const ActorQueue &queue, const InteractionPoint &point) const;
    ActorQueueNode *_actorQueueNode = nullptr;
};

} // namespace AppLogic
