#pragma once
// Frame-stepped routines: C++20 coroutines resumed by the engine at FramePoint::Routines.
//
//   Routine fade(Image& img) {
//       co_await wait::nextFrame();        // the next frame's routine step
//       co_await wait::seconds(0.5f);      // scaled time (frozen at time scale 0)
//       co_await wait::realtime(1.f);      // real time since start-up
//       auto isReady = [&] { return ready; };
//       co_await wait::until(isReady);         // a predicate is named first (AwaitSafe.h)
//       co_await other();                  // a nested routine, run to its end first
//       co_await someTask;                 // anything with isDone() (tasks, jobs, tweens, async operations)
//   }
//   RoutineHandle h = routines::start(fade(img));   // ownerless; runs at once up to its first suspension
//   h.stop();  h.running();
//
// Rules: nextFrame and seconds always suspend (seconds(s <= 0) acts as nextFrame). realtime, until,
// whileTrue, nested routines and isDone() objects are tested at once and only suspend when not yet
// satisfied; then they are tested at each routine step. A nested routine starts at once and its parent
// resumes in the same step in which it ends. Routines resume in the order they were started; one started
// during the routine step waits for the next frame. An exception ends the routine and is rethrown in a
// parent that awaits it; one that leaves a started routine is logged and the other routines go on.
// Stopping a routine stops the nested routine it awaits. Main thread only.
//
// Owners: a RoutineOwner keeps the routines started through it and stops them all on stopAll() or when it
// is destroyed. A component that owns routines holds one; it calls stopAll() when it is destroyed or its
// object becomes inactive, and refuses to start routines while inactive:
//   class Behaviour { RoutineOwner routines_; public:
//     RoutineHandle startRoutine(Routine r) { return routines_.start(std::move(r)); }
//     void stopRoutine(const RoutineHandle& h) { routines_.stop(h); }
//     void stopAllRoutines() { routines_.stopAll(); } };
#include "engine/async/AwaitSafe.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Routine;
class RoutineOwner;

namespace detail {

struct RoutineEntry;
struct RoutinePromise;

// What the innermost routine of a chain waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Time, Realtime, Predicate };
    Kind kind = Kind::None;
    std::int32_t frame = 0;
    double target = 0;
    std::function<bool()> pred;
};

template <class A>
concept HasIsDone = requires(A& a) {
    { a.isDone() } -> std::convertible_to<bool>;
};
template <class A>
concept HasIsCompleted = requires(A& a) {
    { a.isCompleted() } -> std::convertible_to<bool>;
};
template <class A>
concept HasResult = requires(A& a) { a.result(); };
template <class A>
concept HasComplete = requires(A& a) { a.complete(); };

template <class A> bool pollDone(A& a) {
    if constexpr (HasIsDone<A>) return a.isDone();
    else return a.isCompleted();
}

struct RoutineWaitAwaiter {
    RoutinePromise* promise = nullptr;
    RoutineWait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume();
};

// Waits on anything pollable, and hands its result back when it has one.
template <class A> struct RoutinePollAwaiter {
    A& target;
    RoutinePromise* promise = nullptr;
    bool await_ready() { return pollDone(target); }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    decltype(auto) await_resume();
};

struct NestedAwaiter {
    std::coroutine_handle<RoutinePromise> child;
    explicit NestedAwaiter(std::coroutine_handle<RoutinePromise> c) : child(c) {}
    NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    ~NestedAwaiter();
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent);
    void await_resume();
};

