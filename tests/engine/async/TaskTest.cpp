/*
 * Starts coroutine tasks, steps a Harness frame by frame and checks where they come back: at a
 * timing point, at the dispatcher, inside a completion source's trySet call, or not at all once
 * their owner is cancelled. Several tests call now from inside the task, straight after the await,
 * to record the frame and point. Others leave the main thread and must be back on it before they
 * touch plain shared state. Guards with destructors count the coroutine frames that are torn down.
 */
#include "engine/async/MainThread.h"
#include "engine/async/Task.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace engine;

namespace {
// Frame -1 matches no expected frame, so a task that never came back fails the comparison.
struct Resumed {
    int frame = -1;
    FramePoint point = FramePoint::FrameStart;
    friend bool operator==(const Resumed&, const Resumed&) = default;
};
// Reads the engine's frame counter, so it is called on the main thread, after the await under
// test.
Resumed now(Harness& h) { return {h.engine().time().frameCount, h.engine().currentPoint()}; }

FramePoint pointOf(Timing t) {
    switch (t) {
    case Timing::FrameStart: return FramePoint::TasksFrameStart;
    case Timing::Update: return FramePoint::TasksUpdate;
    case Timing::LateUpdate: return FramePoint::TasksLateUpdate;
    case Timing::PostLateUpdate: return FramePoint::TasksPostLateUpdate;
    }
    return FramePoint::FrameStart;
}
} // namespace

// Each await started from the Behaviours point of frame 3, which lies after Update and before LateUpdate.
TEST(Task, AwaitsResumeAtTheirTimingPoint) {
    struct Case {
        const char* name;
        std::function<detail::LoopAwaiter()> wait;
        Timing timing;
        int frame;
    };
    // Frames last 0.02 seconds. The 0.05 delay has 0.02 behind it in frame 4, 0.04 in frame 5 and
    // 0.06 in frame 6, where it ends; the 0.04 one is complete in frame 5. A yield takes the next
    // pass of its point, so it stays in frame 3 when that point still lies ahead, while nextFrame
    // waits for frame 4 either way.
    std::vector<Case> cases = {
        {"nextFrame FrameStart", [] { return loop::nextFrame(Timing::FrameStart); }, Timing::FrameStart, 4},
        {"nextFrame Update", [] { return loop::nextFrame(Timing::Update); }, Timing::Update, 4},
        {"nextFrame LateUpdate", [] { return loop::nextFrame(Timing::LateUpdate); }, Timing::LateUpdate, 4},
        {"nextFrame PostLateUpdate", [] { return loop::nextFrame(Timing::PostLateUpdate); }, Timing::PostLateUpdate, 4},
        {"yield Update (passed this frame)", [] { return loop::yield(Timing::Update); }, Timing::Update, 4},
        {"yield LateUpdate (still ahead)", [] { return loop::yield(Timing::LateUpdate); }, Timing::LateUpdate, 3},
        {"yield PostLateUpdate", [] { return loop::yield(Timing::PostLateUpdate); }, Timing::PostLateUpdate, 3},
        {"delay 0.05 unscaled", [] { return loop::delay(0.05, TimeKind::Unscaled); }, Timing::Update, 6},
        {"delay realtime", [] { return loop::delay(0.04, TimeKind::Realtime, Timing::LateUpdate); }, Timing::LateUpdate, 5},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Resumed got;
        std::optional<Task<void>> task;
        auto body = [&]() -> Task<void> {
            co_await c.wait();
            got = now(h);
        };
        auto sys = h.engine().addSystem(FramePoint::Behaviours, "starter", [&] {
            if (h.engine().time().frameCount == 3) task.emplace(body());
        });
        h.step(8, 0.02);
        EXPECT_EQ(got, (Resumed{c.frame, pointOf(c.timing)}));
        EXPECT_TRUE(task && task->isSucceeded());
    }
}

TEST(Task, RunsSynchronouslyUntilItsFirstSuspension) {
    Harness h;
    int stage = 0;
    bool flag = true;
    auto body = [&]() -> Task<int> {
        stage = 1;
        auto isSet = [&] { return flag; };
        co_await loop::waitUntil(isSet);   // true already: goes on at once
        stage = 2;
        co_await loop::nextFrame();
        stage = 3;
        co_return 5;
    };
    auto t = body();
    // No frame has been stepped yet; the call itself ran the body up to nextFrame.
    EXPECT_EQ(stage, 2);
    EXPECT_FALSE(t.isDone());
    h.step();
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(t.result(), 5);
}

