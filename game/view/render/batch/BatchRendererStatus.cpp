/*
 * Formats the render backend's name and the batch renderer's counts as one line of text, with
 * "off" or zeros for what is not running.
 */
#include "game/view/render/batch/BatchRendererManager.h"

#include "game/view/render/batch/BatchRendererScheme.h"

#include "engine/core/Engine.h"
#include "engine/render/Render.h"

#include <string>

namespace Nerith::Engine::BatchRenderer {

std::string RenderStatusLine() {
    const engine::render::RenderSystem* rs = engine::render::findRenderSystem();
    const std::string backend = rs ? rs->backendName() : "off";
    int keys = 0, instances = 0, commands = 0, visible = 0;
    // The counts are read from the scheme only once the manager is initialized.
    if (BatchRendererManager::IsInitialized()) {
        using Scheme = BatchRendererScheme<BaseDrawData, BaseCullingData>;
        keys = BatchRendererManager::KeyCount();
        instances = Scheme::InstanceCount();
        commands = Scheme::DrawCommandCount();
        // Sums over the last frame's passes of this group, so an instance visible in two passes
        // counts twice: 40 and 25 give 65.
        if (rs)
            for (const auto& p : rs->lastFrame().groupPasses)
                if (p.group == BatchRendererManager::Group()) visible += p.output.visibleInstanceCount;
    }
    return "render: " + backend + ", " + std::to_string(keys) + " keys, " + std::to_string(instances) +
           " instances, " + std::to_string(commands) + " draw commands, " + std::to_string(visible) + " visible";
}

} // namespace Nerith::Engine::BatchRenderer
