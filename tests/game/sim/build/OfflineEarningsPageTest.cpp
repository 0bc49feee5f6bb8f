/*
 * Checks the offline earnings page: its live numbers, the price of the diamond claim and the exact
 * calls made by each way of leaving it. The fixture fills fake.offline before the page opens, and
 * tests then change it and let the page read it again through a frame or RefreshLive. The plain,
 * ad and diamond claims ask for one, two and three times the base income. Since whole call lists
 * are compared, both the order and the absence of further calls count.
 */
#include "tests/game/sim/build/BuildFixture.h"

#include "game/sim/build/OfflineEarningsPage.h"

namespace buildtest {
namespace {

class OfflinePageTest : public BuildPagesTest {
public:
    OfflinePageTest() {
        pageObject = add(root, "OfflineEarningsPage");
        pageObject->setActive(false);
        page = pageObject->addComponent<AppLogic::OfflineEarningsPage>();
        page->txtAwayTime = comp<engine::Text>(pageObject, "Away");
        page->txtBarTime = comp<engine::Text>(pageObject, "Bar");
        page->txtBaseAmount = comp<engine::Text>(pageObject, "Base");
        page->txtAdAmount = comp<engine::Text>(pageObject, "AdAmount");
        page->txtAdMultiple = comp<engine::Text>(pageObject, "AdMultiple");
        page->sliderAway = comp<engine::Slider>(pageObject, "SliderAway");
        page->sliderCap = comp<engine::Slider>(pageObject, "SliderCap");
        price = comp<engine::Text>(pageObject, "页面主内容/@_btnDiamond/@_txtDiamondPrice");
        missed = add(pageObject, "页面主内容/@_rectMissed");
        missedMoney = comp<engine::Text>(pageObject, "页面主内容/@_rectMissed/@_txtMissedMoney");
        add(pageObject, "页面主内容/@_rectMissedLimit");
        add(pageObject, "页面主内容/@_rectCapProgress");
        auto *adObject = add(pageObject, "Ad");
        adObject->setActive(false);
        adBtn = adObject->addComponent<AppLogic::OfflineEarningsPageADBtn>();
        adBtn->btn = comp<engine::Button>(adObject, "Click");
        adBtn->goWatch = add(adObject, "Watch");
        adBtn->goLoading = add(adObject, "Loading");
        adBtn->adIcon = add(adObject, "Watch/AdIcon");
        adBtn->txtMultiple = comp<engine::Text>(adObject, "Multiple");
        adObject->setActive(true);
        page->adBtn = adBtn;
        // Base income 1000, one hour away and a cap of two hours. This is set before the page
        // becomes active and opens, so the first numbers already come from it.
        fake.offline = {1000, 3600, 3600, 7200};
        pageObject->setActive(true);
        page->OnCreate();
        page->OnOpenAfter();
        fake.calls.clear();
    }
    ~OfflinePageTest() override { pageObject->setActive(false); }

