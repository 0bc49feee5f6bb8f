// The home played from the world map by taps: after level 102 is bought and entered, the map's home road
// opens the home page on the home camera; a tap on the garage opens its operate page, its build button builds
// it for the shown price, the empty spot's button opens the dealership, whose buy button buys car 1 for the
// shown price; the reward dialog closes back to the spot showing the car, and all of it stays after a restart.
#include "PlayGame.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/home/HomeManager.h"
#include "game/home/HomeSceneObjects.h"
#include "game/home/pages/HomePages.h"
#include "game/hud/MainPage.h"
#include "game/level/LevelSystem.h"
#include "game/ui/framework/UIManager.h"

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

std::string operateLine(PlayGame &g) {
    auto *page = dynamic_cast<AppLogic::HomeOperatePage *>(g.app().UIManager()->GetPage(UIPageId::HomeOperatePage));
    return page ? page->StateLine() : std::string("no operate page");
}

TEST(Play, APlayerEntersTheHomeFromTheMapBuildsTheGarageAndBuysACarForItsSpotByTaps) {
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

        EXPECT_TRUE(g.pageOpen(UIPageId::HomePage));
        auto *main = dynamic_cast<AppLogic::UI::MainPage *>(g.app().UIManager()->GetPage(UIPageId::MainPage));
        EXPECT_TRUE(!g.pageOpen(UIPageId::MainPage) || (main && main->FunctionAreasHidden))
            << "the main page's entries stay out of the home";

        // The garage's operate page: the build view with its price, then the build.
        const auto cash = PlayGame::currency(GameCurrencyType::Cash);
        ASSERT_TRUE(g.tapScene("HomeDevZone_3"));
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::HomeOperatePage); }, "the garage's operate page"));
        EXPECT_EQ(g.text("@_txtBuildCost"), "1,000");
        // The building keeps earning meanwhile: a few cash of income may come in during the tap's two frames.
        auto spent = [&](std::int64_t before) { return before - PlayGame::currency(GameCurrencyType::Cash); };
        auto before = PlayGame::currency(GameCurrencyType::Cash);
        ASSERT_TRUE(g.tap("@_btnBuild"));
        EXPECT_NEAR(spent(before), 1000, 10);
        g.wait(1);
        EXPECT_EQ(operateLine(g), "home operate: zone 3 park view, spot 31 empty");

        // The dealership for that spot: car 1 at the price its buy button shows.
        ASSERT_TRUE(g.tap("@_btnPark"));
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return g.pageOpen(UIPageId::HomeCarPage) && !g.pageOpen(UIPageId::TransitionPage); },
            "the dealership"));
        EXPECT_EQ(g.text("@_txtBuyCost"), "2,000");
        before = PlayGame::currency(GameCurrencyType::Cash);
        ASSERT_TRUE(g.tap("@_btnBuy"));
        EXPECT_NEAR(spent(before), 2000, 10);
        EXPECT_LT(PlayGame::currency(GameCurrencyType::Cash), cash - 2900);
        g.wait(2);
        ASSERT_TRUE(g.tap("@BtnClose")) << "the reward dialog shows the car";
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return !g.pageOpen(UIPageId::HomeCarPage) && g.pageOpen(UIPageId::HomeOperatePage); },
            "back on the operate page"));
        EXPECT_EQ(operateLine(g), "home operate: zone 3 park view, spot 31 parked car 1");
        EXPECT_EQ(g.text("@_txtParkedCarName"), "Hatchback");
        EXPECT_EQ(home->HomeLine(),
                  "home: loaded, in home, camera SimMainCamera_Home, zones 1:L1 2:L0 3:L1, cars 1@31");
        auto *car = home->CarObject(1);
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(car->activeSelf());
        EXPECT_EQ(car->transform().parent(), &home->FacilityController(31)->ParkPoint->transform());

        // Closed, then back to the map through the home page's exit.
        ASSERT_TRUE(g.tap("UIRoot/Normal Layer/HomeOperatePage/@_btnBgClose"));
        g.wait(1);
        ASSERT_TRUE(g.tap("UIRoot/Normal Layer/HomePage/@_btnBgClose"));
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return !home->InHome() && g.pageOpen(UIPageId::LevelSystemPage); }, "the map again"));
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
    ASSERT_EQ(saved.HomeCarRecord->size(), 5u) << "one a sample car";
    const auto *one = saved.HomeCarRecord->find(1);
    EXPECT_TRUE(one->HasBuy);
    EXPECT_EQ(one->ParkFacility, 31);
    // The carousel showed car 2 beside the bought one: no longer new; car 3, two places on, was never shown.
    for (int id : {2, 3}) {
        EXPECT_EQ(saved.HomeCarRecord->find(id)->IsNew, id == 3) << id;
        EXPECT_FALSE(saved.HomeCarRecord->find(id)->HasBuy) << id;
        EXPECT_EQ(saved.HomeCarRecord->find(id)->ParkFacility, -1) << id;
    }
    EXPECT_EQ(again.app().HomeManager()->HomeLine(),
              "home: loaded, not in home, camera SimMainCamera, zones 1:L1 2:L0 3:L1, cars 1@31");
}

} // namespace home_play
