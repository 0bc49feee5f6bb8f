// The home's pages in the complete game: the operate page's view for each zone's state, the parking view's
// locked spot and sale, the dealership's prices against what a buy charges and its no-spot branch, and the home
// page's locked dealership. Level 102 is bought and entered by script lines that do what the map's taps do.
#include "PlayGame.h"

#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"

#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/Condition_HistoryMapId.h"
#include "cfg/rows/Condition_HomeDevZoneLevel.h"
#include "cfg/rows/HomeDevZoneInfo.h"
#include "cfg/rows/HomeDevZoneLevelInfo.h"
#include "cfg/rows/HomeDevZoneUpgradeInfo.h"
#include "engine/audio/AudioSource.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/home/HomeManager.h"
#include "game/home/HomeTables.h"
#include "game/home/pages/HomePages.h"
#include "game/level/LevelSystem.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialFlowGraph.h"
#include "game/tutorial/nodes/FlowNodes.h"
#include "game/ui/framework/UIManager.h"

#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace home_pages_play {

using namespace play;
using Nerith::LightWeightUI::UIPageId;

AppLogic::HomeOperatePage *operatePage(PlayGame &g) {
    return dynamic_cast<AppLogic::HomeOperatePage *>(g.app().UIManager()->GetPage(UIPageId::HomeOperatePage));
}
AppLogic::HomeCarPage *carPage(PlayGame &g) {
    return dynamic_cast<AppLogic::HomeCarPage *>(g.app().UIManager()->GetPage(UIPageId::HomeCarPage));
}

bool openMap(PlayGame &g) {
    return g.tap("MapEntry") &&
           g.stepUntil(
               600, [&] { return g.pageOpen(UIPageId::LevelSystemPage) && !g.pageOpen(UIPageId::TransitionPage); },
               "the world map");
}

// Level 102 bought and entered from the map, then the map's home road.
bool reachHome(PlayGame &g) {
    if (!enter102ByTaps(g))
        return false;
    if (!openMap(g))
        return false;
    g.wait(1);
    return g.tap("_btnHome") &&
           g.stepUntil(
               600, [&] { return g.app().HomeManager()->InHome() && !g.pageOpen(UIPageId::TransitionPage); },
               "the home");
}

bool openZone(PlayGame &g, const std::string &zone) {
    if (!g.tapScene(zone))
        return false;
    return g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::HomeOperatePage); }, "the operate page");
}

bool closeOperatePage(PlayGame &g) {
    return g.tap("UIRoot/Normal Layer/HomeOperatePage/@_btnBgClose") &&
           g.stepUntil(
               120, [&] { return !g.pageOpen(UIPageId::HomeOperatePage); }, "the operate page to close");
}

// The garage built from its operate page, which then shows the parking view.
bool buildGarage(PlayGame &g) {
    return openZone(g, "HomeDevZone_3") && g.tap("@_btnBuild");
}

TEST(HomeOperatePage, EachZoneShowsTheViewItsStateAsksAndTheUpgradeButtonLeadsToTheBuildView) {
    PlayerFolder folder("home-views");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(reachHome(g));
    struct Case {
        const char *zone, *line, *name;
    };
    // The garden is not built, the villa is, the garage is not yet.
    for (const Case &c : {Case{"HomeDevZone_2", "home operate: zone 2 build view", "Garden"},
                          Case{"HomeDevZone_1", "home operate: zone 1 upgrade view", "Villa"},
                          Case{"HomeDevZone_3", "home operate: zone 3 build view", "Garage"}}) {
        SCOPED_TRACE(c.zone);
        ASSERT_TRUE(openZone(g, c.zone));
        EXPECT_EQ(operatePage(g)->StateLine(), c.line);
        EXPECT_EQ(g.text(operatePage(g)->CurrentView() == AppLogic::HomeOperatePage::View::Build
                             ? "@_txtName"
                             : "@_txtUpgradeDevZoneName"),
                  c.name);
        if (std::string(c.zone) == "HomeDevZone_1") {
            ASSERT_TRUE(g.tap("@_btnUpgrade"));
            EXPECT_EQ(operatePage(g)->StateLine(), "home operate: zone 1 build view");
            EXPECT_EQ(g.text("@_txtBuildCost"), "10,000") << "the villa's level 2";
        }
        if (std::string(c.zone) == "HomeDevZone_3") {
            EXPECT_EQ(g.textIn("Cell2", "Name"), "Parking space") << "one cell per spot of the garage";
        }
        ASSERT_TRUE(closeOperatePage(g));
    }
}