TEST(Task, ScaledDelayWaitsWhileTimeIsFrozen) {
    Harness h;
    h.engine().time().timeScale = 0;
    h.step();
    auto delayed = [](TimeKind kind) -> Task<void> { co_await loop::delay(0.9, kind); };
    auto scaled = delayed(TimeKind::Scaled);
    auto unscaled = delayed(TimeKind::Unscaled);
    h.stepFor(2, 0.1);
    EXPECT_FALSE(scaled.isDone());
    EXPECT_TRUE(unscaled.isDone());
    h.engine().time().timeScale = 1;
    // Eight frames bring 0.8 scaled seconds, short of 0.9, and the ninth completes it. Had the
    // frozen frames counted, the task would be done by now.
    h.step(8, 0.1);
    EXPECT_FALSE(scaled.isDone());
    h.step(1, 0.1);
    EXPECT_TRUE(scaled.isSucceeded());
}

TEST(Task, CancellingEndsAWaitingTaskAsCancelledAndRunsCallbacksOnce) {
    Harness h;
    CancellationSource src;
    std::vector<int> callbacks;
    auto r1 = src.token().onCancel([&] { callbacks.push_back(1); });
    auto r2 = src.token().onCancel([&] { callbacks.push_back(2); });
    auto r3 = src.token().onCancel([&] { callbacks.push_back(3); });
    r3.dispose();
    bool after = false;
    auto body = [&](CancellationToken ct) -> Task<void> {
        co_await loop::delay(100, TimeKind::Scaled, Timing::Update, ct);
        after = true;
    };
    auto t = body(src.token());
    h.step();
    src.cancel();
    // Cancelling again runs no callback a second time; r3's was disposed of and does not run at
    // all.
    src.cancel();
    EXPECT_EQ(callbacks, (std::vector<int>{1, 2}));
    EXPECT_FALSE(t.isDone());   // the wait ends at its next timing point
    h.step();
    EXPECT_TRUE(t.isCancelled());
    EXPECT_FALSE(after);
    EXPECT_THROW(t.result(), Cancelled);

    // A token already cancelled ends the wait at once; late callbacks run at once.
    auto t2 = body(src.token());
    EXPECT_TRUE(t2.isCancelled());
    bool late = false;
    src.token().onCancel([&] { late = true; });
    EXPECT_TRUE(late);
    t2.forget();
    t.forget();
    EXPECT_EQ(h.log().count(LogLevel::Exception), 0);   // cancellation is not a fault
}

TEST(Task, ThreadPoolHopComesBackOnTheMainThreadAtTheDispatcher) {
    Harness h;
    h.step();
    // Written on the worker and read by the test, hence atomic; back and backOnMain are written
    // after the hop home, on the main thread during a step.
    std::atomic<bool> onWorker{false};
    Resumed back;
    bool backOnMain = false;
    auto body = [&]() -> Task<int> {
        co_await loop::switchToThreadPool();
        onWorker = !mainthread::isMainThread();
        co_await loop::switchToMainThread();
        back = now(h);
        backOnMain = mainthread::isMainThread();
        co_return 1;
    };
    auto t = body();
    // The worker posts its continuation; wait for it so the frame that follows is the one that runs it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!onWorker && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // onWorker is set before the hop back is requested, so the pause gives the worker time to
    // queue it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    h.step();
    EXPECT_TRUE(onWorker);
    EXPECT_TRUE(backOnMain);
    EXPECT_EQ(back, (Resumed{2, FramePoint::Dispatcher}));
    EXPECT_EQ(t.result(), 1);
}

TEST(Task, ALoopWaitAwaitedOnAWorkerResumesOnTheMainThread) {
    Harness h;
    h.step();
    std::atomic<bool> waiting{false};
    bool onMain = false;
    auto body = [&]() -> Task<void> {
        co_await loop::switchToThreadPool();
        waiting = true;
        co_await loop::nextFrame();   // handed to the main thread's loop
        onMain = mainthread::isMainThread();
    };
    auto t = body();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!waiting && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One frame for the main thread to take the wait over and one for it to end.
    h.step(2);
    EXPECT_TRUE(t.isSucceeded());
    EXPECT_TRUE(onMain);
}

