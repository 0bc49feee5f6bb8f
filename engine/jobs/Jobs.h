#pragma once
// Single, chained and parallel-for jobs on oneTBB. A job starts once all its dependencies have completed
// (a dependency that failed passes its exception on instead). Results are read on the main thread, after
// complete() (which waits and rethrows the job's exception) or once isCompleted() is true; tasks and
// routines can await a handle (they poll it once a frame).
// Modes, per engine: Threads (default: a parallel loop of more than one batch on a pool of hardware threads
// - 1, other jobs on threads that sleep while idle; complete() runs a job no thread has taken yet itself),
// Inline (runs at schedule), Deferred (runs at complete() or at the start of the next frame, in schedule
// order; makes polling tests exact). On a
// repeatable engine (EngineConfig::repeatable, the test harness) threaded jobs still run on the workers,
// but each frame start waits for them, and a job shows complete from the frame start after its schedule
// (or once complete() returned), so the same inputs give the same frames.
#include <functional>
#include <memory>
#include <span>

namespace engine {

namespace detail {
struct JobState;
}

class JobHandle {
public:
    JobHandle() = default;   // an empty handle is complete
    bool isCompleted() const;
    void complete() const;
    static JobHandle combine(std::span<const JobHandle> handles);

private:
    friend struct JobSystem;
    explicit JobHandle(std::shared_ptr<detail::JobState> s) : s_(std::move(s)) {}
    std::shared_ptr<detail::JobState> s_;
};

namespace jobs {
enum class Mode { Threads, Inline, Deferred };

JobHandle schedule(std::function<void()> work, std::span<const JobHandle> deps = {});
// fn(i) for every i in [0, count), in batches of at least `batch` indices.
JobHandle parallelFor(int count, int batch, std::function<void(int)> fn, std::span<const JobHandle> deps = {});
// Runs work on the pool and waits for it.
void runNow(std::function<void()> work);
void setMode(Mode mode);
Mode mode();
} // namespace jobs

} // namespace engine
