/*
 * Moves actors through the entry, weighted-choice, switching and end-event nodes of a behaviour
 * graph. A node offers an actor to an output, and if the offer is refused it parks the actor in a
 * list of its own and tries again in Update. Whichever node holds the actor is recorded as its
 * CurrentFlowNode, and RandomSwitchNode reads that record to learn whether an actor is still
 * somewhere below it. The switch keeps one state per actor, moves it between three lists, and must
 * return the state's pooled tally when the actor leaves.
 */
#include "game/actor/graph/FlowNodes.h"

#include "engine/data/Describe.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/graph/NodeLists.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace AppLogic {

using engine::data::Describe;
using NodeLists::Contains;
using NodeLists::EraseFirst;
using engine::graph::get;

namespace {

// Unset links are skipped, so positions in the result need not match OutputList: {A, unset, B}
// appends A, B.
void AppendSet(const std::vector<FlowLink> &links, std::vector<IActorFlowNode *> &nodes) {
    for (const auto &l : links)
        if (auto *n = get(l))
            nodes.push_back(n);
}

// Null while there is no actor manager, so callers have to check the result.
ActorGraphNeighbours *Neighbours() {
    auto *actors = ActorManager::Instance;
    return actors ? actors->GraphNeighbours() : nullptr;
}

} // namespace

// --- EntryNode

bool EntryNode::ControlActor(ActorHandle actor) {
    // When the output takes the actor at once, the entry keeps no record of it.
    if (auto *out = get(Output); out && out->ControlActor(actor))
        return true;
    // An unset or refusing output still ends in true: the entry holds the actor itself, and the
    // caller may let go of it.
    _controlledActorList.push_back(actor);
    actor.SetCurrentFlowNode(this);
    actor.SetCurrentInterruptSource(nullptr);
    return true;
}

void EntryNode::UnControlActor(ActorHandle actor) {
    // The record is cleared only if it still names this entry, so a node that has since taken the
    // actor is not wiped from it.
    if (EraseFirst(_controlledActorList, actor) && actor.CurrentFlowNode() == this)
        actor.SetCurrentFlowNode(nullptr);
}

void EntryNode::GetNextNodes(std::vector<IActorFlowNode *> &nodes) const {
    if (auto *n = get(Output))
        nodes.push_back(n);
}

bool EntryNode::InterruptControlActor(IInterruptSource *, ActorHandle targetActor) {
    // A parked actor has nothing running that must finish first, so the release is immediate and
    // the source is not stored. False means the actor was not held here.
    return EraseFirst(_controlledActorList, targetActor);
}

void EntryNode::Update(float, float) {
    if (_controlledActorList.empty())
        return; // the output's lookup locks a weak pointer
    auto *out = get(Output);
    if (!out)
        return;
    // Walks backwards because erase shifts the later elements down: removing index 1 of 3 moves
    // index 2 into its place, and that one has already been visited.
    for (int i = static_cast<int>(_controlledActorList.size()) - 1; i >= 0; --i) {
        const ActorHandle actor = _controlledActorList[static_cast<std::size_t>(i)];
        if (out->ControlActor(actor))
            _controlledActorList.erase(_controlledActorList.begin() + i);
    }
}

void EntryNode::OnActorDestroy(ActorHandle actorHandle) { EraseFirst(_controlledActorList, actorHandle); }

void EntryNode::describe(Describe<EntryNode> &d) {
    d.base<IActorFlowNode>().field("Output", &EntryNode::Output).field("Id", &EntryNode::Id);
}

// --- The weighted branches

bool RandomSelectBase::Remove(ActorHandle actor) { return EraseFirst(_waitControlActorList, actor); }

bool RandomSelectBase::ControlActor(ActorHandle actor) {
    // One draw per offer. If the drawn output refuses, the others are not tried now; the actor
    // waits for a fresh draw in Update.
    if (auto *n = Draw(actor); n && n->ControlActor(actor))
        return true;
    // Parked here until a draw finds a taker: the node is the actor's current node meanwhile.
    _waitControlActorList.push_back(actor);
    actor.SetCurrentFlowNode(this);
    return true;
}

void RandomSelectBase::UnControlActor(ActorHandle actor) {
    if (Remove(actor) && actor.CurrentFlowNode() == this)
        actor.SetCurrentFlowNode(nullptr);
}

void RandomSelectBase::GetNextNodes(std::vector<IActorFlowNode *> &nodes) const { AppendSet(OutputList, nodes); }

