// The reward dialogs a claim opens: each closes by its OK and by the back key, and the page below takes taps
// again.
#include "PlayGame.h"

#include "game/app/UIStateMachine.h"
#include "game/features/TowerEventManager.h"

#include <gtest/gtest.h>

#include <string>

namespace rewarddialog {

using namespace play;

// The tower's floor 1, cleaned with the build button held on the units two videos paid, opens its free claim.
void claimTowerFloor1(PlayGame &g) {
    auto &tower = *g.app().TowerEventManager();
    g.tap("DoubleIncomeEntry");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::DoubleIncomePage); }, "the double-buff page"));
    g.frames(30);
    g.tap("_btnAd");
    for (int i = 1; i <= 2; ++i) {
        g.frames(10);
        g.tap("_btnAd");
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return PlayGame::currency(GameCurrencyType::TowerEvent) == 5 * i; }, "the ad's tower units"));
    }
    g.frames(10);
    g.backKey();
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return !g.pageOpen(UIPageId::DoubleIncomePage); }, "the double-buff page to close"));
    g.tap("TowerEventEntry");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TowerEventPage); }, "the tower page"));
    g.frames(20);
    g.script("hold BuildBtn 1");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return tower.HasPlayedUnlockAnim(1); }, "floor 1's unlock clip"));
    g.tap("UIRoot/Popup Layer/TowerEventPage/MainLayer/TowerRewardGrid1/ButtonRoot/FreeBtn");
}

// The free claim's dialogs come one reward at a time ("+10" diamonds, "+1" card pack, "+200" wealth): each goes
// with its OK on one start and with the back key on another, the UI state comes back to the tower page's after
// each, and the tower page under them closes by the back key again.
TEST(Play, TheTowerFloorsRewardDialogsCloseByTheirOkAndByTheBackKey) {
    for (const std::string close : {"ok", "back"}) {
        SCOPED_TRACE(close);
        PlayerFolder folder("rewarddialog-" + close);
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        claimTowerFloor1(g);
        for (const std::string amount : {"+10", "+1", "+200"}) {
            ASSERT_TRUE(g.stepUntil(
                120, [&] { return PlayGame::textIn("SingleRewardDialogPage", "@AmountText") == amount; },
                "the reward dialog showing " + amount));
            g.frames(30);
            if (close == "ok")
                ASSERT_TRUE(g.tap("UIRoot/Popup Layer/SingleRewardDialogPage/MainLayer/@BtnClose"));
            else
                g.backKey();
            ASSERT_TRUE(g.stepUntil(
                60, [&] { return PlayGame::textIn("SingleRewardDialogPage", "@AmountText") != amount; },
                "the dialog of " + amount + " to go"));
        }
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::SingleRewardDialogPage); }, "the last dialog to close"));
        EXPECT_EQ(NxGame::GameApp::UIStateMachine::GetCurrentState(), NxGame::GameApp::UIStateId::UI_TowerEventPage);
        g.frames(30);
        g.backKey();
        EXPECT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::TowerEventPage); }, "the tower page to close"));
    }
}

} // namespace rewarddialog
