// hearthold: runs the game's frame loop on the app folder given by --data.
//   hearthold [--frames N] [--fast] [--data DIR] [--data-dir DIR]
// --fast steps frames on a simulated clock (each frame takes exactly 1/target-rate s, without sleeping).
#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "game/app/clock/AppTimeUtil.h"
#include "game/app/events/EventBus.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
std::atomic<bool> g_interrupted{false};

std::filesystem::path defaultPlayerFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hearthold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/hearthold";
    return std::filesystem::temp_directory_path() / "hearthold";
}

[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr, "hearthold: %s\nusage: hearthold [--frames N] [--fast] [--data DIR] [--data-dir DIR]\n", problem);
    std::exit(2);
}
} // namespace

int main(int argc, char** argv) {
    engine::EngineConfig config;
    config.pace = true;
    config.dataPath = HH_DEFAULT_DATA_DIR;
    config.persistentDataPath = defaultPlayerFolder();
    bool fast = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage((std::string(a) + " needs a value").c_str());
            return argv[++i];
        };
        if (a == "--frames") {
            std::string v = value();
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n <= 0 || n > 1'000'000'000) usage("--frames needs a positive whole number");
            config.maxFrames = static_cast<int>(n);
        } else if (a == "--fast") fast = true;
        else if (a == "--data") config.dataPath = value();
        else if (a == "--data-dir") config.persistentDataPath = value();
        else usage(("unknown argument " + std::string(a)).c_str());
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

    engine::Engine eng(config);
    Nerith::Framework::EventBus::Global();   // the bus and its driver start with the app
    double startNow = 0;
    eng.addStartupHook(engine::StartupHook::AfterFirstScene, [&] { startNow = Nerith::Framework::AppTimeUtil::GetNow(); });
    auto interrupt = eng.addSystem(engine::FramePoint::EndOfFrame, "interrupt", [] {
        if (g_interrupted) engine::app::quit();
    });
    int rc = eng.run();
    std::printf("hearthold: %d frames, %.3f s on the game clock\n", eng.time().frameCount,
                Nerith::Framework::AppTimeUtil::GetNow() - startNow);
    return rc;
}
