#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

void expectNear(vec3 a, vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST(Camera, OrthographicScreenAndWorldRoundTrip) {
    Harness h;
    screen().setResolution(1000, 2000, true);
    auto* go = world().createObject("Cam", nullptr);
    go->tag = "MainCamera";
    auto* cam = go->addComponent<Camera>();
    cam->orthographicSize = 10;   // half height 10, half width 5
    go->transform().setPosition({0, 0, -10});
    EXPECT_EQ(Camera::main(), cam);
    // The centre of the view is the screen centre; the top-right corner is (5, 10) in the world.
    expectNear(cam->worldToScreenPoint({0, 0, 0}), {500, 1000, 10});
    expectNear(cam->worldToScreenPoint({5, 10, 0}), {1000, 2000, 10});
    expectNear(cam->screenToWorldPoint({250, 500, 10}), {-2.5f, -5, 0});
    Ray r = cam->screenPointToRay({500, 1000});
    expectNear(r.direction, {0, 0, 1});
    go->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// The camera list and the screen are kept at hand between frames: each engine must still see its own, and a
// camera retagged, turned off or added must count at once.
TEST(IdleFrame, TheMainCameraAndScreenAreEachEnginesOwn) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Harness h;
        EXPECT_EQ(Camera::main(), nullptr);
        screen().setResolution(100 + run, 200, true);
        auto* a = world().createObject("A", nullptr);
        Camera* first = a->addComponent<Camera>();
        EXPECT_EQ(Camera::main(), nullptr);
        a->tag = "MainCamera";
        EXPECT_EQ(Camera::main(), first);
        EXPECT_EQ(first->pixelRect().width, 100.f + float(run));
        screen().setResolution(300, 400, true);
        EXPECT_EQ(first->pixelRect().width, 300.f);
        auto* b = world().createObject("B", nullptr);
        b->tag = "MainCamera";
        Camera* second = b->addComponent<Camera>();
        EXPECT_EQ(Camera::main(), first);
        a->tag = "Untagged";
        EXPECT_EQ(Camera::main(), second);
        b->setActive(false);
        EXPECT_EQ(Camera::main(), nullptr);
        EXPECT_EQ(Camera::allCameras().size(), 1u);
    }
}

TEST(Camera, PerspectiveCentreRayAndDepth) {
    Harness h;
    auto* go = world().createObject("Cam", nullptr);
    auto* cam = go->addComponent<Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 90;
    screen().setResolution(1000, 1000, true);
    // With a 90 degree view a point 10 ahead and 10 up lies on the top edge.
    expectNear(cam->worldToViewportPoint({0, 10, 10}), {0.5f, 1, 10});
    expectNear(cam->viewportToWorldPoint({0.5f, 1, 10}), {0, 10, 10});
}

} // namespace

namespace {

TEST(VirtualCameraTest, HighestPriorityWinsAndTiesGoToTheLatest) {
    Harness h;
    auto make = [](const char* name, int priority) {
        auto* v = world().createObject(name)->addComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    };
    EXPECT_EQ(VirtualCamera::live(), nullptr);
    auto* a = make("A", 10);
    auto* b = make("B", 10);
    EXPECT_EQ(VirtualCamera::live(), b);
    a->priority = 100;
    EXPECT_EQ(VirtualCamera::live(), a);
    a->setEnabled(false);
    EXPECT_EQ(VirtualCamera::live(), b);
}

TEST(Camera, AuthoredInATemplateCopiesItsLens) {
    Harness h;
    auto* go = world().createObject("Cam");
    auto* cam = go->addComponent<Camera>();
    cam->orthographicSize = 18;
    cam->viewport = {0, 0, 0.5f, 1};
    auto* copy = world().instantiate(*go)->getComponent<Camera>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->orthographicSize, 18);
    EXPECT_FLOAT_EQ(copy->viewport.width, 0.5f);
}

} // namespace

