// The main page's pack column in the complete game: the novice pack's slot opens its offer, the store sells the
// pack there, and the same entry then leads to its claim page, a row a UTC day; the pet pack sells and pays on
// its own claim page.
#include "PlayGame.h"
#include "PlayStore.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiQuery.h"
#include "game/account/CurrencyGainEffect.h"
#include "game/hud/MainPage.h"
#include "game/hud/ShopPackSlots.h"
#include "game/hud/ShopPackViews.h"
#include "game/hud/MainPageEntries.h"
#include "game/liveops/LuckDropPage.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "cfg/rows/ShopPageTabInfo.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPage.h"
#include "game/ui/widgets/TutorialTargets.h"

#include <gtest/gtest.h>

namespace play {
namespace {

// Ten hours into a UTC day, so the minutes a test plays stay within that day, while adding 86400
// seconds lands at the same hour of the next one.
constexpr std::int64_t kStart = 1767225600 + 10 * 3600; // 2026-01-01 10:00 UTC

// The view in the main page's pack slot n, when the slot shows one.
engine::GameObject *slotView(PlayGame &g, int n) {
    // Each step may come up empty: no main page, no container, too few slots, a hidden slot or a
    // slot without a view. All of these give null, so callers need a single check.
    auto *main = dynamic_cast<AppLogic::UI::MainPage *>(g.app().UIManager()->GetPage(UIPageId::MainPage));
    auto *slots = main ? main->CoreShopPackContainer.get() : nullptr;
    // Slots count from 1 here and from 0 in the vector. With three slots, n = 3 reads index 2 and
    // n = 4 gives null.
    if (!slots || static_cast<int>(slots->_ShopPackSlots.size()) < n) return nullptr;
    auto *slot = slots->_ShopPackSlots[static_cast<std::size_t>(n - 1)].get();
    auto *view = slot && slot->IsShow() ? slot->View() : nullptr;
    return view ? &view->gameObject() : nullptr;
}

// A pack's entry tapped at its centre as a player does, the column opened first when the entry waits behind its
// button.
bool openEntry(PlayGame &g, int slot, UIPageId page) {
    engine::GameObject *entry = slotView(g, slot);
    if (!entry) return false;
    // A slot can hold a view while the column around it is folded. The view then exists but is not
    // active, and a tap at its centre would not reach it.
    if (!entry->activeInHierarchy()) {
        // The page and its container need no null check here, since slotView has just gone through
        // both to find the entry.
        auto *main = dynamic_cast<AppLogic::UI::MainPage *>(g.app().UIManager()->GetPage(UIPageId::MainPage));
        auto *column = main->CoreShopPackContainer->gameObject().getComponent<AppLogic::UI::MainPageActivities>();
        if (!column || !column->_btnExpand.get()) return false;
        engine::ui::tapScreen(engine::ui::screenCenter(column->_btnExpand->gameObject()), [&g] { g.frames(1); });
        // The column gets time to unfold before the entry's centre is measured below. A centre
        // taken earlier could be where the entry no longer is.
        g.frames(40);
    }
    engine::ui::tapScreen(engine::ui::screenCenter(*entry), [&g] { g.frames(1); });
    return g.stepUntil(60, [&] { return g.pageOpen(page); }, "the entry's page");
}

// Sends the reward pages away as a player does.
void leaveRewardPages(PlayGame &g) {
    // Either page may come first, so both are waited for. The loop then presses back once per
    // round and stops as soon as neither is open, so no extra press reaches the page underneath.
    // Six rounds bound it should a page refuse to close.
    g.stepUntil(120, [&] { return g.pageOpen(UIPageId::SingleRewardDialogPage) || g.pageOpen(UIPageId::RewardsDialogPage); },
                "the reward pages");
    for (int i = 0; i < 6 && (g.pageOpen(UIPageId::RewardsDialogPage) || g.pageOpen(UIPageId::SingleRewardDialogPage)); ++i) {
        g.frames(30);
        g.backKey();
    }
    g.frames(30);
}

TEST(PackViewsPlay, TheNoviceSlotSellsThePackAndThenLeadsToItsClaimsOneRowPerUtcDay) {
    PlayerFolder folder("pack-views");
    // Kept outside the block so that the next day's game can be compared with the balance the
    // first one ended on.
    std::int64_t afterDay1 = 0;
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        // Created before the purchase is tapped and alive until the block ends. Its list holds the
        // product ids bought, and comparing the whole list also shows that nothing else was
        // ordered.
        PlayStore store;
        engine::GameObject *novice = slotView(g, 2);
        ASSERT_NE(novice, nullptr) << "slot 2 shows the novice pack";
        // The tap goes to a point on the screen, as a finger would, and not to the object by name;
        // clicked reports whether it took effect.
        ASSERT_TRUE(engine::ui::tapScreen(engine::ui::screenCenter(*novice), [&g] { g.frames(1); }).clicked);
        ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::NoviceThreeDaySignInNewPage); }, "the offer"));
        g.frames(30);
        EXPECT_EQ(PlayGame::textIn("NoviceThreeDaySignInNewPage", "@diamond_txt"), "100");

        // The base for both payments of the first day: the purchase adds 100, and the first claim
        // brings the sum to 120, so day 1's row is worth 20.
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        g.tap("CommonBtnPurchaseIap");
        EXPECT_EQ(store.bought, std::vector<std::string>{"com.hearthold.discountpack3day"});
        g.frames(10);
        // The reward pages show what was paid; the player sends them away, and the offer closes after them.
        ASSERT_TRUE(g.stepUntil(120, [&] { return g.pageOpen(UIPageId::SingleRewardDialogPage) ||
                                                 g.pageOpen(UIPageId::RewardsDialogPage); }, "the reward pages"));
        for (int i = 0; i < 6 && (g.pageOpen(UIPageId::RewardsDialogPage) || g.pageOpen(UIPageId::SingleRewardDialogPage)); ++i) {
            g.frames(30);
            g.backKey();
        }
        // The offer stays open beneath the reward pages and closes after them, so this wait has to
        // come after the loop that sends them away.
        EXPECT_TRUE(g.stepUntil(300, [&] { return !g.pageOpen(UIPageId::NoviceThreeDaySignInNewPage); },
                                "the offer to close after the rewards"));
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 100) << "the pack's own diamonds";
        EXPECT_TRUE(g.app().NoviceThreeDaySignInManager()->IsPurchased());
        // The bought pack keeps its entry, which now leads to the claims.
        g.frames(30);
        ASSERT_TRUE(openEntry(g, 2, UIPageId::NoviceThreeDaySignInPage));
        g.frames(30);
        ASSERT_TRUE(g.tap("BtnClaimAll"));
        // Read while the reward pages may still be up: the claim pays without waiting for the
        // player to leave them.
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 120);
        leaveRewardPages(g);
        EXPECT_TRUE(PlayGame::shown("ClaimCD")) << "nothing more today";
        EXPECT_FALSE(PlayGame::shown("BtnClaimAll")) << "once";
        afterDay1 = PlayGame::currency(GameCurrencyType::Diamond);
    }
    // The first game has ended with its block, and this one loads what it saved in the same
    // folder, one UTC day later.
    PlayGame nextDay(folder.path, kStart + 86400);
    ASSERT_TRUE(nextDay.booted());
    nextDay.script("close-popups");
    // Nothing is paid by the new day itself; day 2's row has to be claimed.
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), afterDay1);
    ASSERT_TRUE(openEntry(nextDay, 2, UIPageId::NoviceThreeDaySignInPage));
    nextDay.frames(30);
    const auto cash = PlayGame::currency(GameCurrencyType::Cash);
    ASSERT_TRUE(nextDay.tap("BtnClaimAll"));
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), cash + 1000) << "day 2's row";
    EXPECT_EQ(nextDay.app().NoviceThreeDaySignInManager()->CurrentSignInDay(), 2);
}

