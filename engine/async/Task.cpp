#include "engine/async/Task.h"

#include "engine/async/ThreadPool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <string>

namespace engine {
namespace detail {
namespace {

// Resumes its coroutine once; destroys it when it was never resumed (the engine went away first).
struct ResumeOnce {
    std::coroutine_handle<> h;
    explicit ResumeOnce(std::coroutine_handle<> c) : h(c) {}
    ResumeOnce(const ResumeOnce&) = delete;
    ~ResumeOnce() {
        if (h) h.destroy();
    }
    void operator()() {
        if (auto c = std::exchange(h, {})) c.resume();
    }
};

struct TaskLoop {
    std::vector<LoopItem> queues[4];
    StepHandle steps[4];

    TaskLoop() {
        auto& eng = Engine::current();
        const FramePoint points[4] = {FramePoint::TasksFrameStart, FramePoint::TasksUpdate, FramePoint::TasksLateUpdate,
                                      FramePoint::TasksPostLateUpdate};
        const char* names[4] = {"tasks FrameStart", "tasks Update", "tasks LateUpdate", "tasks PostLateUpdate"};
        for (int i = 0; i < 4; ++i) steps[i] = eng.addSystem(points[i], names[i], [this, i] { process(i); });
    }
    ~TaskLoop() {
        for (auto& q : queues) {
            auto items = std::move(q);
            q.clear();
            for (auto& it : items) it.h.destroy();
        }
    }

    static bool ready(LoopItem& it, const Time& time) {
        if (it.token.cancelled()) {
            *it.cancelledOut = true;
            return true;
        }
        switch (it.kind) {
        case LoopItem::Kind::Yield: return true;
        case LoopItem::Kind::NextFrame: return time.frameCount > it.startFrame;
        case LoopItem::Kind::Delay:
            if (it.timeKind == TimeKind::Realtime) return time.realtimeSinceStartup() - it.startReal >= it.duration;
            if (time.frameCount > it.startFrame)
                it.elapsed += it.timeKind == TimeKind::Scaled ? time.deltaTime : time.unscaledDeltaTime;
            return it.elapsed >= it.duration;
        case LoopItem::Kind::Until:
            try {
                return it.pred();
            } catch (...) {
                *it.errorOut = std::current_exception();
                return true;
            }
        }
        return true;
    }

    void process(int t) {
        // Waits added while this timing runs wait for its next occurrence.
        auto items = std::move(queues[t]);
        queues[t].clear();
        std::vector<LoopItem> keep;
        const Time& time = Engine::current().time();
        for (auto& it : items) {
            if (ready(it, time)) it.h.resume();
            else keep.push_back(std::move(it));
        }
        if (!keep.empty()) {
            keep.insert(keep.end(), std::make_move_iterator(queues[t].begin()), std::make_move_iterator(queues[t].end()));
            queues[t] = std::move(keep);
        }
    }
};

} // namespace

void logUnobservedFault(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        log(LogLevel::Exception, std::string("task faulted: ") + ex.what());
    } catch (...) {
        log(LogLevel::Exception, "task faulted with a non-exception");
    }
}

void enqueue(Timing t, LoopItem item) {
    if (Engine::onMainThread()) {
        Engine::current().service<TaskLoop>().queues[static_cast<int>(t)].push_back(std::move(item));
        return;
    }
    // From a worker: hand the wait to the main thread, which owns the loop queues.
    auto owner = std::make_shared<ResumeOnce>(item.h);
    auto box = std::make_shared<LoopItem>(std::move(item));
    Engine::post([t, owner, box] {
        owner->h = {};   // the loop queue owns it now
        Engine::current().service<TaskLoop>().queues[static_cast<int>(t)].push_back(std::move(*box));
    });
}

RoutineAwaiter awaitRoutine(Routine&& r) {
    RoutineAwaiter a;
    a.handle = routines::start(std::move(r));
    a.inner.item.kind = LoopItem::Kind::Until;
    a.inner.item.pred = [h = a.handle] { return !h.running(); };
    return a;
}

bool ThreadPoolAwaiter::await_ready() const noexcept { return !Engine::onMainThread(); }

void ThreadPoolAwaiter::await_suspend(std::coroutine_handle<> h) {
    auto owner = std::make_shared<ResumeOnce>(h);
    threadpool::run([owner] { (*owner)(); });
}

void MainThreadAwaiter::await_suspend(std::coroutine_handle<> h) {
    auto owner = std::make_shared<ResumeOnce>(h);
    Engine::post([owner] { (*owner)(); });
}

} // namespace detail

namespace loop {
using detail::LoopAwaiter;
using detail::LoopItem;

namespace {
LoopAwaiter make(Timing t, LoopItem::Kind kind, CancellationToken ct) {
    LoopAwaiter a;
    a.timing = t;
    a.item.kind = kind;
    a.item.token = std::move(ct);
    a.item.startFrame = Engine::current().time().frameCount;
    return a;
}
} // namespace

LoopAwaiter nextFrame(Timing t, CancellationToken ct) { return make(t, LoopItem::Kind::NextFrame, std::move(ct)); }

LoopAwaiter yield(Timing t) { return make(t, LoopItem::Kind::Yield, {}); }

LoopAwaiter delay(double seconds, TimeKind kind, Timing t, CancellationToken ct) {
    auto a = make(t, LoopItem::Kind::Delay, std::move(ct));
    a.item.duration = seconds;
    a.item.timeKind = kind;
    if (kind == TimeKind::Realtime) a.item.startReal = Engine::current().time().realtimeSinceStartup();
    return a;
}

LoopAwaiter waitUntil(std::function<bool()> pred, Timing t, CancellationToken ct) {
    auto a = make(t, LoopItem::Kind::Until, std::move(ct));
    a.ready = pred();
    a.item.pred = std::move(pred);
    return a;
}

detail::ThreadPoolAwaiter switchToThreadPool() { return {}; }
detail::MainThreadAwaiter switchToMainThread() { return {}; }

Task<void> whenAll(std::vector<Task<void>> tasks) {
    for (auto& t : tasks) co_await t;
}

} // namespace loop
} // namespace engine
