// The pass and the fund as a player meets them: stars tapped over a room raise the pass, its main-page entry
// opens its page, whose rows claim the free reward once and, after the premium is bought in the store, the
// premium one; the fund's page buys its first grade and claims its first target.
#include "PlayGame.h"
#include "PlayStore.h"

#include "engine/core/Random.h"
#include "game/app/AppPassScriptCommands.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/GrowthFundManager.h"
#include "game/shop/GrowthFundPage.h"
#include "engine/ui/RecyclingGrid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace play;
using ::testing::HasSubstr;

const std::string kPass = "UIRoot/Normal Layer/BattlePassPage/Main/";
const std::string kFund = "UIRoot/Normal Layer/GrowthFundPage/Main/";

// Cash moved by the claim alone: the signed tenant's rent may land in the same frames.
bool cashIs(std::int64_t delta, std::int64_t expected, std::int64_t rent) {
    return delta == expected || delta == expected + rent;
}

TEST(PassPagesPlay, TappedStarsRaiseThePassWhosePageClaimsEachRewardOnceAndTheFundPaysItsFirstTarget) {
    PlayerFolder folder("passpages");
    {
        // The pass's guide is done in the first run; the main page of the next start shows the entry.
        PlayGame first(folder.path);
        ASSERT_TRUE(first.booted());
    }
    PlayGame g(folder.path, 1767225600 + 60);
    ASSERT_TRUE(g.booted());
    NxGame::GameApp::RegisterPassScriptCommands(g.runner());
    auto &pass = *g.app().BattlePassManager();
    ASSERT_TRUE(g.stepUntil(300, [] { return PlayGame::shown("BattlePassEntry"); }, "the pass entry"));

    signFirstListedTenant(g);
    g.backKey();
    const std::int64_t rent = g.incomePerSettlement();
    // The rooms' star timers and drop chances draw from the seeded generator.
    engine::random::initState(11);
    for (int i = 0; i < 2000 && pass.GetCurrBattlePassLevel() < 1; ++i) {
        if (pass.GetBattlePassStars(1001).empty() || pass.IsCollecting()) {
            g.wait(5, 0.25);
            continue;
        }
        // A finger on the star where it shows over the room.
        ASSERT_TRUE(g.tap("WorldUI_BattlePassStar"));
        ASSERT_TRUE(g.stepUntil(120, [&] { return !pass.IsCollecting(); }, "the collection to end"));
    }
    ASSERT_EQ(pass.GetCurrBattlePassLevel(), 1) << pass.StatusLine();

    EXPECT_THAT(g.script("battlepass open"), HasSubstr("battlepass open: season 1 Activation, 5 rows, jump to 0"));
    EXPECT_EQ(PlayGame::text(kPass + "Header/Level/levelText"), "1");

    std::int64_t cash = PlayGame::currency(GameCurrencyType::Cash);
    EXPECT_THAT(g.script("battlepass claim 1 free"), HasSubstr("battlepass claim 1 free: granted Cash 200"));
    EXPECT_TRUE(cashIs(PlayGame::currency(GameCurrencyType::Cash) - cash, 200, rent))
        << PlayGame::currency(GameCurrencyType::Cash) - cash;
    // The first reward taken after a level-up offers the premium: closed with its own button.
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::BattlePassPurchasePage); }, "the premium offer"));
    EXPECT_THAT(g.script("battlepass claim 1 free"), HasSubstr("refused (BattlePassPurchasePage covers the pass page"));
    ASSERT_TRUE(g.pageOpen(UIPageId::BattlePassPurchasePage)) << "the tap fell on the offer's backdrop";
    g.tap("UIRoot/Popup Layer/BattlePassPurchasePage/Main/_btnClose_bg");
    ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::BattlePassPurchasePage); }, "the offer to close"));
    EXPECT_TRUE(g.pageOpen(UIPageId::BattlePassPage));
    cash = PlayGame::currency(GameCurrencyType::Cash);
    EXPECT_THAT(g.script("battlepass claim 1 free"), HasSubstr("refused (奖励已领取)"));
    EXPECT_TRUE(cashIs(PlayGame::currency(GameCurrencyType::Cash) - cash, 0, rent)) << "a second tap pays nothing";

    // Not bought yet: the premium reward is refused; the buy button opens the purchase page and its price
    // button buys in the store.
    EXPECT_THAT(g.script("battlepass claim 1 premium"), HasSubstr("refused (高级挡位未解锁)"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::ItemsTipsPage); }, "the reward's tip"));
    g.tap("UIRoot/Popup Layer/ItemsTipsPage/Main/btnClosebg");
    ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::ItemsTipsPage); }, "the tip to close"));
    PlayStore store;
    g.frames(30);
    ASSERT_TRUE(g.tap(kPass + "Header/BuyBtn"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::BattlePassPurchasePage); }, "the purchase page"));
    g.frames(10);
    g.tap("UIRoot/Popup Layer/BattlePassPurchasePage/Main/CommonBtnPurchaseIap");
    ASSERT_TRUE(g.stepUntil(300, [&] { return pass.HasCurrBattlePassPremiumUnlocked(); }, "the premium to unlock"));
    EXPECT_EQ(store.bought.size(), 1u);
    ASSERT_TRUE(g.stepUntil(120, [&] { return !g.pageOpen(UIPageId::BattlePassPurchasePage); },
                            "the purchase page to close"));
    const std::int64_t diamonds = PlayGame::currency(GameCurrencyType::Diamond);
    EXPECT_THAT(g.script("battlepass claim 1 premium"), HasSubstr("granted Diamond 10"));
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), diamonds + 10);

    g.tap(kPass + "Header/closeBtn");
    ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::BattlePassPage); }, "the pass page to close"));

    // The fund: its button opens the page; buying grade 1 makes its first target (player level 2) claimable.
    auto &fund = *g.app().GrowthFundManager();
    EXPECT_THAT(g.script("growthfund open"), HasSubstr("growthfund open: grade 1, 3 targets, bought no"));
    g.tap(kFund + "Purchase/BtnPurchase");
    ASSERT_TRUE(g.stepUntil(300, [&] { return fund.IsGradePurchased(1); }, "grade 1 to be bought"));
    EXPECT_FALSE(PlayGame::shown("RectPurchaseHintUnit")) << "the bought grade hides its purchase hint";
    const std::int64_t before = PlayGame::currency(GameCurrencyType::Diamond);
    // The first target's row, wherever the grid keeps it among its cells.
    auto *page = dynamic_cast<AppLogic::GrowthFundPage *>(g.app().UIManager()->GetPage(UIPageId::GrowthFundPage));
    ASSERT_TRUE(page && page->Scroller && page->Scroller->cellAt(0));
    const int sibling = page->Scroller->cellAt(0)->transform().siblingIndex();
    g.tap(kFund + "GridFrame/RectGridViewport/Content/GrowthFundTargetGroupCell[" + std::to_string(sibling) +
          "]/_mask/btnClick");
    g.frames(10);
    EXPECT_EQ(fund.GetTargetState(1, 10001), AppLogic::GrowthFundTargetState::Claimed);
    EXPECT_EQ(PlayGame::currency(GameCurrencyType::Diamond), before + 50);
}

} // namespace
