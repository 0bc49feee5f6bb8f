#include "PlayGame.h"

#include "game/task/TaskManager.h"
#include "game/task/TaskModels.h"
#include "game/task/TaskScriptCommands.h"

// A new game's first chapter task is met as soon as the level's tasks open: its claim pays its cash and
// opens the next task, which building the power room and the desk of room 1001 by tap completes; every claim fills the
// safe box and a later start keeps the claims.

namespace play {
namespace {

constexpr std::int64_t kStart = 1767225600;

AppLogic::TaskManager &tasks(PlayGame &g) {
    return *g.app().TaskManager();
}

std::string line(PlayGame &g, const std::string &l) {
    std::string out = g.script(l);
    const std::string echo = "> " + l + "\n";
    return out.rfind(echo, 0) == 0 ? out.substr(echo.size()) : out;
}

TEST(Play, AChapterTaskMetByANewGameIsClaimedAndTheNextOneIsDoneByBuildingTheDesk) {
    PlayerFolder folder("tasks");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        AppLogic::RegisterTaskScriptCommands(g.runner());
        ASSERT_TRUE(g.stepUntil(
            60 * 5,
            [&] {
                auto *t = tasks(g).GetTaskInSlot(1);
                return t && t->CurrPhase == AppLogic::TaskPhase::WaitingComplete;
            },
            "task 11 to wait for its claim"));
        EXPECT_TRUE(g.pageOpen(UIPageId::AccomplishedToastPage)) << "the accomplished toast shows";
        EXPECT_EQ(line(g, "task"), "task slot 1: 11 PlayerLevelReach WaitingComplete 2/2\n"
                                   "task slot 2: 12 WatchAds InProgress 0/1\n");

        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        EXPECT_EQ(line(g, "task claim 11"), "task claim 11: ok\n");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash + 300);
        EXPECT_EQ(line(g, "task claim 11"), "task claim 11: refused (not claimable)\n");
        EXPECT_EQ(line(g, "task").substr(0, 50), "task slot 1: 1 BuildFacilityInArea InProgress 0/1\n");

        // The power room first, then the desk of room 1001 from its operate page.
        buildZone(g, 1006);
        g.tapScene("DevZone_1001");
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page"));
        g.tap("SimObjectCell1");
        const std::int64_t cost = number(PlayGame::text("TextSelectedTargetCostValue"));
        const std::int64_t beforeDesk = PlayGame::currency(GameCurrencyType::Cash);
        g.tap("BtnUpgrade");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), beforeDesk - cost);
        EXPECT_EQ(line(g, "task").substr(0, 55), "task slot 1: 1 BuildFacilityInArea WaitingComplete 1/1\n");
        const std::int64_t before = PlayGame::currency(GameCurrencyType::Cash);
        EXPECT_EQ(line(g, "task claim 1"), "task claim 1: ok\n");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), before + 200);
        EXPECT_EQ(line(g, "task safe").substr(0, 15), "task safe: 2/4,");
    }
    PlayGame again(folder.path, kStart + 60);
    ASSERT_TRUE(again.booted());
    AppLogic::RegisterTaskScriptCommands(again.runner());
    again.wait(3);
    EXPECT_EQ(line(again, "task").substr(0, 40), "task slot 1: 2 UpgradeArea InProgress 1/");
    EXPECT_EQ(line(again, "task safe").substr(0, 15), "task safe: 2/4,");
}

} // namespace
} // namespace play
