/*
 * Posts callbacks to the main thread, from a worker thread and from the test itself, and steps a
 * Harness to see in which frame they run. A step runs what was queued before its drain began, in
 * posting order, and a callback that throws is logged without holding up the next.
 */
#include "engine/async/MainThread.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

TEST(MainThread, PostsRunInOrderAtDispatcherAndDrainPostsWaitAFrame) {
    Harness h;
    std::vector<std::string> seen;
    auto sys = h.engine().addSystem(FramePoint::TasksFrameStart, "before", [&] { seen.push_back("frame"); });
    std::thread worker([&] {
        EXPECT_FALSE(mainthread::isMainThread());
        mainthread::post([&] {
            EXPECT_TRUE(mainthread::isMainThread());
            seen.push_back("a");
            mainthread::post([&] { seen.push_back("c"); });
        });
        mainthread::post([&] { seen.push_back("b"); });
    });
    // Joining first makes sure that both posts are queued when the frame runs.
    worker.join();
    h.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"frame", "a", "b"}));
    h.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"frame", "a", "b", "frame", "c"}));
}

TEST(MainThread, ThrowingCallbackIsLoggedAndOthersRun) {
    Harness h;
    bool ran = false;
    mainthread::post([] { throw std::runtime_error("boom"); });
    mainthread::post([&] { ran = true; });
    h.step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "boom"));
}
