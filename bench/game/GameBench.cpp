// What the complete game costs idle on its main page: it boots headless on the sample content as
// `hearthold --fast` does (a new player, a simulated clock), lets the main page settle, then times frames.
// Each figure comes with its yardstick from the same run: "empty_step_us" (one Engine::step() of an engine
// with nothing in it, measured before the game boots: one engine per process) and, for the paced frame, the
// unslept frame of the same game measured just before it.
#include <benchmark/benchmark.h>

#include "game/app/Booter.h"
#include "game/app/GameBootState.h"
#include "game/app/GameStateMachine.h"
#include "game/app/UIStateMachine.h"

#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>

using namespace engine;

namespace {

constexpr std::int64_t kFrameNs = 16'666'667;

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double processCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct Stepper {
    std::shared_ptr<FakeClock> clock;
    std::unique_ptr<Engine> eng;
    void step() {
        clock->advance(std::chrono::nanoseconds(kFrameNs));
        eng->step();
    }
};

double emptyStepMicros() {
    static const double us = [] {
        Stepper s;
        s.clock = std::make_shared<FakeClock>();
        EngineConfig c;
        c.clock = s.clock;
        s.eng = std::make_unique<Engine>(std::move(c));
        s.eng->start();
        world();
        ui::system();
        EventSystem::current();
        for (int i = 0; i < 100; ++i) s.step();
        const int n = 20000;
        double t0 = processCpuMicros();
        for (int i = 0; i < n; ++i) s.step();
        return (processCpuMicros() - t0) / n;
    }();
    return us;
}

// The booted game, kept for every benchmark of the run.
struct Game : Stepper {
    std::filesystem::path player;
    Game() {
        player = std::filesystem::temp_directory_path() / ("hh-bench-game-" + std::to_string(::getpid()));
        std::filesystem::remove_all(player);
        clock = std::make_shared<FakeClock>(1767225600);
        EngineConfig c;
        c.clock = clock;
        c.dataPath = HH_DATA_DIR;
        c.persistentDataPath = player;
        eng = std::make_unique<Engine>(std::move(c));
        eng->setFirstSceneLoader(&NxGame::GameApp::BuildBootScene);
        eng->start();
        using namespace NxGame::GameApp;
        auto launched = [] {
            auto* fsm = GameStateMachine::Fsm();
            auto* boot = fsm ? dynamic_cast<GameBootState*>(fsm->state(GameStateId::Boot)) : nullptr;
            return boot && boot->IsLaunchFinished() && UIStateMachine::IsInMainPage();
        };
        int frames = 0;
        while (!launched() && frames < 5000) {
            step();
            ++frames;
        }
        if (!launched()) std::fprintf(stderr, "bench_game: the game did not reach its main page\n");
        // Pop-ups, tweens and first layouts settle.
        for (int i = 0; i < 600; ++i) step();
    }
    ~Game() {
        eng.reset();
        std::error_code ec;
        std::filesystem::remove_all(player, ec);
    }
};

Game& game() {
    emptyStepMicros();
    static Game g;
    return g;
}

double cpuPerFrame(Game& g, int frames) {
    double t0 = processCpuMicros();
    for (int i = 0; i < frames; ++i) g.step();
    return (processCpuMicros() - t0) / frames;
}

void idle(benchmark::State& state, render::Backend backend) {
    Game& g = game();
    render::renderSystem().setBackend(backend);
    for (int i = 0; i < 10; ++i) g.step();
    double t0 = processCpuMicros();
    std::int64_t n = 0;
    for (auto _ : state) {
        g.step();
        ++n;
    }
    double frameUs = (processCpuMicros() - t0) / static_cast<double>(n);
    state.counters["frame_cpu_us"] = frameUs;
    state.counters["empty_step_us"] = emptyStepMicros();
    state.counters["x_empty"] = frameUs / emptyStepMicros();
    state.counters["objects"] = world().objectCount();
    render::renderSystem().setBackend(render::Backend::Off);
}

// An idle main-page frame as `hearthold --fast` runs it: nothing draws.
void IdleMainPage(benchmark::State& state) { idle(state, render::Backend::Off); }
BENCHMARK(IdleMainPage)->Unit(benchmark::kMicrosecond);

// The same with draw lists built each frame, as a window would have them.
void IdleMainPageRecording(benchmark::State& state) { idle(state, render::Backend::Recording); }
BENCHMARK(IdleMainPageRecording)->Unit(benchmark::kMicrosecond);

// Frames paced to 60 a second as the game loop paces them: each frame's work, then a sleep to the next
// frame. The CPU of a paced frame (wake-up and cold caches included) against the unslept frame just before.
void PacedIdleMainPage(benchmark::State& state) {
    Game& g = game();
    for (int i = 0; i < 10; ++i) g.step();
    double unslept = cpuPerFrame(g, 3000);
    // The floor: what a paced loop costs that does nothing but sleep to the next frame.
    double sleepOnly = 0;
    for (int i = 0; i < 60; ++i) {
        double t0 = processCpuMicros();
        std::this_thread::sleep_for(std::chrono::nanoseconds(kFrameNs));
        sleepOnly += processCpuMicros() - t0;
    }
    sleepOnly /= 60;
    double cpu = 0, stepCpu = 0, loopCpu = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        double t0 = processCpuMicros();
        double s0 = threadCpuMicros();
        g.step();
        stepCpu += threadCpuMicros() - s0;
        auto spent = std::chrono::steady_clock::now() - begin;
        if (spent < std::chrono::nanoseconds(kFrameNs)) std::this_thread::sleep_for(std::chrono::nanoseconds(kFrameNs) - spent);
        cpu += processCpuMicros() - t0;
        loopCpu += threadCpuMicros() - s0;
        ++n;
    }
    state.counters["step_thread_us"] = stepCpu / static_cast<double>(n);
    state.counters["loop_thread_us"] = loopCpu / static_cast<double>(n);
    state.counters["paced_cpu_us"] = cpu / static_cast<double>(n);
    state.counters["unslept_cpu_us"] = unslept;
    state.counters["x_unslept"] = cpu / static_cast<double>(n) / unslept;
    state.counters["sleep_only_cpu_us"] = sleepOnly;
}
BENCHMARK(PacedIdleMainPage)->Unit(benchmark::kMillisecond)->Iterations(180);


