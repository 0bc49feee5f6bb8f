// The live-ops pages as a player uses them: the challenge's entry in the main page's activity list opens its
// goals, a tap on a reached goal claims it, the back key closes the page, and a period that ends while the
// page is open closes it; the top bar's turntable button opens the wheel, whose free spin turns onto the
// granted slot while the page refuses to close, and shows the odds of an ordinary spin; the bubble over the
// scene's wheel opens the same page.
#include "PlayGame.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/TurntableItemInfo.h"

#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/liveops/TurntableManager.h"
#include "game/liveops/TurntablePage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace liveopspages {

using namespace play;

constexpr std::int64_t kStart = 1767225600 + 10 * 3600;
constexpr const char *kCells = "UIRoot/Normal Layer/FirstDayChallengePage/MainLayer/@_transCellRoot/";

TEST(Play, LiveOpsPagesTheChallengeEntryOpensItsGoalsWhereATapClaimsAndTheBackKeyCloses) {
    PlayerFolder folder("liveops-pages");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        auto &challenge = *g.app().FirstDayChallengeManager();
        EXPECT_TRUE(PlayGame::shown("FirstDayChallengeEntry"));
        EXPECT_EQ(PlayGame::textIn("FirstDayChallengeEntry", "Time"), "23h 59m");
        ASSERT_TRUE(g.tap("FirstDayChallengeEntry"));
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::FirstDayChallengePage); }, "the challenge page"));
        // One reward: a normal cell; two: a final cell.
        EXPECT_TRUE(PlayGame::shown("FirstDayChallengeCell_1"));
        EXPECT_TRUE(PlayGame::shown("FirstDayChallengeCell_2"));
        EXPECT_TRUE(PlayGame::shown("FirstDayChallengeFinalCell_3"));
        EXPECT_EQ(PlayGame::text(std::string(kCells) + "FirstDayChallengeCell_2/@_objProcess/@_textClaimProcess"),
                  "<color=#E42424>0</color>/1");

        const auto diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        ASSERT_TRUE(g.tap(std::string(kCells) + "FirstDayChallengeCell_1/@_btnClaim"));
        g.frames(2);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 10);
        EXPECT_TRUE(challenge.CheckRewardIsClaimed(1));
        EXPECT_TRUE(PlayGame::shown("@_objClaimed")) << "the claimed goal shows it";

        g.backKey();
        ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::FirstDayChallengePage); }, "the page to close"));
        EXPECT_TRUE(g.pageOpen(UIPageId::MainPage));
    }
    // After a restart the claim stands and the goal still shows it.
    PlayGame g(folder.path, kStart + 60);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    auto &challenge = *g.app().FirstDayChallengeManager();
    EXPECT_TRUE(challenge.CheckRewardIsClaimed(1));

    // The period ends with the page open: it closes within a second or so.
    ASSERT_TRUE(g.tap("FirstDayChallengeEntry"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::FirstDayChallengePage); }, "the page again"));
    EXPECT_TRUE(PlayGame::shown("@_objClaimed"));
    const double left = challenge.GetTimeLeft();
    g.wait(left - 30, 30);
    EXPECT_TRUE(g.pageOpen(UIPageId::FirstDayChallengePage)) << "still open before the end";
    g.wait(32, 1.0 / 60);
    EXPECT_FALSE(g.pageOpen(UIPageId::FirstDayChallengePage)) << "closed once the period ended";
}

TEST(Play, LiveOpsPagesTheTurntableButtonOpensTheWheelWhoseFreeSpinTurnsOntoTheGrantedSlot) {
    PlayerFolder folder("liveops-wheel");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        auto &wheel = *g.app().TurntableManager();
        EXPECT_TRUE(PlayGame::shown("@_turntablePageEntryRedPoint")) << "the dot of a first start";
        ASSERT_TRUE(g.tap("TurntableRoot"));
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::TurntablePage); }, "the turntable page"));
        EXPECT_FALSE(PlayGame::shown("@_turntablePageEntryRedPoint")) << "seen";
        auto *page = dynamic_cast<AppLogic::TurntablePage *>(g.app().UIManager()->GetPage(UIPageId::TurntablePage));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->pos.size(), 8u);
        EXPECT_FLOAT_EQ(page->pos[3], -135.f);
        EXPECT_TRUE(PlayGame::shown("@_btnFreeUse"));
        EXPECT_FALSE(PlayGame::shown("@_btnAd")) << "a free spin left replaces the ad button";

        // The draw is fixed on the first slot (200 cash): a prize page over the wheel would be another story.
        wheel.RandomIntSource = [](std::int32_t min, std::int32_t) { return min; };
        const auto cash = PlayGame::currency(GameCurrencyType::Cash);
        ASSERT_TRUE(g.tap("@_btnFreeUse"));
        EXPECT_EQ(wheel.GetTurntableWheelCount(), 1) << "granted before the wheel turns";
        EXPECT_EQ(wheel.LastSpin().pos, 0);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash + 200);
        EXPECT_TRUE(page->isTurntableRotating);
        g.backKey();
        EXPECT_TRUE(g.pageOpen(UIPageId::TurntablePage)) << "no closing while the wheel turns";
        ASSERT_TRUE(g.stepUntil(60 * 6, [&] { return !page->isTurntableRotating; }, "the wheel to stop"));
        const float angle = page->_rectWheel->localEulerAngles().z;
        const float expected = page->pos[static_cast<std::size_t>(wheel.LastSpin().pos)];
        EXPECT_NEAR(std::fmod(angle - expected + 720.f, 360.f), 0.f, 0.5f) << "the granted slot under the pointer";
        EXPECT_EQ(PlayGame::text("@_textWheelCount"), "1");
        EXPECT_TRUE(PlayGame::shown("@_btnAd")) << "the free spin is used";

        // The odds of an ordinary spin; the back key first hides them.
        ASSERT_TRUE(g.tap("@_btnTip"));
        ASSERT_TRUE(PlayGame::shown("@_turntableTipPanel"));
        std::vector<std::string> chances;
        engine::world().forEachObject(
            [&](engine::GameObject &o) {
                if (o.name == "@_textProbability" && engine::ui::visible(o))
                    chances.push_back(engine::ui::textOf(o));
            },
            false);
        EXPECT_EQ(chances, (std::vector<std::string>{"25%", "20%", "15%", "15%", "10%", "8%", "5%", "2%"}));
        g.backKey();
        EXPECT_FALSE(PlayGame::shown("@_turntableTipPanel"));
        EXPECT_TRUE(g.pageOpen(UIPageId::TurntablePage));

        g.backKey();
        ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::TurntablePage); }, "the page to close"));

        // The bubble over the wheel in the scene opens the same page, which its close button shuts.
        ASSERT_TRUE(PlayGame::shown("@_btnWheel"));
        ASSERT_TRUE(g.tap("@_btnWheel"));
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::TurntablePage); }, "the page from the bubble"));
        ASSERT_TRUE(g.tap("UIRoot/Normal Layer/TurntablePage/MainLayer/@_btnClose"));
        ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::TurntablePage); }, "the page to close"));
    }
    PlayGame g(folder.path, kStart + 600);
    ASSERT_TRUE(g.booted());
    EXPECT_EQ(g.app().TurntableManager()->GetTurntableWheelCount(), 1) << "the spin is kept after a restart";
}