bool RandomSelectBase::InterruptControlActor(IInterruptSource *, ActorHandle targetActor) {
    if (!Remove(targetActor))
        return false;
    // The actor is left without a current node, so the interrupter can place it elsewhere.
    if (targetActor.CurrentFlowNode() == this)
        targetActor.SetCurrentFlowNode(nullptr);
    targetActor.SetCurrentInterruptSource(nullptr);
    return true;
}

void RandomSelectBase::Update(float, float) {
    for (int i = static_cast<int>(_waitControlActorList.size()) - 1; i >= 0; --i) {
        const ActorHandle actor = _waitControlActorList[static_cast<std::size_t>(i)];
        // Draws again on each call instead of repeating the refused choice, so the weights, and
        // any conditions, are applied anew.
        IActorFlowNode *n = Draw(actor);
        if (n && n->ControlActor(actor))
            _waitControlActorList.erase(_waitControlActorList.begin() + i);
    }
}

void RandomSelectBase::OnActorDestroy(ActorHandle actorHandle) { Remove(actorHandle); }

void RandomSelectNode::Init() {
    // Draw uses a weight's index to look up the output, so the two lists must have equal length.
    if (RandomSelectWeight.size() != OutputList.size())
        throw std::runtime_error("权重数量与输出数量不一致");
    _waitControlActorList.clear();
}

IActorFlowNode *RandomSelectNode::Draw(ActorHandle) const {
    std::int32_t total = 0;
    for (std::int32_t w : RandomSelectWeight)
        total += w;
    // With weights {1, 3} the total is 4: r = 0 picks the first output, r = 1 to 3 the second. A
    // total of 0 skips the random draw, and r = 0 then matches nothing, giving null.
    const int r = total > 0 ? ActorFlowRandom::Range(0, total) : 0;
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < RandomSelectWeight.size(); ++i) {
        sum += RandomSelectWeight[i];
        // The strict comparison keeps an output of weight 0 from being picked, since it does not
        // raise the sum.
        if (r < sum)
            return get(OutputList[i]);
    }
    return nullptr;
}

void RandomSelectNode::describe(Describe<RandomSelectNode> &d) {
    // RandomSelectBase is not named as the base, so its OutputList has to be listed by each of the
    // two derived nodes.
    d.base<IActorFlowNode>()
        .field("OutputList", &RandomSelectNode::OutputList)
        .field("RandomSelectWeight", &RandomSelectNode::RandomSelectWeight);
}

void RandomSelectOutput::describe(Describe<RandomSelectOutput> &d) {
    // DevZoneType is an argument for the condition; an output without a condition ignores it.
    d.field("Weight", &RandomSelectOutput::Weight)
        .field("DevZoneType", &RandomSelectOutput::DevZoneType)
        .field("Condition", &RandomSelectOutput::Condition);
}

void RandomSelectNodeWithCondition::Init() {
    // Outputs[i] holds the weight and condition of the link OutputList[i], so the lengths must
    // agree.
    if (Outputs.size() != OutputList.size())
        throw std::runtime_error("权重数量与输出数量不一致");
    _waitControlActorList.clear();
}

IActorFlowNode *RandomSelectNodeWithCondition::Draw(ActorHandle actor) const {
    // Evaluated once per output in the totalling pass and again in the picking pass. A condition
    // must give the same answer both times, or the running sum no longer matches the total. An
    // output with no condition is eligible.
    auto eligible = [&](const RandomSelectOutput &o) {
        const IActorFlowCondition *c = get(o.Condition);
        return !c || c->IsMet(actor, o);
    };
    std::int32_t total = 0;
    for (const auto &o : Outputs)
        if (eligible(o))
            total += o.Weight;
    // With nothing eligible the actor stays parked, and the conditions are asked again at the next
    // Update.
    if (total <= 0)
        return nullptr;
    // Ineligible weights drop out and the rest share the range. With weights {2, 3, 5} and the
    // first not met, the total is 8: r = 0 to 2 picks the second, 3 to 7 the third.
    const int r = ActorFlowRandom::Range(0, total);
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < Outputs.size(); ++i) {
        if (!eligible(Outputs[i]))
            continue;
        sum += Outputs[i].Weight;
        if (r < sum)
            return get(OutputList[i]);
    }
    return nullptr;
}

void RandomSelectNodeWithCondition::describe(Describe<RandomSelectNodeWithCondition> &d) {
    d.base<IActorFlowNode>()
        .field("Outputs", &RandomSelectNodeWithCondition::Outputs)
        .field("OutputList", &RandomSelectNodeWithCondition::OutputList);
}

