/*
 * Runs coroutine routines inside a stepped Harness and checks when their parts run and how they
 * nest, stop and fail. A started routine runs at once to its first suspension, then goes on at the
 * Routines point of later frames while the test steps the engine. Trace stamps its lines with the
 * frame number, and OnExit shows when a coroutine frame is destroyed. The coroutine lambdas reach
 * captured variables through their closure, so the closures are named locals that stay alive while
 * the routine can still be resumed.
 */
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Stores each text with the frame it came in, so a call with "b" during frame 3 adds "b@3".
// Coroutines take it by reference, so it has to outlive them.
struct Trace {
    explicit Trace(Harness* harness) : h(harness) {}
    Harness* h;
    std::vector<std::string> lines;
    void operator()(const std::string& s) {
        lines.push_back(s + "@" + std::to_string(h->engine().time().frameCount));
    }
};

// Runs a callback when destroyed: shows a routine's frame was torn down.
struct OnExit {
    // Called by the destructor of whichever object holds it, so a copied OnExit would call it
    // twice; the tests build the guard in place.
    std::function<void()> fn;
    ~OnExit() { fn(); }
};

Routine child(Trace& t, bool suspend) {
    t("child start");
    if (suspend) co_await wait::nextFrame();
    t("child end");
}

Routine parent(Trace& t, bool suspend) {
    t("parent start");
    co_await child(t, suspend);
    t("parent end");
}

} // namespace

TEST(Routine, RunsAtOnceUpToItsFirstSuspensionThenAtTheRoutineStep) {
    Harness h;
    h.step(2);
    Trace t{&h};
    std::vector<FramePoint> points;
    auto r = [&]() -> Routine {
        t("a");
        co_await wait::nextFrame();
        points.push_back(h.engine().currentPoint());
        t("b");
        co_await wait::nextFrame();
        t("c");
    };
    auto handle = routines::start(r());
    EXPECT_EQ(t.lines, (std::vector<std::string>{"a@2"}));
    EXPECT_TRUE(handle.running());
    // Three frames for two suspensions: the third finds the routine ended and adds no line.
    h.step(3);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"a@2", "b@3", "c@4"}));
    EXPECT_EQ(points, (std::vector<FramePoint>{FramePoint::Routines}));
    EXPECT_FALSE(handle.running());
}

TEST(Routine, NestedRoutineResumesItsParentInTheStepItEnds) {
    Harness h;
    h.step(1);
    Trace t{&h};
    auto a = routines::start(parent(t, false));
    EXPECT_EQ(t.lines, (std::vector<std::string>{"parent start@1", "child start@1", "child end@1", "parent end@1"}));
    EXPECT_FALSE(a.running());

    t.lines.clear();
    auto b = routines::start(parent(t, true));
    // The child wakes in frame 2 and ends there; the parent carries on in the same routine step
    // instead of losing a frame.
    h.step(1);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"parent start@1", "child start@1", "child end@2", "parent end@2"}));
}

TEST(Routine, WaitsInScaledAndRealTime) {
    struct Case {
        const char* name;
        std::function<detail::RoutineWaitAwaiter()> wait;
        float timeScale;
        int endsAtStep;   // 0: still waiting after 20 steps
    };
    std::vector<Case> cases = {
        {"seconds 0.5 at 10 fps", [] { return wait::seconds(0.5f); }, 1, 5},
        {"seconds 0 acts as next frame", [] { return wait::seconds(0); }, 1, 1},
        {"seconds frozen at time scale 0", [] { return wait::seconds(0.5f); }, 0, 0},
        {"realtime runs at time scale 0", [] { return wait::realtime(0.5f); }, 0, 5},
        {"seconds at double speed", [] { return wait::seconds(0.5f); }, 2, 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.step(1, 0.1);
        // Set after one frame and followed by another, so a full frame has passed at this scale
        // when the wait starts.
        h.engine().time().timeScale = c.timeScale;
        h.step(1, 0.1);
        int done = 0, steps = 0;
        auto r = [&]() -> Routine {
            co_await c.wait();
            done = steps;
        };
        auto handle = routines::start(r());
        // During the first frame after the start steps is 1, so done holds the number of frames
        // waited. At double speed each frame adds 0.2 seconds: 0.4 after two is short of 0.5, 0.6
        // after three is enough.
        for (steps = 1; steps <= 20 && !done; ++steps) h.step(1, 0.1);
        EXPECT_EQ(done, c.endsAtStep);
    }
}

TEST(Routine, ConditionsAreTestedAtOnceAndThenEveryStep) {
    Harness h;
    bool flag = true;
    int passed = 0;
    auto r = [&]() -> Routine {
        auto isSet = [&] { return flag; };
        co_await wait::until(isSet);   // already true: no suspension
        ++passed;
        co_await wait::whileTrue(isSet);
        ++passed;
    };
    auto handle = routines::start(r());
    EXPECT_EQ(passed, 1);
    h.step(3);
    EXPECT_EQ(passed, 1);
    flag = false;
    h.step();
    EXPECT_EQ(passed, 2);
}

TEST(Routine, ResumeInStartOrderAndOneStartedDuringTheStepWaitsAFrame) {
    Harness h;
    Trace t{&h};
    RoutineHandle late;
    // name is taken by value so that the coroutine frame owns its copy; a reference would dangle
    // once the call's temporary string is gone.
    auto worker = [&](std::string name) -> Routine {
        for (;;) {
            co_await wait::nextFrame();
            t(name);
        }
    };
    auto spawner = [&]() -> Routine {
        co_await wait::nextFrame();
        t("spawn");
        // late runs at once to its first wait, in the middle of frame 1's routine step. That step
        // does not reach it again, so its first line is late@2, after A and B.
        late = routines::start(worker("late"));
    };
    auto a = routines::start(worker("A"));
    auto s = routines::start(spawner());
    auto b = routines::start(worker("B"));
    h.step(2);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"A@1", "spawn@1", "B@1", "A@2", "B@2", "late@2"}));
    for (auto* r : {&a, &b, &late}) r->stop();
    EXPECT_EQ(routines::runningCount(), 0);
}

