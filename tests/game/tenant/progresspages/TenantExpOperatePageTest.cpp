// The experience page from its sample template: card counts, the preview, spending and the roads.
#include "ProgressFixture.h"
#include "game/framework/events/EventBus.h"

namespace progresstest {


// Drives the page through its own buttons and slider, with the tenant, wallet and page manager
// coming from the base fixture. Unless a test calls setState, the tenant starts at level 0 with 60
// of the 240 experience a level takes, and one card adds 60. A card is therefore worth 25% of a
// level, and the expected texts and fills below follow from that.
struct TenantExpOperatePage : ProgressTest {
    // Fires the button's listeners directly, so a button under a hidden root still acts. The
    // ASSERT ends this helper and not the calling test, which carries on after the recorded
    // failure.
    static void click(engine::Button *b) {
        ASSERT_NE(b, nullptr);
        b->onClick.invoke();
    }
};

// Counts and texts a page shows for a held count and a level and experience, before anything is touched.
TEST_F(TenantExpOperatePage, OpensOnTheCardCountTheWalletAllows) {
    struct Case {
        std::int64_t held;
        int level;
        std::int64_t exp;
        std::int64_t count;
        std::string text;
        // The before bar falls to 0 once the preview crosses into another level, and the after bar
        // then shows just the part inside that level: 200 + 60 = 260, which is 20 past 240. With a
        // card that does not cross, the after bar covers the old share and the gain together, 120
        // / 240.
        float beforeFill, afterFill;
    } cases[] = {
        {0, 0, 60, 0, "25.00%", 0.25f, 0},                     // no cards: no gain part, the after bar empty
        {5, 0, 60, 1, "25.00%(+25.00)%", 0.25f, 0.5f},         // one card: a quarter on a quarter
        {3, 0, 200, 1, "83.33%(+25.00)%", 0, 20.0f / 240},     // one card crosses into the next level
    };
    for (const auto &c : cases) {
        setCards(c.held);
        setState(c.level, c.exp);
        auto *page = OpenExp();
        ASSERT_NE(page, nullptr);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(page->CurrentExpCardUseNum(), c.count);
        EXPECT_EQ(text(page->m_txtExpProcess.get()), c.text);
        EXPECT_FLOAT_EQ(page->m_slicedExpProcessBeforeUse->fillAmount(), c.beforeFill);
        EXPECT_NEAR(page->m_slicedExpProcessAfterUse->fillAmount(), c.afterFill, 1e-5);
        EXPECT_EQ(shown(page->m_rectHaveTenantExpCard.get()), c.held > 0);
        EXPECT_EQ(shown(page->m_rectNotHaveTenantExpCard.get()), c.held <= 0);
        pages.ui->ClosePage(UIPageId::TenantExpOperatePage, false);
    }
}

TEST_F(TenantExpOperatePage, WithoutCardsTheOfferRoadsFollowTheirState) {
    setCards(0);
    fake.extraExpWaiting = true;
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shown(page->m_rectAdJumpRoot.get()));
    EXPECT_FALSE(shown(page->m_rectPassJumpRoot.get()));
    click(page->m_btnAdJump.get());
    click(page->m_btnShopJump.get());
    // The pass road's root is hidden here, yet its handler is run to check where it leads. Each
    // road goes back to the main page before it opens its target.
    click(page->m_btnPassJump.get());
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"back to main", "open AdditionalFeaturePopPage_ExtraExp",
                                                     "back to main", "open ShopPage", "back to main",
                                                     "open BattlePassPage"}));
}

TEST_F(TenantExpOperatePage, TheSliderSnapsToOneAndToTheTopLevelCap) {
    setCards(20);   // the top level is (4 x 240 - 60) / 60 = 15 cards away
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    const std::int64_t cap = page->ProcessData()->NeedExpCardNumToMaxLevel;
    ASSERT_EQ(cap, 15);
    auto *slider = page->processSlider.get();
    ASSERT_NE(slider, nullptr);
    // The slider spans the 20 held cards and not the cap of 15, so positions 16 to 20 can be
    // reached and the page has to snap them back.
    EXPECT_FLOAT_EQ(slider->maxValue, 20);

    slider->setValue(6);
    EXPECT_EQ(page->CurrentExpCardUseNum(), 6);
    // Zero is no valid choice while cards are held: the page corrects the count to 1 and writes
    // the 1 back into the slider.
    slider->setValue(0);
    EXPECT_EQ(page->CurrentExpCardUseNum(), 1);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_TRUE(shown(page->m_btnLeftArrowGrey.get()));
    slider->setValue(20);
    EXPECT_EQ(page->CurrentExpCardUseNum(), cap);
    EXPECT_FLOAT_EQ(slider->value(), static_cast<float>(cap));
    EXPECT_TRUE(shown(page->m_btnRightArowGrey.get()));
    // 15 x 25% = 375%, and 60 + 900 = 960 fills four levels of 240 exactly. The after bar must
    // then read full, not empty as it would at the start of a further level.
    EXPECT_EQ(text(page->m_txtExpProcess.get()), "25.00%(+375.00)%") << "the top level: 4 levels less a quarter";
    EXPECT_FLOAT_EQ(page->m_slicedExpProcessAfterUse->fillAmount(), 1);
    // Dragging past the cap is corrected silently; the toast belongs to the right arrow.
    EXPECT_EQ(fake.count("toast"), 0);
}

