// Tasks that outlive their objects: a member coroutine ends with its behaviour however it was started, and a
// cancel callback that throws anything is logged without ending the program.
#include "engine/async/Task.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

int g_resumed = 0;

struct Waiter : Behaviour {
    std::vector<int> written; // freed with the behaviour: a late resumption writes into freed memory
    Task<void> waitThenWrite() {
        co_await loop::delay(0.05);
        written.push_back(1);
        ++g_resumed;
        co_await loop::nextFrame();
        written.push_back(2);
        ++g_resumed;
    }
    Task<int> constWait() const {
        co_await loop::nextFrame();
        co_await loop::nextFrame();
        ++g_resumed;
        co_return static_cast<int>(written.size());
    }
};

struct TaskLifetime : ::testing::Test {
    Harness h;
    Waiter *waiter() { return world().createObject("W")->addComponent<Waiter>(); }
    void SetUp() override { g_resumed = 0; }
};

TEST_F(TaskLifetime, AForgottenMemberTaskNeverResumesIntoItsDestroyedBehaviour) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "destroyImmediate" : "destroy");
        g_resumed = 0;
        Waiter *w = waiter();
        w->waitThenWrite().forget(); // the bare form: no startTask, no owner in scope
        w->constWait().forget();
        h.step(); // both wait on (the const one needs a second frame)
        const int before = g_resumed;
        if (immediate)
            world().destroyImmediate(&w->gameObject());
        else
            world().destroy(&w->gameObject());
        h.step(20);
        EXPECT_EQ(g_resumed, before);
        EXPECT_EQ(h.log().count(LogLevel::Exception), 0);
    }
}

TEST_F(TaskLifetime, AKeptBehavioursMemberTaskRunsToItsEndAndAnObservedOneEndsCancelled) {
    Waiter *kept = waiter();
    Task<void> t = kept->waitThenWrite();
    h.step(20);
    EXPECT_TRUE(t.isSucceeded());
    EXPECT_EQ(kept->written, (std::vector<int>{1, 2}));

    Waiter *gone = waiter();
    Task<int> c = gone->constWait();
    world().destroyImmediate(&gone->gameObject());
    h.step(20);
    EXPECT_TRUE(c.isCancelled());
    EXPECT_EQ(g_resumed, 2);
}

TEST_F(TaskLifetime, ACancelCallbackThrowingAnythingIsLoggedAndTheOthersRun) {
    CancellationSource src;
    std::vector<int> ran;
    src.token().onCancel([] { throw 7; });
    src.token().onCancel([&] { ran.push_back(1); });
    src.token().onCancel([] { throw std::runtime_error("broke"); });
    src.token().onCancel([&] { ran.push_back(2); });
    src.cancel();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(h.log().count(LogLevel::Exception), 2);
    // Registered after the cancel, it runs at once, caught the same way.
    EXPECT_NO_THROW(src.token().onCancel([] { throw 8; }));
    EXPECT_EQ(h.log().count(LogLevel::Exception), 3);
}

} // namespace
