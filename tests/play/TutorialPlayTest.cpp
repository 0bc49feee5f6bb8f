#include "PlayGame.h"

#include "game/tutorial/TutorialManager.h"

// A new game plays its first guide: the main page is covered while it runs, a tap lands on the cover, and
// once the guide has ended the game is the player's again and the save keeps the guide done.

namespace play {
namespace {

constexpr const char *kFirstGuide = "初次进入游戏";

AppLogic::TutorialManager &tutorial(PlayGame &g) { return *g.app().TutorialManager(); }

TEST(Play, ANewGamePlaysItsFirstGuideBehindACoverThenHandsTheGameToThePlayer) {
    PlayerFolder folder("first-guide");
    {
        PlayGame g(folder.path, 1767225600, Tutorial::Play);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return tutorial(g).IsGuideRunning(kFirstGuide); }, "the first guide to start"));
        EXPECT_TRUE(g.pageOpen(UIPageId::Tutorial_DisableUIInput));
        g.frames(5);
        const std::string tap = g.script("tap TopInfoPage");
        EXPECT_NE(tap.find("Tutorial_DisableUIInput"), std::string::npos) << "the cover takes the tap:\n" << tap;
        EXPECT_NE(g.script("tutorial").find("tutorial: running 初次进入游戏"), std::string::npos);

        ASSERT_TRUE(g.stepUntil(
            60 * 20, [&] { return tutorial(g).IsGuideCompleted(kFirstGuide); }, "the first guide to end"));
        EXPECT_FALSE(g.pageOpen(UIPageId::Tutorial_DisableUIInput));
        // The unlock pop-ups the guide held back show now; once the player has closed them, "建造房间" follows
        // (with the cash for a room); it waits for no page that is open, so it ends too.
        g.closePopups();
        ASSERT_TRUE(g.stepUntil(
            60 * 12, [&] { return !tutorial(g).IsGuideRunning() && !tutorial(g).IsBlockGuide(); },
            "the tutorial to let go"));
        EXPECT_TRUE(tutorial(g).IsBuildRoomGuideCompleted());
        EXPECT_EQ(g.script("tutorial"), "> tutorial\ntutorial: idle, completed 2/5, block pop-ups no, block guides no\n");
        // Past the tutorial the features the level unlocks show their pages and fly their icons, and the main
        // page shown again may start the next guide; once the player has closed the pop-ups and all is quiet, the
        // top bar answers a tap again.
        int calm = 0; // quiet frames in a row
        const auto quiet = [&] {
            return !g.pageOpen(UIPageId::TutorialMainPage_CommonSystemUnlock) &&
                   !g.pageOpen(UIPageId::Tutorial_DisableUIInput) && !tutorial(g).IsGuideRunning();
        };
        g.closePopups();
        ASSERT_TRUE(g.stepUntil(60 * 30, [&] { return (calm = quiet() ? calm + 1 : 0) > 30; }, "the game to settle"));
        g.closePopups();
        EXPECT_TRUE(g.tap("_btnSetting"));
        EXPECT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::SettingPage); }, "the settings page"));
    }
    PlayGame again(folder.path, 1767225600 + 60, Tutorial::Play);
    ASSERT_TRUE(again.booted());
    again.wait(3);
    EXPECT_TRUE(tutorial(again).IsCoreGameplayGuideCompleted()) << "the save keeps the guide done";
    EXPECT_FALSE(tutorial(again).IsGuideRunning());
    EXPECT_FALSE(again.pageOpen(UIPageId::Tutorial_DisableUIInput));
}

} // namespace
} // namespace play
