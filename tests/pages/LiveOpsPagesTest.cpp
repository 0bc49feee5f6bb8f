// The live-ops pages in the complete game on the sample content: the online ladder (six rows, bank marks at 2, 6,
// 12, 20 and 30 diamonds, a bank buyable after three claims, two lucky drops).
#include "PageCheck.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/liveops/OnlineTimeRewardPage.h"

#include <gtest/gtest.h>

namespace pages {
namespace {

using AppLogic::OnlineTimeRewardManager;
using AppLogic::OnlineTimeRewardPage;

bool shown(const engine::Component *c) { return c && c->gameObject().activeInHierarchy(); }

OnlineTimeRewardPage *openOnline(Game &game) {
    game.script("close-popups\n");
    return dynamic_cast<OnlineTimeRewardPage *>(game.open(UIPageId::OnlineTimeRewardPage));
}

float markX(OnlineTimeRewardPage &page, int i) {
    return dynamic_cast<engine::RectTransform *>(page._rect_pet_progress_num->child(i))->anchoredPosition.x;
}

// The bank's bar is measured along the marks' own anchored x: mark i's x plus the fraction of the way to mark
// i + 1, nothing below one diamond, the last mark's x at and past it. The buttons follow the bank's state.
TEST(OnlineTimePage, TheBankBarRunsAlongItsMarksAndOnlyTheButtonOfTheBanksStateShows) {
    Game game;
    auto *page = openOnline(game);
    ASSERT_NE(page, nullptr);
    auto &m = *OnlineTimeRewardManager::Instance()->model;
    const float x0 = markX(*page, 0), x1 = markX(*page, 1), x4 = markX(*page, 4);
    ASSERT_LT(x0, x1);
    struct Case {
        int diamonds;
        float width;
    };
    for (const Case c : {Case{0, 0}, Case{2, x0}, Case{4, x0 + 0.5f * (x1 - x0)}, Case{30, x4}, Case{35, x4}}) {
        m.PetSaveDiamond = c.diamonds;
        page->Refresh(false);
        game.step(20);
        EXPECT_NEAR(page->pet_progress->sizeDelta.x, c.width, 0.5f) << c.diamonds << " diamonds";
    }
    EXPECT_FALSE(shown(page->_rect_pet_progress_num->child(5))) << "five marks of six";

    page->Refresh(false);
    EXPECT_TRUE(shown(page->petLockedBtn.get()));
    EXPECT_FALSE(shown(page->AdsBtnPurchaseIap2.get()));
    EXPECT_FALSE(shown(page->petPurchaseBtn.get()));
    m.ClaimedRewardCount = 3;
    page->Refresh(false);
    EXPECT_FALSE(shown(page->petLockedBtn.get()));
    EXPECT_TRUE(shown(page->AdsBtnPurchaseIap2.get())) << "buyable: the price";
    m.IsPurchasePet = true;
    page->Refresh(false);
    EXPECT_TRUE(shown(page->petPurchaseBtn.get()));
    EXPECT_FALSE(shown(page->AdsBtnPurchaseIap2.get()));
    EXPECT_FALSE(shown(page->petLockedBtn.get()));
}

// The last item has no bar to a next one; a claimable item's amount is gold-brown; with every drop opened the
// drop line says so without the glow; opening the page counts as seeing the new rewards.
TEST(OnlineTimePage, TheLadderShowsClaimableItemsAndTheDropLineItsExhaustedDay) {
    Game game;
    auto *manager = OnlineTimeRewardManager::Instance();
    manager->rewardNotView = true;
    game.script("close-popups\nwait 75\n");
    auto *page = openOnline(game);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(manager->rewardNotView) << "seen";
    auto *root = page->_rectRewardRoot.get();
    ASSERT_EQ(root->childCount(), 6);
    auto *first = root->child(0)->gameObject().getComponent<AppLogic::OnlineTimeRewardItem>();
    auto *last = root->child(5)->gameObject().getComponent<AppLogic::OnlineTimeRewardItem>();
    EXPECT_TRUE(shown(first->progress_root.get()));
    EXPECT_FALSE(shown(last->progress_root.get()));
    EXPECT_TRUE(shown(first->UnLockedState.get()));
    const engine::Color gold = first->reward_txt->color;
    EXPECT_NEAR(gold.r * 255, 152, 0.5);
    EXPECT_NEAR(gold.g * 255, 104, 0.5);
    EXPECT_NEAR(gold.b, 0, 1e-3);
    EXPECT_EQ(root->child(1)->gameObject().getComponent<AppLogic::OnlineTimeRewardItem>()->reward_txt->color.r, 0);

    auto &m = *manager->model;
    m.ClaimedRewardCount = 2;
    m.ClaimedRewardDropCount = 2;
    page->Refresh(false);
    EXPECT_EQ(page->Next_Luckydrop->text, Nerith::Framework::UiUtility::GetText("Online_Reward_Iaa_Exhausted"));
    EXPECT_FALSE(shown(page->glow.get()));
    m.ClaimedRewardDropCount = 1;
    page->Refresh(false);
    EXPECT_EQ(page->Next_Luckydrop->text, Nerith::Framework::UiUtility::GetText("Online_Reward_Claim"));
    EXPECT_TRUE(shown(page->glow.get()));
}

} // namespace
} // namespace pages
