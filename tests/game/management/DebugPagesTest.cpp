// The debug pages of the management panel and the story event (debug builds with the console on).
#include "tests/game/management/ManagementFixture.h"

#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/management/ScenePlotEventManager.h"

#include <gtest/gtest.h>

namespace mgmt_test {
namespace {

// Scoped switch for the debug console: it clears the console and turns debug on, and the
// destructor undoes this even when an ASSERT leaves the test early. Build it before the Init under
// test, because its constructor clears whatever was registered earlier.
struct Console {
    Console() {
        Nerith::Framework::GameConsole::Clear();
        Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = true;
    }
    ~Console() {
        Nerith::Framework::GameConsole::Clear();
        Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = false;
    }
};

TEST(GameManagerUnlock, TheDebugPageListsTheDotsAtMostTenSecondsOldAndOpensThePanel) {
    World w;
    Console console;
    w.sim.levels[101] = {zone(1, DevZoneType::SimpleRoom, 1)};
    w.enter();
    auto &gui = engine::debug::DebugGui::instance();
    ASSERT_TRUE(Nerith::Framework::GameConsole::Draw("经营管理"));
    EXPECT_TRUE(gui.shown("label", "红点key Root.Main.GameManagerEntry.Tenant.Level1 红点数量 1"));
    EXPECT_FALSE(gui.shown("label", "红点key Root 红点数量 1")) << "the root is left out";
    // Signing the only room removes the reason for its dot, yet the draw after 5 seconds must
    // still print the old count of 1. Another 6 seconds make the snapshot 11 seconds old, past the
    // limit of ten, so the next draw prints 0.
    w.sim.levels[101][0].IsSignTalent = true;
    w.manager.UpdateGameManagerTenantRedPoint();
    w.h.stepFor(5);
    Nerith::Framework::GameConsole::Draw("经营管理");
    EXPECT_TRUE(gui.shown("label", "红点key Root.Main.GameManagerEntry.Tenant.Level1 红点数量 1")) << "a snapshot";
    w.h.stepFor(6);
    Nerith::Framework::GameConsole::Draw("经营管理");
    EXPECT_TRUE(gui.shown("label", "红点key Root.Main.GameManagerEntry.Tenant.Level1 红点数量 0"));
    // The press is set up first and takes effect in the Draw that follows.
    gui.press("打开经营管理");
    Nerith::Framework::GameConsole::Draw("经营管理");
    EXPECT_EQ(w.sim.only("open"), std::vector<std::string>{"open 300"});
}

TEST(ScenePlotEvent, TheDebugPageOpensTheEventPage) {
    engine::Harness h;
    Console console;
    struct Pages final : ScenePlotNeighbours {
        std::vector<int> opened;
        // The comma expression records the id and then reports the page as opened.
        bool OpenPage(UIPageId id, bool) override { return opened.push_back(static_cast<int>(id)), true; }
    } pages;
    ScenePlotEventManager story;
    story.SetNeighbours(&pages);
    story.Init();
    engine::debug::DebugGui::instance().press("查理的烦恼");
    ASSERT_TRUE(Nerith::Framework::GameConsole::Draw("场景剧情事件"));
    EXPECT_EQ(pages.opened, std::vector<int>{701});
}

} // namespace
} // namespace mgmt_test
