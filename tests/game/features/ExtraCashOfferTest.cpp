#include "tests/game/features/OffersFixture.h"

namespace {

using namespace offerstest;

class ExtraCashOffer : public OffersTest {
public:
    ExtraCashOffer() { Start(); }
    AppLogic::AdditionalFeatureControllerExtraCash &cash() { return *offers.ExtraCashController(); }
    AppLogic::AdditionalFeatureControllerExtraExp &exp() { return *offers.ExtraExpController(); }
    std::int64_t Cash() { return Amount(GameCurrencyType::Cash); }
};

TEST_F(ExtraCashOffer, UnlocksAtItsPlayerLevelAndIsReady) {
    EXPECT_TRUE(offers.IsExtraCashUnlocked());
    EXPECT_EQ(cash().CurrentState, GameAdditionalFeatureState::WaitingTrigger);
}

// How long the offer rests depends on whether it was taken or refused, and on no-ads.
TEST_F(ExtraCashOffer, CoolsDownByHowItWasLeft) {
    struct Case {
        bool take, noAds;
        int seconds;
    } cases[] = {
        {true, false, settings().AdExtraCashTriggerSucceedCD},
        {false, false, settings().AdExtraCashTriggerFailedCD},
        {true, true, settings().AdExtraCashTriggerSucceedCDNoAd},
        {false, true, settings().AdExtraCashTriggerFailedCDNoAd},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "take " << c.take << " no-ads " << c.noAds);
        account.SetNoAds(c.noAds);
        cash().SetReady();
        ASSERT_EQ(cash().CurrentState, GameAdditionalFeatureState::WaitingTrigger);
        const std::int64_t before = Cash();
        if (c.take) {
            EXPECT_TRUE(cash().TriggerFeature());
            EXPECT_GT(Cash(), before);
            EXPECT_EQ(services.closed, 1);
            services.closed = 0;
        } else {
            cash().PostponeFeature();
            EXPECT_EQ(Cash(), before) << "a refusal pays nothing";
        }
        cash().Tick();
        EXPECT_EQ(cash().CurrentState, GameAdditionalFeatureState::CoolingDown);
        EXPECT_NEAR(cash().CDSecondsLeft(), c.seconds, 1.0);
    }
}

// No video to show: nothing is paid, the offer stays ready and the answer says so.
TEST_F(ExtraCashOffer, AnAdThatCannotBeShownPaysNothing) {
    services.adReady = false;
    const std::int64_t before = Cash();
    EXPECT_FALSE(cash().TriggerFeature());
    EXPECT_EQ(Cash(), before);
    EXPECT_EQ(cash().CurrentState, GameAdditionalFeatureState::WaitingTrigger);
}

// Inside its guide each offer pays at once without an ad and cools down at once; extra experience wants a
// signed tenant first and only shows the toast without one.
TEST_F(ExtraCashOffer, GuidePathsPayWithoutAnAdAndExtraExperienceWantsATenant) {
    services.running = {"大额现金", "大额经验"};
    const std::int64_t before = Cash();
    EXPECT_TRUE(cash().TriggerFeature());
    EXPECT_GT(Cash(), before);
    EXPECT_EQ(cash().CurrentState, GameAdditionalFeatureState::CoolingDown);

    exp().Tick();
    EXPECT_EQ(exp().CurrentState, GameAdditionalFeatureState::Locked) << "no tenant signed";
    EXPECT_FALSE(exp().TriggerFeature());
    EXPECT_EQ(services.noTenantTips, 1);
    services.tenantSigned = true;
    exp().Tick();
    ASSERT_EQ(exp().CurrentState, GameAdditionalFeatureState::WaitingTrigger);
    EXPECT_TRUE(exp().TriggerFeature());
    EXPECT_EQ(exp().CurrentState, GameAdditionalFeatureState::CoolingDown);
    EXPECT_NEAR(exp().CDSecondsLeft(), settings().AdExtraExpTriggerSucceedCD, 1.0);
    EXPECT_EQ(services.adsAsked, 0);
    EXPECT_EQ(services.closed, 2);
}