    engine::GameObject *pageObject = nullptr, *missed = nullptr;
    engine::Text *price = nullptr, *missedMoney = nullptr;
    AppLogic::OfflineEarningsPage *page = nullptr;
    AppLogic::OfflineEarningsPageADBtn *adBtn = nullptr;
};
using OfflineEarningsPage = OfflinePageTest;

TEST_F(OfflineEarningsPage, TheDiamondPriceIsNeverBelowTwo) {
    struct Case {
        double seconds;
        float perMinute;
        int max, price;
    };
    // Minutes times the rate, limited by the maximum, then raised to 2: 3600 s is 60 x 0.1 = 6,
    // and 200000 s would be about 333 but stops at 100. The floor is applied last, so it wins even
    // over a maximum of 1 or 0.
    const Case cases[] = {{30, 0.1f, 100, 2}, {3600, 0.1f, 100, 6}, {36000, 0.1f, 100, 60},
                          {200000, 0.1f, 100, 100}, {36000, 0.1f, 1, 2}, {3600, 1, 0, 2}};
    for (const Case &c : cases)
        EXPECT_EQ(AppLogic::OfflineEarningsPage::DiamondPrice(c.seconds, c.perMinute, c.max), c.price)
            << c.seconds << " " << c.max;
    EXPECT_EQ(AppLogic::OfflineEarningsPage::FormatDuration(90061), "01:01:01"); // the day is not shown
}

TEST_F(OfflineEarningsPage, TheNumbersAreReadAgainEachFrame) {
    EXPECT_EQ(page->txtAwayTime->text, "01:00:00");
    EXPECT_EQ(price->text, "6");
    EXPECT_EQ(page->txtAdMultiple->text, "200%");
    EXPECT_EQ(adBtn->txtMultiple->text, "x200%");
    fake.offline.offlineTime = 7200;
    // One frame without a call to the page is enough: 120 minutes x 0.1 gives 12, and need_diamond
    // has to move along with the text.
    h.step(1);
    EXPECT_EQ(page->txtAwayTime->text, "02:00:00");
    EXPECT_EQ(price->text, "12");
    EXPECT_EQ(page->need_diamond, 12);
}

TEST_F(OfflineEarningsPage, AnAbsenceAboveTheCapFillsTheAwaySliderAndOwnedBuffsHideTheMissedPart) {
    // The absence of 20000 s is far above the cap of 7200 s. All the employee time is already
    // owned, so nothing could be gained, and the bar ends at the cap.
    fake.offline = {1000, 7200, 20000, 7200};
    fake.employeeAll = 3600;
    fake.employeeOwned = 3600;
    page->RefreshLive();
    EXPECT_FALSE(missed->activeSelf());
    EXPECT_FLOAT_EQ(page->sliderAway->value(), 1);
    EXPECT_EQ(page->txtBarTime->text, "02:00:00");

    // An hour of employee offline time not bought yet: the bar grows by it and the missed cash is shown.
    fake.employeeOwned = 0;
    // The unowned 3600 s lengthen the bar to 7200 + 3600 = 10800 s, so both sliders drop to two
    // thirds. The missed cash is that hour at the same rate, 3600 x 1000 / 7200 = 500.
    page->RefreshLive();
    EXPECT_TRUE(missed->activeSelf());
    EXPECT_EQ(page->txtBarTime->text, "03:00:00");
    EXPECT_NEAR(page->sliderAway->value(), 7200.f / 10800, 1e-5);
    EXPECT_NEAR(page->sliderCap->value(), 7200.f / 10800, 1e-5);
    EXPECT_EQ(missedMoney->text, AppLogic::FormatUtility::FormatDiamond(3600 * 1000 / 7200));
}

TEST_F(OfflineEarningsPage, TooFewDiamondsOpenTheQuickPageAndPayNothing) {
    // One less than the price of 6; further down exactly 6 is enough.
    fake.diamonds = 5;
    page->OnDiamondClick();
    EXPECT_TRUE(fake.Has("quick diamond 6"));
    EXPECT_EQ(fake.Count("toast General_Req_Diamond"), 1);
    EXPECT_EQ(fake.Count("pay"), 0);
    EXPECT_EQ(fake.Count("settle"), 0);

    fake.diamonds = 6;
    fake.calls.clear();
    page->OnDiamondClick();
    // The cash limit is consulted with 3 x 1000 before the diamonds are paid, and the settlement
    // follows the payment.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"cash limit 3000", "pay 6", "delay 0", "operation 1", "settle 3",
                                                    "gem 钻石购买离线收益 6"}));
}

TEST_F(OfflineEarningsPage, TheClaimsAndLater) {
    struct Case {
        const char *name;
        std::function<void(AppLogic::OfflineEarningsPage &)> press;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        // Taken plainly: the delay is cleared so a later absence of this run is offered again.
        {"plain", [](AppLogic::OfflineEarningsPage &p) { p.OnClaimClick(); }, {"cash limit 1000", "delay 0", "operation 1", "settle 1"}},
        {"later", [](AppLogic::OfflineEarningsPage &p) { p.OnLaterClick(); }, {"delay 1", "operation 0", "closepage 8", "popup complete"}},
        {"back key", [](AppLogic::OfflineEarningsPage &p) { EXPECT_FALSE(p.OnMobileNativeBackEvent()); },
         {"delay 1", "operation 0", "closepage 8", "popup complete"}},
    };
    for (const Case &c : cases) {
        // All cases press the same open page, so the calls of the previous one are removed first.
        fake.calls.clear();
        c.press(*page);
        EXPECT_EQ(fake.calls, c.calls) << c.name;
    }
    // Nothing owed: the diamond claim takes no diamonds and closes the page like the others.
    fake.offline.baseCashIncome = 0;
    fake.diamonds = 100;
    fake.calls.clear();
    // With no income the payment and its gem record are left out, although the player could afford
    // them.
    page->OnDiamondClick();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"cash limit 0", "delay 0", "operation 1", "settle 3"}));
    EXPECT_EQ(fake.diamonds, 100);
}

TEST_F(OfflineEarningsPage, TheAdButtonClaimsOnTheRewardAndWaitsWhileLoading) {
    ads.state = AdEventState::SDKLoading;
    adBtn->Init(cfg::Hearthold::AdEventId::OfflineReward);
    EXPECT_TRUE(adBtn->goLoading->activeSelf());
    EXPECT_FALSE(adBtn->goWatch->activeSelf());
    // The click is invoked directly, so the handler itself has to ignore it while loading; hiding
    // the button would not be enough.
    adBtn->btn->onClick.invoke();
    EXPECT_TRUE(fake.calls.empty());

    ads.state = AdEventState::NoAds;
    adBtn->UpdateState(false);
    EXPECT_TRUE(adBtn->goWatch->activeSelf());
    EXPECT_FALSE(adBtn->adIcon->activeSelf());
    adBtn->btn->onClick.invoke();
    // The click only asks for the ad. The claim waits in pendingAd until the reward arrives, so
    // there is no settlement in the list yet.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"cash limit 2000", "ad OfflineReward"}));
    ASSERT_TRUE(fake.pendingAd);
    fake.pendingAd();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"cash limit 2000", "ad OfflineReward", "delay 0", "operation 1",
                                                    "settle 2"}));
}

} // namespace
} // namespace buildtest
