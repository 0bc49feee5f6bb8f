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

// The task lines' answer without the echoed line.
std::string line(PlayGame &g, const std::string &l) {
    std::string out = g.script(l);
    const std::string echo = "> " + l + "\n";
    return out.rfind(echo, 0) == 0 ? out.substr(echo.size()) : out;
}

// A new game's first task waits for its claim once the level's tasks have opened.
bool firstTaskMet(PlayGame &g) {
    return g.stepUntil(
        60 * 5,
        [&] {
            auto *t = tasks(g).GetTaskInSlot(1);
            return t && t->Id() == 11 && t->CurrPhase == AppLogic::TaskPhase::WaitingComplete;
        },
        "task 11 to wait for its claim");
}

// The power room first, then the desk of room 1001 from its operate page.
void buildDesk(PlayGame &g) {
    buildZone(g, 1006);
    openOperatePage(g);
    g.tap("SimObjectCell1");
    const std::int64_t cost = number(PlayGame::text("TextSelectedTargetCostValue"));
    const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    g.tap("BtnUpgrade");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash - cost);
    g.backKey();
}

TEST(Play, AChapterTaskMetByANewGameIsClaimedAndTheNextOneIsDoneByBuildingTheDesk) {
    PlayerFolder folder("tasks");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        AppLogic::RegisterTaskScriptCommands(g.runner());
        ASSERT_TRUE(firstTaskMet(g));
        EXPECT_TRUE(g.pageOpen(UIPageId::AccomplishedToastPage)) << "the accomplished toast shows";
        EXPECT_EQ(line(g, "task"), "task slot 1: 11 PlayerLevelReach WaitingComplete 2/2\n"
                                   "task slot 2: 12 WatchAds InProgress 0/1\n");

        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        EXPECT_EQ(line(g, "task claim 11"), "task claim 11: ok\n");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash + 300);
        EXPECT_EQ(line(g, "task claim 11"), "task claim 11: refused (not claimable)\n");
        EXPECT_EQ(line(g, "task").substr(0, 50), "task slot 1: 1 BuildFacilityInArea InProgress 0/1\n");

        buildDesk(g);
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

// Four claims of the first level fill its safe box: the task with the ad offer, the tenant signing and the desk;
// the safe's ad pays the cash it shows and starts the next cycle, and the save keeps it.
TEST(Play, FourChapterTaskClaimsFillTheSafeBoxWhichItsAdOpens) {
    PlayerFolder folder("task-safe");
    std::int64_t next = 0;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        AppLogic::RegisterTaskScriptCommands(g.runner());
        ASSERT_TRUE(firstTaskMet(g));
        EXPECT_EQ(line(g, "task claim 11"), "task claim 11: ok\n");
        watchExtraCashAd(g);
        EXPECT_EQ(line(g, "task claim 12"), "task claim 12: ok\n");
        EXPECT_EQ(line(g, "task safe open"), "task safe open: refused (locked)\n");
        signFirstListedTenant(g);
        g.backKey();
        EXPECT_EQ(line(g, "task claim 13"), "task claim 13: ok\n");
        buildDesk(g);
        EXPECT_EQ(line(g, "task claim 1"), "task claim 1: ok\n");

        const std::string safe = line(g, "task safe");
        ASSERT_EQ(safe.substr(0, 15), "task safe: 4/4,") << safe;
        ASSERT_NE(safe.find(", full"), std::string::npos) << safe;
        const std::int64_t inSafe = number(safe.substr(safe.find("cash")));
        ASSERT_GT(inSafe, 0);
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        const std::string opened = line(g, "task safe open");
        EXPECT_EQ(opened.substr(0, 28), "task safe open: ok, 4 -> 0, ") << opened;
        // The ad takes a few frames: a settlement may pay meanwhile, never a second safe.
        const std::int64_t gained = PlayGame::currency(GameCurrencyType::Cash) - cash;
        EXPECT_GE(gained, inSafe);
        EXPECT_LT(gained, inSafe + 100);
        next = tasks(g).MoneyInSafe();
        EXPECT_GT(next, 0) << "the next cycle starts from the level's base amount";
    }
    PlayGame again(folder.path, kStart + 60);
    ASSERT_TRUE(again.booted());
    AppLogic::RegisterTaskScriptCommands(again.runner());
    EXPECT_EQ(line(again, "task safe"), "task safe: 0/4, cash " + std::to_string(next) + ", locked\n");
}

} // namespace
} // namespace play
