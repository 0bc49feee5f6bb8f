// The shop's daily diamond gift and its extra-cash ad.
#include "tests/game/features/OffersFixture.h"

namespace {

using namespace offerstest;

class ShopOffers : public OffersTest {
public:
    ShopOffers() { Start(); }
    AppLogic::AdditionalFeatureControllerShopDiamond &gift() { return *offers.ShopDiamondController(); }
    AppLogic::AdditionalFeatureControllerShopExtraCash &shopCash() { return *offers.ShopExtraCashController(); }
};

// The gift pays once a day without an ad; a new day readies it again while the shop's extra-cash cool-down
// runs on with its count of the day back at 0.
TEST_F(ShopOffers, TheGiftPaysOnceADayAndANewDayReadiesIt) {
    const std::int64_t diamonds = Amount(GameCurrencyType::Diamond);
    EXPECT_TRUE(gift().TriggerFeature());
    EXPECT_EQ(Amount(GameCurrencyType::Diamond), diamonds + settings().AdShopExtraDiamond);
    EXPECT_EQ(gift().CurrentState, GameAdditionalFeatureState::CoolingDown);
    EXPECT_FALSE(gift().TriggerFeature());
    EXPECT_EQ(Amount(GameCurrencyType::Diamond), diamonds + settings().AdShopExtraDiamond);
    EXPECT_EQ(services.adsAsked, 0);

    ASSERT_TRUE(shopCash().TriggerFeature());
    ASSERT_EQ(shopCash().CurrentState, GameAdditionalFeatureState::CoolingDown);
    OfferEvents events;
    offers.ResetOnDayPass();
    EXPECT_EQ(gift().CurrentState, GameAdditionalFeatureState::WaitingTrigger);
    EXPECT_EQ(events.count(GameAdditionalFeatureId::ShopDiamond, GameAdditionalFeatureState::WaitingTrigger), 1);
    EXPECT_EQ(offers.ShopExtraCashTriggeredTimes(), 0);
    shopCash().Tick();
    EXPECT_EQ(shopCash().CurrentState, GameAdditionalFeatureState::CoolingDown);
}

// The refusal follows one daily cap and the shop's count shows the other: with 3 and 5 the fourth use is
// refused while the shop still shows 2 of 5 left. A use counts from the ad's start, paid or not.
TEST_F(ShopOffers, TheTwoCapsAndAUseCountedAtTheAdsStart) {
    mutableSettings().AdExtraCashTriggerFromShopMaxTimesInDay = 3;
    mutableSettings().AdShopExtraCashMaxTriggerTimesInDay = 5;
    shopCash().FeatureCD = 0;
    const std::int64_t cash = Amount(GameCurrencyType::Cash);
    EXPECT_TRUE(shopCash().TriggerFeature());
    EXPECT_TRUE(shopCash().TriggerFeature());
    services.adPays = false;
    EXPECT_TRUE(shopCash().TriggerFeature());
    EXPECT_EQ(Amount(GameCurrencyType::Cash), cash + 200) << "100 cash a paid use";
    EXPECT_FALSE(shopCash().TriggerFeature());
    EXPECT_EQ(services.adsAsked, 3);
    EXPECT_EQ(offers.ShopExtraCashMaxTriggeredTimes() - offers.ShopExtraCashTriggeredTimes(), 2);
}

// Below its unlock level shop extra cash is locked; a video that cannot be shown counts nothing.
TEST_F(ShopOffers, LockedBelowItsLevelAndNothingCountedWithoutAVideo) {
    account.GlobalPlayerLevel = settings().AdShopExtraCashUnlockLevel - 1;
    shopCash().Tick();
    EXPECT_EQ(shopCash().CurrentState, GameAdditionalFeatureState::Locked);
    services.adReady = false;
    EXPECT_FALSE(shopCash().TriggerFeature());
    EXPECT_EQ(offers.ShopExtraCashTriggeredTimes(), 0);
}

} // namespace
