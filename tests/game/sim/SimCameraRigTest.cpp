// The level's camera rig as a player moves it, the glides features ask of it, and the building's star art.
#include "game/sim/ApartmentArtControl.h"
#include "game/sim/SimArtControls.h"
#include "game/sim/SimMainCamera.h"
#include "game/sim/SimManager.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/assets/AssetTypes.h"
#include "engine/render/CameraBoundaries.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using AppLogic::SimMainCamera;

// The middle of the 1080 x 1920 screen that Rig sets up; the finger positions below are offsets
// from it, so the two must change together.
constexpr engine::vec2 kCentre{540, 960};

// A 1080 x 1920 screen, a main camera with a brain and the rig 20 up and 20 back of the origin, pitched 45°.
struct Rig {
    // Declared first, so it is built before the constructor body uses the world, the screen and
    // the input system, and is destroyed last. The pointers below own nothing: they refer to
    // objects created in the world.
    engine::Harness h;
    engine::Camera *main = nullptr;
    engine::GameObject *object = nullptr;
    SimMainCamera *camera = nullptr;
    engine::CameraBoundaries *bounds = nullptr;
    engine::TestInputDriver *input = nullptr;

    explicit Rig(bool withBounds = false) {
        engine::screen().width = 1080;
        engine::screen().height = 1920;
        auto *mainGo = engine::world().createObject("Main Camera");
        mainGo->tag = "MainCamera";
        main = mainGo->addComponent<engine::Camera>();
        mainGo->addComponent<engine::CameraBrain>();
        object = engine::world().createObject("SimMainCamera");
        object->transform().setPosition({0, 20, -20});
        object->transform().setRotation(glm::angleAxis(glm::radians(45.0f), engine::vec3(1, 0, 0)));
        object->addComponent<engine::VirtualCamera>();
        if (withBounds) bounds = object->addComponent<engine::CameraBoundaries>();
        camera = object->addComponent<SimMainCamera>();
        camera->speed = 1000; // the rig lands where it aims every frame
        camera->Reset();
        camera->SetDisableMoves(false);
        input = engine::inputSystem().testDriver();
        // The main camera is never placed by hand; it takes the rig's view through its brain. One
        // frame has to pass before GroundUnder can cast from the right pose.
        h.step();
    }
    // The ground point is optional and is dereferenced unchecked, so use this only for views whose
    // ray through that pixel meets height 0, as the 45° rig's does.
    engine::vec3 GroundUnder(engine::vec2 screen) const { return *engine::groundPoint(*main, screen, 0); }
    // Presses, lets one frame see the press, then moves in equal shares with one frame each: 200
    // pixels over 10 frames is 20 a frame, and the last move lands exactly on the end point. The
    // release is only queued, so the caller's next step is the first frame without the finger.
    void Drag(engine::vec2 from, engine::vec2 to, int frames) {
        input->touchDown(0, from);
        h.step();
        for (int i = 1; i <= frames; ++i) {
            input->touchMove(0, from + (to - from) * (float(i) / float(frames)));
            h.step();
        }
        input->touchUp(0);
    }
};

