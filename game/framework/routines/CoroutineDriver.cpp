/*
 * Runs nested routines a frame at a time. Starting one takes a driver from a pool shared by the
 * containers, puts the routine at the bottom of its stack and files the driver in an ordered list
 * and under its id. Update steps the top of each stack, pushing children and popping finished
 * routines, until one yields a plain value or the stack is empty. Drivers that finish, fail or are
 * stopped are only marked during the pass; a sweep afterwards unfiles them and returns them to the
 * pool.
 */
#include "game/framework/routines/CoroutineDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <string>

namespace Nerith::Framework {

std::vector<std::unique_ptr<CoroutineDriver>>& CoroutineDriver::pool() {
    static std::vector<std::unique_ptr<CoroutineDriver>> p;
    return p;
}

std::size_t CoroutineDriver::PoolSize() { return pool().size(); }

std::unique_ptr<CoroutineDriver> CoroutineDriver::Get(CoroutineDriverContainer* container,
                                                      std::shared_ptr<IEnumerator> routine,
                                                      std::function<void()> onComplete) {
    std::unique_ptr<CoroutineDriver> d;
    auto& p = pool();
    if (!p.empty()) {
        d = std::move(p.back());
        p.pop_back();
    } else {
        d.reset(new CoroutineDriver());
    }
    d->Container = container;
    d->Id = engine::newGuid();
    // A null routine leaves the stack empty, so the first step finishes at once and calls the
    // completion callback.
    if (routine) d->Stack.push_back(std::move(routine));
    d->OnComplete = std::move(onComplete);
    d->isRelease_ = false;
    return d;
}

void CoroutineDriver::Recycle(std::unique_ptr<CoroutineDriver> driver) {
    driver->Container = nullptr;
    driver->Id = {};
    // Lets go of the routines while the vector keeps its capacity for the next use. The release
    // mark stays set until Get clears it.
    driver->Stack.clear();
    driver->OnComplete = nullptr;
    pool().push_back(std::move(driver));
}

[[gnu::always_inline]] inline bool CoroutineDriver::MoveNext() {
    if (isRelease_) return false;
    while (!Stack.empty()) {
        // The stack holds it while it runs (only this driver changes it): no count taken each step.
        IEnumerator* top = Stack.back().get();
        if (top->MoveNext()) {
            YieldValue v = top->Current();
            if (v.routine) {
                Stack.push_back(std::move(v.routine));   // the child's first step is this frame
                continue;
            }
            return true;   // anything else ends this frame's work
        }
        Stack.pop_back();   // ended: the parent resumes in this same frame
    }
    if (OnComplete) {
        // The copy keeps the callable alive for the whole call, even if it replaces OnComplete.
        auto cb = OnComplete;
        cb();
    }
    return false;
}

CoroutineDriverContainer::~CoroutineDriverContainer() {
    for (auto& d : drivers_) CoroutineDriver::Recycle(std::move(d));
}

engine::Guid CoroutineDriverContainer::StartCoroutine(std::shared_ptr<IEnumerator> routine,
                                                      std::function<void()> onComplete) {
    auto d = CoroutineDriver::Get(this, std::move(routine), std::move(onComplete));
    auto id = d->Id;
    // A plain pointer, valid because the list below owns the driver and the sweep removes this
    // entry before recycling it.
    byId_[id] = d.get();
    drivers_.push_back(std::move(d));
    return id;
}

// Only marks the driver, because erasing it here could shift the list under a running Update. An
// unknown id does nothing, and a routine that stops itself still runs on until its current step
// returns.
void CoroutineDriverContainer::StopCoroutine(const engine::Guid& id) {
    if (auto it = byId_.find(id); it != byId_.end()) {
        it->second->Release();
        released_ = true;
    }
}

bool CoroutineDriverContainer::IsRunning(const engine::Guid& id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->IsReleased();
}

void CoroutineDriverContainer::Update() {
    // Routines started during this pass are appended and take their first step in it.
    for (std::size_t i = 0; i < drivers_.size(); ++i) {
        // A step may start routines and make the list reallocate. The driver itself stays put on
        // the heap, so this pointer remains good, and the loop goes by index for the same reason.
        CoroutineDriver* d = drivers_[i].get();
        bool more = false;
        try {
            more = d->MoveNext();
        } catch (const std::exception& e) {
            engine::log(engine::LogLevel::Exception, std::string("[CoroutineDriver] routine step threw: ") + e.what());
        } catch (...) {
            engine::log(engine::LogLevel::Exception, "[CoroutineDriver] routine step threw a non-exception");
        }
        if (!more) {
            d->Release();
            released_ = true;
        }
    }
    // Nearly every frame every routine runs on: the sweep has nothing to take.
    if (!released_) return;
    released_ = false;
    // Going backwards, an erase shifts only entries already visited, and the rest keep their start
    // order.
    for (std::size_t i = drivers_.size(); i-- > 0;) {
        if (!drivers_[i]->IsReleased()) continue;
        auto d = std::move(drivers_[i]);
        drivers_.erase(drivers_.begin() + static_cast<std::ptrdiff_t>(i));
        // Has to come before Recycle, which clears the id used here.
        byId_.erase(d->Id);
        CoroutineDriver::Recycle(std::move(d));
    }
}

std::vector<std::shared_ptr<WaitForSecondsRealtime_Tutorial>>& WaitForSecondsRealtime_Tutorial::pool() {
    // Allocated once and not freed, so the pool stays usable while other statics are being
    // destroyed.
    static auto* p = [] {
        auto* v = new std::vector<std::shared_ptr<WaitForSecondsRealtime_Tutorial>>();
        v->reserve(3);
        return v;
    }();
    return *p;
}

std::size_t WaitForSecondsRealtime_Tutorial::PoolSize() { return pool().size(); }

std::shared_ptr<WaitForSecondsRealtime_Tutorial> WaitForSecondsRealtime_Tutorial::Get(float seconds) {
    std::shared_ptr<WaitForSecondsRealtime_Tutorial> w;
    auto& p = pool();
    if (!p.empty()) {
        w = std::move(p.back());
        p.pop_back();
    } else {
        w = std::make_shared<WaitForSecondsRealtime_Tutorial>();
    }
    w->waitUntilTime_ = 0;
    w->waitTime_ = seconds;
    return w;
}

// Time is added before the test. A wait of 0.5 s at 0.2 s a frame reaches 0.2, 0.4 and 0.6 and
// ends on its third step; a wait of 0 ends on its first, and the parent goes on in that frame.
bool WaitForSecondsRealtime_Tutorial::MoveNext() {
    float dt = engine::time().unscaledDeltaTime;
    if (dt > 1.f) dt = 0;
    waitUntilTime_ += dt;
    if (waitUntilTime_ >= waitTime_) {
        waitUntilTime_ = 0;
        // Needs a shared_ptr owner, which Get provides. The driver's stack still holds the wait
        // here and drops it right after the false return, before the parent resumes and can ask
        // for another.
        pool().push_back(shared_from_this());
        return false;
    }
    return true;
}

} // namespace Nerith::Framework
