// The renew, new-tenant, unsign and notice pages from their sample templates.
#include "LeaseFixture.h"

#include "engine/ui/UiEffects.h"
#include "game/tenant/lease/TenantLeasePages.h"
#include "game/tenant/lease/TenantRenewConfirmPages.h"

namespace leasetest {

using AppLogic::TenantMaintainsPage;
using AppLogic::TenantNewPage;
using AppLogic::TenantRenewContractConfirmPage;
using AppLogic::TenantRenewContractPage;
using AppLogic::TenantUnSignPage;

// The helpers bind the page to the signed room but leave the log alone, so a test that compares
// the whole log clears it first.
struct TenantLeaseEndPages : LeaseTest {
    TenantUnSignPage *OpenUnsign() {
        auto *page = Open<TenantUnSignPage>(UIPageId::TenantUnSignPage);
        if (page) page->SetData(room);
        return page;
    }
    TenantRenewContractPage *OpenRenew() {
        auto *page = Open<TenantRenewContractPage>(UIPageId::TenantRenewContractPage);
        if (page) page->SetData(room);
        return page;
    }
    static constexpr const char *kFree = "MainLayer/btnFree";
    static constexpr const char *kPaid = "MainLayer/btnCurrencyPurchase";
};

TEST_F(TenantLeaseEndPages, UnsignOffersTheFreeButtonOnlyAtTopLevelAndGreysAnUnaffordableFee) {
    struct Case {
        int level;
        std::int64_t cash;
        bool free;
        // The fee is 200. At level 2 the free button replaces the paid one, whose hidden icon is
        // still grey because the cash is 0. Exactly 200 is enough and keeps the colour, tone 0,
        // while 199 falls one short and gives tone 1.
        float tone;
    } cases[] = {{2, 0, true, 1}, {0, 200, false, 0}, {1, 199, false, 1}};
    for (const auto &c : cases) {
        setLevel(c.level);
        w.account.wallet[GameCurrencyType::Cash] = c.cash;
        auto *page = OpenUnsign();
        ASSERT_NE(page, nullptr);
        SCOPED_TRACE("level " + std::to_string(c.level) + ", cash " + std::to_string(c.cash));
        EXPECT_EQ(SamplePages::Shown(*page, kFree), c.free);
        EXPECT_EQ(SamplePages::Shown(*page, kPaid), !c.free);
        EXPECT_EQ(SamplePages::TextAt(*page, "MainLayer/btnCurrencyPurchase/textSingleCurrencyValue"), "200");
        ASSERT_NE(page->currencyIconTone.get(), nullptr);
        EXPECT_FLOAT_EQ(page->currencyIconTone->toneIntensity(), c.tone);
        EXPECT_EQ(SamplePages::TextAt(*page, "MainLayer/TimeRoot/timeLeftText"), "7200s");
        // Closed on each pass, so the next case opens and binds the page afresh with its own level
        // and cash.
        pages.ui->ClosePage(UIPageId::TenantUnSignPage, false);
    }
}

TEST_F(TenantLeaseEndPages, TheLeaseCountdownRunsEachFrameAndStopsAtZero) {
    auto *page = OpenUnsign();
    ASSERT_NE(page, nullptr);
    // Moving the clock does not touch the text by itself; the frame that follows does. The lease
    // had 7200 s, so 200 remain.
    w.now += 7000;
    step();
    EXPECT_EQ(SamplePages::TextAt(*page, "MainLayer/TimeRoot/timeLeftText"), "200s");
    // This runs 4800 s past the end of the lease, and the text must stop at 0 and not turn
    // negative.
    w.now += 5000;
    step();
    EXPECT_EQ(SamplePages::TextAt(*page, "MainLayer/TimeRoot/timeLeftText"), "0s");
}

TEST_F(TenantLeaseEndPages, FreeLeaveEndsTheContractClosesAndReports) {
    setLevel(2);
    auto *page = OpenUnsign();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, kFree);
    // Both sides of the contract are checked: the room has let go of the tenant, and the tenant no
    // longer counts as signed.
    EXPECT_EQ(room->tenant, nullptr);
    EXPECT_FALSE(tenant().IsSignedDevZone());
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantUnSignPage));
    EXPECT_TRUE(fake.has(std::string("report terminate ") + TenantUnSignPage::FreeLabel + " 7"));
    EXPECT_EQ(fake.sounds.front(), "sfx_ui_common_click");
}

