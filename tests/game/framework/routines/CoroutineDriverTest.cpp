/*
 * Exercises a container that steps coroutines from its owner's Update. The fixture pairs each
 * engine frame with one Update and logs marks with the frame number, so the expected logs show
 * both order and timing. Covered are nested routines, routines started, stopped or throwing during
 * a pass, real-time waits, and the pools behind drivers and waits.
 */
#include "game/framework/routines/CoroutineDriver.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Nerith::Framework;

namespace {

struct Fixture : ::testing::Test {
    // Declared before the container, so the engine outlives it and the routines it still holds.
    engine::Harness h;
    CoroutineDriverContainer box;
    std::vector<std::string> log;
    int frame = 0;

    // One owner tick: what the tutorial does from its update.
    void tick(int frames = 1, double dt = 0.1) {
        // The engine steps first, so Update sees the new frame's time, and the counter rises
        // before Update, so marks of the first tick read "@1".
        for (int i = 0; i < frames; ++i) {
            h.step(1, dt);
            ++frame;
            box.Update();
        }
    }
    void mark(const std::string& s) { log.push_back(s + "@" + std::to_string(frame)); }
};

Coroutine Child(Fixture& f) {
    f.mark("child");
    co_return;
}

Coroutine Parent(Fixture& f) {
    f.mark("parent start");
    // Yielding a coroutine runs it to its end before the parent goes on; yielding nullptr waits
    // for the next Update.
    co_yield Child(f);
    f.mark("parent resumed");
    co_yield nullptr;
    f.mark("parent end");
}

} // namespace

using CoroutineDriverContainerTest = Fixture;

// The first tick runs the parent, the child and the parent again up to its nullptr. The second
// tick runs it to the end, calls the completion and removes the routine.
TEST_F(CoroutineDriverContainerTest, NestedRoutineResumesItsParentInTheSameFrame) {
    bool done = false;
    auto id = box.StartCoroutine(Parent(*this), [&] { done = true; });
    EXPECT_TRUE(log.empty());   // first step at the next Update
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"parent start@1", "child@1", "parent resumed@1"}));
    EXPECT_TRUE(box.IsRunning(id));
    tick();
    EXPECT_TRUE(done);
    EXPECT_FALSE(box.IsRunning(id));
    EXPECT_EQ(box.Count(), 0u);
}

TEST_F(CoroutineDriverContainerTest, RoutineEndingAtOnceCompletesInTheFirstUpdate) {
    int completed = 0;
    // The lambda has no captures and takes the fixture as a parameter: parameters are kept in the
    // coroutine's own frame, while captures live in the closure object.
    auto quick = [](Fixture& f) -> Coroutine {
        f.mark("quick");
        co_return;
    };
    auto id = box.StartCoroutine(quick(*this), [&] { ++completed; });
    tick();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(box.IsRunning(id));
}

// The completion of the first routine starts the second while Update is still going through the
// list, so that pass has to cope with the list growing and reach the new entry.
TEST_F(CoroutineDriverContainerTest, StartedDuringThePassStepsInThatPass) {
    auto second = [](Fixture& f) -> Coroutine {
        f.mark("second");
        co_yield nullptr;
    };
    auto first = [](Fixture& f) -> Coroutine {
        f.mark("first");
        co_return;
    };
    box.StartCoroutine(first(*this), [&] { box.StartCoroutine(second(*this)); });
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "second@1"}));
}

TEST_F(CoroutineDriverContainerTest, StopEndsWithoutCompletionAndStaleIdsAreIgnored) {
    bool completed = false;
    auto forever = [](Fixture& f) -> Coroutine {
        for (;;) {
            f.mark("tick");
            co_yield nullptr;
        }
    };
    auto id = box.StartCoroutine(forever(*this), [&] { completed = true; });
    tick();
    // Stopping takes effect for IsRunning at once, before any further Update, and the completion
    // callback is not called.
    box.StopCoroutine(id);
    EXPECT_FALSE(box.IsRunning(id));
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"tick@1"}));
    EXPECT_FALSE(completed);
    EXPECT_EQ(box.Count(), 0u);
    box.StopCoroutine(id);   // no longer held
    box.StopCoroutine(engine::newGuid());
}

