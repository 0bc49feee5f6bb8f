// The settings page on its real template: the switches' looks, the performance choice, the language panel,
// the revocation button and the back key.
#include "PageFixture.h"

#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/performance/PerformanceManager.h"

#include "engine/core/App.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace settingstest {
namespace {

using Nerith::Framework::LocalizationHelper;
using Nerith::Framework::PerformanceManager;
using Nerith::Framework::Audio::AudioManager;

// The fixture has the same short name as the page class, which is why the tests spell the page as
// AppLogic::SettingPage.
struct SettingPage : PageFixture, ::testing::Test {
    AppLogic::SettingPage *page() { return open<AppLogic::SettingPage>(UIPageId::SettingPage); }
};

TEST_F(SettingPage, MusicOffAnimatesTheSwitchToItsOffLookIn024Seconds) {
    // The two settings are put in opposite states before the page opens, so one switch must travel
    // to its off look while the other stays on as a control.
    AudioManager::SetIsBgmEnabled(false);
    AudioManager::SetIsSoundEnabled(true);
    AppLogic::SettingPage *p = page();
    ASSERT_NE(p, nullptr);
    auto *music = p->_optionMusic.get();
    auto *sound = p->_optionSounds.get();
    ASSERT_TRUE(music && sound);
    // Half of the 0.24 seconds, so the icon must be at least 10 units away from both ends. The
    // next 0.2 seconds bring the total to 0.32, past the end of the animation, where exact
    // positions can be compared.
    h.stepFor(0.12);
    const float midway = music->ImgMuteIcon->localPosition().x;
    EXPECT_GT(midway, AppLogic::OptionSwitch2Cell::kOffX + 10) << "still on its way";
    EXPECT_LT(midway, AppLogic::OptionSwitch2Cell::kOnX - 10);
    h.stepFor(0.2);
    EXPECT_FLOAT_EQ(music->ImgMuteIcon->localPosition().x, -1.2f);
    EXPECT_FLOAT_EQ(music->BgGreen->alpha, 0);
    EXPECT_FALSE(music->IsOn());
    EXPECT_FLOAT_EQ(sound->ImgMuteIcon->localPosition().x, 60.8f);
    EXPECT_FLOAT_EQ(sound->BgGreen->alpha, 1);

    // A press flips the look first, then the setting from its own value.
    music->_btnSwitch->press();
    // No frame has been stepped since the press: the setting and the logical state change at once,
    // and only the icon needs the 0.3 seconds below to arrive.
    EXPECT_TRUE(AudioManager::IsBgmEnabled());
    EXPECT_TRUE(music->IsOn());
    h.stepFor(0.3);
    EXPECT_FLOAT_EQ(music->ImgMuteIcon->localPosition().x, 60.8f);
}

TEST_F(SettingPage, PressingTheActiveMiddleLevelKeepsItAndItsHighlight) {
    PerformanceManager::SetQualityLevel(1, true);
    AppLogic::SettingPage *p = page();
    auto *perf = p->_optionPerformance.get();
    ASSERT_NE(perf, nullptr);
    EXPECT_EQ(perf->HighlightedIndex(), 1);
    // Level 1 is already active, so this press must neither switch it off nor move the highlight.
    // The press on level 2 further down shows that the buttons do change the level.
    perf->_btn_1->press();
    EXPECT_EQ(PerformanceManager::CurrQualityLevelIndex(), 1);
    EXPECT_EQ(perf->HighlightedIndex(), 1);
    EXPECT_FALSE(perf->_imgBtnIcom_1->activeSelf()) << "the chosen one shows its label colour, not its icon";
    perf->_btn_2->press();
    EXPECT_EQ(PerformanceManager::CurrQualityLevelIndex(), 2);
    EXPECT_EQ(perf->HighlightedIndex(), 2);
}

TEST_F(SettingPage, TheLanguagePanelHighlightsTheCurrentLanguageAndPickingItChangesNothing) {
    AppLogic::SettingPage *p = page();
    ASSERT_EQ(p->LanguageBtns().size(), 2u) << "one entry per enabled language";
    const std::string current = LocalizationHelper::CurrentLanguageCode();
    EXPECT_FALSE(p->_objLanguagePanel->activeSelf()) << "hidden when the page opens";
    p->_btnLanguage->press();
    EXPECT_TRUE(p->_objLanguagePanel->activeSelf());
    AppLogic::LanguageBtn *cur = nullptr;
    // Checks both directions, that the current language is marked and the others are not, and
    // keeps the matching entry for the press below.
    for (auto *b : p->LanguageBtns()) {
        EXPECT_EQ(b->IsSelected(), b->Language() == current) << b->Language();
        if (b->Language() == current)
            cur = b;
    }
    ASSERT_NE(cur, nullptr);
    // Picking the language already in use must leave the code, the mark and the panel as they
    // were.
    cur->_btn->press();
    EXPECT_EQ(LocalizationHelper::CurrentLanguageCode(), current);
    EXPECT_TRUE(cur->IsSelected());
    EXPECT_TRUE(p->_objLanguagePanel->activeSelf()) << "the panel stays open";
    EXPECT_EQ(p->CurrSelectedLanguage(), current);
}

TEST_F(SettingPage, TheVersionShowsAndRevocationIsHiddenWhenNotAskedFor) {
    AppLogic::SettingPage *p = page();
    EXPECT_EQ(p->_txtVersion->text, "v" + engine::app::version());
    EXPECT_FALSE(p->_btnConsentRevocation->gameObject().activeSelf());
}

TEST_F(SettingPage, TheBackKeyHidesOnlyThePanelThenClosesThePage) {
    AppLogic::SettingPage *p = page();
    p->_btnLanguage->press();
    // With the panel open, the first back press is used up by the panel and the page has to
    // survive it. The second finds the panel hidden and reaches the page itself.
    back();
    h.step();
    EXPECT_FALSE(p->_objLanguagePanel->activeSelf());
    EXPECT_TRUE(ui.IsPageOpen(UIPageId::SettingPage));
    back();
    // Thirty frames leave room for a close that is not finished in the frame of the key press.
    h.step(30);
    EXPECT_FALSE(ui.IsPageOpen(UIPageId::SettingPage));
}

} // namespace
} // namespace settingstest