TEST_F(TenantLeaseEndPages, PaidLeaveTakesTheFeeOrNamesTheMissingCurrency) {
    // With 150 against a fee of 200, the press must cost nothing and keep the page open, so that
    // the same page can be pressed again below.
    w.account.wallet[GameCurrencyType::Cash] = 150;
    auto *page = OpenUnsign();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, kPaid);
    EXPECT_EQ(room->tenant, &tenant()) << "short of cash: the tenant stays";
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantUnSignPage));
    EXPECT_TRUE(fake.has("toast General_Req_Cash 11")) << "the sample fee is cash";
    // The offer to get more of the currency goes through the tenant world's services and not
    // through the lease fake, so it is looked up there.
    ASSERT_EQ(w.services.quickPages.size(), 1u);
    EXPECT_EQ(w.services.quickPages[0].first, GameCurrencyType::Cash);
    EXPECT_EQ(fake.count("report terminate"), 0);

    w.account.wallet[GameCurrencyType::Cash] = 500;
    SamplePages::Click(*page, kPaid);
    // The full fee is taken once: 500 - 200 = 300.
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 300);
    EXPECT_EQ(room->tenant, nullptr);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantUnSignPage));
    EXPECT_TRUE(fake.has(std::string("report terminate ") + TenantUnSignPage::PaidLabel + " 7"));
}

TEST_F(TenantLeaseEndPages, ADiamondFeeShortageNamesDiamonds) {
    // The config is replaced before the page opens. No diamonds are granted, so the fee of 5
    // cannot be met and the hint must follow the fee's currency.
    auto config = std::make_shared<cfg::Hearthold::TenantSystemConfig>();
    config->TenantUnSignFee = GameCurrencyNum(GameCurrencyType::Diamond, 5);
    w.tables->SystemConfig = config;
    auto *page = OpenUnsign();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, kPaid);
    EXPECT_TRUE(fake.has("toast General_Req_Diamond 11"));
    EXPECT_EQ(room->tenant, &tenant());
}

TEST_F(TenantLeaseEndPages, ATenantStillWalkingInCannotLeaveByEitherButton) {
    fake.spawning = true;
    // The wallet more than covers the fee of 200, so what refuses the paid button is the tenant's
    // arrival and not a lack of cash.
    w.account.wallet[GameCurrencyType::Cash] = 1000;
    for (int level : {2, 0}) {
        setLevel(level);
        auto *page = OpenUnsign();
        ASSERT_NE(page, nullptr);
        SamplePages::Click(*page, level == 2 ? kFree : kPaid);
        EXPECT_EQ(room->tenant, &tenant());
        EXPECT_TRUE(pages.IsOpen(UIPageId::TenantUnSignPage));
    }
    // One hint for each of the two buttons, and the wallet below shows that the paid one charged
    // nothing.
    EXPECT_EQ(fake.count("toast Common_Tips_Terminate 27301"), 2);
    EXPECT_EQ(fake.count("report"), 0);
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 1000);
}

TEST_F(TenantLeaseEndPages, RenewPageShowsTheTenantAndFramesTheRoom) {
    struct Case {
        int level;
        TenantMoodType mood;
        // The mood picks which of the four bars is visible: Discontent shows the first, Satisfied
        // the third.
        int shownFill; // 1..3
    } cases[] = {{0, TenantMoodType::Discontent, 1}, {2, TenantMoodType::Satisfied, 3}};
    for (const auto &c : cases) {
        setLevel(c.level);
        tenant().CurrentTalentMood = c.mood;
        auto *page = OpenRenew();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->IsMaxLevel->text, c.level == 2 ? "Guest_Extend_Tips2" : "Guest_Extend_Tips1");
        EXPECT_EQ(page->CurrentRent->text, std::to_string(tenant().TenantRent()));
        EXPECT_EQ(page->TextProgressText->text, tenant().GetCurrentExpPerfect());
        const engine::Image *fills[] = {page->ProgressFill1.get(), page->ProgressFill2.get(), page->ProgressFill3.get(),
                                        page->ProgressFill4.get()};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(fills[i]->gameObject().activeSelf(), i + 1 == c.shownFill) << "fill " << i + 1;
            // The hidden bars must carry the same progress as the visible one, so the amount is
            // checked on all four.
            EXPECT_FLOAT_EQ(fills[i]->fillAmount(), tenant().GetCurrentExpPerfectValue());
        }
    }
    // One for each of the two cases, both with an area to frame the room in.
    EXPECT_EQ(fake.count("focus 1001 area"), 2);
    fake.calls.clear();
    // OpenRenew calls SetData, which gives the one focus call counted below. SetDataWithCamera on
    // top of it must add none.
    OpenRenew()->SetDataWithCamera(room);
    EXPECT_EQ(fake.count("focus"), 1) << "only SetData frames the room";
}

