// The phone handbook on its sample template: the normal tab with the Favorability sort on every opening, the
// kept direction, the special tab and its neighbour links, the card backgrounds, the red dots and the task
// group; the older album's progress; the watch-reward pop-up pays once; cards outside the list stay unfilled.
#include "BookFixture.h"

#include "game/ui/widgets/UITab.h"

#include <gtest/gtest.h>

namespace booktest {
namespace {

using BookPage = AppLogic::TenantHoodBookNewPage;
using Card = AppLogic::TenantHoodBookNewItem;
using AppLogic::TenantHoodBookTabType;

// The page pointer is replaced by reopen, so tests should read it through the fixture and not keep
// a copy across a reopening.
struct HandbookFixture : ::testing::Test {
    std::unique_ptr<BookWorld> w;
    BookPage *page = nullptr;
    void make(const std::function<void(BookWorld &)> &beforeInit = {}) {
        w = std::make_unique<BookWorld>(beforeInit);
        page = w->open<BookPage>(UIPageId::TenantHoodBookNewPage);
        ASSERT_NE(page, nullptr);
    }
    // Ids in displayed order, so a comparison checks the sorting as well as the content.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (auto *t : page->Shown()) out.push_back(t->Id);
        return out;
    }
    // Steps the harness first so that the grid can fill its cells, then searches only the active
    // ones. When the tenant has no card, the failure lists the ids that do, and the null result
    // leaves the caller to stop.
    Card *card(int id) {
        w->h.step();
        for (auto *c : page->SimObjectGrid->activeCells())
            if (auto *k = dynamic_cast<Card *>(c); k && k->RefModel() && k->RefModel()->Id == id) return k;
        std::string seen;
        for (auto *c : page->SimObjectGrid->activeCells())
            if (auto *k = dynamic_cast<Card *>(c); k && k->RefModel()) seen += std::to_string(k->RefModel()->Id) + " ";
        ADD_FAILURE() << "no card for " << id << "; shown: " << seen;
        return nullptr;
    }
    // Closes and opens through the fake, which makes the page rebuild its list from the current
    // tenants and apply its opening defaults.
    void reopen() {
        w->fake.ClosePage(UIPageId::TenantHoodBookNewPage, false);
        page = w->open<BookPage>(UIPageId::TenantHoodBookNewPage);
    }
};
using TenantHandbookPage = HandbookFixture;

TEST_F(TenantHandbookPage, OpensOnTheNormalTabSortedByFavorabilityAndKeepsTheDirectionChosen) {
    make();
    // The tenant is obtained after the page was built, so the list has to be rebuilt by reopening
    // before the order is checked.
    w->obtain(2, 1);
    reopen();
    EXPECT_EQ(page->PageIndex(), TenantHoodBookTabType::Normal);
    EXPECT_TRUE(page->UnlockTab->isOn());
    // Index 1 is Favorability in the options listed below.
    EXPECT_EQ(page->DropdownSorting->value(), 1);
    EXPECT_EQ(page->DropdownSorting->options(),
              (std::vector<std::string>{"Gallery_Filter_Quality", "Gallery_Filter_Favorability"}));
    EXPECT_EQ(ids(), (std::vector<int>{2, 1})) << "signed first";

    page->OnSortDirection();
    EXPECT_FALSE(page->IsSortDescending());
    EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
    // Leaves the page on the special tab, so the reopening shows that the tab is reset while the
    // direction is kept.
    page->OnSpecialTab();
    reopen();
    EXPECT_EQ(page->PageIndex(), TenantHoodBookTabType::Normal);
    EXPECT_FALSE(page->IsSortDescending()) << "the direction survives reopening";
    EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
    // The direction mark stands unrotated while the sort is ascending.
    EXPECT_FLOAT_EQ(page->Obj(BookPage::DirectionPath)->transform().localEulerAngles().z, 0.f);
}

TEST_F(TenantHandbookPage, TheSpecialTabListsOnlySpecialTenantsLinkedWithinIt) {
    make();
    w->h.step();
    // Set on the toggle itself, so the tab group has to switch the other tab off and the page has
    // to follow.
    page->LockTab->setIsOn(true); // the player's tap on the special tab
    EXPECT_FALSE(page->UnlockTab->isOn());
    EXPECT_EQ(page->PageIndex(), TenantHoodBookTabType::Special);
    EXPECT_EQ(ids(), (std::vector<int>{3, 4}));
    // Pre points to the tenant before and last to the one after, in the order of the tab. With 3
    // and 4 listed, 3 has nothing before it and 4 nothing after, so no link leads into the normal
    // tab.
    EXPECT_EQ(w->model(3).Pre, nullptr);
    EXPECT_EQ(w->model(3).last, &w->model(4));
    EXPECT_EQ(w->model(4).Pre, &w->model(3));
    EXPECT_EQ(w->model(4).last, nullptr);

    auto *c = card(4);
    ASSERT_NE(c, nullptr);
    c->OnShowTenantDetail();
    auto *detail = w->page<AppLogic::TenantDetailPage>(UIPageId::TenantDetailPage);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Shown(), &w->model(4));
}

