// The pet's page, the level-up shortfall page and the fading tip: what each view shows, the cost rows, the
// sounds of a level-up, stepping through the hand-book, pricing and paying the shortfall.
#include "PetPagesFixture.h"

#include "cfg/rows/PeteConsumeNum.h"
#include "engine/ui/Canvas.h"
#include "game/framework/localization/UiUtilityText.h"

#include <gtest/gtest.h>

namespace petpagetest {
namespace {

using cfg::Hearthold::PetLevelInfo;

// Opens the pet's page, the shortfall page and the fading tip on a fake game, and reads back which
// views are on, their texts and their sizes. Tests set the pet's level and pieces, the wallet and
// the costs before opening a page, press buttons through onClick, then look at the page and the
// game state together. This helper lets a test write its own cost into a level's row: levels count
// from 1, so level 2 is index 1, and that row holds the cost of rising from 1 to 2.
PetLevelInfo &levelRow(PetPages &w, int petId, int level) {
    return const_cast<PetLevelInfo &>(*w.pet(petId).LevelUpInfo.LevelData[static_cast<std::size_t>(level - 1)]);
}

TEST(PetDetailPage, EachStateShowsItsBlocks) {
    enum class State { Missing, TopLevel, Sick, BeforeSickGuide, Healthy };
    struct Case {
        const char *what;
        State state;
        // The order of these flags is the order of the values in each row below, so a new flag has
        // to be added at the same place in every row.
        bool upgrade, max, treatment, sickBlock, mainBlock, healthBlock, next, grey;
        // 100 is the shorter main block used while the health block is hidden before the guide;
        // the other states keep 200.
        float blockHeight;
    };
    const Case cases[] = {
        {"top level", State::TopLevel, false, true, false, false, true, true, false, false, 200},
        {"sick", State::Sick, false, false, true, true, false, false, true, true, 200},
        {"before the sickness guide", State::BeforeSickGuide, true, false, false, false, true, false, true, true, 100},
        {"healthy", State::Healthy, true, false, false, false, true, true, true, false, 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PetPages w;
        // Health and sickness views depend on this guide, so it counts as completed in every state
        // except the one that tests its absence.
        if (c.state != State::BeforeSickGuide)
            w.game.completed.insert(PetManager::kPetSickGuide);
        if (c.state == State::TopLevel)
            w.pet(1).Archive.Level = 3;
        // Sickness belongs to the room and not to the pet: the pet must first be signed to 1001
        // before that room's sickness reaches its page.
        if (c.state == State::Sick) {
            ASSERT_TRUE(w.manager.EmployPet(1001, 1));
            w.game.sick.insert(1001);
        }
        auto *p = w.detail(1);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(PetPages::On(p->_petUnlockLayer));
        EXPECT_EQ(PetPages::On(p->_btnUpgrade()), c.upgrade);
        EXPECT_EQ(PetPages::On(p->_btnMax()), c.max);
        EXPECT_EQ(PetPages::On(p->_btnTreatment()), c.treatment);
        EXPECT_EQ(PetPages::On(p->_sickPropertyLayer), c.sickBlock);
        EXPECT_EQ(PetPages::On(p->_mainPropertyLayer), c.mainBlock);
        EXPECT_EQ(PetPages::On(p->_healthPropertyLayer), c.healthBlock);
        EXPECT_EQ(p->_nextPropertyLayer->activeSelf(), c.next);
        EXPECT_EQ(p->_txtHealthAdd()->gameObject().activeSelf(), c.next);
        EXPECT_EQ(p->_tipArrow->activeSelf(), c.next);
        // The grey manager view is on both for a sick pet and before the guide, so it does not by
        // itself mean sickness.
        EXPECT_EQ(p->_rectManagerGrey()->activeSelf(), c.grey);
        EXPECT_FLOAT_EQ(p->_mainPropertyTrans->sizeDelta.y, c.blockHeight);
    }
    // A new fixture is used so that nothing from the cases above, such as a completed guide, plays
    // a part.
    PetPages w;
    auto *p = w.detail(2);
    EXPECT_TRUE(PetPages::On(p->_petLockedLayer)) << "a missing pet shows only its locked view";
    EXPECT_FALSE(PetPages::On(p->_petUnlockLayer));
}

TEST(PetDetailPage, CostRowsShowWhatIsHeldAgainstTheCost) {
    PetPages w;
    levelRow(w, 1, 2).UpgradeCost = {{PetUpdateConsumeType::Tin, 120}, {PetUpdateConsumeType::SelfPieces, 5}};
    // 30 of 120 Tin is a quarter, so that bar is 200 / 4 = 50 wide and its number is red. Pieces
    // at 5 of 5 fill the second bar and stay plain.
    w.game.wallet[GameCurrencyType::Tin] = 30;
    w.pet(1).Archive.Pieces = 5;
    auto *p = w.detail(1);
    EXPECT_EQ(PetPages::Txt(p->_txtCostNum()), "<color=#E8463A>30</color>/120");
    EXPECT_EQ(PetPages::Txt(p->_txtCostNum2()), "5/5");
    const float full = 200;
    EXPECT_FLOAT_EQ(p->_upgradeBtnProgressImage->sizeDelta.x, full / 4);
    EXPECT_FLOAT_EQ(p->_upgradeBtnProgress2Image->sizeDelta.x, full);
    // Both marks stay off although the pieces suffice: one short cost holds back the whole
    // level-up.
    EXPECT_FALSE(p->_canUpgradeLayer->activeSelf());
    EXPECT_FALSE(p->_canUpgradeLayer2->activeSelf());
    EXPECT_EQ(PetPages::Txt(p->_txtLevel()), "Lv.1");
}

TEST(PetDetailPage, TheLastLevelPlaysBothSounds) {
    PetPages w;
    // Level 2 with the five pieces that level 3 asks for, so a single press reaches the top level.
    // The usual sound and the top-level sound each play once.
    w.pet(1).Archive.Level = 2;
    w.pet(1).Archive.Pieces = 5;
    auto *p = w.detail(1);
    p->_btnUpgrade()->onClick.invoke();
    EXPECT_EQ(w.pet(1).Level(), 3);
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_upgrade), 1);
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_level_max), 1);
}

