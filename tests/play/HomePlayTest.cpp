// The home played from the world map: after level 102 is bought and entered, the map's home road loads the
// home and switches to its camera; the garage is built, a car bought for its cash parks on spot 31, and both
// stay after a restart. The operate and dealership pages come later: their buttons' calls are made here.
#include "PlayGame.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/home/HomeManager.h"
#include "game/home/HomeSceneObjects.h"
#include "game/level/LevelSystem.h"

#include <gtest/gtest.h>

namespace home_play {

using namespace play;
using Nerith::LightWeightUI::UIPageId;

void openHomeMap(PlayGame &g) {
    ASSERT_TRUE(g.tap("MapEntry"));
    ASSERT_TRUE(g.stepUntil(
        600, [&] { return g.pageOpen(UIPageId::LevelSystemPage) && !g.pageOpen(UIPageId::TransitionPage); },
        "the world map to open"));
    g.wait(1);
}

TEST(Play, APlayerEntersTheHomeFromTheMapBuildsTheGarageAndParksABoughtCar) {
    PlayerFolder folder("home");
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        g.frames(30);
        auto *home = g.app().HomeManager();
        EXPECT_TRUE(home->IsLoaded()) << "a new player is at the home's level, so it loads at start";
        EXPECT_FALSE(home->InHome());

        openHomeMap(g);
        ASSERT_TRUE(g.tap("_btnHome"));
        g.wait(1);
        EXPECT_FALSE(home->InHome()) << "the home road needs level 2 entered first";

        ASSERT_TRUE(g.tap("unlockButton_102"));
        g.wait(2);
        ASSERT_TRUE(g.tap("_unlockButton_102"));
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return g.pageOpen(UIPageId::LevelUnlockPopPage); }, "the pop-up"));
        g.wait(1);
        ASSERT_TRUE(g.tap("buyBtn"));
        ASSERT_TRUE(g.stepUntil(
            900,
            [&] {
                return g.sim().TargetLevelId() == 102 && g.pageOpen(UIPageId::MainPage) &&
                       !g.pageOpen(UIPageId::CloudLoadPage) && !g.app().LevelSystem()->IsEntering();
            },
            "level 102 to show"));

        openHomeMap(g);
        ASSERT_TRUE(g.tap("_btnHome"));
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return home->InHome(); }, "the home to show"));
        EXPECT_EQ(home->CameraName(), "SimMainCamera_Home");
        auto *world = engine::world().find("CharacterHomeWorld");
        ASSERT_NE(world, nullptr);
        EXPECT_TRUE(world->activeSelf());
        ASSERT_NE(home->DevZoneController(1), nullptr);
        EXPECT_TRUE(home->DevZoneController(1)->LevelArtShown()) << "the villa shows its level art inside";

        // The operate page's build button of the garage, then the dealership's buy for the spot it finds.
        const auto cash = PlayGame::currency(GameCurrencyType::Cash);
        auto *garage = home->DevZoneModel(3);
        AppLogic::HomeManager::CostList failed;
        ASSERT_TRUE(home->TryStartUpgradeDevZone(*garage, &failed, nullptr, nullptr, true, false));
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - 1000);
        auto *spot = home->CheckAnyFacilityCanPark();
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot->Id(), 31);
        ASSERT_TRUE(home->BuyCar(*home->CarModel(1), spot->Id(), false));
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - 3000);
        EXPECT_EQ(home->HomeLine(), "home: loaded, in home, camera SimMainCamera_Home, zones 1:L1 2:L0 3:L1, cars 1@31");
        auto *car = home->CarObject(1);
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(car->activeSelf());
        EXPECT_EQ(car->transform().parent(), &home->FacilityController(31)->ParkPoint->transform());

        home->ExitHomePageState();
        EXPECT_EQ(home->CameraName(), "SimMainCamera");
        EXPECT_FALSE(world->activeSelf());
        EXPECT_FALSE(home->DevZoneController(1)->LevelArtShown());
    }
    PlayGame again(folder.path, 1767225600 + 600);
    ASSERT_TRUE(again.booted());
    const auto &saved = again.app().HomeManager()->Records();
    ASSERT_TRUE(saved.HomeDevZoneRecord && saved.HomeCarRecord);
    ASSERT_NE(saved.HomeDevZoneRecord->find(3), nullptr);
    EXPECT_EQ(saved.HomeDevZoneRecord->find(3)->Level, 1);
    ASSERT_EQ(saved.HomeCarRecord->size(), 3u);
    const auto *one = saved.HomeCarRecord->find(1);
    EXPECT_TRUE(one->HasBuy);
    EXPECT_EQ(one->ParkFacility, 31);
    for (int id : {2, 3}) {
        EXPECT_TRUE(saved.HomeCarRecord->find(id)->IsNew) << id;
        EXPECT_EQ(saved.HomeCarRecord->find(id)->ParkFacility, -1) << id;
    }
    EXPECT_EQ(again.app().HomeManager()->HomeLine(),
              "home: loaded, not in home, camera SimMainCamera, zones 1:L1 2:L0 3:L1, cars 1@31");
}

} // namespace home_play
