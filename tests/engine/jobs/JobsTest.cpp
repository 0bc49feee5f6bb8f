/*
 * Runs the job system in its threaded, inline and deferred modes and checks dependency order,
 * completion, exceptions, parallel loops and coroutines that wait for jobs. Most jobs write to
 * locals captured by reference, so a test completes its handles or steps frames until the work is
 * done before those locals go away. Where a test picks a mode, it does so after creating the
 * harness or engine and before scheduling.
 */
#include "engine/jobs/Jobs.h"

#include "engine/async/Task.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

using namespace engine;

TEST(Jobs, DependencyChainRunsInOrderInEveryMode) {
    for (auto mode : {jobs::Mode::Threads, jobs::Mode::Inline, jobs::Mode::Deferred}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Harness h;
        jobs::setMode(mode);
        std::mutex m;
        std::vector<int> order;
        // Returns the job body. The number is copied because the parameter is gone when the job
        // runs; the list and the mutex are shared by reference.
        auto add = [&](int v) {
            return [&, v] {
                std::lock_guard lock(m);
                order.push_back(v);
            };
        };
        JobHandle a = jobs::schedule(add(1));
        JobHandle b = jobs::schedule(add(2), std::span(&a, 1));
        JobHandle c = jobs::schedule(add(3), std::span(&b, 1));
        // Only the last handle is completed and no frame is stepped, so in Deferred mode this call
        // itself has to get a and b run first.
        c.complete();
        EXPECT_TRUE(a.isCompleted() && b.isCompleted() && c.isCompleted());
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    }
}

TEST(Jobs, DeferredJobsRunAtTheNextFrameStart) {
    Harness h;
    jobs::setMode(jobs::Mode::Deferred);
    int ran = 0;
    auto j = jobs::schedule([&] { ++ran; });
    EXPECT_FALSE(j.isCompleted());
    h.step();
    EXPECT_TRUE(j.isCompleted());
    EXPECT_EQ(ran, 1);
}

// Off the harness, which settles the workers every frame, the frame-start hook is called only while
// deferred jobs wait: one scheduled by a deferred job must keep it called.
TEST(Jobs, ADeferredJobScheduledByADeferredJobRunsAtTheFollowingFrameStart) {
    EngineConfig config;
    config.clock = std::make_shared<FakeClock>();
    Engine eng(config);
    jobs::setMode(jobs::Mode::Deferred);
    int ran = 0;
    // Empty until the outer job runs in the first step, so it may be asked for completion only
    // after that.
    JobHandle inner;
    auto outer = jobs::schedule([&] {
        ++ran;
        inner = jobs::schedule([&] { ++ran; });
    });
    eng.step();
    EXPECT_TRUE(outer.isCompleted());
    EXPECT_EQ(ran, 1);
    eng.step();
    EXPECT_TRUE(inner.isCompleted());
    EXPECT_EQ(ran, 2);
}

TEST(Jobs, ParallelForWritesEveryIndexOnce) {
    Harness h;
    // Atomic counters make an index visited twice read 2 even if two threads meet on it. 10000 is
    // no multiple of 64 (156 * 64 = 9984), so the 16 indices left over are covered too.
    std::vector<std::atomic<int>> hits(10000);
    auto j = jobs::parallelFor(static_cast<int>(hits.size()), 64, [&](int i) { hits[i]++; });
    j.complete();
    for (auto& x : hits) ASSERT_EQ(x.load(), 1);
}

