/*
 * Checks the global event bus: direct publishing, changes to the subscriber list during a publish,
 * and queued events delivered as the engine steps its frames. The bus outlives each test, so
 * handlers are held by tokens or scoped subscriptions that let go at the end, and several tests
 * check that the subscriber count is back at zero. The queued tests share a fixture that notes the
 * frame and value of each delivery, which makes the timing visible as pairs.
 */
#include "game/framework/events/EventBus.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Nerith::Framework;

namespace {
struct Ping : IEvent {
    int value = 0;
};
struct Other : IEvent {};

EventBus& bus() { return EventBus::Global(); }

// Subscribes a named recorder; the tokens are disposed at the end of each test.
struct Recorder {
    std::vector<std::string> calls;
    std::vector<SubscriptionToken> tokens;
    std::function<void(const std::string&)> onCall;

    SubscriptionToken add(const std::string& name) {
        // The handler keeps a pointer to this recorder, so the recorder must stay in place until
        // its tokens are disposed. The name is noted before onCall runs, so a handler that removes
        // itself still shows up in calls.
        auto t = bus().Subscribe<Ping>([this, name](const Ping&) {
            calls.push_back(name);
            if (onCall) onCall(name);
        });
        tokens.push_back(t);
        return t;
    }
    ~Recorder() {
        // Some tokens may have been disposed by the test already; a second Dispose does nothing.
        for (auto& t : tokens) t.Dispose();
    }
};
} // namespace

TEST(EventBus, EachHandlerGetsItsOwnCopy) {
    std::vector<int> seen;
    // Taking the event by non-const reference lets the handler write to it. The 99 must reach
    // neither the second handler nor the publisher's evt.
    ScopedSubscription a = bus().Subscribe<Ping>([&](Ping& p) {
        seen.push_back(p.value);
        p.value = 99;
    });
    ScopedSubscription b = bus().Subscribe<Ping>([&](Ping& p) { seen.push_back(p.value); });
    Ping evt;
    evt.value = 7;
    bus().Publish(evt);
    EXPECT_EQ(seen, (std::vector<int>{7, 7}));
    EXPECT_EQ(evt.value, 7);
}

TEST(EventBus, NullHandlerIsAnArgumentError) {
    // The throw comes before anything is added, so the count stays at 0.
    EXPECT_THROW(bus().Subscribe<Ping>(EventHandler<Ping>{}), std::invalid_argument);
    EXPECT_EQ(bus().SubscriberCount<Ping>(), 0);
}