// Home zones of a test table in the running game: the disabled build button by the first missing condition.
std::shared_ptr<AppLogic::HomeTables> conditionZones() {
    using namespace cfg::Hearthold;
    auto tables =
        std::make_shared<AppLogic::HomeTables>(*AppLogic::HomeTables::FromConfig(cfg::TableManager::Tables()));
    tables->Zones.clear();
    tables->ZoneLevels.clear();
    tables->Facilities.clear();
    tables->FacilityLevels.clear();
    auto zone = [&](std::int32_t id, std::shared_ptr<ConditionBase> condition) {
        auto row = std::make_shared<HomeDevZoneInfo>();
        row->Id = id;
        row->Type = HomeDevZoneType::Garden;
        row->IdtName = id == 101 ? "House_Name" : "HomeZone_2_Name";
        row->IdtDescription = id == 101 ? "House_Desc" : "";
        auto up = std::make_shared<HomeDevZoneUpgradeInfo>();
        up->Id = id;
        for (int level = 0; level < 5; ++level) {
            auto l = std::make_shared<HomeDevZoneLevelInfo>();
            l->UpgradeCost.push_back(GameCurrencyNum(GameCurrencyType::Cash, 100));
            if (condition)
                l->UnlockConditions.push_back(condition);
            up->LevelData.push_back(l);
        }
        tables->Zones.push_back(row);
        tables->ZoneLevels.push_back(up);
    };
    auto map = std::make_shared<Condition_HistoryMapId>();
    map->HistoryMapId = 103;
    auto player = std::make_shared<Condition_GlobalPlayerLevel>();
    player->Level = 99;
    auto house = std::make_shared<Condition_HomeDevZoneLevel>();
    house->Id = 101;
    house->Level = 3;
    zone(101, nullptr);
    zone(5, map);
    zone(6, player);
    zone(7, house);
    return tables;
}

// The test table's zones in place of the sample home's.
AppLogic::HomeManager &useConditionZones(PlayGame &g) {
    g.frames(30);
    auto *home = g.app().HomeManager();
    EXPECT_TRUE(home->IsLoaded());
    home->SetTables(conditionZones());
    home->BuildDevZoneAndFacilityModels();
    return *home;
}

// Out of the home, behind the clouds, onto the world map.
bool backOnTheMap(PlayGame &g) {
    auto *home = g.app().HomeManager();
    return g.stepUntil(
        600,
        [&] { return !home->InHome() && g.pageOpen(UIPageId::LevelSystemPage) && !g.pageOpen(UIPageId::TransitionPage); },
        "the world map");
}

TEST(HomeOperatePage, TheDisabledBuildButtonExplainsTheFirstMissingConditionAndLeadsToIt) {
    PlayerFolder folder("home-conditions");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *home = &useConditionZones(g);
    // The tip, the face's own text, and the condition's line in the list above.
    struct Case {
        std::int32_t zone;
        const char *tip, *faceText, *faceTextValue, *line;
    };
    for (const Case &c :
         {Case{5, "Opens once Skyline Tower is unlocked", "Go", "Go", "Opens once Skyline Tower is unlocked"},
          Case{6, "Unlocks at player level 99", "Progress", "2/99", "Opens at player level 99"},
          Case{7, "Opens once House reaches level 3", "Go", "Go", "Opens once House reaches level 3"}}) {
        SCOPED_TRACE(c.zone);
        home->SelectDevZone(c.zone, 0);
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::HomeOperatePage); }, "the operate page"));
        EXPECT_EQ(g.text("@_txtTip"), c.tip);
        EXPECT_EQ(g.textIn("@_btnCantBuild", c.faceText), c.faceTextValue);
        EXPECT_EQ(g.textIn("Line1", "Text"), c.line);
    }
    // The zone face leads to the house's own page; the player-level face does nothing.
    ASSERT_TRUE(g.tap("@_btnCantBuild"));
    g.frames(10);
    EXPECT_EQ(operatePage(g)->StateLine(), "home operate: zone 101 build view");
    home->SelectDevZone(6, 0);
    g.frames(5);
    ASSERT_TRUE(g.tap("@_btnCantBuild"));
    g.frames(10);
    EXPECT_EQ(operatePage(g)->StateLine(), "home operate: zone 6 build view");
}

