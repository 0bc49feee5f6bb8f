// The street: passers walk the pavement once the game is past its first guide, and a tenant the player signs
// is brought by car, walks in, and the car drives off and is gone.
#include "PlayGame.h"

#include "game/actor/ambience/DailyShowActor.h"
#include "game/actor/ambience/PasserActorSpawn.h"
#include "game/actor/ambience/PathDrivenActor.h"
#include "game/actor/ambience/TrainMove.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/navigation/RoadNetwork.h"
#include "game/sim/SimTenantActors.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/nodes/TutorialNodeServices.h"
#include "game/ui/framework/UIManager.h"
#include "game/view/traffic/Vehicle.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using namespace play;

// Counts the passers alive over all spawners. Empty spawner entries are skipped, and so are
// handles whose actor is not valid.
int Passers() {
    int n = 0;
    for (const auto &spawner : AppLogic::PasserActorSpawn::SpawnPoints)
        if (spawner)
            for (const auto &actor : spawner->Actors())
                n += actor.IsValid() ? 1 : 0;
    return n;
}

// Follows one tenant from the signing to the car's departure. The z coordinate tells the places
// apart: above -2 is the pavement, below -3 the road, above 0 the inside of the building.
TEST(Play, PassersWalkThePavementAndASignedTenantArrivesByCar) {
    PlayerFolder folder("street");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(g.stepUntil(60 * 30, [] { return Passers() >= 2; }, "passers on the street"));
    for (const auto &spawner : AppLogic::PasserActorSpawn::SpawnPoints)
        for (const auto &actor : spawner->Actors())
            if (actor.IsValid()) {
                EXPECT_GT(actor.Position().z, -2.0f) << "on the pavement, not the road";
                EXPECT_EQ(actor.GetActorNavState(), AppLogic::ActorNavState::Moving);
            }

    auto *cars = AppLogic::VehicleManager::Instance;
    ASSERT_NE(cars, nullptr) << "the level's vehicle manager";
    // No tenant car may exist before the signing, so that the one counted afterwards is surely
    // this tenant's.
    EXPECT_EQ(cars->CarCount(AppLogic::VehicleType::Tenant), 0);
    // Other cars may be driving already, so the later check compares with this number instead of
    // expecting a fixed one.
    const int drivingBefore = cars->DrivingCount();
    signFirstListedTenant(g);
    g.backKey();
    // The room's model gives the id of the tenant just signed, and the same id then finds the
    // actor and its spawning state.
    const int id = g.sim().GetDevZoneModelById(1001)->SignTenantId();
    // A missing actor becomes an empty handle, which the next line reports as a failed check.
    AppLogic::ActorHandle tenant = g.sim().TenantActors().TryGetTenantActor(id).value_or(AppLogic::ActorHandle());
    ASSERT_TRUE(tenant.IsValid());
    EXPECT_TRUE(g.sim().IsTenantSpawning(id));
    EXPECT_EQ(cars->CarCount(AppLogic::VehicleType::Tenant), 1);
    EXPECT_GE(cars->DrivingCount(), drivingBefore + 1) << "its car sets off at once";
    EXPECT_LT(tenant.Position().z, -3.0f) << "it waits in the car, out on the road";

    ASSERT_TRUE(g.stepUntil(60 * 60, [&] { return !g.sim().IsTenantSpawning(id); }, "the tenant to walk in"));
    EXPECT_GT(tenant.Position().z, 0.0f) << "inside the building";
    // The car outlasts the walk-in, so its leaving gets a wait of its own, again of up to 3600
    // frames.
    ASSERT_TRUE(g.stepUntil(60 * 60, [&] { return cars->CarCount(AppLogic::VehicleType::Tenant) == 0; },
                            "the car to drive off and go"));
    // Fails only when all three coordinates match, so it checks that the tenant is not at that
    // exact spot once the car has gone.
    EXPECT_NE(tenant.Position(), glm::vec3(1000, 1000, 1000));
}

} // namespace

