// Throws of any kind (not only std::exception) from every frame point and engine callback are logged by
// name and the frame goes on; a log listener may log.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <atomic>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Not derived from std::exception, so a handler for that type alone would let it through; only a
// catch-all stops it.
struct NotAnException {};

// Runs the same check for each hook in the table, with a new engine and log per case so that
// nothing leaks from one to the next. The logged text names the source of the throw.
TEST(FaultTolerance, NonExceptionThrowsAreLoggedByNameAndTheFrameGoesOn) {
    struct Case {
        const char* name;
        const char* logged;
        // Hooks a throwing callback into the engine and makes it fire on the next step.
        std::function<StepHandle(Engine&)> install;
    };
    auto thrower = [] { throw NotAnException{}; };
    const Case cases[] = {
        {"system", "system 'sys.boom' threw a non-exception",
         [&](Engine& e) { return e.addSystem(FramePoint::Animation, "sys.boom", thrower); }},
        {"anchor step", "step 'my step' threw a non-exception",
         [&](Engine& e) { return e.insertStep(Anchor::AfterLateUpdate, "my step", thrower); }},
        {"pause listener", "pause listener threw a non-exception",
         [&](Engine& e) {
             // Notifying before the listener exists still works, because the notification waits
             // for the next step and is delivered to whoever listens then.
             e.notifyPause(true);
             return e.addPauseListener([](bool) { throw NotAnException{}; });
         }},
        {"focus listener", "focus listener threw a non-exception",
         [&](Engine& e) {
             e.notifyFocus(false);
             return e.addFocusListener([](bool) { throw NotAnException{}; });
         }},
        {"main-thread post", "main-thread callback threw a non-exception",
         [&](Engine&) {
             // post() is static and hands back nothing to hold, so this case returns an empty
             // handle.
             Engine::post(thrower);
             return StepHandle();
         }},
        {"wantsToQuit listener", "wantsToQuit listener threw a non-exception",
         [&](Engine& e) {
             e.requestQuit();
             // The return type has to be spelled out: a body that only throws would be deduced as
             // void.
             return e.addWantsToQuit([]() -> bool { throw NotAnException{}; });
         }},
        {"quit listener", "quit listener threw a non-exception",
         [&](Engine& e) {
             e.requestQuit();
             return e.addQuitListener(thrower);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<FakeClock>();
        Engine eng({.clock = clock});
        LogCapture log;
        eng.start();
        int after = 0;
        StepHandle hook = c.install(eng);
        // Registered after the thrower at the last point: it still runs in the same frame.
        StepHandle next = eng.addSystem(FramePoint::EndOfFrame, "after", [&] { ++after; });
        eng.step();
        EXPECT_TRUE(log.contains(LogLevel::Exception, c.logged));
        EXPECT_EQ(after, 1);
        // The count shows that the broken frame was still counted as a full frame.
        EXPECT_EQ(eng.time().frameCount, 1);
    }
}

TEST(FaultTolerance, StartUpGoesOnPastAThrowingHookAndFirstScene) {
    auto clock = std::make_shared<FakeClock>();
    Engine eng({.clock = clock});
    LogCapture log;
    std::vector<std::string> ran;
    eng.addStartupHook(StartupHook::BeforeFirstScene, [] { throw NotAnException{}; });
    // Throws a plain int, to show that built-in types are caught as well as classes.
    eng.setFirstSceneLoader([] { throw 42; });
    eng.addStartupHook(StartupHook::AfterFirstScene, [&] { ran.push_back("after first scene"); });
    eng.start();
    eng.step();
    EXPECT_TRUE(log.contains(LogLevel::Exception, "start-up hook threw a non-exception"));
    EXPECT_TRUE(log.contains(LogLevel::Exception, "first scene threw a non-exception"));
    // The hook after the scene still runs although both the hook before it and the scene loader
    // failed.
    EXPECT_EQ(ran, std::vector<std::string>{"after first scene"});
    EXPECT_EQ(eng.time().frameCount, 1);
}

TEST(LogListeners, AListenerThatLogsIsHeardOnceMoreAndNeverDeadlocks) {
    LogCapture capture;
    // Atomic because the listener is also called from the worker threads below.
    std::atomic<int> heard = 0;
    ListenerId echo = addLogListener([&](LogLevel, std::string_view msg, std::string_view) {
        ++heard;
        log(LogLevel::Info, "echo of " + std::string(msg));   // logs every line it hears
    });
    log(LogLevel::Info, "first");
    // The echo reaches the listeners once; the echo of the echo stays on stderr.
    EXPECT_EQ(capture.texts(LogLevel::Info), (std::vector<std::string>{"first", "echo of first"}));
    // Trace: "first" is heard (1), its echo is heard (2), and the echo of that echo is not passed
    // to listeners, which ends the recursion.
    EXPECT_EQ(heard, 2);

    // From several threads at once too.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) log(LogLevel::Info, "line");
        });
    // The lines are counted only after all threads have finished.
    for (auto& t : threads) t.join();
    // 2 lines from before, plus 4 threads times 50 lines, each with its echo: 2 + 400 = 402.
    EXPECT_EQ(capture.count(LogLevel::Info), 2 + 4 * 50 * 2);
    // The listener refers to a local counter, so it has to go before that counter does.
    removeLogListener(echo);
}

TEST(LogListeners, AListenerMayRemoveItselfAndIsNotCalledAgain) {
    LogCapture capture;
    int calls = 0;
    // Declared ahead of the call because the lambda captures it by reference; by the time a line
    // is logged it holds the real id.
    ListenerId self = 0;
    self = addLogListener([&](LogLevel, std::string_view, std::string_view) {
        ++calls;
        // Removal happens while the listener itself is being called, so the log must tolerate its
        // list changing during delivery.
        removeLogListener(self);
    });
    log(LogLevel::Info, "one");
    log(LogLevel::Info, "two");
    EXPECT_EQ(calls, 1);
    // The other listener still gets both lines: a removal in the middle of delivery must not cost
    // it one.
    EXPECT_EQ(capture.count(LogLevel::Info), 2);
}

} // namespace
