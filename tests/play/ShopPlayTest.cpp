#include "PlayGame.h"
#include "PlayStore.h"

#include "engine/sdk/StandIns.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/OnlyOneGiftManager.h"
#include "engine/ui/UiQuery.h"
#include "game/hud/MainPage.h"
#include "game/hud/ShopPackSlots.h"
#include "game/hud/ShopPackViews.h"
#include "tests/game/publisher/support/GameOnService.h"

#include "game/account/GoodsItemManager.h"

#include <gtest/gtest.h>

#include <string>

namespace shopplay {

using namespace play;

constexpr std::int64_t kShopStart = 1767225600; // 2026-01-01 00:00 UTC
constexpr const char *kShopAddDiamonds =
    "UIRoot/Top Layer/TopInfoPage/InfoArea_right/FirstLine/ResourceBar_Diamond/addBtn";
constexpr const char *kShopBuyFirstPack =
    "UIRoot/Popup Layer/QuickDiamondPage/MainLayer/@_goodsContainerList/card1/@_btnBuy";
constexpr const char *kDiamondPack = "com.hearthold.diamond200";

bool shopBought(const char *product) {
    auto *account = AppLogic::AccountManager::Instance();
    return account && account->PurchaseIAPSet.contains(product);
}

void shopOpenQuickDiamonds(PlayGame &g) {
    g.tap(kShopAddDiamonds);
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::QuickDiamondPage); }, "the quick diamond page"));
}

} // namespace shopplay

using namespace shopplay;

// The quick diamond page's first pack through the purchase front and a store that sells: paid once, the
// cover gone, the product kept in the save.
TEST(ShopPlay, ADiamondPackBoughtInTheStoreIsGrantedOnceAndItsProductSaved) {
    PlayerFolder folder("shop-buy");
    std::int64_t after = 0;
    {
        PlayGame g(folder.path, kShopStart);
        ASSERT_TRUE(g.booted());
        PlayStore store;
        shopOpenQuickDiamonds(g);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        EXPECT_FALSE(shopBought(kDiamondPack));
        g.tap(kShopBuyFirstPack);
        ASSERT_EQ(store.bought, std::vector<std::string>{kDiamondPack});
        g.frames(5);
        after = PlayGame::currency(GameCurrencyType::Diamond);
        EXPECT_GE(after, diamonds + 200);
        EXPECT_TRUE(shopBought(kDiamondPack));
        EXPECT_FALSE(g.pageOpen(UIPageId::NetWorkWaitingPage)) << "the cover goes with the store's answer";
        EXPECT_FALSE(g.pageOpen(UIPageId::MessageDialogPage)) << "no failure dialog for a sale";
        // A player who bought anything is never offered the one-time gift.
        EXPECT_FALSE(g.app().OnlyOneGiftManager()->IsAvailable());
    }
    PlayGame again(folder.path, kShopStart + 60);
    ASSERT_TRUE(again.booted());
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), after);
    EXPECT_TRUE(shopBought(kDiamondPack));
}

// The default build's store sells nothing: the player sees the order dialog and keeps what they had.
TEST(ShopPlay, AFailedPurchaseShowsTheOrderDialogAndChangesNothing) {
    PlayerFolder folder("shop-fail");
    PlayGame g(folder.path, kShopStart);
    ASSERT_TRUE(g.booted());
    shopOpenQuickDiamonds(g);
    const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    g.tap(kShopBuyFirstPack);
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::MessageDialogPage); }, "the order dialog"));
    EXPECT_EQ(PlayGame::textIn("MessageDialogPage", "@TitleText"),
              Nerith::Framework::UiUtility::GetText("Purchase_Order_Tips"));
    EXPECT_FALSE(g.pageOpen(UIPageId::NetWorkWaitingPage));
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds);
    EXPECT_TRUE(AppLogic::AccountManager::Instance()->PurchaseIAPSet.empty());
}

