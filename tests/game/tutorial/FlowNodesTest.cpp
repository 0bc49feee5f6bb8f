// The flow nodes as a graph runs them: when each ends and where it goes next.
#include "TutorialFixture.h"

namespace tutorialtest {
namespace {

// Runs a graph beside any guide and counts the frames until it ends.
int framesToEnd(Tutorial& t, Graph& g) {
    // The callback writes to this local by reference, so the function waits here until the graph
    // has ended.
    bool done = false;
    t.m->StartFlowGraph(g.model.get(), [&] { done = true; });
    return t.framesUntil([&] { return done; });
}

TEST(TutorialFlowNodes, ADelayCountsRealTimeButNotAStalledFrame) {
    Tutorial t;
    t.init();
    Graph g;
    auto entry = g.add<TutorialEntryNode>();
    // DelayTime is left at its default of 1 s, about 60 frames.
    auto delay = g.add<DelayNode>();
    entry->Output = delay;
    bool done = false;
    t.m->StartFlowGraph(g.model.get(), [&] { done = true; });
    t.frame();
    // Counted in full, this frame of 3 s would finish the delay at once. At least 55 further
    // frames are still needed, so it adds next to nothing.
    t.frame(3.0);   // back from the background
    EXPECT_FALSE(done);
    EXPECT_GE(t.framesUntil([&] { return done; }), 55);
}

TEST(TutorialFlowNodes, APageWaitOnAPageAlreadyInItsStateEndsAFrameLater) {
    Tutorial t;
    t.init();
    Graph closed;
    auto entry = closed.add<TutorialEntryNode>();
    auto wait = closed.add<WaitPageCloseNode>();
    wait->pageId = UIPageId::TaskPage;
    entry->Output = wait;
    EXPECT_EQ(framesToEnd(t, closed), 2);   // its first step, then one frame

    Graph open;
    auto entry2 = open.add<TutorialEntryNode>();
    auto waitOpen = open.add<WaitPageOpenNode>();
    waitOpen->pageId = UIPageId::TaskPage;
    entry2->Output = waitOpen;
    bool done = false;
    t.m->StartFlowGraph(open.model.get(), [&] { done = true; });
    // Ten frames show that the wait really holds. Once the page is in the open set, the graph
    // needs two more frames to end.
    t.frames(10);
    EXPECT_FALSE(done);
    t.n.open.insert(UIPageId::TaskPage);
    EXPECT_EQ(t.framesUntil([&] { return done; }), 2);
}

TEST(TutorialFlowNodes, BranchesOnProgressChooseTheirOutputAndANullOutputEndsTheGraph) {
    struct Case {
        int playerLevel;
        bool entered101;
        bool reachesEnd;
    };
    // Level 1 passes MaxLevel 1 and, with 101 entered, reaches the end node. Level 2 stops at the
    // first check, and level 1 without 101 takes the null OutputFalse. In all three cases the
    // graph must report its end, or framesToEnd would not return 1.
    for (const Case c : {Case{1, true, true}, Case{2, true, false}, Case{1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.playerLevel) + (c.entered101 ? " entered" : " not entered"));
        Tutorial t;
        t.n.playerLevel = c.playerLevel;
        if (c.entered101) t.n.entered = {101};
        t.init();
        std::vector<std::string> log;
        Graph g;
        auto entry = g.add<TutorialEntryNode>();
        auto fame = g.add<CheckPlayerFameNode>();
        auto level = g.add<CheckLevelEnteredNode>();
        auto end = g.add<ProbeNode>();
        end->log = &log;
        end->name = "end";
        fame->MaxLevel = 1;
        level->LevelID = 101;
        entry->Output = fame;
        fame->Output = level;
        level->OutputTrue = end;   // OutputFalse stays null
        EXPECT_EQ(framesToEnd(t, g), 1) << "nodes that work at once run in one frame";
        // Looks for "run end" as the last entry because a node that is not reached can still log
        // its init.
        EXPECT_EQ(!log.empty() && log.back() == "run end", c.reachesEnd);
    }
}

TEST(TutorialFlowNodes, AnEmptyMainFlowGoesOnAtOnceWhileItsSecondaryBranchRuns) {
    Tutorial t;
    t.init();
    std::vector<std::string> log;
    Graph g;
    auto entry = g.add<TutorialEntryNode>();
    auto fork = g.add<ParallelNode>();
    auto delay = g.add<DelayNode>();
    auto side = g.add<ProbeNode>();
    auto after = g.add<ProbeNode>();
    side->log = after->log = &log;
    side->name = "side";
    after->name = "after";
    delay->Output = side;
    entry->Output = fork;
    // The secondary branch starts with a 1 s delay, and MainFlow stays empty, so the fork has
    // nothing to wait for.
    fork->SecondaryFlow = {delay};
    fork->MainFlowOutput = after;
    bool done = false;
    t.m->StartFlowGraph(g.model.get(), [&] { done = true; });
    t.frame();
    // Both probes are initialised before one of them runs. "run side" is missing because the graph
    // is over in its first frame, long before the delay ends.
    EXPECT_EQ(log, (std::vector<std::string>{"init side", "init after", "run after"}));
    EXPECT_TRUE(done);
}

} // namespace
} // namespace tutorialtest