// The disabled button of a level condition leaves the home for the world map behind the clouds.
TEST(HomeOperatePage, TheDisabledButtonOfALevelConditionLeadsToTheWorldMap) {
    PlayerFolder folder("home-map-jump");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *home = &useConditionZones(g);
    home->EnterHomePageState();
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::HomePage); }, "the home page"));
    home->SelectDevZone(5, 0);
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::HomeOperatePage); }, "the operate page"));
    ASSERT_TRUE(g.tap("@_btnCantBuild"));
    ASSERT_TRUE(backOnTheMap(g));
    EXPECT_FALSE(g.pageOpen(UIPageId::HomeOperatePage));
}

// The house's names carry a level as two digits: the next one in the build view, the current one (at least 1)
// in the upgrade view.
TEST(HomeOperatePage, TheHousesNamesCarryItsLevelAsTwoDigits) {
    PlayerFolder folder("home-house");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *home = &useConditionZones(g);
    home->SelectDevZone(101, 0);
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::HomeOperatePage); }, "the operate page"));
    struct Case {
        const char *tap, *line, *name, *desc;
    };
    // Each build raises the house a level and shows the upgrade view; its button shows the build view again.
    for (const Case &c : {Case{nullptr, "home operate: zone 101 build view", "House_Name01", "House_Desc01"},
                          Case{"@_btnBuild", "home operate: zone 101 upgrade view", "House_Name01", "House_Desc01"},
                          Case{"@_btnUpgrade", "home operate: zone 101 build view", "House_Name02", "House_Desc02"},
                          Case{"@_btnBuild", "home operate: zone 101 upgrade view", "House_Name02", nullptr},
                          Case{"@_btnUpgrade", "home operate: zone 101 build view", "House_Name03", nullptr},
                          Case{"@_btnBuild", "home operate: zone 101 upgrade view", "House_Name03", "House_Desc03"},
                          Case{"@_btnUpgrade", "home operate: zone 101 build view", "House_Name04", "House_Desc04"}}) {
        SCOPED_TRACE(std::string(c.tap ? c.tap : "opened") + " -> " + c.name);
        if (c.tap) {
            ASSERT_TRUE(g.tap(c.tap));
            g.frames(5);
        }
        ASSERT_EQ(operatePage(g)->StateLine(), c.line);
        const bool build = operatePage(g)->CurrentView() == AppLogic::HomeOperatePage::View::Build;
        EXPECT_EQ(g.text(build ? "@_txtName" : "@_txtUpgradeDevZoneName"), c.name);
        if (c.desc) {
            EXPECT_EQ(g.text(build ? "@_txtDesc" : "@_txtUpgradeDevZoneDesc"), c.desc);
        }
    }
}

