/*
 * Covers event channels, which hand a raised event to their own listeners and then, unless told
 * otherwise, to the global bus, and the listener components that answer with wired responses. A
 * wired response names a target component and one of its methods, looked up through the type
 * registry that the fixture fills. The two kinds of listener differ in where they register: one
 * subscribes to the bus and hears its event type from anywhere, the other registers with one
 * channel.
 */
#include "game/framework/events/channels/EventChannel.h"

#include "engine/data/Describe.h"
#include "engine/data/Json.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/framework/events/EventBus.h"

#include <gtest/gtest.h>

using namespace Nerith::Framework;

namespace {
struct Hit : IEvent {
    int n = 0;
};
using HitChannel = EventChannelSO<Hit>;

// A wired target: its methods are what designers connect responses to.
struct Counter : engine::Behaviour {
    int calls = 0;
    int last = 0;
    void Bump() { ++calls; }
    void Take(int v) {
        ++calls;
        last = v;
    }
    // Responses find a method by its text, so the names given here must match those passed to
    // wire.
    static void describe(engine::data::Describe<Counter>& d) { d.method("Bump", &Counter::Bump).method("Take", &Counter::Take); }
};

struct ChannelTest : ::testing::Test {
    engine::Harness h;
    ChannelTest() {
        auto& r = engine::data::TypeRegistry::instance();
        // Counter must be registered before a response can call its methods by name.
        r.add<Counter>("ChannelTestCounter");
        RegisterEventChannelTypes(r);
    }
    Counter* counter() { return engine::world().createObject("target")->addComponent<Counter>(); }
    // Builds a response with a single call: the given method on the given component.
    static engine::data::EventList wire(Counter* c, const char* method) {
        engine::data::EventList list;
        list.calls.push_back({engine::Ref<engine::Object>(c), method, nullptr});
        return list;
    }
};
} // namespace

TEST_F(ChannelTest, RaiseCallsLocalListenersInOrderThenTheBus) {
    HitChannel channel;
    std::vector<std::string> seen;
    // The key gives the delegate an identity, by which UnregisterListener finds it later. The
    // plain lambda below has none given and stays registered.
    auto a = engine::Delegate<void(Hit&)>(engine::DelegateKey{nullptr, "a"}, [&](Hit& e) {
        seen.push_back("a" + std::to_string(e.n));
        e.n = 100;   // a copy: the next listener and the bus see the raised value
    });
    channel.RegisterListener(a);
    channel.RegisterListener([&](Hit& e) { seen.push_back("b" + std::to_string(e.n)); });
    ScopedSubscription bus = EventBus::Global().Subscribe<Hit>([&](const Hit& e) { seen.push_back("bus" + std::to_string(e.n)); });
    Hit e;
    e.n = 1;
    channel.Raise(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "bus1"}));

    seen.clear();
    // With the global part off and a removed, only b is left to hear the second raise.
    channel._alsoPublishGlobal = false;
    channel.UnregisterListener(a);
    channel.Raise(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"b1"}));
}

TEST_F(ChannelTest, ThrowingLocalListenerStopsTheRaise) {
    HitChannel channel;
    int later = 0, onBus = 0;
    // The exception leaves Raise itself, so neither the second listener nor the bus is reached.
    // Handlers on the bus are treated differently: there an exception is logged and the walk goes
    // on.
    channel.RegisterListener([](Hit&) { throw std::runtime_error("listener broke"); });
    channel.RegisterListener([&](Hit&) { ++later; });
    ScopedSubscription bus = EventBus::Global().Subscribe<Hit>([&](const Hit&) { ++onBus; });
    EXPECT_THROW(channel.Raise(Hit{}), std::runtime_error);
    EXPECT_EQ(later + onBus, 0);
}

TEST_F(ChannelTest, UnregisterRemovesTheMostRecentEqualAddition) {
    HitChannel channel;
    int calls = 0;
    auto l = engine::Delegate<void(Hit&)>(engine::DelegateKey{&calls, "l"}, [&](Hit&) { ++calls; });
    channel.RegisterListener(l);
    // The same delegate may be registered twice and is then called twice; each unregistering takes
    // away one, so the count goes 2, 1, 0.
    channel.RegisterListener(l);
    channel.Raise(Hit{});
    EXPECT_EQ(calls, 2);
    channel.UnregisterListener(l);
    EXPECT_EQ(channel.ListenerCount(), 1);
    channel.UnregisterListener(l);
    channel.UnregisterListener(l);   // none left: nothing
    EXPECT_EQ(channel.ListenerCount(), 0);
}

