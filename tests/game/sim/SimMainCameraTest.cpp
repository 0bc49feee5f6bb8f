// The level's camera rig: where it stands for the view it is given, and what its virtual camera is told.
#include "game/sim/SimSceneComponents.h"

#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using AppLogic::SimMainCamera;

void expectNear(engine::vec3 a, engine::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

struct Rig {
    engine::GameObject *object;
    SimMainCamera *camera;
    engine::VirtualCamera *vcam;
    // The pitch turns about the x axis, so a positive angle tips the forward axis (0, 0, 1)
    // downwards: 45 degrees gives (0, -0.707, 0.707), and 0 leaves it level.
    Rig(engine::vec3 at, float pitchDegrees) {
        object = engine::world().createObject("SimMainCamera");
        object->transform().setPosition(at);
        object->transform().setRotation(glm::angleAxis(glm::radians(pitchDegrees), engine::vec3(1, 0, 0)));
        camera = object->addComponent<SimMainCamera>();
        vcam = object->addComponent<engine::VirtualCamera>();
        camera->sizeInit = 16;
    }
};

TEST(SimMainCamera, ResetTakesThePointLookedAtFromThePoseAndTheRigStandsBackFromEveryLaterView) {
    engine::Harness h;
    Rig rig({5, 30, -15}, 45);
    h.step();
    expectNear(rig.object->transform().position(), {5, 30, -15}); // not initialised: left alone
    rig.camera->Reset();
    // The pose is 30 above the ground and looks down at 45 degrees, so the sight line is 30 / sin
    // 45 long and lands 30 further along z, at -15 + 30 = 15.
    EXPECT_NEAR(rig.camera->initDistance, 30 * std::sqrt(2.0f), 1e-3);
    expectNear(rig.camera->FinalOffset(), {5, 0, 15});
    EXPECT_FLOAT_EQ(rig.camera->Size(), 16);
    EXPECT_FLOAT_EQ(rig.vcam->lens.orthographicSize, 16);

    const engine::quat turned = rig.object->transform().rotation();
    rig.camera->DirectSet({10, 0, 2}, 9);
    h.step();
    // The new point minus the same sight line: height 0 + 30, z 2 - 30 = -28.
    expectNear(rig.object->transform().position(), {10, 30, -28});
    // A quaternion and its negative are the same turn, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(rig.object->transform().rotation(), turned)), 1, 1e-6) << "the rig never turns";
    EXPECT_FLOAT_EQ(rig.vcam->lens.orthographicSize, 9);
    rig.camera->groundHeight = 3; // a second Reset measures from the pose as it now stands
    rig.camera->Reset();
    // The height over the raised ground is 30 - 3 = 27, so the point lies at z -28 + 27 = -1.
    EXPECT_NEAR(rig.camera->initDistance, 27 * std::sqrt(2.0f), 1e-3);
    expectNear(rig.camera->FinalOffset(), {10, 3, -1});
}

TEST(SimMainCamera, ARigLookingLevelWithTheGroundKeepsItsAuthoredPosition) {
    engine::Harness h;
    Rig rig({1009, 30, -30}, 0);
    rig.camera->Reset();
    // A level sight line never meets the ground, so there is no distance to stand back by. The
    // view's point is then ignored, while its size still reaches the lens.
    EXPECT_EQ(rig.camera->initDistance, 0);
    rig.camera->DirectSet({3, 0, 3}, 16);
    h.step();
    expectNear(rig.object->transform().position(), {1009, 30, -30});
    EXPECT_FLOAT_EQ(rig.vcam->lens.orthographicSize, 16);
}

} // namespace
