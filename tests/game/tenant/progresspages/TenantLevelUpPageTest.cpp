// The level-up page from its sample template: the single show from the scene, the several-level show after
// cards, their timings and the close roads.
#include "ProgressFixture.h"

#include "game/tenant/lease/TenantLeasePages.h"
#include "game/framework/events/EventBus.h"

namespace progresstest {

using AppLogic::OpenTenantLevelUpFromPage;

// Opens the page by its id and drives it by hand: SetData starts the show, seconds() moves time
// on, and the fake's calls and sounds tell what the page did. The tests compare whole lists of
// calls, so what is recorded must be cleared at the right moments.
struct TenantLevelUpPage : ProgressTest {
    AppLogic::TenantLevelUpPage *OpenUp() {
        auto *page = Open<AppLogic::TenantLevelUpPage>(UIPageId::TenantLevelUpPage);
        // Drops what opening a page recorded, here and for pages opened before it, so later counts
        // and list comparisons begin at SetData.
        fake.calls.clear();
        fake.sounds.clear();
        return page;
    }
    // A preview from level `from` to level `to`, applied to the tenant as the experience page's spend does.
    AppLogic::TenantExpOperateProcessData applied(int from, int to) {
        // The preview is built while the tenant is still in its old state; setState moves the
        // tenant afterwards. The two star fields are set by hand, so the level range does not
        // depend on what the constructor works out.
        AppLogic::TenantExpOperateProcessData p(&tenant());
        p.UseBeforeStar = from;
        p.UseAfterStar = to;
        setState(to, 0);
        // The account level of 10 already includes the gained levels. The page has to count back
        // from it: for 0 to 3 it starts at 10 - 3 = 7.
        w.account.level = 10;
        return p;
    }
    // Ends the flight by hand. The fake notes "fly frame" when the flight starts, but the page's
    // number waits for this event on the global bus.
    void flyLands() {
        AppLogic::GlobalPlayerLevelEffectFlyDone e;
        Nerith::Framework::EventBus::Global().Publish(e);
    }
};

TEST_F(TenantLevelUpPage, OneLevelFromTheSceneShowsItAndClosesFrom2_6Seconds) {
    // 240 is enough to go from level 0 to level 1; the next test shows that 100 is not.
    setState(0, 240);
    w.account.level = 5;
    auto *page = OpenUp();
    ASSERT_NE(page, nullptr);
    page->SetData(room, OpenTenantLevelUpFromPage::Default);
    EXPECT_EQ(tenant().CurrentLevel(), 1) << "the single entry applies the level";
    EXPECT_EQ(text(page->m_txtLevelUpDelta.get()), "1");
    EXPECT_EQ(text(page->TotalFrame.get()), "5");
    EXPECT_EQ(text(page->NewTextRent.get()), std::to_string(tenant().TenantRent()));
    EXPECT_EQ(text(page->OldTextRent.get()), std::to_string(tenant().TenantRentOld()));
    EXPECT_FALSE(shown(page->m_rectBuffRoot.get())) << "no buff, no buff block";
    auto *stars = page->TenantStarUnitRef.get();
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(filled(stars)[0]);

    // The fake account does not count tenant levels: the page shows one below it until the flight lands.
    EXPECT_EQ(text(page->_textSimFrame.get()), "4");
    // The two steps bracket the start of the flight: nothing at 1.65 s, one call by 1.75 s.
    seconds(1.65);
    EXPECT_EQ(fake.count("fly frame"), 0);
    seconds(0.1);   // 1.75 s
    EXPECT_EQ(fake.calls, std::vector<std::string>{"fly frame"});
    EXPECT_EQ(text(page->_textSimFrame.get()), "4");
    // The jump from 5 to 6 tells two behaviours apart: adding one to the shown 4 would give 5,
    // while reading the account again at landing gives 6.
    w.account.level = 6;
    flyLands();
    EXPECT_EQ(text(page->_textSimFrame.get()), "6") << "the level steps up when the flight lands";

    seconds(0.8);   // 2.55 s
    // At 2.55 s both ways out are tried, the background button and the native back event. One more
    // step to 2.65 s passes the 2.6 s mark, and the page may close.
    EXPECT_FALSE(page->CanClose());
    page->btnCloseBg->onClick.invoke();
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantLevelUpPage)) << "no close while the show runs";
    seconds(0.1);
    EXPECT_TRUE(page->CanClose());
    EXPECT_NEAR(page->RectNumGroup->anchoredPosition.y, 75, 1e-3);
    EXPECT_EQ(fake.soundCount("sfx_ui_tenant_max_level_ribbon"), 0);
    // Empties the sounds of the show and of the refused click, so the list below holds just those
    // of the closing click, in their order.
    fake.sounds.clear();
    page->btnCloseBg->onClick.invoke();
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantLevelUpPage));
    EXPECT_EQ(fake.sounds, (std::vector<std::string>{"sfx_ui_common_click", "sfx_env_devzone_dialog_pop"}))
        << "closing at level 1 plays both sounds";
}