// The tolerance holds for each axis on its own, not for the distance between the points.
void expectNear(engine::vec3 a, engine::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(SimCameraRig, ADragPansTheGroundWithTheFingerAndAReleaseCoastsOutAndStops) {
    Rig r;
    expectNear(r.camera->FinalOffset(), {0, 0, 0});
    const engine::vec3 before = r.GroundUnder(kCentre);
    r.Drag(kCentre, kCentre + engine::vec2(-200, 0), 10);
    // The ground point that was under the finger is under it still (the drag moved the view by the same amount).
    expectNear(r.GroundUnder(kCentre + engine::vec2(-200, 0)), before, 0.05f);
    const engine::vec3 speed = r.camera->translationVec;
    // The finger went left, so the view travels right, toward positive x.
    EXPECT_GT(speed.x, 0);
    // Released: velocity / 4 already, then × 0.96 a frame, moving the point looked at on.
    r.h.step();
    EXPECT_NEAR(r.camera->translationVec.x, speed.x * 0.96f, 1e-3);
    const float x = r.camera->FinalOffset().x;
    r.h.step();
    EXPECT_GT(r.camera->FinalOffset().x, x);
    // Even from the capped speed of 27, × 0.96 a frame takes about 120 frames to fall to 0.2, so
    // 400 are plenty for any drag.
    r.h.step(400);
    const float len = glm::length(r.camera->translationVec);
    EXPECT_LE(len, 0.2f);
    EXPECT_GT(len, 0) << "at 0.2 or below the camera stops and the velocity stays";
    const engine::vec3 still = r.camera->FinalOffset();
    r.h.step(5);
    // Compared exactly: a camera at rest must not creep even by a rounding step.
    EXPECT_EQ(r.camera->FinalOffset(), still);
}

TEST(SimCameraRig, InertiaCapsAndAFrameWithoutTimeKeepsTheVelocity) {
    Rig r;
    r.camera->translationVec = {100, 0, 0};
    // The cap comes before the damping within one call: 100 is cut to 27, then 27 × 0.96 = 25.92.
    r.camera->ApplyInertia();
    EXPECT_NEAR(r.camera->translationVec.x, 27 * 0.96f, 1e-3);
    // A frame of zero length. The offset then jumps by 5, and a speed worked out as distance over
    // time would be infinite, so CalculateInertia has to leave the old velocity of 3 alone.
    r.h.step(1, 0.0);
    r.camera->translationVec = {3, 0, 0};
    r.camera->SetFinalOffset({5, 0, 0});
    r.camera->CalculateInertia();
    EXPECT_EQ(r.camera->translationVec, engine::vec3(3, 0, 0));
}

TEST(SimCameraRig, AFastDragIsLimitedPerFrame) {
    Rig r;
    // With coasting off, the offset shows the drag alone and can be compared with the limit of 12
    // units a frame.
    r.camera->enableTranslationInertia = false;
    r.input->touchDown(0, kCentre);
    r.h.step();
    r.input->touchMove(0, kCentre + engine::vec2(-1000, 0)); // about 20 world units in one frame
    r.h.step();
    EXPECT_NEAR(glm::length(r.camera->worldPointFingersDelta), 12, 1e-3);
    EXPECT_NEAR(r.camera->FinalOffset().x, 12, 1e-2);
}

TEST(SimCameraRig, TheWheelZoomsAboutTheScreenCentreWithoutCoastingAndStaysInItsLimits) {
    Rig r;
    // A velocity given beforehand makes coasting visible: one coasting frame would damp the 10 to
    // 9.6.
    r.camera->translationVec = {10, 0, 0};
    r.camera->SetFinalOffset({3, 0, 3}); // off the screen centre: the wheel recentres
    r.input->mouseMove(kCentre);
    // A scroll of 0.25 takes a quarter off the size: 16 becomes 12.
    r.input->scroll(0.25f);
    r.h.step();
    EXPECT_FLOAT_EQ(r.camera->Size(), 12);
    expectNear(r.camera->FinalOffset(), {0, 0, 0});
    EXPECT_EQ(r.camera->translationVec, engine::vec3(10, 0, 0)) << "no coasting in a wheel frame";
    // Each scroll gets its own frame. The first 0.9 would already take 12 far below 5, and the
    // repeats check that the size stays on the lower limit. The strong scroll outward below meets
    // the upper limit of 35 in the same way.
    for (float delta : {0.9f, 0.9f, 0.9f}) {
        r.input->scroll(delta);
        r.h.step();
    }
    EXPECT_FLOAT_EQ(r.camera->Size(), 5);
    r.input->scroll(-20);
    r.h.step();
    EXPECT_FLOAT_EQ(r.camera->Size(), 35);
}

TEST(SimCameraRig, UnderDisabledInputAPinchStillZoomsButWheelAndDragDoNot) {
    Rig r;
    r.camera->isDisableInput = true;
    r.input->scroll(0.5f);
    r.h.step();
    EXPECT_FLOAT_EQ(r.camera->Size(), 16);
    r.Drag(kCentre, kCentre + engine::vec2(-300, 0), 5);
    r.h.step();
    expectNear(r.camera->FinalOffset(), {0, 0, 0});
    // The fingers go from 200 to 400 pixels apart about the screen centre, so the size is halved,
    // 16 × 200 / 400 = 8. The pinch is read although isDisableInput has just stopped the wheel and
    // the drag.
    r.input->touchDown(0, kCentre - engine::vec2(100, 0));
    r.input->touchDown(1, kCentre + engine::vec2(100, 0));
    r.h.step();
    r.input->touchMove(0, kCentre - engine::vec2(200, 0));
    r.input->touchMove(1, kCentre + engine::vec2(200, 0));
    r.h.step();
    EXPECT_FLOAT_EQ(r.camera->Size(), 8);
}

TEST(SimCameraRig, ATwoFingerZoomKeepsTheGroundUnderTheFingers) {
    Rig r;
    // The fingers' midpoint lies away from the screen centre on purpose. About the centre a change
    // of size alone would keep the ground in place; here the offset has to move as well.
    const engine::vec2 at = kCentre + engine::vec2(200, 300);
    const engine::vec3 under = r.GroundUnder(at);
    r.input->touchDown(0, at - engine::vec2(100, 0));
    r.input->touchDown(1, at + engine::vec2(100, 0));
    r.h.step();
    r.input->touchMove(0, at - engine::vec2(150, 0));
    r.input->touchMove(1, at + engine::vec2(150, 0));
    r.h.step();
    // The fingers spread from 200 to 300 pixels, so the size shrinks by 200 / 300, from 16 to
    // about 10.67.
    EXPECT_NEAR(r.camera->Size(), 16 * 2.0f / 3.0f, 1e-3);
    expectNear(r.GroundUnder(at), under, 0.05f);
}

TEST(SimCameraRig, LocksNestAndAGlideLocksToo) {
    Rig r;
    EXPECT_FALSE(r.camera->DisableMoves());
    // An unlock with no lock held must leave the count at 0. If it went to -1, the next lock would
    // only bring it back to 0 and the camera would stay free.
    r.camera->SetDisableMoves(false);
    EXPECT_EQ(r.camera->DisableMovesCount(), 0);
    // Two locks and one unlock leave a count of 1, so moves stay off until the second unlock.
    // Independent callers can therefore lock at the same time, provided each one unlocks once.
    r.camera->SetDisableMoves(true);
    r.camera->SetDisableMoves(true);
    r.camera->SetDisableMoves(false);
    EXPECT_TRUE(r.camera->DisableMoves());
    r.camera->SetDisableMoves(false);
    EXPECT_FALSE(r.camera->DisableMoves());
    // The glide takes a lock of its own and gives it back when it ends, which is why DisableMoves
    // can tell whether a glide is running in the tests below.
    r.camera->FocusCameraOnPosition({4, 0, 4}, 10);
    EXPECT_TRUE(r.camera->DisableMoves());
    // A drag during the glide does nothing; the glide ends where it was sent.
    r.Drag(kCentre, kCentre + engine::vec2(-300, 0), 5);
    r.h.stepFor(1.1);
    EXPECT_FALSE(r.camera->DisableMoves());
    expectNear(r.camera->FinalOffset(), {4, 0, 4});
    EXPECT_FLOAT_EQ(r.camera->Size(), 10);
}

TEST(SimCameraRig, FollowLooksAtTheObjectAndWithFocusAlsoSizesIt) {
    Rig r;
    auto *target = engine::world().createObject("Pet");
    target->transform().setPosition({6, 2, 8});
    r.camera->FollowSceneObject(target, false);
    r.h.step();
    // The target's height of 2 is dropped: the rig looks at the ground position (6, 0, 8). Without
    // focus the size stays at 16.
    expectNear(r.camera->FinalOffset(), {6, 0, 8});
    EXPECT_FLOAT_EQ(r.camera->Size(), 16);
    r.camera->FollowSceneObject(target, true);
    r.h.step();
    EXPECT_FLOAT_EQ(r.camera->Size(), 5) << "a point's size 4 is clamped to the zoom limits";
    r.camera->StopFollow();
    EXPECT_FALSE(r.camera->isFocusingOrFollowing);
}

TEST(SimCameraRig, EdgesModePullsTheViewBackBySummedCornerCorrections) {
    Rig r(true);
    r.bounds->mode = engine::CameraBoundaries::Mode::CameraEdges;
    r.bounds->size = {100, 1000};
    r.bounds->edgeElasticity = 0.5f;
    r.camera->SetActive(false); // the clamp alone, on a view that stays put
    // At size 5 the view is 5 × 1080 / 1920 = 2.8 to each side, so its corners stand at about x =
    // 57.2 and 62.8 against a boundary that ends at 50. The corrections of -7.2 and -12.8, each
    // met twice, add up to -40, four times what the centre alone would need.
    r.camera->DirectSet({60, 0, 0}, 5); // every corner beyond x = 50
    for (double dt : {1.0 / 60, 1.0 / 30}) {
        // The length of this frame decides how much of the pull the CornerClamp call below
        // applies: about -40 after 1/30 s and -20 after 1/60 s.
        r.h.step(1, dt);
        bool moved = false;
        const engine::vec3 from = r.camera->FinalPosition();
        const engine::vec3 to = r.camera->CornerClamp(from, moved);
        float sum = 0;
        for (engine::vec2 v : {engine::vec2(0, 0), {1, 0}, {1, 1}, {0, 1}}) {
            // The corners are cast from the main camera while the clamp is asked about the rig's
            // own position, so the two have to agree; the step above sees to that.
            const engine::vec3 g = r.GroundUnder({v.x * 1080, v.y * 1920});
            sum += r.bounds->clamp(g).x - g.x;
        }
        EXPECT_TRUE(moved);
        // At 1/30 s (1 / (60 × (1 − 0.5))) the whole correction at once; at 1/60 half of it.
        EXPECT_NEAR(to.x - from.x, sum * (dt > 0.02 ? 1.0f : 0.5f), 1e-2);
    }
}

// The view's ground points and the pull worked out from them are kept from frame to frame: each change they
// depend on must cast or work them out again.
TEST(IdleFrame, TheEdgeClampFollowsAChangedCameraScreenGroundOrBoundary) {
    Rig r(true);
    r.bounds->mode = engine::CameraBoundaries::Mode::CameraEdges;
    // The view's right and near corners stand outside, so moving any corner changes the pull.
    r.bounds->center = {0, 0, 3};
    // The boundary covers x -30..30 and z -2..8. At size 5 and 45° the view reaches from about x
    // 27.2 to 32.8 and z -7.1 to 7.1, so the right corners overshoot by 2.8 and the near ones by
    // 5.1.
    r.bounds->size = {60, 10};
    r.bounds->edgeElasticity = 0.5f;
    r.camera->SetActive(false); // the camera is moved by hand below, and no step follows to put it back
    r.camera->DirectSet({30, 0, 0}, 5);
    r.h.step(1, 1.0 / 30); // the whole correction at once
    // What the clamp should pull by, cast afresh.
    auto expected = [&] {
        engine::vec3 sum{0};
        for (engine::vec2 v : {engine::vec2(0, 0), {1, 0}, {1, 1}, {0, 1}}) {
            // Corners at v.y = 0 belong to the bottom edge and the others to the top. A
            // switched-off edge adds nothing to the sum.
            if (!(v.y == 0 ? r.bounds->bottomEdges : r.bounds->topEdges)) continue;
            // Taken from pixelRect and not from the screen size, so that the corners follow the
            // viewport once it covers only half the screen.
            const engine::Rect px = r.main->pixelRect();
            const auto g = engine::groundPoint(*r.main, {px.x + v.x * px.width, px.y + v.y * px.height},
                                               r.camera->groundHeight);
            // A corner whose ray misses the ground, as can happen after a turn or in perspective,
            // counts as the point looked at.
            const engine::vec3 p = g.value_or(r.camera->FinalOffset());
            sum += r.bounds->clamp(p) - p;
        }
        // The pull is level: the rig must not be lifted or lowered, even when the ground height is
        // no longer 0.
        sum.y = 0;
        return sum;
    };
    engine::Transform &pose = r.main->transform();
    // The changes pile up, and their order matters. The field of view counts only once the camera
    // is in perspective, the radius only once the shape is a circle, and the orthographic size has
    // to change before perspective makes it irrelevant.
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"moved", [&] { pose.setPosition(pose.position() + engine::vec3(3, 1, 2)); }},
        {"turned", [&] { pose.setRotation(glm::angleAxis(glm::radians(60.0f), engine::vec3(1, 0, 0))); }},
        {"zoomed", [&] { r.main->orthographicSize *= 1.5f; }},
        {"perspective", [&] { r.main->orthographic = false; }},
        {"wider", [&] { r.main->fieldOfView = 40; }},
        {"viewport", [&] { r.main->viewport = {0, 0, 0.5f, 1}; }},
        {"screen", [&] { engine::screen().width = 1920; }},
        {"ground", [&] { r.camera->groundHeight = 2; }},
        {"bounds moved", [&] { r.bounds->center = {1, 0, 4}; }},
        {"bounds resized", [&] { r.bounds->size = {50, 8}; }},
        {"circle", [&] { r.bounds->shape = engine::CameraBoundaries::Shape::Circle; }},
        {"radius", [&] { r.bounds->radius = 12; }},
        {"far edges only", [&] { r.bounds->bottomEdges = false; }},
        {"near edges only", [&] { r.bounds->bottomEdges = true, r.bounds->topEdges = false; }},
    };
    engine::vec3 before = expected();
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        const engine::vec3 want = expected();
        // Makes sure that the change really altered the expected pull. Otherwise a value kept from
        // the previous round would pass as a fresh one.
        if (std::string_view(what) != "nothing") {
            EXPECT_GT(glm::distance(want, before), 1e-3f) << "the change shows";
        }
        before = want;
        bool moved = false;
        const engine::vec3 from = r.camera->FinalPosition();
        // No step runs between the change and this call, so a kept value cannot be refreshed by a
        // new frame, and the frame time is still the 1/30 s that applies the whole pull.
        expectNear(r.camera->CornerClamp(from, moved) - from, want, 1e-4f);
        EXPECT_TRUE(moved);
    }
}

