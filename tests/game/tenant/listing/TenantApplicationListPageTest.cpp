// The rental listing page on its sample template: the two roots, posting and its bar, the shown list, the
// single view, signing taps, re-posting and the jumps to the room's facilities.
#include "ListingFixture.h"

#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace listingtest {
namespace {

// Gives a test its own world and short paths to widgets of the listing page. At, TextAt and Bar
// look the page up anew on each call, so the page must have been opened first.
class TenantApplicationListPageTest : public ::testing::Test {
public:
    ListingWorld w;
    engine::GameObject *At(const std::string &path) { return w.Listing()->Obj(path); }
    std::string TextAt(const std::string &path) { return ListingWorld::Txt(w.Listing()->W<engine::Text>(path)); }
    float Bar() { return w.Listing()->W<engine::Image>(kNone + "/@_rectPostingState/@_slicedPoingProcessBar")->fillAmount(); }
    // Signs the tenant into a zone of its own, 2001 for tenant 1, which leaves room 1001 empty so
    // that it can still list.
    void SignElsewhere(int id) {
        auto &other = w.zone(2000 + id);
        w.sign(id, other);
    }
};
using TenantApplicationListPage = TenantApplicationListPageTest;

TEST_F(TenantApplicationListPage, PostingPlaysTheBarForTheRowsSecondsThenShowsTheFirstUnsignedTenant) {
    SignElsewhere(1); // the basic roll lists 1 and 2
    auto *page = w.Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(ListingWorld::On(At(kHave)));
    EXPECT_TRUE(ListingWorld::On(At(kNone + "/@_rectPostBtnState/@_btnPostRentalListing")));
    EXPECT_FALSE(ListingWorld::On(At(kPost)));

    ListingWorld::Click(At(kNone + "/@_rectPostBtnState/@_btnPostRentalListing"));
    EXPECT_TRUE(ListingWorld::On(At(kPost)));
    EXPECT_EQ(page->CurrentRentType(), RentType::BasicRent);
    EXPECT_EQ(TextAt(kPost + "/Tabs/@_tabBasicRentTab/@_txtPostTips1"), "finds 2");
    EXPECT_EQ(TextAt(kPost + "/Tabs/@_tabIntermediateRentTab/@_txtPostTips2"), "finds 3");
    EXPECT_EQ(TextAt(kPost + "/Tabs/@_tabAdvancedRentTab/@_txtPostTips3"), "finds 4");
    EXPECT_EQ(TextAt(kPost + "/@_txtCanFindTenantNumText"), "finds 2");
    EXPECT_TRUE(ListingWorld::On(At(kPost + "/BasicContent/@_btnFreePost")));
    EXPECT_FALSE(ListingWorld::On(At(kPost + "/BasicContent/@_btnFreeCurrencyPurchase")));

    ListingWorld::Click(At(kPost + "/BasicContent/@_btnFreePost"));
    // Posting takes effect in the manager at once: the cooldown starts and the ids are stored
    // while the page still plays its bar.
    EXPECT_EQ(w.tm.GetTenantPostByCountryId().FreeBtnUseTime, w.gameNow);
    EXPECT_EQ(w.tm.GetTenantPostByCountryId().TenantListIds, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(page->IsPosting());
    EXPECT_FALSE(ListingWorld::On(At(kPost)));
    EXPECT_TRUE(ListingWorld::On(At(kNone + "/@_rectPostingState")));
    EXPECT_FALSE(ListingWorld::On(At(kHave))) << "the listing shows only after the bar";
    // 1.5 of 3 s is half the bar, with a tolerance for whole frames; 1.5 + 1.6 = 3.1 s is past the
    // end.
    w.h.stepFor(1.5);
    EXPECT_NEAR(Bar(), 0.5f, 0.05f);
    EXPECT_EQ(w.fake.soundCount("sfx_ui_tenant_recruitment_bar_finish"), 0);
    w.h.stepFor(1.6);
    EXPECT_FLOAT_EQ(Bar(), 1.f);
    EXPECT_EQ(w.fake.soundCount("sfx_ui_tenant_recruitment_bar_finish"), 1);
    EXPECT_TRUE(ListingWorld::On(At(kHave)));
    EXPECT_EQ(page->CurrentTenantPostIndex(), 1) << "tenant 1 is signed elsewhere";
    // The index counts from 0 and the label from 1: index 1 of 2 reads 2/2.
    EXPECT_EQ(TextAt(kHave + "/@_txtCurrentTenantPostIndex"), "2/2");
    EXPECT_EQ(w.fake.count("plain open TenantRefreshTipsVipPage"), 0) << "no special tenant, no notice";
}

TEST_F(TenantApplicationListPage, TheNoticePageOpensOnceAfterTheBarWhenASpecialTenantIsListed) {
    // init has already run; the change still counts because rows and the manager's tables hold the
    // same object.
    w.rows[RentType::BasicRent]->SpecialTenantWeight = 100;
    w.specialDraws = {1};
    auto *page = w.Open();
    page->OnPostRentalListingClicked();
    page->OnFreePostClicked();
    ASSERT_NE(w.tm.CheckHaveSpecialTenantPost(), nullptr);
    // The special tenant is already in the post, yet the notice waits for the bar. The second
    // wait, to 6.2 s, would expose a notice raised again by the page's updates.
    EXPECT_EQ(w.fake.count("plain open TenantRefreshTipsVipPage"), 0);
    w.h.stepFor(3.2);
    EXPECT_EQ(w.fake.count("plain open TenantRefreshTipsVipPage"), 1);
    w.h.stepFor(3);
    EXPECT_EQ(w.fake.count("plain open TenantRefreshTipsVipPage"), 1);
}

TEST_F(TenantApplicationListPage, LeavingTenantsAreNeitherShownNorCountedAndAllLeavingShowsNoListing) {
    w.List({1, 2, 3});
    w.fake.leaving = {2};
    auto *page = w.Open();
    // The post still holds 1, 2 and 3; the page keeps its own filtered list, and the counter and
    // the index points follow that list.
    EXPECT_EQ(page->CanShowTenantIds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(TextAt(kHave + "/@_txtCurrentTenantPostIndex"), "1/2");
    EXPECT_EQ(page->TenantApplicationScrollItemRef->IndexPoints().size(), 2u);

    w.fake.leaving = {1, 2, 3};
    page->SetData(w.room, TenantGridPageFrom::Normal);
    EXPECT_TRUE(page->CanShowTenantIds().empty());
    EXPECT_FALSE(ListingWorld::On(At(kHave)));
    EXPECT_TRUE(ListingWorld::On(At(kNone + "/@_rectPostBtnState")));
    EXPECT_EQ(page->ShownTenant(), nullptr);
    // With no tenant shown, the arrow and the sign tap must do nothing rather than index an empty
    // list.
    page->OnRightArrowClicked();
    page->OnClick_Sign();
    EXPECT_EQ(w.fake.count("open TenantContractPage"), 0);
}

TEST_F(TenantApplicationListPage, TheFameTextTurnsRedOnlyBelowTheRequirement) {
    w.List({1});
    struct Case {
        int fame;
        std::string text;
    };
    // The requirement is 5 and meeting it is enough: 4 is red and greys the sign button, 5 and 6
    // do neither.
    for (const Case &c : {Case{4, "<color=red>4</color>/5"}, Case{5, "5/5"}, Case{6, "6/5"}}) {
        w.room->fame = c.fame;
        auto *page = w.Open();
        w.model(1).SignRequire = 5;
        // Open has already filled the page with the old requirement, so it has to be filled again.
        page->SetData(w.room, TenantGridPageFrom::Normal);
        EXPECT_EQ(TextAt(kHave + "/@_rectConditionRoot/@_txtConditionUnreachText"), c.text) << c.fame;
        EXPECT_EQ(ListingWorld::On(At(kHave + "/States/@_rectUnSignRoot/@_btnSignBtn/@_rectBtnSignBtnGrey")), c.fame < 5);
    }
}

TEST_F(TenantApplicationListPage, TheSignTapOpensTheContractOrExplainsWhatIsMissing) {
    w.List({1});
    auto *page = w.Open();
    EXPECT_EQ(TextAt(kHave + "/SingleView/@_txtRentDesc").find("/5s") != std::string::npos, true);
    EXPECT_EQ(TextAt(kHave + "/SingleView/@_txtTimeDesc").rfind("lease <color=#61A579>", 0), 0u);
    page->OnClick_Sign();
    ASSERT_NE(w.Contract(), nullptr);
    EXPECT_TRUE(w.Contract()->IsFilled());
    w.pages.ui->ClosePage(UIPageId::TenantContractPage, false);

    w.model(1).SignRequire = 3;
    page->SetData(w.room, TenantGridPageFrom::Normal);
    page->OnClick_Sign();
    page->OnClick_Sign();
    // The fake records both toasts. The page has to send the same id each time, which the last two
    // entries being equal confirms.
    EXPECT_EQ(w.fake.count("toast needs 3 fame "), 2) << "the toast service drops the repeat by its id";
    const std::string first = w.fake.calls[w.fake.calls.size() - 1];
    EXPECT_EQ(first, w.fake.calls[w.fake.calls.size() - 2]) << "the same message id both times";
    EXPECT_EQ(w.fake.count("open TenantContractPage"), 1);
}

TEST_F(TenantApplicationListPage, RepostingAsksOnlyWhileATenantCanStillBeSigned) {
    w.List({1, 2});
    auto *page = w.Open();
    page->OnReTenantPost();
    EXPECT_EQ(w.fake.count("warning General_Tips Guest_Apply_Tips_Republish"), 1);
    EXPECT_TRUE(w.tm.CheckHaveTenantPostByCountryId()) << "nothing cleared before the confirm";
    ASSERT_TRUE(w.fake.warningConfirm);
    w.fake.warningConfirm();
    EXPECT_FALSE(w.tm.CheckHaveTenantPostByCountryId());
    EXPECT_TRUE(ListingWorld::On(At(kPost)));

    // The confirm cleared the post, so it is filled again. With both tenants signed nothing would
    // be lost, and the warning count stays at 1.
    w.List({1, 2});
    SignElsewhere(1);
    SignElsewhere(2);
    page->SetData(w.room, TenantGridPageFrom::Normal);
    page->OnReTenantPost();
    EXPECT_EQ(w.fake.count("warning "), 1) << "every listed tenant signed: cleared at once";
    EXPECT_FALSE(w.tm.CheckHaveTenantPostByCountryId());
    EXPECT_TRUE(ListingWorld::On(At(kPost)));
}

TEST_F(TenantApplicationListPage, FacilityJumpsLeaveForTheRoomByWhereThePageWasOpenedFrom) {
    w.List({1});
    // Facility 8 has the low level 1 but cannot be upgraded; 9 and 10 tie at 1 and the earlier one
    // wins; 7 is at 3.
    w.fake.facilities[1001] = {{7, 3, true}, {8, 1, false}, {9, 1, true}, {10, 1, true}};
    // Differs from the target level 101, so the jump first enters 102 and selects the room from
    // the callback.
    w.room->levelId = 102;
    auto *page = w.Open(TenantGridPageFrom::GameManger);
    page->OnJumpToDevZonePage(7);
    EXPECT_EQ(w.fake.count("enter 102 GameManagerPage TenantApplicationListPage"), 1);
    EXPECT_EQ(w.fake.count("select"), 0) << "the room is selected once the level is in";
    ASSERT_TRUE(w.fake.levelEntered);
    w.fake.levelEntered();
    EXPECT_EQ(w.fake.count("select 1001 7 force UI_MainPage"), 1);
    EXPECT_EQ(w.fake.count("hint"), 0);

    w.fake.calls.clear();
    // Room and target level now match, so the jump selects at once. Coming from the management
    // panel, it closes that panel too.
    w.room->levelId = 101;
    page = w.Open(TenantGridPageFrom::GameManger);
    page->OnJumpToDevZonePage();
    EXPECT_EQ(w.fake.calls, (std::vector<std::string>{"close TenantApplicationListPage", "plain close GameManagerPage",
                                                      "select 1001 9 force UI_MainPage", "hint upgrade"}))
        << "the lowest upgradeable facility, the first of equals";

    w.fake.calls.clear();
    page = w.Open(TenantGridPageFrom::Normal);
    // A given id is used as it is, even 8, which the automatic choice skips. From a normal opening
    // no panel is closed and the state is UI_Dummy.
    page->OnJumpToDevZonePage(8);
    EXPECT_EQ(w.fake.calls, (std::vector<std::string>{"close TenantApplicationListPage", "select 1001 8 force UI_Dummy",
                                                      "hint upgrade"}));

    w.fake.calls.clear();
    // With no facility there is nothing to select: the listing closes, a warning is logged and the
    // jump ends there.
    w.fake.facilities.clear();
    page = w.Open(TenantGridPageFrom::GameManger);
    page->OnJumpToDevZonePage();
    EXPECT_EQ(w.fake.calls, std::vector<std::string>{"close TenantApplicationListPage"}) << "the panel stays open";
    EXPECT_EQ(w.h.log().texts(engine::LogLevel::Warning).back(), "设施列表为空");
}

TEST_F(TenantApplicationListPage, TheBasicTabFollowsTheCooldownEveryFrameSoATapNeverPaysForAFreeListing) {
    // The free post was just used, so the whole cooldown is left: 10 minutes, shown as 600s.
    w.tm.GetTenantPostByCountryId().FreeBtnUseTime = w.gameNow;
    w.account.wallet[GameCurrencyType::Cash] = 500;
    auto *page = w.Open();
    page->OnPostRentalListingClicked();
    EXPECT_FALSE(ListingWorld::On(At(kPost + "/BasicContent/@_btnFreePost")));
    EXPECT_TRUE(ListingWorld::On(At(kPost + "/BasicContent/@_btnFreeCurrencyPurchase")));
    EXPECT_EQ(TextAt(kPost + "/BasicContent/@_btnFreeCurrencyPurchase/@_txtFreeTextPrice"), "50");
    EXPECT_EQ(TextAt(kPost + "/BasicContent/@_btnFreeCurrencyPurchase/@_txtFreeFreshCdText"), "600s/0");
    // Only the clock moves and one frame runs, with no SetData, so the swap of buttons has to come
    // from the page's frame update.
    w.gameNow += 600;
    w.h.step(1);
    EXPECT_TRUE(ListingWorld::On(At(kPost + "/BasicContent/@_btnFreePost")));
    EXPECT_FALSE(ListingWorld::On(At(kPost + "/BasicContent/@_btnFreeCurrencyPurchase")));
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 500);
}

TEST_F(TenantApplicationListPage, ClosingDuringTheBarKillsItAndTheListingShowsOnTheNextOpening) {
    auto *page = w.Open();
    page->OnPostRentalListingClicked();
    page->OnFreePostClicked();
    ASSERT_TRUE(page->IsPosting());
    page->OnClick_Close();
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::TenantApplicationListPage));
    // 4 s is longer than the bar's 3, so a bar that survived the close would have played its
    // finish sound.
    w.h.stepFor(4);
    EXPECT_EQ(w.fake.soundCount("sfx_ui_tenant_recruitment_bar_finish"), 0);
    // The ids were stored when the post was made, so the new opening shows them without a bar.
    page = w.Open();
    EXPECT_TRUE(ListingWorld::On(At(kHave)));
    EXPECT_EQ(page->CanShowTenantIds(), (std::vector<int>{1, 2}));
}