TEST(PackViewsPlay, ThePetPackIsBoughtOnItsPageAndItsRowsAreClaimedByTapsOnePerUtcDay) {
    PlayerFolder folder("pet-three-day");
    {
        PlayGame g(folder.path, kStart);
        ASSERT_TRUE(g.booted());
        g.script("close-popups");
        PlayStore store;
        ASSERT_TRUE(openEntry(g, 3, UIPageId::NovicePetThreeDaySignInPage));
        g.frames(30);
        EXPECT_TRUE(PlayGame::shown("BtnPurchase"));
        EXPECT_FALSE(PlayGame::shown("BtnClaimAll"));
        ASSERT_TRUE(g.tap("BtnPurchase"));
        EXPECT_EQ(store.bought, std::vector<std::string>{"com.hearthold.discountpetpack3day"});
        // The claim button replaces the purchase button once the pack is delivered, so its
        // appearance marks the end of the purchase.
        ASSERT_TRUE(g.stepUntil(120, [] { return PlayGame::shown("BtnClaimAll"); }, "the claim button after the purchase"));
        EXPECT_FALSE(PlayGame::shown("BtnPurchase"));

        // Taken after the purchase, so whatever the pack paid on delivery is not counted as the
        // first day's claim.
        const auto coins = PlayGame::currency(GameCurrencyType::NormalPetCoin);
        // The day group's own button claims too.
        ASSERT_TRUE(g.tap("UIRoot/Popup Layer/NovicePetThreeDaySignInPage/MainLayer/Groups/DayGroup1/CanClaim/BtnClaim"));
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::NormalPetCoin), coins + 5);
        leaveRewardPages(g);
        // The pack's own page must have survived the back presses that sent the reward pages away,
        // or the checks below would read a closed page.
        ASSERT_TRUE(g.pageOpen(UIPageId::NovicePetThreeDaySignInPage));
        // Claiming through the group's button uses up the same claim, so the claim-all button goes
        // as well.
        EXPECT_FALSE(PlayGame::shown("BtnClaimAll"));
        EXPECT_TRUE(PlayGame::shown("ClaimCD")) << "nothing left today: the time to the next day";
        // The remaining time depends on the moment it is read, so the label is only required to
        // hold some text.
        EXPECT_FALSE(PlayGame::textIn("ClaimCD", "TextClaimCD").empty());
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::NormalPetCoin), coins + 5) << "paid once";
    }
    PlayGame nextDay(folder.path, kStart + 86400);
    ASSERT_TRUE(nextDay.booted());
    nextDay.script("close-popups");
    ASSERT_TRUE(openEntry(nextDay, 3, UIPageId::NovicePetThreeDaySignInPage));
    nextDay.frames(30);
    // The rows pay different currencies: 5 NormalPetCoin on day 1, 2 AdvancePetCoin on day 2. The
    // base is therefore read anew in the second currency.
    const auto advanced = PlayGame::currency(GameCurrencyType::AdvancePetCoin);
    ASSERT_TRUE(nextDay.tap("BtnClaimAll"));
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::AdvancePetCoin), advanced + 2);
    EXPECT_EQ(nextDay.app().NovicePetThreeDaySignInManager()->CurrentSignInDay(), 2);
}

