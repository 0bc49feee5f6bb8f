// The contract page on its sample template: the fee and its buff layers, the day's ad signings, the guide's
// free signing, the seal that closes both pages, and a refused SetData.
#include "ListingFixture.h"

#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/events/EventBus.h"

#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"

#include <gtest/gtest.h>

namespace listingtest {
namespace {

// Reaches the contract page through the listing: setup lists tenants 1 and 2, opens the listing,
// taps its sign button and keeps the page that comes up. Tests then call the page's handlers
// directly and read its widgets, the tenant model and the calls recorded by the fake. A test that
// changes a buff, an ad count or the guide flag calls SetData again before it reads the widgets.
class TenantContractPageTest : public ::testing::Test {
public:
    // gtest builds a new fixture for each test, so wallet, signings and used ads do not carry over
    // from one test to the next.
    ListingWorld w;
    ContractPage *page = nullptr;
    void SetUp() override {
        w.List({1, 2});
        w.Open();
        w.Listing()->OnClick_Sign();
        page = w.Contract();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use page without
        // their own null check.
        ASSERT_NE(page, nullptr);
    }
    // Looks at the whole parent chain, so a widget under a hidden parent counts as off. A null
    // component also gives false.
    static bool On(engine::Component *c) { return c && c->gameObject().activeInHierarchy(); }
    engine::GameObject *Fee(const std::string &layer) { return page->Obj("MainLayer/BtnRoot/BtnCurrencyPurchase/" + layer); }
    std::string FeeText(const std::string &path) {
        return ListingWorld::Txt(page->W<engine::Text>("MainLayer/BtnRoot/BtnCurrencyPurchase/@_rectBuffCostLayer/" + path));
    }
};
using TenantContractPage = TenantContractPageTest;

// The model's fee is compared with the text rather than a fixed figure, which leaves the size of
// the discount open.
TEST_F(TenantContractPage, TheFeeShowsOnceWithoutTheBuffAndBothWaysWithIt) {
    EXPECT_EQ(ListingWorld::Txt(page->textSingleCurrencyValue.get()), "1000");
    EXPECT_TRUE(ListingWorld::On(Fee("@_rectNoBuffCostLayer")));
    EXPECT_FALSE(ListingWorld::On(Fee("@_rectBuffCostLayer")));
    // The period the settlement runs at, not the tenant table's own figure.
    EXPECT_EQ(ListingWorld::Txt(page->InComeDesc.get()), "every <color=#61A579>5</color>");
    // rfind with position 0 matches only at the very start, so this pins the opening colour tag
    // and leaves the rest of the text free.
    EXPECT_EQ(ListingWorld::Txt(page->RentDesc.get()).rfind("<color=#61A579>", 0), 0u);

    // The buff arrives after setup has filled the page, so SetData has to run again before the two
    // layers are read.
    w.tm.OnTenantBuffValueChange(cfg::Hearthold::TenantBuffType::SignRenewCost, 0, 30);
    page->SetData(w.room, &w.model(1));
    EXPECT_FALSE(ListingWorld::On(Fee("@_rectNoBuffCostLayer")));
    EXPECT_TRUE(ListingWorld::On(Fee("@_rectBuffCostLayer")));
    EXPECT_EQ(FeeText("@_txtNormalPropertyValue"), "1000");
    EXPECT_EQ(FeeText("@_txtBuffPropertyValue"), std::to_string(w.model(1).SigningFee().Num));
    // Without this check the test would also pass if the buff changed nothing and both texts read
    // 1000.
    EXPECT_LT(w.model(1).SigningFee().Num, 1000);
}

TEST_F(TenantContractPage, TheFeeLookFollowsAnyCurrencyChange) {
    EXPECT_FALSE(ListingWorld::On(page->normalBg.get()));
    EXPECT_TRUE(ListingWorld::On(page->greyBg.get()));
    // The wallet is written directly, so the page can learn of it only from the event below. The
    // amount equals the fee of 1000, which pins the edge: an exact match is affordable.
    w.account.wallet[GameCurrencyType::Cash] = 1000;
    // Left as constructed, with no currency named, so the page has to refresh without being told
    // which one changed.
    AppLogic::CurrencyChangedEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
    EXPECT_TRUE(ListingWorld::On(page->normalBg.get()));
    EXPECT_FALSE(ListingWorld::On(page->greyBg.get()));
}

TEST_F(TenantContractPage, TheDaysAdSigningsCountDownAndThenTheNoAdsButtonShowsTheWait) {
    // Two signings by ad are recorded out of three, so the text reads 1/3: it counts the ads left,
    // not the ads used.
    w.tm.OnContractWatchAdsUp(101);
    w.tm.OnContractWatchAdsUp(101);
    page->SetData(w.room, &w.model(1));
    EXPECT_EQ(ListingWorld::Txt(page->use_times.get()), "1/3");
    EXPECT_TRUE(On(page->adEventBtn.get()));
    EXPECT_FALSE(On(page->noAdsBtn.get()));

    // The tap only asks for the ad. The fake keeps the reward callback, and calling it below
    // stands for the ad having been watched to the end; the signing happens there.
    page->OnAdEventTriggered();
    ASSERT_TRUE(w.fake.adReward);
    w.fake.adReward();
    EXPECT_TRUE(w.model(1).IsSignedDevZone());
    // The reward used the third ad of three, so none is left.
    EXPECT_FALSE(w.tm.CheckIsWatchAdsNumsLeft(101));
    w.h.step(1);
    EXPECT_FALSE(On(page->adEventBtn.get()));
    EXPECT_TRUE(On(page->noAdsBtn.get()));
    EXPECT_EQ(ListingWorld::Txt(page->noAdsText.get()), "3600s");
    EXPECT_EQ(ListingWorld::Txt(page->nextday_cd.get()), "reset 3600s/00");
    page->OnNoAdsBtn();
    EXPECT_EQ(w.fake.count("toast ads in 3600s 1234"), 1);
}

TEST_F(TenantContractPage, ARefusedAdSigningUsesNoAdAndStartsNoSeal) {
    page->OnAdEventTriggered();
    ASSERT_TRUE(w.fake.adReward);
    auto &other = w.zone(3000);
    // The signing lands between the ad's start and its reward, so the reward callback has to look
    // at the tenant's state again.
    w.sign(1, other); // signed elsewhere while the ad played
    w.fake.adReward();
    EXPECT_EQ(w.tm.GetTenantSignClickTimes(101), 0);
    EXPECT_FALSE(page->IsSealing());
    // Longer than the second a seal takes, so a seal started by mistake would have closed the page
    // by now.
    w.h.stepFor(1.5);
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::TenantContractPage));
    page->OnBtnCurrencyPurchase();
    EXPECT_EQ(w.fake.soundCount("sfx_ui_tenant_sign_seal"), 0) << "a signed tenant cannot be signed again";
}