struct RoutinePromise {
    RoutinePromise() {}   // not an aggregate: coroutine arguments must not be taken as member values
    std::coroutine_handle<RoutinePromise> parent;
    RoutinePromise* child = nullptr;   // the nested routine this one awaits
    RoutineWait wait;                  // what this one waits for when it is the innermost
    std::exception_ptr error;          // thrown out of this routine's body
    std::exception_ptr waitError;      // thrown by a wait's condition; rethrown where it was awaited
    RoutineEntry* entry = nullptr;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    RoutineWaitAwaiter await_transform(RoutineWaitAwaiter w) {
        w.promise = this;
        return w;
    }
    NestedAwaiter await_transform(Routine&& r);
    template <class A>
        requires(HasIsDone<std::remove_cvref_t<A>> || HasIsCompleted<std::remove_cvref_t<A>>)
    RoutinePollAwaiter<std::remove_reference_t<A>> await_transform(A&& a) {
        return {a, this};
    }
    // Operations handed out by pointer (scene loads, asset loads).
    template <class A>
        requires(HasIsDone<A> || HasIsCompleted<A>)
    RoutinePollAwaiter<A> await_transform(A* a) {
        if (!a) throw std::invalid_argument("routine: awaiting a null operation");
        return {*a, this};
    }
};

} // namespace detail

class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    friend struct detail::RoutinePromise;
    friend class RoutineOwner;
    friend struct RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    void reset() {
        if (h_) std::exchange(h_, {}).destroy();
    }
    std::coroutine_handle<promise_type> release() { return std::exchange(h_, {}); }
    std::coroutine_handle<promise_type> h_;
};

// Names one started routine; empty when the start was refused. Copies name the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    bool isDone() const { return !running(); }   // lets tasks and routines await a handle
    void stop() const;
    explicit operator bool() const { return static_cast<bool>(entry_); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.entry_ == b.entry_; }

private:
    friend struct RoutineScheduler;
    friend class RoutineOwner;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineEntry> e) : entry_(std::move(e)) {}
    std::shared_ptr<detail::RoutineEntry> entry_;
};

class RoutineOwner {
public:
    RoutineOwner() = default;
    // describe names the owner in logs (a component passes its object's path).
    explicit RoutineOwner(std::function<std::string()> describe) : describe_(std::move(describe)) {}
    RoutineOwner(const RoutineOwner&) = delete;
    RoutineOwner& operator=(const RoutineOwner&) = delete;
    ~RoutineOwner() { stopAll(); }

    RoutineHandle start(Routine routine);
    // Stops the routine only when it was started through this owner.
    void stop(const RoutineHandle& handle);
    void stopAll();
    // Routines of this owner still running.
    int runningCount() const;

private:
    std::function<std::string()> describe_;
    std::vector<std::weak_ptr<detail::RoutineEntry>> entries_;
};

namespace routines {
// Ownerless: runs until it ends or is stopped; usable before any scene exists.
RoutineHandle start(Routine routine);
// Routines still running (all owners).
int runningCount();
} // namespace routines

namespace wait {
detail::RoutineWaitAwaiter nextFrame();
detail::RoutineWaitAwaiter seconds(float s);
detail::RoutineWaitAwaiter realtime(float s);
detail::RoutineWaitAwaiter untilPredicate(std::function<bool()> pred);
detail::RoutineWaitAwaiter whileTruePredicate(std::function<bool()> pred);
template <NamedOrTriviallyDestructible F> detail::RoutineWaitAwaiter until(F&& pred) {
    return untilPredicate(std::function<bool()>(std::forward<F>(pred)));
}
template <NamedOrTriviallyDestructible F> detail::RoutineWaitAwaiter whileTrue(F&& pred) {
    return whileTruePredicate(std::function<bool()>(std::forward<F>(pred)));
}
} // namespace wait

namespace detail {

template <class A> void RoutinePollAwaiter<A>::await_suspend(std::coroutine_handle<RoutinePromise>) {
    promise->wait.kind = RoutineWait::Kind::Predicate;
    promise->wait.pred = [t = &target] { return pollDone(*t); };
}

template <class A> decltype(auto) RoutinePollAwaiter<A>::await_resume() {
    promise->wait = {};
    if (promise->waitError) std::rethrow_exception(std::exchange(promise->waitError, {}));
    if constexpr (HasResult<A>) return target.result();
    else if constexpr (HasComplete<A>) target.complete();
}

} // namespace detail
} // namespace engine