// Changes of the list while a publish walks it: nobody subscribed at the start is skipped unless removed
// before its turn, and handlers added during the walk are called in it.
TEST(EventBus, ListChangesDuringPublish) {
    struct Case {
        const char* name;
        std::function<void(Recorder&, std::vector<SubscriptionToken>&)> setup;
        // The calls expected in the publish during which the list changes, and in the one after
        // it.
        std::vector<std::string> first, second;
    };
    std::vector<Case> cases = {
        {"A disposes itself",
         [](Recorder& r, std::vector<SubscriptionToken>& t) {
             // t is the loop's vector, still alive whenever the hook runs. Removing A lets B and C
             // have their turn in this walk, but the next one runs C, B: the last entry has taken
             // the free place, so subscribing order isn't kept after a removal.
             r.onCall = [&t](const std::string& n) {
                 if (n == "A") t[0].Dispose();
             };
         },
         {"A", "B", "C"},
         {"C", "B"}},
        {"B disposes A (already called)",
         [](Recorder& r, std::vector<SubscriptionToken>& t) {
             r.onCall = [&t](const std::string& n) {
                 if (n == "B") t[0].Dispose();
             };
         },
         {"A", "B", "C"},
         {"C", "B"}},
        {"A disposes C (not yet called)",
         [](Recorder& r, std::vector<SubscriptionToken>& t) {
             // C sits behind A in the walk and is gone before its turn, so it misses even the
             // current publish.
             r.onCall = [&t](const std::string& n) {
                 if (n == "A") t[2].Dispose();
             };
         },
         {"A", "B"},
         {"A", "B"}},
        {"C disposes itself (last)",
         [](Recorder& r, std::vector<SubscriptionToken>& t) {
             r.onCall = [&t](const std::string& n) {
                 if (n == "C") t[2].Dispose();
             };
         },
         {"A", "B", "C"},
         {"A", "B"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        std::vector<SubscriptionToken> t{r.add("A"), r.add("B"), r.add("C")};
        // The hooks index t, so they are installed after the three subscriptions exist.
        c.setup(r, t);
        bus().Publish(Ping{});
        EXPECT_EQ(r.calls, c.first);
        r.calls.clear();
        // The hook is still in place: in the second case B disposes A's token once more, without
        // effect.
        bus().Publish(Ping{});
        EXPECT_EQ(r.calls, c.second);
    }
    EXPECT_EQ(bus().SubscriberCount<Ping>(), 0);
}

TEST(EventBus, SubscriberAddedDuringWalkIsCalledAndListGrows) {
    Recorder r;
    // Four handlers fill the starting capacity, so the fifth has to make the list grow, here to 8.
    for (const char* n : {"1", "2", "3", "4"}) r.add(n);
    EXPECT_EQ(bus().SubscriberCapacity<Ping>(), 4);
    bool added = false;
    r.onCall = [&](const std::string& n) {
        // The addition is made by the last handler, when the walk is about to end, and "5" is
        // still reached.
        if (n == "4" && !added) {
            added = true;
            r.add("5");
        }
    };
    bus().Publish(Ping{});
    EXPECT_EQ(r.calls, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(bus().SubscriberCapacity<Ping>(), 8);
}

TEST(EventBus, DisposeRemovesOneSubscriptionOnce) {
    int calls = 0;
    auto handler = [&](const Ping&) { ++calls; };
    EventHandler<Ping> h(handler);
    // Equal handlers are not merged: each Subscribe makes a subscription of its own, so one
    // publish counts 2.
    auto t1 = bus().Subscribe<Ping>(h);
    auto t2 = bus().Subscribe<Ping>(h);
    bus().Publish(Ping{});
    EXPECT_EQ(calls, 2);

    // A copied token stands for the same subscription. If a repeated Dispose removed any equal
    // handler instead, it would take t2's as well and the next publish would count 0 rather than
    // 1.
    auto copy = t1;
    t1.Dispose();
    t1.Dispose();
    copy.Dispose();   // the same subscription: nothing more
    calls = 0;
    bus().Publish(Ping{});
    EXPECT_EQ(calls, 1);

    t2.Dispose();
    calls = 0;
    bus().Publish(Ping{});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bus().SubscriberCount<Ping>(), 0);

    // A token made without Subscribe is invalid, and disposing it is allowed.
    SubscriptionToken none;
    none.Dispose();
    none.Dispose();
    EXPECT_FALSE(none.IsValid());

    // The route went away with its last handler; a new one starts a fresh list.
    ScopedSubscription again = bus().Subscribe<Ping>(h);
    EXPECT_EQ(bus().SubscriberCapacity<Ping>(), 4);
}

TEST(EventBus, MemberHandlersAreEqualBySameObjectAndFunction) {
    struct Page {
        int hits = 0;
        void OnPing(const Ping&) { ++hits; }
    } page;
    // Both handlers name the same object and function, yet both are called, and each token takes
    // away one of them.
    auto t1 = bus().Subscribe<Ping>({&page, &Page::OnPing});
    auto t2 = bus().Subscribe<Ping>({&page, &Page::OnPing});
    bus().Publish(Ping{});
    EXPECT_EQ(page.hits, 2);
    t1.Dispose();
    t2.Dispose();
    EXPECT_EQ(bus().SubscriberCount<Ping>(), 0);
}

TEST(EventBus, ThrowingHandlerIsLoggedAndOthersStillReceive) {
    engine::LogCapture log;
    std::vector<int> seen;
    ScopedSubscription a = bus().Subscribe<Ping>([&](const Ping& p) { seen.push_back(p.value); });
    ScopedSubscription b = bus().Subscribe<Ping>([](const Ping&) { throw std::runtime_error("bad handler"); });
    // Subscribed after the throwing handler, so the -3 shows that the walk went on past the
    // exception.
    ScopedSubscription c = bus().Subscribe<Ping>([&](const Ping& p) { seen.push_back(-p.value); });
    Ping p;
    p.value = 3;
    bus().Publish(p);
    EXPECT_EQ(seen, (std::vector<int>{3, -3}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Exception, "bad handler"));
}

TEST(EventBus, NestedPublishRunsAFullInnerWalk) {
    std::vector<std::string> seen;
    ScopedSubscription a = bus().Subscribe<Ping>([&](const Ping& p) {
        seen.push_back("A" + std::to_string(p.value));
        // Only the outer event publishes again; without this test the handler would call itself
        // without end.
        if (p.value == 0) {
            Ping inner;
            inner.value = 1;
            bus().Publish(inner);
        }
    });
    ScopedSubscription b = bus().Subscribe<Ping>([&](const Ping& p) { seen.push_back("B" + std::to_string(p.value)); });
    bus().Publish(Ping{});
    // The inner publish finishes inside A's call, so A1 and B1 come before B has seen the outer
    // event.
    EXPECT_EQ(seen, (std::vector<std::string>{"A0", "A1", "B1", "B0"}));
}

// The handler of sub reads the frame count from h. Since sub is declared last it is released
// first, while the harness still exists.
class EventBusQueued : public ::testing::Test {
protected:
    engine::Harness h;
    std::vector<std::pair<int, int>> got;   // (frame, value)
    ScopedSubscription sub = bus().Subscribe<Ping>(
        [this](const Ping& p) { got.emplace_back(h.engine().time().frameCount, p.value); });

    void queue(int value, int delay) {
        Ping p;
        p.value = value;
        bus().PublishQueued(p, delay);
    }
};

TEST_F(EventBusQueued, DelaysCountWholeFrames) {
    h.step(100);
    // Queued at frame 100, delays of 0, -3 and 1 all arrive at 101, the next frame stepped, and a
    // delay of 2 at 102. The negative delay counts as 0: it keeps its place behind the event
    // queued before it.
    queue(0, 0);
    queue(-3, -3);
    queue(2, 2);
    queue(1, 1);
    h.step(3);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{101, 0}, {101, -3}, {101, 1}, {102, 2}}));
    EXPECT_EQ(bus().PendingCount(), 0u);
}

