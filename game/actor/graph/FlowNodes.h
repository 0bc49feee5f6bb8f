#pragma once
// The nodes that steer the flow without touching the actor's body: the entry, the two weighted random
// branches, the random switch between sub-behaviours, the end of a special event, and the dev-build
// condition of the conditional branch.
#include "game/actor/graph/ActorFlowGraphModel.h"
#include "game/actor/graph/ActorGraphNeighbours.h"
#include "game/framework/utility/FastList.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace AppLogic {

using FlowLink = engine::graph::Link<IActorFlowNode>;

class EntryNode final : public IActorFlowNode {
public:
    FlowLink Output;
    EntryNodeId Id = EntryNodeId::Default;

    void Init() override { _controlledActorList.clear(); }
    bool ControlActor(ActorHandle actor) override;
    void UnControlActor(ActorHandle actor) override;
    void GetNextNodes(std::vector<IActorFlowNode *> &nodes) const override;
    bool InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) override;
    bool IsNeedUpdate() const override { return true; }
    void Update(float deltaSimTime, float realTimeDelta) override;
    void OnActorDestroy(ActorHandle actorHandle) override;
    static void describe(engine::data::Describe<EntryNode> &d);

    std::vector<ActorHandle> _controlledActorList;
};

// The shared part of the two weighted branches: actors whose draw found no taker wait here and draw again
// every frame. A parked actor names this node as its current node, so releases and despawns reach it.
class RandomSelectBase : public IActorFlowNode {
public:
    std::vector<FlowLink> OutputList;

    bool ControlActor(ActorHandle actor) override;
    void UnControlActor(ActorHandle actor) override;
    void GetNextNodes(std::vector<IActorFlowNode *> &nodes) const override;
    bool InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) override;
    bool IsNeedUpdate() const override { return true; }
    void Update(float deltaSimTime, float realTimeDelta) override;
    void OnActorDestroy(ActorHandle actorHandle) override;
    // The drawn output, or null.
    virtual IActorFlowNode *Draw(ActorHandle actor) const = 0;

    std::vector<ActorHandle> _waitControlActorList;

protected:
    bool Remove(ActorHandle actor);
};

class RandomSelectNode final : public RandomSelectBase {
public:
    std::vector<std::int32_t> RandomSelectWeight;

    void Init() override; // throws "权重数量与输出数量不一致"
    IActorFlowNode *Draw(ActorHandle actor) const override;
    static void describe(engine::data::Describe<RandomSelectNode> &d);
};

struct RandomSelectOutput {
    std::int32_t Weight = 1;
    std::int32_t DevZoneType = 0;
    engine::graph::Link<IActorFlowCondition> Condition;
    static void describe(engine::data::Describe<RandomSelectOutput> &d);
};

class RandomSelectNodeWithCondition final : public RandomSelectBase {
public:
    std::vector<RandomSelectOutput> Outputs;

    void Init() override; // throws "权重数量与输出数量不一致"
    IActorFlowNode *Draw(ActorHandle actor) const override;
    static void describe(engine::data::Describe<RandomSelectNodeWithCondition> &d);
};

// Met when the level's first zone of the output's type is built; the actor is not asked.
class IsDevBuildCondition final : public IActorFlowCondition {
public:
    bool IsMet(ActorHandle actor, const RandomSelectOutput &output) const override;
    static void describe(engine::data::Describe<IsDevBuildCondition> &d);
};

struct RandomSwitchConfig {
    float Weight = 0;
    bool LimitSwitchCount = false;
    std::int32_t SwitchCount = 0;
    static void describe(engine::data::Describe<RandomSwitchConfig> &d);
};

struct RandomSwitchState {
    ActorHandle Actor;
    float RandomInterval = 0;
    std::int32_t *SwitchTally = nullptr; // one count per output, from the node's pool
};

// Keeps moving each actor between its outputs' sub-behaviours at random intervals of real time.
class RandomSwitchNode final : public IActorFlowNode, public IInterruptSource {
public:
    std::vector<FlowLink> OutputList;
    float MinRandomInterval = 3, MaxRandomInterval = 6;
    std::vector<RandomSwitchConfig> OutputConfigList;

    void Init() override; // throws "随机切换节点的输出分支数量和配置数量不一致"
    bool ControlActor(ActorHandle actor) override;
    void UnControlActor(ActorHandle actor) override;
    void GetNextNodes(std::vector<IActorFlowNode *> &nodes) const override;
    bool InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) override;
    bool IsNeedUpdate() const override { return true; }
    void Update(float deltaSimTime, float realTimeDelta) override;
    void OnActorDestroy(ActorHandle actorHandle) override;
    void OnDelayInterruptComplete(ActorHandle actorHandle) override;
    static void describe(engine::data::Describe<RandomSwitchNode> &d);

    // The picked output (and its index) with the limits of `tally` (none: no limits); null when none.
    IActorFlowNode *Pick(const std::int32_t *tally, int &index) const;
    int HeldCount() const {
        return _controlledActorList.Length() + static_cast<int>(_waitInterruptActorList.size() + _waitControlActorList.size());
    }

    Nerith::Framework::FastList<RandomSwitchState> _controlledActorList;
    std::vector<RandomSwitchState> _waitInterruptActorList;
    std::vector<RandomSwitchState> _waitControlActorList;
    std::vector<std::int32_t *> _switchTallyPool;
    std::unordered_set<IActorFlowNode *> _allChildNodes;

private:
    bool HasLeft(const RandomSwitchState &s) const;
    std::int32_t *TakeTally();
    void GiveBack(RandomSwitchState &s);
    float DrawInterval() const;
    std::vector<std::unique_ptr<std::int32_t[]>> _tallyStore; // every tally ever made, for the run
};

class EndSpecialEventNode final : public IActorFlowNode {
public:
    FlowLink Output;
    SpecialEventNodeType Type = SpecialEventNodeType::SpawnTenantActor;

    void Init() override {}
    bool ControlActor(ActorHandle actor) override;
    void UnControlActor(ActorHandle) override {}
    void GetNextNodes(std::vector<IActorFlowNode *> &nodes) const override;
    bool InterruptControlActor(IInterruptSource *, ActorHandle) override { return false; }
    bool IsNeedUpdate() const override { return false; }
    void Update(float, float) override {}
    void OnActorDestroy(ActorHandle) override {}
    static void describe(engine::data::Describe<EndSpecialEventNode> &d);
};

} // namespace AppLogic
