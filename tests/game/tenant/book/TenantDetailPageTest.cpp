// The tenant profile and its story description page on their sample templates: the unobtained look, the
// experience-card badges, the arrows over the handbook list, the buff colour, and the story tabs with their
// lock, red dots and watch reward.
#include "BookFixture.h"

#include <gtest/gtest.h>

namespace booktest {
namespace {

using DetailPage = AppLogic::TenantDetailPage;
using DescPage = AppLogic::TenantDescDetailPage;

// Tests call make for the profile alone, or makeStories to arrive at the story page by way of the
// profile. The page pointers belong to the page manager inside w, so building a new world
// invalidates them.
struct DetailFixture : ::testing::Test {
    std::unique_ptr<BookWorld> w;
    DetailPage *page = nullptr;
    void make(const std::function<void(BookWorld &)> &beforeInit = {}) {
        w = std::make_unique<BookWorld>(beforeInit);
        page = w->open<DetailPage>(UIPageId::TenantDetailPage);
        ASSERT_NE(page, nullptr);
    }
    DescPage *desc = nullptr;
    // Stories 11 (level 0), 12 (level 1), 13 (level 2, luck-drop box) for tenant 1 at level 1.
    void makeStories(std::vector<std::int32_t> stories = {11, 12, 13}) {
        // Story rows and the tenant's list are written in the hook, since init builds the models
        // from them.
        w = std::make_unique<BookWorld>([&](BookWorld &b) {
            b.row(1).StoryList = stories;
            b.story(11, 0, false);
            b.story(12, 1, false);
            b.story(13, 2, false);
            b.storyRow(11).WatchReward = cashReward(40);
            b.storyRow(12).WatchReward = cashReward(50);
            auto box = std::make_shared<CommonRewardInfo>();
            auto item = std::make_shared<GameItemLuckDrop>();
            item->LuckDropType = LuckDropType::ThreeStarBox;
            item->Count = 2;
            box->GameItemReward = item;
            b.storyRow(13).WatchReward = box;
        });
        // Level 1 reaches stories 11 and 12 but not 13, which gives the tests an open, a second
        // open and a locked tab.
        w->obtain(1, 1);
        auto *detail = w->open<DetailPage>(UIPageId::TenantDetailPage);
        detail->setData(&w->model(1));
        // Goes through the profile's own button, so the description page is opened and filled as
        // the player would do it.
        detail->OnStoryBtn();
        desc = w->page<DescPage>(UIPageId::TenantDescDetailPage);
        ASSERT_NE(desc, nullptr);
    }
    engine::GameObject *Reward() { return desc->Obj("MainLayer/@_btnRewardBtn"); }
    // The slot itself is not the dot: its first child is what gets shown or hidden.
    bool Red(int i) { return BookWorld::On(&desc->RedPointList[static_cast<std::size_t>(i)]->transform().child(0)->gameObject()); }
    // Without an argument this is the card button itself; with one, the named badge beneath it.
    engine::GameObject *Exp(const std::string &badge = "") {
        return page->Obj("MainLayer/@_btnUseTenantExpCard" + (badge.empty() ? "" : "/" + badge));
    }
};
using TenantDetailPage = DetailFixture;

TEST_F(TenantDetailPage, AnUnobtainedTenantShowsTheLockTheGreyPortraitAndTheRentTextButNoStoryOrCardButton) {
    // Tenant 5 lies outside the four of the world, so it is created here, with a single unlock
    // condition to produce a single line.
    make([](BookWorld &b) { b.tenant(5).UnlockConditions = {playerLevelAtLeast(3)}; });
    page->setData(&w->model(5));
    EXPECT_TRUE(BookWorld::On(page->lockRoot.get()));
    EXPECT_FALSE(BookWorld::On(page->UnlockRoot.get()));
    // The tone effect greys the portrait, so enabled means not obtained.
    EXPECT_TRUE(page->IconTone->enabled());
    EXPECT_EQ(BookWorld::Txt(page->TalentRent.get()), "Gallery_Text_tenantRent");
    EXPECT_FALSE(BookWorld::On(page->StoryBtn.get()));
    EXPECT_FALSE(BookWorld::On(Exp()));
    EXPECT_EQ(BookWorld::Txt(page->TotalSignTime.get()), "???");
    // One unlock line for the one condition, the spare slots hidden.
    EXPECT_TRUE(BookWorld::On(page->TalentStoryUnlockItemList[0].get()));
    EXPECT_FALSE(BookWorld::On(page->TalentStoryUnlockItemList[1].get()));
    EXPECT_EQ(BookWorld::Txt(page->TalentStoryUnlockItemList[0]->ConditionText.get()), "Tenant_Unlock_Condition_03");

    // The same page is filled again after obtaining, which proves that setData undoes the locked
    // look.
    w->obtain(5);
    page->setData(&w->model(5));
    EXPECT_FALSE(page->IconTone->enabled());
    EXPECT_EQ(BookWorld::Txt(page->TalentRent.get()), std::to_string(w->model(5).TenantRent()));
    EXPECT_TRUE(BookWorld::On(page->StoryBtn.get()));
    // One pop sound for each of the two setData calls; opening the page adds none.
    EXPECT_EQ(w->fake.soundCount("sfx_ui_phone_tenantpage_pop"), 2);
}

TEST_F(TenantDetailPage, TheCardBadgeTellsEnoughForALevelFromSomeCardsFromNone) {
    // One card is worth 60 experience here and leaving level 0 takes 1000. 20 cards give 1200 and
    // show the animated badge, 5 give 300 and show the plain one, and 0 show neither.
    make([](BookWorld &b) {
        b.tables->TenantExpCadCashMins = 1;
        b.levelInfo(TenantQualityType::D, 0).ExpRate = 1;
        b.levelInfo(TenantQualityType::D, 1).FavorExp = 1000; // 17 cards of 60
    });
    w->obtain(1);
    // The tenant must live in a room, because the experience page is opened for that room: the log
    // below expects zone 1001.
    w->sign(1, *w->room);
    struct Case { std::int64_t cards; bool plain, anime; };
    for (const Case c : {Case{20, false, true}, Case{5, true, false}, Case{0, false, false}}) {
        w->account.wallet[GameCurrencyType::TenantExpCard] = c.cards;
        page->setData(&w->model(1));
        EXPECT_TRUE(BookWorld::On(Exp())) << c.cards;
        EXPECT_EQ(BookWorld::On(Exp("@_canOneLevelUpTenant")), c.plain) << c.cards;
        EXPECT_EQ(BookWorld::On(Exp("@_canOneLevelUpTenantAnime")), c.anime) << c.cards;
    }
    page->OnUseTenantExpCard();
    EXPECT_EQ(w->fake.count("exp page 1001 1"), 1);
    EXPECT_EQ(w->fake.soundCount("sfx_ui_goto_use_tenant_card"), 1);

    // The level comes from the model's own maximum, so the check holds whatever the sample sets as
    // the top level.
    w->archive(1).Level = w->model(1).MaxLevel;
    w->model(1).UpdateLevelInfo();
    page->setData(&w->model(1));
    EXPECT_FALSE(BookWorld::On(Exp())) << "a tenant at its top level has no card button";
}

TEST_F(TenantDetailPage, TheArrowsWalkTheHandbookListAndStopAtItsEnds) {
    make();
    // The arrows need a handbook list to walk, so the handbook is opened first. Its normal tab
    // holds tenants 1 and 2.
    auto *book = w->open<AppLogic::TenantHoodBookNewPage>(UIPageId::TenantHoodBookNewPage);
    ASSERT_NE(book, nullptr);
    const auto list = book->Shown();
    ASSERT_EQ(list.size(), 2u);
    page = w->open<DetailPage>(UIPageId::TenantDetailPage);
    page->setData(list.front());
    const std::string arrows = "MainLayer/@_rectBtnArrowRoot/";
    EXPECT_FALSE(BookWorld::On(page->Obj(arrows + "@_btnLeftArrow")));
    EXPECT_TRUE(BookWorld::On(page->Obj(arrows + "@_btnRightArow")));
    // Earlier setData calls have already made this sound, so only the difference is compared.
    const int sounds = w->fake.soundCount("sfx_ui_phone_tenantpage_pop");
    page->OnRightArrow();
    EXPECT_EQ(page->Shown(), list.back());
    EXPECT_EQ(w->fake.soundCount("sfx_ui_phone_tenantpage_pop"), sounds + 1);
    EXPECT_TRUE(BookWorld::On(page->Obj(arrows + "@_btnLeftArrow")));
    EXPECT_FALSE(BookWorld::On(page->Obj(arrows + "@_btnRightArow")));
    // A second press at the last tenant must neither wrap round nor leave the page empty.
    page->OnRightArrow();
    EXPECT_EQ(page->Shown(), list.back());
}

TEST_F(TenantDetailPage, OnlyAGoldBuffColoursTheBuffLine) {
    // Tenants 1, 2 and 3 get a blue, a purple and a gold buff. Each uses its own buff type because
    // BuffTypes holds one row per type, so a shared type would leave all three with the last
    // quality.
    make([](BookWorld &b) {
        int id = 1;
        const TenantBuffType types[] = {TenantBuffType::RoomUpgradeCost, TenantBuffType::SelfRentIncome,
                                        TenantBuffType::AllTenantRent};
        for (auto q : {TenantBuffQuality::Blue, TenantBuffQuality::Purple, TenantBuffQuality::Gold}) {
            const auto type = types[id - 1];
            auto row = std::make_shared<TenantBuffTypeData>();
            row->Type = type;
            row->Quality = q;
            row->BuffIcon = "buff" + std::to_string(id);
            b.tables->BuffTypes[static_cast<int>(type)] = row;
            b.buffs(id, {{buff(type, 10)}});
            ++id;
        }
    });
    for (int id = 1; id <= 3; ++id) {
        w->obtain(id);
        page->setData(&w->model(id));
        auto *desc = page->W<engine::Text>("MainLayer/@_rectBuffRoot/@_txtBuffDesc");
        ASSERT_NE(desc, nullptr);
        EXPECT_TRUE(BookWorld::On(page->Obj("MainLayer/@_rectVipTenantBg")));
        // Tenant ids follow the order of the qualities, so the id doubles as the number of the
        // background: 1 blue, 2 purple, 3 gold.
        EXPECT_TRUE(BookWorld::On(page->Obj("MainLayer/@_rectBuffRoot/@_imgBuffIconBg" + std::to_string(id))));
        if (id == 3) {
            // Colour channels are floats from 0 to 1, so the byte values are divided by 255 and
            // compared with a small tolerance.
            EXPECT_NEAR(desc->color.r, 99 / 255.f, 1e-4);
            EXPECT_NEAR(desc->color.g, 69 / 255.f, 1e-4);
            EXPECT_NEAR(desc->color.b, 53 / 255.f, 1e-4);
        } else {
            // The page is reused from tenant to tenant, so a plain buff has to end up with white
            // text.
            EXPECT_FLOAT_EQ(desc->color.r, 1.f) << id;
            EXPECT_FLOAT_EQ(desc->color.b, 1.f) << id;
        }
    }
    page->OnBuffDetail();
    // The tips open for tenant 3, the last one set on the page.
    EXPECT_EQ(w->fake.count("item tips 3"), 1);
}

// --- Story description page.


TEST_F(TenantDetailPage, TheStoryPageOpensOnTheFirstReachableUnclaimedStoryElseTheFirstTab) {
    makeStories();
    EXPECT_EQ(desc->CurrentStoryIndex(), 0);
    EXPECT_TRUE(BookWorld::On(desc->TabButton(2)));
    EXPECT_FALSE(BookWorld::On(desc->TabButton(3))) << "one tab per story";
    // Claims story 11 through the manager, not the button, and pays its 40 cash. SetData then has
    // to move on to story 12, which level 1 reaches.
    w->tm.UnlockWatchStoryById(&w->model(1), 11, w->storyRow(11));
    desc->SetData(&w->model(1));
    EXPECT_EQ(desc->CurrentStoryIndex(), 1);
    EXPECT_TRUE(Red(1));
    EXPECT_FALSE(Red(0));
    EXPECT_FALSE(Red(2)) << "a story above the tenant's level has no dot";

    desc->OnRewardBtn();
    // 40 from story 11 plus 50 from story 12.
    EXPECT_EQ(w->account.wallet[GameCurrencyType::Cash], 90);
    EXPECT_FALSE(BookWorld::On(Reward()));
    desc->OnRewardBtn();
    EXPECT_EQ(w->account.wallet[GameCurrencyType::Cash], 90) << "a story pays its watch reward once";
    // Stories 11 and 12 are claimed and 13 needs level 2, so nothing qualifies and the page falls
    // back to the first tab.
    desc->SetData(&w->model(1));
    EXPECT_EQ(desc->CurrentStoryIndex(), 0);
}

TEST_F(TenantDetailPage, TheStoryPageALockedStoryTellsItsLevelAndALuckDropBoxShowsItsStars) {
    makeStories();
    // Tab 2 is story 13, which needs level 2 while the tenant is at level 1.
    desc->OnTabBtnPressed(2);
    EXPECT_TRUE(BookWorld::On(desc->_lockLayer.get()));
    EXPECT_FALSE(BookWorld::On(desc->_unlockLayer.get()));
    EXPECT_EQ(BookWorld::Txt(desc->_lockConditionText.get()), "Gallery_Story_Limit_Desc1");
    w->archive(1).Level = 2;
    w->model(1).UpdateLevelInfo();
    // Redraws the tab already chosen. SetData would choose a tab anew.
    desc->UpdateUI();
    EXPECT_TRUE(BookWorld::On(desc->LuckDropStarRoot.get()));
    // A three-star box lights slots 0, 1 and 2 and leaves 3 and 4 dark.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(BookWorld::On(desc->LuckDropStarList[static_cast<std::size_t>(i)].get()), i <= 2) << i;
    // The number is the item's Count, not its stars.
    EXPECT_EQ(BookWorld::Txt(desc->W<engine::Text>("MainLayer/@_btnRewardBtn/@_txtRewardTxt")), "+2");
    EXPECT_EQ(w->fake.sprites.back(), AppLogic::TenantDescDetailPage::BoxSprite);

    // Once the story page closes, the profile must show its arrow bar.
    desc->OnClose();
    auto *detail = w->page<DetailPage>(UIPageId::TenantDetailPage);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(BookWorld::On(detail->Obj("MainLayer/@_rectBtnArrowRoot")));
}

TEST_F(TenantDetailPage, TheStoryPageATenantWithoutStoriesShowsNoTabAndNoRewardAndAMissingRowIsSkipped) {
    makeStories({});
    for (int i = 0; i < desc->TabCount(); ++i) EXPECT_FALSE(BookWorld::On(desc->TabButton(i))) << i;
    EXPECT_FALSE(BookWorld::On(Reward()));
    // Pressing the button with no story must stop before the cash-limit question, the first step
    // of a payout that the fake would log.
    desc->OnRewardBtn();
    EXPECT_EQ(w->fake.count("cash limit"), 0);

    // The model carries its own story list, built at init, so the row and the model are both
    // changed. Id 99 has no story row, while 12 sits at index 1 and is within reach.
    w->row(1).StoryList = {99, 12};
    w->model(1).StoryList = {99, 12};
    desc->SetData(&w->model(1));
    EXPECT_EQ(desc->CurrentStoryIndex(), 1) << "the missing story 99 is passed over";
}

} // namespace
} // namespace booktest
