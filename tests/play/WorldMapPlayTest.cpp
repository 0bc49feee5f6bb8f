// The world map played by taps: the main page's map button opens it, the player frees level 102's area, buys
// the level in its pop-up and enters it behind the clouds, then goes back to 101 the same way.
#include "PlayGame.h"

#include "game/level/LevelSystem.h"
#include "game/level/pages/LevelArea.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/record/RecordManager.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialFlowGraph.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/nodes/FeatureNodes.h"
#include "game/tutorial/nodes/FlowNodes.h"
#include "game/tutorial/nodes/SimNodes.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace play;
using Nerith::LightWeightUI::UIPageId;

bool onMainPageInSim(PlayGame &g) {
    return g.pageOpen(UIPageId::MainPage) && !g.pageOpen(UIPageId::LevelSystemPage) &&
           !g.pageOpen(UIPageId::CloudLoadPage) && !g.app().LevelSystem()->IsEntering();
}

void openMap(PlayGame &g) {
    ASSERT_TRUE(g.tap("MapEntry"));
    ASSERT_TRUE(g.stepUntil(
        600, [&] { return g.pageOpen(UIPageId::LevelSystemPage) && !g.pageOpen(UIPageId::TransitionPage); },
        "the world map to open"));
    g.wait(1);
}

TEST(Play, APlayerOpensTheMapFreesLevel102BuysItEntersItAndGoesBackTo101ByTaps) {
    PlayerFolder folder("worldmap");
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        g.frames(30);
        // The starting 500, and the rent of the seconds the tutorial took to let go.
        ASSERT_GE(PlayGame::currency(GameCurrencyType::Cash), 500);
        openMap(g);
        EXPECT_EQ(AppLogic::UI::WorldMapLine(), "world map: open, focus 101, drag on");
        EXPECT_TRUE(PlayGame::shown("unlockButton_102")) << "102's area can be freed";
        EXPECT_TRUE(PlayGame::shown("lockButton_103")) << "103 is in preview";
        EXPECT_EQ(PlayGame::textIn("LevelArea_103", "fameProgressText"), "2/30");

        ASSERT_TRUE(g.tap("unlockButton_102"));
        g.wait(2);
        EXPECT_EQ(g.app().LevelSystem()->GetAreaState(102), AppLogic::AreaState::Unlocked);
        ASSERT_TRUE(g.tap("_unlockButton_102"));
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return g.pageOpen(UIPageId::LevelUnlockPopPage); }, "the pop-up"));
        g.wait(1);
        EXPECT_EQ(PlayGame::textIn("buyBtn", "priceText"), "300");
        EXPECT_EQ(PlayGame::textIn("buyBtn", "originPriceText"), "600");
        const auto cashBefore = PlayGame::currency(GameCurrencyType::Cash);
        ASSERT_TRUE(g.tap("buyBtn"));
        const auto cashAfterBuy = PlayGame::currency(GameCurrencyType::Cash);
        EXPECT_EQ(cashAfterBuy, cashBefore - 300) << "the price the pop-up showed";
        ASSERT_TRUE(g.stepUntil(
            900, [&] { return g.sim().TargetLevelId() == 102 && onMainPageInSim(g); },
            "level 102 to show on the main page"));
        // 102 starts with its own 5,000 cash, plus the rent of the seconds since.
        EXPECT_GE(PlayGame::currency(GameCurrencyType::Cash), 5000);
        EXPECT_LT(PlayGame::currency(GameCurrencyType::Cash), 5100);

        openMap(g);
        EXPECT_EQ(AppLogic::UI::WorldMapLine(), "world map: open, focus 102, drag on");
        // A second opening gave the cells back to their pool first: one cell a slot.
        auto *map = AppLogic::UI::OpenWorldMapPage();
        ASSERT_NE(map, nullptr);
        for (auto *area : map->LevelAreas())
            EXPECT_EQ(area->InvestmentBuildCells().size(), 1u) << area->LevelId();
        ASSERT_TRUE(g.tap("_enterButton_101"));
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return g.pageOpen(UIPageId::LevelUnlockPopPage); }, "101's pop-up"));
        g.wait(1);
        ASSERT_TRUE(g.tap("enterBtn"));
        ASSERT_TRUE(g.stepUntil(
            900, [&] { return g.sim().TargetLevelId() == 101 && onMainPageInSim(g); },
            "level 101 to show on the main page"));
        // 101 kept what was left after buying 102, plus the rent of the seconds since it showed again.
        EXPECT_GE(PlayGame::currency(GameCurrencyType::Cash), cashAfterBuy);
        EXPECT_LT(PlayGame::currency(GameCurrencyType::Cash), cashAfterBuy + 10);
    }
    PlayGame again(folder.path, 1767225600 + 600);
    ASSERT_TRUE(again.booted());
    const auto &sim = again.sim();
    EXPECT_EQ(sim.TargetLevelId(), 101);
    EXPECT_EQ(sim.EnteredLevels(), (std::vector<int>{101, 102}));
    EXPECT_TRUE(again.app().LevelSystem()->IsLevelUnlocked(102));
}

// A guide over the open map: it locks the map's drag while it runs (a plain lock is refused during a guide),
// scrolls to level 102's area and goes on only once the scroll has ended.
TEST(Play, AGuideOverTheMapLocksItsDragAndWaitsForItsScrollToLevel102) {
    PlayerFolder folder("map-guide");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(30);
    openMap(g);
    ASSERT_EQ(AppLogic::UI::WorldMapLine(), "world map: open, focus 101, drag on");

    AppLogic::TutorialFlowGraphModel graph;
    auto entry = std::make_shared<AppLogic::TutorialEntryNode>();
    auto lock = std::make_shared<AppLogic::SetLevelSystemPageDragableNode>();
    auto scroll = std::make_shared<AppLogic::ControlGlobalMap>();
    lock->isDragable = false;
    scroll->targetLevelId = 102;
    scroll->focusDuration = 1.0f;
    entry->Output = lock;
    lock->Output = scroll;
    for (auto n : std::initializer_list<std::shared_ptr<AppLogic::TutorialOutputNode>>{entry, lock, scroll}) {
        graph.embedded.push_back(n);
        graph.nodes.push_back(n);
    }
    auto &tutorial = *g.app().TutorialManager();
    const AppLogic::TutorialConfig *shipped = tutorial.Config();
    ASSERT_NE(shipped, nullptr);
    AppLogic::TutorialConfig config; // only this guide, for the test's length
    AppLogic::GuideInfo guide;
    guide.GuideId = "地图引导";
    guide.TutorialFlowGraph.asset = engine::Ref<AppLogic::TutorialFlowGraphModel>(&graph);
    config.AllGuideInfos.push_back(guide);
    tutorial.SetConfig(&config);

    ASSERT_TRUE(tutorial.StartGuide("地图引导"));
    g.frames(3);
    EXPECT_TRUE(tutorial.IsGuideRunning("地图引导"));
    EXPECT_EQ(AppLogic::UI::WorldMapLine().substr(AppLogic::UI::WorldMapLine().rfind(',')), ", drag off");
    int frames = 0;
    EXPECT_TRUE(g.stepUntil(
        300, [&] { return ++frames, !tutorial.IsGuideRunning(); }, "the guide to end after the scroll"));
    EXPECT_GE(frames, 50) << "the guide waited for the one-second scroll";
    EXPECT_EQ(AppLogic::UI::WorldMapLine(), "world map: open, focus 102, drag off");
    tutorial.SetConfig(shipped);
}

} // namespace
