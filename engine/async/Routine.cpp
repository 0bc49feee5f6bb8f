#include "engine/async/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace detail {

struct RoutineEntry {
    std::coroutine_handle<RoutinePromise> root;
    bool stopped = false;
    bool finished = false;
    bool executing = false;
    std::function<std::string()> describe;   // the owner, for logs
    bool alive() const { return root && !stopped && !finished; }
};

} // namespace detail

using detail::RoutineEntry;
using detail::RoutinePromise;
using detail::RoutineWait;

struct RoutineScheduler {
    // An entry with what its innermost routine waited for when it last ran: a wait on a frame or a time that
    // has not come is passed over on these fields alone, without reading the entry or its routine. Only a
    // run changes that wait; a stop marks the list, so the passes visit every entry until one has begun since.
    struct Slot {
        std::shared_ptr<RoutineEntry> entry;
        RoutineWait::Kind kind = RoutineWait::Kind::None;   // None: visited every pass
        std::int32_t frame = 0;
        double target = 0;
    };
    std::vector<Slot> entries;
    StepHandle step;
    bool stopped = false;   // an entry was stopped since the last outermost pass began

    RoutineScheduler() {
        step = Engine::current().addSystem(FramePoint::Routines, "routines", [this] { pass(); });
    }
    ~RoutineScheduler() {
        auto list = std::move(entries);
        entries.clear();
        for (auto& s : list) destroy(*s.entry);
    }

    static void destroy(RoutineEntry& e) {
        if (e.root && !e.executing) std::exchange(e.root, {}).destroy();
    }

    static RoutineHandle handle(std::shared_ptr<RoutineEntry> e) { return RoutineHandle(std::move(e)); }

    std::shared_ptr<RoutineEntry> start(Routine routine, std::function<std::string()> describe = {}) {
        auto h = routine.release();
        if (!h) return nullptr;
        auto e = std::make_shared<RoutineEntry>();
        e->root = h;
        e->describe = std::move(describe);
        h.promise().entry = e.get();
        const std::size_t at = entries.size();
        entries.push_back({e});
        resume(*e, h);
        // The run may have stepped a frame whose pass swept the list.
        if (at < entries.size() && entries[at].entry == e) note(entries[at]);
        else
            for (auto& slot : entries)
                if (slot.entry == e) note(slot);
        return e;
    }

    // Keeps what the entry's innermost routine now waits for, where a pass can test it from the slot.
    static void note(Slot& slot) {
        slot.kind = RoutineWait::Kind::None;
        RoutineEntry& e = *slot.entry;
        if (!e.alive()) return;
        const RoutineWait& w = leaf(e).wait;
        if (w.kind != RoutineWait::Kind::Frame && w.kind != RoutineWait::Kind::Time && w.kind != RoutineWait::Kind::Realtime)
            return;
        slot.kind = w.kind;
        slot.frame = w.frame;
        slot.target = w.target;
    }

    // True when the slot's wait is known not to be over, as satisfied() would find it.
    static bool waiting(const Slot& slot, const Time& t) {
        switch (slot.kind) {
        case RoutineWait::Kind::Frame: return t.frameCount <= slot.frame;
        case RoutineWait::Kind::Time: return t.time < slot.target;
        case RoutineWait::Kind::Realtime: return t.realtimeSinceStartup() < slot.target;
        default: return false;
        }
    }

    static RoutinePromise& leaf(RoutineEntry& e) {
        RoutinePromise* p = &e.root.promise();
        while (p->child) p = p->child;
        return *p;
    }

    // Given the pass's clock, which it already holds.
    static bool satisfied(RoutinePromise& p, const Time& t) {
        switch (p.wait.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::Frame: return t.frameCount > p.wait.frame;
        case RoutineWait::Kind::Time: return t.time >= p.wait.target;
        case RoutineWait::Kind::Realtime: return t.realtimeSinceStartup() >= p.wait.target;
        case RoutineWait::Kind::Predicate:
            try {
                return p.wait.pred();
            } catch (...) {
                p.waitError = std::current_exception();   // rethrown inside the routine, where it waited
                return true;
            }
        }
        return true;
    }

    void resume(RoutineEntry& e, std::coroutine_handle<> h) {
        e.executing = true;
        h.resume();
        e.executing = false;
        if (e.root && e.root.done()) {
            e.finished = true;
            if (auto err = e.root.promise().error) {
                std::string who = "routine";
                if (e.describe) {
                    try {
                        who = "routine of " + e.describe();
                    } catch (...) {
                    }
                }
                try {
                    std::rethrow_exception(err);
                } catch (const std::exception& ex) {
                    log(LogLevel::Exception, who + " threw: " + ex.what());
                } catch (...) {
                    log(LogLevel::Exception, who + " threw a non-exception");
                }
            }
        }
        if (e.finished || e.stopped) destroy(e);
    }

