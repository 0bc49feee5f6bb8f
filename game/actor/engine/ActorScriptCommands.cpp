/*
 * Drives the actor engine from script lines whose first word is "actor" and renders its state as
 * text. ActorLine checks the shape of a line, then spawns or moves an actor itself, or passes the
 * words to BehaviourLine or GraphLine, which rely on that check when they index them. Spawning
 * appends the handle to one shared list, and its position there is the number later lines use. A
 * malformed line answers Failed; a well-formed one that cannot be carried out answers Refused with
 * the reason. ActorStatusLines shares nothing with the command path except the engine it reads.
 */
#include "game/actor/engine/ActorScriptCommands.h"

#include "cfg/Tables.h"
#include "cfg/TbAi.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "cfg/rows/AiScheduleBlockInfo.h"
#include "cfg/rows/AiScheduleBlockTime.h"
#include "cfg/rows/AiScheduleInfo.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/AiScheduleState.h"
#include "game/actor/graph/FlowNodes.h"
#include "game/actor/points/ActorQueueManager.h"
#include "game/actor/points/InteractionPoint.h"
#include "game/actor/points/InteractionPointManager.h"
#include "game/actor/points/MovePointManager.h"
#include "game/config/TableManager.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/view/render/fastskin/FastSkinMeshState.h"
#include "game/view/shadows/ActorShadowsManager.h"

#include <cstdio>
#include <optional>