namespace {

TEST(CameraBrain, TheCameraTakesTheLiveVirtualCamerasPoseAndLensAfterTheLateUpdates) {
    Harness h;
    auto* go = world().createObject("Main");
    auto* cam = go->addComponent<Camera>();
    go->addComponent<CameraBrain>();
    go->transform().setPosition({1, 2, 3});
    h.step();
    expectNear(go->transform().position(), {1, 2, 3});   // nothing live: the camera keeps its pose

    auto make = [](const char* name, int priority, vec3 at, float size) {
        auto* o = world().createObject(name);
        o->transform().setPosition(at);
        o->transform().setRotation(glm::angleAxis(glm::radians(45.f), vec3(1, 0, 0)));
        auto* v = o->addComponent<VirtualCamera>();
        v->priority = priority;
        v->lens.orthographicSize = size;
        v->lens.farClip = 500;
        return v;
    };
    auto* low = make("Low", 1, {0, 30, -30}, 16);
    auto* high = make("High", 5, {10, 30, -20}, 9);
    h.step();
    expectNear(go->transform().position(), {10, 30, -20});
    EXPECT_NEAR(glm::dot(go->transform().forward(), high->transform().forward()), 1, 1e-5);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9);
    EXPECT_FLOAT_EQ(cam->farClip, 500);

    // A rig that moves in its late update is followed in the same frame.
    struct Mover : Behaviour {
        void lateUpdate() override { transform().setPosition({7, 30, -5}); }
    };
    high->gameObject().addComponent<Mover>();
    h.step();
    expectNear(go->transform().position(), {7, 30, -5});

    high->setEnabled(false);
    h.step();
    expectNear(go->transform().position(), {0, 30, -30});
    EXPECT_FLOAT_EQ(cam->orthographicSize, 16);
    low->setEnabled(false);
    h.step();
    expectNear(go->transform().position(), {0, 30, -30});   // none live again: kept
}

} // namespace

