/*
 * Keeps a quit flag in an engine service, set by a callback that Init installs, and draws random
 * numbers from the shared generator.
 */
#include "game/framework/utility/GameUtility.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

#include <cstdint>

namespace Nerith::Framework {
namespace {
struct QuitState {
    bool IsApplicationQuit = false;
    engine::StepHandle hook;
};
QuitState& state() { return engine::service<QuitState>(); }

engine::RuntimeInit s_init(engine::StartupHook::BeforeFirstScene, "GameUtility", &GameUtility::Init);
} // namespace

bool GameUtility::IsApplicationQuit() { return state().IsApplicationQuit; }

void GameUtility::Init() {
    auto& s = state();
    // The stored handle shows the callback is installed, so a repeated Init adds no second one.
    if (s.hook) return;
    s.hook = engine::Engine::current().addWantsToQuit([] {
        state().IsApplicationQuit = true;
        // Returning true lets the quit go ahead.
        return true;
    });
}

float GameUtility::RandomFloat(float fmin, float fmax) { return engine::random::range(fmin, fmax); }

int GameUtility::RandomInt(int imin, int imax) {
    // In 64-bit integers: a float cannot hold wide int ranges, and converting 2^31 back to int is undefined.
    if (imax <= imin) return imax;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(imax) - imin + 1);   // at most 2^32
    // Scales a 32-bit draw onto the span: for 1 to 6, a draw of 2^31 gives offset 3 and result 4.
    const std::uint64_t offset = (engine::random::shared().nextU32() * span) >> 32;
    return static_cast<int>(imin + static_cast<std::int64_t>(offset));
}

} // namespace Nerith::Framework
