// The sick-pet and no-pet protest pages: the kit text, healing with kits or diamonds, appeasing with diamonds or
// free during a guide, and nothing paid for a trouble that has already ended.
#include "PetPagesFixture.h"

#include "game/framework/localization/UiUtilityText.h"

#include <gtest/gtest.h>

namespace petpagetest {
namespace {

using Nerith::Framework::UiUtility::GetText;

// Every test gets one zone in each trouble: 1001 with a sick pet and 1002 under protest. The
// prices 5, 1 and 8 are fixed here, and the wallet sums and the logged amounts in the tests follow
// from them.
struct Troubles : PetPages {
    Troubles() {
        config.PetSickDiamondCost = 5;
        config.PetSickMedicalKitCost = 1;
        config.NoPetProtestDiamondCost = 8;
        EXPECT_TRUE(manager.EmployPet(1001, 1));
        fake.zones[1001].PetSick = true;
        fake.zones[1002].NoPetProtest = true;
    }
    // The page is opened first and told its zone afterwards. A test that checks the first text or
    // buttons must set config, wallet and guides before calling this.
    DevZonePetSickPage *sick() {
        auto *p = open<DevZonePetSickPage>(UIPageId::DevZonePetSickPage);
        p->SetData(1001);
        return p;
    }
    DevZoneNoPetProtestPage *protest() {
        auto *p = open<DevZoneNoPetProtestPage>(UIPageId::DevZoneNoPetProtestPage);
        p->SetData(1002);
        return p;
    }
};

TEST(PetTroublePages, TheKitTextReadsHeldOverCost) {
    // Only the held count is coloured, and only when it is below the cost: 1 held of 2 is red with
    // a grey button, while 3 held of 1 is plain.
    const std::tuple<int, int, const char *, bool> cases[] = {
        {0, 1, "<color=#E8463A>0</color>/1", true}, {3, 1, "3/1", false}, {1, 2, "<color=#E8463A>1</color>/2", true}};
    for (auto [kits, cost, shown, grey] : cases) {
        // A new world for each case keeps the wallet and page of one case out of the next.
        Troubles w;
        w.config.PetSickMedicalKitCost = cost;
        w.game.wallet[GameCurrencyType::MedicalKit] = kits;
        auto *p = w.sick();
        EXPECT_EQ(PetPages::Txt(p->_medicalKitBtnText), shown);
        EXPECT_EQ(p->_btnMedicalKitGreyBg->activeSelf(), grey);
    }
}

TEST(PetTroublePages, HealingWithKitsOrDiamonds) {
    {
        // The inner scope destroys this world before the diamond half builds its own, so the two
        // never exist together.
        Troubles w;
        auto *p = w.sick();
        p->_btnMedicalKit->onClick.invoke();
        EXPECT_EQ(w.fake.count("toast " + GetText("Insuff_MedicalKit")), 1);
        EXPECT_TRUE(w.pages.IsOpen(UIPageId::DevZonePetSickPage)) << "short of kits: the page stays";
        EXPECT_EQ(w.fake.count("healed 1001"), 0);

        // The refused click left the page open, so the same pointer is used again. One kit of the
        // two is spent, leaving 1.
        w.game.wallet[GameCurrencyType::MedicalKit] = 2;
        p->_btnMedicalKit->onClick.invoke();
        EXPECT_EQ(w.game.wallet[GameCurrencyType::MedicalKit], 1);
        EXPECT_EQ(w.fake.count("healed 1001"), 1);
        EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_heal), 1);
        EXPECT_FALSE(w.pages.IsOpen(UIPageId::DevZonePetSickPage));
        EXPECT_EQ(w.fake.count("toast " + GetText("Healed_Pet_Tips")), 1);
    }
    Troubles w;
    w.game.wallet[GameCurrencyType::Diamond] = 3;
    auto *p = w.sick();
    p->_btnDiamond->onClick.invoke();
    // The amount asked for is the full price of 5, not the 2 diamonds that are missing from 3.
    EXPECT_EQ(w.fake.count("quick diamonds 5"), 1);
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_heal), 0);
    // Now 7 - 5 leaves 2. The heal sound counted once below belongs to this click, since the short
    // one played none.
    w.game.wallet[GameCurrencyType::Diamond] = 7;
    p->_btnDiamond->onClick.invoke();
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], 2);
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_common_cost_diamond), 1);
    EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_heal), 1);
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::DevZonePetSickPage));
    EXPECT_EQ(w.fake.count("toast " + GetText("Healed_Pet_Tips")), 1);
}

