// The debug console as a player of a debug build reaches it: a tap on the entry area at the left edge opens
// the "GM面板" window, the sim's page maxes the level, and the save keeps it. The default build has no
// console: the same tap reaches the main page.
#include "tests/play/PlayGame.h"

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiQuery.h"
#include "game/account/AccountManager.h"
#include "game/framework/console/GameConsole.h"
#include "game/sim/DevZoneModel.h"

#ifdef HH_DEBUG_BUILD
#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsoleWindow.h"
#endif

#include <gtest/gtest.h>

namespace play {
namespace {

// The middle of the entry area on a 1080 x 1920 screen, in input coordinates (from the bottom).
engine::vec2 entryPoint() { return {60, static_cast<float>(engine::screen().height) - 212}; }

std::string pathOf(const engine::GameObject *g) {
    std::string path;
    for (const engine::Transform *t = g ? &g->transform() : nullptr; t; t = t->parent())
        path = t->gameObject().name + (path.empty() ? "" : "/" + path);
    return path;
}

#ifdef HH_DEBUG_BUILD
TEST(Play, DebugConsoleEntryOpensTheSimPageWhoseMaxButtonRaisesThePlayerLevelForGood) {
    PlayerFolder folder("console");
    std::vector<int> maxed;
    int levelAfter = 0;
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        auto *console = Nerith::Framework::GameConsole::Instance();
        ASSERT_NE(console, nullptr);
        const int levelBefore = AppLogic::AccountManager::Instance()->GlobalPlayerLevel;
        const auto entry = engine::ui::tapScreen(entryPoint(), [&] { g.frames(1); });
        g.frames(1);
        ASSERT_TRUE(console->IsOpenWindow());
        EXPECT_EQ(pathOf(entry.hit), "GM面板入口/GM面板入口区域") << "the game under the entry gets nothing";
        // While open the console's background takes every tap.
        const auto hit = engine::ui::tapScreen({540, 960}, [&] { g.frames(1); });
        EXPECT_EQ(pathOf(hit.hit), "GM面板背景");
        auto &gui = engine::debug::DebugGui::instance();
        gui.press("模拟经营");
        g.frames(2);
        ASSERT_EQ(console->CurrentCategoryName(), "模拟经营");
        ASSERT_TRUE(gui.shown("button", "一键升满建筑和设施"));
        gui.press("一键升满建筑和设施");
        g.frames(60);
        levelAfter = AppLogic::AccountManager::Instance()->GlobalPlayerLevel;
        EXPECT_GT(levelAfter, levelBefore);
        for (auto *z : g.sim().DevZoneModelList()) {
            EXPECT_TRUE(z->IsMaxLevel()) << z->Id();
            maxed.push_back(z->Id());
        }
        engine::ui::tapScreen(entryPoint(), [&] { g.frames(1); });
        g.frames(1);
        EXPECT_FALSE(console->IsOpenWindow());
    }
    PlayGame again(folder.path);
    ASSERT_TRUE(again.booted());
    EXPECT_EQ(AppLogic::AccountManager::Instance()->GlobalPlayerLevel, levelAfter);
    for (int id : maxed)
        EXPECT_TRUE(again.sim().GetDevZoneModelById(id)->IsMaxLevel()) << id;
}
#else
TEST(Play, DebugConsoleIsAbsentAndTheEntryTapReachesTheMainPage) {
    PlayerFolder folder("console");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    EXPECT_EQ(Nerith::Framework::GameConsole::Instance(), nullptr);
    EXPECT_EQ(engine::world().find("GameConsoleInstance"), nullptr);
    const auto hit = engine::ui::tapScreen(entryPoint(), [&] { g.frames(1); });
    EXPECT_TRUE(hit.clicked);
    EXPECT_EQ(pathOf(hit.hit).rfind("UIRoot/", 0), 0u) << "the main screen's own button: " << pathOf(hit.hit);
}
#endif

} // namespace
} // namespace play
