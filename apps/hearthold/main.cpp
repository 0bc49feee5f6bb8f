// hearthold: boots the game on the app folder given by --data and runs its frame loop.
//   hearthold [--frames N] [--fast] [--data DIR] [--data-dir DIR] [--print-ui] [--dump-ui]
// --fast steps frames on a simulated clock (each frame takes exactly 1/target-rate s, without sleeping).
// Without --frames it runs until quit: end of input, a line "q", Ctrl-C or the game itself.
// --print-ui prints the open pages and the UI state when it stops; --dump-ui prints the tree of UI objects
// that are shown (names, active, rect, text, interactable).
#include "game/app/App.h"
#include "game/app/Booter.h"
#include "game/app/GameStateMachine.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/RecordManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIStack.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiQuery.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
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

[[noreturn]] void usage(const char *problem) {
    std::fprintf(stderr,
                 "hearthold: %s\nusage: hearthold [--frames N] [--fast] [--data DIR] [--data-dir DIR] [--print-ui] [--dump-ui]\n",
                 problem);
    std::exit(2);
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

void printUi() {
    using namespace NxGame::GameApp;
    std::string pages;
    if (auto *app = App::Instance())
        for (auto *layer : app->UIManager()->Layers())
            if (layer->pageStack)
                for (auto *page : *layer->pageStack) {
                    if (!pages.empty())
                        pages += ' ';
                    pages += Nerith::LightWeightUI::UIPageIdName(page->ID);
                }
    std::printf("game state: %s\n", GameStateMachine::Fsm() && GameStateMachine::Fsm()->hasActiveState()
                                        ? std::string(GameStateIdName(GameStateMachine::Fsm()->activeStateId())).c_str()
                                        : "none");
    std::printf("open pages: %s\n", pages.empty() ? "none" : pages.c_str());
    std::printf("ui state: %s\n", UIStateMachine::Machine() && UIStateMachine::Machine()->hasActiveState()
                                      ? std::string(UIStateIdName(UIStateMachine::Machine()->activeStateId())).c_str()
                                      : "none");
}
} // namespace

int main(int argc, char **argv) {
    engine::EngineConfig config;
    config.pace = true;
    config.dataPath = HH_DEFAULT_DATA_DIR;
    config.persistentDataPath = defaultPlayerFolder();
    bool fast = false, printUiAtEnd = false, dumpUiAtEnd = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage((std::string(a) + " needs a value").c_str());
            return argv[++i];
        };
        if (a == "--frames") {
            std::string v = value();
            char *end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n <= 0 || n > 1'000'000'000)
                usage("--frames needs a positive whole number");
            config.maxFrames = static_cast<int>(n);
        } else if (a == "--fast")
            fast = true;
        else if (a == "--data")
            config.dataPath = value();
        else if (a == "--data-dir")
            config.persistentDataPath = value();
        else if (a == "--print-ui")
            printUiAtEnd = true;
        else if (a == "--dump-ui")
            dumpUiAtEnd = true;
        else
            usage(("unknown argument " + std::string(a)).c_str());
    }
    if (fast) {
        engine::SystemClock device;
        auto utcNs = device.utcNs();
        auto simulated = std::make_shared<engine::FakeClock>(utcNs / 1'000'000'000);
        simulated->setUtcOffsetSeconds(device.utcOffsetSeconds(utcNs));
        config.clock = simulated;
    }
    std::error_code ec;
    std::filesystem::create_directories(config.persistentDataPath, ec);

    std::signal(SIGINT, [](int) { g_interrupted = true; });
    std::signal(SIGTERM, [](int) { g_interrupted = true; });
    // A run without a frame count ends at the end of input or on a line "q".
    if (config.maxFrames == 0)
        std::thread([] {
            std::string line;
            while (std::getline(std::cin, line))
                if (line == "q")
                    break;
            g_interrupted = true;
        }).detach();

    int rc = 0;
    int frames = 0;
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
    };
    double startNow = 0, endNow = 0;
    {
        engine::Engine eng(config);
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
        rc = eng.run();
        frames = eng.time().frameCount;
        endNow = Nerith::Framework::AppTimeUtil::GetNow();
        report();
        // A run that stopped at its frame count quits like any other: the final save is written.
        if (!engine::app::isQuitting()) {
            eng.requestQuit();
            eng.step();
        }
        Nerith::Framework::RecordHelper::RecordManager::WaitForPendingWrites();
    }
    std::printf("hearthold: %d frames, %.3f s on the game clock\n", frames, endNow - startNow);
    return rc;
}