TEST(HomeParkView, ALockedSpotShowsItsPriceAndASaleShowsAndPaysWhatItReturns) {
    PlayerFolder folder("home-park");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(reachHome(g));
    ASSERT_TRUE(buildGarage(g));
    ASSERT_TRUE(g.tap("@_btnPark"));
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return g.pageOpen(UIPageId::HomeCarPage) && !g.pageOpen(UIPageId::TransitionPage); },
        "the dealership"));
    ASSERT_TRUE(g.tap("@_btnBuy"));
    g.wait(1);
    ASSERT_TRUE(g.tap("@BtnClose"));
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return !g.pageOpen(UIPageId::HomeCarPage) && !g.pageOpen(UIPageId::TransitionPage); },
        "back on the operate page"));
    EXPECT_EQ(operatePage(g)->StateLine(), "home operate: zone 3 park view, spot 31 parked car 1");

    ASSERT_TRUE(g.tap("ParkGrid2"));
    EXPECT_EQ(operatePage(g)->StateLine(), "home operate: zone 3 park view, spot 32 locked");
    EXPECT_EQ(g.text("@_txtUnlockParkCost"), "3,000");
    EXPECT_EQ(g.text("@_txtUnlockCondition"), "") << "the garage is built: nothing is missing";

    ASSERT_TRUE(g.tap("ParkGrid1"));
    ASSERT_TRUE(g.tap("@_btnSale"));
    EXPECT_EQ(g.text("@_txtGetValue"), "1,000") << "half the 2,000 cash price";
    EXPECT_EQ(g.text("@_txtLostValue"), "100");
    const auto wealth = PlayGame::currency(GameCurrencyType::WealthValue);
    const auto cash = PlayGame::currency(GameCurrencyType::Cash);
    ASSERT_TRUE(g.tap("@_btnSaleConfirm"));
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::WealthValue), wealth - 100);
    EXPECT_NEAR(PlayGame::currency(GameCurrencyType::Cash) - cash, 1000, 10);
    EXPECT_EQ(operatePage(g)->StateLine(), "home operate: zone 3 park view, spot 31 empty");
}

// The dealership from the home page's car button.
bool openDealership(PlayGame &g) {
    return g.tap("HomeCarBtn") &&
           g.stepUntil(
               300, [&] { return g.pageOpen(UIPageId::HomeCarPage) && !g.pageOpen(UIPageId::TransitionPage); },
               "the dealership");
}

// The dealership's cars on their carousel: an arrow glides to the next car and shows it, a drag moves by whole
// cars and the one it comes to rest on is chosen; the chosen car stands in the middle, full size, with its smaller
// neighbours beside it.
TEST(HomeCarPage, TheArrowsAndADragMoveTheCarouselByWholeCars) {
    PlayerFolder folder("home-carousel");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(reachHome(g));
    ASSERT_TRUE(openDealership(g));
    const std::string row = "UIRoot/Normal Layer/HomeCarPage/CarScrollView/Content/";
    const auto x = [&](const char *car) { return engine::ui::findPath(row + car)->rectTransform()->anchoredPosition.x; };
    EXPECT_FALSE(PlayGame::shown("Car_3")) << "two places on";
    ASSERT_TRUE(g.tap("BtnNextCar"));
    EXPECT_EQ(carPage(g)->StateLine(), "car page: shop 1, car 2 for sale") << "chosen at the tap";
    g.frames(30);
    EXPECT_FLOAT_EQ(x("Car_2"), 0);
    EXPECT_FLOAT_EQ(x("Car_1"), -300);
    EXPECT_TRUE(PlayGame::shown("Car_3"));
    // The "scroll" clip sizes each car by its place: full in the middle, smaller beside it.
    const auto scale = [&](const char *car) { return engine::ui::findPath(row + car)->transform().localScale().x; };
    EXPECT_NEAR(scale("Car_2"), 1, 1e-3);
    EXPECT_NEAR(scale("Car_1"), 0.8, 1e-3);
    EXPECT_NEAR(scale("Car_3"), 0.8, 1e-3);
    ASSERT_TRUE(g.tap("BtnNextCar"));
    g.frames(30);
    ASSERT_TRUE(g.tap("BtnNextCar")) << "the last car: the arrow does nothing";
    g.frames(30);
    EXPECT_EQ(carPage(g)->StateLine(), "car page: shop 1, car 3 for sale");

    // Two cars' worth to the right, then let go: it rests on car 1.
    g.script("drag 240 625 840 625 20");
    g.frames(60);
    EXPECT_EQ(carPage(g)->StateLine(), "car page: shop 1, car 1 for sale");
    EXPECT_FLOAT_EQ(x("Car_1"), 0);
}