bool IsDevBuildCondition::IsMet(ActorHandle, const RandomSelectOutput &output) const {
    auto *n = Neighbours();
    // A level with no zone of that type counts as not built, as does having no neighbours
    // installed.
    return n && n->IsFirstDevZoneOfTypeBuilt(output.DevZoneType).value_or(false);
}

void IsDevBuildCondition::describe(Describe<IsDevBuildCondition> &d) { d.base<IActorFlowCondition>(); }

// --- RandomSwitchNode

void RandomSwitchConfig::describe(Describe<RandomSwitchConfig> &d) {
    // SwitchCount matters only where LimitSwitchCount is set; otherwise the output can be drawn
    // without limit.
    d.field("Weight", &RandomSwitchConfig::Weight)
        .field("LimitSwitchCount", &RandomSwitchConfig::LimitSwitchCount)
        .field("SwitchCount", &RandomSwitchConfig::SwitchCount);
}

void RandomSwitchNode::Init() {
    if (OutputList.size() != OutputConfigList.size())
        throw std::runtime_error("随机切换节点的输出分支数量和配置数量不一致");
    // Tallies go back to the pool before the lists are cleared, because the states hold the
    // pointers through which the buffers can be reused.
    for (auto &s : _controlledActorList.AsSpan())
        GiveBack(s);
    for (auto &s : _waitInterruptActorList)
        GiveBack(s);
    for (auto &s : _waitControlActorList)
        GiveBack(s);
    _controlledActorList.Clear(false);
    _waitInterruptActorList.clear();
    _waitControlActorList.clear();
    _allChildNodes.clear();
    // HasLeft tests against this set, so links changed after Init go unnoticed until the next one.
    GetChildNodes(this, _allChildNodes);
}

// _tallyStore owns the buffers, while the pool and the states only borrow raw pointers. A pooled
// buffer keeps the length it was allocated with, so OutputList must not grow while buffers exist.
std::int32_t *RandomSwitchNode::TakeTally() {
    std::int32_t *t = nullptr;
    if (!_switchTallyPool.empty()) {
        t = _switchTallyPool.back();
        _switchTallyPool.pop_back();
    } else {
        _tallyStore.push_back(std::make_unique<std::int32_t[]>(std::max<std::size_t>(1, OutputList.size())));
        t = _tallyStore.back().get();
    }
    // A reused buffer still holds the previous actor's counts.
    std::memset(t, 0, sizeof(std::int32_t) * OutputList.size());
    return t;
}

// Clearing the pointer stops the same state from returning its buffer twice. Copies of a state
// share one buffer, so when a state moves between lists the old copy is removed without calling
// this.
void RandomSwitchNode::GiveBack(RandomSwitchState &s) {
    if (s.SwitchTally)
        _switchTallyPool.push_back(s.SwitchTally);
    s.SwitchTally = nullptr;
}

float RandomSwitchNode::DrawInterval() const { return ActorFlowRandom::Range(MinRandomInterval, MaxRandomInterval); }

// An actor counts as present while its current node is the switch or anything reachable from it,
// however deep. Having no current node counts as having left.
bool RandomSwitchNode::HasLeft(const RandomSwitchState &s) const {
    IActorFlowNode *cur = s.Actor.CurrentFlowNode();
    return !cur || (cur != this && !_allChildNodes.contains(cur));
}

IActorFlowNode *RandomSwitchNode::Pick(const std::int32_t *tally, int &index) const {
    index = -1;
    const std::size_t n = OutputList.size();
    if (n == 0) {
        (void)ActorFlowRandom::Range(0.0f, 0.0f);
        return nullptr;
    }
    // A null tally lifts the limits. With LimitSwitchCount set and SwitchCount 2, an output is
    // left out once its tally reaches 2.
    auto exhausted = [&](std::size_t i) {
        const RandomSwitchConfig &c = OutputConfigList[i];
        return tally && c.LimitSwitchCount && tally[i] >= c.SwitchCount;
    };
    float total = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!exhausted(i))
            total += OutputConfigList[i].Weight;
    const float r = ActorFlowRandom::Range(0.0f, total);
    float sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (exhausted(i))
            continue;
        sum += OutputConfigList[i].Weight;
        // The float draw includes its upper end, so the comparison must too: with weights {1, 3},
        // r = 4 has to land on the second output. When all outputs are exhausted none is compared,
        // and the result is null with index -1. An unset link also gives null, but with its index
        // filled in.
        if (r <= sum) {
            index = static_cast<int>(i);
            return get(OutputList[i]);
        }
    }
    return nullptr;
}