TEST_F(TenantExpOperatePage, TheArrowsStopAtOneAndAtTheCapWithOneToast) {
    setCards(20);
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    // The page opens on a count of 1, so this click is already at the lower end. It changes
    // nothing and, unlike the upper end, gives no toast.
    click(page->m_btnLeftArrow.get());
    EXPECT_EQ(page->CurrentExpCardUseNum(), 1);
    page->processSlider->setValue(15);
    click(page->m_btnRightArow.get());
    EXPECT_EQ(page->CurrentExpCardUseNum(), 15);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"toast Exp_Card_Tips_Max"});
    // Down to 14 and up to 15 again: arriving at the cap is not a refused step, so the toast count
    // stays at one.
    click(page->m_btnLeftArrow.get());
    click(page->m_btnRightArow.get());
    EXPECT_EQ(page->CurrentExpCardUseNum(), 15);
    EXPECT_EQ(fake.count("toast"), 1);
}

TEST_F(TenantExpOperatePage, OneAndAHalfLevelsPopTheNewStarAndFillTheAfterBar) {
    setCards(10);
    setState(0, 0);
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    // 6 x 60 = 360 is one level of 240 and 120 over. The added level empties the before bar, and
    // 120 / 240 fills half of the after bar.
    page->processSlider->setValue(6);
    EXPECT_EQ(text(page->m_txtExpProcess.get()), "0.00%(+150.00)%");
    EXPECT_FLOAT_EQ(page->m_slicedExpProcessBeforeUse->fillAmount(), 0);
    EXPECT_FLOAT_EQ(page->m_slicedExpProcessAfterUse->fillAmount(), 0.5f);
    auto *stars = page->TenantStarUnitRef.get();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(filled(stars)[0], true);
    EXPECT_EQ(filled(stars)[1], false);
    EXPECT_TRUE(stars->talentStarUnitList[0]->anime->IsPlaying()) << "the added level's star pops";
    EXPECT_FALSE(stars->talentStarUnitList[1]->anime->IsPlaying());
    EXPECT_TRUE(shown(page->m_rectCanOneLevelUpTips.get()));
}

TEST_F(TenantExpOperatePage, AQuarterOnAQuarterIsSpentAndRefreshesInsteadOfLevelling) {
    setCards(5);
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page->m_txtExpProcess.get()), "25.00%(+25.00)%");
    // 60 + 60 = 120 is short of 240, so the level stays and neither the level-up page nor its
    // sound appears. The chosen count is still 1, hence the new preview of another 25% on top of
    // 50%.
    click(page->m_btnUseTenantExpCard.get());
    EXPECT_EQ(cards(), 4);
    EXPECT_EQ(tenant().CurrentExp(), 120);
    EXPECT_EQ(tenant().CurrentLevel(), 0);
    EXPECT_EQ(fake.count("open"), 0);
    EXPECT_EQ(fake.soundCount("sfx_ui_use_tenant_card"), 0);
    EXPECT_EQ(text(page->m_txtExpProcess.get()), "50.00%(+25.00)%") << "the page re-read the tenant";
    EXPECT_EQ(text(page->m_txtTenantExpCardNum.get()), "4");
}

TEST_F(TenantExpOperatePage, UsingCardsThatGainALevelOpensTheLevelUpShow) {
    setCards(10);
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    page->processSlider->setValue(5);   // 60 + 300: level 1 and a half
    click(page->m_btnUseTenantExpCard.get());
    EXPECT_EQ(tenant().CurrentLevel(), 1);
    EXPECT_EQ(cards(), 5);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"open TenantLevelUpPage"});
    EXPECT_EQ(fake.sounds.front(), "sfx_ui_use_tenant_card");
    auto *up = pages.Page<AppLogic::TenantLevelUpPage>(UIPageId::TenantLevelUpPage);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(text(up->m_txtLevelUpDelta.get()), "1");
}