// The rig's forward axis is kept by its local turn: turned, turned back, or turned by a parent while its own
// turn stays, the rig stands back along the axis it has now.
TEST(IdleFrame, TheRigStandsBackAlongItsAxisAsTurnedSinceTheLastFrame) {
    Rig r;
    engine::Transform &rig = r.object->transform();
    const engine::quat authored = rig.localRotation();
    auto *parent = engine::world().createObject("Rig parent");
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"turned", [&] { rig.setLocalRotation(glm::angleAxis(glm::radians(60.0f), engine::vec3(1, 0, 0))); }},
        {"turned back", [&] { rig.setLocalRotation(authored); }},
        {"parented", [&] { rig.setParent(&parent->transform(), false); }},
        {"parent turned", [&] { parent->transform().setLocalRotation(glm::angleAxis(glm::radians(30.0f), engine::vec3(0, 1, 0))); }},
    };
    // The changes build on one another. The last one turns only the parent: the rig's local
    // rotation is the same as before, so an axis looked up by local rotation alone would be out of
    // date.
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        r.h.step();
        // Worked out from the world forward axis and compared exactly. In the authored pose this
        // is 28.28 back along (0, -0.707, 0.707) from the origin, which gives (0, 20, -20).
        EXPECT_EQ(r.camera->FinalPosition(), r.camera->FinalOffset() - r.camera->initDistance * rig.forward());
    }
}

