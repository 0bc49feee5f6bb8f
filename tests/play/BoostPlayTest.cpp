// The boosts as a player meets them on the main page: the offer slots and their pop-ups, and the double-buff
// page opened from the double-income entry.
#include "PlayGame.h"

#include "game/account/AccountManager.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/features/TowerEventManager.h"
#include "game/features/WealthRankManager.h"
#include "game/features/WealthRankPages.h"
#include "game/framework/format/FormatUtility.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/widgets/ButtonEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

using namespace play;

constexpr std::int64_t kBoostStart = 1767225600; // 2026-01-01 00:00 UTC
const std::string kCashSlot = "UIRoot/Normal Layer/MainPage/bg/广告/AdExtraCash/Btn";

bool cashSlotShown() {
    auto *slot = engine::ui::findPath(kCashSlot);
    return slot && engine::ui::visible(*slot);
}

std::int64_t shownNumber(const std::string &shown) {
    std::string number;
    for (char c : plain(shown))
        if (c >= '0' && c <= '9')
            number += c;
    return number.empty() ? -1 : std::stoll(number);
}

// The tower's build button held with 10 units cleans floor 1, whose free button pays its diamonds, a card pack and
// wealth; on the ladder page, opened as its entries open it, that wealth passes the last rival and the rank-up
// button takes the player to place 3 for its diamonds.
void towerAndLadder(PlayGame &g) {
    auto &tower = *g.app().TowerEventManager();
    g.tap("TowerEventEntry");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::TowerEventPage); }, "the tower page"));
    g.frames(20);
    EXPECT_EQ(PlayGame::textIn("Progress", "Text"), "0/10");
    g.script("hold BuildBtn 1");
    EXPECT_EQ(tower.CurrentFloorId, 1) << "floor 1 cleaned";
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::TowerEvent), 0);
    EXPECT_EQ(PlayGame::textIn("Progress", "Text"), "0/20") << "floor 2 next";
    // The floor's row opens with its unlock clip, then the free button pays.
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return tower.HasPlayedUnlockAnim(1); }, "floor 1's unlock clip"));
    const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    const std::int64_t packs = PlayGame::currency(GameCurrencyType::CardPackBase);
    const std::int64_t wealth = PlayGame::currency(GameCurrencyType::WealthValue);
    g.tap("UIRoot/Popup Layer/TowerEventPage/MainLayer/TowerRewardGrid1/ButtonRoot/FreeBtn");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 10);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::CardPackBase), packs + 1);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::WealthValue), wealth + 200);
    EXPECT_EQ(tower.NextWaitClaimFloorId, 2);
    // The reward pages show what was paid; the player sends them away.
    for (int i = 0; i < 6 && (g.pageOpen(UIPageId::RewardsDialogPage) || g.pageOpen(UIPageId::SingleRewardDialogPage)); ++i) {
        g.frames(30);
        g.backKey();
    }
    g.frames(30);
    g.backKey();
    ASSERT_TRUE(g.stepUntil(
        120, [&] { return !g.pageOpen(UIPageId::TowerEventPage); }, "the tower page to close"));

    auto &ladder = *g.app().WealthRankManager();
    // As the phone's and the home page's ladder entries open it (the script's "wealth page").
    NxGame::GameApp::UIStateMachine::OpenPage(UIPageId::WealthRankPage, true);
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::WealthRankPage); }, "the ladder page"));
    g.frames(30);
    ASSERT_TRUE(PlayGame::shown("_updateButton")) << "200 wealth passes the last rival's 100";
    EXPECT_EQ(PlayGame::textIn("_updateButton", "Amount"), "10");
    const std::int64_t before = PlayGame::currency(GameCurrencyType::Diamond);
    g.tap("_updateButton");
    EXPECT_EQ(ladder.CurrentRank->CurrentRank(), 3);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), before + 10);
    auto *page = dynamic_cast<AppLogic::WealthRankPage *>(g.app().UIManager()->GetPage(UIPageId::WealthRankPage));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsAnimating);
    g.backKey();
    EXPECT_TRUE(g.pageOpen(UIPageId::WealthRankPage)) << "the back key waits for the rank-up";
    ASSERT_TRUE(g.stepUntil(
        600, [&] { return !page->IsAnimating; }, "the rank-up to play"));
    EXPECT_FALSE(PlayGame::shown("_updateButton")) << "no rival left to pass";
    ASSERT_NE(page->PlayerCell(), nullptr);
    EXPECT_EQ(page->PlayerCell()->Rank(), 3);
}

