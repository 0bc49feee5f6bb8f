#pragma once
// The base of every node of a node-graph asset, and the link type its fields hold; light enough for headers
// that only name nodes (NodeGraph.h has the graph itself).
#include <memory>

namespace engine::data {
template <class T> class Describe;
}

namespace engine::graph {

// Base of every node class; node classes describe their own fields and register under their name.
class Node {
public:
    virtual ~Node() = default;
    static void describe(data::Describe<Node>&) {}
};

// A link to another node of the same graph (a field written {"$ref": id}); empty when absent or skipped.
template <class T = Node> using Link = std::weak_ptr<T>;

// The node a link names, or null.
template <class T> T* get(const Link<T>& link) { return link.lock().get(); }

} // namespace engine::graph
