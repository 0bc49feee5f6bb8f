// The crowd on screen: level 101's waving figure bakes its clip on first play and is posed by its looping
// timeline; the walking crowd is skinned on the GPU and drawn together, a draw per body and material.
#include "PlayGame.h"

#include "engine/anim/scene/Director.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/window/GlScene.h"
#include "game/view/render/fastskin/FastSkinMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace {

using namespace play;

bool HasKeyword(const engine::render::MeshDraw &m, const char *keyword) {
    return std::find(m.keywords.begin(), m.keywords.end(), keyword) != m.keywords.end();
}

// A draw without the named float gives -1, so a missing property fails the comparison with 1
// instead of passing for a real value.
float Value(const engine::render::MeshDraw &m, const char *name) {
    const int id = engine::shader::propertyToId(name);
    return m.values.floats.count(id) ? m.values.getFloat(id) : -1;
}

TEST(Play, TheWavingFigureBakesItsClipOnceAndFollowsItsTimeline) {
    PlayerFolder folder("crowd-wave");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *object = engine::world().find("LevelWave_Figure");
    ASSERT_NE(object, nullptr);
    auto *figure = object->getComponent<AppLogic::FastSkinMesh>();
    auto *director = object->getComponent<engine::Director>();
    ASSERT_TRUE(figure && director);
    ASSERT_TRUE(g.stepUntil(60 * 5, [&] { return figure->Handle.CurrentClipName() == "Wave"; }, "the wave to play"));

    // The status line is matched whole, so a second texture, a bake still running or a second
    // finished clip would each fail the check.
    const auto lines = Nerith::Engine::FastSkin::FastSkinStatusLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "vertex animation: 1 textures, 0 bakes running, 1 clips complete"),
              lines.end())
        << "baked once into one texture";
    // Posed by the timeline: the clip's time is the timeline's, wrapping at the clip's 1 s.
    double last = director->time;
    bool wrapped = false;
    // One frame is stepped at a time so that every pose can be compared with the timeline. A
    // director time below the previous frame's, say 0.01 after 1.98, marks the loop and ends the
    // search; 200 frames is the ceiling, so a timeline that never wraps fails below instead of
    // hanging.
    for (int i = 0; i < 200 && !wrapped; ++i) {
        g.frames(1);
        // The timeline runs for two lengths of the clip, so at a director time of 1.25 the clip
        // must stand at 0.25.
        EXPECT_NEAR(figure->Handle.AnimTime(), std::fmod(director->time, 1.0), 1e-3);
        wrapped = director->time < last;
        last = director->time;
    }
    EXPECT_TRUE(wrapped) << "the 2 s timeline loops";
    EXPECT_EQ(figure->Handle.CurrentClipName(), "Wave");

    const auto *drawn = engine::render::renderSystem().lastFrame().findMesh("LevelWave_Figure");
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(HasKeyword(*drawn, "ENABLE_VERTEX_ANIMATION"));
    EXPECT_EQ(Value(*drawn, "_IsAnim"), 1.0f);
    int skinned = 0;
    for (const auto &m : engine::render::renderSystem().lastFrame().meshes)
        skinned += HasKeyword(m, "ENABLE_GPU_SKINNING") && Value(m, "_IsAnim") == 1.0f;
    EXPECT_GT(skinned, 0) << "the walking crowd is skinned from its animation textures";
}

// Of the screen cameras' opaque draws: the GPU-skinned ones that share their body and instancing material
// with another.
int SharedCrowdDraws(const engine::render::RecordedFrame &frame) {
    int shared = 0;
    for (const auto &pass : frame.cameraPasses) {
        // A pass with a target draws into a texture and not to the screen, so its draws must not
        // count.
        if (pass.target)
            continue;
        // Keyed by object identity, not by equal contents, and started afresh for each pass: two
        // draws count as alike only when the same camera draws the same mesh with the same
        // material object.
        std::map<std::pair<const void *, const void *>, int> groups;
        for (int i = 0; i < pass.opaqueCount; ++i) {
            // The pass holds indices into the frame's mesh list, and its first opaqueCount entries
            // are the opaque draws.
            const auto &m = frame.meshes[static_cast<std::size_t>(pass.meshes[static_cast<std::size_t>(i)])];
            if (m.instancing && HasKeyword(m, "ENABLE_GPU_SKINNING"))
                ++groups[{m.meshRef.get(), m.materialRef.get()}];
        }
        // This adds up draws, not groups, and a draw with no partner adds nothing: groups of 3, 2
        // and 1 give 3 + 2 + 0 = 5.
        for (const auto &[key, n] : groups)
            shared += n > 1 ? n : 0;
    }
    return shared;
}

TEST(Play, TheWalkingCrowdIsDrawnTogetherOnTheScreen) {
    PlayerFolder folder("crowd-instanced");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(g.stepUntil(60 * 60, [&] { return SharedCrowdDraws(engine::render::renderSystem().lastFrame()) >= 3; },
                            "three walkers alike on screen"));
    std::string why;
    auto gl = engine::window::GlScene::create(std::filesystem::path(HH_DATA_DIR) / "Resources" / "Shaders", why);
    // The recorded frame has already passed its check above, so a machine without a context skips
    // only the real drawing.
    if (!gl)
        GTEST_SKIP() << "no OpenGL 3.3 context (" << why << ")";
    // No frame is stepped after the wait, so this is the frame that met its condition, and the
    // count is taken from exactly what gets drawn.
    const auto &frame = engine::render::renderSystem().lastFrame();
    const int shared = SharedCrowdDraws(frame);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(gl->draw(frame, 270, 480, rgba));
    // A lower bound, because the renderer may also instance draws that the count leaves out, such
    // as ones without GPU skinning.
    EXPECT_GE(gl->lastInstancedRenderers(), shared) << "every walker sharing a body and material with another";
    EXPECT_GT(gl->lastInstancedDraws(), 0);
    EXPECT_LT(gl->lastInstancedDraws(), gl->lastInstancedRenderers()) << "fewer calls than bodies";
}

} // namespace