// Closing the pet pack's page while the pack is still on sale sends a star to the pack's entry.
TEST(PackViewsPlay, ClosingThePetPackPageUnboughtFliesAStarToItsEntry) {
    PlayerFolder folder("pet-three-day-star");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    g.script("close-popups");
    ASSERT_TRUE(openEntry(g, 3, UIPageId::NovicePetThreeDaySignInPage));
    g.frames(30);
    engine::GameObject *entry = nullptr;
    // The lookup has to succeed and also hand back an object, because the entry's position is read
    // from it below.
    ASSERT_TRUE(AppLogic::WeakGuideUiRef::TryFind("外显礼包55", entry) && entry);
    auto starsToEntry = [&] {
        int n = 0;
        for (auto *fx : engine::ui::findPath("UIRoot")->getComponentsInChildren<AppLogic::UIParticleGainEffect>(false)) {
            // An effect without an end target is given a huge distance, so it fails the test below
            // without a branch of its own.
            const auto d = fx->EndTarget ? fx->EndTarget->position() - entry->transform().position() : engine::vec3(1e6f);
            // Compares squared distance in x and y and ignores depth. Offsets of 0.5 and 0.5 give
            // 0.5 and count; an offset of 1 in x alone gives 1 and does not. The name keeps out
            // other effects bound for the same place.
            n += fx->gameObject().name == "CurrencyFly_StarSimple" && d.x * d.x + d.y * d.y < 1.f ? 1 : 0;
        }
        return n;
    };
    // No star may be on its way before the page closes, so the one counted afterwards comes from
    // closing it.
    EXPECT_EQ(starsToEntry(), 0);
    ASSERT_TRUE(g.tap("UIRoot/Popup Layer/NovicePetThreeDaySignInPage/MainLayer/BtnClose"));
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return !g.pageOpen(UIPageId::NovicePetThreeDaySignInPage); }, "the page to close"));
    EXPECT_TRUE(g.stepUntil(
        60, [&] { return starsToEntry() == 1; }, "a star on its way to the entry"));
}

const std::string kShop = "UIRoot/Normal Layer/ShopPage/Main/mainScroller/Content/";
const std::string kCarousel = kShop + "ShopPageCell_Diamonds/Carousel/DiamondsParkGroupGrid/Content/";

