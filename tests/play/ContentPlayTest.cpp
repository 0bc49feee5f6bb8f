#include "PlayGame.h"

#include "game/shop/BattlePassManager.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/WeakGuideManager.h"

// What the sample's guides and rows let a player meet: the tenant lesson that ends the tenants' first
// anxiety, the pass lesson whose star unlocks the pick-up offer, the first room's finger hint.

namespace play {
namespace {

using cfg::Hearthold::TenantMoodType;

// Taps through every line of the open dialog.
void readDialog(PlayGame &g) {
    while (g.pageOpen(UIPageId::Tutorial_Dialog)) {
        g.frames(60 * 4); // the line has typed out
        if (!PlayGame::shown("NextButton"))
            break;
        g.tap("NextButton");
        g.frames(10);
    }
}

TEST(Play, ContentATenantSignedInANewGameIsNoLongerAnxiousOnceTheTenantLessonHasRun) {
    PlayerFolder folder("content-tenant-lesson");
    PlayGame g(folder.path, 1767225600, Tutorial::Play);
    ASSERT_TRUE(g.booted());
    // The lessons that may fall due beside it are done: this one is read alone.
    for (const char *done : {"初次进入游戏", "建造房间", "新关卡解锁提示", "电力故障", "通行证", "大额现金", "大额经验"})
        EXPECT_NE(g.script(std::string("tutorial complete ") + done).find(": ok"), std::string::npos) << done;
    g.script("close-popups");
    signFirstListedTenant(g);
    for (int i = 0; i < 3 && g.pageOpen(UIPageId::DevZoneOperatePage); ++i) {
        g.backKey();
        g.frames(10);
    }
    auto &tutorial = *g.app().TutorialManager();
    AppLogic::TenantModel *tenant = nullptr;
    ASSERT_TRUE(g.stepUntil(
        60 * 60,
        [&] {
            tenant = g.app().TenantManager()->GetTenantModelById(g.sim().GetDevZoneModelById(1001)->SignTenantId());
            return tenant != nullptr;
        },
        "the tenant to move in"));
    if (!tutorial.IsGuideRunning()) {
        EXPECT_EQ(tenant->CurrentTalentMood, TenantMoodType::Anxious) << "before the lesson every tenant is anxious";
    }

    ASSERT_TRUE(g.stepUntil(
        60 * 120, [&] { return tutorial.IsGuideRunning("租客需求"); }, "the tenant lesson to start"));
    ASSERT_TRUE(g.stepUntil(
        60 * 30, [&] { return g.pageOpen(UIPageId::Tutorial_Dialog); }, "the secretary's word on the tenant"));
    g.frames(60 * 4);
    EXPECT_EQ(PlayGame::text("DialogueText").find("Boss, how happy a tenant is"), 0u);
    readDialog(g);
    ASSERT_TRUE(g.stepUntil(
        60 * 30, [&] { return tutorial.IsGuideCompleted("租客需求"); }, "the lesson to end"));
    // The room's page reads the tenant's mood again, now by the room and its services.
    g.frames(60 * 5);
    g.script("close-popups");
    openOperatePage(g);
    ASSERT_TRUE(g.pageOpen(UIPageId::DevZoneOperatePage));
    EXPECT_TRUE(tenant->CurrentTalentMood == TenantMoodType::Satisfied ||
                tenant->CurrentTalentMood == TenantMoodType::Discontent)
        << cfg::Hearthold::EnumName(tenant->CurrentTalentMood);
    EXPECT_EQ(PlayGame::text("TenantMoodText").find("Anxious"), std::string::npos) << PlayGame::text("TenantMoodText");
}

TEST(Play, ContentThePassLessonDropsAStarToTapAndUnlocksThePickUpOffer) {
    PlayerFolder folder("content-pass-lesson");
    {
        PlayGame g(folder.path, 1767225600, Tutorial::Play);
        ASSERT_TRUE(g.booted());
        for (const char *done :
             {"初次进入游戏", "建造房间", "新关卡解锁提示", "电力故障", "租客需求", "大额现金", "大额经验"})
            EXPECT_NE(g.script(std::string("tutorial complete ") + done).find(": ok"), std::string::npos) << done;
        g.script("close-popups");
        auto &tutorial = *g.app().TutorialManager();
        auto &pass = *g.app().BattlePassManager();
        EXPECT_FALSE(pass.IsSystemUnlock()) << "the pick-up star waits for its lesson";
        signFirstListedTenant(g);
        for (int i = 0; i < 3 && g.pageOpen(UIPageId::DevZoneOperatePage); ++i) {
            g.backKey();
            g.frames(10);
        }
        if (AppLogic::AccountManager::Instance()->GlobalPlayerLevel < 2)
            buildZone(g, 1006);
        ASSERT_TRUE(g.stepUntil(
            60 * 120, [&] { return tutorial.IsGuideRunning("通行证"); }, "the pass lesson to start"));
        ASSERT_TRUE(g.stepUntil(
            60 * 30, [&] { return g.pageOpen(UIPageId::Tutorial_Dialog); }, "the secretary's word on the star"));
        EXPECT_FALSE(pass.GetBattlePassStars(1001).empty()) << "the lesson drops a star into the room";
        readDialog(g);
        ASSERT_TRUE(g.stepUntil(
            60 * 30, [&] { return tutorial.IsGuideCompleted("通行证"); }, "the lesson to end"));
        // The star stays over the room for the player's tap.
        const int exp = pass.GetCurrBattlePassCurrExp();
        ASSERT_TRUE(g.stepUntil(
            120, [] { return PlayGame::shown("WorldUI_BattlePassStar"); }, "the lesson's star"));
        ASSERT_TRUE(g.tap("WorldUI_BattlePassStar"));
        ASSERT_TRUE(g.stepUntil(
            60 * 10, [&] { return !pass.IsCollecting() && pass.GetBattlePassStars(1001).empty(); },
            "the tapped star to be collected"));
        EXPECT_GT(pass.GetCurrBattlePassCurrExp() + pass.GetCurrBattlePassLevel(), exp) << pass.StatusLine();
        EXPECT_TRUE(pass.IsSystemUnlock());
    }
    // The next start's main page shows the pass entry with its pick-up button.
    PlayGame g(folder.path, 1767225600 + 600);
    ASSERT_TRUE(g.booted());
    g.wait(3);
    g.script("close-popups"); // the offline earnings of the ten minutes away
    ASSERT_TRUE(g.stepUntil(
        600, [] { return PlayGame::shown("pickup_root"); }, "the pick-up button"))
        << g.app().BattlePassManager()->StatusLine();
    const std::string pickUp = "UIRoot/Normal Layer/MainPage/bg/BattlePassRoot/pickup_root/Btn";
    ASSERT_TRUE(g.tap(pickUp));
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::CommonPopAdPage); }, "the pick-up offer"));
    g.frames(30);
    EXPECT_EQ(PlayGame::text("@Text_title"), "Auto-collect stars");
    EXPECT_EQ(PlayGame::text("@Text_desc"), "Watch an ad and every star is collected for you for a while");

    // The video pays once: the boost runs for its half hour and every rewarded ad pays the tower its units.
    auto &pass = *g.app().BattlePassManager();
    EXPECT_FALSE(pass.IsAutoPickMode());
    const std::int64_t units = PlayGame::currency(GameCurrencyType::TowerEvent);
    ASSERT_TRUE(g.tap("@AdEventBtn"));
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return !g.pageOpen(UIPageId::CommonPopAdPage) && pass.IsAutoPickMode(); }, "the boost to start"));
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return PlayGame::currency(GameCurrencyType::TowerEvent) == units + 5; }, "the ad's tower units"));
    g.frames(60);
    const std::string left = PlayGame::text("left_pickup_time");
    EXPECT_TRUE(PlayGame::shown("left_pickup_time")) << "the closed offer gives the main page its entries back";
    EXPECT_TRUE(left == "29m 59s" || left == "29m 58s") << left;
    EXPECT_FALSE(PlayGame::shown("pick_txt"));

    // While the boost runs the button offers nothing more.
    g.tap(pickUp);
    g.frames(60);
    EXPECT_FALSE(g.pageOpen(UIPageId::CommonPopAdPage));
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::TowerEvent), units + 5);
}

// The first room of a new game has furniture its cash and power can upgrade: its page points at the selected
// bed's upgrade button.
TEST(Play, ContentTheFirstRoomsPagePointsAtAFacilityItCanUpgrade) {
    PlayerFolder folder("content-first-room-hint");
    PlayGame g(folder.path, 1767225600);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    g.tapScene("DevZone_1001");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return g.pageOpen(UIPageId::WeakGuidePage); }, "the finger hint"));
    const std::string status = g.app().WeakGuideManager()->StatusLine();
    EXPECT_NE(status.find("FacilityUpgradeBtn"), std::string::npos) << "the selected bed's upgrade: " << status;
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return PlayGame::shown("FingerLayer_1"); }, "the finger"));
}

} // namespace
} // namespace play