TEST(HomeCarPage, EachPriceShownIsThePriceTheBuyChargesAndNoBuiltSpotAsksForTheGarage) {
    PlayerFolder folder("home-cars");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(reachHome(g));
    ASSERT_TRUE(openDealership(g));
    EXPECT_EQ(carPage(g)->StateLine(), "car page: shop 1, car 1 for sale");
    // The garage camera draws the chosen car into the page's picture, made once at the picture's size.
    auto *picture = carPage(g)->DynamicRT();
    ASSERT_NE(picture, nullptr);
    auto *garageCamera = engine::world().find("Camera_Garage");
    ASSERT_NE(garageCamera, nullptr);
    EXPECT_EQ(garageCamera->getComponent<engine::Camera>()->targetTexture.get(), picture);
    EXPECT_EQ(carPage(g)->targetRawImage->texture.get(), picture);
    g.frames(10);
    EXPECT_EQ(carPage(g)->DynamicRT(), picture) << "not remade on a steady frame";
    const auto &frame = engine::render::renderSystem().lastFrame();
    const auto pass = std::find_if(frame.cameraPasses.begin(), frame.cameraPasses.end(),
                                   [&](const auto &p) { return p.target.get() == picture; });
    ASSERT_NE(pass, frame.cameraPasses.end());
    EXPECT_TRUE(frame.passDraws(*pass, "car_1/Model")) << "the picture shows the car on the turntable";

    // No garage yet: the buy asks to build it and charges nothing.
    const auto cash = PlayGame::currency(GameCurrencyType::Cash);
    ASSERT_TRUE(g.tap("@_btnBuy"));
    EXPECT_EQ(g.text("@_txtBuyTip"), "Build the garage first");
    EXPECT_NEAR(PlayGame::currency(GameCurrencyType::Cash), cash, 10);
    // Its button leads to the garage, whose build opens a spot.
    ASSERT_TRUE(g.tap("@_btnUnlock"));
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return g.pageOpen(UIPageId::HomeOperatePage); }, "the garage's page"));
    ASSERT_TRUE(g.tap("@_btnBuild"));
    ASSERT_TRUE(g.tap("@_btnPark"));
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return g.pageOpen(UIPageId::HomeCarPage) && !g.pageOpen(UIPageId::TransitionPage); },
        "the dealership"));

    struct Case {
        const char *cell;
        std::string shown;
        GameCurrencyType currency;
        std::int64_t charged;
    };
    // Car 2 costs diamonds the player lacks: the quick diamond page opens and nothing is charged.
    for (const Case &c :
         {Case{"Car_2", "300", GameCurrencyType::Diamond, 0}, Case{"Car_1", "2,000", GameCurrencyType::Cash, 2000}}) {
        SCOPED_TRACE(c.cell);
        ASSERT_TRUE(g.tap(c.cell));
        EXPECT_EQ(g.text("@_txtBuyCost"), c.shown);
        const auto before = PlayGame::currency(c.currency);
        ASSERT_TRUE(g.tap("@_btnBuy"));
        EXPECT_NEAR(before - PlayGame::currency(c.currency), c.charged, c.currency == GameCurrencyType::Cash ? 10 : 0);
        if (c.charged == 0) {
            ASSERT_TRUE(g.stepUntil(
                60, [&] { return g.pageOpen(UIPageId::QuickDiamondPage); }, "the quick diamond page"));
            g.backKey();
            ASSERT_TRUE(g.stepUntil(
                120, [&] { return !g.pageOpen(UIPageId::QuickDiamondPage); }, "it to close"));
        }
    }
    EXPECT_EQ(carPage(g)->StateLine(), "car page: shop 1, car 1 owned parked 31");
}

bool switchSounding() {
    using Nerith::Framework::Audio::AudioClipName;
    auto *clip = Nerith::Framework::Audio::AudioConfig::Instance()->GetAudioClip(AudioClipName::sfx_ui_car_switch_click);
    for (auto *state : Nerith::Framework::Audio::AudioManager::SoundStates())
        if (clip && state && state->AudioSource && state->AudioSource->clip().get() == clip)
            return true;
    return false;
}

