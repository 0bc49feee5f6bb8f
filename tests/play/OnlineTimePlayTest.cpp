// Online-time rewards as a new player meets them: a minute of play lights the top bar's online button, the
// first ladder reward pays its cash, and only a new UTC day starts the ladder again; setting the device
// clock back and forth replays no day.
#include "PlayGame.h"

#include "game/account/AccountManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"

#include <gtest/gtest.h>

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
