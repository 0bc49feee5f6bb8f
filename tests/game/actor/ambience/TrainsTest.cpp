// The train: cars keep their spacing along the rail, a lap ends in the frame the front wraps past the start
// and a 2-60 s wait is drawn, and the first-entry guide never lets it wait.
#include "game/actor/ambience/AmbienceHost.h"
#include "game/actor/ambience/TrainMove.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include "engine/math/Math.h"
#include "engine/math/SameBits.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace AppLogic {
namespace {

struct TrainHost final : AmbienceHost {
    bool firstEntryGuide = false;
    std::vector<std::pair<float, float>> waits;
    ActorHandle SpawnPasserActor(const std::vector<glm::vec3> &) override { return {}; }
    void Despawn(ActorHandle) override {}
    bool IsCoreGameplayGuideCompleted() const override { return true; }
    bool IsFirstEntryGuideRunning() const override { return firstEntryGuide; }
    float Range(float min, float max) override {
        waits.emplace_back(min, max);
        return 3;
    }
    int Range(int min, int) override { return min; }
};

// A closed 10 x 10 square rail (40 long) and three cars standing 4 apart from (9, 0, 0) back.
class Trains : public ::testing::Test {
protected:
    void SetUp() override {
        TrainMove::SetHost(&host);
        auto *root = engine::world().createObject("Train");
        auto *rail = root->addComponent<engine::SplineContainer>();
        engine::Spline square;
        square.knots = {{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}, {{0, 0, 10}}};
        square.closed = true;
        rail->splines = {square};
        train = root->addComponent<TrainMove>();
        train->_railSplineContainer = rail;
        for (float x : {9.f, 5.f, 1.f}) {
            auto *car = engine::world().createObject("Car", &root->transform());
            car->transform().setPosition({x, 0, 0});
            train->_trainCarList.push_back({&car->transform(), 2, 2, 0});
        }
        harness.step(1); // starts the train
        train->setEnabled(false); // stepped by hand from here
    }
    void TearDown() override { TrainMove::SetHost(nullptr); }
    // Steps of 0.1 s until the train has run and waits again; the seconds it took.
    float RunUntilWaiting(float limit = 100) {
        float t = 0;
        bool ran = false;
        while (t < limit) {
            train->UpdateMove(0.1f);
            t += 0.1f;
            ran = ran || !train->IsWaiting();
            if (ran && train->IsWaiting())
                break;
        }
        return t;
    }
    engine::Harness harness;
    TrainHost host;
    TrainMove *train = nullptr;
};

TEST_F(Trains, CarsKeepTheirPlacesBehindEachOther) {
    EXPECT_NEAR(train->SplineLength(), 40, 1e-3f);
    const auto &cars = train->_trainCarList;
    // The front car's pivot stands its front offset behind the front wheel point (distance 0).
    EXPECT_LT(glm::distance(cars[0].TargetCar->position(), glm::vec3(0, 0, 2)), 1e-3f) << "before the start, round the corner";
    // Once the front wheel is 20 along, all three stand on the rail's second side, 4 apart.
    for (int i = 0; i < 1000 && train->FrontWheelPos() < 20; ++i)
        train->UpdateMove(0.1f);
    const glm::vec3 expected[] = {{10, 0, 8}, {10, 0, 4}, {10, 0, 0}};
    for (std::size_t i = 0; i < cars.size(); ++i)
        EXPECT_LT(glm::distance(cars[i].TargetCar->position(), expected[i]), 0.6f) << "car " << i;
    EXPECT_NEAR(glm::distance(cars[0].TargetCar->position(), cars[1].TargetCar->position()), 4, 0.01f);
    // Each car faces along the rail, from its back wheel to its front one.
    EXPECT_NEAR(glm::dot(cars[1].TargetCar->rotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 1, 1e-3f);
}

TEST_F(Trains, ALapEndsAtTheWrapAndThenTheTrainWaits) {
    ASSERT_EQ(host.waits.size(), 1u);
    EXPECT_EQ(host.waits[0], std::make_pair(2.f, 60.f));
    EXPECT_TRUE(train->IsWaiting());
    const float firstRun = RunUntilWaiting();
    // 3 s of wait, then 40 / 5 = 8 s of lap.
    EXPECT_NEAR(firstRun, 11, 0.15f);
    EXPECT_EQ(host.waits.size(), 2u);
    EXPECT_LT(train->FrontWheelPos(), 0.5f + 1e-4f) << "just past the start";
}

TEST_F(Trains, TheFirstEntryGuideNeverLetsItWait) {
    host.firstEntryGuide = true;
    const float before = train->FrontWheelPos();
    train->UpdateMove(0.1f);
    EXPECT_NEAR(train->FrontWheelPos(), before + 0.5f, 1e-4f) << "runs although its wait has not run out";
    for (int i = 0; i < 200; ++i) {
        train->UpdateMove(0.1f);
        EXPECT_FALSE(train->IsWaiting());
    }
}

// Where the train put its cars when it measured the rail at each of their points and gave each car its world
// pose in turn.
void PlaceCarsAsBefore(const TrainMove &train) {
    const engine::Spline &rail = train._railSplineContainer->splines.front();
    const float s = train._isForward ? 1.f : -1.f;
    const float length = train.SplineLength();
    float a = train.FrontWheelPos();
    for (const auto &car : train._trainCarList) {
        const float p0 = train.ClampSplinePos(a - s * car.InitialDistance);
        const float pivot = train.ClampSplinePos(p0 - s * car.FrontWheelOffset);
        const float back = train.ClampSplinePos(pivot + s * car.BackWheelOffset);
        const glm::mat4 toWorld = train.transform().localToWorld();
        auto at = [&](float d) { return glm::vec3(toWorld * glm::vec4(rail.position(length > 0 ? d / length : 0), 1)); };
        const glm::vec3 forward = at(p0) - at(back);
        car.TargetCar->setPosition(at(pivot));
        car.TargetCar->setRotation(glm::dot(forward, forward) > 0 ? engine::mathx::lookRotation(forward)
                                                                  : glm::quat(1, 0, 0, 0));
        a = back;
    }
}

enum class CarsStand {
    UnderTheTrain,
    EachUnderTheCarBefore,
    CarryingTheRail,
    ALongTrainUnderIt,
    UnderTheTrainUnmoved,
    UnderTheTrainUnmovedOneTurned
};

// A rounded square rail (not 40 long: a ratio of it is no round number) turned and moved off the origin (left at
// the origin for an unmoved train), and three cars along its first side (nine for the long train, past the first
// side). The one turned car has its back wheel further from its pivot than its front one.
TrainMove *BuildTrain(CarsStand stand) {
    auto *root = engine::world().createObject("Train");
    auto *rail = root->addComponent<engine::SplineContainer>();
    engine::Spline square;
    square.knots = {{{0, 0, 0}, {0, 0, -3}, {3, 0, 0}},
                    {{10, 0, 0}, {-3, 0, 0}, {0, 0, 3}},
                    {{10, 0, 10}, {0, 0, -3}, {-3, 0, 0}},
                    {{0, 0, 10}, {3, 0, 0}, {0, 0, -3}}};
    square.closed = true;
    rail->splines = {square};
    auto *train = root->addComponent<TrainMove>();
    train->_railSplineContainer = rail;
    engine::Transform *parent = stand == CarsStand::CarryingTheRail ? nullptr : &root->transform();
    std::vector<float> along = {9.f, 5.f, 1.f};
    if (stand == CarsStand::ALongTrainUnderIt)
        along = {9.f, 6.f, 3.f, 0.f, -3.f, -6.f, -9.f, -12.f, -15.f};
    for (float x : along) {
        auto *car = engine::world().createObject("Car", parent);
        car->transform().setPosition({x, 0, 0});
        const bool turned = stand == CarsStand::UnderTheTrainUnmovedOneTurned && x == 5.f;
        train->_trainCarList.push_back({&car->transform(), 1.5f, turned ? 2.f : 1.5f, 0});
        if (stand == CarsStand::EachUnderTheCarBefore)
            parent = &car->transform();
    }
    if (stand == CarsStand::UnderTheTrainUnmoved || stand == CarsStand::UnderTheTrainUnmovedOneTurned)
        return train;
    root->transform().setPosition({3, 0.5f, -2});
    root->transform().setRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0)));
    if (stand == CarsStand::CarryingTheRail)
        root->transform().setParent(train->_trainCarList.front().TargetCar.get());
    return train;
}

