/*
 * Builds an engine on a fake clock, a fixed random seed and a recording renderer, then drives it
 * frame by frame. stepFor and stepUntil both go through step, which starts the engine on its first
 * frame.
 */
#include "engine/testing/Harness.h"

#include "engine/core/Random.h"
#include "engine/render/Render.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {
namespace {
std::filesystem::path makeTempFolder() {
    // mkdtemp creates the folder and writes its name over the X's, so it needs this writable
    // string.
    auto pattern = (std::filesystem::temp_directory_path() / "hh-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("harness: cannot make a temporary folder");
    return pattern;
}
} // namespace

Harness::Harness(HarnessConfig config)
    : ownsPersistent_(config.persistentDataPath.empty()),
      persistent_(ownsPersistent_ ? makeTempFolder() : config.persistentDataPath) {
    if (!ownsPersistent_) std::filesystem::create_directories(persistent_);
    clock_ = std::make_shared<FakeClock>(config.utcSeconds);
    clock_->setUtcOffsetSeconds(config.utcOffsetSeconds);
    EngineConfig ec;
    ec.clock = clock_;
    ec.persistentDataPath = persistent_;
    ec.repeatable = true;
    ec.dataPath = config.dataPath;
    // A dataPath in the config wins over the environment variable.
    if (ec.dataPath.empty())
        if (const char* env = std::getenv("HH_DATA_DIR")) ec.dataPath = env;
    engine_ = std::make_unique<Engine>(std::move(ec));
    random::initState(config.randomSeed);
    render::renderSystem().setBackend(render::Backend::Recording);
}

const render::RecordedFrame& Harness::lastRender() const { return render::renderSystem().lastFrame(); }

Harness::~Harness() {
    // The engine goes first, while its folder and the log capture still exist. The error_code
    // keeps a failed removal from throwing out of the destructor.
    engine_.reset();
    if (!ownsPersistent_) return;
    std::error_code ec;
    std::filesystem::remove_all(persistent_, ec);
}

void Harness::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        if (!engine_->started()) engine_->start();
        clock_->advanceSeconds(dt);
        engine_->step();
    }
}

void Harness::stepFor(double seconds, double dt) {
    if (dt <= 0) throw std::invalid_argument("harness: stepFor needs a positive dt");
    // The small slack absorbs rounding: a quotient of 30.0000000001 gives 30 frames, while 30.6
    // gives 31. Zero or negative seconds run no frame.
    step(static_cast<int>(std::ceil(seconds / dt - 1e-9)), dt);
}

bool Harness::stepUntil(const std::function<bool()>& pred, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        step(1, dt);
    }
    if (pred()) return true;
    engine::log(LogLevel::Warning, "harness: condition not reached within " + std::to_string(maxFrames) + " frames");
    return false;
}

} // namespace engine
