// The shop as a player meets it: the main page's shop button, the tab strip over the category cells, and a
// purchase from a card in a category.
#include "PlayGame.h"

#include "cfg/rows/ShopPageTabInfo.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace play;

const std::string kShop = "UIRoot/Normal Layer/ShopPage/Main/";
const std::string kContracts =
    kShop + "mainScroller/Content/ShopPageCell_List/ContainerRoot/ShopContainer_item_12/@_btnBuy";

AppLogic::ShopPage *shopPage(PlayGame &g) {
    return dynamic_cast<AppLogic::ShopPage *>(g.app().UIManager()->GetPage(UIPageId::ShopPage));
}

// The lit tab's category, or 0.
int litCategory(AppLogic::ShopPage &shop) {
    for (auto *tab : shop.Tabs())
        if (tab->IsHighLighted() && tab->Model() && tab->Model()->Info) return tab->Model()->Info->ToCategoryID;
    return 0;
}

std::string tabPath(AppLogic::ShopPage &shop, int categoryId) {
    const auto &tabs = shop.Tabs();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]->Model()->Info->ToCategoryID == categoryId)
            return kShop + "rectTabContainer/" + tabs[i]->gameObject().name + "[" + std::to_string(i) + "]";
    return {};
}

// The shop opens on its first category with its tab lit; the last tab scrolls to the bottom and lights; a
// tab in between brings its category into view, and its contract card sells 20 contracts for the 15
// diamonds it shows, once per tap.
TEST(ShopPagePlay, TheShopOpensFromTheMainPageItsTabsScrollAndACardSells) {
    PlayerFolder folder("shoppage");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(g.stepUntil(300, [] { return PlayGame::shown("ShopEntry"); }, "the shop button"));
    g.tap("ShopEntry");
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::ShopPage); }, "the shop page"));
    g.frames(20);
    auto *shop = shopPage(g);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Tabs().size(), 5u);
    EXPECT_EQ(litCategory(*shop), 6) << "the top category's tab";

    g.tap(tabPath(*shop, 1));
    EXPECT_TRUE(g.stepUntil(60, [&] { return litCategory(*shop) == 1; }, "the last tab to light at the bottom"));

    g.tap(tabPath(*shop, 3));
    ASSERT_TRUE(g.stepUntil(60, [&] { return litCategory(*shop) == 3; }, "the specials' tab"));
    g.frames(10);
    EXPECT_EQ(PlayGame::text(kShop + "mainScroller/Content/ShopPageCell_List/titleBg/textCategoryName"), "Specials");
    const std::string price = PlayGame::text(kContracts);
    EXPECT_EQ(price, "15");
    const auto diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    const auto contracts = PlayGame::currency(GameCurrencyType::Contract);
    g.tap(kContracts);
    g.frames(10);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds - 15);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Contract), contracts + 20);
}

} // namespace
