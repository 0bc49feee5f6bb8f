#pragma once
// Cooperative cancellation. cancel() runs the registered callbacks at once, in registration order, once;
// waits that hold the token end by throwing Cancelled at their next timing point, and a task ended that
// way counts as cancelled, not faulted. Safe to cancel from any thread (callbacks run on that thread).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

struct Cancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

namespace detail {
struct CancelState {
    std::mutex mutex;
    bool cancelled = false;
    std::uint64_t next = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};
} // namespace detail

// Removes its callback on dispose(); not removed on destruction, so ignoring it keeps the callback.
class Registration {
public:
    Registration() = default;
    void dispose();

private:
    friend class CancellationToken;
    Registration(std::weak_ptr<detail::CancelState> s, std::uint64_t id) : state_(std::move(s)), id_(id) {}
    std::weak_ptr<detail::CancelState> state_;
    std::uint64_t id_ = 0;
};

// The default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    bool cancelled() const;
    bool canBeCancelled() const { return static_cast<bool>(state_); }
    void throwIfCancelled() const {
        if (cancelled()) throw Cancelled();
    }
    // Runs fn at once when already cancelled.
    Registration onCancel(std::function<void()> fn) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancelState> state_;
};

class CancellationSource {
public:
    CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}
    CancellationToken token() const { return CancellationToken(state_); }
    void cancel();
    bool cancelled() const;

private:
    std::shared_ptr<detail::CancelState> state_;
};

} // namespace engine