    // In line in the frame's hook, as its one caller each frame.
    [[gnu::always_inline]] void pass() {
        // Routines started during this pass wait for the next frame. Ended ones leave the list only once the
        // outermost pass is over (a routine may step a frame itself), so every entry it visits stays owned.
        std::size_t n = entries.size();
        // After a stop every entry is visited, so a pass meets the stopped one where it would have.
        bool full = false;
        if (passing == 0) full = std::exchange(stopped, false);
        ++passing;
        const Time& t = Engine::current().time();
        for (std::size_t i = 0; i < n && i < entries.size(); ++i) {
            if (!full && !stopped && waiting(entries[i], t)) continue;
            RoutineEntry* e = entries[i].entry.get();
            if (!e->alive()) {
                ended = true;
                continue;
            }
            auto& p = leaf(*e);
            if (!satisfied(p, t)) continue;
            if (!e->alive()) continue;   // the condition itself stopped the routine
            resume(*e, std::coroutine_handle<RoutinePromise>::from_promise(p));
            note(entries[i]);
            if (!e->root) ended = true;
        }
        // One that ended where this pass did not see it is seen by the next, so the list is swept only when
        // a pass met an ended one.
        if (--passing == 0 && ended) {
            ended = false;
            std::erase_if(entries, [](const Slot& s) { return !s.entry->root; });
        }
    }
    int passing = 0;   // passes under way
    bool ended = false;   // a pass met an ended routine since the last sweep
};

namespace {
RoutineScheduler& scheduler() { return Engine::current().service<RoutineScheduler>(); }
} // namespace

namespace detail {

// Most waits carry no predicate: those copy their fields and leave the empty functions alone.
void RoutineWaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise>) {
    RoutineWait& w = promise->wait;
    w.kind = wait.kind;
    w.frame = wait.frame;
    w.target = wait.target;
    if (wait.pred || w.pred) w.pred = std::move(wait.pred);
}

void RoutineWaitAwaiter::await_resume() {
    RoutineWait& w = promise->wait;
    w.kind = RoutineWait::Kind::None;
    w.frame = 0;
    w.target = 0;
    if (w.pred) w.pred = nullptr;
    if (promise->waitError) std::rethrow_exception(std::exchange(promise->waitError, {}));
}

NestedAwaiter::~NestedAwaiter() {
    if (child) child.destroy();
}

std::coroutine_handle<> NestedAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
    auto& c = child.promise();
    c.parent = parent;
    c.entry = parent.promise().entry;
    parent.promise().child = &c;
    return child;
}

void NestedAwaiter::await_resume() {
    if (!child) return;
    auto& c = child.promise();
    if (c.parent) c.parent.promise().child = nullptr;
    if (c.error) std::rethrow_exception(c.error);
}

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

NestedAwaiter RoutinePromise::await_transform(Routine&& r) { return NestedAwaiter(r.release()); }

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        p.parent.promise().child = nullptr;
        return p.parent;   // the parent resumes in this same step
    }
    return std::noop_coroutine();
}

} // namespace detail

bool RoutineHandle::running() const { return entry_ && entry_->alive(); }

void RoutineHandle::stop() const {
    if (!entry_ || !entry_->alive()) return;
    entry_->stopped = true;
    if (Engine::exists())
        if (auto* s = Engine::current().findService<RoutineScheduler>()) s->stopped = true;
    RoutineScheduler::destroy(*entry_);   // deferred to the end of its step when it stops itself
}

RoutineHandle RoutineOwner::start(Routine routine) {
    auto e = scheduler().start(std::move(routine), describe_);
    if (!e) return {};
    if (e->alive()) {
        std::erase_if(entries_, [](const auto& w) {
            auto s = w.lock();
            return !s || !s->alive();
        });
        entries_.push_back(e);
    }
    return RoutineHandle(std::move(e));
}

void RoutineOwner::stop(const RoutineHandle& handle) {
    for (auto& w : entries_)
        if (w.lock() == handle.entry_) {
            handle.stop();
            return;
        }
}

void RoutineOwner::stopAll() {
    auto list = std::move(entries_);
    entries_.clear();
    for (auto& w : list)
        if (auto e = w.lock()) RoutineHandle(e).stop();
}

int RoutineOwner::runningCount() const {
    int n = 0;
    for (auto& w : entries_)
        if (auto e = w.lock(); e && e->alive()) ++n;
    return n;
}

namespace routines {

RoutineHandle start(Routine routine) { return RoutineScheduler::handle(scheduler().start(std::move(routine))); }

int runningCount() {
    auto* s = Engine::current().findService<RoutineScheduler>();
    if (!s) return 0;
    int n = 0;
    for (auto& slot : s->entries) n += slot.entry->alive();
    return n;
}

} // namespace routines

namespace wait {

using detail::RoutineWaitAwaiter;

RoutineWaitAwaiter nextFrame() {
    RoutineWaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::Frame;
    a.wait.frame = Engine::current().time().frameCount;
    return a;
}

RoutineWaitAwaiter seconds(float s) {
    if (s <= 0) return nextFrame();
    RoutineWaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::Time;
    a.wait.target = Engine::current().time().time + s;
    return a;
}

RoutineWaitAwaiter realtime(float s) {
    RoutineWaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::Realtime;
    a.wait.target = Engine::current().time().realtimeSinceStartup() + s;
    a.ready = s <= 0;
    return a;
}

RoutineWaitAwaiter untilPredicate(std::function<bool()> pred) {
    RoutineWaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::Predicate;
    a.ready = pred();
    a.wait.pred = std::move(pred);
    return a;
}

RoutineWaitAwaiter whileTruePredicate(std::function<bool()> pred) {
    return untilPredicate([p = std::move(pred)] { return !p(); });
}

} // namespace wait
} // namespace engine
