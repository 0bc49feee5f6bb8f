#pragma once
// Node-graph assets: a settings asset whose embedded "objects" are the nodes, with the node list in order
//   {"type": "MyGraph", "fields": {"nodes": [{"$ref": 1}, {"$ref": 2}]},
//    "objects": [{"id": 1, "type": "StartNode", "fields": {"next": {"$ref": 2}}}, …]}
// Every node is made first and references are resolved once all exist, so links may form cycles. Links are
// weak: the asset owns its nodes, and a cycle frees with it. A node of an unknown type is skipped with a
// warning; list entries and links to it read empty, so lists keep their order and length.
#include "engine/data/Describe.h"
#include "engine/data/SettingsAsset.h"
#include "engine/graph/Node.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine::graph {

class NodeGraph : public data::SettingsAsset {
public:
    std::vector<Link<Node>> nodes;   // in the asset's order; an empty entry is a skipped node

    static void describe(data::Describe<NodeGraph>& d);

    // The first node of the list that is a T, or null.
    template <class T> T* first() const {
        for (auto& n : nodes)
            if (auto p = n.lock())
                if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }
    // Every node of the list that is a T, in order.
    template <class T> std::vector<T*> all() const {
        std::vector<T*> out;
        for (auto& n : nodes)
            if (auto p = n.lock())
                if (auto* t = dynamic_cast<T*>(p.get())) out.push_back(t);
        return out;
    }
};

// Registers NodeGraph and the node base; node and graph classes register themselves beside it.
void registerTypes(data::TypeRegistry& registry);

// A graph of class T from the built-in resources (path without ".json"), or null with a warning.
template <class T> T* loadFromResources(std::string_view path);

} // namespace engine::graph

#include "engine/assets/Resources.h"

namespace engine::graph {
template <class T> T* loadFromResources(std::string_view path) {
    auto ref = resources::load<T>(path);
    return ref.get();
}
} // namespace engine::graph