// The rail is measured once a frame and the cars' parent's frame taken once for all of them: every car must
// stand exactly where it stood when each point measured the rail again, through laps and waits, whether the
// cars share a parent, hang one under the other, the first carries the rail, the train is too long for the
// rail's points to be looked up all at once, or it stands unmoved with its cars unturned but for one.
TEST(IdleFrame, TheTrainsCarsStandExactlyWhereEachPointMeasuringTheRailPutThem) {
    for (CarsStand stand : {CarsStand::UnderTheTrain, CarsStand::EachUnderTheCarBefore, CarsStand::CarryingTheRail,
                            CarsStand::ALongTrainUnderIt, CarsStand::UnderTheTrainUnmoved,
                            CarsStand::UnderTheTrainUnmovedOneTurned}) {
        SCOPED_TRACE(static_cast<int>(stand));
        engine::Harness harness;
        TrainHost host;
        TrainMove::SetHost(&host);
        TrainMove *train = BuildTrain(stand), *before = BuildTrain(stand);
        harness.step(1); // starts both
        train->setEnabled(false);
        before->setEnabled(false);
        bool waited = false;
        for (int frame = 0; frame < 3000; ++frame) {
            const float dt = frame % 7 == 3 ? 0.05f : 1.f / 60;
            train->UpdateMove(dt);
            // The twin runs the same clock with no cars to place; when it ran, its cars are placed the old way.
            std::vector<TrainCarInfo> cars = std::move(before->_trainCarList);
            before->_trainCarList.clear();
            const float front = before->FrontWheelPos();
            before->UpdateMove(dt);
            before->_trainCarList = std::move(cars);
            if (before->FrontWheelPos() != front)
                PlaceCarsAsBefore(*before);
            waited = waited || train->IsWaiting();
            for (std::size_t i = 0; i < train->_trainCarList.size(); ++i) {
                const engine::Transform &now = *train->_trainCarList[i].TargetCar, &then = *before->_trainCarList[i].TargetCar;
                if (now.localPosition() != then.localPosition() || now.localRotation() != then.localRotation()) {
                    const glm::vec3 a = now.position(), b = then.position();
                    ADD_FAILURE() << "frame " << frame << " car " << i << ": (" << a.x << ", " << a.y << ", " << a.z
                                  << ") against (" << b.x << ", " << b.y << ", " << b.z << ")";
                    frame = 3000;
                    break;
                }
            }
        }
        EXPECT_TRUE(waited);
        TrainMove::SetHost(nullptr);
    }
}

