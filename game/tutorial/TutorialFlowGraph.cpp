/*
 * Holds the defaults of the guide nodes and gathers the registration of the node classes. A graph
 * is first passed through Init, then entered at GetEntryNode, and the runner follows GetNextNode
 * from there.
 */
#include "game/tutorial/TutorialFlowGraph.h"

#include "game/tutorial/nodes/ActorNodes.h"
#include "game/tutorial/nodes/CameraNodes.h"
#include "game/tutorial/nodes/ClickNodes.h"
#include "game/tutorial/nodes/DialogNodes.h"
#include "game/tutorial/nodes/FeatureNodes.h"
#include "game/tutorial/nodes/FlowNodes.h"
#include "game/tutorial/nodes/PetNodes.h"
#include "game/tutorial/nodes/SimNodes.h"
#include "game/tutorial/nodes/TroubleNodes.h"

#include <stdexcept>
#include <typeindex>

namespace AppLogic {

void ITutorialNode::Init(TutorialManager&) {}

// Not a coroutine itself: it throws when called, before any routine exists, so RunNode has to
// guard the call as well as the steps.
Nerith::Framework::Coroutine ITutorialNode::AsyncRun(TutorialManager&) {
    throw std::logic_error(ClassName() + "::AsyncRun is not implemented");
}

void ITutorialNode::Run(TutorialManager&) { throw std::logic_error(ClassName() + "::Run is not implemented"); }

// typeid of *this gives the derived class, so logs name the actual node; a class without a
// registered name falls back to ITutorialNode.
std::string ITutorialNode::ClassName() const {
    const auto* type = engine::data::TypeRegistry::instance().find(std::type_index(typeid(*this)));
    return type && !type->name.empty() ? type->name : std::string("ITutorialNode");
}

void ITutorialNode::describe(engine::data::Describe<ITutorialNode>& d) { d.base<engine::graph::Node>(); }

void TutorialFlowGraphModel::Init(TutorialManager& ctx) const {
    for (auto* node : all<ITutorialNode>()) node->Init(ctx);
}

ITutorialNode* TutorialFlowGraphModel::GetEntryNode() const { return first<TutorialEntryNode>(); }

void TutorialFlowGraphModel::describe(engine::data::Describe<TutorialFlowGraphModel>& d) {
    d.base<engine::graph::NodeGraph>();
}

void RegisterTutorialGraphTypes(engine::data::TypeRegistry& r) {
    engine::graph::registerTypes(r);
    // The base is registered ahead of the node classes that derive from it.
    r.ensure<ITutorialNode>();
    r.add<TutorialFlowGraphModel>("TutorialFlowGraphModel");
    RegisterFlowNodes(r);
    RegisterDialogNodes(r);
    RegisterClickNodes(r);
    RegisterActorNodes(r);
    RegisterCameraNodes(r);
    RegisterSimNodes(r);
    RegisterTroubleNodes(r);
    RegisterPetNodes(r);
    RegisterFeatureNodes(r);
}

} // namespace AppLogic