TEST_F(TenantContractPage, AfterSigningBothPagesCloseOnceASecondLaterAndTapsWaitMeanwhile) {
    EXPECT_FALSE(page->SignContractAnim->gameObject().activeSelf());
    EXPECT_FALSE(page->MaskBlock->activeSelf()) << "the seal's start state";
    EXPECT_FLOAT_EQ(page->targetImage->transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(page->targetImage->color.a, 0.f);
    EXPECT_FLOAT_EQ(page->shineEffect->factor(), 0.f);
    w.account.wallet[GameCurrencyType::Cash] = 1000;
    page->OnBtnCurrencyPurchase();
    EXPECT_TRUE(w.model(1).IsSignedDevZone());
    // The fee of 1000 is taken once from a wallet of 1000.
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 0);
    EXPECT_TRUE(page->IsSealing());
    EXPECT_TRUE(page->SignContractAnim->gameObject().activeSelf());
    // The close, free and fee buttons are all tapped while the seal runs. The counts at the end of
    // the test show that none of them had an effect.
    page->OnClick_Close();
    page->OnBtnTutorialFreeClick();
    page->OnBtnCurrencyPurchase();
    // 0.9 s and then 0.3 s more bracket the one second: both pages are still open at 0.9 and
    // closed at 1.2.
    w.h.stepFor(0.9);
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::TenantContractPage));
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::TenantApplicationListPage));
    w.h.stepFor(0.3);
    // One call closes both pages together, so the contract page has no close entry of its own.
    EXPECT_EQ(w.fake.count("close TenantApplicationListPage with TenantContractPage"), 1);
    EXPECT_EQ(w.fake.count("close TenantContractPage"), 0) << "the close tap during the seal did nothing";
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::TenantContractPage));
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::TenantApplicationListPage));
    EXPECT_EQ(w.fake.soundCount("sfx_ui_tenant_sign_seal"), 1);
}