// The rail's frame is kept by the bits of the train's own pose: moved, turned, scaled, or put back exactly where
// it stood, the train places its cars as the old placement does in every frame.
TEST(IdleFrame, TheTrainsCarsFollowTheTrainMovedTurnedOrScaledBetweenFrames) {
    engine::Harness harness;
    TrainHost host;
    host.firstEntryGuide = true; // never waits
    TrainMove::SetHost(&host);
    TrainMove *train = BuildTrain(CarsStand::UnderTheTrain), *before = BuildTrain(CarsStand::UnderTheTrain);
    harness.step(1);
    train->setEnabled(false);
    before->setEnabled(false);
    const glm::vec3 home = train->transform().localPosition();
    const glm::quat turned = train->transform().localRotation();
    for (int frame = 0; frame < 240; ++frame) {
        for (TrainMove *t : {train, before}) {
            engine::Transform &root = t->transform();
            switch (frame % 60) {
            case 10: root.setLocalPosition(home + glm::vec3(0.25f, 0, -1)); break;
            case 20: root.setLocalRotation(glm::angleAxis(glm::radians(-75.f), glm::vec3(0, 1, 0))); break;
            case 30: root.setLocalScale(glm::vec3(1.5f, 1, 0.5f)); break;
            case 40: root.setLocalPosition(home); root.setLocalRotation(turned); root.setLocalScale(glm::vec3(1)); break;
            default: break;
            }
        }
        train->UpdateMove(1.f / 60);
        std::vector<TrainCarInfo> cars = std::move(before->_trainCarList);
        before->_trainCarList.clear();
        before->UpdateMove(1.f / 60);
        before->_trainCarList = std::move(cars);
        PlaceCarsAsBefore(*before);
        for (std::size_t i = 0; i < 3; ++i) {
            const engine::Transform &now = *train->_trainCarList[i].TargetCar, &then = *before->_trainCarList[i].TargetCar;
            ASSERT_EQ(now.localPosition(), then.localPosition()) << "frame " << frame << " car " << i;
            ASSERT_EQ(now.localRotation(), then.localRotation()) << "frame " << frame << " car " << i;
        }
    }
    TrainMove::SetHost(nullptr);
}

