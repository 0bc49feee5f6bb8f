#include "PlayGame.h"

#include "game/task/TaskManager.h"
#include "game/task/TaskModels.h"

// A new game's first chapter task is met as soon as the level's tasks open. The player opens the task page
// from the main page's task entry and claims there: a row with a double reward asks first, its ad pays the
// reward and the extra; every claim fills the safe box, whose panel opens it through its ad once full, and a
// later start keeps the claims.

namespace play {
namespace {

constexpr std::int64_t kStart = 1767225600;

AppLogic::TaskManager &tasks(PlayGame &g) {
    return *g.app().TaskManager();
}

const std::string kPage = "UIRoot/Popup Layer/TaskPage/AnimateRoot/MainLayer/";
const std::string kSafe = kPage + "TaskSafePanel/";
const std::string kDouble = "UIRoot/Popup Layer/DoubleTaskRewardPage/MainLayer/";

std::string slot(int i) {
    return kPage + "TaskButton" + std::to_string(i) + "/";
}

bool taskDot() {
    auto *dot = engine::ui::findPath("UIRoot/Normal Layer/MainPage/bg/左/TaskEntry/RedPoint");
    return dot && engine::ui::visible(*dot);
}

// The main page's task entry, as a player taps it.
void openTaskPage(PlayGame &g) {
    ASSERT_TRUE(g.tap("TaskEntry"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::TaskPage); }, "the task page to open"));
    g.frames(30);
}

void closeTaskPage(PlayGame &g) {
    ASSERT_TRUE(g.tap(kPage + "CloseBtn"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::TaskPage); }, "the task page to close"));
}

// A slot's claim; a row with a double reward opens its page, where the plain claim is taken.
void claim(PlayGame &g, int i) {
    ASSERT_TRUE(g.tap(slot(i) + "Action/ClaimBtn"));
    g.frames(30);
    if (g.pageOpen(UIPageId::DoubleTaskRewardPage)) {
        ASSERT_TRUE(g.tap(kDouble + "ClaimBtn"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::DoubleTaskRewardPage); }, "the double-reward page to close"));
    }
    g.frames(10);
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

TEST(Play, TheTaskEntryOpensThePageWhereTheFirstTaskIsClaimedThroughItsAdForTheRewardAndTheExtra) {
    PlayerFolder folder("tasks");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(firstTaskMet(g));
        g.script("close-popups");
        EXPECT_TRUE(taskDot()) << "task 11 waits for its claim";
        openTaskPage(g);
        EXPECT_EQ(PlayGame::text(slot(0) + "ProgressText"), "2/2");
        EXPECT_EQ(PlayGame::text(slot(0) + "Reward/Num"), "300");
        EXPECT_EQ(PlayGame::text(slot(1) + "ProgressText"), "0/1");
        EXPECT_TRUE(PlayGame::shown("CantClaimBtn")) << "watching ads has no go-to";
        EXPECT_EQ(PlayGame::text(kSafe + "ProgressPanel/Value"), "0/4");

        // Closing the double-reward page claims nothing.
        ASSERT_TRUE(g.tap(slot(0) + "Action/ClaimBtn"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::DoubleTaskRewardPage); }, "the double-reward page to open"));
        g.frames(30);
        EXPECT_EQ(PlayGame::text(kDouble + "Extra/Amount"), "300");
        ASSERT_TRUE(g.tap(kDouble + "CloseBtn"));
        g.frames(30);
        EXPECT_FALSE(g.pageOpen(UIPageId::DoubleTaskRewardPage));
        EXPECT_EQ(tasks(g).GetTaskInSlot(1)->Id(), 11);

        // The ad pays the reward and the extra once.
        ASSERT_TRUE(g.tap(slot(0) + "Action/ClaimBtn"));
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::DoubleTaskRewardPage); }, "the double-reward page to open"));
        g.frames(30);
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        const int income = g.incomePerSettlement();
        ASSERT_TRUE(g.tap(kDouble + "DoubleBtn"));
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return !g.pageOpen(UIPageId::DoubleTaskRewardPage); }, "the ad to pay and close the page"));
        g.frames(10);
        // The ad takes a few frames: a settlement may pay meanwhile.
        const std::int64_t gained = PlayGame::currency(GameCurrencyType::Cash) - cash;
        EXPECT_TRUE(gained == 600 || gained == 600 + income) << gained;
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds);
        EXPECT_TRUE(g.pageOpen(UIPageId::TaskPage));
        EXPECT_EQ(PlayGame::text(slot(0) + "Desc"), tasks(g).GetTaskInSlot(1)->GetTaskDescription());
        EXPECT_EQ(PlayGame::text(slot(0) + "ProgressText"), "0/1") << "the slot's next task, the desk";
        EXPECT_TRUE(PlayGame::shown("GoToBtn"));
        EXPECT_EQ(PlayGame::text(kSafe + "ProgressPanel/Value"), "1/4");

        // The ad counted for the second slot's task: no double reward, so it pays at the first tap.
        ASSERT_TRUE(PlayGame::shown("ClaimBtn")) << "task 12 turned claimable";
        const std::int64_t before = PlayGame::currency(GameCurrencyType::Cash);
        ASSERT_TRUE(g.tap(slot(1) + "Action/ClaimBtn"));
        g.frames(2);
        EXPECT_FALSE(g.pageOpen(UIPageId::DoubleTaskRewardPage));
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), before + 100);
        EXPECT_EQ(PlayGame::text(kSafe + "ProgressPanel/Value"), "2/4");
        closeTaskPage(g);
        EXPECT_FALSE(taskDot()) << "nothing left to claim";
    }
    PlayGame again(folder.path, kStart + 60);
    ASSERT_TRUE(again.booted());
    again.wait(3);
    again.script("close-popups");
    openTaskPage(again);
    EXPECT_EQ(PlayGame::text(slot(0) + "ProgressText"), "0/1");
    EXPECT_EQ(PlayGame::text(kSafe + "ProgressPanel/Value"), "2/4") << "the save keeps the claims";
}

