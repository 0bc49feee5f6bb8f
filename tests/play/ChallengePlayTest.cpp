// The first-day challenge and the turntable as a new player meets them: both open from the first start; a
// rewarded ad counts toward the challenge's goals once, the wheel spins free, by ad and by diamonds from its
// top-bar button's roads, and both keep their schedule without replaying when the device clock goes back. The
// challenge's entry view and the turntable page come with their pages.
#include "PlayGame.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/TurntableItemInfo.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/TurntableManager.h"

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

AppLogic::TurntableManager &wheel(PlayGame &g) { return *g.app().TurntableManager(); }

bool wheelStands() {
    auto *holder = engine::world().find("LevelArt_TurntableWheel");
    return holder && holder->activeInHierarchy();
}

// A spin button's tap (the road the page's buttons take); an ad spin waits for its video's reward. The slot's
// currency grant, none for an item or a refused spin.
using Way = AppLogic::TurntableManager::SpinWay;
struct Spun {
    bool spun = false;
    std::string why;
    std::optional<cfg::Hearthold::GameCurrencyNum> currency;
};
Spun spin(PlayGame &g, Way way) {
    const std::int32_t ads = wheel(g).AdsWatchNum();
    auto out = wheel(g).RequestSpin(way);
    if (out.adStarted && g.stepUntil(600, [&] { return wheel(g).AdsWatchNum() != ads; }, "the ad spin's reward")) {
        out.spun = true;
        out.result = wheel(g).LastSpin();
    }
    Spun s{out.spun, out.why, std::nullopt};
    if (const auto &slot = out.result.turntableRewardData; out.spun && slot && slot->Reward)
        s.currency = slot->Reward->GameCurrencyReward;
    return s;
}

TEST(Play, TurntableAndChallengeTheWheelSpinsFromANewGameAndKeepsItsCycleWhenTheClockGoesBack) {
    using cfg::Hearthold::GameCurrencyType;
    PlayerFolder folder("turntable");
    {
        PlayGame g(folder.path, kChallengeStart);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        EXPECT_TRUE(PlayGame::shown("TurntableRoot")) << "the top bar's turntable button";
        EXPECT_TRUE(wheelStands()) << "the wheel in level 101";
        EXPECT_EQ(wheel(g).CurrentPhase, AppLogic::TurntablePhase::Running);
        // The draw is fixed on the first slot: a box's own draw would pay diamonds the check does not count.
        wheel(g).RandomIntSource = [](std::int32_t min, std::int32_t) { return min; };

        // The free spin pays what its slot holds.
        const auto cash = PlayGame::currency(GameCurrencyType::Cash);
        const auto diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        const Spun free = spin(g, Way::Free);
        ASSERT_TRUE(free.spun) << free.why;
        if (const auto &c = free.currency; c && c->Type == GameCurrencyType::Cash) {
            EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash + static_cast<std::int64_t>(c->Num));
        } else if (c && c->Type == GameCurrencyType::Diamond) {
            EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + static_cast<std::int64_t>(c->Num));
        }
        EXPECT_EQ(spin(g, Way::Free).why, "no free spin left");

        // An ad spin: the video plays, the spin and the challenge count it once.
        const auto adsBefore = challenge(g).WatchedAdCount;
        EXPECT_TRUE(spin(g, Way::Ad).spun);
        g.wait(1);
        EXPECT_EQ(wheel(g).AdsWatchNum(), 1);
        EXPECT_EQ(challenge(g).WatchedAdCount, adsBefore + 1);

        const auto before = PlayGame::currency(GameCurrencyType::Diamond);
        const Spun paid = spin(g, Way::Diamond);
        ASSERT_TRUE(paid.spun) << paid.why;
        const auto &got = paid.currency;
        const std::int64_t gain = got && got->Type == GameCurrencyType::Diamond ? static_cast<std::int64_t>(got->Num) : 0;
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), before - 20 + gain);
        EXPECT_EQ(wheel(g).GetTurntableWheelCount(), 3);
    }
    {
        PlayGame back(folder.path, kChallengeStart - 2 * kChallengeHour);
        ASSERT_TRUE(back.booted());
        back.script("close-popups");
        EXPECT_EQ(wheel(back).GetTurntableWheelCount(), 3) << "the cycle and its spins are kept";
        EXPECT_EQ(wheel(back).RunningWheel()->TurntableGroupStartTimestamp, kChallengeStart);
        EXPECT_EQ(wheel(back).CurrentPhase, AppLogic::TurntablePhase::None);
        EXPECT_FALSE(spin(back, Way::Diamond).spun) << "closed until the cycle's start";
        EXPECT_FALSE(wheelStands()) << "closed until its start";
    }
    PlayGame next(folder.path, kChallengeStart + 25 * kChallengeHour);
    ASSERT_TRUE(next.booted());
    next.script("close-popups");
    EXPECT_EQ(challenge(next).CurrentRound(), 1);
    EXPECT_EQ(wheel(next).GetTurntableWheelCount(), 3) << "the week's cycle runs on";
    EXPECT_EQ(wheel(next).FreeUseWheelCount(), 1);
    EXPECT_EQ(wheel(next).CurrentPhase, AppLogic::TurntablePhase::Running);
    EXPECT_TRUE(wheelStands());
}

} // namespace challengeplay
