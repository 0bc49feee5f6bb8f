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

struct IEvent {};

template <class T>
concept IsEvent = std::is_class_v<T> && std::is_base_of_v<IEvent, T> && std::is_default_constructible_v<T> &&
                    std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>;

template <IsEvent T> using EventHandler = engine::Delegate<void(T&)>;

class IEventBus {
public:
    virtual ~IEventBus() = default;
    // What a token calls; handler points at the EventHandler<T> it was made with.
    virtual void UnsubscribeInternal(std::type_index eventType, const void* handler) = 0;
};

class SubscriptionToken {
public:
    SubscriptionToken() = default;   // the default token: Dispose does nothing
    void Dispose();
    bool IsValid() const { return state_ != nullptr; }

private:
    friend class EventBus;
    struct State {
        IEventBus* bus;
        std::type_index type;
        std::shared_ptr<const void> handler;
        bool disposed = false;
    };
    explicit SubscriptionToken(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

// Disposes its token when destroyed or replaced; for subscriptions that end with their owner.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(SubscriptionToken token) : token_(std::move(token)) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept : token_(std::exchange(o.token_, {})) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            token_.Dispose();
            token_ = std::exchange(o.token_, {});
        }
        return *this;
    }
    ~ScopedSubscription() { token_.Dispose(); }
    void Dispose() { std::exchange(token_, {}).Dispose(); }

private:
    SubscriptionToken token_;
};

class ISubscriberList {
public:
    virtual ~ISubscriberList() = default;
    virtual void Remove(const void* handler) = 0;
    virtual int Count() const = 0;
};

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
} // namespace detail

template <IsEvent T> class SubscriberList final : public ISubscriberList {
public:
    SubscriberList() { items_.resize(4); }

    void Add(std::shared_ptr<EventHandler<T>> h) {
        if (count_ == static_cast<int>(items_.size())) items_.resize(items_.size() * 2);
        items_[count_++] = std::move(h);
        ++live_;
    }

    void Remove(const void* handler) override {
        const auto& wanted = *static_cast<const EventHandler<T>*>(handler);
        for (int i = 0; i < count_; ++i) {
            if (!items_[i] || !(*items_[i] == wanted)) continue;
            --live_;
            if (walking_ > 0) {
                // A walk is running: leave a hole so nobody moves behind the walk; filled when it ends.
                items_[i].reset();
                holes_ = true;
            } else {
                items_[i] = std::move(items_[count_ - 1]);
                items_[--count_].reset();
            }
            return;
        }
    }

    int Count() const override { return live_; }
    int Capacity() const { return static_cast<int>(items_.size()); }

    void Walk(const T& evt) {
        ++walking_;
        struct Done {
            SubscriberList* self;
            ~Done() {
                if (--self->walking_ == 0 && self->holes_) self->compact();
            }
        } done{this};
        for (int i = 0; i < count_; ++i) {
            std::shared_ptr<EventHandler<T>> h = items_[i];
            if (!h) continue;
            T copy = evt;
            try {
                (*h)(copy);
            } catch (const std::exception& e) {
                detail::logHandlerFault(typeid(T).name(), e.what());
            } catch (...) {
                detail::logHandlerFault(typeid(T).name(), "non-exception");
            }
        }
    }

private:
    void compact() {
        holes_ = false;
        for (int i = 0; i < count_;) {
            if (items_[i]) {
                ++i;
                continue;
            }
            items_[i] = std::move(items_[count_ - 1]);
            items_[--count_].reset();
        }
    }

    std::vector<std::shared_ptr<EventHandler<T>>> items_;
    int count_ = 0;
    int live_ = 0;
    int walking_ = 0;
    bool holes_ = false;
};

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
        auto h = std::make_shared<EventHandler<T>>(std::move(handler));
        auto& route = routes_[std::type_index(typeid(T))];
        if (!route) route = std::make_shared<SubscriberList<T>>();
        static_cast<SubscriberList<T>&>(*route).Add(h);
        return SubscriptionToken(std::make_shared<SubscriptionToken::State>(
            SubscriptionToken::State{this, std::type_index(typeid(T)), std::shared_ptr<const void>(h), false}));
    }

    template <IsEvent T> void Publish(const T& evt) {
        auto it = routes_.find(std::type_index(typeid(T)));
        if (it == routes_.end()) return;
        auto list = it->second;   // keeps the list alive if the walk empties its route
        static_cast<SubscriberList<T>&>(*list).Walk(evt);
    }

    // Main thread only (the wrapper pools have no lock).
    template <IsEvent T> void PublishQueued(const T& evt, std::int32_t delayFrames) {
        auto q = QueuedEvent<T>::Get(evt);
        if (delayFrames < 1) {
            std::lock_guard lock(queueMutex_);
            queue_.push_back(std::move(q));
        } else {
            std::lock_guard lock(delayedMutex_);
            delayed_.emplace_back(detail::currentFrame() + delayFrames, std::move(q));
        }
    }

    // Moves due events to the ready queue and delivers everything queued; the driver calls it once a frame.
    void DrainQueued();

    // For tests and diagnostics.
    template <IsEvent T> int SubscriberCount() const {
        auto it = routes_.find(std::type_index(typeid(T)));
        return it == routes_.end() ? 0 : it->second->Count();
    }
    template <IsEvent T> int SubscriberCapacity() const {
        auto it = routes_.find(std::type_index(typeid(T)));
        return it == routes_.end() ? 0 : static_cast<const SubscriberList<T>&>(*it->second).Capacity();
    }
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

    std::unordered_map<std::type_index, std::shared_ptr<ISubscriberList>> routes_;
    mutable std::mutex queueMutex_;
    std::deque<std::unique_ptr<IQueuedEvent>> queue_;
    mutable std::mutex delayedMutex_;
    std::vector<std::pair<std::int32_t, std::unique_ptr<IQueuedEvent>>> delayed_;
};

template <IsEvent T> void QueuedEvent<T>::Dispatch(EventBus& bus) { bus.Publish(payload_); }

} // namespace Nerith::Framework
