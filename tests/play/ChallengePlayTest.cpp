// The first-day challenge as a new player meets it: open from the first start, a rewarded ad counts toward its
// goals once, and its period follows the UTC clock without replaying when the device clock goes back. The
// turntable half of this scenario comes with the turntable; the challenge's entry view with its pages.
#include "PlayGame.h"

#include "game/liveops/FirstDayChallengeManager.h"

#include "engine/sdk/StandIns.h"

#include <gtest/gtest.h>

namespace challengeplay {

using namespace play;

constexpr std::int64_t kChallengeStart = 1767225600 + 10 * 3600; // 10:00 UTC
constexpr std::int64_t kChallengeHour = 3600;

AppLogic::FirstDayChallengeManager &challenge(PlayGame &g) { return *g.app().FirstDayChallengeManager(); }

TEST(Play, TurntableAndChallengeTheChallengeCountsAnAdOnceAndKeepsItsPeriodWhenTheClockGoesBack) {
    PlayerFolder folder("challenge");
    {
        PlayGame g(folder.path, kChallengeStart);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        EXPECT_TRUE(challenge(g).IsOpen()) << "open from a new game's level";
        const auto diamonds = PlayGame::currency(cfg::Hearthold::GameCurrencyType::Diamond);
        ASSERT_TRUE(challenge(g).TryClaimReward(1)); // the goal cell's claim: no ad needed
        EXPECT_EQ(PlayGame::currency(cfg::Hearthold::GameCurrencyType::Diamond), diamonds + 10);
        EXPECT_FALSE(challenge(g).TryClaimReward(2)) << "needs an ad";
    }
    {
        // An hour later the offline page offers its ad; the network reports the reward twice.
        PlayGame g(folder.path, kChallengeStart + kChallengeHour);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::OfflineEarningsPage); }, "the offline page"));
        engine::sdk::FakeRewardedAds::ShowScript twice;
        twice.rewards = 2;
        engine::sdk::standins().ads.shows.push_back(twice);
        g.tap("AdBtn");
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return challenge(g).WatchedAdCount > 0; }, "the ad to count"));
        g.wait(2);
        EXPECT_EQ(challenge(g).WatchedAdCount, 1) << "one ad counts once";
        EXPECT_TRUE(challenge(g).TryClaimReward(2));
    }
    {
        PlayGame back(folder.path, kChallengeStart - kChallengeHour); // two hours back
        ASSERT_TRUE(back.booted());
        EXPECT_EQ(challenge(back).CurrentRound(), 0);
        EXPECT_EQ(challenge(back).WatchedAdCount, 1);
        EXPECT_TRUE(challenge(back).CheckRewardIsClaimed(2));
        EXPECT_FALSE(challenge(back).TryClaimReward(2)) << "claimed once";
    }
    PlayGame next(folder.path, kChallengeStart + 26 * kChallengeHour);
    ASSERT_TRUE(next.booted());
    EXPECT_EQ(challenge(next).CurrentRound(), 1);
    EXPECT_EQ(challenge(next).WatchedAdCount, 0);
    EXPECT_TRUE(challenge(next).IsOpen());
}

} // namespace challengeplay
