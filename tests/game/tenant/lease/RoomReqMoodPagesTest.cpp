// The protest notice and the calming page from their sample templates.
#include "LeaseFixture.h"

#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/events/EventBus.h"
#include "game/tenant/lease/RoomReqMoodPages.h"

namespace leasetest {

using AppLogic::DevZoneRoomReqMoodProtestPage;
using AppLogic::TenantRoomReqMoodSolvePage;

// Both pages are opened already bound to the signed room, with the log emptied, so a test can
// compare the entire log with what its clicks caused.
struct RoomReqMoodPages : LeaseTest {
    static constexpr const char *kPay = "MainLayer/BtnRoot/btnCurrencyPurchase";
    static constexpr const char *kAd = "MainLayer/BtnRoot/_btnAd";

    DevZoneRoomReqMoodProtestPage *OpenProtest() {
        auto *page = Open<DevZoneRoomReqMoodProtestPage>(UIPageId::DevZoneRoomReqMoodProtestPage);
        if (page) page->SetData(room);
        // Cleared after SetData, because opening and binding may log calls of their own.
        fake.calls.clear();
        return page;
    }
    TenantRoomReqMoodSolvePage *OpenSolve() {
        auto *page = Open<TenantRoomReqMoodSolvePage>(UIPageId::TenantRoomReqMoodSolvePage);
        if (page) page->SetData(room, false);
        fake.calls.clear();
        fake.sounds.clear();
        return page;
    }
    // Reading a currency that was never set gives 0, so a test that grants no diamonds can still
    // compare the balance.
    std::int64_t diamonds() { return w.account.wallet[GameCurrencyType::Diamond]; }
};

TEST_F(RoomReqMoodPages, TheNoticeNamesTheProtestingTenant) {
    auto *page = OpenProtest();
    ASSERT_NE(page, nullptr);
    // The fake's text for this key is "{0} protests", so a match shows that the tenant's name was
    // filled in.
    EXPECT_EQ(page->txtDescText()->text, tenant().TalentName + " protests");
}

TEST_F(RoomReqMoodPages, GoAndFixSelectsTheRoomAndOpensItsTenantTab) {
    auto *page = OpenProtest();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, "MainLayer/@_btnSolve");
    // Compares the complete log, so the order counts: the room is selected before its tenant tab
    // is shown.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"back to main", "select 1001", "tenant tab"}));
}

TEST_F(RoomReqMoodPages, GoAndFixInAnotherLevelEntersItFirst) {
    // The fake reports 101 as the current level, so moving the room to 102 makes it a room
    // elsewhere.
    room->levelId = 102;
    auto *page = OpenProtest();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, "MainLayer/@_btnSolve");
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"back to main", "enter level 102"}));
    ASSERT_EQ(fake.pendingLevelEntries.size(), 1u);
    // Plays the end of the level load. Until then the room must not be selected, as it belongs to
    // a level that has not been entered yet.
    fake.pendingLevelEntries[0]();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"back to main", "enter level 102", "select 1001", "tenant tab"}));
}

TEST_F(RoomReqMoodPages, CalmNowLeadsToTheSolvePageForTheRoom) {
    auto *page = OpenProtest();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, "MainLayer/@_btnCostMoney");
    EXPECT_FALSE(pages.IsOpen(UIPageId::DevZoneRoomReqMoodProtestPage));
    auto *solve = pages.Page<TenantRoomReqMoodSolvePage>(UIPageId::TenantRoomReqMoodSolvePage);
    ASSERT_NE(solve, nullptr);
    EXPECT_EQ(solve->RefDevZoneModel(), room);
    EXPECT_EQ(solve->textSingleCurrencyValue->text, "10");
    // Changing the price alone tells the page nothing. The event on the global bus makes it read
    // the price again.
    fake.solvePrice.Num = 20;
    AppLogic::CurrencyChangedEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
    EXPECT_EQ(solve->textSingleCurrencyValue->text, "20") << "the price follows currency changes";
}

