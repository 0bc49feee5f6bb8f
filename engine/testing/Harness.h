#pragma once
// A headless engine for tests: a FakeClock, repeatable worker threads (EngineConfig::repeatable: pool work
// and threaded jobs settle at every frame start), a fresh temporary persistent folder (removed with the
// harness) and the app data folder (HarnessConfig::dataPath, else $HH_DATA_DIR). Logs are captured from
// before the engine is made. Tests that need start-up hooks add them before the first step().
//   Harness h;  h.step(3);  h.stepFor(0.5);  h.stepUntil([&] { return done; }, 100);
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

struct HarnessConfig {
    std::filesystem::path dataPath{};               // empty: $HH_DATA_DIR, else none
    // Empty: a fresh temporary folder, removed with the harness. Set: used as is and kept, so a second
    // harness can play a later run of the app on the same player data.
    std::filesystem::path persistentDataPath{};
    std::int64_t utcSeconds = 1767225600;           // wall clock at start (2026-01-01 00:00:00 UTC)
    std::int32_t utcOffsetSeconds = 0;
    // A fixed seed for the shared generator: a run that draws the same numbers can be repeated.
    std::uint64_t randomSeed = 20260101;
};

class Harness {
public:
    explicit Harness(HarnessConfig config = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *engine_; }
    FakeClock& clock() { return *clock_; }
    LogCapture& log() { return log_; }
    const std::filesystem::path& persistentDataPath() const { return persistent_; }

    // Each frame first advances the fake clock by dt seconds, then runs Engine::step().
    void step(int frames = 1, double dt = 1.0 / 60);
    // As many frames of dt as it takes to cover the given seconds.
    void stepFor(double seconds, double dt = 1.0 / 60);
    // Steps until pred() holds (tested before each frame and after the last); false, with a logged
    // warning, when it did not within maxFrames.
    bool stepUntil(const std::function<bool()>& pred, int maxFrames, double dt = 1.0 / 60);

    // Platform notifications, delivered at the next frame's input point.
    void pause(bool paused) { engine_->notifyPause(paused); }
    void focus(bool focused) { engine_->notifyFocus(focused); }
    // Asks to quit; carried out at the end of the next frame unless refused.
    void quit() { engine_->requestQuit(); }

    // The draw lists of the last rendered frame (the harness renders with the Recording back end).
    const render::RecordedFrame& lastRender() const;

private:
    LogCapture log_;
    bool ownsPersistent_;
    std::filesystem::path persistent_;
    std::shared_ptr<FakeClock> clock_;
    std::unique_ptr<Engine> engine_;
};

} // namespace engine
