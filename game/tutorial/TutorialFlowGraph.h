#pragma once
// Guide graphs: node objects that drive the game through the tutorial manager, linked by their own output
// fields inside one graph asset.
#include "game/framework/routines/Coroutine.h"

#include "engine/graph/NodeGraph.h"

#include <string>

namespace AppLogic {

class TutorialManager;

// Every tutorial node. A node that works at once does it in Run; one that takes time does it in AsyncRun,
// a routine the runner steps on the manager's container. The other of the two fails if called.
class ITutorialNode : public engine::graph::Node {
public:
    // Once per graph run, for every node, before any node runs.
    virtual void Init(TutorialManager& ctx);
    virtual bool UseCoroutine() const = 0;
    virtual Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx);
    virtual void Run(TutorialManager& ctx);
    // Asked right after the node's work; null ends the graph.
    virtual ITutorialNode* GetNextNode() = 0;

    // The node's registered class name, for logs and the status line.
    std::string ClassName() const;

    static void describe(engine::data::Describe<ITutorialNode>& d);
};

using TutorialNodeLink = engine::graph::Link<ITutorialNode>;

class TutorialFlowGraphModel : public engine::graph::NodeGraph {
public:
    // Init of every tutorial node of the list, in list order.
    void Init(TutorialManager& ctx) const;
    // The first entry node of the list, or null.
    ITutorialNode* GetEntryNode() const;
    static void describe(engine::data::Describe<TutorialFlowGraphModel>& d);
};

// The graph class and the node classes, under their names.
void RegisterTutorialGraphTypes(engine::data::TypeRegistry& registry);

} // namespace AppLogic