// One paced frame as the game loop runs it: the step, then a sleep to the next frame. Returns the
// process CPU it took.
double pacedFrame(Game& g) {
    auto begin = std::chrono::steady_clock::now();
    double t0 = processCpuMicros();
    g.step();
    auto spent = std::chrono::steady_clock::now() - begin;
    if (spent < std::chrono::nanoseconds(kFrameNs)) std::this_thread::sleep_for(std::chrono::nanoseconds(kFrameNs) - spent);
    return processCpuMicros() - t0;
}

// A window on the X display when there is one (run under xvfb-run), else an offscreen one.
std::shared_ptr<window::Window> openWindow() {
    bool x = std::getenv("DISPLAY") != nullptr;
    return window::open({.offscreen = !x});
}

// The main page idle in a window, paced. A frame that presents nothing should cost what the headless paced
// frame costs (measured just before, in the same run); the frames that present (the settlement bar gaining a
// window pixel, the cash counter counting) are timed apart, and all frames together.
void PacedIdleWindow(benchmark::State& state) {
    Game& g = game();
    render::renderSystem().setBackend(render::Backend::Off);
    for (int i = 0; i < 10; ++i) g.step();
    double headless = 0;
    for (int i = 0; i < 180; ++i) headless += pacedFrame(g);
    headless /= 180;
    auto w = openWindow();
    for (int i = 0; i < 29; ++i) g.step();
    const int settled = w->framesDrawn();
    g.step();
    double quiet = 0, drawnCpu = 0;
    std::int64_t quietN = 0, drawnN = 0;
    // Quiet frames apart by the frame before: after a drawn one, its cache damage is in the figure.
    double afterQuiet = 0, afterDrawn = 0;
    std::int64_t afterQuietN = 0, afterDrawnN = 0;
    bool lastDrew = w->framesDrawn() != settled;
    for (auto _ : state) {
        const int before = w->framesDrawn();
        const double cpu = pacedFrame(g);
        const bool drew = w->framesDrawn() != before;
        if (!drew) quiet += cpu, ++quietN;
        else drawnCpu += cpu, ++drawnN;
        if (!drew && lastDrew) afterDrawn += cpu, ++afterDrawnN;
        else if (!drew) afterQuiet += cpu, ++afterQuietN;
        lastDrew = drew;
    }
    const double quietUs = quietN ? quiet / static_cast<double>(quietN) : 0;
    state.counters["quiet_cpu_us"] = quietUs;
    state.counters["headless_paced_us"] = headless;
    state.counters["x_headless"] = quietUs / headless;
    state.counters["presenting_cpu_us"] = drawnN ? drawnCpu / static_cast<double>(drawnN) : 0;
    state.counters["all_frames_cpu_us"] = (quiet + drawnCpu) / static_cast<double>(quietN + drawnN);
    state.counters["presents"] = static_cast<double>(drawnN);
    state.counters["quiet_after_quiet_us"] = afterQuietN ? afterQuiet / static_cast<double>(afterQuietN) : 0;
    state.counters["quiet_after_drawn_us"] = afterDrawnN ? afterDrawn / static_cast<double>(afterDrawnN) : 0;
    state.counters["quiet_after_quiet"] = static_cast<double>(afterQuietN);
    state.counters["x11"] = std::getenv("DISPLAY") ? 1 : 0;
    render::renderSystem().setBackend(render::Backend::Off);
}
BENCHMARK(PacedIdleWindow)->Unit(benchmark::kMillisecond)->Iterations(180);