// The sweep runs only after a release: one stopped by a later routine's step, after its own step in the pass,
// goes in that same update.
TEST_F(CoroutineDriverContainerTest, ARoutineStoppedLaterInThePassGoesInThatUpdate) {
    // In tick 2 the first routine marks "tick@2" and is then stopped by the second, which leaves a
    // count of 1 in that same tick. The stopper passes its last yield in tick 3, which empties the
    // container.
    auto forever = [](Fixture& f) -> Coroutine {
        for (;;) {
            f.mark("tick");
            co_yield nullptr;
        }
    };
    const auto first = box.StartCoroutine(forever(*this));
    auto stopper = [](CoroutineDriverContainer& c, engine::Guid id) -> Coroutine {
        co_yield nullptr;
        c.StopCoroutine(id);
        co_yield nullptr;
    };
    box.StartCoroutine(stopper(box, first));
    tick();
    EXPECT_EQ(box.Count(), 2u);
    tick();
    EXPECT_FALSE(box.IsRunning(first));
    EXPECT_EQ(box.Count(), 1u);
    tick(2);
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@1", "tick@2"}));
}

// The 5 seconds are not waited for: the yield ends frame 1 and the routine resumes in frame 2, as
// it would after nullptr.
TEST_F(CoroutineDriverContainerTest, OtherYieldedValuesOnlyEndTheFrame) {
    struct EngineWait {
        float seconds;
    };
    auto r = [](Fixture& f) -> Coroutine {
        co_yield EngineWait{5.f};
        f.mark("after");
    };
    box.StartCoroutine(r(*this));
    tick(2);
    EXPECT_EQ(log, (std::vector<std::string>{"after@2"}));
}

// The bad routine throws in tick 2. Its completion is not called, the exception is logged, and the
// good routine still gets its step in ticks 2 and 3.
TEST_F(CoroutineDriverContainerTest, ThrowingStepEndsOnlyThatRoutine) {
    bool completed = false;
    auto bad = [](Fixture&) -> Coroutine {
        co_yield nullptr;
        throw std::runtime_error("guide broke");
    };
    auto good = [](Fixture& f) -> Coroutine {
        for (;;) {
            f.mark("good");
            co_yield nullptr;
        }
    };
    auto b = box.StartCoroutine(bad(*this), [&] { completed = true; });
    box.StartCoroutine(good(*this));
    tick(3);
    EXPECT_FALSE(box.IsRunning(b));
    EXPECT_FALSE(completed);
    EXPECT_EQ(log, (std::vector<std::string>{"good@1", "good@2", "good@3"}));
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Exception, "guide broke"));
}

// The frame of the yield counts too: at 0.1 s a frame, 0.5 s is reached on step 5. In the second
// case the 5 s frame is left out of the sum, so the same wait ends on step 6. A wait of 0 is over
// within step 1.
TEST_F(CoroutineDriverContainerTest, RealtimeWaitCountsUnscaledFramesAndSkipsLongOnes) {
    struct Case {
        const char* name;
        float wait;
        std::vector<double> frames;   // frame times from the yield on
        int endsAtStep;
    };
    std::vector<Case> cases = {
        {"0.5 s at 10 fps ends on the fifth step", 0.5f, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 5},
        {"a 5 s stall adds nothing", 0.5f, {0.1, 5, 0.1, 0.1, 0.1, 0.1, 0.1}, 6},
        {"0 s ends in the frame it is yielded", 0, {0.1}, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int step = 0, endedAt = 0;
        // This routine uses captures, so the closure r has to stay alive while it is stepped; the
        // inner loop does all the stepping within r's scope.
        auto r = [&]() -> Coroutine {
            co_yield WaitForSecondsRealtime_Tutorial::Get(c.wait);
            endedAt = step;
        };
        h.engine().time().timeScale = 0;   // real time runs on while the game is paused
        box.StartCoroutine(r());
        for (double dt : c.frames) {
            ++step;
            tick(1, dt);
            if (endedAt) break;
        }
        EXPECT_EQ(endedAt, c.endsAtStep);
    }
    EXPECT_GE(WaitForSecondsRealtime_Tutorial::PoolSize(), 1u);   // waits went back to their pool
}

// The finished driver goes back to the pool and the next start takes one out, so the size drops by
// one. The new id keeps the old one from matching the reused driver.
TEST_F(CoroutineDriverContainerTest, DriversArePooledWithAFreshId) {
    auto quick = []() -> Coroutine { co_return; };
    auto a = box.StartCoroutine(quick());
    tick();
    // The size is compared relative to this reading, since the pool may already hold drivers from
    // earlier tests.
    auto pooled = CoroutineDriver::PoolSize();
    EXPECT_GE(pooled, 1u);
    auto b = box.StartCoroutine(quick());
    EXPECT_EQ(CoroutineDriver::PoolSize(), pooled - 1);
    EXPECT_NE(a, b);
    EXPECT_FALSE(box.IsRunning(a));
    EXPECT_TRUE(box.IsRunning(b));
}
