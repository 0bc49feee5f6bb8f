#include "PlayGame.h"

#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/tutorial/TutorialManager.h"

// The power-cut guide: once the first tenant has moved in, the camera frames the room, its power goes, the
// secretary says so, the player taps the room, staff are asked to repair it, and the lesson ends with its
// reward of cash and diamonds; the save keeps the guide done.

namespace play {
namespace {

constexpr const char *kGuide = "电力故障";

TEST(Play, ThePowerCutGuideCutsTheFirstTenantsRoomAndRewardsTheTapOnIt) {
    PlayerFolder folder("power-cut-guide");
    std::int64_t diamonds = 0, cashBeforeReward = 0;
    {
        PlayGame g(folder.path, 1767225600, Tutorial::Play);
        ASSERT_TRUE(g.booted());
        for (const char *done : {"初次进入游戏", "建造房间", "新关卡解锁提示"})
            EXPECT_NE(g.script(std::string("tutorial complete ") + done).find(": ok"), std::string::npos) << done;
        g.script("close-popups");
        auto &tutorial = *g.app().TutorialManager();
        EXPECT_FALSE(tutorial.IsGuideRunning()) << "no tenant yet: the guide waits";

        // The first tenant signs for room 1001 through its listing; the player goes back to the building.
        signFirstListedTenant(g);
        ASSERT_TRUE(g.sim().GetDevZoneModelById(1001)->IsSignTalent());
        for (int i = 0; i < 3 && g.pageOpen(UIPageId::DevZoneOperatePage); ++i) {
            g.backKey();
            g.frames(10);
        }
        ASSERT_TRUE(g.stepUntil(
            60 * 10, [&] { return g.pageOpen(UIPageId::Tutorial_Dialog); }, "the secretary's word on the power cut"));
        EXPECT_NE(g.script("tutorial").find("running 电力故障 at DialogNode"), std::string::npos);
        EXPECT_TRUE(g.sim().GetDevZoneModelById(1001)->IsInPowerOutage());
        EXPECT_EQ(tutorial.GuideTargetDevZoneId, 1001);
        g.frames(60 * 5);   // the line has typed out
        EXPECT_EQ(PlayGame::text("DialogueText").find("Boss, a room has lost its power!"), 0u);
        ASSERT_TRUE(g.tap("NextButton"));

        // The one tap allowed lands on the dark room.
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::Tutorial_Input); }, "the click area over the room"));
        EXPECT_NE(g.script("tutorial").find("at WaitClickNode"), std::string::npos);
        diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        cashBeforeReward = PlayGame::currency(GameCurrencyType::Cash);
        ASSERT_TRUE(g.tap("TutorialClickArea"));
        ASSERT_TRUE(g.stepUntil(
            60 * 70, [&] { return tutorial.IsGuideCompleted(kGuide); }, "the guide to end"));
        EXPECT_TRUE(g.pageOpen(UIPageId::SingleRewardDialogPage) || g.pageOpen(UIPageId::RewardsDialogPage))
            << "the reward is shown";
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 10);
        EXPECT_GE(PlayGame::currency(GameCurrencyType::Cash), cashBeforeReward + 500);
        g.wait(5);
        EXPECT_NE(g.script("tutorial").find("tutorial: idle"), std::string::npos);
    }
    PlayGame again(folder.path, 1767225600 + 600, Tutorial::Play);
    ASSERT_TRUE(again.booted());
    const auto &ids = Nerith::Framework::RecordHelper::RecordManager::CurrentRecord()->TutorialRecord.CompletedGuideIds;
    ASSERT_TRUE(ids);
    bool saved = false;
    for (const auto &id : *ids)
        if (id && *id == kGuide) saved = true;
    EXPECT_TRUE(saved) << "the save keeps the guide done";
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 10);
}

} // namespace
} // namespace play
