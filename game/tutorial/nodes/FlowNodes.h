/*
 * Declares the nodes that steer a tutorial graph, all built on one contract. UseCoroutine tells
 * which entry a node implements: the classes that return true override AsyncRun and may take
 * several steps, those that return false override Run and finish within the call. GetNextNode then
 * names the successor, and null ends the walk. A new node has to keep UseCoroutine and its
 * override in step.
 */
#pragma once
// Flow control and waits: the entry, branches on the player's progress, a real-time delay, page waits and a
// fork that joins its main branches.
#include "game/tutorial/TutorialFlowGraph.h"
#include "game/ui/framework/UIPageId.h"

#include <vector>

namespace AppLogic {

// A node with one next node.
class TutorialOutputNode : public ITutorialNode {
public:
    // Nodes that derive from this class get both the link and its lookup, and their describe takes
    // it in through the base.
    TutorialNodeLink Output;
    ITutorialNode* GetNextNode() override { return engine::graph::get(Output); }
    static void describe(engine::data::Describe<TutorialOutputNode>& d);
};

class TutorialEntryNode final : public TutorialOutputNode {
public:
    // Has no work of its own; the walk simply passes through to Output.
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager&) override {}
    static void describe(engine::data::Describe<TutorialEntryNode>& d);
};

class CheckLevelEnteredNode final : public ITutorialNode {
public:
    int LevelID = 0;
    TutorialNodeLink OutputTrue, OutputFalse;
    bool UseCoroutine() const override { return false; }
    // Only stores the manager. The level is tested later, in GetNextNode, so the answer is the one
    // that holds when the walk moves on.
    void Run(TutorialManager& ctx) override { ctx_ = &ctx; }
    ITutorialNode* GetNextNode() override;
    static void describe(engine::data::Describe<CheckLevelEnteredNode>& d);

private:
    // Null until Run; GetNextNode then falls back to OutputFalse.
    TutorialManager* ctx_ = nullptr;
};

class CheckPlayerFameNode final : public TutorialOutputNode {
public:
    // Inclusive upper bound: a player above it gets no next node.
    int MaxLevel = 1;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override { ctx_ = &ctx; }
    ITutorialNode* GetNextNode() override;
    static void describe(engine::data::Describe<CheckPlayerFameNode>& d);

private:
    // Null until Run; GetNextNode then counts the player as level 0.
    TutorialManager* ctx_ = nullptr;
};

class DelayNode final : public TutorialOutputNode {
public:
    // In seconds.
    float DelayTime = 1;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<DelayNode>& d);
};

class WaitPageOpenNode final : public TutorialOutputNode {
public:
    Nerith::LightWeightUI::UIPageId pageId{};
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<WaitPageOpenNode>& d);
};

class WaitPageCloseNode final : public TutorialOutputNode {
public:
    Nerith::LightWeightUI::UIPageId pageId{};
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<WaitPageCloseNode>& d);
};

class ParallelNode final : public ITutorialNode {
public:
    // The node waits for the walks in MainFlow; those in SecondaryFlow are started and left to
    // themselves.
    std::vector<TutorialNodeLink> MainFlow, SecondaryFlow;
    TutorialNodeLink MainFlowOutput;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    ITutorialNode* GetNextNode() override { return engine::graph::get(MainFlowOutput); }
    static void describe(engine::data::Describe<ParallelNode>& d);
};

// One branch: the runner's walk from the given node, without its start and end work.
Nerith::Framework::Coroutine RunFlow(ITutorialNode* first, TutorialManager& ctx);

void RegisterFlowNodes(engine::data::TypeRegistry& registry);

} // namespace AppLogic