TEST_F(TenantLeaseEndPages, RenewPageSwallowsTheBackKey) {
    auto *page = OpenRenew();
    ASSERT_NE(page, nullptr);
    fake.calls.clear();
    // Here false goes with a page that stays open and makes no calls: the key is taken and nothing
    // comes of it.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantRenewContractPage));
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(TenantLeaseEndPages, ANewTenantFromEitherPageEndsTheContractBeforeTheListOpens) {
    auto *renew = OpenRenew();
    ASSERT_NE(renew, nullptr);
    fake.calls.clear();
    SamplePages::Click(*renew, "MainLayer/ReNewContractBtn");
    // "listing SetData 1001 empty" is the heart of this check: the room has already lost its
    // tenant when the list receives it. The report carries -1 where a tenant id would stand.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"camera state", "close TenantRenewContractPage",
                                                    "open TenantApplicationListPage", "listing SetData 1001 empty",
                                                    std::string("report renew ") + TenantRenewContractPage::NewTenantLabel +
                                                        " -1"}));
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantRenewContractPage));

    // The first half ended the contract, so the tenant is signed again for the second page.
    w.sign(7, *room, w.now, 2);
    setLevel(2);
    auto *fresh = Open<TenantNewPage>(UIPageId::TenantNewPage);
    ASSERT_NE(fresh, nullptr);
    fresh->SetData(room, &tenant());
    fake.calls.clear();
    SamplePages::Click(*fresh, "MainLayer/btnNewTenant");
    // Unlike the renew page, this one resets no camera and reports under max, but the contract
    // again ends before the list is filled.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"close TenantNewPage", "open TenantApplicationListPage",
                                                    "listing SetData 1001 empty",
                                                    std::string("report max ") + TenantNewPage::NewTenantLabel}));
    EXPECT_EQ(room->tenant, nullptr);
}

TEST_F(TenantLeaseEndPages, KeepingTheTopLevelTenantClosesByButtonOrBackKey) {
    setLevel(2);
    for (bool backKey : {false, true}) {
        auto *page = Open<TenantNewPage>(UIPageId::TenantNewPage);
        ASSERT_NE(page, nullptr);
        page->SetData(room, &tenant());
        fake.calls.clear();
        if (backKey) EXPECT_FALSE(page->OnMobileNativeBackEvent());
        else SamplePages::Click(*page, "MainLayer/btnClose");
        EXPECT_FALSE(pages.IsOpen(UIPageId::TenantNewPage));
        // The report is the last call, whichever way the page was closed.
        EXPECT_EQ(fake.calls.back(), std::string("report max ") + TenantNewPage::KeepTenantLabel);
        EXPECT_EQ(room->tenant, &tenant());
    }
}

TEST_F(TenantLeaseEndPages, RenewingOpensTheConfirmationForTheRoom) {
    auto *page = OpenRenew();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, "MainLayer/btnExtend");
    auto *confirm = pages.Page<TenantRenewContractConfirmPage>(UIPageId::TenantRenewContractConfirmPage);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->RefDevZoneModel(), room);
    // Tenant 8 is not signed here, so no renewal buff applies and the fee stays at the full 1000.
    EXPECT_EQ(confirm->textSingleCurrencyValue->text, "1000");
    EXPECT_EQ(room->tenant, &tenant()) << "renewing happens on the confirmation page";
}

TEST_F(TenantLeaseEndPages, MissingRoomOrTenantLogsAndLeavesClosablePages) {
    FakeZone &empty = w.zone(1002);
    // Capturing starts before the first page is bound, so the errors of all three pages are
    // collected and checked at the end.
    engine::LogCapture log;
    auto *unsign = Open<TenantUnSignPage>(UIPageId::TenantUnSignPage);
    ASSERT_NE(unsign, nullptr);
    unsign->SetData(&empty);
    EXPECT_FALSE(SamplePages::Shown(*unsign, kFree));
    EXPECT_FALSE(SamplePages::Shown(*unsign, kPaid));
    // Runs a frame with no tenant bound, which the countdown has to get through without a lease to
    // read.
    step();
    SamplePages::Click(*unsign, "MainLayer/btnClose");
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantUnSignPage));

    auto *renew = Open<TenantRenewContractPage>(UIPageId::TenantRenewContractPage);
    // Without a room, neither button may start anything: the counts below show no listing and no
    // confirmation page.
    renew->SetData(nullptr);
    SamplePages::Click(*renew, "MainLayer/ReNewContractBtn");
    SamplePages::Click(*renew, "MainLayer/btnExtend");
    auto *fresh = Open<TenantNewPage>(UIPageId::TenantNewPage);
    // The room is valid and still has its tenant; what is missing is the tenant argument. The
    // button then closes the page but must not end the contract or open the list.
    fresh->SetData(room, nullptr);
    SamplePages::Click(*fresh, "MainLayer/btnNewTenant");
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantNewPage));
    EXPECT_EQ(room->tenant, &tenant());
    EXPECT_EQ(fake.count("open TenantApplicationListPage"), 0);
    EXPECT_EQ(fake.count("open TenantRenewContractConfirmPage"), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "TenantUnSignPage.SetData: the room or its tenant is missing"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "TenantRenewContractPage.SetData"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "TenantNewPage.SetData"));
}

TEST_F(TenantLeaseEndPages, TheMaintenanceNoticeClosesOutsideTheStateMachine) {
    auto *page = Open<TenantMaintainsPage>(UIPageId::TenantMaintainsPage);
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, "Shade");
    // The log line differs from that of an ordinary close, which shows that the page took the
    // direct route.
    EXPECT_TRUE(fake.has("close direct TenantMaintainsPage"));
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantMaintainsPage));
    EXPECT_EQ(fake.sounds, std::vector<std::string>{"sfx_ui_common_click"});
}

} // namespace leasetest
