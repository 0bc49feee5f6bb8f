// The shop as a player meets it: the main page's shop button, the tab strip over the category cells, and a
// purchase from a card in a category.
#include "PlayGame.h"
#include "PlayStore.h"

#include "cfg/rows/ShopPageTabInfo.h"
#include "game/shop/ShopManager.h"
#include "game/shop/PigBankManager.h"
#include "game/shop/ShopPage.h"
#include "game/account/GoodsItemManager.h"
#include "game/shop/GoodsItemPopPages.h"
#include "game/hud/MainPage.h"
#include "game/hud/ShopPackSlots.h"
#include "game/hud/ShopPackViews.h"
#include "engine/ui/UiQuery.h"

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
    EXPECT_EQ(litCategory(*shop), 3) << "the top category's tab: the luck-drop boxes, the highest priority";

    g.tap(tabPath(*shop, 6));
    EXPECT_TRUE(g.stepUntil(60, [&] { return litCategory(*shop) == 6; }, "the last tab to light at the bottom"));

    g.tap(tabPath(*shop, 1));
    ASSERT_TRUE(g.stepUntil(60, [&] { return litCategory(*shop) == 1; }, "the specials' tab"));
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

namespace {

const std::string kBankPage = "UIRoot/Popup Layer/PigBankPage/Main/";

// Upgrades fill the pig bank once the player level opens it; its entry on the main page opens the bank
// page (the help page on top the first time), whose price button buys the bank out in the store: the banked
// diamonds are granted once, the bank is empty and one level up, and the save keeps it.
TEST(ShopPagePlay, UpgradesFillThePigBankAndItsPriceButtonBuysItOut) {
    PlayerFolder folder("pigbank");
    std::int64_t afterPurchase = 0;
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        auto &bank = *g.app().PigBankManager();
        EXPECT_FALSE(bank.IsPigBankSystemOpen);
        buildZone(g, 1006);
        buildZone(g, 1005);
        buildZone(g, 1002);
        // The builds bring the player level that opens the bank, empty. The level's rating prompt shows
        // first; then the unlock pop-up flies the bank's icon to its entry on the main page.
        ASSERT_TRUE(bank.IsPigBankSystemOpen) << "player level " << AppLogic::AccountManager::Instance()->GlobalPlayerLevel;
        EXPECT_EQ(bank.CurrentPigBankGemNum, 0);
        ASSERT_TRUE(g.stepUntil(
            300, [&] { return g.pageOpen(UIPageId::RatingPage); }, "the rating prompt"));
        g.tap("UIRoot/Popup Layer/RatingPage/MainLayer/btnClose");
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::TutorialMainPage_CommonSystemUnlock); }, "the unlock pop-up"));
        ASSERT_TRUE(g.stepUntil(
            600, [&] { return !g.pageOpen(UIPageId::TutorialMainPage_CommonSystemUnlock); }, "its flight to end"));
        upgradeFacility(g, 1006, 10061);
        EXPECT_EQ(bank.CurrentPigBankGemNum, 30);
        upgradeFacility(g, 1005, 10052);
        upgradeFacility(g, 1005, 10051);
        EXPECT_EQ(bank.CurrentPigBankGemNum, 90);

        ASSERT_TRUE(g.stepUntil(120, [] { return PlayGame::shown("@m_btnPigBankEntry"); }, "the pig bank's entry"));
        // The entry shows the banked diamonds once the upgrade's fly lands on it.
        EXPECT_TRUE(g.stepUntil(
            300, [] { return PlayGame::textIn("@m_btnPigBankEntry", "@m_txtPingBakCurrentValue") == "90"; },
            "the entry to show 90"));
        g.tap("@m_btnPigBankEntry");
        ASSERT_TRUE(g.stepUntil(120, [&] { return g.pageOpen(UIPageId::PigBankHelpPage); }, "the help page"));
        g.wait(2);
        g.tap("UIRoot/Popup Layer/PigBankHelpPage/Main/btnClose");
        ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::PigBankHelpPage); }, "the help page to close"));
        EXPECT_EQ(PlayGame::text(kBankPage + "@m_rectBankMainRoot/@m_txtCurrentGemNum"), "90");
        EXPECT_EQ(PlayGame::text(kBankPage + "@m_rectBankMainRoot/@m_txtCurrentLevel"), "Level 1");

        PlayStore store;
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        g.tap(kBankPage + "@m_rectBankMainRoot/CommonBtnPurchaseIap");
        ASSERT_EQ(store.bought.size(), 1u);
        g.frames(30);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 90);
        EXPECT_EQ(bank.CurrentPigBankLevel, 2);
        EXPECT_EQ(bank.CurrentPigBankGemNum, 0);
        EXPECT_EQ(PlayGame::text(kBankPage + "@m_rectBankMainRoot/@m_txtCurrentLevel"), "Level 2");
        EXPECT_TRUE(PlayGame::shown("@m_rectCantbuy")) << "an empty bank cannot be bought";
        afterPurchase = PlayGame::currency(GameCurrencyType::Diamond);
    }
    PlayGame again(folder.path, 1767225600 + 60);
    ASSERT_TRUE(again.booted());
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), afterPurchase);
    EXPECT_EQ(again.app().PigBankManager()->CurrentPigBankLevel, 2);
    EXPECT_EQ(again.app().PigBankManager()->StatusLine(), "pig bank: level 2, 0/200, can buy no");
}

} // namespace

