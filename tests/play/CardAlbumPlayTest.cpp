// The card album as a player meets it: the tower's first floor pays a base pack, the phone's album entry opens
// the theme page, its pack shop opens the held pack and buys more with diamonds, the show deals the cards onto
// the result page, a completed sub-theme pays its reward once, and a restart keeps it all.
#include "PlayGame.h"
#include "cfg/Enums.h"
#include "cfg/rows/CardPackInfo.h"
#include "engine/core/Random.h"
#include "game/app/App.h"
#include "game/features/CardAlbumPages.h"
#include "game/features/CardCollectionManager.h"
#include "game/features/TowerEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace play;
namespace H = cfg::Hearthold;

constexpr std::int64_t kAlbumStart = 1767225600; // 2026-01-01 00:00 UTC, inside the tower's first run
const std::string kShop = "UIRoot/Normal Layer/CardCollectionCardPackPage2/MainLayer/CellRoot/";

template <class P> P *albumPage(PlayGame &g, UIPageId id) {
    return g.pageOpen(id) ? dynamic_cast<P *>(g.app().UIManager()->GetPage(id)) : nullptr;
}

std::string albumShowLine(PlayGame &g) {
    auto *show = albumPage<AppLogic::CardCollectionResultPage>(g, UIPageId::CardCollectionResultPage);
    return show ? show->StatusLine() : "no show";
}

// The show plays to its result on real time; the close button then sends it away (through the guide's page).
void watchAlbumShowAndClose(PlayGame &g) {
    ASSERT_TRUE(g.stepUntil(
        900, [&] { return albumShowLine(g).rfind("card show: result", 0) == 0; }, "the show's result"));
    g.frames(40); // the result fades in before it takes taps
    g.tap("UIRoot/Popup Layer/CardCollectionResultPage/ResultLayer/_btnClose");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return !g.pageOpen(UIPageId::CardCollectionResultPage); }, "the result page to close"));
    g.frames(30);
}

// Two extra-cash ads pay the tower's first floor; its free claim pays a base pack and opens the album.
void unlockAlbumOnTheTower(PlayGame &g) {
    auto &tower = *g.app().TowerEventManager();
    watchExtraCashAd(g);
    watchExtraCashAd(g);
    g.tap("TowerEventEntry");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TowerEventPage); }, "the tower page"));
    g.script("hold BuildBtn 1");
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return tower.HasPlayedUnlockAnim(1); }, "floor 1's unlock clip"));
    g.tap("UIRoot/Popup Layer/TowerEventPage/MainLayer/TowerRewardGrid1/ButtonRoot/FreeBtn");
    ASSERT_EQ(PlayGame::currency(GameCurrencyType::CardPackBase), 1);
    for (int i = 0; i < 6 && (g.pageOpen(UIPageId::RewardsDialogPage) || g.pageOpen(UIPageId::SingleRewardDialogPage)); ++i) {
        g.frames(30);
        g.backKey();
    }
    g.frames(30);
    g.backKey();
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return !g.pageOpen(UIPageId::TowerEventPage); }, "the tower page to close"));
}

void openAlbumFromThePhone(PlayGame &g) {
    g.tap("PhoneEntry");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::IPonePage); }, "the phone's home screen"));
    g.frames(30);
    g.tap("@mCardCollectionEntry");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::CardCollectionThemePage); }, "the album's theme page"));
}