// Takes a full path because names such as BtnClaim occur both in the carousel and on the free
// card. A path that finds nothing counts as not shown, which suits carousel pages that go away.
bool shownAt(const std::string &path) {
    auto *g = engine::ui::findPath(path);
    return g && engine::ui::visible(*g);
}

// Returns nothing because the ASSERT macros need a void function; a failure ends this helper and
// not the test that called it.
void openShop(PlayGame &g) {
    g.script("close-popups");
    ASSERT_TRUE(g.stepUntil(300, [] { return PlayGame::shown("ShopEntry"); }, "the shop button"));
    g.tap("ShopEntry");
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::ShopPage); }, "the shop page"));
    g.frames(20);
}

// Sends the reward pages away as a player does, until none comes up.
void closeRewardPages(PlayGame &g) {
    auto up = [&] { return g.pageOpen(UIPageId::RewardsDialogPage) || g.pageOpen(UIPageId::SingleRewardDialogPage); };
    // Unlike leaveRewardPages, this allows a gap of up to 90 frames before each page and takes
    // none at all as the normal end. It suits rewards that come one after another, or perhaps not
    // at all; eight rounds are the limit.
    for (int i = 0; i < 8; ++i) {
        int waited = 0;
        for (; waited < 90 && !up(); ++waited) g.frames(1);
        if (!up()) return;
        g.frames(30);
        g.backKey();
        g.frames(10);
    }
}

TEST(PackViewsPlay, TheShopsLuckDropBoxSellsForItsDiamondsAndOpensWithItsRewards) {
    PlayerFolder folder("pack-views-luckdrop");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    openShop(g);
    const std::string box = kShop + "ShopPageCell_LuckDrop/Box0/";
    EXPECT_EQ(PlayGame::text(box + "@textCashTimeValue"), "One-star lucky box");
    EXPECT_EQ(PlayGame::text(box + "@_btnBuy/@_txtPrice"), "20");
    const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    ASSERT_GE(diamonds, 20);
    ASSERT_TRUE(g.tap(box + "@_btnBuy"));
    ASSERT_TRUE(g.stepUntil(300, [&] { return g.pageOpen(UIPageId::LuckDropPage); }, "the opening page"));
    auto *page = dynamic_cast<AppLogic::LuckDropPage *>(g.app().UIManager()->GetPage(UIPageId::LuckDropPage));
    ASSERT_NE(page, nullptr);
    // How many taps the box needs is up to the page, so it is tapped until it reports the reward
    // taken. Ten taps are the limit, and the assertion after the loop tells success from running
    // out.
    for (int taps = 0; taps < 10 && !page->IsRewardTake(); ++taps) {
        ASSERT_TRUE(g.tap("@_btnClickRoll"));
        g.frames(60);
    }
    ASSERT_TRUE(page->IsRewardTake());
    // Taking the reward comes before the page may be closed: the items are laid out first, and the
    // close button is tapped after that.
    ASSERT_TRUE(g.stepUntil(400, [&] { return page->IsClosable(); }, "the rewards to lay out"));
    ASSERT_FALSE(page->RewardItems().empty()) << "the box shows what it gave";
    // The box may itself give diamonds, which have to be added to the expected balance. Starting
    // with 100, paying 20 and winning 5 leaves 85.
    std::int64_t diamondsWon = 0;
    for (const auto &item : page->RewardItems())
        if (item && item->gameCurrencyNum && item->gameCurrencyNum->Type == GameCurrencyType::Diamond)
            diamondsWon += item->gameCurrencyNum->Num;
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds - 20 + diamondsWon) << "paid 20 for the box";
    ASSERT_TRUE(g.tap("@_btnClose"));
    ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::LuckDropPage); }, "the page to close"));
    closeRewardPages(g);
    EXPECT_TRUE(g.pageOpen(UIPageId::ShopPage));
    EXPECT_EQ(PlayGame::text(box + "@_btnBuy/@_txtPrice"), "20") << "on sale again";
}