TEST_F(TenantHandbookPage, TheCardBackgroundFollowsBuffAndObtained) {
    // Tenant 1 gets a purple buff and tenant 2 none, which covers both families of backgrounds.
    // Purple is the second quality, hence the second icon background below.
    make([](BookWorld &b) {
        auto row = std::make_shared<TenantBuffTypeData>();
        row->Type = TenantBuffType::AllTenantRent;
        row->Quality = TenantBuffQuality::Purple;
        row->BuffIcon = "rent";
        b.tables->BuffTypes[static_cast<int>(row->Type)] = row;
        b.buffs(1, {{buff(TenantBuffType::AllTenantRent, 5)}});
    });
    struct Case { int id; bool obtained; std::string bg; };
    // Both tenants are still unobtained, so each gets a grey background, the special grey one
    // going to the tenant with a buff.
    for (const Case &k : {Case{1, false, Card::SpecialGreyBg}, Case{2, false, Card::GreyBg}}) {
        auto *c = card(k.id);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(BookWorld::On(c->Obj("@_rectLockRoot"))) << k.id;
        EXPECT_TRUE(c->IconTone->enabled()) << k.id;
        EXPECT_EQ(Card::QualityBgAddress(w->model(k.id)), k.bg);
    }
    EXPECT_TRUE(BookWorld::On(card(1)->Obj("@_rectBuffRoot")));
    EXPECT_TRUE(BookWorld::On(card(1)->Obj("@_rectBuffRoot/@_imgBuffIconBg2")));
    EXPECT_FALSE(BookWorld::On(card(2)->Obj("@_rectBuffRoot")));
    w->obtain(1);
    w->obtain(2);
    page->RefreshScroller(false);
    // Once obtained, a tenant with a buff takes its background from the buff folder, and one
    // without uses its plain handbook picture.
    EXPECT_EQ(Card::QualityBgAddress(w->model(1)), std::string(Card::BuffFolder) + w->model(1).VipHoodbookBgIcon);
    EXPECT_EQ(Card::QualityBgAddress(w->model(2)), w->model(2).HoodbookBgIcon);
    auto *two = card(2);
    // Clearing the log makes front() the first sprite this SetData asks for, which has to be the
    // background.
    w->fake.sprites.clear();
    two->SetData(page, &w->model(2));
    EXPECT_FALSE(BookWorld::On(two->Obj("@_rectLockRoot")));
    EXPECT_EQ(w->fake.sprites.front(), w->model(2).HoodbookBgIcon) << "the card asked for the obtained background";
}

