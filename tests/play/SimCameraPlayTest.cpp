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

#include <algorithm>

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

    // A tap on the unbuilt room opens its build page, which frames the room in the building's part of the screen:
    // above the page's sheet (its top 1110 of 1920 rows up) and below the top bar (which covers the top 270).
    ASSERT_TRUE(g.tapScene("DevZone_1002"));
    g.frames(90);
    ASSERT_TRUE(g.pageOpen(UIPageId::DevZoneBuildPage));
    auto *box = engine::world().find("DevZone_1002")->getComponentInChildren<AppLogic::SimMainCameraFocusBox>();
    const engine::Bounds framed = box->Bounds();
    const float sheetTop = 1110.f / 1920, barBottom = 1 - 270.f / 1920;
    const engine::vec3 seen = engine::Camera::main()->worldToViewportPoint(framed.center);
    EXPECT_NEAR(seen.x, 0.5f, 0.05f);
    EXPECT_NEAR(seen.y, (sheetTop + barBottom) / 2, 0.03f);
    float low = 1, high = 0;
    for (float fx : {-1.f, 1.f})
        for (float fy : {-1.f, 1.f})
            for (float fz : {-1.f, 1.f}) {
                const float y =
                    engine::Camera::main()->worldToViewportPoint(framed.center + framed.extents * engine::vec3(fx, fy, fz)).y;
                low = std::min(low, y);
                high = std::max(high, y);
            }
    EXPECT_GT(low, sheetTop - 0.01f) << "the room clears the sheet";
    EXPECT_LT(high, barBottom + 0.01f) << "and the top bar";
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