TEST_F(TenantContractPage, AnUnaffordableFeeSignsNothingAndClosingReturnsToTheListing) {
    page->OnBtnCurrencyPurchase();
    EXPECT_FALSE(w.model(1).IsSignedDevZone());
    EXPECT_FALSE(page->IsSealing());
    // The back event returns false although it does close the page.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::TenantContractPage));
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::TenantApplicationListPage));
}

TEST_F(TenantContractPage, DuringAGuideOnlyTheFreeButtonIsOfferedAndItSigns) {
    // The flag is raised after setup has filled the page, so the buttons change only with the
    // SetData that follows.
    w.fake.guide = true;
    page->SetData(w.room, &w.model(1));
    EXPECT_TRUE(On(page->btnTutorialFree.get()));
    EXPECT_FALSE(On(page->btnCurrencyPurchase.get()));
    w.h.step(1);
    EXPECT_FALSE(On(page->adEventBtn.get()));
    page->OnBtnTutorialFreeClick();
    // No cash was put in the wallet here, so the free button signs without the fee.
    EXPECT_TRUE(w.model(1).IsSignedDevZone());
    EXPECT_TRUE(page->IsSealing());
}

TEST_F(TenantContractPage, SetDataWithoutARoomOrTenantLogsAndLeavesAPageThatCloses) {
    // Each pair lacks one of the two arguments, so both halves of the null check are covered.
    for (auto [room, tenant] : {std::pair<AppLogic::ITenantZone *, AppLogic::TenantModel *>{nullptr, &w.model(1)},
                                std::pair<AppLogic::ITenantZone *, AppLogic::TenantModel *>{w.room, nullptr}}) {
        // Each round ends by closing the page, so the pointer is taken anew at the start of the
        // next.
        page = dynamic_cast<ContractPage *>(w.pages.ui->OpenPage(UIPageId::TenantContractPage, false));
        page->SetData(room, tenant);
        EXPECT_EQ(w.h.log().texts(engine::LogLevel::Error).back(), "SetData failed: devZoneModel or tenantModel is null");
        EXPECT_FALSE(page->IsFilled());
        EXPECT_FALSE(On(page->btnCurrencyPurchase.get()));
        EXPECT_FALSE(On(page->btnTutorialFree.get()));
        w.h.step(2);
        EXPECT_FALSE(On(page->adEventBtn.get()));
        page->OnBtnTutorialFreeClick();
        page->OnNoAdsBtn();
        EXPECT_FALSE(page->IsSealing());
        page->OnClick_Close();
        EXPECT_FALSE(w.pages.IsOpen(UIPageId::TenantContractPage));
    }
    // Covers both rounds: the no-ads tap, which shows a toast on a filled page, stays silent on an
    // unfilled one.
    EXPECT_EQ(w.fake.count("toast"), 0);
}

} // namespace
} // namespace listingtest
