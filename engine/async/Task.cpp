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
    Continuation c;
    explicit ResumeOnce(Continuation k) : c(std::move(k)) {}
    ResumeOnce(const ResumeOnce&) = delete;
    ~ResumeOnce() {
        if (c.h) c.h.destroy();
    }
    void operator()() {
        if (!c.h) return;
        auto k = std::move(c);
        c.h = {};
        resume(k);
    }
};

struct TaskLoop {
    std::vector<LoopItem> queues[4];
    // Raised with every wait queued, lowered when a pass leaves its queue empty: most frames have no
    // wait at most timings, and the hook then is not called.
    bool queued[4] = {false, false, false, false};
    StepHandle steps[4];

    TaskLoop() {
        auto& eng = Engine::current();
        const FramePoint points[4] = {FramePoint::TasksFrameStart, FramePoint::TasksUpdate, FramePoint::TasksLateUpdate,
                                      FramePoint::TasksPostLateUpdate};
        const char* names[4] = {"tasks FrameStart", "tasks Update", "tasks LateUpdate", "tasks PostLateUpdate"};
        for (int i = 0; i < 4; ++i) steps[i] = eng.addSystem(points[i], names[i], [this, i] { process(i); }, &queued[i]);
    }
    ~TaskLoop() {
        for (auto& q : queues) {
            auto items = std::move(q);
            q.clear();
            for (auto& it : items) it.c.h.destroy();
        }
    }

    static bool ready(LoopItem& it, const Time& time) {
        if (it.c.owner.cancelled()) return true;   // resume() ends it without running it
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
            if (ready(it, time)) resume(it.c);
            else keep.push_back(std::move(it));
        }
        if (!keep.empty()) {
            keep.insert(keep.end(), std::make_move_iterator(queues[t].begin()), std::make_move_iterator(queues[t].end()));
            queues[t] = std::move(keep);
        }
        queued[t] = !queues[t].empty();
    }
    void add(Timing t, LoopItem item) {
        const int i = static_cast<int>(t);
        queues[i].push_back(std::move(item));
        queued[i] = true;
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

namespace {
void addToLoop(Timing t, LoopItem item) {
    auto& eng = Engine::current();
    if (item.startOnMain) {
        item.startFrame = eng.time().frameCount;
        if (item.kind == LoopItem::Kind::Delay && item.timeKind == TimeKind::Realtime)
            item.startReal = eng.time().realtimeSinceStartup();
    }
    eng.service<TaskLoop>().add(t, std::move(item));
}
} // namespace

void enqueue(Timing t, LoopItem item) {
    if (Engine::onMainThread()) {
        addToLoop(t, std::move(item));
        return;
    }
    // From a worker: hand the wait to the main thread, which owns the loop queues and the frame counter.
    auto owner = std::make_shared<ResumeOnce>(item.c);
    auto box = std::make_shared<LoopItem>(std::move(item));
    Engine::post([t, owner, box] {
        owner->c.h = {};   // the loop queue owns it now
        addToLoop(t, std::move(*box));
    });
}

void resume(Continuation& c) {
    if (c.task && c.owner.cancelled()) {
        // The owner is gone: none of the task's code runs again.
        auto st = std::move(c.task);
        st->pendingStatus = TaskStatus::Cancelled;
        st->error = nullptr;
        st->bodyFinished = true;
        std::exchange(c.h, {}).destroy();
        st->finish();
        return;
    }
    OwnerScope scope(c.owner);   // tasks it makes from here on share its owner
    std::exchange(c.h, {}).resume();
}

void resumeAll(std::vector<Continuation>& run) {
    bool onMain = Engine::onMainThread();
    for (auto& c : run) {
        if (c.mainThread && !onMain) suspendToMainThread(std::move(c));
        else resume(c);
    }
}

RoutineAwaiter awaitRoutine(Routine&& r) {
    RoutineAwaiter a;
    a.handle = routines::start(std::move(r));
    a.inner.item.kind = LoopItem::Kind::Until;
    a.inner.item.pred = [h = a.handle] { return !h.running(); };
    return a;
}

bool ThreadPoolAwaiter::await_ready() const noexcept { return !Engine::onMainThread(); }

void suspendToPool(Continuation c) {
    auto owner = std::make_shared<ResumeOnce>(std::move(c));
    threadpool::run([owner] { (*owner)(); });
}

void suspendToMainThread(Continuation c) {
    auto owner = std::make_shared<ResumeOnce>(std::move(c));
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
    // Off the main thread the frame counter is not ours to read: the main thread fills it in.
    if (Engine::onMainThread()) a.item.startFrame = Engine::current().time().frameCount;
    else a.item.startOnMain = true;
    return a;
}
} // namespace

LoopAwaiter nextFrame(Timing t, CancellationToken ct) { return make(t, LoopItem::Kind::NextFrame, std::move(ct)); }

LoopAwaiter yield(Timing t) { return make(t, LoopItem::Kind::Yield, {}); }

LoopAwaiter delay(double seconds, TimeKind kind, Timing t, CancellationToken ct) {
    auto a = make(t, LoopItem::Kind::Delay, std::move(ct));
    a.item.duration = seconds;
    a.item.timeKind = kind;
    if (kind == TimeKind::Realtime && !a.item.startOnMain)
        a.item.startReal = Engine::current().time().realtimeSinceStartup();
    return a;
}

LoopAwaiter waitUntilPredicate(std::function<bool()> pred, Timing t, CancellationToken ct) {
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
