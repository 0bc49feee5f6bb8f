#pragma once
// The nodes that do the visible work: InteractionNode sends an actor to an interaction point to use it,
// MovePointNode to a move point to stand or wander there, DestroyNode removes it from the level.
#include "game/actor/graph/FlowNodes.h"
#include "game/actor/points/InteractionPointManager.h"
#include "game/actor/points/MovePointManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AppLogic {

class InteractionPoint;
class MovePointData;
enum class ActorMoveMode : std::int32_t;
enum class InteractionTimeMode : std::int32_t;

enum class InteractionInterruptType : std::int32_t { GoToInterrupt = 0, CannotInterrupt = 1, Interruptable = 2 };
enum class MovePointInterruptType : std::int32_t { GoToInterrupt = 0, CannotInterrupt = 1, Interruptable = 2 };
enum class InteractionConditionType : std::int32_t { None = 0, HasFreePosition = 1 };
enum class InteractionPointSelectType : std::int32_t { Random = 0, FreeFirstRandom = 1 };
enum class MovePointSelectType : std::int32_t { Random = 0 };
enum class LightOffType : std::int32_t { None = 0, LightOffOnArrive = 1, LightOff = 2 };
enum class MovePointType : std::int32_t { None = 0, RandomMove = 1, RandomPoint = 2 };
enum class MovePointActorStateType : std::int32_t { FirstMove = 0, Wait = 1, Move = 2 };

class InteractionNode final : public IActorFlowNode {
public:
    bool OnInteractionShowTextBubble = false;
    std::int32_t TenantActionType = 0;
    FlowLink InteractionCompleteOutput, InteractionFailOutput, NotFoundInteractionPointOutput;
    InteractionInterruptType InterruptType = InteractionInterruptType::GoToInterrupt;
    InteractionConditionType ConditionType = InteractionConditionType::None;
    InteractionPointSelectType SelectType = InteractionPointSelectType::Random;
    InteractionTimeMode TimeMode{};
    AppLogic::LightOffType LightOffType = LightOffType::None;
    bool PassInterrupt = false;
    bool OnlySelectRelatedDevZone = false, OnlySelectRelatedFacility = false;
    std::string MoveAnimGroupName, IdleAnimGroupName, InteractionAnimGroupName;
    std::int32_t EnvAnimTag = 0;
    ActorMoveMode MoveMode{};
    std::string EmojiId;
    bool ShowProgressBar = false, CanAccelerate = false;
    bool ChangeModOnInteraction = false;
    std::vector<std::int32_t> TenantModelList;
    bool KeepCurrentMoveAnimGroup = false;
    std::vector<InteractionPointQuery> InteractionPointQueryList;

    void Init() override;
    bool ControlActor(ActorHandle actor) override;
    void UnControlActor(ActorHandle actor) override;
    void GetNextNodes(std::vector<IActorFlowNode *> &nodes) const override;
    bool InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) override;
    bool IsNeedUpdate() const override { return true; }
    void Update(float deltaSimTime, float realTimeDelta) override;
    void OnActorDestroy(ActorHandle actorHandle) override;
    static void describe(engine::data::Describe<InteractionNode> &d);

    std::vector<InteractionPoint *> _queryResult;
    std::vector<ActorHandle> _controlledActorList, _completedActorList;

private:
    std::vector<InteractionPoint *> _candidates;
};

// The steps the interaction node and the queue's interaction node share.
namespace InteractionSteps {
// Whether an interrupt of this kind takes the actor now; otherwise it waits for the interaction to end.
bool InterruptsNow(InteractionInterruptType type, ActorHandle actor);
// An actor whose interaction ended: to the interrupt that waited for it (unless the node passes interrupts
// on), else to the output, else kept in `completed` until the output takes it.
void HandOn(ActorHandle actor, bool passInterrupt, IActorFlowNode *out, std::vector<ActorHandle> &completed);
// Offers the kept actors to the output again, last first.
void RetryCompleted(IActorFlowNode *out, std::vector<ActorHandle> &completed);
// Cancels the actor's interaction and clears its node and waiting interrupt.
void Release(ActorHandle actor);
} // namespace InteractionSteps

struct MovePointActorState {
    ActorHandle Actor;
    MovePointActorStateType StateType = MovePointActorStateType::FirstMove;
    ActorMoveMode LastMoveMode{};
    float Time = 0;
    const MovePointData *Point = nullptr;
};

class MovePointNode final : public IActorFlowNode {
public:
    bool OnMoveShowTextBubble = false;
    std::int32_t TenantActionType = 0;
    FlowLink MoveCompleteOutput, NotFoundMovePointOutput;
    MovePointType ActionType = MovePointType::None;
    float MinRandomInterval = 3, MaxRandomInterval = 10;
    MovePointInterruptType InterruptType = MovePointInterruptType::Interruptable;
    MovePointSelectType SelectType = MovePointSelectType::Random;
    bool PassInterrupt = false;
    bool OnlySelectRelatedDevZone = false, OnlySelectRelatedFacility = false;
    std::string MoveAnimGroupName, IdleAnimGroupName;
    bool KeepCurrentMoveAnimGroup = false;
    std::vector<MovePointQuery> MovePointQueryList;

    void Init() override;
    bool ControlActor(ActorHandle actor) override;
    void UnControlActor(ActorHandle actor) override;
    void GetNextNodes(std::vector<IActorFlowNode *> &nodes) const override;
    bool InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) override;
    bool IsNeedUpdate() const override { return true; }
    void Update(float deltaSimTime, float realTimeDelta) override;
    void OnActorDestroy(ActorHandle actorHandle) override;
    static void describe(engine::data::Describe<MovePointNode> &d);

    // A record of the last query result the actor may go to, or null.
    const MovePointData *GetAvailableMovePoints(ActorHandle actor);

    std::vector<MovePointData *> _queryResult;
    std::vector<MovePointActorState> _controlledActorList;

private:
    int Find(ActorHandle actor) const;
    void ReleaseAt(int index);
    std::vector<const MovePointData *> _candidates;
};

class DestroyNode final : public IActorFlowNode {
public:
    void Init() override {}
    bool ControlActor(ActorHandle actor) override;
    void UnControlActor(ActorHandle) override {}
    void GetNextNodes(std::vector<IActorFlowNode *> &) const override {}
    bool InterruptControlActor(IInterruptSource *, ActorHandle) override { return false; }
    bool IsNeedUpdate() const override { return false; }
    void Update(float, float) override {}
    void OnActorDestroy(ActorHandle) override {}
    static void describe(engine::data::Describe<DestroyNode> &d);
};

// The tenant text bubble a point node may show when it takes an actor.
void ShowTenantActionBubble(ActorHandle actor, std::int32_t tenantActionType);
// The pending-interrupt check of a node that keeps sources, right after it took the actor.
void ApplyPendingInterrupt(IActorFlowNode &node, ActorHandle actor);

} // namespace AppLogic
