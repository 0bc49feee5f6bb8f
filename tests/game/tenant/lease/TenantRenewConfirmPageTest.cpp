// The renewal confirmation and its stamp page from their sample templates.
#include "LeaseFixture.h"

#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/events/EventBus.h"
#include "game/tenant/lease/TenantRenewConfirmPages.h"

namespace leasetest {

using AppLogic::TenantRenewContractConfirmPage;
using AppLogic::TenantSignSealPage;

// Clicks the confirmation's buttons and compares what the lease fake recorded with the wallet and
// the open pages. The tests count on a room rented by tenant 7, a base fee of 1000 and buff level
// 0 unless they change it.
struct TenantRenewConfirmPage : LeaseTest {
    static constexpr const char *kPay = "MainLayer/BtnRoot/BtnCurrencyPurchase";
    static constexpr const char *kAd = "MainLayer/BtnRoot/_btnAd";
    static constexpr const char *kPlain = "MainLayer/BtnRoot/BtnCurrencyPurchase/@_rectNoBuffCostLayer";
    static constexpr const char *kBuffed = "MainLayer/BtnRoot/BtnCurrencyPurchase/@_rectBuffCostLayer";

    // Opens and fills the page, then drops what opening recorded, so the exact call and sound
    // lists in the tests start with the click. Returns null when the page did not open.
    TenantRenewContractConfirmPage *OpenConfirm(bool fromPanel = false) {
        auto *page = Open<TenantRenewContractConfirmPage>(UIPageId::TenantRenewContractConfirmPage);
        if (page) page->SetData(room, fromPanel);
        fake.calls.clear();
        fake.sounds.clear();
        return page;
    }
    std::int64_t cash() { return w.account.wallet[GameCurrencyType::Cash]; }
    std::string renewReport() { return std::string("report renew ") + TenantRenewContractConfirmPage::RenewLabel + " 7"; }
};

TEST_F(TenantRenewConfirmPage, TheFeeShowsInOneOrTwoLayersByTheRenewalBuff) {
    struct Case {
        int buffLevel;
        bool buffed;
        std::string fee, normal;
    } cases[] = {{0, false, "1000", ""}, {1, true, "700", "1000"}, {2, true, "0", "1000"}};
    // A fee lowered to 0 still counts as buffed: level 2 shows 0 beside the normal 1000 instead of
    // going back to the plain layer.
    for (const auto &c : cases) {
        setRenewBuffLevel(c.buffLevel);
        auto *page = OpenConfirm();
        ASSERT_NE(page, nullptr);
        SCOPED_TRACE("buff level " + std::to_string(c.buffLevel));
        EXPECT_EQ(SamplePages::Shown(*page, kPlain), !c.buffed);
        EXPECT_EQ(SamplePages::Shown(*page, kBuffed), c.buffed);
        EXPECT_EQ(page->textSingleCurrencyValue->text, c.fee);
        if (c.buffed) {
            EXPECT_EQ(page->txtNormalPropertyValue()->text, c.normal);
            EXPECT_EQ(page->txtBuffPropertyValue()->text, c.fee);
        }
        pages.ui->ClosePage(UIPageId::TenantRenewContractConfirmPage, false);
    }
}

TEST_F(TenantRenewConfirmPage, ACurrencyChangeWhileOpenRefreshesTheFee) {
    auto *page = OpenConfirm();
    ASSERT_NE(page, nullptr);
    // Changing the buff publishes nothing, so the label keeps 1000 until a CurrencyChangedEvent
    // makes the open page work out the fee again.
    setRenewBuffLevel(1);
    EXPECT_EQ(page->textSingleCurrencyValue->text, "1000") << "not before a currency change";
    AppLogic::CurrencyChangedEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
    EXPECT_EQ(page->textSingleCurrencyValue->text, "700");
    EXPECT_TRUE(SamplePages::Shown(*page, kBuffed));

    pages.ui->ClosePage(UIPageId::TenantRenewContractConfirmPage, false);
    // Back at level 0 a refresh would write 1000, so a label still at 700 proves that closing
    // ended the subscription.
    setRenewBuffLevel(0);
    Nerith::Framework::EventBus::Global().Publish(e);
    EXPECT_EQ(page->textSingleCurrencyValue->text, "700") << "a closed page follows nothing";
}

TEST_F(TenantRenewConfirmPage, PayingWithBuffTakesTheLoweredFeeAndReturnsToTheMainPage) {
    setRenewBuffLevel(1);
    w.account.wallet[GameCurrencyType::Cash] = 1000;
    // With a drop point the stamp page stays open; without one it would close at once and add a
    // close entry to the exact list below.
    fake.starDrop = AppLogic::LeasePoint3{7.5f, 5.5f, 0};
    w.now += 9000; // the lease has run out
    auto *page = OpenConfirm();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, kPay);
    // 1000 - 700 = 300. The wallet could also pay the full 1000, which would leave 0, so the
    // balance tells which fee was taken.
    EXPECT_EQ(cash(), 300);
    EXPECT_EQ(w.archive(7).SignTime, w.now) << "a fresh lease from now";
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"back to main", "open TenantSignSealPage", renewReport()}));
    EXPECT_EQ(fake.sounds.front(), "sfx_ui_tenant_renewal");
}

