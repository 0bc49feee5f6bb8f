#pragma once
// Ends the tasks started through it once it is cancelled or destroyed (a behaviour's destruction, a
// manager's destructor). A task belongs to the owner when it is made inside start(), or made while a task
// of that owner runs. Once the owner is cancelled such a task never runs again: at its next resumption
// its frame is destroyed (destructors of its locals run) and it ends cancelled. Code after an await in an
// owned task can rely on the owner still being there.
//   engine::Task<void> Page::fadeIn(float s);             // a member coroutine
//   tasks_.start(&Page::fadeIn, this, 0.3f).forget();
#include "engine/async/Cancellation.h"

#include <functional>
#include <optional>
#include <utility>

namespace engine {

namespace detail {
// Makes `owner` the owner of the tasks made on this thread until the scope ends.
class OwnerScope {
public:
    explicit OwnerScope(CancellationToken owner);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    CancellationToken saved_;
};
// The owner a task made now on this thread takes (empty: none).
const CancellationToken& currentOwner();
} // namespace detail

class TaskOwner {
public:
    TaskOwner() = default;
    ~TaskOwner() { cancel(); }
    TaskOwner(const TaskOwner&) = delete;
    TaskOwner& operator=(const TaskOwner&) = delete;

    // Calls fn(args...), a function that returns a task; that task belongs to this owner. A start after
    // cancel() gives a task that ends cancelled without running.
    template <class F, class... A> decltype(auto) start(F&& fn, A&&... args) {
        detail::OwnerScope scope(token());
        return std::invoke(std::forward<F>(fn), std::forward<A>(args)...);
    }

    // A callback bound to the owner: it does nothing once the owner is cancelled or gone, so an answer
    // from a service that outlives the owner never reaches it.
    template <class F> auto bind(F fn) {
        return [token = token(), fn = std::move(fn)](auto&&... args) {
            if (!token.cancelled()) fn(std::forward<decltype(args)>(args)...);
        };
    }

    // Cancelled with the owner; a wait can take it to end early too.
    CancellationToken token();
    void cancel();
    bool cancelled() const { return cancelled_; }

private:
    std::optional<CancellationSource> source_;   // made on first use: most owners never start a task
    bool cancelled_ = false;
};

} // namespace engine
