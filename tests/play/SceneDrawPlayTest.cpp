// The building a player sees: level 101's art as instanced static meshes under the main camera.
#include "PlayGame.h"

#include "game/view/render/batch/BatchRendererManager.h"

#include "engine/render/Render.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace play;
using Nerith::Engine::BatchRenderer::BatchRendererManager;

TEST(SceneDraw, Level101sZonesAndFacilitiesAreDrawnAndCulledUnderTheUi) {
    PlayerFolder folder("scenedraw");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.wait(1);
    const auto& frame = engine::render::renderSystem().lastFrame();
    int visible = 0, commands = 0;
    for (const auto& pass : frame.groupPasses)
        if (pass.group == BatchRendererManager::Group()) {
            visible += pass.output.visibleInstanceCount;
            commands += static_cast<int>(pass.output.drawCommands.size());
        }
    EXPECT_GT(commands, 0);
    EXPECT_GT(visible, 0) << "the camera sees part of the building";
    const std::string line = Nerith::Engine::BatchRenderer::RenderStatusLine();
    EXPECT_EQ(line.rfind("render: recording, ", 0), 0u) << line;
    EXPECT_EQ(line.find(" 0 instances"), std::string::npos) << line;
}

} // namespace