TEST_F(RoomReqMoodPages, CalmingByPriceEndsTheProtestOnceAfterPaying) {
    // Five diamonds are short of the price of 10, so the first press must leave the protest and
    // the page as they were.
    w.account.wallet[GameCurrencyType::Diamond] = 5;
    auto *page = OpenSolve();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, kPay);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"quick Diamond"});
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantRoomReqMoodSolvePage));

    w.account.wallet[GameCurrencyType::Diamond] = 25;
    fake.calls.clear();
    fake.sounds.clear();
    SamplePages::Click(*page, kPay);
    // The second press reaches a page that has already closed. The balance shows that it did not
    // pay again: 25 - 10 = 15, where a second charge would leave 5.
    SamplePages::Click(*page, kPay);
    EXPECT_EQ(fake.count("protest end 1001"), 1);
    EXPECT_EQ(diamonds(), 15);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantRoomReqMoodSolvePage));
    // Compares just the first three sounds, so at least three must have been played; what follows
    // them is left open.
    const std::vector<std::string> first(fake.sounds.begin(), fake.sounds.begin() + 3);
    EXPECT_EQ(first, (std::vector<std::string>{"sfx_ui_common_click", "sfx_ui_common_click",
                                               "sfx_ui_tenant_soothe_require"}));
}

TEST_F(RoomReqMoodPages, CalmingByAdCostsNothingAndEndsTheProtestOnce) {
    // The request is made but no reward comes back, so the page has to stay open for another try.
    fake.adReady = false;
    auto *page = OpenSolve();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, kAd);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"ad TenantRoomReqAd"});
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantRoomReqMoodSolvePage)) << "no ad ready: nothing changes";

    fake.adReady = true;
    SamplePages::Click(*page, kAd);
    // Calls the handler directly after the ad has already closed the page, so a repeated tap must
    // not end the protest twice.
    page->OnAdEventBtnClick();
    EXPECT_EQ(fake.count("protest end 1001"), 1);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantRoomReqMoodSolvePage));
    EXPECT_EQ(std::count(fake.sounds.begin(), fake.sounds.end(), "sfx_ui_tenant_renewal"), 1);
    EXPECT_EQ(std::count(fake.sounds.begin(), fake.sounds.end(), "sfx_ui_tenant_soothe_require"), 0);
}

TEST_F(RoomReqMoodPages, ARoomWithoutTenantShowsNoPriceAndThePagesStillClose) {
    FakeZone &empty = w.zone(1002);
    // Capturing starts before SetData, or the error it logs would be missed.
    engine::LogCapture log;
    auto *protest = Open<DevZoneRoomReqMoodProtestPage>(UIPageId::DevZoneRoomReqMoodProtestPage);
    ASSERT_NE(protest, nullptr);
    protest->SetData(&empty);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "DevZoneRoomReqMoodProtestPage.SetData"));
    SamplePages::Click(*protest, "MainLayer/_btnClose");
    EXPECT_FALSE(pages.IsOpen(UIPageId::DevZoneRoomReqMoodProtestPage));

    w.account.wallet[GameCurrencyType::Diamond] = 50;
    auto *solve = Open<TenantRoomReqMoodSolvePage>(UIPageId::TenantRoomReqMoodSolvePage);
    ASSERT_NE(solve, nullptr);
    solve->SetData(&empty, false);
    EXPECT_EQ(solve->textSingleCurrencyValue->text, "");
    // There are 50 diamonds, enough for the price of 10, so what stops the payment is the missing
    // tenant and not the wallet.
    SamplePages::Click(*solve, kPay);
    SamplePages::Click(*solve, kAd);
    EXPECT_EQ(fake.count("protest end"), 0);
    EXPECT_EQ(diamonds(), 50);
    // False does not mean that the key was ignored: the page has closed itself, as the next line
    // shows.
    EXPECT_FALSE(solve->OnMobileNativeBackEvent());
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantRoomReqMoodSolvePage));
}

} // namespace leasetest
