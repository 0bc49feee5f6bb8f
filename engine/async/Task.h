#pragma once
// Async tasks: eager C++20 coroutines that run synchronously up to their first suspension and resume at the
// loop timing they awaited (FramePoint::TasksFrameStart, TasksUpdate, TasksLateUpdate, TasksPostLateUpdate).
//
//   Task<int> load(CancellationToken ct) {
//       co_await loop::nextFrame();                               // Update of a later frame
//       co_await loop::delay(0.9, TimeKind::Scaled, Timing::Update, ct);
//       auto isReady = [&] { return ready; };
//       co_await loop::waitUntil(isReady);                       // a predicate is named first
//       co_await loop::switchToThreadPool();  heavy();  co_await loop::switchToMainThread();
//       co_await otherTask;  co_await routineHandle;  co_await jobHandle;  co_await fade();  // a routine
//       co_return 42;
//   }
//   load(src.token()).forget();   // faults are logged, cancellation is not
//
// nextFrame(t) resumes at t of a later frame; yield(t) at the next occurrence of t, possibly this frame.
// delay sums the scaled or unscaled deltas of the frames after the one it started in and completes at t
// once the sum reaches the duration; Realtime compares realtimeSinceStartup. waitUntil tests at once, then
// at t. A cancelled token makes its wait throw Cancelled at the next timing point (at once when already
// cancelled); a task ended by Cancelled is cancelled, not faulted. switchToMainThread posts to the
// dispatcher, so the task resumes at FramePoint::Dispatcher. A faulted task that nobody observes logs its
// exception once forgotten or destroyed. A task awaited on the main thread resumes its awaiter on the main
// thread, through the dispatcher when it ends on a worker. Loop waits made on a worker are handed to the
// main thread, which takes their start frame. A task started through a TaskOwner (a behaviour's
// startTask) never resumes once its owner is gone (TaskOwner.h); so does a member coroutine of a behaviour
// however it was started, bare forget() included: it belongs to its object.
//
// g++ 12 destroys a lambda closure written inside a co_await expression twice: waitUntil refuses a
// temporary closure with a destructor, so give such a predicate a name before awaiting on it.
#include "engine/async/Cancellation.h"
#include "engine/async/MainThread.h"
#include "engine/async/Routine.h"
#include "engine/async/TaskOwner.h"

#include <atomic>
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class Timing { FrameStart, Update, LateUpdate, PostLateUpdate };
enum class TimeKind { Scaled, Unscaled, Realtime };
enum class TaskStatus { Running, Succeeded, Faulted, Cancelled };

template <class T = void> class Task;

namespace detail {

void logUnobservedFault(const std::exception_ptr& e);

struct TaskStateBase;

// A suspended task coroutine and what decides where and whether it runs again.
struct Continuation {
    std::coroutine_handle<> h;
    std::shared_ptr<TaskStateBase> task;   // set when the task has an owner
    CancellationToken owner;
    bool mainThread = false;               // awaited on the main thread: resumes there
};

// Resumes c, or, when its owner is gone, destroys its frame and ends its task as cancelled.
void resume(Continuation& c);
// Continuations of a finished task: resumed here, or posted to the main thread for those awaited there.
void resumeAll(std::vector<Continuation>& run);

template <class P> Continuation continuationOf(std::coroutine_handle<P> h) {
    Continuation c;
    c.h = h;
    if constexpr (requires(P& p) {
                      p.owner;
                      p.state;
                  }) {
        auto& p = h.promise();
        if (p.owner.canBeCancelled()) {
            c.owner = p.owner;
            c.task = p.state;
        }
    }
    return c;
}

struct TaskStateBase {
    std::mutex mutex;
    TaskStatus status = TaskStatus::Running;
    TaskStatus pendingStatus = TaskStatus::Succeeded;
    std::exception_ptr error;
    bool observed = false;
    bool bodyFinished = false;
    int holders = 0;   // Task objects that can still observe it
    std::vector<Continuation> continuations;