TEST_F(TenantRenewConfirmPage, AnUnaffordableFeeKeepsThePageOpenBehindTheQuickPage) {
    // One short of the fee of 1000. The quick page is asked for the whole price, 1000, not for the
    // missing 1.
    w.account.wallet[GameCurrencyType::Cash] = 999;
    auto *page = OpenConfirm();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, kPay);
    EXPECT_EQ(cash(), 999);
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantRenewContractConfirmPage));
    ASSERT_EQ(w.services.quickPages.size(), 1u);
    EXPECT_EQ(w.services.quickPages[0].second, 1000);
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(TenantRenewConfirmPage, AnAdRenewalTakesNothingAndClosesTheRenewPage) {
    w.now += 9000;
    fake.starDrop = AppLogic::LeasePoint3{};
    auto *page = OpenConfirm();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, kAd);
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(w.archive(7).SignTime, w.now);
    // The ad path closes the confirmation and the renew page behind it one by one, where the paid
    // path goes back to main in a single call. The report comes last on both paths.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"ad TenantExtend", "close TenantRenewContractConfirmPage",
                                                    "close focus TenantRenewContractPage", "open TenantSignSealPage",
                                                    renewReport()}));
    EXPECT_EQ(fake.sounds, (std::vector<std::string>{"sfx_ui_common_click", "sfx_ui_tenant_renewal"}));
}

TEST_F(TenantRenewConfirmPage, FromTheManagementPanelOnlyThisPageCloses) {
    w.account.wallet[GameCurrencyType::Cash] = 1000;
    // Paying comes first and empties the wallet, 1000 - 1000 = 0, so the ad pass has to succeed
    // without any money.
    for (bool byAd : {false, true}) {
        auto *page = OpenConfirm(true);
        ASSERT_NE(page, nullptr);
        SamplePages::Click(*page, byAd ? kAd : kPay);
        EXPECT_FALSE(pages.IsOpen(UIPageId::TenantRenewContractConfirmPage));
        EXPECT_TRUE(fake.has("close TenantRenewContractConfirmPage"));
        EXPECT_FALSE(fake.has("back to main"));
        EXPECT_EQ(fake.count("close focus"), 0);
    }
    EXPECT_EQ(cash(), 0) << "only the paid renewal took the fee";
}

TEST_F(TenantRenewConfirmPage, TheAdHandlerIsBoundOnlyWhileOpenAndOnce) {
    fake.adReady = false;
    // A handler added again at the second opening would run twice there and count 2, which a
    // single opening could not show.
    for (int opening = 0; opening < 2; ++opening) {
        auto *page = OpenConfirm();
        ASSERT_NE(page, nullptr);
        SamplePages::Click(*page, kAd);
        EXPECT_EQ(fake.count("ad TenantExtend"), 1) << "opening " << opening;
        pages.ui->ClosePage(UIPageId::TenantRenewContractConfirmPage, false);
        fake.calls.clear();
        // The page object outlives the close, so its button can still be clicked; a count of 0
        // shows that closing removed the handler.
        SamplePages::Click(*page, kAd);
        EXPECT_EQ(fake.count("ad"), 0) << "closed";
    }
}