TEST(Play, CardAlbum) {
    PlayerFolder folder("cardalbum");
    engine::random::initState(7);
    int cards = 0;
    {
        PlayGame g(folder.path, kAlbumStart);
        ASSERT_TRUE(g.booted());
        auto &album = *g.app().CardCollectionManager();
        EXPECT_FALSE(album.IsUnlock) << "no pack, no card yet";

        unlockAlbumOnTheTower(g);
        ASSERT_TRUE(album.IsUnlock);

        // The phone's album entry: the first theme, nothing collected, the pack button's dot for the held pack.
        openAlbumFromThePhone(g);
        auto *theme = albumPage<AppLogic::CardCollectionThemePage>(g, UIPageId::CardCollectionThemePage);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->StatusLine(), "album page: theme 1 0/6, sub-themes 11 0/3, 12 0/3; reward Locked, packs dot yes");

        // The pack shop: the held base pack shows its open button, the others their prices.
        g.tap("_btnCardPack");
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::CardCollectionCardPackPage2); }, "the pack shop"));
        auto *shop = albumPage<AppLogic::CardCollectionCardPackPage>(g, UIPageId::CardCollectionCardPackPage2);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->StatusLine(), "pack page: ad packs 2/2; Base open 1/1, Rare buy 30, Legend buy 60");
        EXPECT_EQ(PlayGame::textIn("Pack1", "_btnOpen"), "Open 1/1");

        g.tap(kShop + "Pack1/_btnOpen");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::CardPackBase), 0);
        g.frames(10);
        EXPECT_NE(albumShowLine(g).find("card show: playing pack 1 of 1"), std::string::npos) << albumShowLine(g);
        ASSERT_TRUE(g.stepUntil(
            900, [&] { return albumShowLine(g).rfind("card show: result", 0) == 0; }, "the show's result"));
        g.frames(40); // the result fades in before it takes taps
        EXPECT_EQ(albumShowLine(g), "card show: result 3 cards, grid 2 columns, buttons diamond") << "no pack left: diamonds";

        // Open again for diamonds: the price paid, the show again.
        const auto diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        g.tap("_btnDiamondOpenAgain");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds - 10);
        watchAlbumShowAndClose(g);
        EXPECT_TRUE(g.pageOpen(UIPageId::CardCollectionCardPackPage2)) << "back in the shop";

        // More packs for diamonds until the first sub-theme is complete.
        auto *sub11 = album.TryGetTargetSubThemeModel(11);
        ASSERT_NE(sub11, nullptr);
        for (int i = 0; i < 8 && sub11->RewardClaimState == AppLogic::CardCollectionRewardClaimState::Locked &&
                        PlayGame::currency(GameCurrencyType::Diamond) >= 10;
             ++i) {
            g.tap(kShop + "Pack1/_btnBuy");
            g.frames(10);
            g.tap("_btnSkipAnim");
            watchAlbumShowAndClose(g);
        }
        ASSERT_EQ(sub11->RewardClaimState, AppLogic::CardCollectionRewardClaimState::UnClaimed);

        // Back on the theme page: the sub-theme's reward tip; its page's claim button pays once.
        g.backKey();
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::CardCollectionCardPackPage2); }, "the shop to close"));
        g.frames(60); // its closing clip
        EXPECT_NE(theme->StatusLine().find("11 3/3"), std::string::npos) << theme->StatusLine();
        g.tap("SubTheme11");
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::CardCollectionSubThemePage); }, "the sub-theme page"));
        auto *sub = albumPage<AppLogic::CardCollectionSubThemePage>(g, UIPageId::CardCollectionSubThemePage);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->StatusLine().rfind("sub-theme page: 11 3/3, reward UnClaimed", 0), 0u) << sub->StatusLine();
        const auto before = PlayGame::currency(GameCurrencyType::Diamond);
        g.tap("UIRoot/Normal Layer/CardCollectionSubThemePage/MainLayer/_btnClaim");
        g.frames(30);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), before + 20);
        EXPECT_EQ(sub11->RewardClaimState, AppLogic::CardCollectionRewardClaimState::Claimed);
        auto *claim = engine::ui::findPath("UIRoot/Normal Layer/CardCollectionSubThemePage/MainLayer/_btnClaim");
        ASSERT_NE(claim, nullptr);
        EXPECT_FALSE(claim->activeSelf()) << "claimed once: the button goes";
        for (int i = 0; i < 6 && (g.pageOpen(UIPageId::RewardsDialogPage) || g.pageOpen(UIPageId::SingleRewardDialogPage)); ++i) {
            g.frames(30);
            g.backKey();
        }
        g.frames(60);
        ASSERT_TRUE(g.pageOpen(UIPageId::CardCollectionSubThemePage));
        // A new card's tap opens its page and clears its mark.
        auto *card = album.TryGetTargetCardModel(101);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->IsNew);
        EXPECT_NE(sub->StatusLine().find("101 x"), std::string::npos);
        g.tap("Card101");
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::CardCollectionCardPage); }, "the card page"));
        EXPECT_FALSE(card->IsNew);
        g.frames(30);
        g.backKey();
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::CardCollectionCardPage); }, "the card page to close"));
        for (auto *c : album.GetCardFormSubTheme(11))
            cards += c->CurrentCollectionAmount;
        for (auto *c : album.GetCardFormSubTheme(12))
            cards += c->CurrentCollectionAmount;
    }
    PlayGame g(folder.path, kAlbumStart + 60);
    ASSERT_TRUE(g.booted());
    auto &album = *g.app().CardCollectionManager();
    EXPECT_TRUE(album.IsUnlock);
    int kept = 0;
    for (int sub : {11, 12})
        for (auto *c : album.GetCardFormSubTheme(sub))
            kept += c->CurrentCollectionAmount;
    EXPECT_EQ(kept, cards);
    EXPECT_EQ(album.TryGetTargetSubThemeModel(11)->RewardClaimState, AppLogic::CardCollectionRewardClaimState::Claimed);
}