TEST_F(TenantLevelUpPage, ATenantThatCannotLevelUpClosesThePageWithoutTheShow) {
    // SetData finds that no level can be gained and closes the page itself: no time passes between
    // the call and the checks.
    setState(0, 100);
    auto *page = OpenUp();
    ASSERT_NE(page, nullptr);
    page->SetData(room, OpenTenantLevelUpFromPage::Default);
    EXPECT_EQ(tenant().CurrentLevel(), 0);
    EXPECT_FALSE(pages.IsOpen(UIPageId::TenantLevelUpPage));
    EXPECT_EQ(fake.soundCount("sfx_ui_tenant_upgrade"), 0);
}

TEST_F(TenantLevelUpPage, ThreeLevelsFromTheExperiencePagePopTheirStarsApart) {
    // Opened before applied() changes the tenant, so this page holds an outdated reading until the
    // level-up page closes and makes it read the tenant again.
    auto *exp = OpenExp();
    ASSERT_NE(exp, nullptr);
    auto copy = applied(0, 3);
    auto *page = OpenUp();
    ASSERT_NE(page, nullptr);
    // This form takes the range from the copy, as the tenant is already at level 3: the delta is 3
    // - 0 = 3, and the tenant still reads 3 at the end.
    page->SetData(room, exp, copy, OpenTenantLevelUpFromPage::TenantExpOperatePage);
    EXPECT_EQ(text(page->m_txtLevelUpDelta.get()), "3");
    EXPECT_EQ(text(page->_textSimFrame.get()), "7") << "three below the global player level";
    auto *stars = page->TenantStarUnitRef.get();
    ASSERT_NE(stars, nullptr);
    using V = std::vector<bool>;
    // Copies four flags, one more than the levels gained, so the fourth shows that the star above
    // the new level stays empty.
    const auto first3 = [&] { auto f = filled(stars); return V(f.begin(), f.begin() + 4); };
    EXPECT_EQ(first3(), (V{false, false, false, false}));
    // The stars fill at 0.3, 0.5 and 0.7 s. The samples at 0.32, 0.52 and 0.72 s fall just after
    // each of them.
    seconds(0.32);
    EXPECT_EQ(first3(), (V{true, false, false, false}));
    seconds(0.2);
    EXPECT_EQ(first3(), (V{true, true, false, false}));
    seconds(0.2);
    EXPECT_EQ(first3(), (V{true, true, true, false}));
    EXPECT_EQ(fake.soundCount("sfx_ui_tenant_max_level_ribbon"), 0);
    // 0.72 + 2.3 = 3.02 s is still inside the 3.1 s show; the next step reaches 3.12 s and is past
    // it.
    seconds(2.3);   // 0.3 + 3 x 0.2 + 0.9 + 0.5 + 0.8 = 3.1 s
    EXPECT_FALSE(page->CanClose());
    seconds(0.1);
    EXPECT_TRUE(page->CanClose());
    // Three levels still make a single flight; the number of levels changes the stars, not the
    // number of flights.
    EXPECT_EQ(fake.count("fly frame"), 1);

    fake.calls.clear();
    page->btnCloseBg->onClick.invoke();
    EXPECT_EQ(fake.calls, std::vector<std::string>{"close TenantLevelUpPage"});
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantExpOperatePage));
    EXPECT_EQ(exp->ProcessData()->UseBeforeStar, 3) << "the experience page re-read the tenant";
}

