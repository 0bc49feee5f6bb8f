/*
 * Checks that co_await on a tween resumes both a Routine and a Task once the tween completes, and
 * resumes a Routine as well when an endless tween is killed.
 */
#include "engine/anim/Tween.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

Routine waitFor(Tween t, int& frameDone) {
    co_await t;
    frameDone = engine::time().frameCount;
}

Task<> waitTask(Tween t, bool& done) {
    co_await t;
    done = true;
}

TEST(AwaitTween, RoutineAndTaskResumeWhenTheTweenCompletesOrDies) {
    Harness h;
    float x = 0;
    Tween t = tw::to<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.1f);
    int routineFrame = -1;
    bool taskDone = false;
    routines::start(waitFor(t, routineFrame));
    waitTask(t, taskDone).forget();
    h.step(5);
    EXPECT_EQ(routineFrame, -1);
    h.step(2);   // completes at frame 6 (its first advance is frame 1)
    EXPECT_EQ(routineFrame, 6);
    EXPECT_TRUE(taskDone);

    // Loops without end, so only kill() can release the waiter; the frame number shows that it
    // resumes during the step right after the kill.
    Tween endless = tw::to<float>([&] { return x; }, [&](float v) { x = v; }, 0.f, 1.f).loops(-1);
    int killedFrame = -1;
    routines::start(waitFor(endless, killedFrame));
    h.step(3);
    endless.kill();
    h.step(1);
    EXPECT_EQ(killedFrame, h.engine().time().frameCount);
}

} // namespace
