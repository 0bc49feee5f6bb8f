// What the complete game costs idle on its main page: it boots headless on the sample content as
// `hearthold --fast` does (a new player, a simulated clock), ends the first guide and closes the pop-ups as the
// script lines `tutorial complete-all` and `close-popups` do, lets the main page settle, then times frames.
// The `PlayedCosts.` figures go on to the states a player reaches later: every zone of level 101 built, then
// level 102 entered from the world map; each names its state and its peak resident memory so far.
// Each figure comes with its yardstick from the same run: "empty_step_us" (one Engine::step() of an engine
// with nothing in it, measured before the game boots: one engine per process) and, for the paced frame, the
// unslept frame of the same game measured just before it.
#include <benchmark/benchmark.h>

#include "bench/Timing.h"
#include "game/app/App.h"
#include "game/app/Booter.h"
#include "game/app/GameBootState.h"
#include "game/app/GameStateMachine.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/level/LevelSystem.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/tutorial/TutorialScriptCommands.h"
#include "game/ui/framework/UIManager.h"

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
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr std::int64_t kFrameNs = 16'666'667;

using hhbench::ProcessCpuMicros;
using hhbench::ThreadCpuMicros;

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
        double t0 = ProcessCpuMicros();
        for (int i = 0; i < n; ++i) s.step();
        return (ProcessCpuMicros() - t0) / n;
    }();
    return us;
}

// Where the booted game stands; it only moves forward.
enum class Played { MainPage, Late, Level102 };

const char *playedName(Played p) {
    switch (p) {
    case Played::MainPage:
        return "main page after the guides";
    case Played::Late:
        return "level 101, every zone built";
    case Played::Level102:
        return "level 102";
    }
    return "";
}

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

bool launchPageClosed() {
    using namespace NxGame::GameApp;
    auto *app = App::Instance();
    if (!app || !app->InitCompleted || !AppLaunchStepStatistic::IsEnd())
        return false;
    if (app->UIManager()->IsPageOpen(Nerith::LightWeightUI::UIPageId::AppLaunchPage))
        return false;
    auto *fade = app->CameraFadeInOutImage.get();
    return !fade || !fade->gameObject().activeInHierarchy();
}

// The booted game, kept for every benchmark of the run.
struct Game : Stepper {
    std::filesystem::path player;
    Played at = Played::MainPage;
    std::ostringstream said;
    std::unique_ptr<Nerith::Framework::ScriptRunner> runner;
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
        runner = std::make_unique<Nerith::Framework::ScriptRunner>(
            [this] {
                step();
                return true;
            },
            said, said);
        AppLogic::RegisterTutorialScriptCommands(*runner);
        if (!until(5000, launchPageClosed))
            std::fprintf(stderr, "bench_game: the launch page did not close\n");
        runner->run("tutorial complete-all\n");
        closePopups();
        using Nerith::LightWeightUI::UIPageId;
        // The tower's unlock pop-up, sent away with the back key as a player does.
        if (until(240, [] {
                return NxGame::GameApp::App::Instance()->UIManager()->IsPageOpen(UIPageId::TowerEventUnLockPage);
            }))
            runner->run("key escape\n");
        if (!NxGame::GameApp::UIStateMachine::IsInMainPage())
            std::fprintf(stderr, "bench_game: not on the main page\n");
        settle();
    }
    ~Game() {
        eng.reset();
        std::error_code ec;
        std::filesystem::remove_all(player, ec);
    }
    template <class Pred> bool until(int frames, Pred pred) {
        for (int i = 0; i < frames && !pred(); ++i)
            step();
        return pred();
    }
    // Pop-ups, tweens and first layouts settle.
    void settle() {
        closePopups();
        for (int i = 0; i < 600; ++i)
            step();
    }
    void closePopups() {
        auto *queue = AppLogic::TriggeredEventManager::Instance();
        for (int idle = 0; queue && idle < 30;) {
            if (queue->CloseActive())
                idle = 0;
            else if (!queue->HasActiveTriggeredEvent() && !queue->HasWaitingEvents())
                break;
            else
                ++idle;
            step();
        }
    }
    void reach(Played want) {
        auto &app = *NxGame::GameApp::App::Instance();
        auto &sim = *app.SimManager();
        if (at < Played::Late && want >= Played::Late) {
            for (auto *zone : sim.GetDevZoneModelsByLevelId(101))
                if (!zone->IsBuilt())
                    sim.ApplyDevZoneUpgrade(zone->Id(), false, false, true);
            settle();
            at = Played::Late;
        }
        if (at < Played::Level102 && want >= Played::Level102) {
            auto *levels = app.LevelSystem();
            levels->UnlockArea(102);
            if (!levels->TryUnlockLevel(102))
                std::fprintf(stderr, "bench_game: level 102 did not unlock\n");
            bool shown = false;
            levels->EntryLevel(102, [&] { shown = true; }).forget();
            if (!until(3000, [&] { return shown; }))
                std::fprintf(stderr, "bench_game: level 102 did not show\n");
            settle();
            if (sim.TargetLevelId() != 102)
                std::fprintf(stderr, "bench_game: not on level 102\n");
            at = Played::Level102;
        }
    }
};

Game &game(Played want = Played::MainPage) {
    emptyStepMicros();
    static Game g;
    if (want < g.at)
        std::fprintf(stderr, "bench_game: %s was asked for after %s\n", playedName(want), playedName(g.at));
    g.reach(want);
    return g;
}