TEST_F(TenantApplicationListPage, TheIntermediateListingWaitsForItsAdOrItsCooldownDuringAGuide) {
    auto *page = w.Open();
    page->OnPostRentalListingClicked();
    page->SwitchRentType(RentType::IntermediateRent);
    page->OnAdEventTriggered();
    EXPECT_EQ(w.fake.count("ad TenantList"), 1);
    EXPECT_FALSE(page->IsPosting()) << "no bar before the reward";
    ASSERT_TRUE(w.fake.adReward);
    // Running the reward is what posts: the Intermediate roll of 3 is stored and the bar starts.
    w.fake.adReward();
    EXPECT_TRUE(page->IsPosting());
    EXPECT_EQ(w.tm.GetTenantPostByCountryId().TenantListIds.size(), 3u);

    // Lets the first bar end, so that IsPosting below speaks for the new tap alone.
    w.h.stepFor(3.2);
    // Clearing removes the listing but not the ad cooldown, which the next taps run into.
    w.tm.ClearTenantPostByCountryId();
    w.fake.guide = true;
    page->SetData(w.room, TenantGridPageFrom::Normal);
    page->OnAdEventTriggered();
    EXPECT_EQ(w.fake.count("ad TenantList"), 1) << "the ad cooldown runs";
    page->OnBtnFreeClick();
    EXPECT_FALSE(page->IsPosting()) << "the guide's free button waits for the same cooldown";
    EXPECT_FALSE(w.tm.CheckHaveTenantPostByCountryId());
    EXPECT_TRUE(ListingWorld::On(At(kNone + "/@_rectPostBtnState")));
}