TEST(Routine, StopEndsTheRoutineAndTheNestedOneItAwaits) {
    Harness h;
    std::vector<std::string> exits;
    auto inner = [&]() -> Routine {
        OnExit g{[&] { exits.push_back("inner"); }};
        for (;;) co_await wait::nextFrame();
    };
    auto outer = [&]() -> Routine {
        OnExit g{[&] { exits.push_back("outer"); }};
        co_await inner();
    };
    auto handle = routines::start(outer());
    h.step(2);
    handle.stop();
    EXPECT_FALSE(handle.running());
    // The awaited routine's frame is destroyed before the frame of the one awaiting it.
    EXPECT_EQ(exits, (std::vector<std::string>{"inner", "outer"}));
    handle.stop();   // again: nothing
    h.step();
}

TEST(Routine, AConditionThatStopsItsOwnRoutineEndsIt) {
    Harness h;
    RoutineHandle self;
    bool resumed = false;
    auto r = [&]() -> Routine {
        auto stopSelf = [&] {
            // The condition is first tested inside start, before self is assigned, so it stops
            // nothing until frame 1.
            if (h.engine().time().frameCount < 1) return false;
            self.stop();
            // True would normally let the routine go on; the stop made just before has to win.
            return true;
        };
        co_await wait::until(stopSelf);
        resumed = true;
    };
    self = routines::start(r());
    h.step(2);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(self.running());
}

TEST(Routine, StoppingItselfTakesEffectAtItsNextSuspension) {
    Harness h;
    RoutineHandle self;
    int after = 0;
    auto r = [&]() -> Routine {
        co_await wait::nextFrame();
        self.stop();
        ++after;   // the current step still runs to its end
        co_await wait::nextFrame();
        ++after;
    };
    self = routines::start(r());
    h.step(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.running());
}

TEST(Routine, AThrowingStepIsLoggedAndTheOthersRunThatFrame) {
    Harness h;
    int others = 0;
    bool caught = false;
    auto bad = [&]() -> Routine {
        co_await wait::nextFrame();
        throw std::runtime_error("routine broke");
    };
    auto good = [&]() -> Routine {
        for (;;) {
            co_await wait::nextFrame();
            ++others;
        }
    };
    auto catcher = [&]() -> Routine {
        try {
            co_await bad();
        } catch (const std::runtime_error&) {
            caught = true;   // a parent that awaits it sees the exception
        }
    };
    // bad runs twice: alone, where its exception is logged, and under catcher, which takes the
    // exception itself. That is why the log holds one entry.
    auto b = routines::start(bad());
    auto g = routines::start(good());
    auto c = routines::start(catcher());
    h.step(2);
    EXPECT_FALSE(b.running());
    EXPECT_EQ(others, 2);
    EXPECT_TRUE(caught);
    EXPECT_EQ(h.log().count(LogLevel::Exception), 1);
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "routine broke"));
    g.stop();
}

TEST(Routine, OwnerStopsItsRoutinesOnlyAndAllWhenDestroyed) {
    Harness h;
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            co_await wait::nextFrame();
            ++ticks;
        }
    };
    auto stranger = routines::start(forever());
    {
        RoutineOwner owner([] { return std::string("Root/Panel"); });
        auto a = owner.start(forever());
        auto b = owner.start(forever());
        owner.stop(stranger);   // not this owner's: ignored
        EXPECT_TRUE(stranger.running());
        owner.stop(a);
        EXPECT_FALSE(a.running());
        EXPECT_EQ(owner.runningCount(), 1);
        h.step();
        // The stranger and b tick once each; a was stopped before the frame.
        EXPECT_EQ(ticks, 2);
    }
    // Leaving the block destroyed the owner and with it b's routine, so the stranger alone is
    // left.
    EXPECT_EQ(routines::runningCount(), 1);
    stranger.stop();

    RoutineOwner named([] { return std::string("Root/Panel"); });
    auto failing = []() -> Routine {
        co_await wait::nextFrame();
        throw std::runtime_error("fade broke");
    };
    auto f = named.start(failing());
    h.step();
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "routine of Root/Panel threw: fade broke"));
}

TEST(Routine, AwaitsTasksAndOtherRoutines) {
    Harness h;
    CompletionSource<int> src;
    int got = 0;
    bool sawOther = false;
    auto oneFrame = []() -> Routine { co_await wait::nextFrame(); };
    auto other = routines::start(oneFrame());
    auto r = [&]() -> Routine {
        // A handle can be awaited as well: other was started earlier, ends in the first step, and
        // r goes on in that same step.
        co_await other;
        sawOther = true;
        got = co_await src.task();
    };
    auto handle = routines::start(r());
    h.step();
    EXPECT_TRUE(sawOther);
    EXPECT_TRUE(handle.running());
    src.trySetResult(7);
    EXPECT_EQ(got, 0);   // polled at the routine step, not inside trySetResult
    h.step();
    EXPECT_EQ(got, 7);
}

TEST(Routine, EngineShutdownDestroysWaitingRoutines) {
    // Declared outside the block because the guard writes it while the harness is being destroyed.
    bool destroyed = false;
    {
        Harness h;
        auto r = [&]() -> Routine {
            OnExit g{[&] { destroyed = true; }};
            for (;;) co_await wait::nextFrame();
        };
        auto handle = routines::start(r());
        h.step();
    }
    EXPECT_TRUE(destroyed);
}