namespace {

// The view is kept between calls: every input it is worked out from must be seen to change at once, and the
// stamp must move with it (and hold while nothing changes).
TEST(CameraView, FollowsEachInputAtOnceAndItsStampMovesOnlyWithIt) {
    struct Case {
        const char* name;
        void (*change)(Camera& cam, GameObject& rig, GameObject& other, RenderTexture& texture);
        bool movesPoints = true;   // an orthographic view maps no point elsewhere for its clips or field of view
    };
    const Case cases[] = {
        {"camera moved", [](Camera& c, GameObject&, GameObject&, RenderTexture&) { c.transform().setPosition({3, 4, -10}); }},
        {"camera turned",
         [](Camera& c, GameObject&, GameObject&, RenderTexture&) {
             c.transform().setLocalRotation(glm::angleAxis(glm::radians(30.f), vec3(0, 1, 0)));
         }},
        {"parent moved", [](Camera&, GameObject& rig, GameObject&, RenderTexture&) { rig.transform().setPosition({0, 5, 0}); }},
        {"parent scaled", [](Camera&, GameObject& rig, GameObject&, RenderTexture&) { rig.transform().setLocalScale({2, 2, 2}); }},
        {"reparented", [](Camera& c, GameObject&, GameObject& other, RenderTexture&) { c.transform().setParent(&other.transform(), false); }},
        {"size", [](Camera& c, GameObject&, GameObject&, RenderTexture&) { c.orthographicSize = 7; }},
        {"perspective", [](Camera& c, GameObject&, GameObject&, RenderTexture&) { c.orthographic = false; }},
        {"field of view", [](Camera& c, GameObject&, GameObject&, RenderTexture&) { c.fieldOfView = 40; }, false},
        {"near clip", [](Camera& c, GameObject&, GameObject&, RenderTexture&) { c.nearClip = 1; }, false},
        {"far clip", [](Camera& c, GameObject&, GameObject&, RenderTexture&) { c.farClip = 50; }, false},
        {"viewport", [](Camera& c, GameObject&, GameObject&, RenderTexture&) { c.viewport = {0, 0, 0.5f, 1}; }},
        {"screen", [](Camera&, GameObject&, GameObject&, RenderTexture&) { screen().setResolution(600, 800, true); }},
        {"target", [](Camera& c, GameObject&, GameObject&, RenderTexture& t) { c.targetTexture = &t; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Harness h;
        screen().setResolution(1000, 2000, true);
        auto* rig = world().createObject("Rig");
        auto* other = world().createObject("Other");
        other->transform().setPosition({-8, 0, 0});
        auto* go = world().createObject("Cam", &rig->transform());
        auto* cam = go->addComponent<Camera>();
        cam->orthographicSize = 10;
        go->transform().setPosition({0, 0, -10});
        auto texture = std::make_unique<RenderTexture>(256, 128, 0, RenderTextureFormat::ARGB32);

        const vec3 point{1, 2, 0};
        const vec3 before = cam->worldToScreenPoint(point);
        const CameraView first = cam->view();
        const std::uint64_t stamp = cam->viewStamp();
        EXPECT_EQ(cam->viewStamp(), stamp) << "nothing changed";

        k.change(*cam, *rig, *other, *texture);
        const CameraView& now = cam->view();
        EXPECT_EQ(now.pose, go->transform().localToWorld());
        EXPECT_EQ(now.pixels.width, cam->pixelRect().width);
        EXPECT_EQ(now.pixels.height, cam->pixelRect().height);
        EXPECT_EQ(now.orthographic, cam->orthographic);
        EXPECT_EQ(now.orthographicSize, cam->orthographicSize);
        EXPECT_EQ(now.fieldOfView, cam->fieldOfView);
        EXPECT_EQ(now.nearClip, cam->nearClip);
        EXPECT_EQ(now.farClip, cam->farClip);
        EXPECT_EQ(now.viewport.width, cam->viewport.width);
        EXPECT_FALSE(now == first);
        EXPECT_NE(cam->viewStamp(), stamp);
        if (k.movesPoints) {
            EXPECT_NE(cam->worldToScreenPoint(point), before);
        }
    }
}

// Two new cameras never share a stamp, and a change undone before the view is asked again keeps the stamp.
TEST(CameraView, StampsAreOneClockForAllCameras) {
    Harness h;
    auto* a = world().createObject("A")->addComponent<Camera>();
    auto* b = world().createObject("B")->addComponent<Camera>();
    EXPECT_NE(a->viewStamp(), b->viewStamp());
    const std::uint64_t sa = a->viewStamp();
    a->orthographicSize = 9;
    a->orthographicSize = 5;   // back before it was asked: the same view
    EXPECT_EQ(a->viewStamp(), sa);
}

// The brain takes a pose over only when it moved: a camera moved by hand with the rig still is put back in the
// same frame, and a rig moved under an unmoved parent is followed.
TEST(CameraBrain, APoseChangedOnEitherSideIsTakenOverAgain) {
    Harness h;
    auto* main = world().createObject("Main");
    main->addComponent<Camera>();
    main->addComponent<CameraBrain>();
    auto* parent = world().createObject("Parent");
    parent->transform().setPosition({0, 10, 0});
    auto* rigObject = world().createObject("Rig", &parent->transform());
    rigObject->transform().setLocalPosition({1, 2, 3});
    rigObject->addComponent<VirtualCamera>();
    h.step();
    expectNear(main->transform().position(), {1, 12, 3});

    main->transform().setPosition({50, 50, 50});
    h.step();
    expectNear(main->transform().position(), {1, 12, 3});

    parent->transform().setPosition({0, 20, 0});
    h.step();
    expectNear(main->transform().position(), {1, 22, 3});

    rigObject->transform().setLocalRotation(glm::angleAxis(glm::radians(45.f), vec3(1, 0, 0)));
    h.step();
    EXPECT_NEAR(glm::dot(main->transform().forward(), rigObject->transform().forward()), 1, 1e-5);

    // A rig whose transform is replaced is followed through the new one, not the freed one it was posed from.
    rigObject->addComponent<RectTransform>();
    h.step();
    rigObject->transform().setPosition({7, 8, 9});
    h.step();
    expectNear(main->transform().position(), {7, 8, 9});

    // A camera hung under its own rig keeps following it every frame, as before.
    main->transform().setParent(&rigObject->transform(), true);
    h.step();
    expectNear(main->transform().position(), rigObject->transform().position());
}

} // namespace
