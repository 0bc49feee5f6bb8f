// The offline-earnings ad button's looks, press and reward over a recording host.
#include "game/platform/settings/OfflineEarningsAdButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AppLogic;

namespace {

// Logs each call as text in one list, so a test can check both what the button logic asks for and
// in which order.
struct Host final : IOfflineEarningsAdHost {
    // The multiplier: with the base of 1500 the logic announces 1500 * 2 = 3000.
    std::int32_t offlineAD = 2;
    std::int64_t base = 1500;
    bool rewardAtOnce = false; // a player without ads
    std::vector<std::string> calls;
    // Holds the reward until a test runs it, which stands for an ad watched to its end.
    std::function<void()> pendingReward;
    std::int32_t OfflineAD() override { return offlineAD; }
    std::int64_t BaseCashIncome() override { return base; }
    void TryPopCashLimitMessagePage(std::int64_t reward, std::function<void()> onConfirm) override {
        calls.push_back("cashLimit " + std::to_string(reward));
        // Confirms at once, so the ad step follows directly in the log.
        onConfirm();
    }
    void TryCallAdEvent(std::function<void()> onReward) override {
        calls.push_back("ad");
        if (rewardAtOnce)
            onReward();
        else
            pendingReward = std::move(onReward);
    }
    void SetDelayTakeOfflineEarnings(bool delay) override { calls.push_back(delay ? "delay" : "noDelay"); }
    void PublishClaimed() override { calls.push_back("claimed"); }
    void SettlementOfflineEarnings(std::int32_t m) override { calls.push_back("settle x" + std::to_string(m)); }
};

TEST(OfflineEarningsAdButton, EachStateShowsItsLookAndTheMultiplier) {
    struct Case {
        AdEventState state;
        bool loading, watch, icon, fill;
    };
    for (Case c :
         {Case{AdEventState::Ready, false, true, true, false}, Case{AdEventState::SDKLoading, true, false, true, false},
          Case{AdEventState::NoAds, false, true, false, true},
          Case{AdEventState::AdTicket, false, false, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        auto looks = OfflineEarningsAdButtonLogic::LooksFor(c.state, 2);
        // The multiplier becomes a percentage, 2 giving 200, and the text is the same in all four
        // states.
        EXPECT_EQ(looks.DiscountText, "x200%");
        EXPECT_EQ(looks.LoadingShown, c.loading);
        EXPECT_EQ(looks.WatchShown, c.watch);
        EXPECT_EQ(looks.AdIconShown, c.icon);
        EXPECT_EQ(looks.NoAdsLabelFillsButton, c.fill);
    }
}

TEST(OfflineEarningsAdButton, WithoutAdsAPressSettlesAtOnceWithTheMultiplier) {
    Host host;
    host.rewardAtOnce = true;
    EXPECT_TRUE(OfflineEarningsAdButtonLogic::Press(AdEventState::NoAds, host));
    // The delay is lifted and the claim published before the settlement, which receives the
    // multiplier and not the 3000.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"cashLimit 3000", "ad", "noDelay", "claimed", "settle x2"}));
}

TEST(OfflineEarningsAdButton, ALoadingPressDoesNothingAndTheOtherStatesGoToTheAdPoint) {
    Host host;
    // False reports a press that did nothing; even the cash limit page stays closed.
    EXPECT_FALSE(OfflineEarningsAdButtonLogic::Press(AdEventState::SDKLoading, host));
    EXPECT_TRUE(host.calls.empty());
    for (auto state : {AdEventState::Ready, AdEventState::AdTicket}) {
        // Both states share one host, so the log is emptied first.
        host.calls.clear();
        EXPECT_TRUE(OfflineEarningsAdButtonLogic::Press(state, host));
        EXPECT_EQ(host.calls, (std::vector<std::string>{"cashLimit 3000", "ad"})) << "nothing paid before the ad";
    }
    // Each press replaces the stored reward, so this one comes from the AdTicket press. Only now
    // is anything paid.
    host.pendingReward();
    EXPECT_EQ(host.calls.back(), "settle x2");
}

TEST(OfflineEarningsAdButton, ABaseIncomeOfZeroStillOffersTheAd) {
    Host host;
    host.base = 0;
    // 0 * 2 is still passed on as a reward of 0; the logic does not treat an empty income as a
    // reason to stop.
    EXPECT_TRUE(OfflineEarningsAdButtonLogic::Press(AdEventState::Ready, host));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"cashLimit 0", "ad"}));
}

} // namespace
