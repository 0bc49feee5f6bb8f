// The guide runner: the bookkeeping around a guide, one save per guide, the release delays, pauses, and
// what a failing or stuck node does to its guide.
#include "TutorialFixture.h"

#include "engine/core/Log.h"
#include "game/framework/events/EventBus.h"

namespace tutorialtest {
namespace {

TEST(GuideRunner, AnInstantGraphRunsCompletesSavesAndPublishesInItsFirstFrame) {
    Tutorial t;
    std::vector<std::string> log;
    Graph g;
    auto entry = g.add<TutorialEntryNode>();
    auto a = g.add<ProbeNode>();
    auto b = g.add<ProbeNode>();
    a->log = b->log = &log;
    a->name = "a";
    b->name = "b";
    entry->Output = a;
    a->Output = b;
    t.guide("g", &g);
    t.init();
    // Writes into the same log as the probes, so the order proves that the start event goes out
    // before the nodes are initialised.
    auto startSub = Nerith::Framework::EventBus::Global().Subscribe<GuideStartEvent>(
        [&](const GuideStartEvent&) { log.push_back("start event"); });
    ASSERT_TRUE(t.m->StartGuide("g"));
    EXPECT_FALSE(t.m->IsGuideRunning()) << "the guide takes its first step at the next update";
    t.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start event", "init a", "init b", "run a", "run b"}));
    EXPECT_TRUE(t.m->IsGuideCompleted("g"));
    // The guide's events are in order, and the single save below shows that a two-node graph does
    // not save per node.
    EXPECT_EQ(t.events, (std::vector<std::string>{"start g", "end g"}));
    EXPECT_EQ(t.counter.saves, 1);
    EXPECT_TRUE(t.n.open.empty()) << "the input blocker is gone";
    // The game's input was switched once for the start and once for the end, so nothing is left
    // switched over.
    EXPECT_EQ(t.n.gameInput, (std::vector<bool>{true, false}));
    // The handler refers to the local log while the bus is global, so it is removed before the log
    // goes out of scope.
    startSub.Dispose();
}

// The sample first guide: 1 s, then a fork of 1 s and 2 s (joined) beside 5 s, then 3 s when 101 was entered.
Graph sampleGraph() {
    Graph g;
    auto entry = g.add<TutorialEntryNode>();
    auto first = g.add<DelayNode>();
    auto fork = g.add<ParallelNode>();
    auto one = g.add<DelayNode>();
    auto two = g.add<DelayNode>();
    auto five = g.add<DelayNode>();
    auto check = g.add<CheckLevelEnteredNode>();
    auto three = g.add<DelayNode>();
    // The node called one keeps the default of 1 s; the other four delays... the other three get
    // their times here.
    first->DelayTime = 1;
    two->DelayTime = 2;
    five->DelayTime = 5;
    three->DelayTime = 3;
    entry->Output = first;
    first->Output = fork;
    // The fork waits for the longer of these two, 2 s, and then follows MainFlowOutput. The 5 s
    // branch beside them is not waited for.
    fork->MainFlow = {one, two};
    fork->SecondaryFlow = {five};
    fork->MainFlowOutput = check;
    check->LevelID = 101;
    // OutputFalse stays null, so without level 101 the graph ends right after the fork.
    check->OutputTrue = three;
    return g;
}

TEST(GuideRunner, TheSampleGuideJoinsAfterItsLongerBranchSavesOnceAndReleasesAfterTwoAndFourSeconds) {
    Tutorial t;
    Graph g = sampleGraph();
    // Takes the branch with the last 3 s: 1 + 2 + 3 = 6 s in total.
    t.n.entered = {101};
    t.guide("初次进入游戏", &g);
    t.init();
    t.m->StartGuide("初次进入游戏");
    t.frame();
    ASSERT_TRUE(t.m->IsGuideRunning());
    EXPECT_TRUE(t.m->IsCoreGameplayGuideRunning());
    // While the guide runs, the input blocker is open and saving is refused, so a half-finished
    // guide is not written.
    EXPECT_TRUE(t.n.IsPageOpen(UIPageId::Tutorial_DisableUIInput));
    EXPECT_FALSE(t.m->IsAllowSave());
    // 1 s, the fork's 2 s and the frame it joins in, then 3 s: about 6 s.
    const int toEnd = t.framesUntil([&] { return t.m->IsGuideCompleted("初次进入游戏"); });
    EXPECT_FALSE(t.m->IsCoreGameplayGuideRunning()) << "ended with its guide";
    // The margin covers the extra frames between nodes and the rounding of the frame time: 358 to
    // 364 frames.
    EXPECT_GE(toEnd, 6 * 60 - 2);
    EXPECT_LE(toEnd, 6 * 60 + 4);
    EXPECT_EQ(t.counter.saves, 1) << "one save, at the end";
    EXPECT_TRUE(t.m->IsBlockPopPage());
    // 2 s of 1/60 s frames on the nanosecond clock fall a hair short of 2 s: one frame more.
    EXPECT_NEAR(t.framesUntil([&] { return !t.m->IsBlockPopPage(); }), 120, 1);
    // The two blocks end one after the other. This count starts when pop-ups are released, so
    // guides are free 2 + 2 = 4 s after the end.
    EXPECT_TRUE(t.m->IsBlockGuide());
    EXPECT_NEAR(t.framesUntil([&] { return !t.m->IsBlockGuide(); }), 120, 1);
}

TEST(GuideRunner, TheForkGoesOnOneFrameAfterItsLongestMainBranch) {
    Tutorial t;
    Graph g;
    auto entry = g.add<TutorialEntryNode>();
    auto fork = g.add<ParallelNode>();
    auto one = g.add<DelayNode>();
    auto two = g.add<DelayNode>();
    auto after = g.add<ProbeNode>();
    std::vector<std::string> log;
    after->log = &log;
    after->name = "after";
    // The other branch keeps its default of 1 s, so the join has to wait for the second and not
    // for the first to finish.
    two->DelayTime = 2;
    entry->Output = fork;
    fork->MainFlow = {one, two};
    fork->MainFlowOutput = after;
    t.guide("g", &g);
    t.init();
    t.m->StartGuide("g");
    // The 2 s wait counts the frame it starts in: it is over in the 120th frame, the fork sees it a frame later.
    const int frames = t.framesUntil([&] { return !log.empty() && log.back() == "run after"; });
    EXPECT_NEAR(frames, 121, 1);
}

TEST(GuideRunner, APausingNodeStopsGameTimeAndTheEndRestoresTheRate) {
    Tutorial t;
    // A node that changes the time rate and pauses, and undoes neither. Whatever is restored at
    // the end is therefore the runner's work.
    struct PauseNode final : TutorialOutputNode {
        // Chooses the coroutine form, so AsyncRun can hold the graph for several frames.
        bool UseCoroutine() const override { return true; }
        Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override {
            // The pause has to win over the rate: timeScale reads 0 and not 3 while the node runs,
            // and 1 after the guide.
            ctx.SetGameTimeRate(3);
            ctx.SetDialogPause(true);
            // Ten frames keep the node alive while the test looks at the pause after two.
            for (int i = 0; i < 10; ++i) co_yield nullptr;
        }
    };
    Graph g;
    auto entry = g.add<TutorialEntryNode>();
    entry->Output = g.add<PauseNode>();
    t.guide("g", &g);
    t.init();
    t.m->StartGuide("g");
    t.frames(2);
    EXPECT_TRUE(t.m->IsPauseGame());
    EXPECT_EQ(engine::time().timeScale, 0.f);
    t.framesUntil([&] { return t.m->IsGuideCompleted("g"); });
    // One more frame after completion, so the time rate is read after the runner has finished its
    // closing work.
    t.frame();
    EXPECT_FALSE(t.m->IsPauseGame());
    EXPECT_EQ(engine::time().timeScale, 1.f);
}

TEST(GuideRunner, AFailingNodeEndsItsGraphAndTheGuideCompletesAsUsual) {
    Tutorial t;
    std::vector<std::string> log;
    Graph g;
    auto entry = g.add<TutorialEntryNode>();
    auto bad = g.add<ProbeNode>();
    auto never = g.add<ProbeNode>();
    bad->log = never->log = &log;
    bad->name = "bad";
    never->name = "never";
    bad->fail = true;
    entry->Output = bad;
    bad->Output = never;
    t.guide("g", &g);
    t.init();
    t.m->StartGuide("g");
    t.frame();
    // The probe logs its run before it fails, and as this is the last entry, the node behind it
    // did not run.
    EXPECT_EQ(log.back(), "run bad");
    EXPECT_TRUE(t.m->IsGuideCompleted("g"));
    // The failure takes the usual way out: saving is allowed again, the blocker is gone, and the
    // guide is saved once as completed.
    EXPECT_TRUE(t.m->IsAllowSave());
    EXPECT_FALSE(t.n.IsPageOpen(UIPageId::Tutorial_DisableUIInput));
    EXPECT_EQ(t.counter.saves, 1);
    EXPECT_EQ(t.events.back(), "end g");
    EXPECT_TRUE(t.h.log().contains(engine::LogLevel::Error, "probe failed"));
    t.h.log().clear();
}

TEST(GuideRunner, APageWaitGivesUpAfterItsBoundAndTheGuideEnds) {
    Tutorial t;
    Graph g;
    auto entry = g.add<TutorialEntryNode>();
    auto wait = g.add<WaitPageOpenNode>();
    // The page is not opened in this test, so the wait can end just by its own time limit.
    wait->pageId = UIPageId::TaskPage;
    entry->Output = wait;
    t.guide("g", &g);
    t.init();
    t.m->StartGuide("g");
    // The wait gives up after 60 s, 3600 frames; the limit of 5000 leaves the count room to get
    // there.
    const int frames = t.framesUntil([&] { return t.m->IsGuideCompleted("g"); }, 5000);
    EXPECT_GE(frames, 60 * 60);
    EXPECT_LE(frames, 60 * 60 + 3);
    EXPECT_TRUE(t.h.log().contains(engine::LogLevel::Warning, "WaitPageOpenNode"));
    EXPECT_EQ(t.counter.saves, 1);
    t.h.log().clear();
}

TEST(GuideRunner, TheGraphsEndStopsTheBranchesItLeftRunning) {
    Tutorial t;
    std::vector<std::string> log;
    Graph g;
    auto entry = g.add<TutorialEntryNode>();
    auto fork = g.add<ParallelNode>();
    auto slow = g.add<DelayNode>();
    auto late = g.add<ProbeNode>();
    late->log = &log;
    late->name = "late";
    slow->DelayTime = 5;
    slow->Output = late;
    entry->Output = fork;
    // The fork has neither a main flow nor an output after it, so the graph ends in its first
    // frame with the 5 s delay still running.
    fork->SecondaryFlow = {slow};
    t.guide("g", &g);
    t.init();
    t.m->StartGuide("g");
    t.frame();
    EXPECT_TRUE(t.m->IsGuideCompleted("g"));
    // Six seconds outlast the 5 s delay: had the branch survived, "run late" would be in the log.
    t.frames(6 * 60);
    EXPECT_EQ(log, std::vector<std::string>{"init late"}) << "the secondary branch ended with its graph";
}

TEST(GuideRunner, StartGuideRefusesUnknownCompletedAndSecondGuides) {
    Tutorial t;
    Graph waiting;
    auto entry = waiting.add<TutorialEntryNode>();
    auto delay = waiting.add<DelayNode>();
    delay->DelayTime = 100;
    entry->Output = delay;
    t.guide("a", &waiting);
    t.guide("b", &waiting);
    t.guide("done");
    t.init();
    // Marks the guide as completed without running it, which is enough for StartGuide to refuse
    // it.
    t.m->TryAutoCompleteGuide("done");
    EXPECT_FALSE(t.m->StartGuide("nowhere"));
    EXPECT_FALSE(t.m->StartGuide("done"));
    EXPECT_TRUE(t.m->StartGuide("a"));
    // The first guide becomes the running one at this update; the attempt to start the second
    // comes after it.
    t.frame();
    EXPECT_FALSE(t.m->StartGuide("b"));
    // The refused start leaves the running guide as it was.
    EXPECT_EQ(t.m->CurrentGuideId(), "a");
    EXPECT_FALSE(t.m->IsCoreGameplayGuideRunning()) << "another guide runs";
    t.h.log().clear();
}

TEST(GuideRunner, EndingTheRunningGraphCompletesItsGuideAsAFailedNodeWould) {
    Tutorial t;
    Graph waiting;
    auto entry = waiting.add<TutorialEntryNode>();
    auto delay = waiting.add<DelayNode>();
    // 100 s is far longer than the test, so the guide can end here just through EndRunningGraph.
    delay->DelayTime = 100;
    entry->Output = delay;
    t.guide("a", &waiting);
    t.init();
    t.m->StartGuide("a");
    t.frame();
    // The line names the node the graph stands at, and both blocks already hold while the guide
    // runs.
    EXPECT_EQ(t.m->StatusLine(), "tutorial: running a at DelayNode, completed 0/1, block pop-ups yes, block guides yes");
    t.m->EndRunningGraph("ended");
    // The guide is checked one update after the call, and it counts as completed and saved, not as
    // cancelled.
    t.frame();
    EXPECT_TRUE(t.m->IsGuideCompleted("a"));
    EXPECT_EQ(t.counter.saves, 1);
    // Covers both release delays, 2 s and then 2 s more, with two frames to spare, so both blocks
    // read "no".
    t.frames(4 * 60 + 2);
    EXPECT_EQ(t.m->StatusLine(), "tutorial: idle, completed 1/1, block pop-ups no, block guides no");
    t.h.log().clear();
}

// Runs a routine of the manager on its container and counts the frames until it ends.
int framesOf(Tutorial& t, Nerith::Framework::Coroutine routine) {
    bool done = false;
    // The routine is moved into the manager, which steps it; done is a local, so the function
    // waits here for the callback.
    t.m->StartCoroutine(std::move(routine), [&] { done = true; });
    return t.framesUntil([&] { return done; });
}

TEST(GuideRunner, CameraMovesEndAfterTheirGlideAndAFollowOutlivesItsGraph) {
    Tutorial t;
    t.init();
    TutorialMoveCameraPosition move;
    move.Position = {1, 0, 2};
    move.CameraSize = 10;
    EXPECT_EQ(framesOf(t, t.m->MoveCameraPosition(move)), 3) << "no glide: two frames after its first step";
    t.n.glideFrames = 5;
    // The glide's frames come on top of the fixed cost: 3 + 5 = 8.
    EXPECT_EQ(framesOf(t, t.m->MoveCameraPosition(move)), 8);

    TutorialCameraFollow follow;
    follow.Offset = {0, 0, -1};
    follow.CameraSize = 6;
    follow.Duration = 0.5f;
    glm::vec3 target{10, 0, 10};
    // The target is captured by reference and asked for again as the follow runs, so changing the
    // local below moves the camera.
    t.m->StartCameraFollow(follow, [&] { return target; });
    // 60 frames are 1 s, twice the follow's Duration, so the camera has arrived at target plus
    // offset: {10, 0, 10} + {0, 0, -1} = {10, 0, 9}.
    t.frames(60);
    EXPECT_EQ(t.n.camera.Offset, (glm::vec3{10, 0, 9}));
    EXPECT_FLOAT_EQ(t.n.camera.Size, 6);
    Graph instant;
    // A graph with just an entry node ends in its first frame, which gives the follow a graph end
    // to outlive.
    instant.add<TutorialEntryNode>();
    t.guide("g", &instant);
    t.m->StartGuide("g");
    t.frame();
    ASSERT_TRUE(t.m->IsGuideCompleted("g"));
    target = {20, 0, 20};
    t.frames(2);
    EXPECT_EQ(t.n.camera.Offset, (glm::vec3{20, 0, 19})) << "the follow goes on after the graph's end";
    t.m->StopCameraFollow();
    // The target moves once more after the stop; the camera staying at {20, 0, 19} shows that the
    // follow has let go.
    target = {30, 0, 30};
    t.frames(2);
    EXPECT_EQ(t.n.camera.Offset, (glm::vec3{20, 0, 19}));
}

TEST(GuideRunner, TutorialActorsAreBoundByNameUntilDestroyed) {
    Tutorial t;
    t.init();
    t.m->CreateActor(3, {}, {1, 0, 0, 0}, "boss");
    t.m->CreateActor(3, {}, {1, 0, 0, 0}, "boss");   // the first stays in the level, the name moves on
    // The name now stands for the second actor, so the move and the despawn below go to index 2
    // and the first actor gets neither.
    EXPECT_EQ(t.m->GetActor("boss").Index(), 2);
    t.m->MoveActor("boss", {1, 0, 1}, "walk", "idle");
    t.m->DestroyActor("boss");
    EXPECT_EQ(t.n.actorCalls, (std::vector<std::string>{"spawn 3", "spawn 3", "move 2", "despawn 2"}));
    // An unbound name is handled in two ways: GetActor throws, while MoveActor logs an error and
    // returns.
    EXPECT_THROW(t.m->GetActor("boss"), std::out_of_range);
    t.m->MoveActor("boss", {}, "", "");
    // Reading as arrived keeps a wait on a missing actor from lasting for ever.
    EXPECT_TRUE(t.m->IsActorMoveComplete("boss")) << "an unbound name reads as arrived";
    EXPECT_TRUE(t.h.log().contains(engine::LogLevel::Error, "移动actor失败：无法找到ID为boss的角色"));
    EXPECT_EQ(t.m->GetLatestCreatedActorAndAssignId("new").Index(), 2);
    t.h.log().clear();
}

TEST(GuideRunner, ADialogPausesTheGameWhileItsLinesShow) {
    Tutorial t;
    t.init();
    TutorialDialog dialog;
    dialog.DelayTime = 0.5f;
    const int frames = framesOf(t, t.m->Dialog(dialog));
    // 0.5 s of delay is 30 frames, and showing and closing the dialog takes at least 3 more.
    EXPECT_GE(frames, 30 + 3);
    EXPECT_EQ(t.n.dialogPage.shown, std::vector<std::string>{"没有配置对话！！！"}) << "an empty dialog says so";
    EXPECT_FALSE(t.n.IsPageOpen(UIPageId::Tutorial_Dialog));
    EXPECT_FALSE(t.m->IsPauseGame());

    // Without the delay the dialog is up within two frames, so the pause can be seen while it
    // shows.
    dialog.DelayTime = 0;
    bool done = false;
    t.m->StartCoroutine(t.m->Dialog(dialog), [&] { done = true; });
    t.frames(2);
    EXPECT_TRUE(t.m->IsPauseGame());
    EXPECT_EQ(engine::time().timeScale, 0.f);
    // Lets the first dialog finish before the next starts; both callbacks set the same flag, which
    // is why it is reset in between.
    t.framesUntil([&] { return done; });
    dialog.IsContinueGame = true;
    done = false;
    t.m->StartCoroutine(t.m->Dialog(dialog), [&] { done = true; });
    t.frames(2);
    EXPECT_FALSE(t.m->IsPauseGame()) << "a dialog that lets the game go on";
}

} // namespace
} // namespace tutorialtest
