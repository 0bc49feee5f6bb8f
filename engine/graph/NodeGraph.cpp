/*
 * Adds the node list to the settings asset's described fields, and registers the node base before
 * the graph.
 */
#include "engine/graph/NodeGraph.h"

namespace engine::graph {

void NodeGraph::describe(data::Describe<NodeGraph>& d) {
    d.base<data::SettingsAsset>().field("nodes", &NodeGraph::nodes);
}

void registerTypes(data::TypeRegistry& registry) {
    registry.ensure<Node>();
    registry.add<NodeGraph>("NodeGraph");
}

} // namespace engine::graph
