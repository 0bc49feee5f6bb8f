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
    bool parallel = false;   // spreads over the arena's workers
    std::vector<std::shared_ptr<JobState>> deps;
    std::vector<std::shared_ptr<JobState>> dependents;
};

} // namespace detail

using detail::JobState;

// Threads for jobs that need one thread each, woken one per job and asleep when idle. The arena's workers
// spin for a while after every task, all of them after a lone enqueued one: a small path search every few
// hundred frames kept a dozen cores busy. Threads are made as jobs find none free, up to `most`.
class Lane {
public:
    using Run = void (*)(const std::shared_ptr<JobState>&);
    Lane(std::size_t most, Run run) : run_(run), most_(std::max<std::size_t>(1, most)) {}
    ~Lane() { stop(); }
    // Ends the threads once the queue is empty.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
        threads_.clear();
    }
    void post(std::shared_ptr<JobState> job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
            if (free_ < queue_.size() - head_ && threads_.size() < most_) {
                threads_.emplace_back([this] { run(); });
                ++free_;   // counted from now, so the next post does not make another for this job
            }
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || head_ < queue_.size(); });
            if (head_ == queue_.size()) return;
            auto job = std::move(queue_[head_++]);
            // Emptied, the queue starts over in the room it has: a steady trickle of jobs allocates nothing.
            if (head_ == queue_.size()) {
                queue_.clear();
                head_ = 0;
            }
            --free_;
            lock.unlock();
            run_(job);
            job.reset();   // freed here when this was its last owner: not while holding up the queue
            lock.lock();
            ++free_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<JobState>> queue_;   // taken from head_ on
    std::size_t head_ = 0;
    Run run_;
    std::vector<std::thread> threads_;
    std::size_t free_ = 0;   // threads not running a job
    std::size_t most_;
    bool stopping_ = false;
};

struct JobSystem {
    jobs::Mode mode = jobs::Mode::Threads;
    tbb::task_arena arena{std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1)};
    Lane lane{std::max(1u, std::thread::hardware_concurrency()) - 1, &runQueued};
    std::vector<std::shared_ptr<JobState>> deferred, spareDeferred;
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
        {
            std::unique_lock lock(mutex);
            idle.wait(lock, [this] { return outstanding == 0; });
        }
        // Its threads may still be leaving their last job, which touches the members below.
        lane.stop();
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
        // The two lists trade places, each keeping its room: a job deferred every frame allocates nothing.
        std::vector<std::shared_ptr<JobState>> list;
        list.swap(spareDeferred);
        list.swap(deferred);
        for (auto& j : list) runInline(j);
        list.clear();
        spareDeferred.swap(list);
        frameWork = repeatable || !deferred.empty();
    }

    // Runs a job here, its unfinished dependencies first (waiting for threaded ones).
    static void runInline(const std::shared_ptr<JobState>& j) {
        for (auto& d : j->deps)
            if (!d->done) {
                if (d->mode == jobs::Mode::Threads) finish(d);
                else runInline(d);
            }
        execute(j);
    }

    // Until a threaded job is done. A lone job no thread has taken yet runs here: waking one for it would only
    // lengthen the wait.
    static void finish(const std::shared_ptr<JobState>& j) {
        if (!j->parallel && j->pendingDeps == 0) execute(j);
        wait(*j);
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
        if (j->parallel) s->arena.enqueue([j] { runQueued(j); });
        else s->lane.post(j);
    }

    // A submitted job, on the thread that took it.
    static void runQueued(const std::shared_ptr<JobState>& j) {
        auto* s = j->sys;
        execute(j);
        std::lock_guard lock(s->mutex);
        if (--s->outstanding == 0) s->idle.notify_all();
    }

    // Job states no handle holds any more are used again, so a job a frame allocates nothing once warm.
    std::mutex poolMutex;
    std::vector<std::shared_ptr<JobState>> pool;
    static constexpr std::size_t kPooledStates = 16;
    std::shared_ptr<JobState> freshState() {
        std::lock_guard lock(poolMutex);
        for (auto& p : pool)
            if (p.use_count() == 1) {
                // The last other owner let go: what it did to the state happened before.
                std::atomic_thread_fence(std::memory_order_acquire);
                JobState& j = *p;
                j.work = nullptr;
                j.done = false;
                j.visible = false;
                j.gated = false;
                j.started = false;
                j.error = nullptr;
                j.pendingDeps = 0;
                j.deps.clear();
                j.dependents.clear();
                return p;
            }
        auto j = std::make_shared<JobState>();
        if (pool.size() < kPooledStates) pool.push_back(j);
        return j;
    }

    JobHandle schedule(std::function<void()> work, std::span<const JobHandle> deps, bool parallel = false) {
        auto j = freshState();
        j->work = std::move(work);
        j->parallel = parallel;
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
        if (s_->mode == jobs::Mode::Threads) JobSystem::finish(s_);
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
    // A range of one batch takes one thread: it need not wake the arena.
    bool spread = threads && count > batch;
    return sys.schedule(
        [count, batch, spread, fn = std::move(fn)] {
            if (!spread) {
                for (int i = 0; i < count; ++i) fn(i);
                return;
            }
            tbb::parallel_for(tbb::blocked_range<int>(0, count, static_cast<std::size_t>(batch)),
                              [&](const tbb::blocked_range<int>& r) {
                                  for (int i = r.begin(); i != r.end(); ++i) fn(i);
                              });
        },
        deps, spread);
}

void runNow(std::function<void()> work) { schedule(std::move(work)).complete(); }

void setMode(Mode m) { jobSystem().mode = m; }
Mode mode() { return jobSystem().mode; }

} // namespace jobs
} // namespace engine