// A rig that has come to rest takes the same glide step as before without working it out again: moved by hand,
// under a moved parent, retargeted or given another speed, it glides on from where it stands now.
TEST(IdleFrame, ARestingRigGlidesOnFromWhereItWasPutOrTowardANewTarget) {
    Rig r;
    // At 60 frames a second 6 / 60 = 0.1, so a rig put 5 units off is still 4.5 off after one
    // frame. At the usual 1000 it would arrive at once and no glide could be seen.
    r.camera->speed = 6; // a tenth of the way a frame
    engine::Transform &rig = r.object->transform();
    auto *parent = engine::world().createObject("Rig parent");
    // Steps until a frame leaves the position identical to the last bit, since the glide shrinks
    // by a share each frame and ends only when the step is lost in rounding. The limit of 2000
    // frames turns a rig that never settles into a failure instead of an endless loop.
    auto rest = [&] {
        for (int i = 0; i < 2000; ++i) {
            const engine::vec3 before = rig.position();
            r.h.step();
            if (rig.position() == before) return true;
        }
        return false;
    };
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"moved by hand", [&] { rig.setPosition(rig.position() + engine::vec3(5, 0, 0)); }},
        {"retargeted", [&] { r.camera->SetFinalOffset(r.camera->FinalOffset() + engine::vec3(0, 0, 4)); }},
        {"faster", [&] { r.camera->speed = 12; }},
        {"parented", [&] { rig.setParent(&parent->transform(), true); }},
        {"parent moved", [&] { parent->transform().setPosition({-3, 0, 2}); }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        // Each change has to meet a resting rig, because only then is there a kept step that could
        // wrongly be used again.
        ASSERT_TRUE(rest());
        change();
        // Read after the change, as moving the rig or its parent also moves the place the glide
        // starts from.
        const engine::vec3 from = rig.position();
        r.h.step();
        // The interpolation is read after the step, so it is the share that this frame used; it
        // follows the speed, which one of the changes raises to 12.
        const engine::vec3 want = glm::mix(from, r.camera->FinalPosition(), r.camera->interpolation);
        // Both the rig's own record of its position and the transform must agree. Otherwise the
        // next frame could start from a place where the rig no longer is.
        expectNear(r.camera->nowPosition, want, 1e-4f);
        expectNear(rig.position(), want, 1e-4f);
    }
}