TEST(PackViewsPlay, TheDiamondCarouselGivesTheDaysFreeDiamondsThenSellsAPack) {
    PlayerFolder folder("pack-views-diamonds");
    PlayGame g(folder.path, kStart);
    ASSERT_TRUE(g.booted());
    openShop(g);
    auto *shop = dynamic_cast<AppLogic::ShopPage *>(g.app().UIManager()->GetPage(UIPageId::ShopPage));
    ASSERT_NE(shop, nullptr);
    const auto &tabs = shop->Tabs();
    // The tab is found by the category it leads to, not by a fixed position. Its index in Tabs()
    // goes into the path to tell tabs of one name apart, so the list must be in the same order as
    // the objects in the scene.
    std::string diamondTab;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]->Model()->Info->ToCategoryID == 6)
            diamondTab = "UIRoot/Normal Layer/ShopPage/Main/rectTabContainer/" + tabs[i]->gameObject().name + "[" +
                         std::to_string(i) + "]";
    ASSERT_TRUE(g.tap(diamondTab));
    g.frames(60);
    ASSERT_TRUE(shownAt(kCarousel + "AdDiamondsPage")) << "the day's free diamonds come first";
    const std::int64_t before = PlayGame::currency(GameCurrencyType::Diamond);
    ASSERT_TRUE(g.tap(kCarousel + "AdDiamondsPage/BtnClaim"));
    g.frames(30);
    // The amount is measured, not written down, and serves again as the expected payment of the
    // free card below.
    const std::int64_t free = PlayGame::currency(GameCurrencyType::Diamond) - before;
    EXPECT_GT(free, 0);
    ASSERT_TRUE(g.stepUntil(60, [] { return shownAt(kCarousel + "DiamondPack1"); }, "the first pack"));
    EXPECT_FALSE(shownAt(kCarousel + "AdDiamondsPage")) << "claimed for today";
    EXPECT_EQ(PlayGame::text(kCarousel + "DiamondPack1/Title"), "1,200 diamonds");

    // The recharging free diamonds beside the carousel: taken at once, then the card waits.
    const std::string card = kShop + "ShopPageCell_Diamonds/FreeDiamondCard/";
    // A new base, because the carousel's free diamonds have already been added.
    const std::int64_t beforeCard = PlayGame::currency(GameCurrencyType::Diamond);
    ASSERT_TRUE(g.tap(card + "BtnClaim"));
    g.frames(5);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond) - beforeCard, free) << "as many as the day's offer";
    EXPECT_TRUE(shownAt(card + "GreyBtn"));
    EXPECT_FALSE(shownAt(card + "BtnClaim"));

    PlayStore store;
    const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    ASSERT_TRUE(g.tap(kCarousel + "DiamondPack1/BtnBuy"));
    EXPECT_EQ(store.bought, std::vector<std::string>{"com.hearthold.diamond1200"});
    // The reward pages are sent away first, so they cannot cover the carousel when it is swiped
    // below.
    closeRewardPages(g);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 1200);

    // A swipe settles on the next page and lights its dot.
    auto *carousel = engine::ui::findPath(kShop + "ShopPageCell_Diamonds/Carousel/DiamondsParkGroupGrid");
    ASSERT_NE(carousel, nullptr);
    const auto c = engine::ui::screenCenter(*carousel);
    // Scales the centre's x and cuts it to whole pixels for the script. With the centre at 500 the
    // drag runs from 800 to 200, leftwards at a constant height, which brings in the page on the
    // right.
    const auto x = [&](float f) { return std::to_string(static_cast<int>(c.x * f)); };
    const std::string y = std::to_string(static_cast<int>(c.y));
    g.script("drag " + x(1.6f) + " " + y + " " + x(0.4f) + " " + y + " 20");
    const std::string knots = kShop + "ShopPageCell_Diamonds/PageKnots/";
    // Dots count from 0. The free page has left the carousel, so DiamondPack1 has dot 0 and
    // DiamondPack2 dot 1.
    EXPECT_TRUE(g.stepUntil(120, [&] { return shownAt(knots + "KnotUnit[1]/HighLight"); }, "the next page's dot"));
    EXPECT_FALSE(shownAt(knots + "KnotUnit[0]/HighLight"));
    EXPECT_EQ(PlayGame::text(kCarousel + "DiamondPack2/Title"), "2,500 diamonds");
    // The dot may light before the page has stopped moving, so it gets some more frames before its
    // position is measured.
    g.frames(20);
    auto *second = engine::ui::findPath(kCarousel + "DiamondPack2");
    ASSERT_NE(second, nullptr);
    // The carousel's centre was taken before the swipe and its frame stays put, so a settled page
    // must share that centre to within a pixel.
    EXPECT_NEAR(engine::ui::screenCenter(*second).x, c.x, 1.f) << "settled square on the page";
}

} // namespace
} // namespace play
