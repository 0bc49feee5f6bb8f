#pragma once
// The behaviour-graph node protocol the actors are driven by. A node is an object of a graph asset shared by
// every actor that passes through it: it takes control of an actor (and becomes its CurrentFlowNode), steps
// it in Update, and hands it to an output with ControlActor; a refused offer is repeated later. Interrupts
// either release the actor at once (true) or are answered later through the source's
// OnDelayInterruptComplete. The node classes live in game/actor/graph.
#include "engine/graph/Node.h"
#include "game/messages/ActorHandle.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace AppLogic {

class IInterruptSource;
struct RandomSelectOutput;

class IActorFlowNode : public engine::graph::Node {
public:
    // Forgets every actor: called each time the graph is (re)initialised.
    virtual void Init() = 0;
    // True when this node, or a node it handed the actor to at once, now controls the actor.
    virtual bool ControlActor(ActorHandle actor) = 0;
    // Drops the actor if this node holds it, ending what it started on it.
    virtual void UnControlActor(ActorHandle actor) = 0;
    // Appends the outputs that are set, in the order of the node's output fields.
    virtual void GetNextNodes(std::vector<IActorFlowNode *> &nodes) const = 0;
    // True when released at once; false when delayed (the source is stored on the actor) or not held.
    virtual bool InterruptControlActor(IInterruptSource *source, ActorHandle targetActor) = 0;
    virtual bool IsNeedUpdate() const = 0;
    virtual void Update(float deltaSimTime, float realTimeDelta) = 0;
    // The actor is being despawned: forget it, touch nothing of its record.
    virtual void OnActorDestroy(ActorHandle actorHandle) = 0;

    // Every node reachable from `parentNode` once, depth first, also through cycles.
    static void GetChildNodes(const IActorFlowNode *parentNode, std::unordered_set<IActorFlowNode *> &nodes);
    // The node's registered class name ("MovePointNode"), for logs and status lines.
    std::string ClassName() const;

    static void describe(engine::data::Describe<IActorFlowNode> &d);
};

// Something that interrupted an actor and waits for a delayed release.
class IInterruptSource {
public:
    virtual ~IInterruptSource() = default;
    virtual void OnDelayInterruptComplete(ActorHandle actorHandle) = 0;
};

// A condition on an output of the conditional random-select node; an object of the graph asset.
class IActorFlowCondition : public engine::graph::Node {
public:
    virtual bool IsMet(ActorHandle actor, const RandomSelectOutput &output) const = 0;
    static void describe(engine::data::Describe<IActorFlowCondition> &d);
};

} // namespace AppLogic