TEST(Task, FaultsReachAwaitersAndUnobservedOnesAreLogged) {
    Harness h;
    auto failing = []() -> Task<int> {
        co_await loop::nextFrame();
        throw std::runtime_error("load failed");
    };
    bool caught = false;
    auto awaiting = [&]() -> Task<void> {
        try {
            co_await failing();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    auto a = awaiting();
    failing().forget();
    {
        // Destroying the Task object does not end its coroutine: it still throws in the next frame
        // and is logged.
        auto dropped = failing();   // destroyed before it fails
    }
    h.step();
    EXPECT_TRUE(caught);
    EXPECT_TRUE(a.isSucceeded());
    // Three tasks fail and two are logged, the forgotten and the dropped one; the awaited
    // exception went to its awaiter.
    EXPECT_EQ(h.log().texts(LogLevel::Exception),
              (std::vector<std::string>{"task faulted: load failed", "task faulted: load failed"}));
}

TEST(Task, CompletionSourceRunsContinuationsInsideTrySet) {
    Harness h;
    CompletionSource<std::string> src;
    std::string got;
    auto body = [&]() -> Task<void> { got = co_await src.task(); };
    auto t = body();
    // The awaiting task runs to its end inside this call, so got is set with no frame stepped.
    EXPECT_TRUE(src.trySetResult("ok"));
    EXPECT_EQ(got, "ok");
    EXPECT_TRUE(t.isSucceeded());
    EXPECT_FALSE(src.trySetResult("again"));
    std::string second;
    auto again = [&]() -> Task<void> { second = co_await src.task(); };
    auto t2 = again();
    EXPECT_EQ(second, "ok");   // a second awaiter of the same source sees the value too
    EXPECT_FALSE(src.trySetCancelled());

    CompletionSource<> failed;
    auto waiter = [&]() -> Task<void> { co_await failed.task(); };
    auto w = waiter();
    failed.trySetException(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_TRUE(w.isFaulted());
    EXPECT_THROW(w.result(), std::runtime_error);
}

namespace {
// Stands for an engine operation handed out by pointer.
struct FakeOp {
    bool done = false;
    bool isDone() const { return done; }
    int result() const { return 9; }
};
} // namespace

TEST(Task, AwaitsOperationsByPointerAndPollsThemAtUpdate) {
    Harness h;
    FakeOp op;
    Resumed at;
    auto body = [&]() -> Task<int> {
        // The pointer is polled across frames, so the operation has to live until the await ends.
        int v = co_await &op;
        at = now(h);
        co_return v;
    };
    auto t = body();
    h.step();
    op.done = true;
    h.step();
    EXPECT_EQ(t.result(), 9);
    EXPECT_EQ(at, (Resumed{2, FramePoint::TasksUpdate}));

    FakeOp ready{true};
    int inRoutine = 0;
    auto r = [&]() -> Routine { inRoutine = co_await &ready; };
    auto handle = routines::start(r());
    EXPECT_EQ(inRoutine, 9);   // already done: no suspension
}

TEST(Task, AwaitsARoutineToItsEnd) {
    Harness h;
    int steps = 0;
    auto fade = [&]() -> Routine {
        ++steps;
        co_await wait::nextFrame();
        ++steps;
    };
    Resumed at;
    auto body = [&]() -> Task<void> {
        co_await fade();
        at = now(h);
    };
    auto t = body();
    EXPECT_EQ(steps, 1);   // the routine started at once
    // In frame 1 the task polls at Update and finds the routine still waiting; the routine ends
    // later in that frame, and the poll in frame 2 sees it.
    h.step();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(t.isDone());   // the routine ended at the routine step, after this frame's Update
    h.step();
    EXPECT_EQ(at, (Resumed{2, FramePoint::TasksUpdate}));
}

TEST(Task, WhenAllWaitsForEveryTask) {
    Harness h;
    auto frames = [](int n) -> Task<void> {
        for (int i = 0; i < n; ++i) co_await loop::nextFrame();
    };
    // Both start at once and wait side by side, so the whole takes three frames, not four.
    auto all = loop::whenAll(frames(1), frames(3));
    h.step(2);
    EXPECT_FALSE(all.isDone());
    h.step();
    EXPECT_TRUE(all.isSucceeded());
}

TEST(Task, EngineShutdownDestroysWaitingTasksAndTheirAwaiters) {
    int destroyed = 0;
    struct Guard {
        int* n;
        ~Guard() { ++*n; }
    };
    {
        Harness h;
        auto inner = [&]() -> Task<void> {
            Guard g{&destroyed};
            co_await loop::delay(1000);
        };
        auto outer = [&]() -> Task<void> {
            Guard g{&destroyed};
            co_await inner();
        };
        // Nothing in the test holds the task, so the shutdown has to destroy both frames, the
        // waiting inner one and the outer one that awaits it.
        outer().forget();
        h.step();
    }
    EXPECT_EQ(destroyed, 2);
}

namespace {
struct Freed {
    int* n;
    ~Freed() { ++*n; }
};

// isReady is a local, so it lives in the coroutine frame for as long as the wait; the flag behind
// ready belongs to the caller and must outlive the task.
Task<void> ownedChild(bool* ready) {
    auto isReady = [ready] { return *ready; };
    co_await loop::waitUntil(isReady);
}

// Parks on one kind of wait, then counts a resumption; the frame's destruction is counted too.
Task<void> parked(int kind, CompletionSource<void>* cs, bool* ready, int* resumed, int* freed) {
    // Declared ahead of the waits, so it is destroyed with the frame whichever of them the task is
    // parked on.
    Freed f{freed};
    auto isReady = [ready] { return *ready; };
    switch (kind) {
    case 0: co_await loop::delay(0.05); break;
    case 1: co_await loop::nextFrame(Timing::LateUpdate); break;
    case 2: co_await loop::waitUntil(isReady); break;
    case 3: co_await cs->task(); break;
    // This parks even when awaited on the main thread: the test expects the task to be unfinished
    // right after its start.
    case 4: co_await loop::switchToMainThread(); break;
    case 5: co_await ownedChild(ready); break;   // made inside an owned task: owned too
    case 6:
        co_await loop::nextFrame();
        co_await ownedChild(ready);   // made after a resumption: still owned
        break;
    }
    ++*resumed;
}
} // namespace

TEST(Task, AnOwnedTaskNeverResumesOnceItsOwnerIsCancelled) {
    const char* names[] = {"delay", "nextFrame", "waitUntil", "completion source", "main-thread hop",
                           "owned child", "child made later"};
    // kind is both the index into names and the case parked takes, so a new wait needs an entry in
    // both and a higher bound.
    for (int kind = 0; kind < 7; ++kind)
        for (bool cancel : {true, false}) {
            SCOPED_TRACE(std::string(names[kind]) + (cancel ? ", owner cancelled" : ", owner kept"));
            Harness h;
            TaskOwner owner;
            CompletionSource<void> cs;
            bool ready = false;
            int resumed = 0, freed = 0;
            Task<void> t = owner.start(parked, kind, &cs, &ready, &resumed, &freed);
            // The first step ends nextFrame, after which the child is made; without these frames
            // the cancel would come before there is a child.
            if (kind == 6) h.step(2);   // parked on the child now
            EXPECT_FALSE(t.isDone());
            if (cancel) owner.cancel();
            // Both releases come after the cancel, so a wait that ignored its owner would now
            // finish and raise resumed.
            ready = true;
            cs.trySetResult();
            h.step(10);
            EXPECT_EQ(resumed, cancel ? 0 : 1);
            // The frame is freed exactly once whether the task was cancelled or ran to its end.
            EXPECT_EQ(freed, 1);
            EXPECT_EQ(t.status(), cancel ? TaskStatus::Cancelled : TaskStatus::Succeeded);
        }
}

TEST(Task, AnOwnedTaskStartedAfterItsOwnerIsCancelledDoesNotRun) {
    Harness h;
    TaskOwner owner;
    owner.cancel();
    int ran = 0;
    auto body = [](int* n) -> Task<void> {
        ++*n;
        co_return;
    };
    // Tasks run at once when called, yet here the body is not entered: start hands back a task
    // that is already cancelled.
    Task<void> t = owner.start(body, &ran);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(t.isCancelled());
    // An ownerless task made afterwards on the same thread is not owned.
    Task<void> loose = body(&ran);
    EXPECT_TRUE(loose.isSucceeded());
}

TEST(Task, AnAwaiterOnTheMainThreadResumesThereWhenTheTaskEndsOnAWorker) {
    Harness h;
    h.step();
    std::atomic<bool> awaited{false};
    auto onWorker = [&]() -> Task<int> {
        co_await loop::switchToThreadPool();
        while (!awaited) std::this_thread::yield();   // ends only after the awaiter has suspended
        co_return 7;                                   // finishes on the worker
    };
    CompletionSource<int> fromThread;
    bool bothOnMain = true;
    std::vector<Resumed> seen;
    auto body = [&]() -> Task<int> {
        int a = co_await onWorker();
        bothOnMain = bothOnMain && mainthread::isMainThread();
        seen.push_back(now(h));
        int b = co_await fromThread.task();
        bothOnMain = bothOnMain && mainthread::isMainThread();
        seen.push_back(now(h));
        co_return a + b;
    };
    auto t = body();
    // body has returned, so it is suspended on the worker's task; only now may that task end.
    awaited = true;
    ASSERT_TRUE(h.stepUntil([&] { return seen.size() == 1; }, 600));
    std::thread([&] { fromThread.trySetResult(5); }).join();
    EXPECT_EQ(seen.size(), 1u);   // not inside trySetResult on the other thread
    h.step();
    ASSERT_TRUE(t.isDone());
    EXPECT_EQ(t.result(), 12);
    EXPECT_TRUE(bothOnMain);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].point, FramePoint::Dispatcher);
    // The result came between frames, so the very next dispatcher picks it up.
    EXPECT_EQ(seen[1], (Resumed{seen[0].frame + 1, FramePoint::Dispatcher}));
}

namespace {
// Resumes the awaiting task on a new plain thread: its hand-over is one ThreadSanitizer can see.
struct OnNewThread {
    std::vector<std::thread>* threads;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        // h is copied into the thread because the coroutine may run on, and this awaiter be gone,
        // before await_suspend returns.
        threads->emplace_back([h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};
} // namespace

// Run under ThreadSanitizer too (a tsan build folder): the waits are made on another thread while the
// main thread steps frames, so reading the frame counter there would race with the frame.
TEST(Task, LoopWaitsMadeOnAnotherThreadTakeTheirStartOnTheMainThread) {
    Harness h;
    h.step();
    std::vector<std::thread> threads;
    int rounds = 0;
    bool allOnMain = true;
    auto body = [&]() -> Task<void> {
        for (int i = 0; i < 20; ++i) {
            co_await OnNewThread{&threads};
            co_await loop::nextFrame();
            allOnMain = allOnMain && mainthread::isMainThread();
            // The wait before this brought the task back to the main thread, so the thread list
            // grows there only.
            co_await OnNewThread{&threads};
            co_await loop::delay(2.0 / 60, i % 2 ? TimeKind::Realtime : TimeKind::Scaled);
            allOnMain = allOnMain && mainthread::isMainThread();
            ++rounds;
        }
    };
    auto t = body();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!t.isDone() && std::chrono::steady_clock::now() < deadline) h.step();
    // Twenty rounds start two threads each; destroying one of the forty unjoined would end the
    // process.
    for (auto& th : threads) th.join();
    EXPECT_TRUE(t.isSucceeded());
    EXPECT_EQ(rounds, 20);
    EXPECT_TRUE(allOnMain);
}

namespace {
// Asks only whether the call compiles for F; nothing is called. F& stands for a named predicate
// and plain F for a temporary, since the forward keeps the value category.
template <class F> concept UntilTakes = requires(F&& f) { wait::until(std::forward<F>(f)); };
template <class F> concept WhileTrueTakes = requires(F&& f) { wait::whileTrue(std::forward<F>(f)); };
template <class F> concept WaitUntilTakes = requires(F&& f) { loop::waitUntil(std::forward<F>(f)); };
template <class F> constexpr bool allTake = UntilTakes<F> && WhileTrueTakes<F> && WaitUntilTakes<F>;
// Not the opposite of allTake: a type that one helper takes and another refuses satisfies neither,
// so helpers that disagree fail both checks.
template <class F> constexpr bool noneTake = !UntilTakes<F> && !WhileTrueTakes<F> && !WaitUntilTakes<F>;
bool plainPredicate() { return true; }
} // namespace

TEST(Task, WaitHelpersRefuseATemporaryPredicateWithADestructor) {
    int n = 0;
    auto byReference = [&] { return n > 0; };
    // The shared pointer gives this closure a destructor with work to do; byReference holds only a
    // reference and has none.
    auto owning = [p = std::make_shared<int>(1)] { return *p > 0; };
    using Owning = decltype(owning);
    // Checked at compile time, so a helper that starts to accept such a temporary breaks the
    // build.
    static_assert(noneTake<Owning>, "a temporary closure with a destructor");
    static_assert(noneTake<std::function<bool()>>, "a temporary std::function");
    static_assert(allTake<Owning&> && allTake<const Owning&>, "named, it is fine");
    static_assert(allTake<decltype(byReference)>, "nothing to destroy");
    static_assert(allTake<bool (*)()> && allTake<bool (&)()>, "functions");

    // A named owning predicate is copied in and works.
    Harness h;
    auto body = [&]() -> Task<void> { co_await loop::waitUntil(owning); };
    EXPECT_TRUE(body().isSucceeded());
    auto r = [&]() -> Routine { co_await wait::until(plainPredicate); };
    EXPECT_FALSE(routines::start(r()).running());
}
