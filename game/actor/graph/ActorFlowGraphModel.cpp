/*
 * Builds the run-time side of a behaviour graph and the services its nodes share: the entry index,
 * the list of nodes to step, the random draws and the type registration. Init resets nodes first
 * and binds queues afterwards, so it has to run before GraphUpdate has anything to step. The draws
 * go through two process-wide generators that can be replaced, which makes the weighted nodes
 * repeatable under a script. Registration fills the shared type registry, which ClassName reads
 * back to name a node.
 */
#include "game/actor/graph/ActorFlowGraphModel.h"

#include "engine/core/Random.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "game/actor/engine/ActorTypes.h"
#include "game/actor/graph/QueueNodes.h"

#include <stdexcept>
#include <typeindex>

namespace AppLogic {

using engine::data::Describe;

void ThrowOutOfRange(const char *what, std::int32_t value) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " is out of range");
}

// --- The protocol's shared parts

void IActorFlowNode::GetChildNodes(const IActorFlowNode *parentNode, std::unordered_set<IActorFlowNode *> &nodes) {
    // A node is inserted before its outputs are followed, so a cycle ends at the first repeat. The
    // start node itself is added only when a cycle leads back to it: with A to B the result is
    // {B}, with A to B to A it is {B, A}. Recursion goes as deep as the longest chain it follows.
    std::vector<IActorFlowNode *> next;
    parentNode->GetNextNodes(next);
    for (IActorFlowNode *n : next)
        if (nodes.insert(n).second)
            GetChildNodes(n, nodes);
}

std::string IActorFlowNode::ClassName() const {
    // typeid on the dereferenced object gives the concrete class, so one implementation serves
    // every node type. A class that is unregistered, or registered without a name, falls back to
    // the interface's name.
    const auto *type = engine::data::TypeRegistry::instance().find(std::type_index(typeid(*this)));
    return type && !type->name.empty() ? type->name : std::string("IActorFlowNode");
}

void IActorFlowNode::describe(Describe<IActorFlowNode> &d) { d.base<engine::graph::Node>(); }
void IActorFlowCondition::describe(Describe<IActorFlowCondition> &d) { d.base<engine::graph::Node>(); }

// --- The graph

void ActorFlowGraphModel::Init() {
    // Both indexes are emptied first so that Init can run again; otherwise a second run would meet
    // its own entries and report them as duplicates.
    EntryNodes.clear();
    _needUpdateNodes.clear();
    for (IActorFlowNode *node : all<IActorFlowNode>()) {
        node->Init();
        if (auto *entry = dynamic_cast<EntryNode *>(node)) {
            // emplace leaves the earlier entry in place and returns false on a repeated id, so the
            // clash is reported instead of one entry silently replacing the other.
            if (!EntryNodes.emplace(entry->Id, entry).second)
                throw std::runtime_error("动线图资产[" + AssetName + "]中存在重复的入口节点ID[" +
                                         std::to_string(static_cast<std::int32_t>(entry->Id)) + "]");
        }
        // Asked once, after the node's own Init. A node whose answer changes later is not added or
        // dropped until the graph is initialised again.
        if (node->IsNeedUpdate())
            _needUpdateNodes.push_back(node);
    }
    // Bound once every node has forgotten its run state, whatever the node order.
    for (ActorQueueInteractionNode *qi : all<ActorQueueInteractionNode>())
        qi->GraphName = AssetName;
    // By now GraphName is set on all the interaction nodes, so no queue binds while one of them
    // still lacks it.
    for (ActorQueueNode *q : all<ActorQueueNode>())
        q->BindAfterInit();
}

EntryNode *ActorFlowGraphModel::DefaultEntry() const {
    // Uses find because the method is const and must not create an empty entry; a graph without a
    // Default entry yields null.
    auto it = EntryNodes.find(EntryNodeId::Default);
    return it == EntryNodes.end() ? nullptr : it->second;
}

void ActorFlowGraphModel::describe(Describe<ActorFlowGraphModel> &d) { d.base<engine::graph::NodeGraph>(); }

// --- The draws

namespace {
// Shared by all graphs in the process. An empty function means that the engine's generator is
// used.
std::function<int(int, int)> s_ints;
std::function<float(float, float)> s_floats;
} // namespace

int ActorFlowRandom::Range(int min, int maxExclusive) {
    // A scripted generator receives the bounds unchecked, even when the range is empty.
    if (s_ints)
        return s_ints(min, maxExclusive);
    // An empty or reversed range returns min without a draw: Range(5, 5) is 5, while Range(0, 3)
    // gives 0, 1 or 2.
    return maxExclusive <= min ? min : engine::random::range(min, maxExclusive);
}

float ActorFlowRandom::Range(float min, float max) { return s_floats ? s_floats(min, max) : engine::random::range(min, max); }

void ActorFlowRandom::Set(std::function<int(int, int)> ints, std::function<float(float, float)> floats) {
    // Both slots are overwritten on each call, so passing null for one restores the engine's
    // generator for that kind while the other stays scripted.
    s_ints = std::move(ints);
    s_floats = std::move(floats);
}

// --- The queries the nodes author

void InteractionPointQuery::describe(Describe<InteractionPointQuery> &d) {
    using Q = InteractionPointQuery;
    d.field("Type", &Q::Type)
        .field("Id", &Q::Id)
        .field("Tag", &Q::Tag)
        .field("DevZoneType", &Q::DevZoneType)
        .field("FacilityCategory", &Q::FacilityCategory)
        .field("DevZoneId", &Q::DevZoneId)
        .field("FacilityId", &Q::FacilityId);
}