TEST_F(TenantApplicationListPage, TheArrowsStepTheCardsAndTheSingleViewWithoutReloading) {
    w.List({1, 2, 3});
    auto *page = w.Open();
    auto *scroller = page->TenantApplicationScrollItemRef->_scroller.get();
    EXPECT_FALSE(ListingWorld::On(At(kHave + "/@_btnLeftArrow")));
    // Three taps over three cards: the third finds index 2 already last and changes nothing.
    page->OnRightArrowClicked();
    page->OnRightArrowClicked();
    page->OnRightArrowClicked();
    EXPECT_EQ(page->CurrentTenantPostIndex(), 2);
    EXPECT_EQ(scroller->CurrentIndex(), 2);
    EXPECT_EQ(TextAt(kHave + "/@_txtCurrentTenantPostIndex"), "3/3");
    EXPECT_FALSE(ListingWorld::On(At(kHave + "/@_btnRightArow")));
    // Compared by address: the page points at the manager's own tenant model, not at a copy.
    EXPECT_EQ(page->ShownTenant(), &w.model(3));
    page->OnLeftArrowClicked();
    EXPECT_EQ(page->ShownTenant(), &w.model(2));
    EXPECT_EQ(scroller->CurrentIndex(), 1);
}

TEST_F(TenantApplicationListPage, NewPlayersGetTheSignAndPostHintsUntilLevelTwoIsRecorded) {
    w.List({1});
    w.fake.levelTwoRecord = false;
    auto *page = w.Open();
    EXPECT_EQ(w.fake.count("hint sign"), 1);
    EXPECT_EQ(w.fake.count("hint post ad"), 0);
    // With the one listed tenant signed there is nobody left to sign, so the hint moves from
    // signing to posting.
    SignElsewhere(1);
    page->SetData(w.room, TenantGridPageFrom::Normal);
    EXPECT_EQ(w.fake.count("hint post ad"), 1) << "every listed tenant signed";
    w.fake.levelTwoRecord = true;
    page->SetData(w.room, TenantGridPageFrom::Normal);
    // Counts both hints so far, 1 + 1; a recorded level 2 adds none.
    EXPECT_EQ(w.fake.count("hint"), 2);
}

TEST_F(TenantApplicationListPage, ARentTypeOutsideTheThreeIsRefusedAndTheBackKeyCloses) {
    auto *page = w.Open();
    EXPECT_THROW(page->SwitchRentType(static_cast<RentType>(7)), std::out_of_range);
    // False does not mean ignored: the page has closed itself by then.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::TenantApplicationListPage));
}

} // namespace
} // namespace listingtest