// The pack shop offers the day's bundle of two rare packs and a legend pack below its packs: its information
// buttons tell what the packs hold, it is bought for its diamonds, and once bought it leaves the shop until the
// next UTC day.
TEST(Play, CardAlbumDailyBundleIsOfferedInThePackShop) {
    PlayerFolder folder("cardbundle");
    engine::random::initState(7);
    const std::string offer = "UIRoot/Normal Layer/CardCollectionCardPackPage2/MainLayer/DailyCardPack";
    auto openShop = [](PlayGame &g) {
        g.tap("_btnCardPack");
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::CardCollectionCardPackPage2); }, "the pack shop"));
        g.frames(30);
    };
    auto offerShown = [&] {
        auto *o = engine::ui::findPath(offer);
        return o && engine::ui::visible(*o);
    };
    {
        PlayGame g(folder.path, kAlbumStart);
        ASSERT_TRUE(g.booted());
        auto &album = *g.app().CardCollectionManager();
        unlockAlbumOnTheTower(g);
        ASSERT_TRUE(album.IsUnlock);
        openAlbumFromThePhone(g);
        openShop(g);
        auto *shop = albumPage<AppLogic::CardCollectionCardPackPage>(g, UIPageId::CardCollectionCardPackPage2);
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(offerShown()) << "the bundle is on sale";
        EXPECT_FLOAT_EQ(shop->_rectBG->sizeDelta.y, shop->_shopItemActiveHeight);
        EXPECT_EQ(PlayGame::text(offer + "/@_textTitle"), "Daily card pack bundle");
        EXPECT_EQ(PlayGame::text(offer + "/@_btnBuy/@_txtPrice"), "50");
        EXPECT_EQ(PlayGame::text(offer + "/@_textQuota"), "(1/1)");
        EXPECT_NE(PlayGame::text(offer + "/@refreshTip/@text"), "") << "the time to the next bundle";

        // Each pack type's information button shows that pack's contents.
        for (auto [cell, button, type] : {std::tuple{"Cell0", "GiftPackInfoRare", H::CardPackType::Rare},
                                          std::tuple{"Cell1", "GiftPackInfoLegend", H::CardPackType::Legend}}) {
            const auto *pack = album.GetCurrThemeCardPackInfo(type);
            ASSERT_NE(pack, nullptr);
            const auto info = g.pageOpen(UIPageId::IPonePage) ? UIPageId::CardCollectionCardPackInfoPage2
                                                               : UIPageId::CardCollectionCardPackInfoPage;
            g.tap(offer + "/@_cells/" + cell + "/" + button);
            ASSERT_TRUE(g.stepUntil(
                60, [&] { return g.pageOpen(info); }, "the pack's information page"));
            g.frames(30);
            auto *page = albumPage<AppLogic::CardCollectionCardPackInfoPage>(g, info);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->_textCardCount->text, std::to_string(pack->CardCount)) << button;
            g.backKey();
            ASSERT_TRUE(g.stepUntil(
                60, [&] { return !g.pageOpen(info); }, "the information page to close"));
            g.frames(30);
        }

        // Bought for its 50 diamonds: the packs arrive and their cells offer to open them.
        const auto diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        ASSERT_GE(diamonds, 50);
        g.tap(offer + "/@_btnBuy");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds - 50);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::CardPackRare), 2);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::CardPackLegend), 1);
        for (int i = 0; i < 6 && (g.pageOpen(UIPageId::RewardsDialogPage) || g.pageOpen(UIPageId::SingleRewardDialogPage)); ++i) {
            g.frames(30);
            g.backKey();
        }
        g.frames(30);
        ASSERT_TRUE(g.pageOpen(UIPageId::CardCollectionCardPackPage2));
        EXPECT_EQ(shop->StatusLine(), "pack page: ad packs 2/2; Base open 1/1, Rare open 2/1, Legend open 1/1");
        EXPECT_TRUE(engine::ui::visible(*engine::ui::findPath(offer + "/@_objPurchasedLayer"))) << "bought today";

        // Opened again the same day: no bundle and no room for it.
        g.backKey();
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::CardCollectionCardPackPage2); }, "the shop to close"));
        g.frames(60);
        openShop(g);
        shop = albumPage<AppLogic::CardCollectionCardPackPage>(g, UIPageId::CardCollectionCardPackPage2);
        ASSERT_NE(shop, nullptr);
        EXPECT_FALSE(offerShown());
        EXPECT_FLOAT_EQ(shop->_rectBG->sizeDelta.y, shop->_shopItemInactiveHeight);
    }
    // The next UTC day brings it back.
    PlayGame g(folder.path, kAlbumStart + 86400);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    openAlbumFromThePhone(g);
    openShop(g);
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(PlayGame::text(offer + "/@_textQuota"), "(1/1)");
}

} // namespace