// A rig that stands still skips the update that would change nothing: a new ground under the view, a coast given
// to it or a bounds that now holds the point looked at must each show in the next update.
TEST(IdleFrame, AStillRigSeesANewGroundCoastOrBoundsInItsNextUpdate) {
    Rig r(true);
    r.camera->speed = 6;
    // Reaches from -100 to 100 on both axes, so the point looked at starts well inside. Moved to x
    // = 150 later on, the boundary covers 50..250 and the point near 0 falls outside.
    r.bounds->size = {200, 200};
    auto rest = [&] {
        // Asks for three quiet frames in a row, and any movement starts the count afresh. The
        // offset is watched as well as the position, because either can change while the other
        // holds still.
        int still = 0;
        for (int i = 0; i < 2000 && still < 3; ++i) {
            const engine::vec3 offset = r.camera->FinalOffset(), at = r.object->transform().position();
            r.h.step();
            still = r.camera->FinalOffset() == offset && r.object->transform().position() == at ? still + 1 : 0;
        }
        return still == 3;
    };
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"ground raised", [&] { r.camera->groundHeight = 2; }},
        {"coasting", [&] { r.camera->translationVec = {3, 0, 0}; }},
        {"bounds moved", [&] { r.bounds->center = {150, 0, 0}; }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(rest());
        const engine::vec3 center = r.camera->worldPointCameraCenter, offset = r.camera->FinalOffset();
        change();
        r.h.step();
        // Either value may carry the change: the centre point can answer to a raised ground while
        // the offset stays, and a coast moves the offset. One frame has to be enough.
        EXPECT_TRUE(r.camera->worldPointCameraCenter != center || r.camera->FinalOffset() != offset);
    }
}

// Built without Rig, which would pitch the camera by 45°. With no rotation the forward axis is
// level and never meets the ground, so no distance to stand back can be found. Reset reports an
// error, and a later DirectSet must leave the transform where it was authored.
TEST(SimCameraRig, ARigPitchedLevelKeepsItsAuthoredPoseAndSaysWhy) {
    engine::Harness h;
    auto *object = engine::world().createObject("SimMainCamera");
    object->transform().setPosition({1009, 30, -30});
    auto *camera = object->addComponent<SimMainCamera>();
    camera->Reset();
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "cannot look at the ground"));
    camera->DirectSet({3, 0, 3}, 9);
    expectNear(object->transform().position(), {1009, 30, -30});
}

// --- Glides and saved views.

TEST(SimCameraFocus, GlideLengthsFollowTheirSettingsAndTheDevZoneSettingsStay) {
    Rig r;
    const engine::Bounds box{{2, 1, 3}, {1, 1, 1}};
    const engine::Rect screen{0, 0, 1080, 1920};
    struct Case {
        float duration;
        double within, after;
    };
    // A negative duration means the camera's own setting, which ends the glide between 0.25 and
    // 0.35 s; a duration of 2 is taken as given. The lock serves as the sign that the glide is
    // still running.
    for (const Case &c : {Case{-1, 0.25, 0.35}, Case{2, 1.9, 2.1}}) {
        r.camera->FocusCameraOnBound(box, screen, 1, c.duration);
        r.h.stepFor(c.within);
        EXPECT_TRUE(r.camera->DisableMoves()) << c.duration;
        r.h.stepFor(c.after - c.within);
        EXPECT_FALSE(r.camera->DisableMoves()) << c.duration;
    }
    r.camera->FocusTweenDuration_DevZoneOrFacility = 0.5f;
    r.camera->FocusEase_DevZoneOrFacility = engine::Ease::Linear;
    r.camera->FocusCameraOnDevZoneOrFacility({{30, 0, 30}, {40, 40, 40}}, screen, 1);
    r.h.stepFor(0.4);
    EXPECT_GT(r.camera->Size(), 35) << "a large zone's fit may pass the zoom limits";
    // Focusing a zone copies the dev-zone length and ease into the general settings and leaves
    // them there, so whatever glides next inherits them.
    EXPECT_EQ(r.camera->focusTweenDuration, 0.5f);
    EXPECT_EQ(r.camera->focusEase, engine::Ease::Linear);
    r.camera->PushCameraState();
    // This pop begins 0.4 s into a glide of 0.5 s and replaces it. It still runs at 0.45 s and is
    // over at 0.55 s, and moves are free again afterwards, so the replaced glide must have given
    // its lock back too.
    r.camera->PopCameraState(3, false, false);
    r.h.stepFor(0.45);
    EXPECT_TRUE(r.camera->DisableMoves());
    r.h.stepFor(0.1);
    EXPECT_FALSE(r.camera->DisableMoves()) << "the pop runs for the dev-zone length";
}

TEST(SimCameraFocus, PopsKeepTheOffsetOrZoomOutAndAnEmptyStackPopsTheResetView) {
    Rig r;
    r.camera->PushCameraState(); // (0, 0, 0) at 16
    r.camera->DirectSet({5, 0, 5}, 8);
    // With both flags set, neither part of the saved view is used: the offset stays at (5, 0, 5)
    // and the size goes to the upper limit of 35 instead of 16.
    r.camera->PopCameraState(0, true, true);
    r.h.stepFor(1.1);
    expectNear(r.camera->FinalOffset(), {5, 0, 5});
    EXPECT_FLOAT_EQ(r.camera->Size(), 35);
    // The stack is empty by now, so the next pop logs a message and glides to these values
    // instead. It must not leave an entry behind.
    r.camera->SetResetValues({1, 0, 2}, {}, 12);
    r.camera->PopCameraState(0, false, false);
    EXPECT_TRUE(r.h.log().contains("Camera state stack is empty"));
    r.h.stepFor(1.1);
    expectNear(r.camera->FinalOffset(), {1, 0, 2});
    EXPECT_FLOAT_EQ(r.camera->Size(), 12);
    EXPECT_TRUE(r.camera->cameraStateStack.empty());
}