// The second shop waits for Skyline Tower: its cars show the lock and the condition, switching between them sounds
// but keeps their new marks, and the lock leads to the world map.
TEST(HomeCarPage, ALockedShopShowsItsConditionKeepsItsNewMarksAndItsLockLeadsToTheMap) {
    PlayerFolder folder("home-locked-shop");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(reachHome(g));
    ASSERT_TRUE(openDealership(g));
    auto *home = g.app().HomeManager();
    ASSERT_TRUE(g.tap("Shop_2"));
    g.frames(30);
    EXPECT_EQ(carPage(g)->StateLine(), "car page: shop 2, car 4 locked");
    const std::string page = "UIRoot/Normal Layer/HomeCarPage/";
    const auto shownAt = [&](const std::string &path) {
        auto *o = engine::ui::findPath(page + path);
        return o && engine::ui::visible(*o);
    };
    EXPECT_TRUE(shownAt("StateBtnsUnit/@_btnLock"));
    EXPECT_FALSE(shownAt("StateBtnsUnit/@_btnBuy"));
    EXPECT_EQ(g.text("@_txtLockTip"), "Opens once Skyline Tower is unlocked");
    EXPECT_TRUE(shownAt("CarScrollView/Content/Car_4/LockMask"));
    EXPECT_FALSE(shownAt("CarScrollView/Content/Car_4/RedDot")) << "a locked shop shows no new mark";

    g.frames(60); // the tab's sounds have ended
    ASSERT_FALSE(switchSounding());
    ASSERT_TRUE(g.tap("BtnNextCar"));
    EXPECT_TRUE(switchSounding());
    g.frames(30);
    EXPECT_EQ(carPage(g)->StateLine(), "car page: shop 2, car 5 locked");
    EXPECT_TRUE(home->CarModel(5)->IsNew()) << "seen in a locked shop, still new";
    EXPECT_TRUE(home->CarModel(4)->IsNew());

    ASSERT_TRUE(g.tap("@_btnLock"));
    ASSERT_TRUE(backOnTheMap(g));
    EXPECT_FALSE(g.pageOpen(UIPageId::HomeCarPage));
}

// While the home's guide runs, the home page opens without its car button; the guide's end shows it again.
TEST(HomePage, TheCarButtonWaitsForTheHomesGuideToEnd) {
    PlayerFolder folder("home-guide");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(30);
    auto *tutorial = AppLogic::TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    const auto *shipped = tutorial->Config();
    ASSERT_NE(shipped, nullptr);
    // The sample's home guide, completed with the others, is not yet done again and stands in as a few
    // seconds' wait, so the page is seen while it runs and after.
    forgetGuide("家园系统");
    AppLogic::TutorialConfig config;
    for (const auto &info : shipped->AllGuideInfos)
        if (info.GuideId != "家园系统")
            config.AllGuideInfos.push_back(info);
    AppLogic::TutorialFlowGraphModel graph;
    auto entry = std::make_shared<AppLogic::TutorialEntryNode>();
    auto wait = std::make_shared<AppLogic::DelayNode>();
    wait->DelayTime = 3;
    entry->Output = wait;
    for (auto node : {std::shared_ptr<AppLogic::ITutorialNode>(entry), std::shared_ptr<AppLogic::ITutorialNode>(wait)}) {
        graph.embedded.push_back(node);
        graph.nodes.push_back(node);
    }
    AppLogic::GuideInfo guide;
    guide.GuideId = "家园系统";
    guide.isEnabled = true;
    guide.TutorialFlowGraph.asset = engine::Ref<AppLogic::TutorialFlowGraphModel>(&graph);
    config.AllGuideInfos.push_back(guide);
    tutorial->SetConfig(&config);
    ASSERT_TRUE(tutorial->StartGuide("家园系统"));
    g.frames(2);
    ASSERT_TRUE(tutorial->IsGuideRunning("家园系统"));

    g.app().HomeManager()->EnterHomePageState();
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::HomePage); }, "the home page"));
    EXPECT_FALSE(PlayGame::shown("HomeCarBtn")) << "hidden while the home's guide runs";
    ASSERT_TRUE(g.stepUntil(
        600, [&] { return !tutorial->IsGuideRunning(); }, "the guide to end"));
    g.frames(2);
    EXPECT_TRUE(PlayGame::shown("HomeCarBtn")) << "the level tip's guide is done";
    tutorial->SetConfig(shipped);
}