TEST(PetTroublePages, NothingIsPaidForAnEndedTrouble) {
    Troubles w;
    // The wallet covers both prices, 5 and 8, so an unchanged balance can't be put down to a lack
    // of money.
    w.game.wallet[GameCurrencyType::Diamond] = 20;
    w.game.wallet[GameCurrencyType::MedicalKit] = 2;
    auto *p = w.sick();
    w.fake.zones[1001].PetSick = false; // healed elsewhere while the page was open
    // Only the fake's flag was changed, with no completion call, so the click itself has to look
    // at the zone again before it takes payment.
    p->_btnDiamond->onClick.invoke();
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], 20);
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::DevZonePetSickPage));

    auto *q = w.protest();
    w.fake.zones[1002].NoPetProtest = false;
    q->_btnDiamond->onClick.invoke();
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], 20);
    EXPECT_EQ(w.fake.count("report 钻石安抚租客抗议 8"), 0);
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::DevZoneNoPetProtestPage));

    // A trouble that ends while its page is open closes the page.
    w.fake.zones[1001].PetSick = true;
    w.sick();
    // No button is clicked here: the completion alone has to close the page.
    w.fake.CompleteZoneTrouble(1001, true);
    EXPECT_FALSE(w.pages.IsOpen(UIPageId::DevZonePetSickPage));
}

TEST(PetTroublePages, AppeasingWithDiamondsOrFreeDuringAGuide) {
    {
        Troubles w;
        w.game.wallet[GameCurrencyType::Diamond] = 3;
        auto *p = w.protest();
        // Just one of the two buttons is active: the paid one outside a guide, the free one while
        // the guide runs.
        EXPECT_TRUE(p->_btnDiamond->gameObject().activeSelf());
        EXPECT_FALSE(p->_btnTutorialFree->gameObject().activeSelf());
        p->_btnDiamond->onClick.invoke();
        EXPECT_EQ(w.fake.played(Audio::sfx_ui_pet_mollify), 1) << "the sound plays even when short";
        EXPECT_EQ(w.fake.count("quick diamonds 8"), 1);
        w.game.wallet[GameCurrencyType::Diamond] = 10;
        p->_btnDiamond->onClick.invoke();
        // 10 - 8 leaves 2. The first click, with 3 diamonds, appeased nothing, so the counts of 1
        // below come from this click.
        EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], 2);
        EXPECT_EQ(w.fake.count("appeased 1002"), 1);
        EXPECT_EQ(w.fake.count("report 钻石安抚租客抗议 8"), 1);
        EXPECT_EQ(w.fake.count("toast " + GetText("Pet_Tenant_Appease_Tips")), 1);
    }
    Troubles w;
    // The guide must be running before the page opens, because the buttons are checked straight
    // after SetData.
    w.game.running.insert("缺少宠物而抗议");
    // Ten diamonds would cover the price of 8, so the untouched balance shows that the free button
    // doesn't charge.
    w.game.wallet[GameCurrencyType::Diamond] = 10;
    auto *p = w.protest();
    EXPECT_FALSE(p->_btnDiamond->gameObject().activeSelf());
    EXPECT_TRUE(p->_btnTutorialFree->gameObject().activeSelf());
    p->_btnTutorialFree->onClick.invoke();
    EXPECT_EQ(w.fake.count("appeased 1002"), 1);
    EXPECT_EQ(w.game.wallet[GameCurrencyType::Diamond], 10) << "no payment";
    EXPECT_EQ(w.fake.count("report 钻石安抚租客抗议 8"), 0) << "no report";
}

TEST(PetTroublePages, TheSignButtonOpensTheRoomsPetPage) {
    Troubles w;
    auto *p = w.protest();
    p->_btnSign->onClick.invoke();
    auto *zone = w.page<PetDevZonePage>(UIPageId::PetDevZonePage);
    // The fatal check stops the test here, as the next line would go through a null pointer.
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Zone(), 1002);
    EXPECT_TRUE(w.pages.IsOpen(UIPageId::DevZoneNoPetProtestPage)) << "the protest page stays below";
}

} // namespace
} // namespace petpagetest