TEST(SimCameraFocus, APositionFocusToWhereTheCameraIsStartsNothingAndLeavesARunningGlide) {
    Rig r;
    // A size off by 0.005 counts as already there, so no glide and no lock begin.
    r.camera->FocusCameraOnPosition({0, 0, 0}, 16.005f);
    EXPECT_FALSE(r.camera->DisableMoves());
    r.camera->FocusCameraOnPosition({8, 0, 0}, 16);
    r.h.step(10);
    const engine::Tween running = r.camera->focusTween;
    // Asks for the view the camera is passing through in mid-glide. The request has to be dropped
    // before it touches the tween: the same handle and the lock remain, and the glide to x = 8
    // goes on.
    r.camera->FocusCameraOnPosition(r.camera->FinalOffset(), r.camera->Size());
    EXPECT_TRUE(r.camera->focusTween == running && r.camera->DisableMoves());
}

TEST(SimCameraFocus, TheBoundsFitPortraitAndLandscape) {
    Rig r;
    // A 2 × 2 × 2 box straight ahead of the 45° rig: 2 wide, 2√2 high in the rig's frame.
    struct Case {
        int width, height;
        engine::Rect area;
        float size;
        float offsetX;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, 1.41421f, 0},     // height bound; full width: no sideways shift
        {1920, 1080, {0, 0, 1920, 1080}, 1.77778f, 0},     // the width term times a = 16/9 wins
        {1080, 1920, {540, 0, 540, 1920}, 1.41421f, -1.257f}, // right half: shifted by (r + l) × S / a
    };
    // The size is the larger of half the height, 1.41421, and half the width times a. In portrait
    // a is 0.5625 and the height wins; in landscape 1 × 1.77778 wins. For the right half of the
    // screen the area's centre lies 0.5 of the way to the edge, and 0.5 × 1.41421 / 0.5625 =
    // 1.257; the view goes left so that the box appears on the right.
    for (const Case &c : cases) {
        engine::screen().width = c.width;
        engine::screen().height = c.height;
        engine::vec3 offset{0};
        float size = 0;
        r.camera->CalculateOffset({{0, 0, 0}, {1, 1, 1}}, c.area, offset, size, false);
        EXPECT_NEAR(size, c.size, 1e-3) << c.width;
        EXPECT_NEAR(offset.x, c.offsetX, 1e-3) << c.width;
    }
}

TEST(SimCameraFocus, ScreenAreasFocusBoxesAndTheirErrors) {
    Rig r;
    auto *canvasGo = engine::world().createUiObject("UIRoot");
    canvasGo->addComponent<engine::Canvas>();
    auto *area = engine::world().createUiObject("Area", &canvasGo->transform())->rectTransform();
    area->sizeDelta = {600, 400};
    // With its middle here, the 600 x 400 area spans x 240..840 and y 600..1000. The free space
    // starts at its lower left corner and its height is what remains of the screen, 1920 - 600 =
    // 1320.
    area->setPosition({540, 800, 0});
    const engine::Rect space = SimMainCamera::GetAvailableSpaceUpon(area, nullptr);
    EXPECT_EQ(space.x, 240);
    EXPECT_EQ(space.y, 600) << "from the area's bottom edge";
    EXPECT_EQ(space.width, 1080);
    EXPECT_EQ(space.height, 1320);
    // Casts a number that is no known render mode into the canvas. The conversion has to throw for
    // it rather than return some rectangle.
    EXPECT_THROW(SimMainCamera::UiRectToScreenSpaceRect(*area, [&] {
                     auto *c = canvasGo->getComponent<engine::Canvas>();
                     c->renderMode = static_cast<engine::RenderMode>(7);
                     return c;
                 }()),
                 std::out_of_range);

    auto *zone = engine::world().createObject("Zone");
    zone->transform().setPosition({4, 2, 6});
    auto *box = zone->addComponent<AppLogic::SimMainCameraFocusBox>();
    const engine::Bounds preset = box->Bounds();
    expectNear(preset.center, {4, 2.5f, 6}); // a preset box stands on the position
    // A custom box is centred on the position plus CenterOffset and is not raised to stand on it
    // as a preset is, so y stays 2. The extents are half of CustomSize.
    box->UsePreset = false;
    box->CustomSize = {5, 3, 4};
    box->CenterOffset = {1, 0, 0};
    expectNear(box->Bounds().center, {5, 2, 6});
    expectNear(box->Bounds().extents, {2.5f, 1.5f, 2});
    // An index past the presets logs an error and gives back a unit cube around the position, so a
    // caller still gets a usable box. The log text is matched word for word.
    const engine::Bounds wrong = box->GetPresetBounds(5);
    EXPECT_TRUE(r.h.log().contains(engine::LogLevel::Error, "镜头聚焦预设包围盒大小索引越界，index:5"));
    expectNear(wrong.center, {4, 2, 6});
    expectNear(wrong.extents, {0.5f, 0.5f, 0.5f});
}