// Refusing the extra-cash pop-up with the back key cools the offer down and slides its slot out. On the
// double-buff page the free button stores the first activation's time without a video and drops its red point;
// the diamond button then charges the phase's shown price and adds its time; two videos pay the tower's units,
// which build and claim its first floor, and the floor's wealth climbs the ladder. After a restart the free
// activation is not due again, and the page offers the video.
TEST(Play, BoostAndTowerPages) {
    PlayerFolder folder("boostpages");
    {
        PlayGame g(folder.path, kBoostStart);
        ASSERT_TRUE(g.booted());
        ASSERT_TRUE(g.stepUntil(
            120, [] { return cashSlotShown(); }, "the extra-cash slot"));
        EXPECT_EQ(PlayGame::text("AdExtraCash"), "Get cash");
        g.frames(30);
        g.tap(kCashSlot);
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::AdditionalFeaturePopPage_ExtraCash); }, "the extra-cash pop-up"));
        g.frames(30);
        g.backKey();
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::AdditionalFeaturePopPage_ExtraCash); }, "the pop-up to close"));
        auto *offers = AppLogic::GameAdditionalFeatureManager::Current();
        ASSERT_NE(offers, nullptr);
        EXPECT_EQ(offers->ExtraCashController()->CurrentState, AppLogic::GameAdditionalFeatureState::CoolingDown);
        EXPECT_TRUE(g.stepUntil(
            60, [] { return !cashSlotShown(); }, "the slot to slide out"));

        auto &income = *g.app().DoubleIncomeManager();
        g.tap("DoubleIncomeEntry");
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::DoubleIncomePage); }, "the double-buff page"));
        g.frames(30);
        EXPECT_TRUE(PlayGame::shown("_objIncomeRedPoint")) << "the free activation is due";
        EXPECT_TRUE(PlayGame::shown("DirectGet"));
        g.tap("_btnAd");
        g.frames(2);
        EXPECT_TRUE(income.IsActive());
        EXPECT_EQ(income.ActivationCount, 1);
        EXPECT_NEAR(income.BuffActiveTime(), income.BuffSettings().FirstTimeActiveAddTime, 2);
        EXPECT_FALSE(PlayGame::shown("DirectGet")) << "the button shows the video again";
        EXPECT_FALSE(PlayGame::shown("_objIncomeRedPoint"));
        g.frames(30);

        const std::int64_t price = shownNumber(PlayGame::text("_textDiamondCost"));
        ASSERT_GT(price, 0);
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        ASSERT_GE(diamonds, price);
        const double left = income.BuffActiveTime();
        g.tap("_btnDiamond");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds - price);
        EXPECT_NEAR(income.BuffActiveTime(), left + income.BuffSettings().SingleActiveDiamondAddTime, 2);
        EXPECT_EQ(income.ActivationCount, 2);

        // Two activations through the video: every rewarded ad also pays the tower its units.
        for (int i = 1; i <= 2; ++i) {
            g.tap("_btnAd");
            ASSERT_TRUE(g.stepUntil(
                300, [&] { return PlayGame::currency(GameCurrencyType::TowerEvent) == 5 * i; }, "the ad's tower units"));
            g.frames(10);
        }
        g.backKey();
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::DoubleIncomePage); }, "the double-buff page to close"));
        towerAndLadder(g);
    }
    PlayGame again(folder.path, kBoostStart + 60);
    ASSERT_TRUE(again.booted());
    auto &income = *again.app().DoubleIncomeManager();
    EXPECT_GT(income.GetFreeTime, 0) << "the free activation's time is in the save";
    EXPECT_FALSE(income.IsFreeGetAd());
    again.tap("DoubleIncomeEntry");
    ASSERT_TRUE(again.stepUntil(
        60, [&] { return again.pageOpen(UIPageId::DoubleIncomePage); }, "the double-buff page"));
    again.frames(30);
    EXPECT_FALSE(PlayGame::shown("DirectGet"));
}

} // namespace

namespace {

using AppLogic::GameAdditionalFeatureState;

void openExtraCash(PlayGame &g) {
    ASSERT_TRUE(g.stepUntil(
        120, [] { return cashSlotShown(); }, "the extra-cash slot"));
    g.frames(30);
    g.tap(kCashSlot);
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::AdditionalFeaturePopPage_ExtraCash); }, "the extra-cash pop-up"));
    g.frames(30);
}

