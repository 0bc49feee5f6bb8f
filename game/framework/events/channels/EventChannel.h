#pragma once
// Event channels let designers connect scene objects through events without code. A channel is a settings
// asset that can be raised; it calls its local listeners in the order they were added, then (unless
// _alsoPublishGlobal is cleared) publishes the event on EventBus::Global(). A local listener that throws
// stops the raise. Listener components react: EventListenerBase<T> to every event of its type on the bus
// (while its channel is set), the value and void listeners to their own channel only.
// RegisterEventChannelTypes makes every channel and listener loadable from content files.
#include "engine/core/Delegate.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/Values.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/framework/events/EventBus.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine::data {
class TypeRegistry;
}

namespace Nerith::Framework {

class IEventChannel {
public:
    virtual ~IEventChannel() = default;
    // The event as an untyped value; one of another type throws std::bad_any_cast before anything is called.
    virtual void RaiseBoxed(const std::any& evt) = 0;
};

class EventChannelBaseSO : public engine::data::SettingsAsset, public IEventChannel {
public:
    virtual std::type_index EventType() const = 0;
};

template <IsEvent T> class EventChannelSO : public EventChannelBaseSO {
public:
    using Listener = engine::Delegate<void(T&)>;

    bool _alsoPublishGlobal = true;

    std::type_index EventType() const override { return std::type_index(typeid(T)); }

    // Added more than once: called once per addition.
    void RegisterListener(Listener callback) {
        if (!callback) return;
        auto next = std::make_shared<std::vector<Listener>>(*listeners_);
        next->push_back(std::move(callback));
        listeners_ = std::move(next);
    }
    // Removes the most recent addition of an equal callable (same function on the same object).
    void UnregisterListener(const Listener& callback) {
        for (auto i = listeners_->size(); i-- > 0;) {
            if (!((*listeners_)[i] == callback)) continue;
            auto next = std::make_shared<std::vector<Listener>>(*listeners_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            listeners_ = std::move(next);
            return;
        }
    }
    int ListenerCount() const { return static_cast<int>(listeners_->size()); }

    void Raise(const T& evnt) {
        auto snapshot = listeners_;   // a raise sees the list as it was when it began
        for (const auto& l : *snapshot) {
            T copy = evnt;
            l(copy);
        }
        if (_alsoPublishGlobal) EventBus::Global().Publish(evnt);
    }
    void RaiseBoxed(const std::any& boxed) override { Raise(std::any_cast<const T&>(boxed)); }

    template <class D> static void describe(D& d) {
        d.template base<engine::data::SettingsAsset>().field("_alsoPublishGlobal", &EventChannelSO::_alsoPublishGlobal);
    }

private:
    std::shared_ptr<const std::vector<Listener>> listeners_ = std::make_shared<std::vector<Listener>>();
};

struct VoidEvent : IEvent {};

namespace detail {
std::string ValueText(bool v);
std::string ValueText(int v);
std::string ValueText(float v);
std::string ValueText(const std::string& v);
std::string ValueText(const glm::vec2& v);
std::string ValueText(const glm::vec3& v);
std::string ValueText(const glm::quat& v);
std::string ObjectText(const engine::Object* o);
template <class T> std::string ValueText(const engine::Ref<T>& r) { return ObjectText(r.get()); }
// Invokes wired calls; a call written without an argument is given the event's value when it has a data form.
void InvokeWithValue(const engine::data::EventList& response, const engine::data::Json* value);
engine::data::Json ValueJson(bool v);
engine::data::Json ValueJson(int v);
engine::data::Json ValueJson(float v);
engine::data::Json ValueJson(const std::string& v);
engine::data::Json ValueJson(const glm::vec2& v);
engine::data::Json ValueJson(const glm::vec3& v);
engine::data::Json ValueJson(const glm::quat& v);
} // namespace detail

template <class T> struct ValueEvent : IEvent {
    T Value{};
    ValueEvent() = default;
    explicit ValueEvent(T v) : Value(std::move(v)) {}
    // "null" when the value is absent (a missing object), else the value's own text.
    std::string ToString() const { return detail::ValueText(Value); }
};

template <class T> class ValueEventChannelSO : public EventChannelSO<ValueEvent<T>> {
public:
    template <class D> static void describe(D& d) { d.template base<EventChannelSO<ValueEvent<T>>>(); }
};

class VoidEventChannelSO : public EventChannelSO<VoidEvent> {
public:
    template <class D> static void describe(D& d) { d.template base<EventChannelSO<VoidEvent>>(); }
};

// Reacts to every event of type T on the bus while enabled with a channel set.
template <IsEvent T> class EventListenerBase : public engine::Behaviour {
public:
    engine::Ref<EventChannelSO<T>> channel;
    engine::data::EventList response;

    void onEnable() override {
        if (!channel) return;
        _token = EventBus::Global().Subscribe<T>(
            EventHandler<T>(engine::DelegateKey{this, "response"}, [this](T&) { response.invoke(); }));
    }
    void onDisable() override { std::exchange(_token, {}).Dispose(); }

    template <class D> static void describe(D& d) {
        d.template base<engine::Behaviour>()
            .field("channel", &EventListenerBase::channel)
            .field("response", &EventListenerBase::response);
    }

private:
    SubscriptionToken _token;
};

// Reacts to its own channel only, handing the event's value to the wired calls.
template <class T> class ValueEventListenerBase : public engine::Behaviour {
public:
    using Handler = typename EventChannelSO<ValueEvent<T>>::Listener;

    engine::Ref<ValueEventChannelSO<T>> channel;
    engine::data::EventList response;
    // Code may listen too; called with the value after the wired calls.
    std::vector<engine::Delegate<void(const T&)>> codeResponse;

    void onEnable() override {
        if (!channel) return;
        _handler = Handler(engine::DelegateKey{this, "HandleEvent"}, [this](ValueEvent<T>& e) { HandleEvent(e); });
        channel->RegisterListener(_handler);
    }
    void onDisable() override {
        if (channel && _handler) channel->UnregisterListener(_handler);
    }
    void HandleEvent(const ValueEvent<T>& evt) {
        if constexpr (requires { detail::ValueJson(evt.Value); }) {
            auto j = detail::ValueJson(evt.Value);
            detail::InvokeWithValue(response, &j);
        } else {
            detail::InvokeWithValue(response, nullptr);
        }
        for (auto& c : std::vector(codeResponse)) c(evt.Value);
    }

    template <class D> static void describe(D& d) {
        d.template base<engine::Behaviour>()
            .field("channel", &ValueEventListenerBase::channel)
            .field("response", &ValueEventListenerBase::response);
    }

private:
    Handler _handler;
};

class VoidEventListener : public engine::Behaviour {
public:
    engine::Ref<VoidEventChannelSO> channel;
    engine::data::EventList response;

    void onEnable() override;
    void onDisable() override;

    template <class D> static void describe(D& d) {
        d.template base<engine::Behaviour>()
            .field("channel", &VoidEventListener::channel)
            .field("response", &VoidEventListener::response);
    }

private:
    EventChannelSO<VoidEvent>::Listener _handler;
};

#define HH_VALUE_CHANNEL(Name, Type)                                                                                   \
    class Name##EventChannelSO final : public ValueEventChannelSO<Type> {                                              \
    public:                                                                                                            \
        template <class D> static void describe(D& d) { d.template base<ValueEventChannelSO<Type>>(); }                \
    };                                                                                                                 \
    class Name##EventListener final : public ValueEventListenerBase<Type> {                                            \
    public:                                                                                                            \
        template <class D> static void describe(D& d) { d.template base<ValueEventListenerBase<Type>>(); }             \
    };

HH_VALUE_CHANNEL(Bool, bool)
HH_VALUE_CHANNEL(Float, float)
HH_VALUE_CHANNEL(GameObject, engine::Ref<engine::GameObject>)
HH_VALUE_CHANNEL(Int, int)
HH_VALUE_CHANNEL(Quaternion, glm::quat)
HH_VALUE_CHANNEL(String, std::string)
HH_VALUE_CHANNEL(Transform, engine::Ref<engine::Transform>)
HH_VALUE_CHANNEL(Vector2, glm::vec2)
HH_VALUE_CHANNEL(Vector3, glm::vec3)
#undef HH_VALUE_CHANNEL

// Registers every channel and listener class under its own name.
void RegisterEventChannelTypes(engine::data::TypeRegistry& registry);

} // namespace Nerith::Framework
