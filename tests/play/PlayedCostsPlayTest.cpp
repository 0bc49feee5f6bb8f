// What the idle main page does each frame once the guides are over: only what changes.
#include "PlayGame.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

using namespace play;

std::uint64_t raycasts() { return engine::EventSystem::current().raycastsWalked(); }

// Frames stepped, and how many of them changed the UI tree or its draw order: only such a change looks again
// under a resting mouse (its hover may have moved).
int framesChangingTheUi(PlayGame &g, int frames) {
    const auto &ui = engine::ui::system();
    int changed = 0;
    for (int i = 0; i < frames; ++i) {
        const auto tree = ui.treeVersion;
        const auto order = ui.drawOrderBuilds;
        g.frames(1);
        changed += tree != ui.treeVersion || order != ui.drawOrderBuilds;
    }
    return changed;
}

// With no finger down and no wheel turned nothing asks the UI what lies under the mouse but a change of the UI
// itself; a turn of the wheel does ask (the camera must not zoom under a page), and the frames after it are
// quiet again.
TEST(PlayedCosts, AnIdleMainPageWalksNoRaycastUntilTheWheelTurns) {
    PlayerFolder folder("costs-raycast");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(120);
    std::uint64_t before = raycasts();
    int changed = framesChangingTheUi(g, 300);
    EXPECT_LE(raycasts() - before, static_cast<std::uint64_t>(changed)) << "raycasts in 300 frames without input";
    before = raycasts();
    g.script("wheel 0.2");
    EXPECT_GT(raycasts(), before) << "the wheel's turn is weighed against the UI";
    before = raycasts();
    changed = framesChangingTheUi(g, 120);
    EXPECT_LE(raycasts() - before, static_cast<std::uint64_t>(changed)) << "raycasts after the turn";
}

} // namespace