void MovePointQuery::describe(Describe<MovePointQuery> &d) {
    using Q = MovePointQuery;
    d.field("Type", &Q::Type)
        .field("Id", &Q::Id)
        .field("Tag", &Q::Tag)
        .field("DevZoneType", &Q::DevZoneType)
        .field("FacilityCategory", &Q::FacilityCategory)
        .field("DevZoneId", &Q::DevZoneId)
        .field("FacilityId", &Q::FacilityId);
}

void ActorQueueQuery::describe(Describe<ActorQueueQuery> &d) {
    using Q = ActorQueueQuery;
    // The fourth and fifth names differ from the two queries above: a queue is looked up by
    // FacilityType, not FacilityCategory.
    d.field("Type", &Q::Type)
        .field("Id", &Q::Id)
        .field("Tag", &Q::Tag)
        .field("DevZoneType", &Q::DevZoneType)
        .field("FacilityType", &Q::FacilityType)
        .field("DevZoneId", &Q::DevZoneId)
        .field("FacilityId", &Q::FacilityId);
}

// --- Registration

namespace {

// Numbers the names from 0 in the order given, so a list must follow its enum's values without
// gaps. "PowerRepair" is second in its list and becomes 1, as SpecialEventNodeType declares; a
// name inserted in the middle would shift all those after it.
template <class E> void Enum(engine::data::TypeRegistry &r, std::initializer_list<const char *> names) {
    std::vector<std::pair<std::string, E>> table;
    std::int32_t v = 0;
    for (const char *n : names)
        table.emplace_back(n, static_cast<E>(v++));
    r.addEnum<E>(std::move(table));
}

} // namespace

void RegisterActorGraphTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // The graph class stands for the whole set: once it is registered, further calls return
    // without adding anything twice.
    if (r.find("ActorFlowGraphModel"))
        return;
    engine::graph::registerTypes(r);
    // The two abstract bases get no name here; the concrete classes below refer to them as base in
    // their describe functions.
    r.ensure<IActorFlowNode>();
    r.ensure<IActorFlowCondition>();
    r.add<ActorFlowGraphModel>("ActorFlowGraphModel");
    r.add<EntryNode>("EntryNode");
    r.add<RandomSelectNode>("RandomSelectNode");
    r.add<RandomSelectNodeWithCondition>("RandomSelectNodeWithCondition");
    r.add<RandomSwitchNode>("RandomSwitchNode");
    r.add<EndSpecialEventNode>("EndSpecialEventNode");
    r.add<IsDevBuildCondition>("IsDevBuildCondition");
    r.add<InteractionNode>("InteractionNode");
    r.add<MovePointNode>("MovePointNode");
    r.add<DestroyNode>("DestroyNode");
    r.add<ActorQueueNode>("ActorQueueNode");
    r.add<ActorQueueInteractionNode>("ActorQueueInteractionNode");
    Enum<EntryNodeId>(r, {"Default"});
    Enum<SpecialEventNodeType>(r, {"SpawnTenantActor", "PowerRepair", "RepairWorkerSpawn", "ClerkWorkerSpawn",
                                   "CleanermanSpawn", "CleanerFinish", "TenantLeaveFinished", "ForceGoToBathRoom"});
    Enum<InteractionInterruptType>(r, {"GoToInterrupt", "CannotInterrupt", "Interruptable"});
    Enum<MovePointInterruptType>(r, {"GoToInterrupt", "CannotInterrupt", "Interruptable"});
    Enum<ActorQueueInterruptType>(r, {"GoToInterrupt", "CannotInterrupt", "Interruptable"});
    Enum<InteractionConditionType>(r, {"None", "HasFreePosition"});
    Enum<ActorQueueConditionType>(r, {"None", "HasFreePosition"});
    Enum<InteractionPointSelectType>(r, {"Random", "FreeFirstRandom"});
    Enum<MovePointSelectType>(r, {"Random"});
    Enum<ActorQueueSelectType>(r, {"Random", "LessPeople"});
    Enum<ActorQueueStopPushCondition>(r, {"None", "RoomPowerOutage"});
    Enum<ActorQueueInteractionMatchType>(r, {"Id", "Tag", "DevZoneId", "FacilityId"});
    Enum<LightOffType>(r, {"None", "LightOffOnArrive", "LightOff"});
    Enum<MovePointType>(r, {"None", "RandomMove", "RandomPoint"});
    Enum<InteractionTimeMode>(r, {"AnimationTime", "InteractionTime", "RepairTime"});
    Enum<ActorMoveMode>(r, {"Walk", "Run"});
    // Shared by the two queries whose enums have the same names in the same order; the queue query
    // needs its own list because its fourth name differs.
    const std::initializer_list<const char *> query = {"Id",       "Tag",       "DevZoneType", "FacilityCategory",
                                                       "DevZoneId", "FacilityId"};
    Enum<InteractionPointQueryType>(r, query);
    Enum<MovePointQueryType>(r, query);
    Enum<ActorQueueQueryType>(r, {"Id", "Tag", "DevZoneType", "FacilityType", "DevZoneId", "FacilityId"});
}

} // namespace AppLogic