namespace {

const std::string kPop = "UIRoot/Popup Layer/GoodsItemPopCommomPage/GoodsItemPopCommom/";
const std::string kStarter =
    "UIRoot/Normal Layer/ShopPage/Main/mainScroller/Content/ShopPageCell_List/ContainerRoot/ShopContainer_item_3/";

// The starter bundle (100 diamonds, 2,000 cash and a tenant) goes on sale at player level 3; its card in the
// specials opens its pop-up, whose price button buys it in the store: the contents come once, and the card
// shows it bought.
TEST(ShopPagePlay, TheStarterBundleOpensItsPopUpAndSellsOnceInTheStore) {
    PlayerFolder folder("starterpack");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *goods = AppLogic::GoodsItemManager::Instance();
    buildZone(g, 1006);
    ASSERT_TRUE(g.stepUntil(300, [&] { return goods->GetGoodsItemLockPhase(3) == AppLogic::GoodsItemLockPhase::Unlocked; },
                            "the bundle to go on sale"))
        << "player level " << AppLogic::AccountManager::Instance()->GlobalPlayerLevel;
    // Whatever the level up pushed closes first.
    g.closePopups();
    g.tap("ShopEntry");
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::ShopPage); }, "the shop page"));
    g.frames(20);
    auto *shop = shopPage(g);
    ASSERT_NE(shop, nullptr);
    g.tap(tabPath(*shop, 1));
    ASSERT_TRUE(g.stepUntil(60, [&] { return litCategory(*shop) == 1; }, "the specials' tab"));
    g.frames(10);
    g.tap(kStarter + "@_btnBuy");
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::GoodsItemPopCommomPage); }, "the pop-up"));
    auto *pop = dynamic_cast<AppLogic::GoodsItemPopCommomPage *>(g.app().UIManager()->GetPage(UIPageId::GoodsItemPopCommomPage));
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->StatusLine(), "panel default, shown 1");
    EXPECT_EQ(PlayGame::text(kPop + "quantityLeftLayer/quantityLeftText"), "1/1");
    // Its first entry, the diamonds, says what it is on a tap.
    g.tap(kPop + "_rectCellContent/Cell0");
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::ItemsTipsPage); }, "the item tooltip"));
    g.tap("UIRoot/Popup Layer/ItemsTipsPage/Main/btnClose");
    ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::ItemsTipsPage); }, "the tooltip to close"));

    PlayStore store;
    const auto diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    g.tap(kPop + "CommonBtnPurchaseIap");
    ASSERT_EQ(store.bought.size(), 1u);
    g.frames(30);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 100);
    EXPECT_EQ(goods->FindModel(3)->QuantityLeft, 0);
    g.closePopups();
    g.frames(10);
    EXPECT_FALSE(g.pageOpen(UIPageId::GoodsItemPopCommomPage));
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 100) << "granted once";
    auto *bought = engine::ui::findPath(kStarter + "@_objPurchasedLayer");
    ASSERT_NE(bought, nullptr) << "the bundle's card stays in the specials";
    EXPECT_TRUE(engine::ui::visible(*bought)) << "the card shows the bundle bought";
}

} // namespace