TEST(PetDetailPage, ArrowsFollowTheHandbookOpenAtEachOpening) {
    PetPages w;
    auto *p = w.detail(1);
    EXPECT_EQ(p->HandbookPage(), nullptr);
    EXPECT_FALSE(p->_btnLeft->gameObject().activeSelf()) << "no hand-book, no arrows";
    // The page is closed so that the next call is a real opening; the hand-book is looked up when
    // the page opens, not while it stays open.
    w.fake.ClosePage(UIPageId::PetDetailPage, false);

    auto *book = w.book();
    book->UpdateUI(PetHandbookPageSelectType::UnGot); // pets 2 and 3: the shown pet is not in the list
    ASSERT_EQ(book->ModelList().size(), 2u);
    p = w.detail(1);
    EXPECT_EQ(p->HandbookPage(), book);
    EXPECT_TRUE(p->_btnLeft->gameObject().activeSelf());
    // Pet 1 is not in the list, so there is no position to step from: left goes to the last entry
    // and right to the first.
    p->_btnLeft->onClick.invoke();
    EXPECT_EQ(p->Model(), book->ModelList().back());
    // Puts the page back on the pet outside the list, so that the right arrow is tried from the
    // same start as the left one.
    p->SetData(&w.pet(1));
    p->_btnRight->onClick.invoke();
    EXPECT_EQ(p->Model(), book->ModelList().front());
    p->_btnRight->onClick.invoke();
    EXPECT_EQ(p->Model(), book->ModelList().back());
    p->_btnRight->onClick.invoke();
    EXPECT_EQ(p->Model(), book->ModelList().front()) << "the last steps round to the first";
}

TEST(PetShortfallPage, PricesTheShortfallAndFillsItWithoutLevelling) {
    PetPages w;
    levelRow(w, 1, 2).UpgradeCost = {{PetUpdateConsumeType::Tin, 100}, {PetUpdateConsumeType::SelfPieces, 5}};
    w.game.wallet[GameCurrencyType::Tin] = 10;
    w.game.wallet[GameCurrencyType::Diamond] = 500;
    w.pet(1).Archive.Pieces = 3;
    auto *detail = w.detail(1);
    detail->_btnUpgrade()->onClick.invoke();
    auto *p = w.page<PetCantUpdatePage>(UIPageId::PetCantUpdatePage);
    ASSERT_NE(p, nullptr) << "a refused level-up opens the shortfall";
    // 90 Tin are short at 5 diamonds each and 2 pieces at 20 each: 450 + 40 = 490. What the player
    // already holds is not charged.
    EXPECT_EQ(p->DiamondNeed(), 90 * 5 + 2 * 20);
    EXPECT_EQ(PetPages::Txt(p->_diamondBtnText), "490");
    EXPECT_EQ(PetPages::Txt(p->_text1), "<color=#E8463A>10</color>/100");
    p->_btnDiamond->onClick.invoke();
    // 500 - 490 leaves 10. Tin and pieces are raised just to the cost, and nothing of it is spent
    // yet, since the level stays at 1.
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], 10);
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Tin], 100);
    EXPECT_EQ(w.pet(1).Archive.Pieces, 5);
    EXPECT_EQ(w.pet(1).Level(), 1) << "the player presses the upgrade again";
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::PetCantUpdatePage));
    EXPECT_EQ(PetPages::Txt(detail->_txtCostNum()), "100/100") << "the pet's page is redrawn";
}