TEST_F(ChannelTest, RaiseBoxedOfTheWrongTypeCallsNobody) {
    IntEventChannelSO channel;
    int calls = 0;
    channel.RegisterListener([&](ValueEvent<int>&) { ++calls; });
    // The box must hold the channel's own event type. A string isn't converted, and the cast fails
    // before a listener is called.
    EXPECT_THROW(channel.RaiseBoxed(std::any(std::string("5"))), std::bad_any_cast);
    EXPECT_EQ(calls, 0);
    channel.RaiseBoxed(std::any(ValueEvent<int>(5)));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(channel.EventType(), std::type_index(typeid(ValueEvent<int>)));
}

TEST_F(ChannelTest, BusListenerHearsEveryChannelOfItsTypeAndCode) {
    HitChannel wired, other;
    auto* target = counter();
    auto* listener = engine::world().createObject("listener")->addComponent<EventListenerBase<Hit>>();
    // A listener registers when it is enabled, so it is switched off while its channel and
    // response are set and picks them up when switched on again.
    listener->setEnabled(false);
    listener->channel = &wired;
    listener->response = wire(target, "Bump");
    listener->setEnabled(true);
    other.Raise(Hit{});
    EventBus::Global().Publish(Hit{});
    wired.Raise(Hit{});
    // One call each from the other channel, the direct publish and the wired channel: the
    // component listens on the bus, where the three look alike.
    EXPECT_EQ(target->calls, 3);
    listener->setEnabled(false);
    wired.Raise(Hit{});
    EXPECT_EQ(target->calls, 3);
    EXPECT_EQ(EventBus::Global().SubscriberCount<Hit>(), 0);
}

TEST_F(ChannelTest, ValueListenerHandsTheValueToItsResponseAndNeedsAChannel) {
    IntEventChannelSO channel;
    auto* target = counter();
    auto* listener = engine::world().createObject("value")->addComponent<IntEventListener>();
    listener->setEnabled(false);
    listener->response = wire(target, "Take");
    // Registering happens only at the moment of enabling, so setting the channel later needs
    // another switch off and on.
    listener->setEnabled(true);   // no channel: nothing registered
    listener->setEnabled(false);
    listener->channel = &channel;
    listener->setEnabled(true);
    channel.Raise(ValueEvent<int>(7));
    EXPECT_EQ(target->last, 7);
    // Unlike the bus listener, this one sits in the channel's own list, and disabling takes it out
    // again.
    EXPECT_EQ(channel.ListenerCount(), 1);
    listener->setEnabled(false);
    EXPECT_EQ(channel.ListenerCount(), 0);

    VoidEventChannelSO signal;
    auto* voidListener = engine::world().createObject("void")->addComponent<VoidEventListener>();
    voidListener->setEnabled(false);
    voidListener->channel = &signal;
    voidListener->response = wire(target, "Bump");
    voidListener->setEnabled(true);
    signal.Raise(VoidEvent{});
    // One call came from Take with the value 7, the other from Bump through the void channel.
    EXPECT_EQ(target->calls, 2);
}

TEST(ValueEvent, TextForms) {
    EXPECT_EQ(ValueEvent<int>(5).ToString(), "5");
    EXPECT_EQ(ValueEvent<std::string>("hi").ToString(), "hi");
    // Booleans are written with a capital letter, vectors with two decimals for each part, and an
    // empty reference as null.
    EXPECT_EQ(ValueEvent<bool>(true).ToString(), "True");
    EXPECT_EQ(ValueEvent<float>(1.5f).ToString(), "1.5");
    EXPECT_EQ(ValueEvent<engine::Ref<engine::GameObject>>().ToString(), "null");
    EXPECT_EQ(ValueEvent<glm::vec2>(glm::vec2(1, 2.5f)).ToString(), "(1.00, 2.50)");
}
