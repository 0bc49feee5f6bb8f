#pragma once
// A behaviour graph: a graph asset whose node objects pass actors on under the node protocol. Init
// (re)builds the entry index and the per-frame node list and makes every node forget its actors;
// GraphUpdate steps the nodes that ask for it, in node-list order. Loaded once per run by the actor engine.
#include "engine/graph/NodeGraph.h"
#include "game/actor/engine/IActorFlowNode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace AppLogic {

class EntryNode;

enum class EntryNodeId : std::int32_t { Default = 0 };

class ActorFlowGraphModel : public engine::graph::NodeGraph {
public:
    std::map<EntryNodeId, EntryNode *> EntryNodes;
    std::vector<IActorFlowNode *> _needUpdateNodes;
    // The asset's name, for messages (its address once loaded by address).
    std::string AssetName;

    // Throws std::runtime_error "动线图资产[name]中存在重复的入口节点ID[id]" on a repeated entry id, and whatever
    // a node's Init throws (list lengths that disagree).
    void Init();
    // In line: the engine steps every loaded graph each frame.
    void GraphUpdate(float deltaSimTime, float realTimeDelta) {
        for (IActorFlowNode *node : _needUpdateNodes)
            node->Update(deltaSimTime, realTimeDelta);
    }
    EntryNode *DefaultEntry() const;
    static void describe(engine::data::Describe<ActorFlowGraphModel> &d);
};

// The engine's global generator, as the nodes and schedules draw from it: integers in [min, maxExclusive),
// floats in [min, max]. Tests may put a scripted draw in its place (null restores the engine's).
namespace ActorFlowRandom {
int Range(int min, int maxExclusive);
float Range(float min, float max);
void Set(std::function<int(int, int)> ints, std::function<float(float, float)> floats);
} // namespace ActorFlowRandom

// The graph class, every node class, the condition and their enums, under their names.
void RegisterActorGraphTypes();

// Throws std::out_of_range naming the enum and the value: an authored value outside its enumeration.
[[noreturn]] void ThrowOutOfRange(const char *what, std::int32_t value);

} // namespace AppLogic