Canvas* topCanvas() {
    Canvas* top = nullptr;
    for (Canvas* c : ui::system().canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas() && (!top || c->sortingOrder >= top->sortingOrder)) top = c;
    return top;
}

// Frames the window must draw, each changed by `change(k)` before its step: CPU per frame and presents.
template <class Change>
void drawnFrames(benchmark::State& state, Change change) {
    Game& g = game();
    auto w = openWindow();
    for (int i = 0; i < 10; ++i) g.step();
    int drawn = w->framesDrawn();
    int k = 0;
    double t0 = processCpuMicros();
    std::int64_t n = 0;
    for (auto _ : state) {
        change(++k);
        g.step();
        ++n;
    }
    state.counters["frame_cpu_us"] = (processCpuMicros() - t0) / static_cast<double>(n);
    state.counters["presents"] = w->framesDrawn() - drawn;
    state.counters["x11"] = std::getenv("DISPLAY") ? 1 : 0;
    render::renderSystem().setBackend(render::Backend::Off);
    g.step();
}

// A counter on the main page's top canvas changes every frame: the window redraws the part it covers.
void DrawnWindowFrame(benchmark::State& state) {
    game();
    GameObject* counter = world().createUiObject("BenchCounter", topCanvas() ? &topCanvas()->transform() : nullptr);
    counter->rectTransform()->sizeDelta = {300, 80};
    auto* text = counter->addComponent<Text>();
    drawnFrames(state, [&](int k) { text->text = std::to_string(k); });
    world().destroy(counter);
}
BENCHMARK(DrawnWindowFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// A faint veil over the whole screen changes by a colour step every frame: the UI is drawn whole over the
// kept scene.
void WholeWindowFrame(benchmark::State& state) {
    game();
    GameObject* veil = world().createUiObject("BenchVeil", topCanvas() ? &topCanvas()->transform() : nullptr);
    veil->rectTransform()->sizeDelta = {1080, 1920};
    auto* image = veil->addComponent<Image>();
    image->raycastTarget = false;
    drawnFrames(state, [&](int k) { image->color = {0, 0, 0, (k % 2 ? 1.f : 2.f) / 255.f}; });
    world().destroy(veil);
}
BENCHMARK(WholeWindowFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The scene's lighting changes every frame: GL draws the building again and the UI goes over it whole.
void SceneWindowFrame(benchmark::State& state) {
    const int id = shader::propertyToId("_BenchFrame");
    drawnFrames(state, [&](int k) { shader::setGlobalFloat(id, static_cast<float>(k)); });
}
BENCHMARK(SceneWindowFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

} // namespace
