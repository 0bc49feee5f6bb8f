#include "game/framework/utility/GameUtility.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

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
    if (s.hook) return;
    s.hook = engine::Engine::current().addWantsToQuit([] {
        state().IsApplicationQuit = true;
        return true;
    });
}

float GameUtility::RandomFloat(float fmin, float fmax) { return engine::random::range(fmin, fmax); }

int GameUtility::RandomInt(int imin, int imax) {
    // A float in [imin, imax + 1], rounded down; the top end itself maps back onto imax.
    float r = engine::random::range(static_cast<float>(imin), static_cast<float>(imax) + 1.0f);
    return std::min(static_cast<int>(std::floor(r)), imax);
}

} // namespace Nerith::Framework
