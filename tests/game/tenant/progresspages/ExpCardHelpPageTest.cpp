// The experience card help page from its sample template: the step fades, the demonstration loop and the
// close lock.
#include "ProgressFixture.h"

namespace progresstest {

// Opening and clearing go together: what the fake records while the page opens is dropped, so a
// test sees only the calls and sounds that follow.
struct ExpCardHelpPage : ProgressTest {
    AppLogic::ExpCardHelpPage *OpenHelp() {
        auto *page = Open<AppLogic::ExpCardHelpPage>(UIPageId::ExpCardHelpPage);
        fake.calls.clear();
        fake.sounds.clear();
        return page;
    }
};

TEST_F(ExpCardHelpPage, FourStepsKeepThePageOpenForTwoSeconds) {
    auto *page = OpenHelp();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->_canvasGroups.size(), 4u);
    EXPECT_FLOAT_EQ(page->_canvasGroups[0]->alpha, 0);
    seconds(0.75);
    EXPECT_FLOAT_EQ(page->_canvasGroups[0]->alpha, 1);
    // The steps fade in one after another, half a second each. At 0.75 s the first is done, the
    // second is halfway and the fourth, due at 1.5 s, has not begun.
    EXPECT_NEAR(page->_canvasGroups[1]->alpha, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(page->_canvasGroups[3]->alpha, 0);
    seconds(1.2);   // 1.95 s
    // At 1.95 s the close button and the back event are both still locked; at 2.05 s the same
    // button closes the page.
    page->_btnClose->onClick.invoke();
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_TRUE(pages.IsOpen(UIPageId::ExpCardHelpPage));
    EXPECT_TRUE(fake.sounds.empty());
    seconds(0.1);
    page->_btnClose->onClick.invoke();
    EXPECT_FALSE(pages.IsOpen(UIPageId::ExpCardHelpPage));
    EXPECT_EQ(fake.sounds, std::vector<std::string>{"sfx_ui_common_page_close"});
}

TEST_F(ExpCardHelpPage, TheBarFillsInALoopAndHoldsFullWithThreeStars) {
    auto *page = OpenHelp();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page->m_txtExpProcess.get()), "20%(+20)%");
    EXPECT_FLOAT_EQ(page->m_slicedExpProcessBeforeUse->fillAmount(), 0.2f);
    seconds(1.0);
    // The gain grows evenly from 20 by 40 a second: 60 after one second and 100 after two.
    EXPECT_EQ(text(page->m_txtExpProcess.get()), "20%(+60)%");
    seconds(1.05);   // past 2 s: held full
    EXPECT_EQ(text(page->m_txtExpProcess.get()), "20%(+100)%");
    EXPECT_EQ(filled(page->TenantStarUnitRef.get()), (std::vector<bool>{true, true, true}));
    // 2.95 s in, just short of the three-second cycle's end.
    seconds(0.9);
    EXPECT_EQ(text(page->m_txtExpProcess.get()), "20%(+100)%");
    seconds(0.1);   // 3.05 s: the next cycle fills from the start again
    EXPECT_LT(page->m_slicedExpProcessAfterUse->fillAmount(), 0.25f);
}

TEST_F(ExpCardHelpPage, ReopeningRestartsTheFadesAndTheLoop) {
    auto *page = OpenHelp();
    ASSERT_NE(page, nullptr);
    // By now the fades are done and the bar is held full, so anything left over would show after
    // reopening as an alpha of 1 or a gain of 100.
    seconds(2.5);
    page->_btnClose->onClick.invoke();
    ASSERT_FALSE(pages.IsOpen(UIPageId::ExpCardHelpPage));
    page = OpenHelp();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->CanClosePage());
    EXPECT_FLOAT_EQ(page->_canvasGroups[3]->alpha, 0);
    EXPECT_EQ(text(page->m_txtExpProcess.get()), "20%(+20)%");
}

} // namespace progresstest
