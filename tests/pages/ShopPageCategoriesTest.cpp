// The shop page in the complete game on the sample's categories. A new game shows five: the luck-drop boxes
// (3), tenant experience (5), the specials (1: the starter bundle 3, locked until player level 3, then 12 and
// 18), cash (4: the everyday pack 10, five a day) and diamonds (6); the pets' category (7) joins once pets
// unlock at player level 4.
#include "PageCheck.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RecyclingGrid.h"
#include "cfg/rows/ShopPageTabInfo.h"
#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pages {
namespace {

using namespace AppLogic;

bool catShown(const engine::Ref<engine::GameObject> &o) { return o && o->activeInHierarchy(); }

ShopPage *catOpenShop(Game &game) {
    auto *shop = dynamic_cast<ShopPage *>(game.open(UIPageId::ShopPage));
    game.step(40); // past the opening scroll (0.5 s)
    return shop;
}

std::vector<int> catIds(const ShopPage &shop) {
    std::vector<int> ids;
    for (auto *m : shop.CategoryModels()) ids.push_back(m->Id);
    return ids;
}

int catLit(const ShopPage &shop) {
    for (auto *tab : shop.Tabs())
        if (tab->IsHighLighted() && tab->Model() && tab->Model()->Info) return tab->Model()->Info->ToCategoryID;
    return 0;
}

template <class Cell> Cell *catCellInView(ShopPage &shop) {
    for (auto *cell : shop.mainScroller->activeCells())
        if (auto *c = dynamic_cast<Cell *>(cell); c && c->gameObject().activeInHierarchy()) return c;
    return nullptr;
}

// Runs the page as if the named guide were the one running.
struct CatGuideRunning {
    std::function<bool(const std::string &)> kept = ShopPageHooks::Installed().IsGuideRunning;
    explicit CatGuideRunning(std::string guide) {
        ShopPageHooks::Installed().IsGuideRunning = [guide](const std::string &id) { return id == guide; };
    }
    ~CatGuideRunning() { ShopPageHooks::Installed().IsGuideRunning = kept; }
};

void catUnlockPets(Game &game) {
    AccountManager::Instance()->ChangeGlobalPlayerLevel(4 - AccountManager::Instance()->GlobalPlayerLevel);
    game.step(5);
    game.script("close-popups\n");
}

// During the pet guide the page opens scrolled to the pets, whose cell offers the guide's free draw in place
// of the ad draw; during any other guide it opens at the top, and the pets' cell keeps its ad draw.
TEST(ShopPage, InThePetGuideItOpensOnThePetsWhoseCellOffersTheTutorialDraw) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    catUnlockPets(game);
    struct Case {
        const char *guide;
        int opensOn;
        bool tutorialDraw;
    } cases[] = {{ShopPage::kPetGuide, 7, true}, {"初次进入游戏", 3, false}};
    for (const auto &c : cases) {
        CatGuideRunning running(c.guide);
        auto *shop = catOpenShop(game);
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(catIds(*shop), (std::vector<int>{3, 5, 7, 1, 4, 6}));
        EXPECT_EQ(catLit(*shop), c.opensOn) << c.guide;
        shop->ScrollToCategory(7);
        game.step(40);
        auto *pets = catCellInView<ShopPageCell_Pet>(*shop);
        ASSERT_NE(pets, nullptr) << c.guide;
        EXPECT_EQ(catShown(pets->_btnTutorialFree), c.tutorialDraw) << c.guide;
        if (c.tutorialDraw) {
            EXPECT_FALSE(catShown(pets->_adGachaBtn)) << "no ad draw beside the free one";
        }
        game.backToMain();
    }
}

// A tab whose category is hidden (the pets before they unlock) and an id no category has move nothing.
TEST(ShopPage, ScrollingToAHiddenOrUnknownCategoryDoesNothing) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    auto *shop = catOpenShop(game);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(catIds(*shop), (std::vector<int>{3, 5, 1, 4, 6}));
    shop->ScrollToCategory(4);
    game.step(40);
    const float offset = shop->mainScroller->offset();
    ASSERT_GT(offset, 0.f);
    for (int id : {7, 99}) {
        shop->ScrollToCategory(id);
        game.step(40);
        EXPECT_EQ(shop->mainScroller->offset(), offset) << id;
        EXPECT_EQ(catLit(*shop), 4) << id;
    }
}

// Past midnight a refresh takes the new day before it reads the shop: the everyday pack sold out yesterday is
// in stock again by the time the refresh rebuilds the cells, with no frame in between.
TEST(ShopPage, ARefreshPastMidnightTakesTheNewDayFirst) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    auto *shop = catOpenShop(game);
    ASSERT_NE(shop, nullptr);
    auto *pack = GoodsItemManager::Instance()->FindModel(10);
    ASSERT_NE(pack, nullptr);
    pack->QuantityLeft = 0;
    game.harness().clock().advanceSeconds(Nerith::Framework::AppTimeUtil::GetSecondsToNextDay() + 60);
    shop->RefreshData(); // as the shop's refresh event does
    EXPECT_EQ(pack->QuantityLeft, 5);
    EXPECT_EQ(catIds(*shop), (std::vector<int>{3, 5, 1, 4, 6}));
}

// A category's cell is as tall as its model says after the model recounts what it shows: the specials grow
// by the cards of the packs that go on sale at player level 3 (the starter bundle, the level-3 and the limited
// VIP packs: 360 tall and a gap each).
TEST(ShopPage, ACellTakesTheHeightItsCategoryCountsAfterARefresh) {
    Game game;
    game.script("tutorial complete-all\nclose-popups\n");
    auto *shop = catOpenShop(game);
    ASSERT_NE(shop, nullptr);
    auto specialsHeight = [&] {
        const auto &models = shop->CategoryModels();
        for (int i = 0; i < static_cast<int>(models.size()); ++i)
            if (models[static_cast<std::size_t>(i)]->Id == 1) return shop->cellSize(*shop->mainScroller, i).minSize.y;
        return 0.f;
    };
    EXPECT_EQ(specialsHeight(), 301.f + 2 * 221.f) << "the contracts and one more card";
    AccountManager::Instance()->ChangeGlobalPlayerLevel(1);
    game.step(5);
    ASSERT_EQ(GoodsItemManager::Instance()->GetGoodsItemLockPhase(3), GoodsItemLockPhase::Unlocked);
    shop->RefreshData();
    EXPECT_EQ(specialsHeight(), 301.f + 2 * 221.f + 3 * 361.f);
    shop->ScrollToCategory(1);
    game.step(40);
    auto *specials = catCellInView<ShopPageCell_List>(*shop);
    ASSERT_NE(specials, nullptr);
    EXPECT_EQ(specials->ShownContainers().size(), 5u);
    EXPECT_EQ(specials->gameObject().rectTransform()->rect().height, 301.f + 2 * 221.f + 3 * 361.f);
}

} // namespace
} // namespace pages
