#pragma once
// The typed event bus every feature publishes on and listens to. An event is a small struct deriving from
// IEvent (create it as Foo{{}, a, b} or give it a constructor). Handlers run on the main thread:
//   auto token = EventBus::Global().Subscribe<CurrencyChangedEvent>([this](const CurrencyChangedEvent& e) { ... });
//   auto token = EventBus::Global().Subscribe<CurrencyChangedEvent>({this, &TopInfoPage::OnCurrencyChanged});
//   EventBus::Global().Publish(evt);            // every handler now, each with its own copy
//   EventBus::Global().PublishQueued(evt, 2);   // by the driver's drain two frames later (< 1: next drain)
//   token.Dispose();
// Every handler subscribed when a publish starts gets the event once, whatever handlers subscribe or dispose
// meanwhile (a handler removed before its turn is skipped; one added during the walk is called in it). A
// handler that throws is logged and the others still get the event. Events falling due in the same drain
// arrive in publishing order. A token (and every copy of it) disposes its subscription once.
#include "engine/core/Delegate.h"
#include "game/framework/events/Event.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Nerith::Framework {

template <IsEvent T> using EventHandler = engine::Delegate<void(T&)>;

class EventBus;

class IQueuedEvent {
public:
    virtual ~IQueuedEvent() = default;
    virtual void Dispatch(EventBus& bus) = 0;
    // Resets the payload and hands the wrapper back to its type's pool.
    virtual void Clear(std::unique_ptr<IQueuedEvent> self) = 0;
};

namespace detail {
void logHandlerFault(const char* eventType, const char* what);
std::int32_t currentFrame();

// The handlers of one event type. Compiled once: the per-type parts are the two small functions below,
// so a new event type or a new Subscribe site adds little to a build.
class SubscriberList {
public:
    // Calls the handler with its own copy of the event.
    using Invoke = void (*)(const void* handler, const void* evt);
    using Equal = bool (*)(const void* a, const void* b);
    SubscriberList(Invoke invoke, Equal equal, const char* typeName);

    void Add(std::shared_ptr<const void> handler);
    void Remove(const void* handler);
    void Walk(const void* evt);
    int Count() const { return live_; }
    int Capacity() const { return static_cast<int>(items_.size()); }

private:
    void compact();

    Invoke invoke_;
    Equal equal_;
    const char* typeName_;
    std::vector<std::shared_ptr<const void>> items_;
    int count_ = 0;
    int live_ = 0;
    int walking_ = 0;
    bool holes_ = false;
};

template <IsEvent T> void invokeHandler(const void* handler, const void* evt) {
    T copy = *static_cast<const T*>(evt);
    (*static_cast<const EventHandler<T>*>(handler))(copy);
}
template <IsEvent T> bool sameHandler(const void* a, const void* b) {
    return *static_cast<const EventHandler<T>*>(a) == *static_cast<const EventHandler<T>*>(b);
}
} // namespace detail

template <IsEvent T> class QueuedEvent final : public IQueuedEvent {
public:
    static std::unique_ptr<IQueuedEvent> Get(const T& evt) {
        auto& pool = Pool();
        std::unique_ptr<QueuedEvent> q;
        if (!pool.empty()) {
            q = std::move(pool.back());
            pool.pop_back();
        } else {
            q.reset(new QueuedEvent);
        }
        q->payload_ = evt;
        return q;
    }
    void Dispatch(EventBus& bus) override;
    void Clear(std::unique_ptr<IQueuedEvent> self) override {
        payload_ = T{};
        self.release();
        Pool().emplace_back(this);
    }
    static std::size_t PoolSize() { return Pool().size(); }

private:
    QueuedEvent() = default;
    static std::vector<std::unique_ptr<QueuedEvent>>& Pool() {
        static std::vector<std::unique_ptr<QueuedEvent>> pool;
        return pool;
    }
    T payload_{};
};