// Outside its guide extra experience is the ad's answer, and its refusal cools it down by no-ads or not.
TEST_F(ExtraCashOffer, ExtraExperienceFollowsItsAdAndItsRefusal) {
    services.tenantSigned = true;
    exp().Tick();
    services.adReady = false;
    EXPECT_FALSE(exp().TriggerFeature());
    EXPECT_EQ(exp().CurrentState, GameAdditionalFeatureState::WaitingTrigger);
    for (bool noAds : {false, true}) {
        account.SetNoAds(noAds);
        exp().SetReady();
        exp().PostponeFeature();
        EXPECT_EQ(exp().CurrentState, GameAdditionalFeatureState::CoolingDown);
        EXPECT_NEAR(exp().CDSecondsLeft(), noAds ? settings().AdExtraExpTriggerFailedCDNoAd : settings().AdExtraExpTriggerFailedCD, 1.0);
    }
}

// A minute of income times a factor between M and N, never below the level's minimum (each with its spread).
TEST_F(ExtraCashOffer, AmountFollowsTheIncomeAndTheLevelsMinimum) {
    const auto &row = *services.TargetLevelInfo();
    for (int i = 0; i < 20; ++i) {
        services.income = 0;
        const auto low = AppLogic::AdditionalFeatureControllerExtraCash::GetExtraCashAmount();
        EXPECT_GE(low, static_cast<std::int64_t>(row.MinimumAmountForExtraCash * 0.98) - 1);
        EXPECT_LE(low, static_cast<std::int64_t>(row.MinimumAmountForExtraCash * 1.02) + 1);
        services.income = 100000;
        const double high = static_cast<double>(AppLogic::AdditionalFeatureControllerExtraCash::GetExtraCashAmount());
        EXPECT_NEAR(high / (60.0 * row.ParamN * services.income), 1.0, 0.011);
    }
}

// The diamond purchase pays and grants together; short of diamonds it only opens the quick diamond page.
TEST_F(ExtraCashOffer, DiamondPurchasePaysAndGrantsOrChangesNothing) {
    const int cost = settings().AdExtraCashDiamondActiveCostAmount;
    account.CostCurrency(GameCurrencyType::Diamond,
                         static_cast<std::int32_t>(account.GetCurrencyLong(GameCurrencyType::Diamond) - (cost - 1)));
    const std::int64_t before = Cash();
    cash().DiamondDoFeature();
    EXPECT_EQ(services.quickDiamonds, std::vector<std::int64_t>{cost});
    EXPECT_EQ(Cash(), before);
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), cost - 1);

    account.AddCurrency(GameCurrencyType::Diamond, std::int32_t{1});
    cash().DiamondDoFeature();
    EXPECT_EQ(account.GetCurrencyLong(GameCurrencyType::Diamond), 0);
    EXPECT_GT(Cash(), before);
    EXPECT_EQ(services.adsAsked, 0) << "diamonds take the place of the video";
}

// Every offer's saved state comes back as it was, those without a controller yet included; the cool-down
// itself is not saved, so a later start offers it again.
TEST_F(ExtraCashOffer, SaveKeepsEveryOffersStateAndForgetsTheCoolDown) {
    GameRecord in;
    auto &r = in.GameAdditionalFeatureSystemRecord;
    r.ExtraCashRecord = {{}, 1767225000.5, true, true, 3, 1767224000.25};
    r.ExtraExpRecord = {{}, 1767223000.75, true, false};
    r.ShopDiamondTriggerCountInDay = 2;
    GameAdditionalFeatureManager later;
    later.Load(in);
    later.Init();
    GameRecord out;
    later.Save(out);
    EXPECT_EQ(out.GameAdditionalFeatureSystemRecord, r);
    EXPECT_EQ(later.ExtraCashController()->CurrentState, GameAdditionalFeatureState::WaitingTrigger);

    later.ResetOnDayPass();
    later.Save(out);
    EXPECT_EQ(out.GameAdditionalFeatureSystemRecord.ShopDiamondTriggerCountInDay, 0);
    EXPECT_EQ(out.GameAdditionalFeatureSystemRecord.ExtraCashRecord.ShopTriggerTimesInDay, 0);
}

} // namespace
