#include "engine/jobs/Jobs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct JobSystem;

namespace detail {

struct JobState {
    std::function<void()> work;
    jobs::Mode mode = jobs::Mode::Threads;
    JobSystem* sys = nullptr;
    std::mutex mutex;
    std::condition_variable cv;
    std::atomic<bool> done{false};
    // What isCompleted() reports: with done, except for threaded jobs on a repeatable engine, whose end
    // shows at the frame start that settles them, so polling sees it on the same frame every run.
    std::atomic<bool> visible{false};
    bool gated = false;
    bool started = false;   // taken by a runner (guarded by mutex)
    std::exception_ptr error;
    std::atomic<int> pendingDeps{0};
    std::vector<std::shared_ptr<JobState>> deps;
    std::vector<std::shared_ptr<JobState>> dependents;
};

} // namespace detail

using detail::JobState;

struct JobSystem {
    jobs::Mode mode = jobs::Mode::Threads;
    tbb::task_arena arena{std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1)};
    std::vector<std::shared_ptr<JobState>> deferred;
    bool repeatable = false;
    // The frame-start hook is called while this holds: always in a repeatable engine, which settles the
    // workers every frame, otherwise only while deferred jobs wait.
    bool frameWork = false;
    StepHandle frameStart;
    // Threaded jobs queued or running, and those not yet shown complete (repeatable engine only).
    std::mutex mutex;
    std::condition_variable idle;
    int outstanding = 0;
    std::vector<std::shared_ptr<JobState>> unsettled;

    JobSystem() {
        auto& eng = Engine::current();
        repeatable = eng.config().repeatable;
        frameWork = repeatable;
        frameStart = eng.addSystem(
            FramePoint::FrameStart, "jobs",
            [this] {
                runDeferred();
                if (repeatable) settle();
            },
            &frameWork);
    }
    ~JobSystem() {
        runDeferred();
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return outstanding == 0; });
    }

    // Waits for every threaded job to end on the workers, then shows them complete.
    void settle() {
        {
            std::unique_lock lock(mutex);
            idle.wait(lock, [this] { return outstanding == 0; });
        }
        for (auto& j : unsettled) j->visible = true;
        unsettled.clear();
    }

    void runDeferred() {
        auto list = std::move(deferred);
        deferred.clear();
        for (auto& j : list) runInline(j);
        frameWork = repeatable || !deferred.empty();
    }

    // Runs a job here, its unfinished dependencies first (waiting for threaded ones).
    static void runInline(const std::shared_ptr<JobState>& j) {
        for (auto& d : j->deps)
            if (!d->done) {
                if (d->mode == jobs::Mode::Threads) wait(*d);
                else runInline(d);
            }
        execute(j);
    }

    // After complete(): the job and what it waited for.
    static void showDone(JobState& j) {
        j.visible = true;
        for (auto& d : j.deps)
            if (!d->visible) showDone(*d);
    }

    static void wait(JobState& j) {
        std::unique_lock lock(j.mutex);
        j.cv.wait(lock, [&] { return j.done.load(); });
    }

    static void execute(const std::shared_ptr<JobState>& j) {
        {
            std::lock_guard lock(j->mutex);
            if (j->started) return;
            j->started = true;
        }
        std::exception_ptr err;
        for (auto& d : j->deps)
            if (d->error) {
                err = d->error;
                break;
            }
        if (!err && j->work) {
            try {
                j->work();
            } catch (...) {
                err = std::current_exception();
            }
        }
        std::vector<std::shared_ptr<JobState>> dependents;
        {
            std::lock_guard lock(j->mutex);
            j->error = err;
            j->work = nullptr;
            j->done = true;
            if (!j->gated) j->visible = true;
            dependents.swap(j->dependents);
        }
        j->cv.notify_all();
        for (auto& dep : dependents)
            if (--dep->pendingDeps == 0 && dep->mode == jobs::Mode::Threads) submit(dep);
    }

    static void submit(const std::shared_ptr<JobState>& j) {
        auto* s = j->sys;
        {
            std::lock_guard lock(s->mutex);
            ++s->outstanding;
        }
        // Enqueued, not spawned: a task spawned from outside the arena may wait for a thread that waits in
        // the arena, and complete() waits outside it, so a spawned job could sit unrun with every worker asleep.
        s->arena.enqueue([s, j] {
            execute(j);
            std::lock_guard lock(s->mutex);
            if (--s->outstanding == 0) s->idle.notify_all();
        });
    }

    JobHandle schedule(std::function<void()> work, std::span<const JobHandle> deps) {
        auto j = std::make_shared<JobState>();
        j->work = std::move(work);
        j->mode = mode;
        j->sys = this;
        if (repeatable && mode == jobs::Mode::Threads) {
            j->gated = true;
            unsettled.push_back(j);
        }
        for (auto& h : deps)
            if (h.s_) j->deps.push_back(h.s_);
        switch (mode) {
        case jobs::Mode::Inline: runInline(j); break;
        case jobs::Mode::Deferred:
            deferred.push_back(j);
            frameWork = true;
            break;
        case jobs::Mode::Threads: {
            j->pendingDeps = 1;   // held until every dependency is registered
            for (auto& d : j->deps) {
                std::lock_guard dl(d->mutex);
                if (!d->done) {
                    ++j->pendingDeps;
                    d->dependents.push_back(j);
                }
            }
            // Deferred or inline dependencies do not finish by themselves: run them now.
            for (auto& d : j->deps)
                if (!d->done && d->mode != jobs::Mode::Threads) runInline(d);
            if (--j->pendingDeps == 0) submit(j);
            break;
        }
        }
        return JobHandle(j);
    }
};

namespace {
JobSystem& jobSystem() { return Engine::current().service<JobSystem>(); }
} // namespace

bool JobHandle::isCompleted() const { return !s_ || s_->visible; }

void JobHandle::complete() const {
    if (!s_) return;
    if (!s_->done) {
        if (s_->mode == jobs::Mode::Threads) JobSystem::wait(*s_);
        else JobSystem::runInline(s_);
    }
    JobSystem::showDone(*s_);
    if (s_->error) std::rethrow_exception(s_->error);
}

JobHandle JobHandle::combine(std::span<const JobHandle> handles) { return jobSystem().schedule(nullptr, handles); }

namespace jobs {

JobHandle schedule(std::function<void()> work, std::span<const JobHandle> deps) {
    return jobSystem().schedule(std::move(work), deps);
}

JobHandle parallelFor(int count, int batch, std::function<void(int)> fn, std::span<const JobHandle> deps) {
    auto& sys = jobSystem();
    batch = std::max(1, batch);
    count = std::max(0, count);
    bool threads = sys.mode == Mode::Threads;
    return sys.schedule(
        [count, batch, threads, fn = std::move(fn)] {
            if (!threads) {
                for (int i = 0; i < count; ++i) fn(i);
                return;
            }
            tbb::parallel_for(tbb::blocked_range<int>(0, count, static_cast<std::size_t>(batch)),
                              [&](const tbb::blocked_range<int>& r) {
                                  for (int i = r.begin(); i != r.end(); ++i) fn(i);
                              });
        },
        deps);
}

void runNow(std::function<void()> work) { schedule(std::move(work)).complete(); }

void setMode(Mode m) { jobSystem().mode = m; }
Mode mode() { return jobSystem().mode; }

} // namespace jobs
} // namespace engine
