// hearthold: boots the game on the app folder given by --data and runs its frame loop; `hearthold --help`
// lists the options. --fast steps frames on a simulated clock (each frame takes exactly 1/target-rate s,
// without sleeping, except in real time while a service's answer is awaited). Without --frames or --script it
// runs until quit: a line "q" on standard input, Ctrl-C, SIGTERM or the game itself. --script runs an input
// script once the launch page has closed; the run then ends after its last line, or at the frame count when
// --frames is given too. A failed launch, and a script line that failed, make the exit status non-zero.
#include "GameScriptCommands.h"
#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/messages/GameHelpManager.h"
#include "AdScriptCommands.h"
#include "MessageScriptCommands.h"
#include "BuildScriptCommands.h"
#include "TenantScriptCommands.h"
#include "HudScriptCommands.h"
#include "LeaseScriptCommands.h"
#include "ProgressScriptCommands.h"
#include "OperateScriptCommands.h"
#include "SimSceneScriptCommands.h"
#include "LevelScriptCommands.h"
#include "WidgetScriptCommands.h"
#include "game/actor/NavScriptCommands.h"
#include "game/actor/engine/ActorScriptCommands.h"
#include "game/app/App.h"
#include "game/app/Booter.h"
#include "game/app/GameBootState.h"
#include "game/app/GameStateMachine.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/level/LevelSystem.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/SdkAppManager.h"
#include "game/record/RecordManager.h"
#include "game/sim/SimManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIStack.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiQuery.h"
#include "engine/window/AudioOut.h"
#include "engine/window/Window.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace {
std::atomic<bool> g_interrupted{false};

std::filesystem::path defaultPlayerFolder() {
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "hearthold";
    if (const char *home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/hearthold";
    return std::filesystem::temp_directory_path() / "hearthold";
}

constexpr const char *kHelp =
    "usage: hearthold [options]\n"
    "Boots the game (headless unless --window) and runs its frame loop; every run writes the save on the way out.\n"
    "  --frames N          stop after N frames\n"
    "  --fast              step a simulated clock: each frame exactly 1/60 s, without sleeping\n"
    "                      (in real time while a service's answer is awaited)\n"
    "  --clock-offset S    with --fast: the simulated device clock starts S seconds (may be negative)\n"
    "                      after the real one, so a run on the same player folder plays a time away\n"
    "  --data DIR          the app folder (tables, settings, bundles); default " HH_DEFAULT_DATA_DIR "\n"
    "  --data-dir DIR      the player folder (save, preferences, analytics); default ~/.local/share/hearthold\n"
    "  --script FILE       once the launch page has closed, run FILE's commands, one a line; the run ends\n"
    "                      after the last line, or at --frames when that comes first\n"
    "  --print-ui          at the end, print the game state, the open pages, the UI state and the sim\n"
    "  --dump-ui           at the end, print the tree of shown UI objects\n"
    "  --window            play in a window (540 x 960 for the 1080 x 1920 screen): the mouse taps, the\n"
    "                      wheel scrolls, Escape is the back key, closing the window quits\n"
    "  --screenshot FILE   at the end, write the last frame as a PNG of the window's size (drawn offscreen\n"
    "                      without --window)\n"
    "  --help              print this and exit\n"
    "Script lines: frames N | wait SECONDS (game clock) | tap UI/PATH or ObjectName | tap-scene ObjectName |\n"
    "hold UI/PATH or ObjectName SECONDS | key escape | drag X0 Y0 X1 Y1 FRAMES | wheel DELTA [X Y] | type NAME TEXT |\n"
    "apartment-upgrade N | print-ui | dump-ui | toast TEXT | close-popups | tutorial [complete-all | complete ID] |\n"
    "task [claim ID | safe [open]] | # comment. A bad line is named on stderr and the run goes on; the exit status is then 1.\n"
    "Without --frames or --script the game runs until a line \"q\" on standard input, Ctrl-C or SIGTERM.\n"
    "A launch that fails prints its reason on stderr and exits with 1.\n";

[[noreturn]] void usage(const std::string &problem) {
    std::fprintf(stderr, "hearthold: %s\n%s", problem.c_str(), kHelp);
    std::exit(2);
}

bool readWhole(const std::string &file, std::string &out) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

NxGame::GameApp::GameBootState *bootState() {
    using namespace NxGame::GameApp;
    auto *fsm = GameStateMachine::Fsm();
    return fsm ? dynamic_cast<GameBootState *>(fsm->state(GameStateId::Boot)) : nullptr;
}

// The launch stopped on a failure: its reason; null while it runs or after it succeeded.
const std::string *launchFailure() {
    auto *boot = bootState();
    return boot && boot->IsLaunchFinished() && !boot->LaunchError().empty() ? &boot->LaunchError() : nullptr;
}

// The launch page is gone and the fade that follows it is over: from here a tap reaches the game.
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

void printLaunch() {
    using namespace NxGame::GameApp;
    for (const auto &e : AppLogic::AnalyticsManager::Events()) {
        if (e.Name != "game_init")
            continue;
        std::printf("milestone %s %s\n", e.Params.at(0).second.c_str(), e.Params.at(1).second.c_str());
    }
    const auto &steps = AppLaunchStepStatistic::Steps();
    for (const auto &[step, at] : steps)
        std::printf("step %s %.3f s\n", std::string(AppLaunchStepTypeName(step)).c_str(), at - steps.front().second);
}

} // namespace