    bool isDone() {
        std::lock_guard lock(mutex);
        return status != TaskStatus::Running;
    }
    TaskStatus getStatus() {
        std::lock_guard lock(mutex);
        return status;
    }
    // False when already complete: the caller goes on at once.
    bool addContinuation(Continuation c) {
        std::lock_guard lock(mutex);
        if (status != TaskStatus::Running) return false;
        continuations.push_back(std::move(c));
        return true;
    }
    void setFault(std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const Cancelled&) {
            pendingStatus = TaskStatus::Cancelled;
        } catch (...) {
            pendingStatus = TaskStatus::Faulted;
            error = e;
        }
    }
    // Publishes the outcome and runs the continuations; false when it was already complete.
    bool finish() {
        std::vector<Continuation> run;
        bool logIt = false;
        {
            std::lock_guard lock(mutex);
            if (status != TaskStatus::Running) return false;
            status = pendingStatus;
            run.swap(continuations);
            logIt = status == TaskStatus::Faulted && holders == 0 && run.empty() && !observed;
            if (logIt) observed = true;
        }
        if (logIt) logUnobservedFault(error);
        if (!run.empty()) resumeAll(run);
        return true;
    }
    // The body will never finish (its frame was destroyed at shutdown): so will nobody awaiting it.
    void abandon() {
        std::vector<Continuation> run;
        {
            std::lock_guard lock(mutex);
            run.swap(continuations);
        }
        for (auto& c : run) c.h.destroy();
    }
    void hold() {
        std::lock_guard lock(mutex);
        ++holders;
    }
    void release() {
        bool logIt = false;
        {
            std::lock_guard lock(mutex);
            --holders;
            logIt = holders == 0 && status == TaskStatus::Faulted && !observed && continuations.empty();
            if (logIt) observed = true;
        }
        if (logIt) logUnobservedFault(error);
    }
    // Rethrows a fault or cancellation; marks it observed.
    void rethrowIfFailed() {
        std::exception_ptr e;
        TaskStatus s;
        {
            std::lock_guard lock(mutex);
            observed = true;
            s = status;
            e = error;
        }
        if (s == TaskStatus::Cancelled) throw Cancelled();
        if (s == TaskStatus::Faulted) std::rethrow_exception(e);
    }
};

template <class T> struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <> struct TaskState<void> : TaskStateBase {};

template <class A>
concept IsAwaiter = requires(A& a) {
    { a.await_ready() } -> std::convertible_to<bool>;
};
template <class A>
concept HasMemberCoAwait = requires(A&& a) { std::forward<A>(a).operator co_await(); };
template <class A>
concept Pollable = (HasIsDone<A> || HasIsCompleted<A>) && !IsAwaiter<A> && !HasMemberCoAwait<A>;

struct LoopItem {
    Continuation c;
    enum class Kind { NextFrame, Yield, Delay, Until } kind = Kind::Yield;
    bool startOnMain = false;   // made on a worker: the main thread takes the start frame
    std::int32_t startFrame = 0;
    double duration = 0, elapsed = 0, startReal = 0;
    TimeKind timeKind = TimeKind::Scaled;
    std::function<bool()> pred;
    CancellationToken token;
    bool* cancelledOut = nullptr;
    std::exception_ptr* errorOut = nullptr;
};

void enqueue(Timing t, LoopItem item);

struct LoopAwaiter {
    Timing timing = Timing::Update;
    LoopItem item;
    bool cancelled = false;
    std::exception_ptr error;
    bool ready = false;

    bool await_ready() {
        if (item.token.cancelled()) {
            cancelled = true;
            return true;
        }
        return ready;
    }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        item.c = continuationOf(h);
        item.cancelledOut = &cancelled;
        item.errorOut = &error;
        enqueue(timing, std::move(item));
    }
    void await_resume() {
        if (cancelled) throw Cancelled();
        if (error) std::rethrow_exception(error);
    }
};

void suspendToPool(Continuation c);
void suspendToMainThread(Continuation c);

struct ThreadPoolAwaiter {
    bool await_ready() const noexcept;
    template <class P> void await_suspend(std::coroutine_handle<P> h) { suspendToPool(continuationOf(h)); }
    void await_resume() const noexcept {}
};

struct MainThreadAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) { suspendToMainThread(continuationOf(h)); }
    void await_resume() const noexcept {}
};

template <class T> struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() { return !state || state->isDone(); }
    template <class P> bool await_suspend(std::coroutine_handle<P> h) {
        auto c = continuationOf(h);
        c.mainThread = mainthread::isMainThread();
        return state->addContinuation(std::move(c));
    }
    // A copy: several awaiters may share one completion source's task.
    auto await_resume() {
        if (!state) throw std::logic_error("task: awaiting an empty task");
        state->rethrowIfFailed();
        if constexpr (std::is_void_v<T>) return;
        else if constexpr (std::is_copy_constructible_v<T>) return T(*state->value);
        else return std::move(*state->value);
    }
};