class EventBus final : public IEventBus {
public:
    // The one bus of the process; made on first use (thread-safe).
    static EventBus& Global();

    template <IsEvent T> SubscriptionToken Subscribe(EventHandler<T> handler) {
        if (!handler) throw std::invalid_argument("handler");
        return Add(std::type_index(typeid(T)), std::make_shared<const EventHandler<T>>(std::move(handler)),
                   &detail::invokeHandler<T>, &detail::sameHandler<T>, typeid(T).name());
    }

    template <IsEvent T> void Publish(const T& evt) { Walk(std::type_index(typeid(T)), &evt); }

    // Main thread only (the wrapper pools have no lock).
    template <IsEvent T> void PublishQueued(const T& evt, std::int32_t delayFrames) {
        auto q = QueuedEvent<T>::Get(evt);
        if (delayFrames < 1) {
            std::lock_guard lock(queueMutex_);
            queue_.push_back(std::move(q));
            LowerDueFrame(kDueNow);
            anyQueued_ = true;
        } else {
            std::lock_guard lock(delayedMutex_);
            const std::int32_t due = detail::currentFrame() + delayFrames;
            delayed_.emplace_back(due, std::move(q));
            LowerDueFrame(due);
            anyQueued_ = true;
        }
    }

    // Moves due events to the ready queue and delivers everything queued; the driver calls it once a frame.
    void DrainQueued();
    // Up while any event waits, ready or delayed: the driver's wake flag. Written on the main thread only, as
    // queued publishing is.
    const bool* QueuedFlag() const { return &anyQueued_; }

    // For tests and diagnostics.
    template <IsEvent T> int SubscriberCount() const { return SubscriberCount(std::type_index(typeid(T))); }
    template <IsEvent T> int SubscriberCapacity() const { return SubscriberCapacity(std::type_index(typeid(T))); }
    // Events still waiting (ready or delayed).
    std::size_t PendingCount() const;
    // Drops every queued event; the driver does this when its engine goes away.
    void DropQueued();
    // Forgets every handler; the driver does this when its engine goes away, because the world's teardown runs
    // no component callbacks and a handler left behind would point into a destroyed component. Tokens of
    // forgotten handlers dispose as a no-op.
    void DropSubscriptions();

private:
    EventBus() = default;
    // Reached only through IEventBus, by tokens.
    void UnsubscribeInternal(std::type_index eventType, const void* handler) override;
    SubscriptionToken Add(std::type_index type, std::shared_ptr<const void> handler,
                          detail::SubscriberList::Invoke invoke, detail::SubscriberList::Equal equal,
                          const char* typeName);
    void Walk(std::type_index type, const void* evt);
    int SubscriberCount(std::type_index type) const;
    int SubscriberCapacity(std::type_index type) const;

    // The earliest frame whose drain has something to do (kDueNever: nothing queued), so a frame with nothing
    // due takes no lock. Lowered under the lock of the list that got the event; raised by the drain.
    static constexpr std::int32_t kDueNow = INT32_MIN;
    static constexpr std::int32_t kDueNever = INT32_MAX;
    void LowerDueFrame(std::int32_t frame) {
        if (frame < dueFrame_.load(std::memory_order_relaxed)) dueFrame_.store(frame, std::memory_order_release);
    }
    std::atomic<std::int32_t> dueFrame_{kDueNever};
    bool anyQueued_ = false;

    std::unordered_map<std::type_index, std::shared_ptr<detail::SubscriberList>> routes_;
    mutable std::mutex queueMutex_;
    std::deque<std::unique_ptr<IQueuedEvent>> queue_;
    mutable std::mutex delayedMutex_;
    std::vector<std::pair<std::int32_t, std::unique_ptr<IQueuedEvent>>> delayed_;
};

template <IsEvent T> void QueuedEvent<T>::Dispatch(EventBus& bus) { bus.Publish(payload_); }

} // namespace Nerith::Framework