// Four claims of the first level fill its safe box: the first task, the task with the ad offer, the tenant
// signing and the desk; the safe panel's open button pays through its ad the cash it shows and starts the
// next cycle, and the save keeps it.
TEST(Play, FourClaimsOnTheTaskPageFillTheSafeBoxWhichThePanelOpensThroughItsAd) {
    PlayerFolder folder("task-safe");
    std::int64_t next = 0;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(firstTaskMet(g));
        g.script("close-popups");
        openTaskPage(g);
        const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
        claim(g, 0);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash + 300) << "the plain claim pays the reward only";
        closeTaskPage(g);
        watchExtraCashAd(g);
        openTaskPage(g);
        claim(g, 1);
        closeTaskPage(g);
        signFirstListedTenant(g);
        g.backKey();
        openTaskPage(g);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        claim(g, 1);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 2) << "task 13 pays two diamonds";
        closeTaskPage(g);
        buildDesk(g);
        openTaskPage(g);
        claim(g, 0);

        EXPECT_FALSE(PlayGame::shown("ProgressPanel"));
        EXPECT_EQ(PlayGame::text(kSafe + "Count/Value"), "1");
        EXPECT_EQ(number(PlayGame::text(kSafe + "Money/Value")), tasks(g).MoneyInSafe());
        closeTaskPage(g);
        EXPECT_TRUE(taskDot()) << "a full safe alone lights the dot";
        openTaskPage(g);
        // Each showing brings the full safe up to the current income.
        const std::int64_t inSafe = number(PlayGame::text(kSafe + "Money/Value"));
        ASSERT_GT(inSafe, 0);
        const std::int64_t before = PlayGame::currency(GameCurrencyType::Cash);
        const int income = g.incomePerSettlement();
        ASSERT_TRUE(g.tap(kSafe + "OpenBtn"));
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return PlayGame::shown("ProgressPanel"); }, "the safe's ad to pay"));
        g.frames(10);
        // The ad takes a few frames: a settlement may pay meanwhile, never a second safe.
        const std::int64_t gained = PlayGame::currency(GameCurrencyType::Cash) - before;
        EXPECT_TRUE(gained == inSafe || gained == inSafe + income) << gained << " for " << inSafe;
        EXPECT_EQ(PlayGame::text(kSafe + "ProgressPanel/Value"), "0/4");
        EXPECT_EQ(PlayGame::text(kSafe + "Count/Value"), "0");
        next = tasks(g).MoneyInSafe();
        EXPECT_GT(next, 0) << "the next cycle starts from the level's base amount";
        EXPECT_EQ(number(PlayGame::text(kSafe + "Money/Value")), next);
        closeTaskPage(g);
        EXPECT_FALSE(taskDot()) << "the opening puts the dot out";
    }
    PlayGame again(folder.path, kStart + 60);
    ASSERT_TRUE(again.booted());
    again.script("close-popups");
    EXPECT_EQ(tasks(again).CompletedTasksForSafe(), 0);
    EXPECT_EQ(tasks(again).MoneyInSafe(), next);
}

} // namespace
} // namespace play