TEST(HomePage, TheDealershipWaitsForLevelTwoAndTheBackKeyLeavesTheHome) {
    PlayerFolder folder("home-page");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *home = g.app().HomeManager();
    // The map offers the home only once level 2 was entered; the manager's own road stands in for it here.
    home->EnterHomePageState();
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::HomePage); }, "the home page"));
    ASSERT_TRUE(g.tap("HomeCarBtn"));
    g.frames(10);
    EXPECT_FALSE(g.pageOpen(UIPageId::HomeCarPage));
    EXPECT_NE(g.textIn("HintToast", "@DescriptionText").find("Unlocks once you have entered"), std::string::npos);
    g.backKey();
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return !home->InHome(); }, "the home to close behind the clouds"));
    EXPECT_TRUE(g.pageOpen(UIPageId::LevelSystemPage));
    EXPECT_EQ(home->CameraName(), "SimMainCamera");
}

// The home's zone marks follow what the player does: the unbuilt garage shows its pad and the build arrow, the
// build by taps swaps them for its first level's art and the upgrade arrow; the built villa shows its level's look.
bool markShown(int zone, const std::string &mark) {
    const std::string path = "HomeDevZone_" + std::to_string(zone) + "/区域位置/" + mark;
    return engine::world().find(path) != nullptr;
}

TEST(HomeZoneMarks, TheGaragesMarksAndLevelArtSwitchAsThePlayerBuildsIt) {
    PlayerFolder folder("home-marks");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(reachHome(g));
    struct Mark {
        const char *path;
        bool before, after;
    };
    const Mark garage[] = {{"StateArt/HomeArt_BeforeBuild", true, false}, {"StateArt/HomeArt_CanBuild", true, false},
                           {"LevelArt/HomeArt_Plinth", true, false},      {"LevelArt/HomeArt_Lv1", false, true},
                           {"StateArt/HomeArt_CanUpgrade", false, true},  {"StateArt/HomeArt_Locked", false, false}};
    for (const Mark &m : garage)
        EXPECT_EQ(markShown(3, m.path), m.before) << m.path << " before the build";
    ASSERT_TRUE(buildGarage(g));
    g.frames(2);
    for (const Mark &m : garage)
        EXPECT_EQ(markShown(3, m.path), m.after) << m.path << " after the build";
    ASSERT_TRUE(closeOperatePage(g));
    EXPECT_TRUE(markShown(3, "LevelArt/HomeArt_Lv1")) << "the built look stays once the page closes";
    EXPECT_TRUE(markShown(1, "LevelArt/HomeArt_Lv1") && markShown(1, "StateArt/HomeArt_CanUpgrade"))
        << "the villa stands at level 1 and its level 2 asks for level 1 only";
    EXPECT_FALSE(markShown(1, "LevelArt/HomeArt_Lv2"));
}

} // namespace home_pages_play

namespace home_pages_play {

// Inside the home the main page's entries are out of the way: none is there to take a tap over the home's own
// buttons; leaving the home for the world map and coming back to the level brings them back.
TEST(Play, EnteringTheHomeHidesTheMainPageAndLeavingRestoresIt) {
    PlayerFolder folder("home-hides-main");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(PlayGame::shown("MapEntry"));
    ASSERT_TRUE(reachHome(g));
    g.frames(60);
    for (const std::string entry : {"MapEntry", "ShopEntry", "TaskEntry", "DoubleIncomeEntry"})
        EXPECT_FALSE(PlayGame::shown(entry)) << entry << " shows over the home";
    EXPECT_TRUE(PlayGame::shown("HomeCarBtn"));
    g.backKey();
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return !g.app().HomeManager()->InHome() && g.pageOpen(UIPageId::LevelSystemPage); },
        "the world map"));
    g.wait(1); // the map's cloud transition
    g.backKey();
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return !g.pageOpen(UIPageId::LevelSystemPage) && PlayGame::shown("MapEntry"); },
        "the main page's entries back"));
}

} // namespace home_pages_play