constexpr const char *kLadder = "UIRoot/Normal Layer/OnlineTimeRewardPage/MainLayer/Image/reward_root/@_rectRewardRoot/";
constexpr const char *kRows = "UIRoot/Normal Layer/MonthSignInPage/ScrollView/Viewport/@_rect_reward_root/";

bool shownAt(const std::string &path) {
    auto *o = engine::ui::findPath(path);
    return o && engine::ui::visible(*o);
}

// A minute of play lights the first online reward: the top bar's online button opens the ladder, a tap claims
// its 150 cash and the bank shows the 2 diamonds it saved. At player level 3 the sign-in button opens the first
// week, a tap on today's free cell pays its 100 cash. A second start the same day keeps both claims.
TEST(Play, LiveOpsPagesTheOnlineAndSignInButtonsOpenPagesWhoseTapsClaimAndTheSaveKeepsThem) {
    PlayerFolder folder("liveops-online-signin");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        g.wait(70);
        ASSERT_TRUE(g.tap("@_btnOnlineTimeReward"));
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::OnlineTimeRewardPage); }, "the online page"));
        const auto cash = PlayGame::currency(GameCurrencyType::Cash);
        ASSERT_TRUE(g.tap(std::string(kLadder) + "OnlineTimeRewardItem_1/@_btnreward_bg"));
        g.frames(2);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash + 150);
        EXPECT_TRUE(shownAt(std::string(kLadder) + "OnlineTimeRewardItem_1/Claimed_mask/@Claimed"));
        EXPECT_EQ(PlayGame::text("@pet_save_diamond"), "2");
        g.backKey();
        ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::OnlineTimeRewardPage); }, "the page to close"));

        buildZone(g, 1006);
        upgradeFacility(g, 1006, 10061);
        ASSERT_TRUE(g.stepUntil(
            600, [] { return AppLogic::AccountManager::Instance()->GlobalPlayerLevel >= 3; }, "player level 3"));
        g.script("close-popups");
        g.frames(2);
        ASSERT_TRUE(g.tap("@_btnMonthSignIn"));
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::MonthSignInPage); }, "the sign-in page"));
        EXPECT_FALSE(shownAt(std::string(kRows) + "MonthSignInItem_1/@Locked_Mask"));
        EXPECT_TRUE(shownAt(std::string(kRows) + "MonthSignInItem_2/@Locked_Mask")) << "tomorrow";
        const auto before = PlayGame::currency(GameCurrencyType::Cash);
        ASSERT_TRUE(g.tap(std::string(kRows) + "MonthSignInItem_1/@Cell1"));
        g.frames(2);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), before + 100);
        EXPECT_TRUE(shownAt(std::string(kRows) + "MonthSignInItem_1/@Cell1/@ClaimedState"));
        g.backKey();
        ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::MonthSignInPage); }, "the page to close"));
    }
    PlayGame g(folder.path, kStart + 600);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    auto &online = *g.app().OnlineTimeRewardManager();
    EXPECT_EQ(online.model->Items.front().State, AppLogic::OnlineTimeRewardState::Claimed);
    EXPECT_EQ(online.model->PetSaveDiamond, 2);
    EXPECT_EQ(g.app().MonthSignInManager()->GetPeriod(1)->MonthSignInItemList.front().FreeModel.ClaimState,
              AppLogic::MonthSignClaimState::Claimed);
    ASSERT_TRUE(g.tap("@_btnOnlineTimeReward"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::OnlineTimeRewardPage); }, "the online page"));
    EXPECT_TRUE(shownAt(std::string(kLadder) + "OnlineTimeRewardItem_1/Claimed_mask/@Claimed"));
}

} // namespace liveopspages