TEST_F(TenantLevelUpPage, TheTopLevelPlaysTheRibbonOnceAndLeadsOn) {
    // From the experience page both pages close.
    auto *exp = OpenExp();
    ASSERT_NE(exp, nullptr);
    // Level 4 is the top here, and the range starts at 2, so a gain of two levels must still play
    // one ribbon.
    auto copy = applied(2, 4);
    auto *page = OpenUp();
    ASSERT_NE(page, nullptr);
    page->SetData(room, exp, copy, OpenTenantLevelUpFromPage::TenantExpOperatePage);
    // By the sum in the test above, two levels take 0.3 + 2 x 0.2 + 0.9 + 0.5 + 0.8 = 2.9 s, so 4
    // s is well past the point where closing is allowed.
    seconds(4);
    EXPECT_EQ(fake.soundCount("sfx_ui_tenant_max_level_ribbon"), 1);
    fake.calls.clear();
    page->btnCloseBg->onClick.invoke();
    // The order is part of the check: the level-up page goes first, then the experience page under
    // it.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"close TenantLevelUpPage", "close TenantExpOperatePage"}));

    // From the scene the new-tenant offer follows.
    setState(3, 240);
    // Opening again clears the sounds as well, so the ribbon count of 1 below belongs to this
    // second show alone.
    page = OpenUp();
    ASSERT_NE(page, nullptr);
    page->SetData(room, OpenTenantLevelUpFromPage::Default);
    ASSERT_TRUE(tenant().IsMaxLevel());
    seconds(3);
    EXPECT_EQ(fake.soundCount("sfx_ui_tenant_max_level_ribbon"), 1);
    fake.calls.clear();
    page->btnCloseBg->onClick.invoke();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"close TenantLevelUpPage", "open TenantNewPage"}));
    EXPECT_TRUE(pages.IsOpen(UIPageId::TenantNewPage));
}

TEST_F(TenantLevelUpPage, ABuffWithTheSameValueKeepsItsGroupWhileTheNumbersSlide) {
    w.tables->BuffTypes[static_cast<int>(TenantBuffType::SignRenewCost)] = [] {
        auto t = std::make_shared<TenantBuffTypeData>();
        t->Type = TenantBuffType::SignRenewCost;
        t->Quality = TenantBuffQuality::Purple;
        t->NameIdt = "Buff_Renew";
        t->BuffIcon = "renew";
        return t;
    }();
    // One list per level from 0 to 4. Levels 0 and 1 both give 10, so the step from 0 to 1 leaves
    // the buff's value unchanged, which is the case under test.
    w.buffs(7, {{buff(TenantBuffType::SignRenewCost, 10)}, {buff(TenantBuffType::SignRenewCost, 10)},
                {buff(TenantBuffType::SignRenewCost, 20)}, {buff(TenantBuffType::SignRenewCost, 30)},
                {buff(TenantBuffType::SignRenewCost, 40)}});
    // The fixture has already started once. This second start takes in the new tables and makes a
    // new roster, so the tenant has to be signed again before its state is set.
    w.init();
    w.sign(7, *room, w.now, 2); // the new roster's model, not the one the first start made
    setState(0, 240);
    auto *page = OpenUp();
    ASSERT_NE(page, nullptr);
    page->SetData(room, OpenTenantLevelUpFromPage::Default);
    ASSERT_TRUE(shown(page->m_rectBuffRoot.get()));
    EXPECT_EQ(text(page->m_txtBuffDesc.get()), "Buff_Renew");
    // Purple belongs to the second background; the other two must be off, or several would show at
    // once.
    EXPECT_TRUE(shown(page->m_rectBuffQuality2.get()));
    EXPECT_FALSE(shown(page->m_rectBuffQuality1.get()));
    EXPECT_FALSE(shown(page->m_rectBuffQuality3.get()));
    seconds(2.7);
    // After 2.7 s the numbers have slid to 75 while the buff group is still at 0: an unchanged
    // value has nothing to slide to.
    EXPECT_NEAR(page->RectNumGroup->anchoredPosition.y, 75, 1e-3);
    EXPECT_FLOAT_EQ(page->m_rectBuffGroup->anchoredPosition.y, 0);
}

} // namespace progresstest
