#pragma once
// What an event and a subscription are, without the bus: event headers and classes that hold their
// subscriptions include this; code that publishes or subscribes includes EventBus.h.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace Nerith::Framework {

struct IEvent {};

template <class T>
concept IsEvent = std::is_class_v<T> && std::is_base_of_v<IEvent, T> && std::is_default_constructible_v<T> &&
                    std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>;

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

} // namespace Nerith::Framework
