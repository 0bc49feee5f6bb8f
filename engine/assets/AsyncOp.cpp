/*
 * Runs the work of asynchronous operations and completes them on the engine's frame. start passes
 * an operation to the queue, which runs its work on the thread pool, or at once in repeatable
 * mode, and lists it as pending. Each frame integrate takes the operations that are due and
 * worked, runs their finish step, marks them done and fires their listeners. A throw at any of
 * these stages is caught, so the other operations still complete.
 */
#include "engine/assets/AsyncOp.h"

#include "engine/async/ThreadPool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <atomic>

namespace engine {

class AsyncOpQueue {
public:
    AsyncOpQueue() {
        Engine& e = Engine::current();
        // On a fake clock the work runs inside add, so the completing frame does not depend on
        // thread timing.
        repeatable = dynamic_cast<FakeClock*>(&e.clock()) != nullptr;
        hook_ = e.addSystem(FramePoint::AsyncOps, "async operations", [this] { integrate(); }, &listed_);
    }

    void add(std::shared_ptr<AsyncOpBase> op, std::function<void()> work, std::function<void()> finish) {
        const int frame = Engine::current().time().frameCount;
        // Shared between the worker and the pending entry, so the flag stays valid for whichever
        // lives longer.
        auto done = std::make_shared<std::atomic<bool>>(false);
        auto runWork = [op, work = std::move(work), done] {
            try {
                if (work) work();
            } catch (const std::exception& e) {
                op->setError(e.what());
            } catch (...) {
                op->setError("failed");
            }
            // Set after the catches, so failed work counts as done too. The release pairs with the
            // acquire in integrate, which makes the work's results and error visible there.
            done->store(true, std::memory_order_release);
        };
        if (repeatable) {
            runWork();
            // Never completes in the frame it was started: at frame 10 with latency 2 it is due at
            // 13, with latency 0 at 11.
            pending_.push_back({std::move(op), std::move(finish), done, frame + 1 + latency});
        } else {
            pending_.push_back({op, std::move(finish), done, frame + 1});
            threadpool::run(std::move(runWork));
        }
        listed_ = true;
    }

    void integrate() {
        const int frame = Engine::current().time().frameCount;
        // Ready entries leave pending_ before any callback runs, since a finish step or listener
        // may start an operation and so grow pending_.
        std::vector<Pending> ready;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->due <= frame && it->workDone->load(std::memory_order_acquire)) {
                ready.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        listed_ = !pending_.empty();
        // Every operation taken off the list completes, whatever its finish step throws: its awaiters
        // see the error instead of waiting for ever.
        for (auto& p : ready) {
            try {
                // Failed work skips the finish step, but its listeners still fire below.
                if (p.finish && p.op->error().empty()) p.finish();
            } catch (const std::exception& e) {
                p.op->setError(e.what());
                log(LogLevel::Exception, std::string("async operation finish threw: ") + e.what());
            } catch (...) {
                p.op->setError("the finish step threw a non-exception");
                log(LogLevel::Exception, "async operation finish threw a non-exception");
            }
            // Set before the listeners run, so they see a finished operation.
            p.op->done_ = true;
            try {
                p.op->fireCompleted();
            } catch (const std::exception& e) {
                log(LogLevel::Exception, std::string("async operation completion threw: ") + e.what());
            } catch (...) {
                log(LogLevel::Exception, "async operation completion threw a non-exception");
            }
        }
    }

    int pendingCount() const { return static_cast<int>(pending_.size()); }

    bool repeatable = false;
    int latency = 0;

private:
    struct Pending {
        std::shared_ptr<AsyncOpBase> op;
        std::function<void()> finish;
        std::shared_ptr<std::atomic<bool>> workDone;
        int due = 0;
    };
    std::vector<Pending> pending_;
    bool listed_ = false;   // pending_ has an operation: the hook sleeps while it has none
    // Declared last, so it is destroyed before the members its callback uses.
    StepHandle hook_;
};

void AsyncOpBase::runListener(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log(LogLevel::Exception, std::string("async operation completion listener threw: ") + e.what());
    } catch (...) {
        log(LogLevel::Exception, "async operation completion listener threw a non-exception");
    }
}

void AsyncOpBase::start(std::function<void()> work, std::function<void()> finish) {
    // The operation must already be owned by a shared_ptr, or shared_from_this throws. The queue's
    // copy keeps it alive until it completes.
    Engine::current().service<AsyncOpQueue>().add(shared_from_this(), std::move(work), std::move(finish));
}

namespace asyncops {
// Counts only in repeatable mode, and for operations added afterwards.
void setLatencyFrames(int frames) { Engine::current().service<AsyncOpQueue>().latency = frames < 0 ? 0 : frames; }
int latencyFrames() { return Engine::current().service<AsyncOpQueue>().latency; }
void setRepeatable(bool on) { Engine::current().service<AsyncOpQueue>().repeatable = on; }
int pendingCount() { return Engine::current().service<AsyncOpQueue>().pendingCount(); }
} // namespace asyncops

} // namespace engine
