#include "engine/jobs/Jobs.h"

#include "engine/async/Task.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace engine;

TEST(Jobs, DependencyChainRunsInOrderInEveryMode) {
    for (auto mode : {jobs::Mode::Threads, jobs::Mode::Inline, jobs::Mode::Deferred}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Harness h;
        jobs::setMode(mode);
        std::mutex m;
        std::vector<int> order;
        auto add = [&](int v) {
            return [&, v] {
                std::lock_guard lock(m);
                order.push_back(v);
            };
        };
        JobHandle a = jobs::schedule(add(1));
        JobHandle b = jobs::schedule(add(2), std::span(&a, 1));
        JobHandle c = jobs::schedule(add(3), std::span(&b, 1));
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

TEST(Jobs, ParallelForWritesEveryIndexOnce) {
    Harness h;
    std::vector<std::atomic<int>> hits(10000);
    auto j = jobs::parallelFor(static_cast<int>(hits.size()), 64, [&](int i) { hits[i]++; });
    j.complete();
    for (auto& x : hits) ASSERT_EQ(x.load(), 1);
}

TEST(Jobs, AnExceptionReachesCompleteAndDependents) {
    for (auto mode : {jobs::Mode::Threads, jobs::Mode::Inline, jobs::Mode::Deferred}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Harness h;
        jobs::setMode(mode);
        bool dependentRan = false;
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
    auto waiter = [&]() -> Task<int> {
        co_await all;
        co_return n.load();
    };
    auto t = waiter();
    EXPECT_FALSE(t.isDone());
    h.step(2);
    EXPECT_EQ(t.result(), 2);
}
