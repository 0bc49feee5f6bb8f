#include "game/view/render/batch/BatchRendererManager.h"

#include "game/framework/performance/PerformanceManager.h"

#include "engine/core/Engine.h"

namespace Nerith::Engine::BatchRenderer {
namespace {

void install() {
    BatchRendererManager::Initialize();
    Nerith::Framework::PerformanceManager::SetSceneMeshLodHandler(
        [](int level) { BRD_Base::SetCurrentLodLevel(static_cast<std::uint8_t>(level)); });
}

} // namespace
} // namespace Nerith::Engine::BatchRenderer

// Every binary that links the batch renderer sets it up before its first scene.
extern "C" void hh_game_view_batch_register() {}

namespace {
const engine::RuntimeInit s_install(engine::StartupHook::BeforeFirstScene, "BatchRendererManager",
                                    &Nerith::Engine::BatchRenderer::install);
} // namespace
