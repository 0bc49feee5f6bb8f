// The passer spawner: its countdown by day and night, the guide and hierarchy gates, the path it picks, and
// the passers it removes once their walk is over.
#include "game/actor/ambience/AmbienceHost.h"
#include "game/actor/ambience/PasserActorSpawn.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SplineContainer.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace AppLogic {
namespace {

// Records spawns and removals; every interval draw answers `interval`, every path draw `pathIndex`.
struct RecordingHost final : AmbienceHost {
    float interval = 8;
    int pathIndex = 0;
    bool guideCompleted = true;
    std::vector<std::vector<glm::vec3>> spawned;
    int despawned = 0;
    ActorHandle SpawnPasserActor(const std::vector<glm::vec3> &path) override {
        spawned.push_back(path);
        return {};
    }
    void Despawn(ActorHandle) override { ++despawned; }
    bool IsCoreGameplayGuideCompleted() const override { return guideCompleted; }
    float Range(float, float) override { return interval; }
    int Range(int, int) override { return pathIndex; }
};

class Passers : public ::testing::Test {
protected:
    void SetUp() override {
        object = engine::world().createObject("Spawner");
        spawner = object->addComponent<PasserActorSpawn>();
        spawner->_pathList = {{{0, 0, 0}, {30, 0, 0}}, {{30, 0, 1}, {0, 0, 1}}};
    }
    // Frames of `dt` until the first spawn; the frame count it took.
    int FramesToSpawn(bool isNight, float dt = 0.5f) {
        for (int frame = 1; frame <= 1000; ++frame) {
            spawner->Tick(dt, isNight, host);
            if (!host.spawned.empty())
                return frame;
        }
        return -1;
    }
    engine::Harness harness;
    RecordingHost host;
    engine::GameObject *object = nullptr;
    PasserActorSpawn *spawner = nullptr;
};

TEST_F(Passers, SpawnersListThemselvesWhileTheyLive) {
    auto listed = [&] {
        return std::any_of(PasserActorSpawn::SpawnPoints.begin(), PasserActorSpawn::SpawnPoints.end(),
                           [&](const auto &s) { return s.get() == spawner; });
    };
    EXPECT_TRUE(listed());
    engine::world().destroyImmediate(object);
    EXPECT_FALSE(listed());
    EXPECT_TRUE(std::none_of(PasserActorSpawn::SpawnPoints.begin(), PasserActorSpawn::SpawnPoints.end(),
                             [](const auto &s) { return !s; }))
        << "no dead entries left behind";
}

TEST_F(Passers, TheContentBuildDropsTheAuthoringSplinesAndKeepsTheSampledPaths) {
    object->addComponent<engine::SplineContainer>();
    spawner->OnSimSceneBuildProcessor();
    EXPECT_EQ(object->getComponent<engine::SplineContainer>(), nullptr);
    EXPECT_EQ(spawner->_pathList.size(), 2u);
    spawner->OnSimSceneBuildProcessor(); // nothing left to strip
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(Passers, NightStretchesTheInterval) {
    // 8 s by day; at night the countdown runs at a quarter: 32 s of frame time.
    struct Case {
        bool night;
        int frames;
    } cases[] = {{false, 16}, {true, 64}};
    for (const Case &c : cases) {
        host.spawned.clear();
        spawner->Init(host);
        EXPECT_EQ(FramesToSpawn(c.night), c.frames) << (c.night ? "night" : "day");
        EXPECT_FLOAT_EQ(spawner->TimeLeft(), 8) << "the next interval is drawn at the spawn";
    }
}

TEST_F(Passers, NothingCountsDownBeforeTheGuideOrWhileInactiveOrWithoutPaths) {
    spawner->Init(host);
    host.guideCompleted = false;
    EXPECT_EQ(FramesToSpawn(false), -1);
    host.guideCompleted = true;
    object->setActive(false);
    EXPECT_EQ(FramesToSpawn(false), -1);
    object->setActive(true);
    auto paths = std::move(spawner->_pathList);
    spawner->_pathList.clear();
    EXPECT_EQ(FramesToSpawn(false), -1);
    spawner->_pathList = std::move(paths);
    EXPECT_EQ(FramesToSpawn(false), 16) << "the countdown starts where it stood";
}

TEST_F(Passers, SpawnsOnTheDrawnPathAndRemovesFinishedPassers) {
    host.interval = 0.1f;
    host.pathIndex = 1;
    spawner->Init(host);
    spawner->Tick(0.2f, false, host);
    ASSERT_EQ(host.spawned.size(), 1u);
    EXPECT_EQ(host.spawned[0].front(), glm::vec3(30, 0, 1));
    EXPECT_EQ(spawner->Actors().size(), 1u) << "kept even though the spawn failed";
    // A passer that is not walking any more (an invalid one counts) is removed on the next tick.
    spawner->Tick(0.01f, false, host);
    EXPECT_EQ(host.despawned, 1);
    EXPECT_TRUE(spawner->Actors().empty());
}

} // namespace
} // namespace AppLogic
