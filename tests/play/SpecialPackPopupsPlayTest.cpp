// The special packs of the shop's specials: at player level 3 the level-3 pack's card opens its own panel of the
// pack pop-up, with the time it stays on sale, and the store sells it once; the limited VIP pack's card opens
// its panel with the price before both discounts.
#include "PlayGame.h"
#include "PlayStore.h"

#include "engine/ui/UiQuery.h"
#include "game/account/GoodsItemManager.h"
#include "game/shop/GoodsItemPopPages.h"
#include "cfg/rows/ShopPageTabInfo.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPage.h"

#include <gtest/gtest.h>

namespace play {
namespace {

using cfg::Hearthold::GameCurrencyType;

const std::string kCards = "UIRoot/Normal Layer/ShopPage/Main/mainScroller/Content/ShopPageCell_List/ContainerRoot/";
const std::string kPopUp = "UIRoot/Popup Layer/GoodsItemPopCommomPage/";

AppLogic::GoodsItemPopCommomPage *popUp(PlayGame &g) {
    return dynamic_cast<AppLogic::GoodsItemPopCommomPage *>(g.app().UIManager()->GetPage(UIPageId::GoodsItemPopCommomPage));
}

// The shop opened from the main page and scrolled to the specials by their tab.
void openSpecials(PlayGame &g) {
    g.tap("ShopEntry");
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::ShopPage); }, "the shop page"));
    g.frames(20);
    auto *shop = dynamic_cast<AppLogic::ShopPage *>(g.app().UIManager()->GetPage(UIPageId::ShopPage));
    ASSERT_NE(shop, nullptr);
    const auto &tabs = shop->Tabs();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]->Model()->Info->ToCategoryID == 1)
            g.tap("UIRoot/Normal Layer/ShopPage/Main/rectTabContainer/" + tabs[i]->gameObject().name + "[" +
                  std::to_string(i) + "]");
    g.frames(60);
}

// The card's price button in the specials, the n-th card of the common-pack kind counted from 0.
void openCard(PlayGame &g, int n) {
    g.tap(kCards + "ShopContainer_item_3[" + std::to_string(n) + "]/@_btnBuy");
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::GoodsItemPopCommomPage); }, "the pop-up"));
    g.frames(30);
}

TEST(SpecialPackPlay, TheLevelThreeAndLimitedVipPacksOpenTheirOwnPanelsFromTheirShopCards) {
    PlayerFolder folder("special-packs");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *goods = AppLogic::GoodsItemManager::Instance();
    buildZone(g, 1006);
    ASSERT_TRUE(g.stepUntil(300, [&] { return goods->GetGoodsItemLockPhase(91) == AppLogic::GoodsItemLockPhase::Unlocked; },
                            "the level-3 pack to go on sale"));
    g.closePopups();
    if (g.pageOpen(UIPageId::GoodsItemPopCommomPage)) g.backKey();
    g.frames(30);
    openSpecials(g);
    openCard(g, 1);
    EXPECT_EQ(popUp(g)->StatusLine(), "panel 91, shown 1");
    EXPECT_EQ(PlayGame::text(kPopUp + "Level3Pack/titleText"), "Level 3 pack");
    EXPECT_EQ(PlayGame::text(kPopUp + "Level3Pack/timedown"), "23h 59m") << "a day on sale from level 3";
    EXPECT_EQ(PlayGame::text(kPopUp + "Level3Pack/GemsText"), "300");
    PlayStore store;
    const auto diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    g.tap(kPopUp + "Level3Pack/CommonBtnPurchaseIap");
    ASSERT_EQ(store.bought, std::vector<std::string>{"com.hearthold.level3pack"});
    g.frames(30);
    // The reward pages go as a player sends them away.
    for (int i = 0; i < 6 && (g.pageOpen(UIPageId::RewardsDialogPage) || g.pageOpen(UIPageId::SingleRewardDialogPage)); ++i) {
        g.backKey();
        g.frames(30);
    }
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 300) << "granted once";
    EXPECT_EQ(goods->FindModel(91)->QuantityLeft, 0);

    if (!g.pageOpen(UIPageId::ShopPage)) openSpecials(g);
    openCard(g, 2);
    EXPECT_EQ(popUp(g)->StatusLine(), "panel 92, shown 1");
    EXPECT_EQ(PlayGame::text(kPopUp + "DailyPackVIPLimit/ByTwoDiscountValueText"), "20%");
    EXPECT_FALSE(PlayGame::text(kPopUp + "DailyPackVIPLimit/ByTwoDiscountText").empty());
    EXPECT_EQ(PlayGame::text(kPopUp + "DailyPackVIPLimit/TimeText"), "1d 23h") << "two days on sale";
}

} // namespace
} // namespace play