TEST(PetShortfallPage, PricesAgainAtThePressAndPaysNothingWhenNothingIsShort) {
    PetPages w;
    levelRow(w, 1, 2).UpgradeCost = {{PetUpdateConsumeType::Tin, 100}};
    w.game.wallet[GameCurrencyType::Tin] = 10;
    // 30 diamonds could not pay the 450 first shown, so the press can succeed only if the price is
    // worked out again.
    w.game.wallet[GameCurrencyType::Diamond] = 30;
    auto *p = w.open<PetCantUpdatePage>(UIPageId::PetCantUpdatePage);
    p->SetData(&w.pet(1));
    EXPECT_EQ(p->DiamondNeed(), 450);
    // A cost with a single entry leaves the second row hidden.
    EXPECT_FALSE(p->_cost2->activeSelf());
    w.game.wallet[GameCurrencyType::Tin] = 96; // tin came in while the page was open
    // Now 4 Tin are short, so the press pays 4 * 5 = 20 and leaves 10 diamonds.
    p->_btnDiamond->onClick.invoke();
    EXPECT_EQ(w.fake.count("pay 20"), 1) << ::testing::PrintToString(w.fake.calls);
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Tin], 100);

    // Tin stands at 100 of 100 after the purchase, so SetData finds nothing to sell.
    p = w.open<PetCantUpdatePage>(UIPageId::PetCantUpdatePage);
    p->SetData(&w.pet(1));
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::PetCantUpdatePage)) << "nothing short: the page closes at once";
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], 10);
}

TEST(PetShortfallPage, TooFewDiamondsPaysNothing) {
    PetPages w;
    w.game.wallet[GameCurrencyType::Diamond] = 5;
    auto *p = w.open<PetCantUpdatePage>(UIPageId::PetCantUpdatePage);
    p->SetData(&w.pet(1));
    // A refused payment must change nothing: the diamonds and pieces stay as they were, the page
    // stays open and a toast gives the reason.
    p->_btnDiamond->onClick.invoke();
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], 5);
    EXPECT_EQ(w.pet(1).Archive.Pieces, 0);
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::PetCantUpdatePage));
    EXPECT_EQ(w.fake.count("toast " + Nerith::Framework::UiUtility::GetText("General_Req_Diamond")), 1);
}

TEST(UICommonTipLayer, ASecondRequestWhileShowingChangesNothing) {
    PetPages w;
    w.game.completed.insert(PetManager::kPetSickGuide);
    auto *p = w.detail(1);
    auto *tip = p->_tipLayer.get();
    auto *group = tip->gameObject().getComponent<engine::CanvasGroup>();
    // The tip starts out transparent, so the rise to 1 below is the work of the request.
    EXPECT_FLOAT_EQ(group->alpha, 0);
    p->_btnHealthInfoButton()->onClick.invoke();
    w.h->stepFor(0.3, 0.05);
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_NEAR(group->alpha, 1, 1e-3);
    w.h->stepFor(1.0, 0.05);
    // This second request comes 1.3 s after the first. If it restarted the tip, the end would move
    // from about 2.6 s to about 3.9 s and the last checks would fail.
    tip->TryShow();
    w.h->stepFor(1.2, 0.05);
    EXPECT_TRUE(tip->IsShowing()) << "2.5 s after the first request";
    w.h->stepFor(0.2, 0.05);
    EXPECT_FALSE(tip->IsShowing()) << "gone 2.6 s after the first request, not pushed back by the second";
    EXPECT_NEAR(group->alpha, 0, 1e-3);
}

} // namespace
} // namespace petpagetest
