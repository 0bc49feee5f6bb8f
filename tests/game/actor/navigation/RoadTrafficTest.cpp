// The street's traffic: decorative cars on their timers (guide gate, night, pause, long frames), their speed,
// parking spots in turn, the first guide's spawn point, smoke toggles and the manager's sweep of its cars.
#include "game/view/traffic/Vehicle.h"

#include "tests/game/actor/navigation/RoadFixture.h"

#include "engine/anim/scene/ParticleSystem.h"
#include "engine/pool/TemplatePool.h"

namespace traffictest {
namespace {

using namespace AppLogic;
using RoadNetworkNavigation::RoadFixture;

// Draws: a float is min + fraction × (max − min), an int is min.
struct FakeHost final : VehicleHost {
    // Plain fields that the tests change between ticks; the accessors read them afresh on each
    // call, so a change counts from the next question asked.
    std::vector<const engine::Object *> tenantCars, decorationCars;
    bool guideCompleted = true, night = false, guideRunning = false, firstEntryRunning = false;
    // One fraction serves all float draws: at 0.2 a draw from 4 to 10 gives 4 + 0.2 × 6 = 5.2.
    float fraction = 0.2f;
    std::vector<const engine::Object *> TenantCarTemplates() const override { return tenantCars; }
    std::vector<const engine::Object *> DecorationCarTemplates() const override { return decorationCars; }
    engine::Transform *AIRoot() const override { return nullptr; }
    bool IsFirstEntryGuideRunning() const override { return firstEntryRunning; }
    bool IsGuideRunning() const override { return guideRunning; }
    bool IsCoreGameplayGuideCompleted() const override { return guideCompleted; }
    bool IsNight() const override { return night; }
    int Range(int min, int) override { return min; }
    float Range(float min, float max) override { return min + fraction * (max - min); }
};

// Two lanes: W → M → E and E2 → W2 (each 20 m), the tutorial spawn point T before M; parking spots at M, E, W2.
class RoadTraffic : public RoadFixture {
protected:
    // Points and connections go in before Init, which runs on the finished street. The host is set
    // here, before a test builds its manager, because the manager asks it for templates and draws.
    void SetUp() override {
        Point("W", {-20, 0, 0});
        Point("T", {-10, 0, 0});
        Point("M", {0, 0, 0});
        Point("E", {20, 0, 0});
        Point("E2", {20, 0, 4});
        Point("W2", {-20, 0, 4});
        // T cuts the 20 m from W to M into two 10 m roads, so a car started at T is already on the
        // lane that cars from W use.
        Connect("W", "T");
        Connect("T", "M");
        Connect("M", "E");
        Connect("E2", "W2");
        network->Init();
        VehicleManager::SetHost(&host);
        host.tenantCars = {CarTemplate("Tenant", false)};
        host.decorationCars = {CarTemplate("Decoration", true)};
    }
    // The manager is destroyed while the host is still set, so questions it asks on its way out
    // still get an answer. A test that destroys the manager itself must null managerObject, or it
    // would be destroyed twice.
    void TearDown() override {
        if (managerObject)
            engine::world().destroyImmediate(managerObject);
        VehicleManager::SetHost(nullptr);
    }
    // A car template with two "FX_CarSmoke" systems and one other system.
    engine::GameObject *CarTemplate(const std::string &name, bool smoke) {
        auto *car = engine::world().createObject(name);
        car->setActive(false);
        auto *vehicle = car->addComponent<Vehicle>();
        if (smoke) {
            // With playOnAwake off, a system found playing was started by a call and not by its
            // object waking, which is what the smoke checks rely on.
            for (const char *child : {"FX_CarSmoke", "FX_CarSmoke", "FX_Lights"})
                engine::world().createObject(child, &car->transform())->addComponent<engine::ParticleSystem>()->playOnAwake =
                    false;
            // Runs after the children exist, since it picks them out by name. The copies spawned
            // from this template come with the list already filled.
            vehicle->AutoFillCarSmoke();
        }
        return car;
    }
    // A manager with its lists in place before it wakes, as a scene builds it.
    VehicleManager *Manager(std::vector<DecorateVehicleSpawnInfo> routes, int parkingSpots = 1) {
        managerObject = engine::world().createObject("Vehicles");
        managerObject->setActive(false);
        auto *m = managerObject->addComponent<VehicleManager>();
        m->VehicleSpawnPoints = {points["W"]};
        m->TutorialVehicleSpawnPoint = points["T"];
        m->VehicleLeavePoints = {points["E"]};
        const char *spots[] = {"M", "E", "W2"};
        // parkingSpots may be 3 at most, the length of the name array; the spots are added in the
        // order M, E, W2.
        for (int i = 0; i < parkingSpots; ++i)
            m->ParkingSpots.push_back({points[spots[i]], nullptr, nullptr, 1});
        m->DecorateVehicleSpawnInfos = std::move(routes);
        // Waking draws the starting value of each route's timer, so routes put in after this line
        // would miss that draw.
        managerObject->setActive(true);
        return m;
    }
    // The interval is 4 to 10 s, so a freshly drawn timer reads 4 + fraction × 6.
    DecorateVehicleSpawnInfo Route(const std::string &from, const std::string &to) {
        return {4, 10, points[from], points[to]};
    }
    FakeHost host;
    engine::GameObject *managerObject = nullptr;
};

// The timers stand at 0 throughout the first ten ticks, so the guide flag alone holds the cars
// back. Once it flips, a tick of only 0.01 s is enough for both routes.
TEST_F(RoadTraffic, NothingComesBeforeTheFirstGuideThenEveryZeroTimerSpawnsOneCar) {
    host.guideCompleted = false;
    host.fraction = 0.2f; // below one half: both timers start at 0
    auto *m = Manager({Route("W", "E"), Route("E2", "W2")});
    for (int i = 0; i < 10; ++i)
        m->Tick(1);
    EXPECT_EQ(m->CarCount(), 0);
    EXPECT_FLOAT_EQ(m->DecorateVehicleSpawnInfos[0].timer, 0) << "the timers do not run before the guide";

    host.guideCompleted = true;
    m->Tick(0.01f);
    ASSERT_EQ(m->CarCount(VehicleType::Decoration), 2);
    for (const auto &car : m->DecorateVehicleList) {
        EXPECT_TRUE(car->IsVehicleMoving);
        EXPECT_TRUE(car->IsCarSmokeActive());
    }
    // 5.2 exactly: the 0.01 s of the spawning tick is not taken off the new interval.
    EXPECT_FLOAT_EQ(m->DecorateVehicleSpawnInfos[0].timer, 4 + 0.2f * 6) << "a new interval from the route's range";
}

TEST_F(RoadTraffic, ATimerRunsAtHalfSpeedAtNightNotAtAllWhenPausedAndSpawnsOnceForALongFrame) {
    host.fraction = 0.8f; // above one half: the timer starts inside the range
    struct Case {
        const char *what;
        bool night;
        float startTimer, frame;
        int cars;
        float timerAfter;
    };
    // By day 1.0 − 0.6 leaves 0.4; at night the frame counts half, so 1.0 − 1.6 / 2 leaves 0.2 and
    // 1.0 − 2.0 / 2 reaches 0 and spawns. The long frame overshoots by 0.5 s, yet the timer
    // restarts at the full 8.8, not 8.3, and only one car comes.
    const Case cases[] = {
        {"by day", false, 1.0f, 0.6f, 0, 0.4f},
        {"at night", true, 1.0f, 1.6f, 0, 0.2f},
        {"at night, long enough", true, 1.0f, 2.0f, 1, 4 + 0.8f * 6},
        {"paused", false, 1.0f, 0.0f, 0, 1.0f},
        {"one long frame", false, 0.2f, 0.7f, 1, 4 + 0.8f * 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto *m = Manager({Route("W", "E")});
        EXPECT_FLOAT_EQ(m->DecorateVehicleSpawnInfos[0].timer, 4 + 0.8f * 6);
        host.night = c.night;
        // Replaces the 8.8 drawn on waking, so that one short frame decides each case.
        m->DecorateVehicleSpawnInfos[0].timer = c.startTimer;
        m->Tick(c.frame);
        EXPECT_EQ(m->CarCount(), c.cars);
        EXPECT_FLOAT_EQ(m->DecorateVehicleSpawnInfos[0].timer, c.timerAfter);
        // Each case gets its own manager. The pointer is cleared so that TearDown does not destroy
        // the last one again.
        engine::world().destroyImmediate(managerObject);
        managerObject = nullptr;
    }
}

TEST_F(RoadTraffic, CarsDriveAtTheirSpeedDuringGuidesAndWithinItsSpreadOtherwise) {
    auto *m = Manager({});
    host.guideRunning = true;
    // If the spread applied, 0.9 would give 6 + 2 × 0.9 = 7.8; an exact 7 shows that a running
    // guide switches it off.
    host.fraction = 0.9f;
    EXPECT_FLOAT_EQ(m->SpawnTenantVehicle().vehicle->MaxSpeed, 7);
    host.guideRunning = false;
    // The fractions hit both ends and the middle of the spread: 6, 7 and 8 around the car's own
    // speed of 7.
    for (float fraction : {0.0f, 0.5f, 1.0f}) {
        host.fraction = fraction;
        EXPECT_FLOAT_EQ(m->SpawnTenantVehicle().vehicle->MaxSpeed, 6 + 2 * fraction);
    }
}

TEST_F(RoadTraffic, TenantCarsTakeParkingSpotsFromTheSecondAndStartAtTheGuidesPointDuringTheFirstGuide) {
    auto *m = Manager({}, 3);
    EXPECT_EQ(m->NextParkingSpotIndex(), 1);
    std::vector<std::string> spots;
    // The index starts at 1 and wraps after the third spot: 1, 2, 0, 1 reads E, W2, M, E.
    for (int i = 0; i < 4; ++i)
        spots.push_back(m->SpawnTenantVehicle().parkingSpot.ParkingSpot->gameObject().name);
    EXPECT_EQ(spots, (std::vector<std::string>{"E", "W2", "M", "E"}));

    EXPECT_EQ(m->SpawnTenantVehicle().spawnPoint, points["W"]);
    host.firstEntryRunning = true;
    const auto first = m->SpawnTenantVehicle();
    EXPECT_EQ(first.spawnPoint, points["T"]);
    // The car stands at its starting way point as soon as it is spawned, before a tick has run.
    EXPECT_EQ(first.vehicle->CurrWaypoint, points["T"]);
    EXPECT_EQ(first.vehicle->vehicleType, VehicleType::Tenant);
}

TEST_F(RoadTraffic, SmokeIsTheCarsOwnSmokeAndTogglesOnlyOnAChange) {
    auto *m = Manager({Route("W", "E")});
    m->DecorateVehicleSpawnInfos[0].timer = 0;
    m->Tick(0.01f);
    ASSERT_EQ(m->CarCount(), 1);
    Vehicle *car = m->DecorateVehicleList.front().get();
    ASSERT_EQ(car->AllCarSmoke.size(), 2u) << "the two named systems, not the lights";
    // The copy's list is already full, so a second fill that appended would give four entries.
    car->AutoFillCarSmoke();
    EXPECT_EQ(car->AllCarSmoke.size(), 2u) << "filled once";
    engine::ParticleSystem *smoke = car->AllCarSmoke.front().get();
    ASSERT_TRUE(smoke->isPlaying());
    // Moves playback off zero; a restart would set the time back to 0, so an unchanged 0.5 shows
    // that the repeated call did nothing.
    smoke->animationStep(0.5f, 0.5f);
    car->SetCarSmokeActive(true);
    EXPECT_FLOAT_EQ(smoke->time(), 0.5f) << "started again";
    car->SetCarSmokeActive(false);
    EXPECT_FALSE(smoke->isPlaying());
    // Started behind the car's back. The car still holds its smoke to be off, so a second off must
    // leave the system playing; comparing with the system's real state would stop it.
    smoke->play();
    car->SetCarSmokeActive(false);
    EXPECT_TRUE(smoke->isPlaying()) << "stopped again";
}

TEST_F(RoadTraffic, ADecorativeCarGoesAtItsLeavePointAndTheSweepParksEachLiveCarOnce) {
    // The interval of 1000 s keeps a second car from coming while the first one drives.
    auto *m = Manager({{1000, 1000, points["W"], points["E"]}});
    m->DecorateVehicleSpawnInfos[0].timer = 0;
    m->Tick(0.01f);
    ASSERT_EQ(m->CarCount(), 1);
    Vehicle *decorative = m->DecorateVehicleList.front().get();
    // At most 400 frames of 0.05 s, or 20 s, for a route of 40 m: a car averaging above 2 m/s
    // arrives before the loop gives up.
    for (int i = 0; i < 20 * 20 && decorative->gameObject().activeSelf(); ++i)
        m->Tick(0.05f);
    // The pointer can still be read because a removed car is switched off and kept, not destroyed.
    EXPECT_FALSE(decorative->gameObject().activeSelf()) << "parked in the pool at its leave point";
    EXPECT_FALSE(decorative->IsCarSmokeActive());
    EXPECT_EQ(m->CarCount(), 0);

    // A tenant car despawned (as its vehicle node does) and taken again is listed once.
    Vehicle *tenant = m->SpawnTenantVehicle().vehicle;
    // Despawned through the car and not through the manager; the manager's list must drop it all
    // the same, or the reused car would be listed twice.
    tenant->Despawn();
    EXPECT_TRUE(m->DecorateVehicleList.empty());
    Vehicle *again = m->SpawnTenantVehicle().vehicle;
    EXPECT_EQ(again, tenant) << "the pool's copy";
    Vehicle *second = m->SpawnTenantVehicle().vehicle;
    EXPECT_EQ(m->DecorateVehicleList.size(), 2u);

    engine::world().destroyImmediate(managerObject);
    managerObject = nullptr;
    EXPECT_FALSE(again->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    // Parked once each: two takes hand out two different cars.
    auto *a = engine::templatePools().take(*host.tenantCars.front(), nullptr);
    auto *b = engine::templatePools().take(*host.tenantCars.front(), nullptr);
    EXPECT_NE(a, b);
}

TEST_F(RoadTraffic, EmptyListsAreAContentErrorAtLevelEntryAndThatKindOfCarNeverComes) {
    // Emptied before the manager wakes, since the lists are judged at level entry.
    host.decorationCars.clear();
    managerObject = engine::world().createObject("Vehicles");
    managerObject->setActive(false);
    auto *m = managerObject->addComponent<VehicleManager>();
    // Route 0 is complete and route 1 has no leave point, so the log must name the second one by
    // its index. Spawn points and parking spots stay empty for the tenant error.
    m->DecorateVehicleSpawnInfos = {Route("W", "E"), {4, 10, points["W"], nullptr}};
    managerObject->setActive(true);
    harness.step();
    EXPECT_TRUE(harness.log().contains(engine::LogLevel::Error, "tenant cars need"));
    EXPECT_TRUE(harness.log().contains(engine::LogLevel::Error, "no decorative car templates"));
    EXPECT_TRUE(harness.log().contains(engine::LogLevel::Error, "route 1"));
    EXPECT_EQ(m->SpawnTenantVehicle().vehicle, nullptr);
    EXPECT_EQ(m->NextParkingSpot().ParkingSpot, nullptr);
    EXPECT_EQ(m->NextParkingSpotIndex(), -1);
    // Route 0 is due and well formed, so the lack of templates is what keeps its car from coming.
    m->DecorateVehicleSpawnInfos[0].timer = 0;
    m->Tick(1);
    EXPECT_EQ(m->CarCount(), 0);
}

} // namespace
} // namespace traffictest