int main(int argc, char **argv) {
    engine::EngineConfig config;
    config.pace = true;
    config.dataPath = HH_DEFAULT_DATA_DIR;
    config.persistentDataPath = defaultPlayerFolder();
    bool fast = false, printUiAtEnd = false, dumpUiAtEnd = false, windowed = false;
    std::string screenshotFile;
    long long clockOffset = 0;
    bool hasClockOffset = false;
    std::string scriptFile, script;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage(std::string(a) + " needs a value");
            return argv[++i];
        };
        auto whole = [&](const std::string &v, long long lo, long long hi, long long &out) {
            char *end = nullptr;
            errno = 0;
            out = std::strtoll(v.c_str(), &end, 10);
            return !v.empty() && !*end && errno == 0 && out >= lo && out <= hi;
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--frames") {
            long long n = 0;
            if (!whole(value(), 1, 1'000'000'000, n))
                usage("--frames needs a positive whole number");
            config.maxFrames = static_cast<int>(n);
        } else if (a == "--fast")
            fast = true;
        else if (a == "--clock-offset") {
            // A hundred years either way is far enough for any absence.
            if (!whole(value(), -3'155'760'000LL, 3'155'760'000LL, clockOffset))
                usage("--clock-offset needs a whole number of seconds");
            hasClockOffset = true;
        } else if (a == "--data")
            config.dataPath = value();
        else if (a == "--data-dir")
            config.persistentDataPath = value();
        else if (a == "--script") {
            scriptFile = value();
            if (!readWhole(scriptFile, script))
                usage("cannot read the script " + scriptFile);
        } else if (a == "--print-ui")
            printUiAtEnd = true;
        else if (a == "--dump-ui")
            dumpUiAtEnd = true;
        else if (a == "--window")
            windowed = true;
        else if (a == "--screenshot")
            screenshotFile = value();
        else
            usage("unknown argument " + std::string(a));
    }
    if (hasClockOffset && !fast)
        usage("--clock-offset needs --fast: only the simulated clock can start elsewhere");
    if (fast) {
        engine::SystemClock device;
        auto utcNs = device.utcNs();
        auto simulated = std::make_shared<engine::FakeClock>(utcNs / 1'000'000'000 + clockOffset);
        simulated->setUtcOffsetSeconds(device.utcOffsetSeconds(utcNs));
        config.clock = simulated;
    }
    std::error_code ec;
    std::filesystem::create_directories(config.persistentDataPath, ec);

    std::signal(SIGINT, [](int) { g_interrupted = true; });
    std::signal(SIGTERM, [](int) { g_interrupted = true; });
    // A line "q" quits; the end of input does not, so a run with its input closed keeps going.
    if (config.maxFrames == 0)
        std::thread([] {
            std::string line;
            while (std::getline(std::cin, line))
                if (line == "q") {
                    g_interrupted = true;
                    break;
                }
        }).detach();

    const bool scripted = !scriptFile.empty();
    int frames = 0;
    int scriptErrors = 0;
    std::string failure;
    bool reported = false;
    // Reported while the game still stands: quitting destroys every object.
    auto report = [&] {
        if (reported)
            return;
        reported = true;
        printLaunch();
        if (printUiAtEnd)
            printUi();
        if (dumpUiAtEnd)
            std::printf("%s", engine::ui::dumpAll(false).c_str());
        std::fflush(stdout);
    };
    double startNow = 0, endNow = 0;
    bool shotFailed = false;
    {
        engine::Engine eng(config);
        // Without either, nothing draws and the render step costs nothing.
        std::shared_ptr<engine::window::Window> window;
        if (windowed || !screenshotFile.empty()) {
            try {
                engine::window::WindowConfig wc;
                wc.offscreen = !windowed;
                window = engine::window::open(wc);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "hearthold: %s\n", e.what());
                return 1;
            }
        }
        // The window plays the sound clips when there is an output device; otherwise the game is silent.
        auto audioOut = windowed ? engine::window::openAudio() : nullptr;
        Nerith::Framework::EventBus::Global(); // the bus and its driver start with the app
        eng.setFirstSceneLoader(&NxGame::GameApp::BuildBootScene);
        eng.addStartupHook(engine::StartupHook::AfterFirstScene,
                           [&] { startNow = Nerith::Framework::AppTimeUtil::GetNow(); });
        auto interrupt = eng.addSystem(engine::FramePoint::EndOfFrame, "interrupt", [&] {
            if (!g_interrupted || engine::app::isQuitting())
                return;
            report();
            engine::app::quit();
        });
        eng.start();

        // One frame, paced like Engine::run; false once the run is over.
        bool over = false;
        auto stepFrame = [&]() -> bool {
            if (over)
                return false;
            std::int64_t begin = eng.clock().monotonicNs();
            eng.step();
            if (const std::string *why = launchFailure())
                failure = *why;
            over = eng.quitDone() || !failure.empty() ||
                   (config.maxFrames > 0 && eng.time().frameCount >= config.maxFrames);
            if (!over && config.pace && engine::app::targetFrameRate > 0) {
                std::int64_t frameNs = 1'000'000'000LL / engine::app::targetFrameRate;
                std::int64_t spent = eng.clock().monotonicNs() - begin;
                if (spent < frameNs)
                    eng.clock().sleep(std::chrono::nanoseconds(frameNs - spent));
                // A service answers in real time: while one is awaited the simulated clock keeps the real one's
                // pace, so the game's own time-outs for it mean what they do on a device.
                if (fast && engine::net::requestsInFlight() > 0)
                    std::this_thread::sleep_for(std::chrono::nanoseconds(frameNs));
            }
            return !over;
        };

        bool scriptStarted = false;
        while (stepFrame()) {
            if (!scripted || scriptStarted || !launchPageClosed())
                continue;
            scriptStarted = true;
            std::fflush(stdout);
            Nerith::Framework::ScriptRunner runner(stepFrame, std::cout, std::cerr);
            registerGameScriptCommands(runner);
            runner.run(script);
            std::cout.flush();
            scriptErrors = runner.errors();
            if (config.maxFrames == 0)
                break;
        }
        if (scripted && !scriptStarted && failure.empty())
            std::printf("script cut short: the run ended before the launch page closed\n");
        frames = eng.time().frameCount;
        endNow = Nerith::Framework::AppTimeUtil::GetNow();
        report();
        if (!screenshotFile.empty()) {
            if (window->screenshot(screenshotFile)) {
                engine::vec2 size = window->pixelSize();
                std::printf("screenshot %s %d x %d\n", screenshotFile.c_str(), static_cast<int>(size.x),
                            static_cast<int>(size.y));
            } else {
                shotFailed = true;
            }
        }
        // A run that stopped at its frame count or its script's end quits like any other: the final save is
        // written. A failed launch never ran the game, so nothing of it is saved.
        if (failure.empty() && !engine::app::isQuitting()) {
            eng.requestQuit();
            eng.step();
        }
        Nerith::Framework::RecordHelper::RecordManager::WaitForPendingWrites();
    }
    std::printf("hearthold: %d frames, %.3f s on the game clock\n", frames, endNow - startNow);
    std::fflush(stdout);
    if (!failure.empty()) {
        std::fprintf(stderr, "hearthold: the launch failed: %s\n", failure.c_str());
        return 1;
    }
    if (shotFailed) {
        std::fprintf(stderr, "hearthold: cannot write the screenshot %s\n", screenshotFile.c_str());
        return 1;
    }
    if (scriptErrors > 0) {
        std::fprintf(stderr, "hearthold: %d script line%s failed\n", scriptErrors, scriptErrors == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
