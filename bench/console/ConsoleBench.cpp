// What the debug console's log capture adds to a logged line: BM_LogOnly logs with nobody listening;
// BM_LogCapture/N logs from N threads while the console captures (lines of other threads are recorded on the
// main thread's next frame, which the loop runs). A captured line should cost at most about 3 times a bare one.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/console/GameConsoleWindow.h"
#include "game/framework/settings/configs/FeatureConfigs.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

constexpr int kLinesPerFrame = 64;

void logLines(int threads) {
    if (threads <= 1) {
        for (int i = 0; i < kLinesPerFrame; ++i)
            engine::logInfo("a line of the game");
        return;
    }
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([threads] {
            for (int i = 0; i < kLinesPerFrame / threads; ++i)
                engine::logInfo("a line of the game");
        });
    for (auto &w : workers)
        w.join();
}

void BM_LogOnly(benchmark::State &state) {
    engine::Harness h;
    engine::setStderrLevel(engine::LogLevel::Exception);
    h.log().clear();
    for (auto _ : state) {
        logLines(static_cast<int>(state.range(0)));
        h.step();
        h.log().clear();
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerFrame);
}

void BM_LogCapture(benchmark::State &state) {
    engine::Harness h;
    engine::setStderrLevel(engine::LogLevel::Exception);
    Nerith::Framework::GameConsole::Clear();
    Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = true;
    Nerith::Framework::GameConsole::Init();
    for (auto _ : state) {
        logLines(static_cast<int>(state.range(0)));
        h.step();
        h.log().clear();
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerFrame);
    Nerith::Framework::GameConsole::Clear();
}

BENCHMARK(BM_LogOnly)->Arg(1)->Arg(4);
BENCHMARK(BM_LogCapture)->Arg(1)->Arg(4);

} // namespace