// Single jobs run side by side, each on a thread of its own: four that wait for one another all finish.
TEST(Jobs, SingleJobsThatWaitForEachOtherEachGetAThread) {
    if (std::thread::hardware_concurrency() < 5) GTEST_SKIP() << "needs four threads beside this one";
    Harness h;
    std::atomic<int> arrived{0};
    std::atomic<int> saw{0};
    std::vector<JobHandle> handles;
    for (int i = 0; i < 4; ++i)
        handles.push_back(jobs::schedule([&] {
            ++arrived;
            // The deadline turns a missing thread into a failed count instead of a hang: a job
            // that gives up with fewer than four arrived does not add to saw.
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (arrived.load() < 4 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            if (arrived.load() == 4) ++saw;
        }));
    for (auto& j : handles) j.complete();
    EXPECT_EQ(saw.load(), 4);
}

// With every job thread busy, completing a job no thread has taken runs it on the caller instead of waiting.
TEST(Jobs, CompletingAnUntakenJobRunsItWhileEveryThreadIsBusy) {
    Harness h;
    std::atomic<bool> release{false};
    std::vector<JobHandle> busy;
    // One blocker per job thread, leaving one hardware thread for the caller: 8 give 7. The count
    // may be reported as 0 when unknown; raising it to 1 before subtracting keeps the unsigned
    // value from wrapping to a huge number, and the loop still starts at least one blocker.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency()) - 1;
    for (unsigned i = 0; i < std::max(1u, threads); ++i)
        busy.push_back(jobs::schedule([&] {
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!release && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        }));
    std::thread::id ranOn;
    JobHandle last = jobs::schedule([&] { ranOn = std::this_thread::get_id(); });
    const auto start = std::chrono::steady_clock::now();
    last.complete();
    // The blockers spin for up to 20 seconds, so a complete() that waited for a free thread would
    // overrun these 5.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // Must come before completing the blockers, which otherwise spin until their deadline.
    release = true;
    for (auto& j : busy) j.complete();
}

TEST(Jobs, AnExceptionReachesCompleteAndDependents) {
    for (auto mode : {jobs::Mode::Threads, jobs::Mode::Inline, jobs::Mode::Deferred}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Harness h;
        jobs::setMode(mode);
        bool dependentRan = false;
        // schedule() stands outside any EXPECT_THROW: in every mode, Inline included, the
        // exception has to be kept with the handle until complete() rethrows it.
        auto bad = jobs::schedule([] { throw std::runtime_error("job failed"); });
        auto after = jobs::schedule([&] { dependentRan = true; }, std::span(&bad, 1));
        EXPECT_THROW(bad.complete(), std::runtime_error);
        EXPECT_THROW(after.complete(), std::runtime_error);
        EXPECT_FALSE(dependentRan);
    }
}

TEST(Jobs, CombinedHandleAndTasksAwaitingJobs) {
    Harness h;
    jobs::setMode(jobs::Mode::Deferred);
    std::atomic<int> n{0};
    JobHandle parts[2] = {jobs::schedule([&] { ++n; }), jobs::schedule([&] { ++n; })};
    auto all = JobHandle::combine(parts);
    // The lambda is a named local because a coroutine reaches its captures through the closure
    // object; a temporary would be gone when the task resumes.
    auto waiter = [&]() -> Task<int> {
        co_await all;
        co_return n.load();
    };
    auto t = waiter();
    EXPECT_FALSE(t.isDone());
    h.step(2);
    EXPECT_EQ(t.result(), 2);
}

TEST(Jobs, UnderTheHarnessWorkerWorkEndsOnTheSameFrameEveryRun) {
    using namespace std::chrono_literals;
    // Real threads and slow work: with free-running workers these ended after a different number of
    // (instant) frames each run.
    std::set<std::vector<int>> outcomes;
    for (int run = 0; run < 5; ++run) {
        Harness h;
        std::vector<int> out(48, -1);
        auto j = jobs::parallelFor(static_cast<int>(out.size()), 1, [&](int i) {
            std::this_thread::sleep_for(1ms);
            out[i] = i;
        });
        int polledAt = -1, awaitedAt = -1, hoppedAt = -1;
        auto awaitJob = [&]() -> Task<void> {
            co_await j;
            awaitedAt = h.engine().time().frameCount;
        };
        auto hop = [&]() -> Task<void> {
            co_await loop::switchToThreadPool();
            std::this_thread::sleep_for(3ms);
            co_await loop::switchToMainThread();
            hoppedAt = h.engine().time().frameCount;
        };
        auto a = awaitJob();
        auto b = hop();
        EXPECT_FALSE(j.isCompleted());
        // The frame cap ends the loop if something never finishes; the marks then left at -1 fail
        // the final comparison.
        for (int f = 0; f < 5000 && (polledAt < 0 || !a.isDone() || !b.isDone()); ++f) {
            h.step();
            // Only the first frame that sees the job completed is recorded.
            if (polledAt < 0 && j.isCompleted()) polledAt = h.engine().time().frameCount;
        }
        EXPECT_EQ(out[47], 47);
        outcomes.insert({polledAt, awaitedAt, hoppedAt});
    }
    // Equal triples collapse into one set element, so size 1 means all five runs agreed. Frame 1
    // for all three marks means the first step waited for the worker work, 3 ms sleep included.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(*outcomes.begin(), (std::vector<int>{1, 1, 1}));
}