TEST_F(TenantRenewConfirmPage, TheStampFollowsTheRoomAndClosesOneAndAHalfSecondsLater) {
    w.account.wallet[GameCurrencyType::Cash] = 1000;
    fake.starDrop = AppLogic::LeasePoint3{7.5f, 5.5f, 0};
    SamplePages::Click(*OpenConfirm(), kPay);
    auto *seal = pages.Page<TenantSignSealPage>(UIPageId::TenantSignSealPage);
    ASSERT_NE(seal, nullptr);
    auto *stamp = seal->SignContractAnim.get();
    ASSERT_NE(stamp, nullptr);
    // On a canvas of size 0 the expected offsets would be 0 too, and the position checks would
    // pass without testing anything.
    ASSERT_GT(seal->CanvasActualWidth, 0);
    ASSERT_GT(seal->CanvasActualHeight, 0);
    // The back key is swallowed here: the page is still open 1.4 s in, unlike the confirmation
    // page, which also returns false but closes.
    EXPECT_FALSE(seal->OnMobileNativeBackEvent());
    // The steps add up to 0.4, 0.6, 1.4 and 1.6 s, so they fall on either side of the stamp's
    // appearance and of the close at 1.5 s.
    w.h.stepFor(0.4);
    EXPECT_FALSE(stamp->gameObject().activeSelf());
    w.h.stepFor(0.2);
    EXPECT_TRUE(stamp->gameObject().activeSelf());
    // Raised by 2: (7.5, 7.5) maps to the viewport point (0.75, 0.75).
    EXPECT_FLOAT_EQ(stamp->anchoredPosition.x, 0.25f * static_cast<float>(seal->CanvasActualWidth));
    // Offsets count from the canvas centre, so 0.75 - 0.5 = 0.25 of the width and of the height.
    EXPECT_FLOAT_EQ(stamp->anchoredPosition.y, 0.25f * static_cast<float>(seal->CanvasActualHeight));
    EXPECT_EQ(fake.count("camera init"), 0);
    w.h.stepFor(0.8);
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantSignSealPage));
    w.h.stepFor(0.2);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantSignSealPage));
    EXPECT_EQ(fake.count("camera init"), 1);
    EXPECT_EQ(fake.count("close TenantSignSealPage"), 1);
    const std::vector<std::string> tail(fake.sounds.end() - 2, fake.sounds.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"sfx_ui_tenant_sign_seal", "sfx_ui_common_click"}));
}

TEST_F(TenantRenewConfirmPage, WithoutAStarDropPointTheStampPageClosesAtOnce) {
    SamplePages::Click(*OpenConfirm(), kAd);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantSignSealPage));
    EXPECT_EQ(fake.count("camera init"), 1);
    // Running past the usual 1.5 s shows that no delayed second close was left behind.
    w.h.stepFor(2);
    EXPECT_EQ(fake.count("close TenantSignSealPage"), 1);
}

TEST_F(TenantRenewConfirmPage, AMissingTenantLogsAndTheCloseStillWorks) {
    FakeZone &empty = w.zone(1002);
    engine::LogCapture log;
    // Opened without OpenConfirm, which would fill in the rented room. The log capture has to
    // exist before SetData to catch an error logged there.
    auto *page = Open<TenantRenewContractConfirmPage>(UIPageId::TenantRenewContractConfirmPage);
    ASSERT_NE(page, nullptr);
    page->SetData(&empty, false);
    SamplePages::Click(*page, kPay);
    SamplePages::Click(*page, kAd);
    EXPECT_EQ(fake.count("open TenantSignSealPage"), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "TenantRenewContractConfirmPage.SetData"));
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantRenewContractConfirmPage));
}

} // namespace leasetest

namespace leasetest {

TEST_F(TenantRenewConfirmPage, TheStampWaitsInScaledTime) {
    fake.starDrop = AppLogic::LeasePoint3{};
    SamplePages::Click(*OpenConfirm(), kAd);
    ASSERT_TRUE(pages.IsOpen(UIPageId::TenantSignSealPage));
    const float before = engine::time().timeScale;
    engine::time().timeScale = 2;
    // stepFor counts unscaled seconds: at scale 2, 0.7 gives 1.4 s and 0.8 gives 1.6 s. A wait in
    // real time would still be running after 0.8 s.
    w.h.stepFor(0.7);
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantSignSealPage)) << "1.4 s of game time";
    w.h.stepFor(0.1);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantSignSealPage)) << "1.6 s of game time";
    engine::time().timeScale = before;
}

} // namespace leasetest