TEST_F(EventBusQueued, SameFrameSameDelayKeepsPublishingOrder) {
    h.step(5);
    queue(1, 1);
    queue(2, 1);
    // The undelayed events overtake the earlier ones although all four arrive at frame 6: they
    // were due at 5, the others at 6. Among equal due frames the publishing order decides.
    queue(3, 0);
    queue(4, 0);
    h.step(2);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{6, 3}, {6, 4}, {6, 1}, {6, 2}}));
}

TEST_F(EventBusQueued, EventQueuedDuringDrainWithoutDelayArrivesInTheSameDrain) {
    // The Ping is queued while the drain is delivering Other at frame 2, and it still arrives at
    // 2, not 3.
    ScopedSubscription chain = bus().Subscribe<Other>([this](const Other&) { queue(9, 0); });
    h.step(1);
    bus().PublishQueued(Other{}, 0);
    h.step(1);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{2, 9}}));
}

// Frames with nothing due skip the drain: a short delay queued after a long one, or a delay queued by a handler
// during a drain, must still arrive on its own frame.
TEST_F(EventBusQueued, EachDelayedEventArrivesOnItsFrameWhateverWasQueuedBefore) {
    // Other arrives at 10 + 2 = 12 and queues a Ping with a delay of 2, counted from that frame:
    // it is seen at 14.
    ScopedSubscription chain = bus().Subscribe<Other>([this](const Other&) { queue(7, 2); });
    h.step(10);
    queue(3, 3);
    queue(1, 1);
    bus().PublishQueued(Other{}, 2);
    h.step(6);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{11, 1}, {13, 3}, {14, 7}}));
    EXPECT_EQ(bus().PendingCount(), 0u);
}

TEST_F(EventBusQueued, ThrowDuringDrainDoesNotHoldBackTheRest) {
    // The fixture's handler was subscribed earlier, so it notes value 1 before this one throws.
    ScopedSubscription thrower = bus().Subscribe<Ping>([](const Ping& p) {
        if (p.value == 1) throw std::runtime_error("drain fault");
    });
    h.step(1);
    queue(1, 0);
    queue(2, 0);
    h.step(1);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Exception, "drain fault"));
    h.step(1);
    EXPECT_EQ(got.size(), 2u);   // the faulted event is not delivered again
}

TEST(EventBusDriver, EngineEndDropsEventsStillQueued) {
    int calls = 0;
    ScopedSubscription sub = bus().Subscribe<Ping>([&](const Ping&) { ++calls; });
    {
        engine::Harness first;
        first.step(1);
        bus().PublishQueued(Ping{}, 5);
        // Even the undelayed event stays pending, because no frame is stepped before the harness
        // ends.
        bus().PublishQueued(Ping{}, 0);
        EXPECT_EQ(bus().PendingCount(), 2u);
    }
    EXPECT_EQ(bus().PendingCount(), 0u);
    engine::Harness second;
    // Ten frames go well past the longest delay of 5, and sub is still subscribed, so zero calls
    // means that the events were dropped and not merely late.
    second.step(10);
    EXPECT_EQ(calls, 0);
}