TEST(SimCameraFocus, ASceneObjectIsFramedByItsMeshesAndAFocusOnWhereTheCameraIsStartsNothing) {
    Rig r;
    r.camera->verticalOffset = 0.5f;
    r.camera->focusRadiusMultiplier = 1;
    engine::Mesh mesh;
    mesh.bounds = {{0, 0, 0}, {1, 2, 3}};
    auto *object = engine::world().createObject("Sofa");
    object->transform().setPosition({6, 0, -4});
    auto *part = engine::world().createObject("Body", &object->transform());
    part->transform().setLocalPosition({0, 2, 0});
    part->addComponent<engine::MeshFilter>()->mesh = engine::Ref<engine::Mesh>(&mesh);
    part->addComponent<engine::MeshRenderer>();
    r.camera->FocusCameraOnSceneObject(object, false);
    EXPECT_TRUE(r.h.log().contains("SimMainCamera.FocusCameraOnSceneObject Sofa false"));
    r.h.stepFor(r.camera->focusTweenDuration + 0.1);
    // The object's position and its mesh: x 5..7, y 0..4, z -7..-1, seen from the rig's height.
    expectNear(r.camera->FinalOffset(), {6, 0.5f, -4});
    // The length of (2, 8, 6) is √104, about 10.2. That lies between the limits 5 and 35, so the
    // clamp leaves it as it is.
    EXPECT_NEAR(r.camera->Size(), std::clamp(glm::length(engine::vec3(2, 8, 6)), r.camera->sizeMinMax.x,
                                             r.camera->sizeMinMax.y), 1e-3);
    r.camera->FocusCameraOnSceneObject(object, true);
    EXPECT_FALSE(r.camera->DisableMoves()) << "already framed: no glide";

    // An object with no mesh under it gives no box to frame, so the call must leave the camera
    // alone instead of gliding to the origin.
    auto *empty = engine::world().createObject("Nothing");
    const engine::vec3 before = r.camera->FinalOffset();
    r.camera->FocusCameraOnSceneObject(empty, false);
    EXPECT_FALSE(r.camera->DisableMoves()) << "no size and no centre: nothing to frame";
    expectNear(r.camera->FinalOffset(), before);
}

// --- The building's star art.

struct Building {
    struct Part {
        AppLogic::ApartmentArtControlUpgradable *part;
        AppLogic::ArtControlUpgradeParticle *particle;
        std::vector<engine::GameObject *> arts;
    };
    AppLogic::ApartmentArtControl *control = nullptr;
    std::vector<Part> parts;

    Building() {
        auto *root = engine::world().createObject("ApartmentArtControl");
        control = root->addComponent<AppLogic::ApartmentArtControl>();
        // The order matters: the parts stand at x = 0, 10 and 20, the sequences visit them in this
        // order, and the tests take index 2 for the entrance. A glide's target x therefore tells
        // which part is being framed.
        const char *names[] = {"WingWest", "WingEast", "Entrance"};
        for (int i = 0; i < 3; ++i) {
            auto *go = engine::world().createObject(names[i], &root->transform());
            go->transform().setPosition({float(i) * 10, 0, 0});
            Part p{go->addComponent<AppLogic::ApartmentArtControlUpgradable>(),
                   go->addComponent<AppLogic::ArtControlUpgradeParticle>(), {}};
            p.part->ArtControlUpgradeParticle = engine::Ref<AppLogic::ArtControlUpgradeParticle>(p.particle);
            auto *box = go->addComponent<AppLogic::SimMainCameraFocusBox>();
            box->UsePreset = false;
            p.part->SimMainCameraFocusBox = engine::Ref<AppLogic::SimMainCameraFocusBox>(box);
            // Level 2 has no art of its own, so star 2 has to fall back to the art of level 1. In
            // arts the indices 0, 1 and 2 stand for the levels 0, 1 and 3.
            for (int level : {0, 1, 3}) {
                auto *art = engine::world().createObject("Art" + std::to_string(level), &go->transform());
                p.part->UpgradableItemLevelArts.push_back({level, engine::Ref<engine::GameObject>(art)});
                p.arts.push_back(art);
            }
            control->ApartmentArtControlUpgradables.emplace_back(p.part);
            parts.push_back(p);
        }
        auto *whole = root->addComponent<AppLogic::SimMainCameraFocusBox>();
        whole->UsePreset = false;
        // Centred at x = 10 by the offset below, the same x as WingEast but different from the
        // entrance at 20, which is what the star sequence has to tell apart.
        whole->CustomSize = {30, 10, 10};
        whole->CenterOffset = {10, 0, 0};
        control->ApartmentCameraFocusBox = engine::Ref<AppLogic::SimMainCameraFocusBox>(whole);
        // Comes last, when every part, art and focus box is linked. Afterwards no art shows until
        // UpdateArt is called.
        control->OnSimSceneBuildProcessor();
    }
    // Gives one entry per part: the name of the art if exactly one is active, otherwise the number
    // of active ones. Two arts left on together thus read "2 shown" and cannot pass for a correct
    // state.
    std::string Shown() const {
        std::string out;
        for (const auto &p : parts) {
            out += out.empty() ? "" : " ";
            int shown = -1, count = 0;
            for (std::size_t i = 0; i < p.arts.size(); ++i)
                if (p.arts[i]->activeSelf()) shown = int(i), ++count;
            out += count == 1 ? p.arts[std::size_t(shown)]->name : std::to_string(count) + " shown";
        }
        return out;
    }
};

TEST(ApartmentArt, TheHighestArtAtMostTheStarShowsAndARepeatChangesNothing) {
    engine::Harness h;
    Building b;
    EXPECT_EQ(b.Shown(), "0 shown 0 shown 0 shown");
    b.control->UpdateArt(2, false);
    EXPECT_EQ(b.Shown(), "Art1 Art1 Art1");
    // Art1 covers stars 1 and 2, so the next star that changes anything is 3.
    EXPECT_EQ(b.parts[0].part->NextChangeLevel, 3);
    b.parts[0].arts[0]->setActive(true); // a stray change a repeat must not touch
    b.control->UpdateArt(2, false);
    EXPECT_TRUE(b.parts[0].arts[0]->activeSelf());
    // The flag hides every art, the stray one included, and sets the level back to -1, so that a
    // later call with the same star is not taken for a repeat.
    b.control->UpdateArt(2, true);
    EXPECT_EQ(b.Shown(), "0 shown 0 shown 0 shown");
    EXPECT_EQ(b.parts[2].part->CurrentLevel(), -1);
    EXPECT_EQ(b.control->CurrentLevelDropdown().back(), (std::pair<std::string, int>{"等级3", 3}));
}

