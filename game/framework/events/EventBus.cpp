/*
 * Delivers events to handlers registered by type, at once or from a queue drained by frame number.
 * Each event type has a route to a shared list; a token holds its handler and takes it off that
 * list when disposed. Ready and delayed events sit behind two mutexes, and draining moves due ones
 * to the ready queue before dispatching them. No lock here covers the routes or lists, so
 * subscribing, disposing and walking must stay on one thread.
 */
#include "game/framework/events/EventBus.h"

#include "game/framework/events/EventBusDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace Nerith::Framework {
namespace detail {

// The demangled name is a malloc'd buffer, so it is copied into the string before being freed. If
// demangling fails, the raw type name is logged.
void logHandlerFault(const char* eventType, const char* what) {
    int status = 0;
    char* readable = abi::__cxa_demangle(eventType, nullptr, nullptr, &status);
    std::string type = status == 0 && readable ? readable : eventType;
    std::free(readable);
    engine::log(engine::LogLevel::Exception, "[EventBus] handler of " + type + " threw: " + what);
}

std::int32_t currentFrame() { return engine::Engine::exists() ? engine::time().frameCount : 0; }

} // namespace detail

namespace {
// Here rather than beside the driver: any program that uses the bus links this file, so it gets its driver.
const engine::RuntimeInit s_driverBootstrap(engine::StartupHook::SubsystemRegistration, "EventBusDriver",
                                            &EventBusDriver::Bootstrap);
} // namespace

namespace detail {

SubscriberList::SubscriberList(Invoke invoke, Equal equal, const char* typeName)
    : invoke_(invoke), equal_(equal), typeName_(typeName) {
    items_.resize(4);
}

// A handler added during a walk lands at the end and is still reached by that walk, which rereads
// count_ on every step.
void SubscriberList::Add(std::shared_ptr<const void> handler) {
    if (count_ == static_cast<int>(items_.size())) items_.resize(items_.size() * 2);
    items_[count_++] = std::move(handler);
    ++live_;
}

// Takes out only the first handler that equal_ matches.
void SubscriberList::Remove(const void* handler) {
    for (int i = 0; i < count_; ++i) {
        if (!items_[i] || !equal_(items_[i].get(), handler)) continue;
        --live_;
        if (walking_ > 0) {
            // A walk is running: leave a hole so nobody moves behind the walk; filled when it ends.
            items_[i].reset();
            holes_ = true;
        } else {
            // The last entry fills the gap, so order is not kept: removing B from A B C D leaves A
            // D C.
            items_[i] = std::move(items_[count_ - 1]);
            items_[--count_].reset();
        }
        return;
    }
}

void SubscriberList::Walk(const void* evt) {
    ++walking_;
    struct Done {
        SubscriberList* self;
        // Runs however the walk ends. With nested walks only the outermost one compacts, since the
        // inner ones would shift entries under it.
        ~Done() {
            if (--self->walking_ == 0 && self->holes_) self->compact();
        }
    } done{this};
    for (int i = 0; i < count_; ++i) {
        // The copy keeps the handler alive if it unsubscribes itself, and stays valid if an Add
        // reallocates items_.
        std::shared_ptr<const void> h = items_[i];
        if (!h) continue;
        try {
            invoke_(h.get(), evt);
        } catch (const std::exception& e) {
            logHandlerFault(typeName_, e.what());
        } catch (...) {
            logHandlerFault(typeName_, "non-exception");
        }
    }
}

void SubscriberList::compact() {
    holes_ = false;
    for (int i = 0; i < count_;) {
        if (items_[i]) {
            ++i;
            continue;
        }
        // i stays put because the entry moved in may itself be a hole. With A, hole, C, hole: slot
        // 1 first receives the last hole, then C, leaving A C.
        items_[i] = std::move(items_[count_ - 1]);
        items_[--count_].reset();
    }
}

} // namespace detail

void SubscriptionToken::Dispose() {
    if (!state_ || state_->disposed) return;
    // Token copies share this state, so a second Dispose cannot remove another, equal
    // subscription.
    state_->disposed = true;
    state_->bus->UnsubscribeInternal(state_->type, state_->handler.get());
}

EventBus& EventBus::Global() {
    static EventBus* bus = new EventBus();   // never destroyed: handlers may dispose tokens during exit
    return *bus;
}

