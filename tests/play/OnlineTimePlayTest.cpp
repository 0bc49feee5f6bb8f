// Online-time rewards as a new player meets them: a minute of play lights the top bar's online button, the
// first ladder reward pays its cash, and only a new UTC day starts the ladder again; setting the device
// clock back and forth replays no day.
#include "PlayGame.h"
#include "PlayStore.h"

#include "game/account/AccountManager.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/sim/FacilityModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using namespace play;

constexpr std::int64_t kOnlineDay = 86400;
constexpr std::int64_t kOnlineStart = 1767225600 + 10 * 3600; // 10:00 UTC

AppLogic::OnlineTimeRewardManager &onlineTime(PlayGame &g) { return *g.app().OnlineTimeRewardManager(); }
int onlineLoginDay() { return AppLogic::AccountManager::Instance()->PlayerLoginDay; }

TEST(Play, OnlineTimeLadderUnlocksInPlayPaysItsCashAndStartsAgainOnlyOnANewDay) {
    PlayerFolder folder("onlinetime");
    {
        PlayGame g(folder.path, kOnlineStart);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        EXPECT_TRUE(PlayGame::shown("@_btnOnlineTimeReward")) << "on from a new game's level";
        EXPECT_FALSE(PlayGame::shown("@redDot_OnlineTime"));
        g.wait(70);
        EXPECT_TRUE(PlayGame::shown("@redDot_OnlineTime")) << "the one-minute reward waits";
        auto &first = onlineTime(g).model->Items.front();
        EXPECT_EQ(first.State, AppLogic::OnlineTimeRewardState::Unlocked);
        const auto cash = PlayGame::currency(cfg::Hearthold::GameCurrencyType::Cash);
        ASSERT_TRUE(onlineTime(g).TryClaimReard(first)); // the page's claim button
        EXPECT_EQ(PlayGame::currency(cfg::Hearthold::GameCurrencyType::Cash), cash + 150);
        g.frames(2);
        EXPECT_TRUE(PlayGame::shown("@redDot_OnlineTime")) << "the first claim opens a lucky drop";
        onlineTime(g).ViewOnlineRewardPage(); // the page opening
        g.frames(2);
        EXPECT_FALSE(PlayGame::shown("@redDot_OnlineTime"));
        EXPECT_EQ(onlineLoginDay(), 1);
    }
    struct Start {
        std::int64_t offset;
        int day;
        int claimedAtStart;
    };
    // A day later the ladder is fresh and its first reward is claimed again; a day back and today again keep
    // day 2 and that claim.
    for (const Start &s : {Start{kOnlineDay, 2, 0}, Start{0, 2, 1}, Start{kOnlineDay, 2, 1}}) {
        PlayGame g(folder.path, kOnlineStart + s.offset);
        ASSERT_TRUE(g.booted());
        g.frames(2);
        EXPECT_EQ(onlineLoginDay(), s.day) << s.offset;
        EXPECT_EQ(onlineTime(g).model->ClaimedRewardCount, s.claimedAtStart) << s.offset;
        if (s.claimedAtStart == 0) {
            g.wait(70);
            ASSERT_TRUE(onlineTime(g).TryClaimReard(onlineTime(g).model->Items.front()));
        }
    }
}

} // namespace

namespace onlinesignin {

using namespace play;

AppLogic::MonthSignInManager &signIn(PlayGame &g) { return *g.app().MonthSignInManager(); }

// A new player meets the sign-in at player level 3: the first day's free reward is claimed and kept, a new
// UTC day brings day 2 with a fresh online ladder, and setting the device clock back and forth replays no day.
TEST(Play, OnlineTimeAndSignInOpenInANewGameAndCountDaysByTheUtcDate) {
    PlayerFolder folder("signin");
    {
        PlayGame g(folder.path, kOnlineStart);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        g.wait(70);
        EXPECT_TRUE(PlayGame::shown("@redDot_OnlineTime"));
        ASSERT_TRUE(onlineTime(g).TryClaimReard(onlineTime(g).model->Items.front()));
        EXPECT_FALSE(PlayGame::shown("@_btnMonthSignIn")) << "locked below level 3";
        buildZone(g, 1006);
        upgradeFacility(g, 1006, 10061);
        ASSERT_TRUE(g.stepUntil(
            600, [] { return AppLogic::AccountManager::Instance()->GlobalPlayerLevel >= 3; }, "player level 3"));
        g.script("close-popups");
        g.frames(2);
        EXPECT_TRUE(PlayGame::shown("@_btnMonthSignIn"));
        EXPECT_TRUE(PlayGame::shown("@redDot_MonthSignIn")) << "day 1's free reward waits";
        auto &first = signIn(g).GetPeriod(1)->MonthSignInItemList.front().FreeModel;
        const auto cash = PlayGame::currency(cfg::Hearthold::GameCurrencyType::Cash);
        ASSERT_TRUE(signIn(g).ClaimReward(first)); // the cell's claim button
        EXPECT_EQ(PlayGame::currency(cfg::Hearthold::GameCurrencyType::Cash), cash + 100);
        EXPECT_EQ(signIn(g).DayCount(), 1);
        // The period's pass bought in the store opens the day's paid cell.
        PlayStore store;
        signIn(g).StartPurchasePremiumBattlePass();
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return signIn(g).IsPurchasedPeriodIAP(1); }, "the pass to be delivered"));
        EXPECT_EQ(store.bought, std::vector<std::string>{"com.hearthold.monthsignin1"});
        auto &paid = signIn(g).GetPeriod(1)->MonthSignInItemList.front().IAPModel;
        const auto diamonds = PlayGame::currency(cfg::Hearthold::GameCurrencyType::Diamond);
        ASSERT_TRUE(signIn(g).ClaimReward(paid));
        EXPECT_EQ(PlayGame::currency(cfg::Hearthold::GameCurrencyType::Diamond), diamonds + 10);
    }
    bool first = true;
    for (std::int64_t offset : {kOnlineDay, std::int64_t{0}, kOnlineDay}) {
        PlayGame g(folder.path, kOnlineStart + offset);
        ASSERT_TRUE(g.booted());
        g.frames(2);
        EXPECT_EQ(signIn(g).DayCount(), 2) << offset;
        const auto &day1 = signIn(g).GetPeriod(1)->MonthSignInItemList[0];
        const auto &day2 = signIn(g).GetPeriod(1)->MonthSignInItemList[1];
        EXPECT_EQ(day1.FreeModel.ClaimState, AppLogic::MonthSignClaimState::Claimed) << offset;
        EXPECT_EQ(day2.FreeModel.ClaimState, AppLogic::MonthSignClaimState::WaitClaimed) << offset;
        EXPECT_EQ(day2.IAPModel.ClaimState, AppLogic::MonthSignClaimState::WaitClaimed) << "the pass is kept";
        if (std::exchange(first, false)) {
            EXPECT_EQ(onlineTime(g).model->ClaimedRewardCount, 0) << "the ladder starts again";
            EXPECT_EQ(onlineTime(g).model->Items.front().State, AppLogic::OnlineTimeRewardState::Locked);
        }
    }
}

} // namespace onlinesignin