TEST_F(TenantHandbookPage, TheSpecialRedDotFollowsAClaimWithoutARefreshAndLockedTasksHideTheTaskGroup) {
    // Story 31 needs level 0, so tenant 3 has a reward waiting as soon as it is obtained.
    make([](BookWorld &b) {
        b.row(3).StoryList = {31};
        b.story(31, 0, false);
        b.storyRow(31).WatchReward = cashReward(10);
    });
    w->obtain(3);
    // Has to come after obtain, so that the check for new stories sees a signed tenant. The
    // reopened page then shows the dot.
    w->model(3).CheckHaveNewWatchStoryUnlock();
    w->tm.IsTenantTaskUnlock = false;
    reopen();
    EXPECT_TRUE(BookWorld::On(page->Obj(BookPage::VipRedPoint)));
    EXPECT_FALSE(BookWorld::On(page->Obj(BookPage::TaskRoot))) << "tasks still locked";
    // Taken before the claim: an unchanged list and cell count afterwards show that the dot went
    // out without the grid being rebuilt.
    const auto shown = page->Shown();
    const int built = page->SimObjectGrid->createdCells();

    auto *reward = w->open<AppLogic::HoodBookRewardPage>(UIPageId::HoodBookRewardPage);
    ASSERT_NE(reward, nullptr);
    reward->SetData(&w->model(3), 31, &w->storyRow(31));
    reward->OnTakeReward();
    EXPECT_FALSE(BookWorld::On(page->Obj(BookPage::VipRedPoint)));
    EXPECT_EQ(page->Shown(), shown);
    EXPECT_EQ(page->SimObjectGrid->createdCells(), built);
    // Taking the reward also closes the pop-up, so it has to be opened again for the second
    // attempt.
    EXPECT_FALSE(w->pages.IsOpen(UIPageId::HoodBookRewardPage));

    reward = w->open<AppLogic::HoodBookRewardPage>(UIPageId::HoodBookRewardPage);
    reward->SetData(&w->model(3), 31, &w->storyRow(31));
    reward->OnTakeReward();
    // Still the 10 of the first claim; paying twice would give 20.
    EXPECT_EQ(w->account.wallet[GameCurrencyType::Cash], 10) << "a second claim grants nothing";

    w->tm.IsTenantTaskUnlock = true;
    reopen();
    EXPECT_TRUE(BookWorld::On(page->Obj(BookPage::TaskRoot)));
}

TEST_F(TenantHandbookPage, ACellOutsideTheListOrOfAnotherKindIsLeftUnfilled) {
    make();
    w->h.step();
    auto *c = card(1);
    ASSERT_NE(c, nullptr);
    auto &grid = *page->SimObjectGrid;
    // The normal tab lists two tenants, so 7 lies past the end and -1 before the start. The card
    // must keep the tenant it already shows.
    page->fillCell(grid, *c, 7, 0);
    page->fillCell(grid, *c, -1, 0);
    EXPECT_EQ(c->RefModel(), &w->model(1));
    engine::GridCell plain;
    page->fillCell(grid, plain, 0, 0); // not a card: nothing to fill, nothing breaks
    // A card that was never given a tenant: pressing it must open no profile, and updating its dot
    // must not fail.
    Card loose;
    loose.OnShowTenantDetail();
    loose.UpDateRedPoint();
    EXPECT_EQ(w->fake.count("open TenantDetailPage"), 0);
}

TEST_F(TenantHandbookPage, TheOlderAlbumListsEveryTenantWithItsProgress) {
    make();
    auto *old = w->open<AppLogic::TenantHoodBookPage>(UIPageId::TenantHoodBookPage);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->DropdownSorting->options().size(), 3u);
    // All four tenants share one list here, while each tab of the newer handbook shows two.
    EXPECT_EQ(old->Shown().size(), 4u);
    // The expected text is built from the manager's own counts, unlocked before total, so it
    // follows changes to the sample.
    EXPECT_EQ(BookWorld::Txt(old->TextProgressText.get()),
              std::to_string(w->tm.GetCurCountryUnlockTenantNum()) + "/" + std::to_string(w->tm.GetCurLevelTenantNum()));
    // Picks the third and last option. Sorting may reorder the album but must not drop a tenant
    // from it.
    old->DropdownSorting->setValue(2);
    EXPECT_EQ(old->Shown().size(), 4u);
    old->OnClose();
    EXPECT_FALSE(w->pages.IsOpen(UIPageId::TenantHoodBookPage));
}

} // namespace
} // namespace booktest