void EventBus::UnsubscribeInternal(std::type_index eventType, const void* handler) {
    auto it = routes_.find(eventType);
    if (it == routes_.end()) return;
    // Holds the list through the removal; a walk still running on it has its own reference when
    // the route is erased.
    auto list = it->second;
    list->Remove(handler);
    if (list->Count() == 0) routes_.erase(eventType);
}

// Tokens left over find no route when disposed and do nothing.
void EventBus::DropSubscriptions() { routes_.clear(); }

SubscriptionToken EventBus::Add(std::type_index type, std::shared_ptr<const void> handler,
                                detail::SubscriberList::Invoke invoke, detail::SubscriberList::Equal equal,
                                const char* typeName) {
    auto& route = routes_[type];
    if (!route) route = std::make_shared<detail::SubscriberList>(invoke, equal, typeName);
    route->Add(handler);
    return SubscriptionToken(std::make_shared<SubscriptionToken::State>(
        SubscriptionToken::State{this, type, std::move(handler), false}));
}

void EventBus::Walk(std::type_index type, const void* evt) {
    auto it = routes_.find(type);
    if (it == routes_.end()) return;
    auto list = it->second;   // keeps the list alive if the walk empties its route
    list->Walk(evt);
}

int EventBus::SubscriberCount(std::type_index type) const {
    auto it = routes_.find(type);
    return it == routes_.end() ? 0 : it->second->Count();
}

int EventBus::SubscriberCapacity(std::type_index type) const {
    auto it = routes_.find(type);
    return it == routes_.end() ? 0 : it->second->Capacity();
}

void EventBus::DrainQueued() {
    std::int32_t frame = detail::currentFrame();
    // Cheap exit without locking while nothing is due.
    if (frame < dueFrame_.load(std::memory_order_acquire)) return;
    {
        // Wherever both mutexes are held, the delayed one is taken first; reversing that could
        // deadlock.
        std::lock_guard dl(delayedMutex_);
        std::lock_guard ql(queueMutex_);
        // Front to back, so events that fall due together keep their publishing order.
        std::size_t kept = 0;
        // At frame 5, entries due at 5, 9, 5 send the first and third to the queue and keep the
        // second.
        for (auto& entry : delayed_) {
            if (entry.first <= frame) queue_.push_back(std::move(entry.second));
            else delayed_[kept++] = std::move(entry);
        }
        delayed_.resize(kept);
    }
    for (;;) {
        std::unique_ptr<IQueuedEvent> q;
        {
            // Released before dispatch, so handlers can queue further events.
            std::lock_guard ql(queueMutex_);
            if (queue_.empty()) break;
            q = std::move(queue_.front());
            queue_.pop_front();
        }
        q->Dispatch(*this);   // handler faults are caught inside the walk
        auto* raw = q.get();
        raw->Clear(std::move(q));
    }
    // The ready queue is empty (events queued by handlers went in this drain): what is left waits for its frame.
    std::lock_guard dl(delayedMutex_);
    std::lock_guard ql(queueMutex_);
    // Another thread may have queued an event since the loop ended, so the queue is checked again
    // under the lock.
    std::int32_t due = queue_.empty() ? kDueNever : kDueNow;
    for (auto& entry : delayed_) due = std::min(due, entry.first);
    dueFrame_.store(due, std::memory_order_relaxed);
    anyQueued_ = due != kDueNever;
}

std::size_t EventBus::PendingCount() const {
    std::lock_guard dl(delayedMutex_);
    std::lock_guard ql(queueMutex_);
    return queue_.size() + delayed_.size();
}

void EventBus::DropQueued() {
    // Events are moved out first so that Clear runs with neither mutex held; none are dispatched.
    std::vector<std::unique_ptr<IQueuedEvent>> dropped;
    {
        std::lock_guard dl(delayedMutex_);
        std::lock_guard ql(queueMutex_);
        for (auto& q : queue_) dropped.push_back(std::move(q));
        for (auto& d : delayed_) dropped.push_back(std::move(d.second));
        queue_.clear();
        delayed_.clear();
        dueFrame_.store(kDueNever, std::memory_order_relaxed);
        anyQueued_ = false;
    }
    for (auto& q : dropped) {
        auto* raw = q.get();
        raw->Clear(std::move(q));
    }
}

} // namespace Nerith::Framework
