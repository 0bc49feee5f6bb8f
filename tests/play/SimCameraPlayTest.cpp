// The player moves the view of the building: a drag pans it and coasts, the wheel zooms it, a tapped room
// glides into the free screen and closing its page glides back to the view the player left.
#include "PlayGame.h"

#include "game/sim/SimArtControls.h"
#include "game/sim/SimMainCamera.h"
#include "game/sim/SimManager.h"

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using namespace play;

TEST(SimCameraPlay, DragAndZoomTheViewThenATappedRoomIsFramedAndClosingGoesBack) {
    PlayerFolder folder("simcamera");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    g.frames(60);
    AppLogic::SimMainCamera *camera = g.sim().MainCamera;
    ASSERT_NE(camera, nullptr);
    const engine::vec3 start = camera->FinalOffset();

    // A drag to the left pans the view to the right and coasts on after the release.
    g.script("drag 270 600 120 600 20");
    const float released = camera->FinalOffset().x;
    EXPECT_GT(released, start.x + 1);
    g.frames(60);
    EXPECT_GT(camera->FinalOffset().x, released) << "the view coasts";
    EXPECT_NEAR(camera->FinalOffset().z, start.z, 0.5f);

    // The wheel zooms in about the screen centre.
    g.script("wheel 0.2");
    EXPECT_NEAR(camera->Size(), 16 * 0.8f, 1e-3);
    g.frames(30);
    const engine::vec3 view = camera->FinalOffset();
    const float size = camera->Size();

    // A tap on a room frames it: its box's centre seen at the middle of the free screen, which ends at the top
    // bar's lower edge (the bar covers the top 270 of 1920 rows).
    ASSERT_TRUE(g.tapScene("DevZone_1002"));
    g.frames(90);
    auto *box = engine::world().find("DevZone_1002")->getComponentInChildren<AppLogic::SimMainCameraFocusBox>();
    const engine::vec3 seen = engine::Camera::main()->worldToViewportPoint(box->Bounds().center);
    const float barBottom = 1 - 270.f / 1920;
    EXPECT_NEAR(seen.x, 0.5f, 0.05f);
    EXPECT_NEAR(seen.y, barBottom / 2, 0.03f);
    EXPECT_LE(engine::Camera::main()->worldToViewportPoint(box->Bounds().max()).y, barBottom + 1e-3f);
    EXPECT_LT(camera->Size(), size) << "closer in on the room";
    EXPECT_EQ(camera->cameraStateStack.size(), 1u);
    EXPECT_EQ(camera->DisableMovesCount(), 1);

    // Back out: the view the player left.
    g.backKey();
    g.frames(90);
    EXPECT_LT(glm::distance(camera->FinalOffset(), view), 0.05f);
    EXPECT_NEAR(camera->Size(), size, 1e-3);
    EXPECT_TRUE(camera->cameraStateStack.empty());
    EXPECT_EQ(camera->DisableMovesCount(), 0);
    EXPECT_EQ(g.sim().SelectionLine(), "sim selection: none");
}

} // namespace
