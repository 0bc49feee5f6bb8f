// The live-ops pages in the complete game on the sample content: the online ladder (six rows, bank marks at 2, 6,
// 12, 20 and 30 diamonds, a bank buyable after three claims, two lucky drops) and the month sign-in (four weeks
// whose passes cost 3.99 to 6.99; day 1 pays 100 cash free and 200 for an ad, day 3's ad pays tenant experience).
#include "PageCheck.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/account/AccountManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/MonthSignInPage.h"
#include "game/liveops/MonthSignInRewardPreviewPage.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/liveops/OnlineTimeRewardPage.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemTenant.h"
#include "game/shop/GoodsItemPopPages.h"

#include <gtest/gtest.h>

namespace pages {
namespace {

using AppLogic::OnlineTimeRewardManager;
using AppLogic::OnlineTimeRewardPage;

bool shown(const engine::Component *c) { return c && c->gameObject().activeInHierarchy(); }

bool textShown(const std::string &want) {
    bool found = false;
    engine::world().forEachObject(
        [&](engine::GameObject &g) {
            if (auto *t = g.getComponent<engine::Text>(); t && !found && t->text == want && g.activeInHierarchy())
                found = true;
        },
        false);
    return found;
}

OnlineTimeRewardPage *openOnline(Game &game) {
    game.script("close-popups\n");
    return dynamic_cast<OnlineTimeRewardPage *>(game.open(UIPageId::OnlineTimeRewardPage));
}

float markX(OnlineTimeRewardPage &page, int i) {
    return dynamic_cast<engine::RectTransform *>(page._rect_pet_progress_num->child(i))->anchoredPosition.x;
}

// The bank's bar is measured along the marks' own anchored x: mark i's x plus the fraction of the way to mark
// i + 1, nothing below one diamond, the last mark's x at and past it. The buttons follow the bank's state.
TEST(OnlineTimePage, TheBankBarRunsAlongItsMarksAndOnlyTheButtonOfTheBanksStateShows) {
    Game game;
    auto *page = openOnline(game);
    ASSERT_NE(page, nullptr);
    auto &m = *OnlineTimeRewardManager::Instance()->model;
    const float x0 = markX(*page, 0), x1 = markX(*page, 1), x4 = markX(*page, 4);
    ASSERT_LT(x0, x1);
    struct Case {
        int diamonds;
        float width;
    };
    for (const Case c : {Case{0, 0}, Case{2, x0}, Case{4, x0 + 0.5f * (x1 - x0)}, Case{30, x4}, Case{35, x4}}) {
        m.PetSaveDiamond = c.diamonds;
        page->Refresh(false);
        game.step(20);
        EXPECT_NEAR(page->pet_progress->sizeDelta.x, c.width, 0.5f) << c.diamonds << " diamonds";
    }
    EXPECT_FALSE(shown(page->_rect_pet_progress_num->child(5))) << "five marks of six";

    page->Refresh(false);
    EXPECT_TRUE(shown(page->petLockedBtn.get()));
    EXPECT_FALSE(shown(page->AdsBtnPurchaseIap2.get()));
    EXPECT_FALSE(shown(page->petPurchaseBtn.get()));
    m.ClaimedRewardCount = 3;
    page->Refresh(false);
    EXPECT_FALSE(shown(page->petLockedBtn.get()));
    EXPECT_TRUE(shown(page->AdsBtnPurchaseIap2.get())) << "buyable: the price";
    m.IsPurchasePet = true;
    page->Refresh(false);
    EXPECT_TRUE(shown(page->petPurchaseBtn.get()));
    EXPECT_FALSE(shown(page->AdsBtnPurchaseIap2.get()));
    EXPECT_FALSE(shown(page->petLockedBtn.get()));
}

// The last item has no bar to a next one; a claimable item's amount is gold-brown; with every drop opened the
// drop line says so without the glow; opening the page counts as seeing the new rewards.
TEST(OnlineTimePage, TheLadderShowsClaimableItemsAndTheDropLineItsExhaustedDay) {
    Game game;
    auto *manager = OnlineTimeRewardManager::Instance();
    manager->rewardNotView = true;
    game.script("close-popups\nwait 75\n");
    auto *page = openOnline(game);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(manager->rewardNotView) << "seen";
    auto *root = page->_rectRewardRoot.get();
    ASSERT_EQ(root->childCount(), 6);
    auto *first = root->child(0)->gameObject().getComponent<AppLogic::OnlineTimeRewardItem>();
    auto *last = root->child(5)->gameObject().getComponent<AppLogic::OnlineTimeRewardItem>();
    EXPECT_TRUE(shown(first->progress_root.get()));
    EXPECT_FALSE(shown(last->progress_root.get()));
    EXPECT_TRUE(shown(first->UnLockedState.get()));
    const engine::Color gold = first->reward_txt->color;
    EXPECT_NEAR(gold.r * 255, 152, 0.5);
    EXPECT_NEAR(gold.g * 255, 104, 0.5);
    EXPECT_NEAR(gold.b, 0, 1e-3);
    EXPECT_EQ(root->child(1)->gameObject().getComponent<AppLogic::OnlineTimeRewardItem>()->reward_txt->color.r, 0);

    auto &m = *manager->model;
    m.ClaimedRewardCount = 2;
    m.ClaimedRewardDropCount = 2;
    page->Refresh(false);
    EXPECT_EQ(page->Next_Luckydrop->text, Nerith::Framework::UiUtility::GetText("Online_Reward_Iaa_Exhausted"));
    EXPECT_FALSE(shown(page->glow.get()));
    m.ClaimedRewardDropCount = 1;
    page->Refresh(false);
    EXPECT_EQ(page->Next_Luckydrop->text, Nerith::Framework::UiUtility::GetText("Online_Reward_Claim"));
    EXPECT_TRUE(shown(page->glow.get()));
}

using AppLogic::MonthSignClaimState;
using AppLogic::MonthSignInManager;
using AppLogic::MonthSignInPage;

// At player level 3, on the given login day.
MonthSignInPage *openSignIn(Game &game, int loginDay) {
    game.script("close-popups\nsim build 1006\nwait 35\nsim upgrade 10061\nwait 5\nclose-popups\n");
    auto *signIn = MonthSignInManager::Instance();
    signIn->PlayerLoginDay_Debug = loginDay - signIn->DayCount() + signIn->PlayerLoginDay_Debug;
    signIn->ResetOnDayPass();
    auto *page = dynamic_cast<MonthSignInPage *>(game.open(UIPageId::MonthSignInPage));
    game.step(10);
    return page;
}

engine::GameObject *tabPart(MonthSignInPage &page, int tab, int index) {
    return &page._rect_tab_root->child(tab - 1)->child(index)->gameObject();
}

// The first closed week keeps its tab and shows the days left in colour; every later week is locked. Each
// week's tab shows that week's pass price.
TEST(MonthSignInPage, TheFirstClosedWeekShowsItsCountdownLaterWeeksLocksAndEachTabItsOwnPrice) {
    Game game;
    auto *page = openSignIn(game, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(tabPart(*page, 2, 2)->activeInHierarchy()) << "week 2 is the first closed one";
    EXPECT_TRUE(tabPart(*page, 3, 2)->activeInHierarchy());
    EXPECT_TRUE(tabPart(*page, 4, 2)->activeInHierarchy());
    EXPECT_FALSE(tabPart(*page, 3, 1)->activeInHierarchy()) << "a locked tab hides its label";
    EXPECT_FALSE(page->view_mask->activeInHierarchy());
    page->SelectTab(2);
    EXPECT_TRUE(page->view_mask->activeInHierarchy());
    EXPECT_NE(page->tip_nextPage->text.find("<color=#FF9B3B>6</color>"), std::string::npos) << page->tip_nextPage->text;
    EXPECT_FALSE(page->purchaseBtn->gameObject().activeInHierarchy()) << "no pass for a closed week";
    // A locked week's tab names the first closed week in its toast.
    page->lock3->onClick.invoke();
    game.step(2);
    EXPECT_TRUE(textShown(Nerith::Framework::UiUtility::GetText("SignIn_Tips_LockedPage", "2")));

    std::vector<std::string> prices;
    for (int week = 1; week <= 4; ++week) {
        page->SelectTab(week);
        prices.push_back(page->price->text);
        EXPECT_EQ(page->price->text, AppLogic::LiveOpsPageServices::Current().GoodsPrice(
                                         MonthSignInManager::Instance()->GetGoodsItemId()));
    }
    EXPECT_NE(prices[0], prices[1]);
    EXPECT_NE(prices[2], prices[3]);
    page->SelectTab(1);
    game.step(2);
    game.backToMain();
    auto *again = openSignIn(game, 7);
    EXPECT_FALSE(tabPart(*again, 3, 2)->activeInHierarchy()) << "week 2 open: week 3 is the first closed one";
    EXPECT_TRUE(tabPart(*again, 4, 2)->activeInHierarchy());
}

// An ad cell whose ad was watched claims on a tap without a second ad; an ad cell whose reward no tenant would
// take asks for no ad at all; a watched ad marks the cell and claims it.
TEST(MonthSignInPage, AnAdCellAsksForAnAdOnlyWhenItsClaimCanGoAhead) {
    Game game;
    auto *page = openSignIn(game, 3);
    ASSERT_NE(page, nullptr);
    auto *day1 = page->monthSignInItemArray[0]->Cell2.get();
    auto *day3 = page->monthSignInItemArray[2]->Cell2.get();
    auto &signIn = *MonthSignInManager::Instance();
    ASSERT_EQ(day1->Model()->ClaimState, MonthSignClaimState::AvailableNotClaimed);
    EXPECT_TRUE(day1->_rect_video_ads->activeInHierarchy());

    day3->ClaimClick();
    game.step(120);
    EXPECT_EQ(day3->Model()->ClaimState, MonthSignClaimState::AvailableNotClaimed) << "no tenant: no ad, no claim";

    signIn.MarkAdWatched(*day1->Model());
    day1->RefreshUIState();
    EXPECT_FALSE(day1->_rect_video_ads->activeInHierarchy());
    const auto cash = AppLogic::AccountManager::Instance()->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Cash);
    day1->ClaimClick();
    EXPECT_EQ(day1->Model()->ClaimState, MonthSignClaimState::Claimed) << "claimed at once, no ad played";
    EXPECT_EQ(AppLogic::AccountManager::Instance()->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Cash),
              cash + 200);
    EXPECT_TRUE(day1->ClaimedState->activeInHierarchy());