namespace {

const std::string kPickOne = "UIRoot/Popup Layer/GoodsItemPopCommomPage/BeginnersChooseOneMoreGiftPack/";

// The pick-one packs go on sale at player level 3 with the all-in-one pack in a main-page slot; its view opens
// the pop-up with the three packs and the all-in-one price, which buys all of it in the store, once.
TEST(ShopPagePlay, TheAllInOnePickOnePackSellsFromItsMainPageSlot) {
    PlayerFolder folder("pickone");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *goods = AppLogic::GoodsItemManager::Instance();
    buildZone(g, 1006);
    ASSERT_TRUE(g.stepUntil(300, [&] { return goods->GetGoodsItemLockPhase(52) == AppLogic::GoodsItemLockPhase::Unlocked; },
                            "the pick-one packs to go on sale"));
    g.closePopups();
    auto *main = dynamic_cast<AppLogic::UI::MainPage *>(g.app().UIManager()->GetPage(UIPageId::MainPage));
    ASSERT_TRUE(main && main->CoreShopPackContainer.get());
    AppLogic::UI::ExternalDisplayShopPackSlot *slot = nullptr;
    for (auto &s : main->CoreShopPackContainer->_ShopPackSlots)
        if (s->GoodsItemId() == 52) slot = s.get();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(g.stepUntil(60, [&] { return slot->View() != nullptr; }, "its view"));
    engine::GameObject *view = &slot->View()->gameObject();
    // The column shows its first entries; "More" brings the rest out.
    if (!view->activeInHierarchy()) {
        ASSERT_TRUE(g.tap("ExpandBtn"));
        ASSERT_TRUE(g.stepUntil(60, [&] { return view->activeInHierarchy(); }, "the column to open"));
        g.frames(90);
    }
    ASSERT_TRUE(engine::ui::tapScreen(engine::ui::screenCenter(*view), [&g] { g.frames(1); }).clicked);
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::GoodsItemPopCommomPage); }, "the pop-up"));
    auto *pop = dynamic_cast<AppLogic::GoodsItemPopCommomPage *>(g.app().UIManager()->GetPage(UIPageId::GoodsItemPopCommomPage));
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->StatusLine(), "panel 52, shown 1");
    g.frames(10);
    EXPECT_FALSE(PlayGame::text(kPickOne + "TextTimeLeft").empty()) << "the all-in-one pack's time on sale";

    PlayStore store;
    const auto diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    const auto base = PlayGame::currency(GameCurrencyType::CardPackBase);
    const auto rare = PlayGame::currency(GameCurrencyType::CardPackRare);
    g.tap(kPickOne + "CommonBtnPurchaseIap");
    ASSERT_EQ(store.bought, std::vector<std::string>{"com.hearthold.pickonebundleall"});
    g.frames(30);
    g.closePopups();
    g.frames(10);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::CardPackBase), base + 2);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::CardPackRare), rare + 1);
    // 150 of its own; the one-star box it holds opens at once and may pay a few more.
    EXPECT_GE(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 150);
    EXPECT_LE(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 150 + 25);
    EXPECT_EQ(goods->FindModel(52)->QuantityLeft, 0);
    EXPECT_NE(slot->GoodsItemId(), 52) << "a bought pack leaves its slot";
}

} // namespace

namespace {

using namespace play;

// The view line names the lit tab by its own id, which differs from the category it scrolls to.
TEST(Play, TheShopViewLineNamesTheLitTabByItsOwnIdBesideItsCategory) {
    PlayerFolder folder("shoptabline");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    ASSERT_TRUE(g.stepUntil(
        300, [] { return PlayGame::shown("ShopEntry"); }, "the shop button"));
    g.tap("ShopEntry");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::ShopPage); }, "the shop page"));
    g.frames(20);
    auto *shop = shopPage(g);
    ASSERT_NE(shop, nullptr);
    for (auto *tab : shop->Tabs()) {
        const auto &info = *tab->Model()->Info;
        g.tap(tabPath(*shop, info.ToCategoryID));
        ASSERT_TRUE(g.stepUntil(
            90, [&] { return litCategory(*shop) == info.ToCategoryID; }, "the tab to light"));
        const std::string line = shop->ViewLine();
        EXPECT_EQ(line.rfind("category " + std::to_string(info.ToCategoryID) + " in view, ", 0), 0u) << line;
        EXPECT_NE(line.find(", tab " + std::to_string(info.Id) + " lit"), std::string::npos) << line;
    }
}

} // namespace