// The fund page's buy button sells grade 1 in the store; its first target, reached at a new game's level,
// then pays its 50 diamonds once, and a second start keeps the grade bought and the target claimed.
TEST(ShopPlay, AGrowthFundGradeBoughtInTheStorePaysItsReachedTargetOnce) {
    PlayerFolder folder("shop-fund");
    std::int64_t after = 0;
    {
        PlayGame g(folder.path, kShopStart);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        PlayStore store;
        auto &fund = *g.app().GrowthFundManager();
        ASSERT_TRUE(fund.IsSystemUnlock()) << "open from a new game's level";
        auto *grade = fund.GetGrowthFundModel();
        ASSERT_NE(grade, nullptr);
        auto *first = grade->FindTarget(10001);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        EXPECT_FALSE(fund.TryClaimTargetReward(grade->SeasonId, first, nullptr)) << "not bought yet";
        bool bought = false;
        fund.StartPurchaseGrowthFundIAPGrade(grade->SeasonId, [&] { bought = true; }); // the page's buy button
        ASSERT_EQ(store.bought, std::vector<std::string>{"com.hearthold.seasonpassiap"});
        g.frames(5);
        EXPECT_TRUE(bought);
        EXPECT_TRUE(fund.IsGradePurchased(1));
        EXPECT_TRUE(fund.IsPurchaseCurrentFund()) << "its goods are sold out";
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds) << "the grade itself pays nothing";
        EXPECT_TRUE(fund.TryClaimTargetReward(grade->SeasonId, first, nullptr)); // the target's claim button
        after = PlayGame::currency(GameCurrencyType::Diamond);
        EXPECT_EQ(after, diamonds + 50);
        EXPECT_FALSE(fund.TryClaimTargetReward(grade->SeasonId, first, nullptr));
    }
    PlayGame again(folder.path, kShopStart + 60);
    ASSERT_TRUE(again.booted());
    auto &fund = *again.app().GrowthFundManager();
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), after);
    EXPECT_TRUE(fund.IsGradePurchased(1));
    EXPECT_EQ(fund.GetTargetState(1, 10001), AppLogic::GrowthFundTargetState::Claimed);
    EXPECT_EQ(fund.StatusLine(), "growth fund: grade 1, bought yes, claimable 0");
}

// The novice pack bought in the store opens its day-1 row at once; the next day's start opens day 2, and each
// claim pays its row once.
TEST(ShopPlay, ANovicePackOpensARowEachDayAndEachClaimPaysOnce) {
    PlayerFolder folder("shop-pack");
    {
        PlayGame g(folder.path, kShopStart + 10 * 3600);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        PlayStore store;
        auto &pack = *g.app().NoviceThreeDaySignInManager();
        pack.StartPurchase(nullptr); // the offer page's buy button
        ASSERT_EQ(store.bought, std::vector<std::string>{"com.hearthold.discountpack3day"});
        g.frames(5);
        EXPECT_TRUE(pack.IsPurchased());
        EXPECT_EQ(pack.CurrentSignInDay(), 1);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        EXPECT_TRUE(pack.TryClaimReward(1)); // the claim page's button
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 20);
        EXPECT_FALSE(pack.TryClaimReward(2)) << "day 2 has not come";
        EXPECT_FALSE(pack.TryClaimReward(1));
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 20);
    }
    PlayGame nextDay(folder.path, kShopStart + 10 * 3600 + 86400);
    ASSERT_TRUE(nextDay.booted());
    auto &pack = *nextDay.app().NoviceThreeDaySignInManager();
    EXPECT_EQ(pack.CurrentSignInDay(), 2);
    const std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    AppLogic::ThreeDaySignInModel *row = nullptr;
    ASSERT_TRUE(pack.TryClaimFirstCanClaimReward(row));
    EXPECT_EQ(row->Id, 2);
    EXPECT_TRUE(pack.TryClaimReward(row->Id));
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash + 1000);
}