namespace AppLogic {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

namespace {

// Two decimals per axis. snprintf cuts the text at the buffer's end, so huge coordinates come out
// shortened instead of overrunning it.
std::string Point(glm::vec3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf;
}

// Reads a place as three comma-separated numbers, or else as the name of a scene object, whose
// position is taken once and not followed afterwards.
std::optional<glm::vec3> Place(const std::string &text) {
    float x = 0, y = 0, z = 0;
    char tail = 0;
    // The trailing %c catches leftovers: "1,2,3" converts three items and is accepted, while
    // "1,2,3x" converts four and "1,2" only two, so both are tried as object names.
    if (std::sscanf(text.c_str(), "%f,%f,%f%c", &x, &y, &z, &tail) == 3)
        return glm::vec3(x, y, z);
    if (engine::GameObject *o = engine::world().find(text))
        return o->transform().position();
    return std::nullopt;
}

// Accepts a whole word only: "12" converts one item, "12x" two and "x" none. Negative numbers
// pass, so callers must check the range themselves.
std::optional<int> Number(const std::string &text) {
    int n = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d%c", &n, &tail) == 1)
        return n;
    return std::nullopt;
}

// The handles of this run's script spawns, by spawn order.
std::vector<ActorHandle> &Spawned() {
    // Handles of despawned actors stay in the list; removing one would shift the numbers of all
    // later spawns.
    static std::vector<ActorHandle> spawned;
    return spawned;
}

// The script's n-th spawn while it lives.
std::optional<ActorHandle> SpawnOf(const std::string &word, std::string &why) {
    // A word that is no number becomes -1 and so shares the out-of-range refusal. The sign is
    // tested before the cast to an unsigned index below.
    const int n = Number(word).value_or(-1);
    if (n < 0 || n >= static_cast<int>(Spawned().size())) {
        why = "the script has no spawn " + word;
        return std::nullopt;
    }
    const ActorHandle h = Spawned()[static_cast<std::size_t>(n)];
    if (!h.IsValid()) {
        why = "spawn " + word + " is gone";
        return std::nullopt;
    }
    return h;
}

// Expects three words for cancel and four for the others, so w[3] may be read only once cancel has
// been dealt with.
ScriptAnswer BehaviourLine(const std::vector<std::string> &w) {
    std::string why;
    const std::optional<ActorHandle> h = SpawnOf(w[2], why);
    if (!h)
        return ScriptAnswer::Refused(why);
    const std::string head = "actor " + w[1] + " " + w[2] + ": ";
    if (w[1] == "cancel") {
        if (h->BehaviorState() == ActorBehaviorState::None)
            return ScriptAnswer::Refused("spawn " + w[2] + " runs no behaviour");
        h->CancelBehavior();
        return ScriptAnswer::Done(head + "ok");
    }
    if (w[1] == "interact") {
        // A manager that does not exist is answered like an unknown id; the queue branch does the
        // same.
        auto *points = InteractionPointManager::Instance;
        InteractionPoint *p = points ? points->FindById(w[3]) : nullptr;
        if (!p)
            return ScriptAnswer::Refused("no interaction point " + w[3]);
        h->Behavior_Interaction(p, InteractionTimeMode::InteractionTime, {}, {}, {}, 0, std::nullopt, true, true, {},
                                false, false, {});
        return ScriptAnswer::Done(head + "ok");
    }
    // Only "queue" is left here, since ActorLine lets no other verb through.
    auto *queues = ActorQueueManager::Instance;
    ActorQueue *q = queues ? queues->FindById(w[3]) : nullptr;
    if (!q)
        return ScriptAnswer::Refused("no queue " + w[3]);
    h->Behavior_Queue(q, {}, {}, std::nullopt, false);
    return ScriptAnswer::Done(head + "ok");
}

// "actor schedule <n>": the spawn's row schedule; "actor graph <n> <address>": that graph's Default entry.
ScriptAnswer GraphLine(ActorManager &actors, const std::vector<std::string> &w) {
    std::string why;
    const std::optional<ActorHandle> h = SpawnOf(w[2], why);
    if (!h)
        return ScriptAnswer::Refused(why);
    const std::string head = "actor " + w[1] + " " + w[2] + ": ";
    if (w[1] == "schedule") {
        const auto *row = h->AiInfo();
        if (!row)
            return ScriptAnswer::Refused("spawn " + w[2] + " has no TbAi row");
        // Asked first because ControlActorByScheduleId throws for an actor that already has a
        // schedule; this turns the case into a refusal.
        if (actors.ScheduleOf(*h))
            return ScriptAnswer::Refused("spawn " + w[2] + " is under a schedule already");
        if (!actors.ControlActorByScheduleId(*h, row->ScheduleId))
            return ScriptAnswer::Refused("no TbAiSchedule row " + std::to_string(row->ScheduleId));
        return ScriptAnswer::Done(head + "ok");
    }
    // Graph and entry are both resolved before the actor is touched, so a refusal leaves its
    // present schedule and node as they were.
    ActorFlowGraphModel *graph = actors.GetActorFlowGraph(w[3]);
    if (!graph)
        return ScriptAnswer::Refused("no graph at " + w[3]);
    EntryNode *entry = graph->DefaultEntry();
    if (!entry)
        return ScriptAnswer::Refused("graph " + w[3] + " has no Default entry");
    // The schedule lets go first, and the current node is read only after that, so the node
    // released is the one the actor holds at that moment. The new entry takes over last.
    actors.UnControlActorBySchedule(*h);
    if (IActorFlowNode *node = h->CurrentFlowNode())
        node->UnControlActor(*h);
    entry->ControlActor(*h);
    return ScriptAnswer::Done(head + "ok");
}

ScriptAnswer ActorLine(ScriptRunner &, const ScriptLine &line) {
    const auto &w = line.words;
    // These two verbs must be handled before the usage test below, which does not know them and
    // would reject them.
    if ((w.size() == 3 && w[1] == "schedule") || (w.size() == 4 && w[1] == "graph")) {
        if (!ActorManager::Instance)
            return ScriptAnswer::Refused("the actor engine has not started");
        return GraphLine(*ActorManager::Instance, w);
    }
    const bool behaviour = (w.size() == 4 && (w[1] == "interact" || w[1] == "queue")) ||
                           (w.size() == 3 && w[1] == "cancel");
    // Shape is judged before the engine is looked for, so a misspelt line gets the usage text even
    // when no engine exists.
    if (!behaviour && (w.size() != 4 || (w[1] != "spawn" && w[1] != "move")))
        return ScriptAnswer::Failed("usage: actor spawn <TbAi id> <place> | actor move <n> <place> | "
                                    "actor interact <n> <point id> | actor queue <n> <queue id> | actor cancel <n> | "
                                    "actor schedule <n> | actor graph <n> <address>");
    auto *actors = ActorManager::Instance;
    if (!actors)
        return ScriptAnswer::Refused("the actor engine has not started");
    if (behaviour)
        return BehaviourLine(w);
    // Resolved ahead of the id or spawn number, so a line with both wrong is refused for its
    // place.
    const std::optional<glm::vec3> place = Place(w[3]);
    if (!place)
        return ScriptAnswer::Refused("no place " + w[3]);
    if (w[1] == "spawn") {
        const std::optional<int> id = Number(w[2]);
        const auto *row = id ? cfg::TableManager::Tables().TbAi().GetOrDefault(*id) : nullptr;
        if (!row)
            return ScriptAnswer::Refused("no TbAi row " + w[2]);
        // glm takes w first, so this is the identity rotation.
        ActorHandle h = actors->Spawn(*row, *place, glm::quat(1, 0, 0, 0));
        h.SetAiInfo(row);
        h.PlayAnimGroup(ActorManager::GetDefaultIdleAnimGroup(row));
        // The script's number is the position in this list, not the slot shown in the answer: the
        // first spawn is 0 even if it is answered as (5, 12).
        Spawned().push_back(h);
        return ScriptAnswer::Done("actor spawn " + w[2] + ": (" + std::to_string(h.Index()) + ", " +
                                  std::to_string(h.Version()) + ") at " + Point(h.Position()));
    }
    std::string why;
    const std::optional<ActorHandle> h = SpawnOf(w[2], why);
    if (!h)
        return ScriptAnswer::Refused(why);
    h->MoveTo(*place);
    // Echoes the requested place, not where the actor stands now.
    return ScriptAnswer::Done("actor move " + w[2] + ": ok to " + Point(*place));
}

} // namespace

void RegisterActorScriptCommands(ScriptRunner &runner) {
    // Numbering restarts at 0 for the new run. Only the handles are forgotten; the actors
    // themselves are not despawned here.
    Spawned().clear();
    runner.registerScriptCommand("actor", ActorLine);
}

std::vector<std::string> ActorStatusLines() {
    std::vector<std::string> out;
    auto *actors = ActorManager::Instance;
    if (!actors)
        return out;
    const int shadows = actors->Shadows() ? actors->Shadows()->LastFrameQuads() : 0;
    out.push_back("actors: " + std::to_string(actors->ActorCount()) + " live, capacity " +
                  std::to_string(actors->Capacity()) + ", shadows " + std::to_string(shadows));
    // Without an interaction point manager the whole line is left out, whereas missing move point
    // or queue managers merely count as 0.
    if (auto *ip = InteractionPointManager::Instance) {
        const auto *mp = MovePointManager::Instance;
        const auto *qm = ActorQueueManager::Instance;
        out.push_back("points: " + std::to_string(ip->ActiveInteractionPointList().size()) + " interaction (" +
                      std::to_string(ip->OccupiedCount()) + " occupied), " +
                      std::to_string(mp ? mp->ActiveMovePointList().size() : 0) + " move, " +
                      std::to_string(qm ? qm->ActiveQueueList().size() : 0) + " queues (" +
                      std::to_string(qm ? qm->HeldPointCount() : 0) + " held)");
    }
    // Goes in slot order, which need not be spawn order because freed slots are filled again.
    actors->ForEachActor([&out, actors](const Actor &a) {
        std::string node = "none";
        if (const IActorFlowNode *n = a._currentFlowNode) {
            const ActorFlowGraphModel *g = actors->GraphOfNode(n);
            // A node that no loaded graph claims is still listed, with "?" as its graph.
            node = n->ClassName() + " of " + (g ? g->AssetName : std::string("?"));
        }
        out.push_back("actor (" + std::to_string(a._index) + ", " + std::to_string(a._version) + ") at " +
                      Point(a._hot->_position) + " " + ActorNavStateName(a._hot->_navState) + " " +
                      (a._animGroup.empty() ? std::string("-") : a._animGroup) + " " +
                      ActorBehaviorStateName(a._hot->_behaviorState) + " " + node);
    });
    out.push_back("graphs: " + std::to_string(actors->LoadedGraphs().size()) + " loaded");
    for (const auto &state : actors->ScheduleStates()) {
        // The dashes stay when the schedule has no current block or the block has no trigger time.
        // Otherwise 9 and 5 print as 09:05, and the remainder by 100 keeps the text within the
        // buffer.
        char block[8] = "--:--";
        if (const auto *b = state->CurrentBlock(); b && b->TriggerTime)
            std::snprintf(block, sizeof block, "%02d:%02d", b->TriggerTime->Hour % 100, b->TriggerTime->Minute % 100);
        out.push_back("schedule " + std::to_string(state->Info() ? state->Info()->Id : 0) + ": block " + block + ", " +
                      std::to_string(state->ControlledActors().size()) + " actors");
    }
    for (auto &line : Nerith::Engine::FastSkin::FastSkinStatusLines())
        out.push_back(std::move(line));
    return out;
}

} // namespace AppLogic
