/*
 * Covers the engine's clock, start-up order, notifications and log. A Harness with a controllable
 * clock steps frames of known length, so deltas can be compared with exact figures. Several tests
 * append a word to a list from each callback and compare the whole list, which fixes the order of
 * calls as well as their number. The log test needs no engine, only a LogCapture.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

TEST(Time, DeltasFollowTheClockTheScaleAndTheStallLimit) {
    struct Case {
        const char* name;
        float scale;
        double dt;
        float delta, unscaled;
    };
    // The stall limit of 1/3 s applies before the scale: a 2 s frame at double speed gives 1/3 * 2
    // = 2/3, not 4 or 1/3. Unscaled time keeps the full 2 s.
    for (auto c : {Case{"normal", 1, 0.1, 0.1f, 0.1f}, Case{"frozen", 0, 0.1, 0, 0.1f}, Case{"double", 2, 0.1, 0.2f, 0.1f},
                   Case{"stall clamps scaled time", 1, 2.0, 1.f / 3, 2.f},
                   Case{"stall at double speed", 2, 2.0, 2.f / 3, 2.f}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        // One ordinary frame first, so that changing the scale can be seen to leave the current
        // delta alone.
        h.step(1, 0.1);
        auto& t = h.engine().time();
        t.timeScale = c.scale;   // takes effect from the next frame
        EXPECT_FLOAT_EQ(t.deltaTime, 0.1f);
        double time0 = t.time, unscaled0 = t.unscaledTime;
        h.step(1, c.dt);
        EXPECT_FLOAT_EQ(t.deltaTime, c.delta);
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime, c.unscaled);
        EXPECT_NEAR(t.time - time0, c.delta, 1e-6);
        EXPECT_NEAR(t.unscaledTime - unscaled0, c.dt, 1e-6);
        EXPECT_EQ(t.frameCount, 2);
    }
}

TEST(Time, WallClockJumpsLeaveRealTimeAlone) {
    Harness h({.utcSeconds = 1767225600, .utcOffsetSeconds = 8 * 3600});
    h.step(10, 0.5);
    auto& t = h.engine().time();
    // Ten steps of 0.5 s are 5 s, and the UTC seconds move on by the same 5.
    EXPECT_DOUBLE_EQ(t.realtimeSinceStartup(), 5.0);
    EXPECT_EQ(t.utcSeconds(), 1767225605);
    EXPECT_EQ(t.localSeconds(), 1767225605 + 8 * 3600);
    // Sets the wall clock back one day. Only the UTC reading may follow; elapsed time must not.
    h.clock().jumpUtcSeconds(-86400);
    EXPECT_DOUBLE_EQ(t.realtimeSinceStartup(), 5.0);
    EXPECT_EQ(t.utcSeconds(), 1767225605 - 86400);
    h.step();
    // A delta taken from the wall clock would be about minus a day here.
    EXPECT_NEAR(t.unscaledDeltaTime, 1.0 / 60, 1e-6);
}

TEST(Engine, StartupHooksRunInTheirOrderBeforeTheFirstFrame) {
    Harness h;
    std::vector<std::string> seen;
    auto& e = h.engine();
    // Registered in the reverse of the expected order, so that the phase decides and not the order
    // of the calls.
    e.addStartupHook(StartupHook::AfterFirstScene, [&] { seen.push_back("after scene"); });
    e.addStartupHook(StartupHook::BeforeFirstScene, [&] { seen.push_back("before scene"); });
    e.addStartupHook(StartupHook::SubsystemRegistration, [&] {
        seen.push_back("registration");
        // A hook added while its own phase runs still gets its turn before the next phase begins.
        e.addStartupHook(StartupHook::SubsystemRegistration, [&] { seen.push_back("added during registration"); });
    });
    e.setFirstSceneLoader([&] { seen.push_back("first scene"); });
    auto frame = e.addSystem(FramePoint::FrameStart, "frame", [&] { seen.push_back("frame 1"); });
    h.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"registration", "added during registration", "before scene", "first scene",
                                              "after scene", "frame 1"}));
}

TEST(Engine, PauseAndFocusArriveInOrderAtTheInputPointOfTheNextFrame) {
    Harness h;
    std::vector<std::string> seen;
    auto pause = h.engine().addPauseListener([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    auto focus = h.engine().addFocusListener([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    auto input = h.engine().addSystem(FramePoint::Input, "input", [&] { seen.push_back("input"); });
    auto async = h.engine().addSystem(FramePoint::AsyncOps, "ops", [&] { seen.push_back("ops"); });
    h.step();
    // Drops what the first frame recorded, leaving only the frame under test.
    seen.clear();
    h.engine().notifyFocus(false);
    h.engine().notifyPause(true);
    h.engine().notifyPause(false);
    h.engine().notifyFocus(true);
    // Notifying only queues; listeners run inside the next step.
    EXPECT_TRUE(seen.empty());
    h.step();
    // Delivery falls after the Input systems and before AsyncOps. Pause and focus share one queue
    // in arrival order, and a pause followed by a resume is not cancelled out.
    EXPECT_EQ(seen, (std::vector<std::string>{"input", "blur", "pause", "resume", "focus", "ops"}));
}

TEST(Engine, AThrowingStepIsLoggedAndStaysInserted) {
    Harness h;
    int after = 0;
    auto bad = h.engine().insertStep(Anchor::AfterUpdate, "bad", [] { throw std::runtime_error("step broke"); });
    auto next = h.engine().insertStep(Anchor::AfterLateUpdate, "next", [&] { ++after; });
    h.step(2);
    EXPECT_EQ(after, 2);
    // One entry per frame: the step threw again in the second frame, so it had not been dropped.
    EXPECT_EQ(h.log().count(LogLevel::Exception), 2);
    EXPECT_EQ(h.engine().stepNames(Anchor::AfterUpdate), (std::vector<std::string>{"bad"}));
}

TEST(Log, TextIsKeptAsGivenFromAnyThread) {
    LogCapture capture;
    // Non-ASCII text and colour tags must come through unchanged, neither re-encoded nor stripped.
    const std::string chinese = "[BuildQueue] 建造队列已满 <color=#FF0000>红色</color>";
    log(LogLevel::Error, chinese);
    // Joining at once fixes this line's place between the other two, so the indexes below are
    // reliable.
    std::thread([] { logWarning("来自工作线程"); }).join();
    logInfo("plain");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, chinese);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[1].text, "来自工作线程");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.texts(LogLevel::Info), (std::vector<std::string>{"plain"}));
}