    auto *day2 = page->monthSignInItemArray[1]->Cell2.get();
    day2->OnWatchSuccess();
    EXPECT_EQ(day2->Model()->ClaimState, MonthSignClaimState::Claimed);
}

// A box cell shows one star more than its box's type (the seventh day's four-star box, four stars); the paid
// cell of a reached day the pass was not bought for opens the pass preview, while a day not reached opens
// nothing.
TEST(MonthSignInPage, ABoxCellShowsItsStarsAndAnUnboughtReachedPaidCellOpensThePreview) {
    Game game;
    auto *page = openSignIn(game, 1);
    ASSERT_NE(page, nullptr);
    auto *box = page->monthSignInItemArray[6]->Cell3.get();
    ASSERT_TRUE(box->drop_star->gameObject().activeSelf());
    auto *stars = box->drop_star->transform().child(0);
    int lit = 0;
    for (int i = 0; i < stars->childCount(); ++i)
        lit += stars->child(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 4);

    page->monthSignInItemArray[1]->Cell3->ClaimClick();
    game.step(60);
    EXPECT_FALSE(game.isOpen(UIPageId::MonthSignInRewardPreviewPage)) << "tomorrow's cell";
    page->monthSignInItemArray[0]->Cell3->ClaimClick();
    game.step(60);
    EXPECT_TRUE(game.isOpen(UIPageId::MonthSignInRewardPreviewPage));
}

// A tenant's cell shows the tenant's portrait and name in place of the reward icon.
TEST(MonthSignInPage, ATenantCellShowsThePortraitAndName) {
    Game game;
    auto *page = openSignIn(game, 1);
    ASSERT_NE(page, nullptr);
    auto *cell = page->monthSignInItemArray[0]->Cell3.get();
    AppLogic::MonthSignInCellModel tenant = *cell->Model();
    tenant.CommonRewardInfo = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
    auto item = std::make_shared<cfg::Hearthold::GameItemTenant>();
    item->TenantId = 8;
    tenant.CommonRewardInfo->GameItemReward = item;
    cell->Refresh(tenant);
    EXPECT_TRUE(cell->TenantIcon->gameObject().activeSelf());
    EXPECT_NE(cell->TenantIcon->sprite, nullptr) << "the portrait";
    EXPECT_EQ(cell->tenant_name->text, AppLogic::LiveOpsPageServices::Current().TenantName(8));
    EXPECT_FALSE(cell->tenant_name->text.empty());
    EXPECT_FALSE(cell->common_reward_icon->gameObject().activeSelf());
}

// The preview sums the week's paid diamonds into one plain number and its boxes of one level into one entry;
// opened again after a tab switch it shows the other week's totals.
TEST(MonthSignInPreview, OneEntryPerKindWithItsTotalAndTheOtherWeeksTotalsAfterATabSwitch) {
    Game game;
    auto *page = openSignIn(game, 1);
    ASSERT_NE(page, nullptr);
    auto totals = [&] {
        auto *preview = dynamic_cast<AppLogic::MonthSignInRewardPreviewPage *>(
            game.page(UIPageId::MonthSignInRewardPreviewPage));
        std::vector<std::string> out;
        if (!preview)
            return out;
        auto *root = preview->_rectRewardShow_root.get();
        for (int i = 0; i < root->childCount(); ++i)
            if (auto *e = root->child(i)->gameObject().getComponent<AppLogic::MonthSignInRewardShowItem>();
                e && e->gameObject().activeSelf())
                out.push_back(e->num->text);
        return out;
    };
    page->purchase();
    game.step(60);
    ASSERT_TRUE(game.isOpen(UIPageId::MonthSignInRewardPreviewPage));
    EXPECT_EQ(totals(), (std::vector<std::string>{"210", "1"})) << "10 + 20 + ... + 60 diamonds, one box";
    game.page(UIPageId::MonthSignInRewardPreviewPage)->OnMobileNativeBackEvent();
    game.step(60);
    page->SelectTab(2);
    page->purchase();
    game.step(60);
    EXPECT_EQ(totals(), (std::vector<std::string>{"420", "1"})) << "the second week's pass";
}

// A tenant's entry in the preview shows the portrait and name on the special background, without an amount.
TEST(MonthSignInPreview, ATenantEntryShowsItsPortraitAndNameOnTheSpecialBackground) {
    Game game;
    auto *page = openSignIn(game, 1);
    ASSERT_NE(page, nullptr);
    page->purchase();
    game.step(60);
    auto *preview =
        dynamic_cast<AppLogic::MonthSignInRewardPreviewPage *>(game.page(UIPageId::MonthSignInRewardPreviewPage));
    ASSERT_NE(preview, nullptr);
    AppLogic::MonthSignInCellModel model = *page->monthSignInItemArray[0]->Cell3->Model();
    model.CommonRewardInfo = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
    auto item = std::make_shared<cfg::Hearthold::GameItemTenant>();
    item->TenantId = 8;
    model.CommonRewardInfo->GameItemReward = item;
    auto *entry = engine::world()
                      .instantiate(preview->entryTemplate->gameObject(), preview->_rectRewardShow_root.get())
                      ->getComponent<AppLogic::MonthSignInRewardShowItem>();
    entry->gameObject().setActive(true);
    entry->SetData(AppLogic::IAPGameItemReward{cfg::Hearthold::GameItemTenant::kTypeId, -1, 1, &model});
    EXPECT_TRUE(entry->TenantIconRoot->activeSelf());
    EXPECT_TRUE(entry->special_bg->gameObject().activeSelf());
    EXPECT_NE(entry->TenantIcon->sprite, nullptr);
    EXPECT_FALSE(entry->tenant_name->text.empty());
    EXPECT_FALSE(entry->num->gameObject().activeSelf());
}

// The preview buys only through its price button's action: a tap the button refuses starts nothing, its
// action closes the preview and starts the purchase of the shown week's pass.
struct RefusingPriceButton final : AppLogic::LiveOpsPageServices {
    int goodsId = 0;
    std::function<void()> action;
    void BindPurchaseButton(engine::Behaviour &, int goods, std::function<void()> click, bool) override {
        goodsId = goods;
        action = std::move(click);
    }
};

TEST(MonthSignInPreview, ThePassPurchaseStartsOnlyFromThePriceButtonsAction) {
    RefusingPriceButton price;
    Game game;
    auto *page = openSignIn(game, 1);
    ASSERT_NE(page, nullptr);
    AppLogic::LiveOpsPageServices::Install(&price);
    page->purchase();
    game.step(60);
    auto *preview =
        dynamic_cast<AppLogic::MonthSignInRewardPreviewPage *>(game.page(UIPageId::MonthSignInRewardPreviewPage));
    ASSERT_NE(preview, nullptr);
    auto &signIn = *MonthSignInManager::Instance();
    EXPECT_EQ(price.goodsId, signIn.GetGoodsItemId());
    auto *button = dynamic_cast<AppLogic::CommonBtnPurchaseIap *>(preview->commonBtnPurchaseIap.get());
    ASSERT_NE(button, nullptr);
    const std::string started = "开始购买商品项:" + std::to_string(signIn.GetGoodsItemId());
    game.harness().log().clear();
    button->btnBuy->onClick.invoke();
    game.step(60);
    EXPECT_TRUE(game.isOpen(UIPageId::MonthSignInRewardPreviewPage)) << "a refused tap leaves the preview";
    EXPECT_FALSE(game.harness().log().contains(started)) << "and starts no purchase";

    ASSERT_TRUE(price.action);
    price.action();
    game.step(60);
    EXPECT_TRUE(game.harness().log().contains(started)) << "the action starts the week's purchase";
    EXPECT_FALSE(game.isOpen(UIPageId::MonthSignInRewardPreviewPage));
    AppLogic::LiveOpsPageServices::Install(nullptr);
}

} // namespace
} // namespace pages
