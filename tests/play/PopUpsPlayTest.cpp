// Pop-ups a player meets at a start: the starter bundle's push comes as often as its row allows and no more,
// and `close-popups` closes every pop-up a player can close.
#include "PlayGame.h"

#include "game/account/GoodsItemManager.h"

#include <gtest/gtest.h>

#include <string>

namespace popups {

using namespace play;

constexpr std::int64_t kStart = 1767225600; // 2026-01-01 00:00 UTC
constexpr int kStarterBundle = 3;

// A new game played to player level 3, where the starter bundle may be pushed.
void reachLevel3(PlayGame &g) {
    buildZone(g, 1006);
    upgradeFacility(g, 1006, 10061);
    ASSERT_TRUE(g.stepUntil(
        600, [] { return AppLogic::AccountManager::Instance()->GlobalPlayerLevel >= 3; }, "player level 3"));
}

bool bundleShown(PlayGame &g) {
    return g.pageOpen(UIPageId::GoodsItemPopCommomPage);
}

// The bundle's row pushes it three times a day at a start (no cool-down survives a restart): the first
// push goes with `close-popups`, the second with its close button and stays away, the third with the back
// key; a fourth start that day shows none, and the next day's first start shows it again.
TEST(Play, TheStarterBundleIsPushedAsOftenAsItsRowAllowsAndNoMore) {
    PlayerFolder folder("starterbundle");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        reachLevel3(g);
        g.closePopups();
    }
    struct Start {
        std::int64_t at;
        bool pushed;
        std::string close;
    };
    const Start starts[] = {{kStart + 600, true, "close-popups"},
                            {kStart + 1200, true, "btnClose"},
                            {kStart + 1800, true, "key escape"},
                            {kStart + 2400, false, ""},
                            {kStart + 86400 + 600, true, "close-popups"}};
    for (const Start &s : starts) {
        SCOPED_TRACE(s.at - kStart);
        PlayGame g(folder.path, s.at);
        ASSERT_TRUE(g.booted());
        // The offline earnings come first; the push waits for the main page.
        if (g.stepUntil(
                120, [&] { return g.pageOpen(UIPageId::OfflineEarningsPage); }, "the offline earnings"))
            g.backKey();
        if (!s.pushed) {
            g.wait(20);
            EXPECT_FALSE(bundleShown(g));
            continue;
        }
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return bundleShown(g); }, "the starter bundle"));
        g.frames(30);
        if (s.close == "btnClose")
            g.tap("UIRoot/Popup Layer/GoodsItemPopCommomPage/GoodsItemPopCommom/btnClose");
        else
            EXPECT_NE(g.script(s.close).find(s.close == "close-popups" ? "close-popups: 1 closed" : ""),
                      std::string::npos);
        EXPECT_TRUE(g.stepUntil(
            60, [&] { return !bundleShown(g); }, "the bundle to close"));
        g.wait(60, 0.1);
        EXPECT_FALSE(bundleShown(g)) << "a closed push stays away";
        EXPECT_EQ(g.app().UIManager()->IsPageOpen(UIPageId::MainPage), true);
    }
}

} // namespace popups