// Waits on a pollable (a routine handle, a job, a tween, an async operation), tested at once and then at
// every Update.
template <class A> struct PollAwaiter {
    A& target;
    LoopAwaiter inner;
    bool await_ready() { return pollDone(target) || inner.await_ready(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) { inner.await_suspend(h); }
    decltype(auto) await_resume() {
        inner.await_resume();
        if constexpr (HasResult<A>) return target.result();
        else if constexpr (HasComplete<A>) target.complete();
    }
};

// A routine awaited by a task: started ownerless at once, then polled at every Update until it ends.
struct RoutineAwaiter {
    RoutineHandle handle;
    LoopAwaiter inner;
    bool await_ready() { return !handle.running(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) { inner.await_suspend(h); }
    void await_resume() { inner.await_resume(); }
};
RoutineAwaiter awaitRoutine(Routine&& r);

// An object whose member coroutines end with it: it hands out the token cancelled as it is destroyed
// (a behaviour's destroyToken).
template <class S>
concept EndsItsTasks = requires(S& s) {
    { s.destroyToken() } -> std::same_as<CancellationToken>;
};

// The owner of a coroutine whose first parameter is `self` (a member coroutine's object): that object when
// it ends its tasks, so a task started with a bare forget() never resumes into a destroyed object; else
// the owner of the scope it is made in.
template <class S> CancellationToken ownerOf(S& self) {
    using M = std::remove_const_t<S>;
    if constexpr (EndsItsTasks<M>)
        return const_cast<M&>(self).destroyToken();
    else
        return currentOwner();
}

template <class T> struct TaskPromiseBase {
    TaskPromiseBase() {}   // not an aggregate: coroutine arguments must not be taken as member values
    template <class S, class... A> explicit TaskPromiseBase(S& self, A&...) : owner(ownerOf(self)) {}
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    CancellationToken owner = currentOwner();

    // Runs at once, unless its owner is already gone: then it ends cancelled without running.
    struct InitialAwaiter {
        bool run;
        bool await_ready() const noexcept { return run; }
        template <class P> void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto c = continuationOf(h);
            resume(c);
        }
        void await_resume() const noexcept {}
    };
    InitialAwaiter initial_suspend() noexcept { return {!owner.cancelled()}; }
    template <class P> struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto st = h.promise().state;
            st->bodyFinished = true;
            h.destroy();
            st->finish();
        }
        void await_resume() const noexcept {}
    };
    void unhandled_exception() noexcept { state->setFault(std::current_exception()); }
    ~TaskPromiseBase() {
        if (!state->bodyFinished) state->abandon();
    }

    template <class A>
        requires(IsAwaiter<std::remove_cvref_t<A>> || HasMemberCoAwait<A>)
    A&& await_transform(A&& a) noexcept {
        return std::forward<A>(a);
    }
    template <class A>
        requires Pollable<std::remove_cvref_t<A>>
    PollAwaiter<std::remove_reference_t<A>> await_transform(A&& a) {
        PollAwaiter<std::remove_reference_t<A>> p{a, {}};
        p.inner.item.kind = LoopItem::Kind::Until;
        p.inner.item.pred = [t = &a] { return pollDone(*t); };
        return p;
    }
    RoutineAwaiter await_transform(Routine&& r) { return awaitRoutine(std::move(r)); }
    // Operations handed out by pointer (scene loads, asset loads).
    template <class A>
        requires Pollable<A>
    PollAwaiter<A> await_transform(A* a) {
        if (!a) throw std::invalid_argument("task: awaiting a null operation");
        return await_transform(*a);
    }
};

template <class T> struct TaskPromise : TaskPromiseBase<T> {
    TaskPromise() {}
    template <class S, class... A> explicit TaskPromise(S& self, A&... args) : TaskPromiseBase<T>(self, args...) {}
    Task<T> get_return_object();
    auto final_suspend() noexcept { return typename TaskPromiseBase<T>::template FinalAwaiter<TaskPromise>{}; }
    template <class U> void return_value(U&& v) { this->state->value.emplace(std::forward<U>(v)); }
};