bool RandomSwitchNode::ControlActor(ActorHandle actor) {
    int index = -1;
    // The first pick has no tally to respect, and the interval is drawn after it, before the offer
    // is made; a scripted generator must supply values in that order.
    IActorFlowNode *picked = Pick(nullptr, index);
    RandomSwitchState s{actor, DrawInterval(), TakeTally()};
    // The first pick is counted before it is offered, whether or not it is accepted. Update counts
    // a pick only once the output has taken the actor.
    if (index >= 0)
        s.SwitchTally[index] = 1;
    if (picked && picked->ControlActor(actor)) {
        _controlledActorList.Add(s);
    } else {
        _waitControlActorList.push_back(s);
        actor.SetCurrentFlowNode(this);
        actor.SetCurrentInterruptSource(nullptr);
    }
    return true;
}

// Runs on real time, not sim time. The order of the three passes matters: an actor placed by the
// first is already counted down in the third, while one sent back to waiting by the third is not
// offered again until the next call.
void RandomSwitchNode::Update(float, float realTimeDelta) {
    // Actors the switch keeps itself, waiting for an output that takes them.
    for (int i = static_cast<int>(_waitControlActorList.size()) - 1; i >= 0; --i) {
        RandomSwitchState &s = _waitControlActorList[static_cast<std::size_t>(i)];
        if (HasLeft(s)) {
            GiveBack(s);
            _waitControlActorList.erase(_waitControlActorList.begin() + i);
            continue;
        }
        int index = -1;
        IActorFlowNode *picked = Pick(s.SwitchTally, index);
        if (!picked || picked == s.Actor.CurrentFlowNode())
            continue;
        if (picked->ControlActor(s.Actor)) {
            s.SwitchTally[index] += 1;
            // Copied before the erase, because s refers to the element about to be removed.
            _controlledActorList.Add(s);
            _waitControlActorList.erase(_waitControlActorList.begin() + i);
        }
    }
    // These actors are still held by a node that will release them later. This pass only drops
    // those that have left; the others come back through OnDelayInterruptComplete.
    for (int i = static_cast<int>(_waitInterruptActorList.size()) - 1; i >= 0; --i) {
        RandomSwitchState &s = _waitInterruptActorList[static_cast<std::size_t>(i)];
        if (HasLeft(s)) {
            GiveBack(s);
            _waitInterruptActorList.erase(_waitInterruptActorList.begin() + i);
        }
    }
    for (int i = _controlledActorList.Length() - 1; i >= 0; --i) {
        RandomSwitchState &s = _controlledActorList.AsSpan()[static_cast<std::size_t>(i)];
        if (HasLeft(s)) {
            GiveBack(s);
            _controlledActorList.RemoveAtSwapback(i);
            continue;
        }
        s.RandomInterval -= realTimeDelta;
        // An interval of 2.0 with steps of 0.5 runs out on the fourth update, since reaching
        // exactly 0 counts as expired.
        if (s.RandomInterval > 0)
            continue;
        // Renewed before the pick, so an actor that stays where it is also waits a full interval
        // before the next choice.
        s.RandomInterval = DrawInterval();
        int index = -1;
        IActorFlowNode *picked = Pick(s.SwitchTally, index);
        IActorFlowNode *current = s.Actor.CurrentFlowNode();
        // Compares with the node the actor is in now, not the branch it entered by. An actor
        // deeper in a branch is therefore interrupted even when that branch's first node is picked
        // again.
        if (picked == current)
            continue;
        const ActorHandle actor = s.Actor;
        // HasLeft has already ruled out a null current node. On false the state waits with its
        // tally and new interval, and the pick is discarded; another is made after the release.
        if (!current->InterruptControlActor(this, actor)) {
            _waitInterruptActorList.push_back(s);
            _controlledActorList.RemoveAtSwapback(i);
            continue;
        }
        if (picked && picked->ControlActor(actor)) {
            s.SwitchTally[index] += 1;
            continue;
        }
        // Released with nothing to go to: the switch keeps it and picks again each frame.
        RandomSwitchState kept = s;
        // The copy is taken first because s refers to the slot that this removal frees.
        _controlledActorList.RemoveAtSwapback(i);
        actor.SetCurrentFlowNode(this);
        actor.SetCurrentInterruptSource(nullptr);
        _waitControlActorList.push_back(kept);
    }
}

