// The album and pack pages following the player's cards and packs in the complete game on the sample content:
// copy badges, a new card's marks, the pack red point, the cells' buy and open faces, the day's ad packs and the
// information page's sentence. Sample: sub-theme 11 holds cards 101-103; pack 1 (Base) has no guarantee, pack 2
// (Rare) guarantees one three-star card; two ad packs a day.
#include "PageCheck.h"
#include "Shown.h"

#include "cfg/Enums.h"
#include "cfg/rows/CardPackInfo.h"
#include "cfg/rows/CardPackProbabilityInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountManager.h"
#include "game/account/GoodsItemManager.h"
#include "game/features/CardAlbumPages.h"
#include "game/features/CardCollectionManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/platform/StoreEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pages {
namespace albumrefresh {
namespace {

namespace H = cfg::Hearthold;
using AppLogic::CardCollectionManager;

CardCollectionManager &album() { return *CardCollectionManager::Instance(); }
AppLogic::AccountManager &account() { return *AppLogic::AccountManager::Instance(); }

using kit::shown;

template <class Page> Page *pageOf(Game &game, UIPageId id) { return dynamic_cast<Page *>(game.page(id)); }

template <class Cell> Cell *cellNamed(engine::GameObject &root, const std::string &name) {
    for (auto *c : root.getComponentsInChildren<Cell>())
        if (c->gameObject().name == name && c->gameObject().activeInHierarchy())
            return c;
    return nullptr;
}

AppLogic::CardCollectionThemePage *openAlbum(Game &game) {
    album().IsUnlock = true;
    if (!AppLogic::OpenCardAlbum())
        return nullptr;
    game.step(60);
    return pageOf<AppLogic::CardCollectionThemePage>(game, UIPageId::CardCollectionThemePage);
}

// One copy shows no badge, two show "2"; tapping a new card opens it, and its mark and the sub-theme's red point
// go on every open page at once.
TEST(CardAlbumPages, CopyBadgesStartAtTwoAndANewCardsTapClearsItsMarksOnTheOpenPages) {
    Game game;
    album().TryGetTargetCardModel(101)->GetCard();
    for (int i = 0; i < 2; ++i)
        album().TryGetTargetCardModel(102)->GetCard();
    album().TryGetTargetCardModel(102)->IsNew = false;
    album().UpdateAllModel();
    auto *theme = openAlbum(game);
    ASSERT_NE(theme, nullptr);
    auto *subCell = cellNamed<AppLogic::CardCollectionSubThemeCell>(theme->gameObject(), "SubTheme11");
    ASSERT_NE(subCell, nullptr);
    EXPECT_TRUE(shown(subCell->_objRedPoint));
    subCell->_btnSeeSubTheme->onClick.invoke();
    game.step(60);
    auto *sub = pageOf<AppLogic::CardCollectionSubThemePage>(game, UIPageId::CardCollectionSubThemePage);
    ASSERT_NE(sub, nullptr);

    struct Case {
        const char *cell;
        bool badge, mark;
        const char *count;
    };
    for (const Case &c : {Case{"Card101", false, true, ""}, Case{"Card102", true, false, "2"}}) {
        SCOPED_TRACE(c.cell);
        auto *card = cellNamed<AppLogic::CardCollectionCardCell>(sub->gameObject(), c.cell);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(shown(card->_objCount), c.badge);
        if (c.badge)
            EXPECT_EQ(card->_textCount->text, c.count);
        EXPECT_EQ(shown(card->_objNew), c.mark);
    }

    auto *card = cellNamed<AppLogic::CardCollectionCardCell>(sub->gameObject(), "Card101");
    card->_btnCard->onClick.invoke();
    game.step(60);
    EXPECT_TRUE(game.isOpen(UIPageId::CardCollectionCardPage));
    EXPECT_FALSE(album().TryGetTargetCardModel(101)->IsNew) << "and the save keeps it seen";
    EXPECT_FALSE(shown(cellNamed<AppLogic::CardCollectionCardCell>(sub->gameObject(), "Card101")->_objNew));
    EXPECT_FALSE(shown(sub->_headCell->_objRedPoint)) << "the sub-theme page's own head";
    subCell = cellNamed<AppLogic::CardCollectionSubThemeCell>(theme->gameObject(), "SubTheme11");
    ASSERT_NE(subCell, nullptr);
    EXPECT_FALSE(shown(subCell->_objRedPoint)) << "the theme page behind it";
}

// The pack button's red point follows the held packs of any of the three types, while the page is open.
TEST(CardAlbumPages, ThePackRedPointFollowsEveryPackCurrency) {
    Game game;
    auto *theme = openAlbum(game);
    ASSERT_NE(theme, nullptr);
    ASSERT_FALSE(shown(theme->_objCardPackRedPoint)) << "a new game holds no pack";
    for (auto type : {H::GameCurrencyType::CardPackBase, H::GameCurrencyType::CardPackRare,
                      H::GameCurrencyType::CardPackLegend}) {
        SCOPED_TRACE(H::EnumName(type));
        account().AddCurrency(type, std::int32_t{1});
        EXPECT_TRUE(shown(theme->_objCardPackRedPoint));
        account().CostCurrency(type, std::int32_t{1});
        EXPECT_FALSE(shown(theme->_objCardPackRedPoint));
    }
}

AppLogic::CardCollectionCardPackPage *openPackPage(Game &game) {
    if (!openAlbum(game))
        return nullptr;
    game.script("tap _btnCardPack\nframes 30\n");
    return pageOf<AppLogic::CardCollectionCardPackPage>(game, UIPageId::CardCollectionCardPackPage2);
}

AppLogic::CardPackCell *packCell(AppLogic::CardCollectionCardPackPage &page, H::CardPackType type) {
    for (auto *c : page.Cells())
        if (c->Info() && c->Info()->CardPackType == type)
            return c;
    return nullptr;
}

// A pack arriving swaps the cell's buy button for the open button with "1/1" at once; opening the last one swaps
// back. Only the pack's own cell changes.
TEST(CardPackPages, APackArrivingShowsOpenAndOpeningTheLastShowsBuyAgain) {
    Game game;
    auto *page = openPackPage(game);
    ASSERT_NE(page, nullptr);
    auto *rare = packCell(*page, H::CardPackType::Rare);
    auto *base = packCell(*page, H::CardPackType::Base);
    ASSERT_NE(rare, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(shown(rare->_btnBuy));
    EXPECT_FALSE(shown(rare->_btnOpen));

    account().AddCurrency(H::GameCurrencyType::CardPackRare, std::int32_t{1});
    EXPECT_TRUE(shown(rare->_btnOpen));
    EXPECT_FALSE(shown(rare->_btnBuy));
    EXPECT_EQ(rare->_textOpen->text, "Open 1/1");
    EXPECT_TRUE(shown(base->_btnBuy)) << "the base pack is still bought";

    rare->_btnOpen->onClick.invoke();
    game.step(2);
    EXPECT_EQ(account().GetCurrencyLong(H::GameCurrencyType::CardPackRare), 0);
    EXPECT_TRUE(game.isOpen(UIPageId::CardCollectionResultPage)) << "the pack plays";
    EXPECT_TRUE(shown(rare->_btnBuy));
    EXPECT_FALSE(shown(rare->_btnOpen));
}

// A pack the album cannot fill (its theme has no cards) is neither bought nor opened: nothing is charged or spent
// and no show starts.
TEST(CardPackPages, APackWithoutCardsChargesNothingFromEitherButton) {
    Game game;
    auto *page = openPackPage(game);
    ASSERT_NE(page, nullptr);
    auto *cell = packCell(*page, H::CardPackType::Base);
    ASSERT_NE(cell, nullptr);
    // The sample's base pack moved to a theme without cards, for this test only.
    struct Moved {
        H::CardPackInfo &pack;
        int theme = pack.CardPackThemeID;
        ~Moved() { pack.CardPackThemeID = theme; }
    } moved{const_cast<H::CardPackInfo &>(*cell->Info())};
    moved.pack.CardPackThemeID = 99;
    account().AddCurrency(H::GameCurrencyType::Diamond, std::int32_t{100});
    const auto diamonds = account().GetCurrencyLong(H::GameCurrencyType::Diamond);
    cell->_btnBuy->onClick.invoke();
    game.step(5);
    EXPECT_EQ(account().GetCurrencyLong(H::GameCurrencyType::Diamond), diamonds);
    account().AddCurrency(H::GameCurrencyType::CardPackBase, std::int32_t{1});
    cell->_btnOpen->onClick.invoke();
    game.step(5);
    EXPECT_EQ(account().GetCurrencyLong(H::GameCurrencyType::CardPackBase), 1);
    EXPECT_FALSE(game.isOpen(UIPageId::CardCollectionResultPage));
}

// The day's ad packs count down to 0/2 and the album's daily reset brings 2/2 back on the next refresh.
TEST(CardPackPages, TheAdCountReachesNoneLeftAndTheDailyResetRefillsIt) {
    Game game;
    auto *page = openPackPage(game);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_textTodayAdTime->text, "2/2");
    const std::string skip = "tap UIRoot/Popup Layer/CardCollectionResultPage/CardPackAnimLayer/_btnSkipAnim\n";
    const std::string close = "tap UIRoot/Popup Layer/CardCollectionResultPage/ResultLayer/_btnClose\nframes 30\n";
    for (const char *left : {"1/2", "0/2"}) {
        game.script("cards ad\nframes 5\n" + skip + "frames 5\n" + close);
        EXPECT_EQ(page->_textTodayAdTime->text, left);
    }
    EXPECT_TRUE(album().IsAdTimeUseUp());
    page->_btnAd->onClick.invoke();
    game.step(5);
    EXPECT_FALSE(game.isOpen(UIPageId::CardCollectionResultPage)) << "no ad pack is left to open";

    Nerith::Framework::AppTimeUtil::SetTimeStartUp(static_cast<double>(Nerith::Framework::AppTimeUtil::GetNowSecond() + 86400));
    account().CheckDay();
    EXPECT_EQ(page->_textTodayAdTime->text, "0/2") << "the text waits for the page's refresh";
    page->RefreshData();
    EXPECT_EQ(page->_textTodayAdTime->text, "2/2");
}

// The page makes room for the daily card pack bundle while it is on sale; a store purchase resizes it at once, a
// diamond exchange on the next refresh. Only the height changes.
TEST(CardPackPages, TheBackgroundMakesRoomForTheBundleOnlyWhileItIsOnSale) {
    Game game;
    auto *page = openPackPage(game);
    ASSERT_NE(page, nullptr);
    auto *bg = page->_rectBG.get();
    ASSERT_NE(bg, nullptr);
    const float width = bg->sizeDelta.x;
    EXPECT_FLOAT_EQ(bg->sizeDelta.y, page->_shopItemActiveHeight);
    EXPECT_FLOAT_EQ(bg->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(bg->anchoredPosition.y, 0);

    account().AddCurrency(H::GameCurrencyType::Diamond, std::int32_t{100});
    ASSERT_TRUE(AppLogic::GoodsItemManager::Instance()->StartPurchaseGoodsItem(54, false, nullptr, "test"));
    game.step(5);
    EXPECT_FLOAT_EQ(bg->sizeDelta.y, page->_shopItemActiveHeight) << "an exchange is no store purchase";
    Nerith::Framework::EventBus::Global().Publish(AppLogic::IApPurchaseSuccessEvent{});
    EXPECT_FLOAT_EQ(bg->sizeDelta.y, page->_shopItemInactiveHeight);
    EXPECT_FLOAT_EQ(bg->sizeDelta.x, width);
}

// The contents sentence gains the guarantee only for a pack that has one; a pack with more chances than the
// page has texts fills what it has and warns once.
TEST(CardPackPages, TheDescriptionAddsTheGuaranteeOnlyWhenThePackHasOne) {
    Game game;
    auto *page = openPackPage(game);
    ASSERT_NE(page, nullptr);
    struct Case {
        H::CardPackType type;
        const char *text;
    };
    for (const Case &c : {Case{H::CardPackType::Base, "Each pack holds 3 cards"},
                          Case{H::CardPackType::Rare, "Each pack holds 4 cards,at least 1 card of 3 stars"}}) {
        SCOPED_TRACE(H::EnumName(c.type));
        packCell(*page, c.type)->_btnInfo->onClick.invoke();
        game.step(30);
        auto *info = pageOf<AppLogic::CardCollectionCardPackInfoPage>(game, UIPageId::CardCollectionCardPackInfoPage2);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->_textDesc->text, c.text);
        ASSERT_EQ(info->_textProbilitys.size(), 3u);
        EXPECT_EQ(info->_textProbilitys[0]->text, "60.0%");
        EXPECT_EQ(info->_textProbilitys[2]->text, "10.0%");
    }

    auto *info = pageOf<AppLogic::CardCollectionCardPackInfoPage>(game, UIPageId::CardCollectionCardPackInfoPage2);
    H::CardPackInfo wide = *album().GetCurrThemeCardPackInfo(H::CardPackType::Base);
    auto extra = std::make_shared<H::CardPackProbabilityInfo>();
    extra->CardStar = 4;
    extra->CardWeight = 100;
    wide.ProbabilityMap.emplace(4, extra);
    engine::LogCapture log;
    info->SetData(&wide);
    EXPECT_EQ(info->_textProbilitys[0]->text, "30.0%") << "the chances of all four entries";
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace albumrefresh
} // namespace pages