TEST_F(TenantExpOperatePage, TheOneLevelButtonBuysExactlyTheNextLevel) {
    setCards(2);   // a quarter held: three cards reach level 1
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    // (240 - 60) / 60 = 3 cards are needed and two are held, so the number is coloured and the
    // click opens the quick page without spending the two.
    EXPECT_EQ(text(page->m_txtOneLevelUpNeedExpCardNum.get()), "<color=#FF5555>3</color>");
    click(page->m_btnOneLevelUP.get());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"open QuickTenantExpNewPage"});
    EXPECT_EQ(cards(), 2);

    // The same page is still open, so the click has to go by the cards held at that moment. Three
    // of them give 60 + 180 = 240, exactly one level with nothing left over.
    setCards(3);
    fake.calls.clear();
    fake.sounds.clear();
    click(page->m_btnOneLevelUP.get());
    EXPECT_EQ(cards(), 0);
    EXPECT_EQ(tenant().CurrentLevel(), 1);
    EXPECT_EQ(tenant().CurrentExp(), 0);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"open TenantLevelUpPage instant"});
    ASSERT_FALSE(fake.sounds.empty());
    EXPECT_EQ(fake.sounds.front(), "sfx_ui_common_click");
    EXPECT_EQ(fake.sounds.back(), "sfx_ui_use_tenant_card") << "the use sound follows the opening";
}

TEST_F(TenantExpOperatePage, ACardWorthNothingCountsZeroAndSpendsNothing) {
    // With a rate of 0 a card gains nothing, and no number of cards reaches the next level. Both
    // counts must come out as 0 instead of resting on a division by that gain. UpdateLevelInfo
    // follows the change so that the tenant works from the new rates.
    for (int l = 0; l < 5; ++l) w.levelInfo(TenantQualityType::D, l).ExpRate = 0;
    tenant().UpdateLevelInfo();
    setCards(5);
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ProcessData()->GetOneLevelUpNeedExpCardNum(), 0);
    EXPECT_EQ(page->ProcessData()->NeedExpCardNumToMaxLevel, 0);
    click(page->m_btnUseTenantExpCard.get());
    click(page->m_btnOneLevelUP.get());
    EXPECT_EQ(cards(), 5);
    EXPECT_EQ(tenant().CurrentExp(), 60);
    EXPECT_EQ(fake.count("open"), 0);
}

TEST_F(TenantExpOperatePage, AtTheTopLevelTheBeforeShareIsFull) {
    setCards(0);
    setState(4, 0);
    // The top level has no next target, so experience over target would be 0 / 0. The share is
    // given as full and the gain as 0.
    ASSERT_EQ(tenant().TargetExp, 0);
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(page->ProcessData()->GetUseBeforeExpPercent(), 1);
    EXPECT_FLOAT_EQ(page->ProcessData()->GetExpPerfectDelta(), 0);
    EXPECT_EQ(text(page->m_txtExpProcess.get()), "100.00%");
}

TEST_F(TenantExpOperatePage, ACurrencyChangeRefreshesThePanels) {
    setCards(0);
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(shown(page->m_rectHaveTenantExpCard.get()));
    setCards(7);
    // The event is sent with nothing filled in, so the page has to read the wallet itself, and it
    // must be listening on the global bus while open. The slider's range follows along with the
    // panels.
    AppLogic::CurrencyChangedEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
    EXPECT_TRUE(shown(page->m_rectHaveTenantExpCard.get()));
    EXPECT_EQ(text(page->m_txtTenantExpCardNum.get()), "7");
    EXPECT_FLOAT_EQ(page->processSlider->maxValue, 7);
}

TEST_F(TenantExpOperatePage, TheHelpPageOpensOnTheFirstOpeningOnly) {
    // The flag sits on the tenant manager and not on the page, so it survives the close between
    // the two openings.
    w.tm.IsExpCardHelpPageShowAlready = false;
    setCards(1);
    for (int i = 0; i < 2; ++i) {
        pages.ui->OpenPage(UIPageId::TenantExpOperatePage, false);
        pages.ui->ClosePage(UIPageId::TenantExpOperatePage, false);
    }
    EXPECT_EQ(fake.count("open ExpCardHelpPage"), 1);
    EXPECT_TRUE(w.tm.IsExpCardHelpPageShowAlready);
}

TEST_F(TenantExpOperatePage, CloseAndBackKeyResetTheCountAndClose) {
    setCards(9);
    auto *page = OpenExp();
    ASSERT_NE(page, nullptr);
    page->processSlider->setValue(4);
    // False is the answer for a consumed key. The page object can still be read after closing, and
    // its count has gone from 4 back to 1, so the old choice is not carried along.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_EQ(page->CurrentExpCardUseNum(), 1);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantExpOperatePage));
    EXPECT_EQ(fake.sounds, std::vector<std::string>{"sfx_ui_common_click"});
}

} // namespace progresstest
