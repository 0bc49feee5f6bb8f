// The home's scene components on a hand-made scene: the zones' level art follows entering and leaving, a
// tap on the garage opens its operate page with its first spot, and the spots' art waits for their zone.
#include "tests/game/home/HomeFixture.h"

#include "engine/input/Gestures.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/framework/events/EventBus.h"
#include "game/home/HomeSceneObjects.h"

#include <gtest/gtest.h>

namespace home_test {
namespace {

// Adds scene objects to the sample home. The constructor makes them all before a test calls
// start(), and the names and ids must match the sample rows: zones 1 and 3 and spot 31 get an
// object, zone 2 and spot 32 do not.
struct Scene : HomeWorld {
    std::vector<std::string> art; // what the art hooks were asked, in order
    engine::GameObject *world = nullptr;
    Scene() {
        sample();
        // The hooks are one shared object, so what an earlier user left there is cleared before
        // new ones go in.
        auto &hooks = HomeArtHooks::Get();
        hooks = {};
        // Looks at direct children only. The LevelArt objects made below are therefore found when
        // the root handed in is 区域位置, not the zone above it.
        hooks.levelArt = [](engine::GameObject &root) {
            std::vector<engine::GameObject *> out;
            for (int i = 0; i < root.transform().childCount(); ++i)
                if (root.transform().child(i)->gameObject().name == "LevelArt")
                    out.push_back(&root.transform().child(i)->gameObject());
            return out;
        };
        // Writes each request as one line, such as "HomeFacility_31 L1 off" for level 1 with the
        // off flag set.
        hooks.updateArt = [this](engine::GameObject &root, int level, bool off) {
            art.push_back(root.name + " L" + std::to_string(level) + (off ? " off" : ""));
        };
        auto &w = engine::world();
        world = w.createObject("CharacterHomeWorld");
        for (int id : {1, 3}) {
            auto *zone = w.createObject("HomeDevZone_" + std::to_string(id));
            zone->addComponent<HomeDevZone>()->DevZoneId = id;
            auto *area = w.createObject("区域位置", &zone->transform());
            w.createObject("LevelArt", &area->transform());
        }
        w.createObject("AllCarRoot");
        auto *spot = w.createObject("HomeFacility_31");
        spot->addComponent<HomeFacility>()->FacilityId = 31;
        w.createObject("ParkPoint", &spot->transform())->addComponent<HomeParkPoint>();
        h.step();
    }
    // updateArt holds a pointer to this scene, so the shared hooks must be emptied before the
    // scene goes.
    ~Scene() { HomeArtHooks::Get() = {}; }
    // Dereferences without a check, so it is for zones 1 and 3, and only after start().
    HomeDevZone &zone(int id) { return *home.DevZoneController(id); }
};

TEST(HomeSceneObjects, EnteringShowsTheZonesLevelArtAndLeavingHidesIt) {
    Scene s;
    s.start();
    ASSERT_NE(s.home.DevZoneController(1), nullptr);
    EXPECT_FALSE(s.world->activeSelf()) << "hidden after the load";
    EXPECT_FALSE(s.zone(1).LevelArtShown());
    s.home.EnterHomePageState();
    EXPECT_TRUE(s.world->activeSelf());
    EXPECT_TRUE(s.zone(1).LevelArtShown());
    EXPECT_TRUE(s.zone(3).LevelArtShown());
    s.home.ExitHomePageState();
    EXPECT_FALSE(s.world->activeSelf());
    EXPECT_FALSE(s.zone(1).LevelArtShown());
}

// The garage is zone 3 and its first spot is 31. The zone's page is asked for before the spot, and
// the expected list keeps that order.
TEST(HomeSceneObjects, ATapOnTheGarageOpensItsOperatePageWithItsFirstSpot) {
    Scene s;
    s.start();
    engine::Finger finger{};
    s.zone(3).onSelected(finger);
    EXPECT_EQ(s.n.only("operate"), (std::vector<std::string>{"operate zone 3", "operate spot 31"}));
    s.n.uiState = 0;
    // Without this the second list would still hold the two lines of zone 3.
    s.n.calls.clear();
    s.zone(1).onSelected(finger);
    EXPECT_EQ(s.n.only("operate"), (std::vector<std::string>{"operate zone 1"})) << "no spot for the villa";
}

TEST(HomeSceneObjects, ASpotShowsItsLevelArtOnlyOnceItsZoneIsBuilt) {
    Scene s;
    s.n.wallet[GameCurrencyType::Cash] = 5000;
    s.start();
    ASSERT_NE(s.home.FacilityController(31), nullptr);
    ASSERT_NE(s.home.FacilityController(31)->ParkPoint, nullptr);
    // The spot is already at level 1, yet its art is asked for with the off flag because zone 3 is
    // not built.
    EXPECT_EQ(s.art.back(), "HomeFacility_31 L1 off");
    ASSERT_TRUE(s.home.TryStartUpgradeDevZone(s.z(3), nullptr,
                                              nullptr, nullptr, true, false));
    // The spot is put into the zone's list by hand, so that the zone's art update below has a spot
    // to pass on to.
    s.zone(3).FacilitieList.push_back(engine::Ref<HomeFacility>(s.home.FacilityController(31)));
    s.home.UpgradeArtUpdate(&s.zone(3), s.z(3));
    // Same level as before the build; only the off flag has gone.
    EXPECT_EQ(s.art.back(), "HomeFacility_31 L1");
}

// Follows one car object through both moves. Buying puts it under the spot's park point and shows
// it, selling puts it back under the common root and hides it.
TEST(HomeSceneObjects, ABoughtCarStandsOnItsSpotAndASoldOneGoesBackHidden) {
    Scene s;
    s.n.wallet[GameCurrencyType::Cash] = 5000;
    s.start();
    auto *car = s.home.CarObject(1);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->transform().parent(), s.home.AllCarRoot());
    EXPECT_FALSE(car->activeSelf());
    // Spot 31 gets built together with zone 3, so the zone has to come before the purchase.
    ASSERT_TRUE(s.home.TryStartUpgradeDevZone(s.z(3), nullptr, nullptr, nullptr, true, false));
    ASSERT_TRUE(s.home.BuyCar(s.c(1), 31, false));
    auto *point = s.home.FacilityController(31)->ParkPoint;
    EXPECT_EQ(car->transform().parent(), &point->transform());
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(s.home.CarObject(2)->transform().parent(), s.home.AllCarRoot()) << "another car stays put";
    // Takes the id of the spot, not of the car.
    s.home.SaleCar(31);
    EXPECT_EQ(car->transform().parent(), s.home.AllCarRoot());
    EXPECT_FALSE(car->activeSelf());
}

// The dealership is driven through the global event bus alone: entering turns on its camera and
// the first car, selecting swaps the car shown, leaving turns the camera off.
TEST(HomeSceneObjects, TheDealershipTurnsTheFirstCarAndShowsOnlyTheSelectedOne) {
    Scene s;
    auto *garage = engine::world().createObject("Garage");
    auto *camera = engine::world().createObject("Camera_Garage", &garage->transform());
    garage->addComponent<HomeShopController>()->GarageCamera = engine::Ref<engine::GameObject>(camera);
    // The controller gets its camera and one frame before the home starts, and start() is expected
    // to leave the camera hidden.
    s.h.step();
    s.start();
    EXPECT_FALSE(camera->activeSelf());
    auto *shop = s.home.ShopController();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->ShopRoots().size(), 1u);
    auto &root = *shop->ShopRoots().front();
    ASSERT_EQ(root.childCount(), 2);
    auto *first = root.child(0)->gameObject().getComponent<HomeCarController>();
    auto *second = root.child(1)->gameObject().getComponent<HomeCarController>();
    EventBus::Global().Publish(HomeManager::HomeEnterCarShopEvent{});
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_TRUE(first->View()->activeSelf());
    EXPECT_TRUE(first->Turning());
    // The 2 picks the second child, at index 1. The first car's view must go off in the same
    // publish, as no frame is stepped in between.
    EventBus::Global().Publish(HomeManager::HomeSelectCarEvent{2});
    EXPECT_FALSE(first->View()->activeSelf());
    EXPECT_TRUE(second->View()->activeSelf());
    EXPECT_TRUE(second->Turning());
    EventBus::Global().Publish(HomeManager::HomeExitCarShopEvent{});
    EXPECT_FALSE(camera->activeSelf());
}

} // namespace
} // namespace home_test