double cpuPerFrame(Game& g, int frames) {
    double t0 = ProcessCpuMicros();
    for (int i = 0; i < frames; ++i) g.step();
    return (ProcessCpuMicros() - t0) / frames;
}

void idle(benchmark::State& state, render::Backend backend) {
    Game& g = game();
    render::renderSystem().setBackend(backend);
    for (int i = 0; i < 10; ++i) g.step();
    double t0 = ProcessCpuMicros();
    std::int64_t n = 0;
    for (auto _ : state) {
        g.step();
        ++n;
    }
    double frameUs = (ProcessCpuMicros() - t0) / static_cast<double>(n);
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
        double t0 = ProcessCpuMicros();
        std::this_thread::sleep_for(std::chrono::nanoseconds(kFrameNs));
        sleepOnly += ProcessCpuMicros() - t0;
    }
    sleepOnly /= 60;
    double cpu = 0, stepCpu = 0, loopCpu = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        double t0 = ProcessCpuMicros();
        double s0 = ThreadCpuMicros();
        g.step();
        stepCpu += ThreadCpuMicros() - s0;
        auto spent = std::chrono::steady_clock::now() - begin;
        if (spent < std::chrono::nanoseconds(kFrameNs)) std::this_thread::sleep_for(std::chrono::nanoseconds(kFrameNs) - spent);
        cpu += ProcessCpuMicros() - t0;
        loopCpu += ThreadCpuMicros() - s0;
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
    double t0 = ProcessCpuMicros();
    g.step();
    auto spent = std::chrono::steady_clock::now() - begin;
    if (spent < std::chrono::nanoseconds(kFrameNs)) std::this_thread::sleep_for(std::chrono::nanoseconds(kFrameNs) - spent);
    return ProcessCpuMicros() - t0;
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
    double t0 = ProcessCpuMicros();
    std::int64_t n = 0;
    for (auto _ : state) {
        change(++k);
        g.step();
        ++n;
    }
    state.counters["frame_cpu_us"] = (ProcessCpuMicros() - t0) / static_cast<double>(n);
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

// --- The player's states, each frame against the empty step and the new game's main page of the same run.

double mainPageFrameUs = 0;

void playedIdle(benchmark::State &state, Played p) {
    Game &g = game(p);
    for (int i = 0; i < 10; ++i)
        g.step();
    double t0 = ProcessCpuMicros();
    std::int64_t n = 0;
    for (auto _ : state) {
        g.step();
        ++n;
    }
    const double frameUs = (ProcessCpuMicros() - t0) / static_cast<double>(n);
    if (p == Played::MainPage)
        mainPageFrameUs = frameUs;
    state.SetLabel(playedName(p));
    state.counters["frame_cpu_us"] = frameUs;
    state.counters["x_empty"] = frameUs / emptyStepMicros();
    if (mainPageFrameUs > 0)
        state.counters["x_main_page"] = frameUs / mainPageFrameUs;
    state.counters["peak_rss_mb"] = peakRssMb();
    state.counters["objects"] = world().objectCount();
}

// Every file of the data folder read once: what a boot cannot do with less.
double readDataFolderCpuUs() {
    double t0 = ProcessCpuMicros();
    std::vector<char> buf;
    std::size_t bytes = 0;
    for (const auto &e : std::filesystem::recursive_directory_iterator(HH_DATA_DIR)) {
        if (!e.is_regular_file())
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        buf.resize(static_cast<std::size_t>(e.file_size()));
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        bytes += static_cast<std::size_t>(in.gcount());
    }
    benchmark::DoNotOptimize(bytes);
    return ProcessCpuMicros() - t0;
}

// The game started as a player starts it, on a new player folder, until the launch page has closed and the
// main page takes taps (the script's empty run ends there): its CPU and peak memory, against reading the data
// folder.
void bootToMainPage(benchmark::State &state) {
    const auto folder = std::filesystem::temp_directory_path() / ("hh-bench-boot-" + std::to_string(::getpid()));
    const auto script = folder.string() + ".script";
    std::ofstream(script) << "# nothing: the run ends once the launch page has closed\n";
    double read = 0, cpu = 0, rss = 0;
    std::int64_t n = 0;
    readDataFolderCpuUs();
    for (auto _ : state) {
        read += readDataFolderCpuUs();
        std::filesystem::remove_all(folder);
        const pid_t child = fork();
        if (child == 0) {
            const std::string data = HH_DATA_DIR, dir = folder.string();
            int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            execl(HH_GAME_EXE, HH_GAME_EXE, "--fast", "--data", data.c_str(), "--data-dir", dir.c_str(), "--script",
                  script.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage u{};
        wait4(child, &status, 0, &u);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the game did not start");
        cpu += static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
        rss = std::max(rss, static_cast<double>(u.ru_maxrss) / 1024.0);
        ++n;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::remove(script);
    state.SetLabel("new player, to the main page with the launch page closed");
    state.counters["boot_cpu_ms"] = cpu / static_cast<double>(n) / 1e3;
    state.counters["read_data_cpu_ms"] = read / static_cast<double>(n) / 1e3;
    state.counters["x_read_data"] = cpu / read;
    state.counters["peak_rss_mb"] = rss;
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("PlayedCosts.BootToMainPage", bootToMainPage)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("PlayedCosts.IdleMainPage", [](benchmark::State &s) {
        playedIdle(s, Played::MainPage);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlayedCosts.IdleLateGame", [](benchmark::State &s) {
        playedIdle(s, Played::Late);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlayedCosts.IdleLevel102", [](benchmark::State &s) {
        playedIdle(s, Played::Level102);
    })->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
