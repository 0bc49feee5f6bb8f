#pragma once
// Asynchronous operations of the asset layer (bundle open, asset load, unload). The work runs on a worker
// thread; the operation completes only on the main thread, at FramePoint::AsyncOps, no earlier than the
// frame after it started. Operations finishing together complete in start order.
// Awaitable by tasks and routines (they poll isDone(); co_await gives result()).
//
// On a FakeClock engine (tests, the harness) the work runs at once on the main thread and the operation
// completes at FramePoint::AsyncOps of frame start + 1 + latency, so runs are repeatable:
//   asyncops::setLatencyFrames(3);
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AsyncOpBase : public std::enable_shared_from_this<AsyncOpBase> {
public:
    virtual ~AsyncOpBase() = default;
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    // Empty unless the operation failed.
    const std::string& error() const { return error_; }
    bool failed() const { return done_ && !error_.empty(); }

    // Producer side. `work` runs off the main thread and must not touch engine objects; `finish` runs on
    // the main thread at completion, before the completion listeners, and may build objects.
    void start(std::function<void()> work, std::function<void()> finish);
    void setError(std::string e) { error_ = std::move(e); }
    // Completes at once, outside the frame's integration point: for back ends that finish on their own
    // (test doubles, operations that cannot start). No-op when already complete.
    void complete() {
        if (done_) return;
        done_ = true;
        fireCompleted();
    }

protected:
    virtual void fireCompleted() = 0;
    // Runs one completion listener; anything it throws is logged, so the listeners after it still run.
    static void runListener(const std::function<void()>& fn);

private:
    friend class AsyncOpQueue;
    bool done_ = false;
    std::string error_;
};

// Completion listeners, typed by the concrete operation they are handed.
template <class Self> class AsyncOpCompletion : public AsyncOpBase {
public:
    // Runs at completion (at once when already complete).
    void onCompleted(std::function<void(Self&)> fn) {
        if (isDone()) fn(static_cast<Self&>(*this));
        else listeners_.push_back(std::move(fn));
    }

protected:
    void fireCompleted() override {
        auto run = std::move(listeners_);
        listeners_.clear();
        for (auto& fn : run) runListener([&] { fn(static_cast<Self&>(*this)); });
    }

private:
    std::vector<std::function<void(Self&)>> listeners_;
};

template <class T> class AsyncOp : public AsyncOpCompletion<AsyncOp<T>> {
public:
    const T& result() const { return result_; }
    void setResult(T v) { result_ = std::move(v); }

private:
    T result_{};
};

template <> class AsyncOp<void> : public AsyncOpCompletion<AsyncOp<void>> {};

template <class T> using AsyncOpPtr = std::shared_ptr<AsyncOp<T>>;

namespace asyncops {
// Extra frames every operation of the current engine waits before it completes (repeatable mode only).
void setLatencyFrames(int frames);
int latencyFrames();
// Runs work inline and completes by frame count (the default on a FakeClock engine).
void setRepeatable(bool on);
// Operations started and not yet complete.
int pendingCount();
} // namespace asyncops

} // namespace engine
