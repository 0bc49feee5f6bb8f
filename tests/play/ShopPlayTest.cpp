#include "PlayGame.h"
#include "PlayStore.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/shop/OnlyOneGiftManager.h"

#include <gtest/gtest.h>

#include <string>

namespace shopplay {

using namespace play;

constexpr std::int64_t kShopStart = 1767225600; // 2026-01-01 00:00 UTC
constexpr const char *kShopAddDiamonds = "UIRoot/Top Layer/TopInfoPage/InfoArea_right/FirstLine/ResourceBar_Diamond/addBtn";
constexpr const char *kShopBuyFirstPack = "UIRoot/Popup Layer/QuickDiamondPage/MainLayer/@_goodsContainerList/card1/@_btnBuy";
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
    EXPECT_EQ(PlayGame::textIn("MessageDialogPage", "@TitleText"), Nerith::Framework::UiUtility::GetText("Purchase_Order_Tips"));
    EXPECT_FALSE(g.pageOpen(UIPageId::NetWorkWaitingPage));
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds);
    EXPECT_TRUE(AppLogic::AccountManager::Instance()->PurchaseIAPSet.empty());
}
