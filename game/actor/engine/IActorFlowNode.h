#pragma once
// The behaviour-graph node protocol the actors are driven by: a node takes control of an actor, updates it
// and hands it on. The node classes come with the behaviour graphs; the actor engine only keeps the node
// that controls an actor and tells it when that actor is destroyed.
#include "game/messages/ActorHandle.h"

#include <vector>

namespace AppLogic {

class IActorFlowNode {
public:
    virtual ~IActorFlowNode() = default;
    virtual void Init() = 0;
    virtual bool ControlActor(ActorHandle actor) = 0;
    virtual void UnControlActor(ActorHandle actor) = 0;
    virtual void GetNextNodes(std::vector<IActorFlowNode *> &nodes) = 0;
    virtual void InterruptControlActor(ActorHandle actor) = 0;
    virtual bool IsNeedUpdate() = 0;
    virtual void Update(float deltaSimTime, float realTimeDelta) = 0;
    virtual void OnActorDestroy(ActorHandle actor) = 0;
};

// Something that interrupted an actor and waits for that interrupt to finish.
class IInterruptSource {
public:
    virtual ~IInterruptSource() = default;
    virtual void OnDelayInterruptComplete(ActorHandle actor) = 0;
};

class IActorFlowCondition {
public:
    virtual ~IActorFlowCondition() = default;
    virtual bool IsMet(ActorHandle actor) = 0;
};

} // namespace AppLogic