// A train standing unmoved at the root puts its cars' rail points straight into their local poses: they must come
// out to the bit as through its frame and back, where a -0 on the rail comes out +0.
TEST(IdleFrame, AnUnmovedTrainsCarsStandToTheBitAsThroughItsFrame) {
    engine::Harness harness;
    TrainHost host;
    host.firstEntryGuide = true; // never waits
    TrainMove::SetHost(&host);
    auto *root = engine::world().createObject("Train");
    auto *rail = root->addComponent<engine::SplineContainer>();
    engine::Spline square;
    const float z = -0.f;
    square.knots = {{{z, z, z}, {z, z, -3}, {3, z, z}},
                    {{10, z, z}, {-3, z, z}, {z, z, 3}},
                    {{10, z, 10}, {z, z, -3}, {-3, z, z}},
                    {{z, z, 10}, {3, z, z}, {z, z, -3}}};
    square.closed = true;
    rail->splines = {square};
    auto *train = root->addComponent<TrainMove>();
    train->_railSplineContainer = rail;
    for (float x : {9.f, 5.f, 1.f}) {
        auto *car = engine::world().createObject("Car", &root->transform());
        car->transform().setPosition({x, 0, 0});
        train->_trainCarList.push_back({&car->transform(), 1.5f, 1.5f, 0});
    }
    harness.step(1);
    train->setEnabled(false);
    const engine::Spline &spline = rail->splines.front();
    for (int frame = 0; frame < 600; ++frame) {
        train->UpdateMove(1.f / 60);
        const glm::mat4 toWorld = root->transform().localToWorld(), toLocal = root->transform().worldToLocal();
        float a = train->FrontWheelPos();
        for (std::size_t i = 0; i < train->_trainCarList.size(); ++i) {
            const TrainCarInfo &car = train->_trainCarList[i];
            const float p0 = train->ClampSplinePos(a - car.InitialDistance);
            const float pivot = train->ClampSplinePos(p0 - car.FrontWheelOffset);
            a = train->ClampSplinePos(pivot + car.BackWheelOffset);
            const glm::vec3 world =
                engine::mathx::multiplyPoint3x4(toWorld, spline.position(pivot / train->SplineLength()));
            const glm::vec3 want = engine::mathx::multiplyPoint3x4(toLocal, world);
            const glm::vec3 got = car.TargetCar->localPosition();
            ASSERT_TRUE(engine::sameBits(got, want)) << "frame " << frame << " car " << i << ": (" << got.x << ", "
                                                     << got.y << ", " << got.z << ")";
        }
    }
    TrainMove::SetHost(nullptr);
}

} // namespace
} // namespace AppLogic
