#include "game/view/render/batch/BatchRendererManager.h"
#include "game/view/render/batch/StaticMeshGroup.h"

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

// Every binary that links the batch renderer knows the group types and sets it up before its first scene.
extern "C" void hh_game_view_batch_register() { Nerith::Engine::BatchRenderer::RegisterStaticMeshTypes(); }

namespace {
const bool s_types = (hh_game_view_batch_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "static mesh group types",
                                         &hh_game_view_batch_register);
const engine::RuntimeInit s_install(engine::StartupHook::BeforeFirstScene, "BatchRendererManager",
                                    &Nerith::Engine::BatchRenderer::install);
} // namespace