void RandomSwitchNode::OnDelayInterruptComplete(ActorHandle actorHandle) {
    for (int i = static_cast<int>(_waitInterruptActorList.size()) - 1; i >= 0; --i) {
        if (_waitInterruptActorList[static_cast<std::size_t>(i)].Actor != actorHandle)
            continue;
        // The state returns with its tally, so limits reached before the interrupt still apply.
        // The next Update chooses the output.
        RandomSwitchState s = _waitInterruptActorList[static_cast<std::size_t>(i)];
        _waitInterruptActorList.erase(_waitInterruptActorList.begin() + i);
        actorHandle.SetCurrentFlowNode(this);
        actorHandle.SetCurrentInterruptSource(nullptr);
        _waitControlActorList.push_back(s);
        return;
    }
    // No waiting state was found, for instance because Update dropped it once the actor had left.
    // The actor is then treated as a new arrival with a fresh tally.
    ControlActor(actorHandle);
}

void RandomSwitchNode::UnControlActor(ActorHandle actor) {
    // Looks only at actors the switch holds itself. One held by a node below is released through
    // that node, and its state here is dropped by HasLeft in a later Update.
    for (auto it = _waitControlActorList.begin(); it != _waitControlActorList.end(); ++it)
        if (it->Actor == actor) {
            GiveBack(*it);
            _waitControlActorList.erase(it);
            actor.SetCurrentFlowNode(nullptr);
            actor.SetCurrentInterruptSource(nullptr);
            return;
        }
}

bool RandomSwitchNode::InterruptControlActor(IInterruptSource *, ActorHandle targetActor) {
    for (auto it = _waitControlActorList.begin(); it != _waitControlActorList.end(); ++it)
        if (it->Actor == targetActor) {
            GiveBack(*it);
            _waitControlActorList.erase(it);
            targetActor.SetCurrentFlowNode(nullptr);
            targetActor.SetCurrentInterruptSource(nullptr);
            return true;
        }
    // False for an actor in the other two lists too, since a node further down is its holder.
    return false;
}

void RandomSwitchNode::OnActorDestroy(ActorHandle actorHandle) {
    // Searches all three lists and leaves the actor's record alone. The state has to go before the
    // next Update, because HasLeft reads the record through the handle.
    auto drop = [&](std::vector<RandomSwitchState> &list) {
        for (auto it = list.begin(); it != list.end();)
            if (it->Actor == actorHandle) {
                GiveBack(*it);
                // erase returns the following element, so the iterator advances only when nothing
                // was removed.
                it = list.erase(it);
            } else {
                ++it;
            }
    };
    drop(_waitControlActorList);
    drop(_waitInterruptActorList);
    for (int i = _controlledActorList.Length() - 1; i >= 0; --i)
        if (_controlledActorList.AsSpan()[static_cast<std::size_t>(i)].Actor == actorHandle) {
            GiveBack(_controlledActorList.AsSpan()[static_cast<std::size_t>(i)]);
            _controlledActorList.RemoveAtSwapback(i);
        }
}

void RandomSwitchNode::GetNextNodes(std::vector<IActorFlowNode *> &nodes) const { AppendSet(OutputList, nodes); }

void RandomSwitchNode::describe(Describe<RandomSwitchNode> &d) {
    d.base<IActorFlowNode>()
        .field("OutputList", &RandomSwitchNode::OutputList)
        .field("MinRandomInterval", &RandomSwitchNode::MinRandomInterval)
        .field("MaxRandomInterval", &RandomSwitchNode::MaxRandomInterval)
        .field("OutputConfigList", &RandomSwitchNode::OutputConfigList);
}

// --- EndSpecialEventNode

bool EndSpecialEventNode::ControlActor(ActorHandle actor) {
    // The record is cleared before the sink is told, so a node the sink gives the actor to is not
    // overwritten afterwards. True lets the previous holder drop the actor although no node here
    // keeps it.
    actor.SetCurrentFlowNode(nullptr);
    actor.SetCurrentInterruptSource(nullptr);
    actor.SetIsTenantSpawning(false);
    if (auto *actors = ActorManager::Instance)
        if (auto *sink = actors->SpecialEventSink())
            sink->OnEndSpecialEventNode(actor, Type);
    return true;
}

void EndSpecialEventNode::GetNextNodes(std::vector<IActorFlowNode *> &nodes) const {
    // Output is reported for graph traversal, but ControlActor does not pass the actor on to it.
    if (auto *n = get(Output))
        nodes.push_back(n);
}

void EndSpecialEventNode::describe(Describe<EndSpecialEventNode> &d) {
    d.base<IActorFlowNode>().field("Output", &EndSpecialEventNode::Output).field("Type", &EndSpecialEventNode::Type);
}

} // namespace AppLogic
