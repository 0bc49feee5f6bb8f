/*
 * Drives the control flow of a tutorial graph: branching, waiting and forking. RunFlow walks one
 * chain, running each node through the manager and then asking for the next, until there is none
 * or a node fails. ParallelNode starts one such walk per branch and waits for the main ones alone.
 * The check nodes keep the manager that Run hands them and use it in GetNextNode, so Run has to
 * come first.
 */
#include "game/tutorial/nodes/FlowNodes.h"

#include "game/tutorial/TutorialManager.h"

namespace AppLogic {

using engine::data::Describe;
using Nerith::Framework::Coroutine;
using Nerith::Framework::WaitForSecondsRealtime_Tutorial;

void TutorialOutputNode::describe(Describe<TutorialOutputNode>& d) {
    d.base<ITutorialNode>().field("Output", &TutorialOutputNode::Output);
}

void TutorialEntryNode::describe(Describe<TutorialEntryNode>& d) { d.base<TutorialOutputNode>(); }

// Without an earlier Run, or without neighbours, the level counts as not entered and the walk
// takes OutputFalse.
ITutorialNode* CheckLevelEnteredNode::GetNextNode() {
    auto* n = ctx_ ? ctx_->Neighbours() : nullptr;
    const bool entered = n && n->HasEnteredLevel(LevelID);
    return engine::graph::get(entered ? OutputTrue : OutputFalse);
}

void CheckLevelEnteredNode::describe(Describe<CheckLevelEnteredNode>& d) {
    d.base<ITutorialNode>()
        .field("LevelID", &CheckLevelEnteredNode::LevelID)
        .field("OutputTrue", &CheckLevelEnteredNode::OutputTrue)
        .field("OutputFalse", &CheckLevelEnteredNode::OutputFalse);
}

ITutorialNode* CheckPlayerFameNode::GetNextNode() {
    auto* n = ctx_ ? ctx_->Neighbours() : nullptr;
    // Missing neighbours count as level 0. With the default MaxLevel of 1, levels 0 and 1 go on to
    // Output, while level 2 gives null and so ends the walk here.
    const int level = n ? n->GlobalPlayerLevel() : 0;
    return level <= MaxLevel ? engine::graph::get(Output) : nullptr;
}

void CheckPlayerFameNode::describe(Describe<CheckPlayerFameNode>& d) {
    d.base<TutorialOutputNode>().field("MaxLevel", &CheckPlayerFameNode::MaxLevel);
}

Coroutine DelayNode::AsyncRun(TutorialManager&) { co_yield WaitForSecondsRealtime_Tutorial::Get(DelayTime); }

void DelayNode::describe(Describe<DelayNode>& d) {
    d.base<TutorialOutputNode>().field("DelayTime", &DelayNode::DelayTime);
}

Coroutine WaitPageOpenNode::AsyncRun(TutorialManager& ctx) {
    auto* n = ctx.Neighbours();
    // The wait calls the test after this statement, so the test holds its own copies of the
    // pointer and the id and does not reach back into the node.
    const auto id = pageId;
    co_yield ctx.BoundedWait([n, id] { return n && n->IsPageOpen(id); }, ClassName());
    co_yield nullptr;
}

void WaitPageOpenNode::describe(Describe<WaitPageOpenNode>& d) {
    d.base<TutorialOutputNode>().field("pageId", &WaitPageOpenNode::pageId);
}

Coroutine WaitPageCloseNode::AsyncRun(TutorialManager& ctx) {
    auto* n = ctx.Neighbours();
    const auto id = pageId;
    // Missing neighbours pass this test, since no page can be open then; in WaitPageOpenNode they
    // fail it, and only the bound ends that wait.
    co_yield ctx.BoundedWait([n, id] { return !n || !n->IsPageOpen(id); }, ClassName());
    co_yield nullptr;
}

void WaitPageCloseNode::describe(Describe<WaitPageCloseNode>& d) {
    d.base<TutorialOutputNode>().field("pageId", &WaitPageCloseNode::pageId);
}

namespace {
// Id lists of running forks, reused.
std::vector<std::vector<engine::Guid>>& idListPool() {
    static std::vector<std::vector<engine::Guid>> pool;
    return pool;
}
} // namespace

Coroutine ParallelNode::AsyncRun(TutorialManager& ctx) {
    auto& pool = idListPool();
    std::vector<engine::Guid> ids;
    // Taking a list out of the pool gives each running fork its own, so a fork nested in a branch
    // cannot overwrite the ids its parent still polls.
    if (!pool.empty()) {
        ids = std::move(pool.back());
        pool.pop_back();
    }
    ids.clear();
    for (auto& branch : MainFlow) ids.push_back(ctx.StartCoroutine(RunFlow(engine::graph::get(branch), ctx)));
    // These ids are dropped on purpose: nothing below waits for a secondary branch, which may
    // still run after the node has moved on to MainFlowOutput.
    for (auto& branch : SecondaryFlow) ctx.StartCoroutine(RunFlow(engine::graph::get(branch), ctx));
    for (;;) {
        // Polled afresh after each yield. With main branches A and B, A done and B running still
        // yields; the loop ends once both are done. An empty MainFlow ends it without a yield.
        bool running = false;
        for (const auto& id : ids)
            if (ctx.IsCoroutineRunning(id)) {
                running = true;
                break;
            }
        if (!running) break;
        co_yield nullptr;
    }
    // Clearing keeps the vector's capacity, which is what the next fork gains by reusing it.
    ids.clear();
    pool.push_back(std::move(ids));
}

void ParallelNode::describe(Describe<ParallelNode>& d) {
    d.base<ITutorialNode>()
        .field("MainFlow", &ParallelNode::MainFlow)
        .field("SecondaryFlow", &ParallelNode::SecondaryFlow)
        .field("MainFlowOutput", &ParallelNode::MainFlowOutput);
}

Coroutine RunFlow(ITutorialNode* first, TutorialManager& ctx) {
    ITutorialNode* node = first;
    // One flag serves the whole walk. Shared ownership lets RunNode's side hold it as well as this
    // coroutine.
    auto failed = std::make_shared<bool>(false);
    while (node) {
        co_yield ctx.RunNode(node, failed);
        // Tested before NextNode, so a failed node's successor is not even looked up.
        if (*failed) break;
        node = ctx.NextNode(node);
    }
}

void RegisterFlowNodes(engine::data::TypeRegistry& r) {
    // The shared base goes in without a name of its own; most nodes below build their description
    // on it.
    r.ensure<TutorialOutputNode>();
    r.add<TutorialEntryNode>("TutorialEntryNode");
    r.add<CheckLevelEnteredNode>("CheckLevelEnteredNode");
    r.add<CheckPlayerFameNode>("CheckPlayerFameNode");
    r.add<DelayNode>("DelayNode");
    r.add<WaitPageOpenNode>("WaitPageOpenNode");
    r.add<WaitPageCloseNode>("WaitPageCloseNode");
    r.add<ParallelNode>("ParallelNode");
}

} // namespace AppLogic
