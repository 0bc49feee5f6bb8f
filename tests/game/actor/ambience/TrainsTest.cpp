// The train: cars keep their spacing along the rail, a lap ends in the frame the front wraps past the start
// and a 2-60 s wait is drawn, and the first-entry guide never lets it wait.
#include "game/actor/ambience/AmbienceHost.h"
#include "game/actor/ambience/TrainMove.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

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

} // namespace
} // namespace AppLogic
