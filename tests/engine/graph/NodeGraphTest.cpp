/*
 * Reads hand-written JSON settings documents into a node graph and checks how references between
 * nodes come out: links forward and back, and a node whose type is not registered. The tests
 * register their types first, since the reader looks a node's class up by the name in the
 * document, then build the document from small JSON helpers and inspect the graph it yields.
 */
#include "engine/graph/NodeGraph.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::graph;
using engine::data::Json;

namespace {

struct StepNode : Node {
    int value = 0;
    Link<Node> next;
    static void describe(data::Describe<StepNode>& d) {
        d.base<Node>().field("value", &StepNode::value).field("next", &StepNode::next);
    }
};

// Both tests call this, so in one process the same names reach the shared registry twice; adding
// them again has to stay harmless.
void registerAll() {
    auto& reg = data::TypeRegistry::instance();
    registerTypes(reg);
    reg.add<StepNode>("TestStepNode");
}

// Ownership moves in one expression: release() gives the object up and the new pointer takes it.
// The downcast is unchecked, so the document's type must be NodeGraph; a null result stays null
// for the caller to assert on.
std::unique_ptr<NodeGraph> read(const Json& doc) {
    data::ReadContext ctx;
    auto a = data::readSettings(doc, ctx);
    return std::unique_ptr<NodeGraph>(static_cast<NodeGraph*>(a.release()));
}

Json node(int id, const char* type, int value, Json next) {
    return Json{{"id", id}, {"type", type}, {"fields", {{"value", value}, {"next", next}}}};
}
Json ref(int id) { return Json{{"$ref", id}}; }

} // namespace

TEST(NodeGraph, ACycleResolvesAfterEveryNodeExists) {
    registerAll();
    // The first node refers to one defined after it, which refers back.
    auto g = read(Json{{"format", "engine.settings/1"},
                       {"type", "NodeGraph"},
                       {"fields", {{"nodes", Json::array({ref(1), ref(2)})}}},
                       {"objects", Json::array({node(1, "TestStepNode", 1, ref(2)), node(2, "TestStepNode", 2, ref(1))})}});
    ASSERT_TRUE(g);
    auto steps = g->all<StepNode>();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(get(steps[0]->next), steps[1]);
    EXPECT_EQ(get(steps[1]->next), steps[0]);
    EXPECT_EQ(g->first<StepNode>()->value, 1);
}

TEST(NodeGraph, AnUnknownNodeIsSkippedWithAWarningAndListsKeepOrderAndLength) {
    registerAll();
    LogCapture log;
    auto g = read(Json{{"format", "engine.settings/1"},
                       {"type", "NodeGraph"},
                       {"fields", {{"nodes", Json::array({ref(3), ref(1), ref(2)})}}},
                       {"objects", Json::array({node(1, "NoSuchNode", 0, nullptr), node(2, "TestStepNode", 7, ref(1)),
                                                node(3, "TestStepNode", 5, ref(2))})}});
    ASSERT_TRUE(g);
    // The list names ids 3, 1, 2, so slot 0 holds value 5, slot 1 the skipped node and slot 2
    // value 7.
    ASSERT_EQ(g->nodes.size(), 3u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "NoSuchNode"));
    auto* third = dynamic_cast<StepNode*>(g->nodes[0].lock().get());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->value, 5);
    EXPECT_TRUE(g->nodes[1].expired()) << "the skipped node's place stays, empty";
    auto* second = dynamic_cast<StepNode*>(g->nodes[2].lock().get());
    ASSERT_TRUE(second);
    EXPECT_EQ(get(third->next), second);
    EXPECT_EQ(get(second->next), nullptr) << "a link to the skipped node reads empty";
}