template <> struct TaskPromise<void> : TaskPromiseBase<void> {
    TaskPromise() {}
    template <class S, class... A> explicit TaskPromise(S& self, A&... args) : TaskPromiseBase<void>(self, args...) {}
    Task<void> get_return_object();
    auto final_suspend() noexcept { return FinalAwaiter<TaskPromise>{}; }
    void return_void() noexcept {}
};

} // namespace detail

template <class T> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : s_(std::move(s)) {
        if (s_) s_->hold();
    }
    Task(Task&& o) noexcept : s_(std::exchange(o.s_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            forget();
            s_ = std::exchange(o.s_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { forget(); }

    explicit operator bool() const { return static_cast<bool>(s_); }
    bool isDone() const { return !s_ || s_->isDone(); }
    TaskStatus status() const { return s_ ? s_->getStatus() : TaskStatus::Running; }
    bool isSucceeded() const { return status() == TaskStatus::Succeeded; }
    bool isFaulted() const { return status() == TaskStatus::Faulted; }
    bool isCancelled() const { return status() == TaskStatus::Cancelled; }

    // Once done: the value, or the fault rethrown (Cancelled for a cancelled task).
    decltype(auto) result() {
        if (!s_ || !s_->isDone()) throw std::logic_error("task: result read before the task is done");
        s_->rethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return *s_->value;
    }

    // Lets the task run on without this handle; a fault it ends with is logged.
    void forget() {
        if (auto s = std::exchange(s_, {})) s->release();
    }

    detail::TaskAwaiter<T> operator co_await() const { return {s_}; }

private:
    std::shared_ptr<detail::TaskState<T>> s_;
};

namespace detail {
template <class T> Task<T> TaskPromise<T>::get_return_object() { return Task<T>(this->state); }
inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(this->state); }
} // namespace detail

// A task completed by hand. Continuations run synchronously inside trySet...
template <class T = void> class CompletionSource {
public:
    CompletionSource() : s_(std::make_shared<detail::TaskState<T>>()) { s_->bodyFinished = true; }
    Task<T> task() const { return Task<T>(s_); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool trySetResult(U value) {
        {
            std::lock_guard lock(s_->mutex);
            if (s_->status != TaskStatus::Running || claimed_) return false;
            claimed_ = true;
            s_->value.emplace(std::move(value));
        }
        return s_->finish();
    }
    template <class U = T>
        requires std::is_void_v<U>
    bool trySetResult() {
        if (!claim()) return false;
        return s_->finish();
    }
    bool trySetException(std::exception_ptr e) {
        if (!claim()) return false;
        s_->setFault(std::move(e));
        return s_->finish();
    }
    bool trySetCancelled() {
        if (!claim()) return false;
        s_->pendingStatus = TaskStatus::Cancelled;
        return s_->finish();
    }

private:
    bool claim() {
        std::lock_guard lock(s_->mutex);
        if (s_->status != TaskStatus::Running || claimed_) return false;
        claimed_ = true;
        return true;
    }
    std::shared_ptr<detail::TaskState<T>> s_;
    bool claimed_ = false;
};

namespace loop {

detail::LoopAwaiter nextFrame(Timing t = Timing::Update, CancellationToken ct = {});
detail::LoopAwaiter yield(Timing t = Timing::Update);
detail::LoopAwaiter delay(double seconds, TimeKind kind = TimeKind::Scaled, Timing t = Timing::Update,
                          CancellationToken ct = {});
detail::LoopAwaiter waitUntilPredicate(std::function<bool()> pred, Timing t = Timing::Update,
                                       CancellationToken ct = {});
// Takes a named predicate or one with nothing to destroy (AwaitSafe.h).
template <NamedOrTriviallyDestructible F>
detail::LoopAwaiter waitUntil(F&& pred, Timing t = Timing::Update, CancellationToken ct = {}) {
    return waitUntilPredicate(std::function<bool()>(std::forward<F>(pred)), t, std::move(ct));
}
detail::ThreadPoolAwaiter switchToThreadPool();
detail::MainThreadAwaiter switchToMainThread();

// Completes once every task has; the first fault (in argument order) is rethrown.
template <class... T> Task<void> whenAll(Task<T>... tasks) {
    (co_await tasks, ...);
}
Task<void> whenAll(std::vector<Task<void>> tasks);

} // namespace loop
} // namespace engine
