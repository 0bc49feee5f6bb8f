// The home's debug page "家园系统" (debug roads on): the garage's cars, the one-step maximum, the zone states.
#include "tests/game/home/HomeFixture.h"

#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"

#include <gtest/gtest.h>

namespace home_test {
namespace {

using engine::debug::DebugGui;
using Nerith::Framework::GameConsole;

// Draws the page and presses its buttons by label. The console is static, so it is emptied on both
// sides of a test. The first clear runs after HomeWorld is built, so the page drawn later is one
// added by start().
struct CheatPage : HomeWorld {
    CheatPage() {
        GameConsole::Clear();
        sample();
        n.wallet[GameCurrencyType::Cash] = 100000;
    }
    // Runs before the members of HomeWorld are destroyed, so the pages go while the home still
    // exists.
    ~CheatPage() { GameConsole::Clear(); }
    void draw() { ASSERT_TRUE(GameConsole::Draw("家园系统")); }
    void press(const std::string &label) {
        // The press is handed over first, so that the draw after it can act on it.
        DebugGui::instance().press(label);
        draw();
    }
    bool shown(const char *kind, const std::string &label) { return DebugGui::instance().shown(kind, label); }
};

TEST(HomeCheatPage, ALockedHomeListsNothingAndTheMaxButtonStillEndsADebugTransaction) {
    CheatPage p;
    p.n.playerLevel = 1;
    p.start();
    ASSERT_FALSE(p.home.IsLoaded());
    // Read after start(), so saves asked for during start-up do not count.
    const int saves = p.counter.saves;
    p.press("一键升满建筑和设施");
    EXPECT_TRUE(p.shown("toggle", "建筑设施可以强制升级"));
    EXPECT_FALSE(p.shown("toggle", "1 已解锁"));
    EXPECT_EQ(p.counter.saves, saves + 1) << "nothing to do, still one save";
}

TEST(HomeCheatPage, CarsShowWhereTheyParkAndZonesTheirState) {
    CheatPage p;
    p.start();
    ASSERT_TRUE(p.home.IsLoaded());
    ASSERT_TRUE(p.home.TryStartUpgradeDevZone(p.z(3), nullptr, nullptr, nullptr, true, false));
    ASSERT_TRUE(p.home.BuyCar(p.c(1), 0, false));
    // The details checked below sit inside foldouts, which must be open before the page is drawn.
    p.home.CarShopModel(1)->DebugFoldoutState = true;
    p.z(2).DebugFoldoutState = true;
    p.z(3).DebugFoldoutState = true;
    p.f(32).DebugFoldoutState = true;
    p.draw();
    EXPECT_TRUE(p.shown("label", "汽车 [1] : 已购买"));
    EXPECT_TRUE(p.shown("label", "停靠在31"));
    EXPECT_TRUE(p.shown("label", "未停车")) << "car 2 was never parked";
    EXPECT_TRUE(p.shown("button", "建造")) << "the garden is unbuilt";
    bool condition = false;
    // The text after the colon varies, so the label is matched by its beginning.
    for (const auto &w : DebugGui::instance().lastFrameWidgets())
        condition |= w.label.rfind("建造解锁条件[Condition_GlobalPlayerLevel]:", 0) == 0;
    EXPECT_TRUE(condition) << "the garden's first level asks for player level 2";
    p.press("一键升满建筑和设施");
    // Draws once more, because the frame that handled the press may still hold widgets from before
    // the levels rose.
    p.draw();
    EXPECT_TRUE(p.z(2).IsMaxLevel());
    EXPECT_TRUE(p.f(32).IsMaxLevel());
    EXPECT_TRUE(p.shown("label", "已满级"));
    EXPECT_FALSE(p.shown("button", "建造"));
    // That leaves 98000. The garden's two levels alone would have cost 3000 more if the button had
    // charged for them.
    EXPECT_EQ(p.cash(), 100000 - 1000 - 1000) << "the garage's build and the car, nothing for the cheat";
}

} // namespace
} // namespace home_test