// The one-by-one sequence: each part framed in turn at the dev-zone glide settings, then changed with its
// particle; a first star frames and changes the entrance alone, then sets every part's art without particles.
TEST(ApartmentArt, TheOneByOneSequenceFramesEachPartInTurn) {
    Rig r;
    AppLogic::SimManager sim;
    // The sequences reach the camera through this global, which points at a local object. It has
    // to be cleared before the test returns, so no check in between may leave early.
    AppLogic::SimManager::Instance = &sim;
    sim.MainCamera = r.camera;
    r.camera->FocusTweenDuration_DevZoneOrFacility = 0.4f;
    r.camera->FocusEase_DevZoneOrFacility = engine::Ease::Linear;
    {
        Building b;
        // Starting from star 1 makes the rise to 3 an ordinary upgrade; the block below starts
        // from 0 to get the first-star path.
        b.control->UpdateArt(1, false);
        const engine::RoutineHandle run = engine::routines::start(b.control->UpgradeArtOneByOne(3));
        EXPECT_EQ(r.camera->focusTweenDuration, 0.4f);
        EXPECT_EQ(r.camera->focusEase, engine::Ease::Linear);
        for (int part = 0; part < 3; ++part) {
            // Reads where the glide is heading, not where the camera is, so the framed part is
            // known as soon as its glide starts. For the first part that is before any frame has
            // run.
            EXPECT_NEAR(r.camera->tweenStateTargetOffset.x, 10.f * float(part), 1e-3) << part;
            // The change falls about 1 s after a part is framed: not yet at 0.95 s, done at 1.05
            // s. By 1.55 s the next part must be framed, or the next round's target check fails.
            r.h.stepFor(0.95);
            EXPECT_EQ(b.parts[std::size_t(part)].particle->PlayCount, 0) << part;
            r.h.stepFor(0.1);
            EXPECT_EQ(b.parts[std::size_t(part)].particle->PlayCount, 1) << part;
            EXPECT_TRUE(b.parts[std::size_t(part)].arts[2]->activeSelf()) << part;
            r.h.stepFor(0.5);
        }
        EXPECT_EQ(b.Shown(), "Art3 Art3 Art3");
    }
    {
        Building b;
        b.control->UpdateArt(0, false);
        const engine::RoutineHandle run = engine::routines::start(b.control->UpgradeArtOneByOne(1));
        EXPECT_NEAR(r.camera->tweenStateTargetOffset.x, 20, 1e-3) << "the entrance";
        // Only the entrance has changed at this point. The wings follow within the next half
        // second, and their play counts stay at 0.
        r.h.stepFor(1.05);
        EXPECT_EQ(b.Shown(), "Art0 Art0 Art1");
        r.h.stepFor(0.5);
        EXPECT_EQ(b.Shown(), "Art1 Art1 Art1");
        EXPECT_EQ(b.parts[0].particle->PlayCount + b.parts[1].particle->PlayCount, 0);
        EXPECT_EQ(b.parts[2].particle->PlayCount, 1);
    }
    AppLogic::SimManager::Instance = nullptr;
}

TEST(ApartmentArt, TheStarSequenceFramesEntranceThenBuildingAndAFirstStarChangesOnlyTheEntrance) {
    Rig r;
    AppLogic::SimManager sim;
    AppLogic::SimManager::Instance = &sim;
    sim.MainCamera = r.camera;
    Building b;
    b.control->UpdateArt(0, false);
    const engine::RoutineHandle run = engine::routines::start(b.control->UpgradeArt(1));
    const engine::vec3 entranceTarget = r.camera->tweenStateTargetOffset;
    // Times are counted from the previous call, not from the start. Step 2 begins between 1.6 and
    // 1.8 s, step 3 between 3.9 and 4.2 s, step 4 by 6.2 s, and the sequence is back at 0 by 7.3
    // s.
    auto at = [&](double seconds, int step) {
        r.h.stepFor(seconds);
        EXPECT_EQ(b.control->SequenceStep, step) << seconds;
    };
    EXPECT_EQ(b.control->SequenceStep, 1);
    EXPECT_NEAR(entranceTarget.x, 20, 1e-3);
    at(1.6, 1);
    at(0.2, 2);
    EXPECT_NEAR(r.camera->tweenStateTargetOffset.x, 10, 1e-3) << "the whole building";
    // The building is framed first and changed only in step 3, so the old art has to stay up until
    // then.
    EXPECT_EQ(b.Shown(), "Art0 Art0 Art0");
    at(2.1, 2);
    at(0.3, 3);
    EXPECT_EQ(b.Shown(), "Art0 Art0 Art1") << "a first star changes only the entrance";
    EXPECT_EQ(b.parts[2].particle->PlayCount, 1);
    EXPECT_EQ(b.parts[0].particle->PlayCount, 0);
    at(2.0, 4);
    // The last glide returns to the entrance, so its target is compared with the one saved at the
    // start.
    expectNear(r.camera->tweenStateTargetOffset, entranceTarget, 0.1f);
    at(1.1, 0);
    AppLogic::SimManager::Instance = nullptr;
}

} // namespace