namespace shopplay {

// The store road as shipped: the store app handler against the publisher's service on a loopback port, with
// receipts the service verifies and orders it keeps.
struct ShopService {
    hh::testsupport::LoopbackService service;
    PlayGame::Outside outside{[this] {
        hh::testsupport::PointGameAt(service);
        auto &store = engine::sdk::standins().store;
        store.receiptStore = "GooglePlay";
        store.addProduct(kDiamondPack, "$1.99");
    }};
    ShopService() {
        // A new account holds no cloud copy.
        service.pushFault({hh::testsupport::ServiceFault::Reply, 0, R"({"data":"","ver":"","last_time":0})",
                           "/api/v2.Third/getFile"});
    }
    // Opens the quick diamond page and buys its first pack while the service answers with `fault`; gives the
    // diamonds held before.
    std::int64_t buyFirstPack(PlayGame &g, hh::testsupport::ServiceFault fault) {
        shopOpenQuickDiamonds(g);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        service.pushFault(std::move(fault));
        g.tap(kShopBuyFirstPack);
        return diamonds;
    }
    std::string state(const std::string &order) const {
        auto orders = service.orders();
        auto it = orders.find(order);
        return it == orders.end() ? "none" : it->second.state;
    }
};

} // namespace shopplay

// A pack paid and granted whose order the service could not mark consumed: the next start finds it still
// listed and only consumes it, so the player has its diamonds once.
TEST(ShopPlay, AGrantedOrderWhoseConsumeFailedIsNotGrantedAgainAtTheNextStart) {
    ShopService shop;
    PlayerFolder folder("shop-consume");
    std::int64_t after = 0;
    {
        PlayGame g(folder.path, kShopStart, Tutorial::CompleteAll, shop.outside);
        ASSERT_TRUE(g.booted());
        const std::int64_t diamonds =
            shop.buyFirstPack(g, {hh::testsupport::ServiceFault::Refuse, 5000, "down", "/api/v2.payment/cost"});
        ASSERT_TRUE(g.stepUntil(
            0, [&] { return shop.service.count("/api/v2.payment/cost") > 0; }, "the consume"));
        g.frames(20);
        after = PlayGame::currency(GameCurrencyType::Diamond);
        EXPECT_EQ(after, diamonds + 250) << "200 and the first purchase's 50";
        EXPECT_EQ(shop.state("order-1"), "paid");
    }
    PlayGame again(folder.path, kShopStart + 60, Tutorial::CompleteAll, shop.outside);
    ASSERT_TRUE(again.booted());
    ASSERT_TRUE(again.stepUntil(
        0, [&] { return shop.state("order-1") == "consumed"; }, "the order consumed"));
    again.frames(20);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), after);
    EXPECT_TRUE(shopBought(kDiamondPack));
}

// A pack the service took payment for but whose answer never reached the game: the purchase shows its
// failure, and the next start restores the order and grants it, once.
TEST(ShopPlay, AnOrderPaidButNeverAnsweredIsGrantedOnceAtTheNextStart) {
    ShopService shop;
    PlayerFolder folder("shop-restore");
    std::int64_t diamonds = 0;
    {
        PlayGame g(folder.path, kShopStart, Tutorial::CompleteAll, shop.outside);
        ASSERT_TRUE(g.booted());
        diamonds = shop.buyFirstPack(
            g, {hh::testsupport::ServiceFault::AppStatus, 5000, "busy", "/api/v2.payment/verifyOrder"});
        ASSERT_TRUE(g.stepUntil(
            0, [&] { return g.pageOpen(UIPageId::MessageDialogPage); }, "the order dialog"));
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds);
        EXPECT_EQ(shop.state("order-1"), "paid");
    }
    PlayGame again(folder.path, kShopStart + 60, Tutorial::CompleteAll, shop.outside);
    ASSERT_TRUE(again.booted());
    ASSERT_TRUE(again.stepUntil(
        0, [&] { return shop.state("order-1") == "consumed"; }, "the order consumed"));
    ASSERT_TRUE(again.stepUntil(
        0, [&] { return PlayGame::currency(GameCurrencyType::Diamond) > diamonds; }, "the grant"));
    again.frames(20);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 250);
    EXPECT_TRUE(shopBought(kDiamondPack));
}

namespace shopplay {

constexpr const char *kGiftBuy = "UIRoot/Popup Layer/OnlyOneGiftPage/Main/_btnBuy";

bool giftOffered(PlayGame &g) { return g.app().OnlyOneGiftManager()->IsAvailable(); }

} // namespace shopplay

