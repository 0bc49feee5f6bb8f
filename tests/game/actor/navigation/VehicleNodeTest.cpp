// The vehicle node: a car brings an actor (Spawn) or takes it away (Leave); an actor destroyed or taken from
// the node mid-ride leaves its car to finish and go; an interrupt is answered at the hand-over.
#include "game/actor/navigation/VehicleNode.h"

#include "tests/game/actor/engine/ActorFixture.h"
#include "tests/game/actor/navigation/RoadFixture.h"

#include "engine/pool/TemplatePool.h"

namespace vehicletest {
namespace {

using namespace AppLogic;
using RoadNetworkNavigation::StreetBuilder;

// Takes (or refuses) every actor offered.
struct RecordingNode final : IActorFlowNode {
    bool accept = true;
    std::vector<ActorHandle> offered;
    void Init() override {}
    bool ControlActor(ActorHandle a) override {
        // Recorded before the answer, so refused offers count too; the test of repeated offers
        // depends on that.
        offered.push_back(a);
        return accept;
    }
    void UnControlActor(ActorHandle) override {}
    void GetNextNodes(std::vector<IActorFlowNode *> &) const override {}
    // True means the actor is given up at once, in contrast to the vehicle node, which answers
    // false and reports later.
    bool InterruptControlActor(IInterruptSource *, ActorHandle) override { return true; }
    bool IsNeedUpdate() const override { return false; }
    void Update(float, float) override {}
    void OnActorDestroy(ActorHandle) override {}
};

// Collects the actors whose release was put off: a node that answered false to an interrupt calls
// back here when it lets go.
struct RecordingSource final : IInterruptSource {
    std::vector<ActorHandle> completed;
    void OnDelayInterruptComplete(ActorHandle a) override { completed.push_back(a); }
};

struct FakeVehicleHost final : VehicleHost {
    engine::GameObject *car = nullptr;
    std::vector<const engine::Object *> TenantCarTemplates() const override { return {car}; }
    engine::Transform *AIRoot() const override { return nullptr; }
    bool IsFirstEntryGuideRunning() const override { return false; }
    bool IsGuideRunning() const override { return false; }
    int Range(int min, int) override { return min; }
    // Ignores its bounds; a draw of 0 adds no spread, so the cars keep the template's 10 m/s.
    float Range(float, float) override { return 0; }
};

// A street from S to the parking spot P (20 m) on to the leave point L (20 m); cars at 10 m/s. The
// passengers' points stand in room A of the floor.
class VehicleNode : public actortest::ActorFixture {
protected:
    // The base fixture comes first, then the street, the car template and the host, because the
    // manager made afterwards draws on all of them.
    void SetUp() override {
        ActorFixture::SetUp();
        // Made here and not as a plain member, so that its points are created after the base
        // fixture's SetUp has run.
        street = std::make_unique<StreetBuilder>();
        street->Point("S", {-20, 0, -5});
        street->Point("P", {0, 0, -5});
        street->Point("L", {20, 0, -5});
        street->Connect("S", "P");
        street->Connect("P", "L");
        street->network->Init();
        host.car = Template("Car");
        host.car->addComponent<Vehicle>()->Speed = 10;
        VehicleManager::SetHost(&host);
        auto *root = engine::world().createObject("Vehicles");
        manager = root->addComponent<VehicleManager>();
        manager->VehicleSpawnPoints = {street->points["S"]};
        manager->VehicleLeavePoints = {street->points["L"]};
        auto *inOut = engine::world().createObject("InOut");
        inOut->transform().setPosition({1, 0, -1});
        auto *wait = engine::world().createObject("Wait");
        wait->transform().setPosition({-1, 0, 1});
        // The order is stop point, set-down point, wait point and the radius around the wait
        // point. The first two passenger points differ so that a test can tell which one the node
        // used.
        manager->ParkingSpots = {{street->points["P"], &inOut->transform(), &wait->transform(), 0.5f}};
        node = std::make_shared<AppLogic::VehicleNode>();
        output = std::make_shared<RecordingNode>();
        node->Output = output;
        node->MoveAnimGroupName = node->MoveAnimGroupName2 = "walk";
    }
    void TearDown() override {
        VehicleManager::SetHost(nullptr);
        ActorFixture::TearDown();
    }
    // A frame of the actors, the node and the roads, as the sim steps them.
    void Step(float dt = 1.0f / 30) {
        Frame(dt);
        node->Update(dt, dt);
        manager->Tick(dt);
    }
    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more after the last. The default of 3000 frames is 100 s at the usual dt.
    bool StepUntil(const std::function<bool()> &done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    FakeVehicleHost host;
    std::unique_ptr<StreetBuilder> street;
    VehicleManager *manager = nullptr;
    std::shared_ptr<AppLogic::VehicleNode> node;
    std::shared_ptr<RecordingNode> output;
};

TEST_F(VehicleNode, SpawnHandsTheActorOverASecondAfterTheCarStoppedAndTheCarGoes) {
    // Spawned far off the street, so being found at S shows that the node moved it there.
    ActorHandle actor = Spawn({1000, 1000, 1000});
    ASSERT_TRUE(node->ControlActor(actor));
    EXPECT_EQ(actor.CurrentFlowNode(), node.get());
    EXPECT_EQ(actor.Position(), glm::vec3(-20, 0, -5)) << "waits at the spawn point";
    // Kept for the checks after the hand-over, when the node no longer links this actor to a car.
    Vehicle *car = node->CarOf(actor);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(manager->CarOf(actor), car) << "the manager answers which car brings the actor";
    ASSERT_TRUE(StepUntil([&] { return car->IsStopped; }));
    EXPECT_EQ(car->CurrWaypoint.get(), street->points["P"]);
    // 1.0 s of real time at 30 frames a second: handed over on the 30th frame.
    for (int i = 0; i < 29; ++i)
        Step();
    EXPECT_TRUE(output->offered.empty());
    Step();
    ASSERT_EQ(output->offered.size(), 1u);
    EXPECT_NEAR(glm::distance(actor.Position(), glm::vec3(1, 0, -1)), 0, 1e-4f) << "set down at the kerb";
    EXPECT_TRUE(node->ControlledActors().empty());
    EXPECT_EQ(manager->CarOf(actor), nullptr) << "out of the car";
    EXPECT_TRUE(car->IsVehicleMoving) << "off to the leave point";
    ASSERT_TRUE(StepUntil([&] { return manager->CarCount() == 0; })) << "removed once stopped there";
}

TEST_F(VehicleNode, LeaveWalksWaitsBoardsAndDrivesOff) {
    // The mode is set before the actor is handed in, since it decides which ride ControlActor
    // begins.
    node->Mode = VehicleNodeMode::Leave;
    ActorHandle actor = Spawn({0, 0, 0});
    ASSERT_TRUE(node->ControlActor(actor));
    Vehicle *car = node->CarOf(actor);
    ASSERT_NE(car, nullptr);
    // Either state ends the walk, so the check holds whether or not the node is caught waiting for
    // the car.
    ASSERT_TRUE(StepUntil([&] { return node->ControlledActors().front().State == VehicleState::Leave_WaitVehicle ||
                                       node->ControlledActors().front().State == VehicleState::Leave_GoToVehicle; }));
    // The bound is 0.5 × 1.5 + 0.3 = 1.05 m, while the start lies about 1.41 m from the wait
    // point, so an actor that never walked would fail.
    EXPECT_LT(glm::distance(actor.Position(), glm::vec3(-1, 0, 1)), 0.5f * 1.5f + 0.3f) << "near the wait point";
    ASSERT_TRUE(StepUntil([&] { return node->ControlledActors().front().State == VehicleState::Leave_WaitVehicleArrive; }));
    EXPECT_TRUE(car->CurrWaypoint.get() == street->points["P"] || car->CurrRoad) << "boarded at the parked car";
    // The actor is put at the leave point on boarding, while the car still has the road ahead of
    // it.
    EXPECT_EQ(actor.Position(), glm::vec3(20, 0, -5)) << "rides to the leave point";
    ASSERT_TRUE(StepUntil([&] { return !output->offered.empty(); }));
    EXPECT_EQ(manager->CarCount(), 0) << "the car is removed at the hand-over";
}

// Both ways of losing the actor must end alike: the node forgets the pair at once, the car drives
// on empty and the output hears nothing.
TEST_F(VehicleNode, ACarWhoseActorIsGoneFinishesAtTheParkingSpotThenGoes) {
    struct Case {
        const char *how;
        std::function<void(AppLogic::VehicleNode &, ActorHandle)> drop;
    } cases[] = {
        {"destroyed", [](AppLogic::VehicleNode &n, ActorHandle a) { n.OnActorDestroy(a); }},
        {"taken from the node", [](AppLogic::VehicleNode &n, ActorHandle a) { n.UnControlActor(a); }},
    };
    for (const Case &c : cases) {
        ActorHandle actor = Spawn({1000, 1000, 1000});
        node->ControlActor(actor);
        Vehicle *car = node->CarOf(actor);
        ASSERT_NE(car, nullptr);
        // One step takes the car off its way point and onto the road to P, the situation this test
        // is about.
        Step();
        ASSERT_NE(car->CurrRoad, nullptr) << "between way points";
        c.drop(*node, actor);
        EXPECT_TRUE(node->ControlledActors().empty()) << c.how;
        EXPECT_EQ(node->CarOf(actor), nullptr);
        ASSERT_TRUE(StepUntil([&] { return car->IsStopped; })) << c.how;
        EXPECT_EQ(car->CurrWaypoint.get(), street->points["P"]) << c.how << ": it cannot be re-routed on the road";
        ASSERT_TRUE(StepUntil([&] { return manager->CarCount() == 0; })) << c.how;
        EXPECT_TRUE(output->offered.empty()) << c.how;
        // The callbacks above only tell the node; the actor itself still exists and is removed
        // here before the next case.
        actors.Despawn(actor);
    }
}

TEST_F(VehicleNode, AnInterruptIsAnsweredAtTheHandOverInsteadOfTheOutput) {
    ActorHandle actor = Spawn({1000, 1000, 1000});
    node->ControlActor(actor);
    RecordingSource source;
    EXPECT_FALSE(node->InterruptControlActor(&source, actor)) << "released later";
    ASSERT_TRUE(StepUntil([&] { return !source.completed.empty(); }));
    EXPECT_EQ(source.completed.front(), actor);
    EXPECT_TRUE(output->offered.empty());
    // The output never took the actor, and the vehicle node has let go of it, so it belongs to no
    // node when the source is told.
    EXPECT_EQ(actor.CurrentFlowNode(), nullptr);
}

TEST_F(VehicleNode, ARefusedHandOverIsOfferedAgainEachFrame) {
    output->accept = false;
    ActorHandle actor = Spawn({1000, 1000, 1000});
    node->ControlActor(actor);
    ASSERT_TRUE(StepUntil([&] { return !output->offered.empty(); }));
    // StepUntil looks after each whole step, so both offers fell within the same frame.
    EXPECT_EQ(output->offered.size(), 2u) << "refused at the hand-over, then offered again from the wait list";
    Step();
    Step();
    // One offer per step from the wait list: 2 + 2 = 4.
    EXPECT_EQ(output->offered.size(), 4u);
    output->accept = true;
    Step();
    // Counted after the step in which the output accepts, so that last successful offer is
    // included.
    const auto n = output->offered.size();
    Step();
    EXPECT_EQ(output->offered.size(), n) << "taken: no more offers";
}

} // namespace
} // namespace vehicletest