namespace {

TEST(Play, TheMorningStreetHasItsWalkerItsPerformerAndItsTrain) {
    PlayerFolder folder("street-morning");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto walkers = engine::world().findObjectsOfType<AppLogic::PathDrivenActor>();
    auto shows = engine::world().findObjectsOfType<AppLogic::DailyShowActor>();
    auto trains = engine::world().findObjectsOfType<AppLogic::TrainMove>();
    // Exactly one of each is required before the first element is used in the waits below.
    ASSERT_EQ(walkers.size(), 1u);
    ASSERT_EQ(shows.size(), 1u);
    ASSERT_EQ(trains.size(), 1u);
    ASSERT_TRUE(g.stepUntil(60 * 120, [&] { return walkers[0]->Actor().IsValid(); }, "the 08:30 walker"));
    // The clock is compared in minutes of the day: 8 * 60 + 30 is 510, so 08:29 gives 509 and
    // fails, while any later minute passes.
    EXPECT_GE(g.sim().SimTimeHour() * 60 + g.sim().SimTimeMinute(), 8 * 60 + 30);
    ASSERT_TRUE(g.stepUntil(60 * 120, [&] { return shows[0]->Actor().IsValid(); }, "the performer in its window"));
    // Read after the performer has come, so the train has to move from here on; a change in either
    // direction counts.
    const float at = trains[0]->FrontWheelPos();
    ASSERT_TRUE(g.stepUntil(60 * 90, [&] { return trains[0]->FrontWheelPos() != at; }, "the train to move"));
}

} // namespace

namespace {

// Decorative cars drive past on the road, smoking, and are gone at the street's end; a guide that follows
// a car finds the first of them and sees it move.
TEST(Play, DecorativeCarsDrivePastOnTheRoadAndAreGoneAtTheStreetsEnd) {
    PlayerFolder folder("street-traffic");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *cars = AppLogic::VehicleManager::Instance;
    ASSERT_NE(cars, nullptr);
    ASSERT_TRUE(g.stepUntil(60 * 30, [&] { return cars->CarCount(AppLogic::VehicleType::Decoration) >= 2; },
                            "decorative cars on the street"));

    auto &guides = g.app().TutorialManager()->NodeServices();
    const std::optional<int> first = guides.FirstVehicle();
    ASSERT_TRUE(first.has_value());
    // Turns the guide's id back into the car itself, so that the guide's answers can be held
    // against the vehicle's own state.
    AppLogic::Vehicle *car = cars->CarByInstanceId(*first);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->vehicleType, AppLogic::VehicleType::Decoration);
    EXPECT_TRUE(guides.IsVehicleMoving(*first));
    EXPECT_TRUE(car->IsCarSmokeActive());
    const glm::vec3 start = *guides.VehiclePosition(*first);
    EXPECT_LT(start.z, -3.0f) << "on the road, not the pavement";
    g.wait(1);
    // Asked for again as an optional, because the car may have reached the street's end during the
    // second of waiting.
    const std::optional<glm::vec3> later = guides.VehiclePosition(*first);
    ASSERT_TRUE(later.has_value());
    EXPECT_GT(glm::distance(*later, start), 3.0f) << "it drives at about 7 m/s";

    // A guide's speech bubble over the car shows for its time, then closes.
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    // An id with no open bubble may be absent from the map, which counts as 0. The map is fetched
    // anew on each call, so the wait below sees the bubble close.
    const auto bubbles = [ui] {
        const auto open = ui->OpenWorldUICounts();
        const auto it = open.find(Nerith::LightWeightUI::WorldUIId::TextBubble);
        return it == open.end() ? 0 : it->second;
    };
    // The bubble is given half a second, about 30 frames. Two frames later it must be open, and
    // the 60 frames allowed after that leave about twice its time to close.
    guides.ShowVehicleBubble(*first, "Bubble_Happy", 0.5f);
    g.frames(2);
    EXPECT_EQ(bubbles(), 1) << ui->WorldUILine();
    EXPECT_TRUE(g.stepUntil(60, [&] { return bubbles() == 0; }, "the car's bubble to close")) << ui->WorldUILine();

    // An id without a position means that the car has left the street.
    ASSERT_TRUE(g.stepUntil(60 * 60, [&] { return !guides.VehiclePosition(*first); }, "the car to leave the street"));
    // The pointer taken earlier is still used here, as the car's object is switched off and not
    // destroyed.
    EXPECT_FALSE(car->gameObject().activeSelf()) << "back in the pool";
    EXPECT_FALSE(guides.IsVehicleMoving(*first));
}

} // namespace