// The one-time gift waits for a player of level 6 on a second day of play; bought from the page its main-page
// view opens, it pays its diamonds once and is never offered again: not that day, nor on a later day once its
// countdown and cool-down have passed.
TEST(ShopPlay, TheBoughtOneTimeGiftIsNeverOfferedAgain) {
    PlayerFolder folder("shop-gift");
    {
        PlayGame g(folder.path, kShopStart);
        ASSERT_TRUE(g.booted());
        for (int zone : {1006, 1005, 1002, 1004}) {
            if (AppLogic::AccountManager::Instance()->GlobalPlayerLevel >= 6) break;
            buildZone(g, zone);
            g.closePopups();
        }
        ASSERT_GE(AppLogic::AccountManager::Instance()->GlobalPlayerLevel, 6);
        EXPECT_FALSE(giftOffered(g)) << "not on the first day";
    }
    std::int64_t after = 0;
    {
        PlayGame g(folder.path, kShopStart + 86400 + 3600);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(giftOffered(g));
        g.closePopups();
        // Its view in the main page's first pack slot opens its page.
        auto *main = dynamic_cast<AppLogic::UI::MainPage *>(g.app().UIManager()->GetPage(UIPageId::MainPage));
        ASSERT_TRUE(main && main->CoreShopPackContainer.get());
        auto &slot = *main->CoreShopPackContainer->_ShopPackSlots.front();
        ASSERT_EQ(slot.GoodsItemId(), 17);
        ASSERT_TRUE(slot.View());
        engine::GameObject *view = &slot.View()->gameObject();
        // The column shows its first entries; "More" brings the rest out.
        if (!view->activeInHierarchy()) {
            ASSERT_TRUE(g.tap("ExpandBtn"));
            ASSERT_TRUE(g.stepUntil(60, [&] { return view->activeInHierarchy(); }, "the column to open"));
            g.frames(90);
        }
        // The start pushes the starter bundle's pop-up once the main page is free: the player closes it.
        auto *goods = AppLogic::GoodsItemManager::Instance();
        ASSERT_TRUE(g.stepUntil(600, [&] {
            g.closePopups();
            if (g.pageOpen(UIPageId::GoodsItemPopCommomPage)) g.backKey();
            AppLogic::GoodsItemPushArchive *bundle = nullptr;
            goods->TryGetGoodsItemPushRecord(3, bundle);
            return bundle && bundle->PushedTimes > 0 && !goods->CheckIsInPushQueue(3) &&
                   !g.pageOpen(UIPageId::GoodsItemPopCommomPage);
        }, "the starter bundle's push to come and go"));
        g.frames(30);
        const auto tapped = engine::ui::tapScreen(engine::ui::screenCenter(*view), [&g] { g.frames(1); });
        ASSERT_TRUE(tapped.clicked);
        ASSERT_TRUE(g.stepUntil(120, [&] { return g.pageOpen(UIPageId::OnlyOneGiftPage); }, "the gift's page"));
        PlayStore store;
        g.frames(30);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        g.tap(kGiftBuy);
        ASSERT_EQ(store.bought, std::vector<std::string>{"com.hearthold.onlyonegift"});
        g.frames(30);
        g.closePopups();
        after = PlayGame::currency(GameCurrencyType::Diamond);
        EXPECT_EQ(after, diamonds + 300);
        EXPECT_FALSE(giftOffered(g));
        g.frames(30);
        EXPECT_NE(slot.GoodsItemId(), 17) << "its slot moves on to the next pack";
    }
    // Two days on, well past the gift's countdown and cool-down.
    PlayGame later(folder.path, kShopStart + 3 * 86400 + 3600);
    ASSERT_TRUE(later.booted());
    // A new day's start pushes the starter bundle, which this scenario leaves up.
    later.expectPopUpAtEnd("ShopPack_3");
    later.frames(300);
    EXPECT_FALSE(giftOffered(later));
    EXPECT_FALSE(later.pageOpen(UIPageId::OnlyOneGiftPage));
    auto *main = dynamic_cast<AppLogic::UI::MainPage *>(later.app().UIManager()->GetPage(UIPageId::MainPage));
    ASSERT_TRUE(main && main->CoreShopPackContainer.get());
    for (auto &slot : main->CoreShopPackContainer->_ShopPackSlots) EXPECT_NE(slot->GoodsItemId(), 17);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), after) << "nothing paid twice";
}