// The back key refuses: the offer takes the refusal's shorter cool-down. Taken through the ad on a later
// start, the reward closes the pop-up and the offer takes the success cool-down: no refusal is counted.
TEST(OfferPopPages, TheBackKeyRefusesTheOfferAndTakingItDoesNot) {
    PlayerFolder folder("offerpop");
    {
        PlayGame g(folder.path, kBoostStart);
        ASSERT_TRUE(g.booted());
        openExtraCash(g);
        g.backKey();
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::AdditionalFeaturePopPage_ExtraCash); }, "the pop-up to close"));
        auto *cash = AppLogic::GameAdditionalFeatureManager::Current()->ExtraCashController();
        EXPECT_EQ(cash->CurrentState, GameAdditionalFeatureState::CoolingDown);
        EXPECT_EQ(cash->CurrentUsedCD, cash->PostponeCD);
    }
    PlayGame g(folder.path, kBoostStart + 60);
    ASSERT_TRUE(g.booted());
    openExtraCash(g);
    g.tap("adEventBtn");
    ASSERT_TRUE(g.stepUntil(
        300, [&] { return !g.pageOpen(UIPageId::AdditionalFeaturePopPage_ExtraCash); },
        "the reward to close the pop-up"));
    g.wait(2); // the offer's next once-a-second tick
    auto *cash = AppLogic::GameAdditionalFeatureManager::Current()->ExtraCashController();
    EXPECT_EQ(cash->CurrentState, GameAdditionalFeatureState::CoolingDown);
    EXPECT_EQ(cash->CurrentUsedCD, cash->TriggerSucceedCD);
}

// The diamond button and the gift-pack group show from their player levels, read at each opening. The levels
// are set on the account: playing up to them is not what this checks.
TEST(OfferPopPages, TheDiamondButtonAndTheGiftGroupFollowThePlayerLevel) {
    PlayerFolder folder("offerlevels");
    PlayGame g(folder.path, kBoostStart);
    ASSERT_TRUE(g.booted());
    struct Case {
        int level;
        bool diamond, gifts;
    } cases[] = {{2, false, false}, {6, false, true}, {9, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        AppLogic::AccountManager::Instance()->GlobalPlayerLevel = c.level;
        openExtraCash(g);
        EXPECT_EQ(PlayGame::shown("btnDiamond"), c.diamond);
        EXPECT_EQ(PlayGame::shown("_rectCommonPackGroup"), c.gifts);
        g.tap("btnClose");
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return !g.pageOpen(UIPageId::AdditionalFeaturePopPage_ExtraCash); }, "the pop-up to close"));
        AppLogic::GameAdditionalFeatureManager::Current()->ExtraCashController()->SetReady();
    }
}

} // namespace

namespace {

using namespace play;

// Diamond buys fill the double-income buff up to its most stored: the page shows the time each buy will
// really add (what is left below the most, not the full diamond time) and the price it takes; at the most the
// button is greyed, and a tap takes nothing and says why.
TEST(Play, DoubleIncomeDiamondBuysStopAtTheMostStored) {
    PlayerFolder folder("boostcap");
    PlayGame g(folder.path, kBoostStart);
    ASSERT_TRUE(g.booted());
    auto &income = *g.app().DoubleIncomeManager();
    const int most = income.BuffSettings().BuffTimeMaxTime;
    g.tap("DoubleIncomeEntry");
    ASSERT_TRUE(g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::DoubleIncomePage); }, "the double-buff page"));
    g.frames(30);
    g.tap("_btnAd");
    g.frames(30);
    auto *account = AppLogic::AccountManager::Instance();
    account->AddCurrency(GameCurrencyType::Diamond, std::int32_t{1000});
    for (int buy = 0; buy < 10 && most - income.BuffActiveTime() >= 1; ++buy) {
        g.frames(20);
        const double adds =
            std::min<double>(income.BuffSettings().SingleActiveDiamondAddTime, most - income.BuffActiveTime());
        SCOPED_TRACE(income.BuffActiveTime());
        EXPECT_EQ(PlayGame::text("_textDiamondAddTime"), "+" + AppLogic::FormatUtility::FormatTimeLocalize(adds, "0"));
        const std::int64_t price = shownNumber(PlayGame::text("_textDiamondCost"));
        const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
        const double left = income.BuffActiveTime();
        g.tap("_btnDiamond");
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds - price);
        EXPECT_NEAR(income.BuffActiveTime(), left + adds, 1);
    }
    g.frames(20);
    EXPECT_TRUE(PlayGame::shown(Nerith::Framework::ButtonEffect_Graying::kMaskName)) << "the button is greyed";
    const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    const double left = income.BuffActiveTime();
    g.tap("_btnDiamond");
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds) << "nothing taken at the most stored";
    EXPECT_NEAR(income.BuffActiveTime(), left, 0.5);
    ASSERT_TRUE(g.stepUntil(
        120,
        [] {
            auto *view = AppLogic::GameMessageManager::HintToast();
            return view && view->CurrentInfo() && view->CurrentInfo()->DescriptionIdt == "Ad_DoubleProfit_Time_Full";
        },
        "the toast saying the time is full"));
}

} // namespace
