// The warning pop-up in its three forms, from its sample template.
#include "SamplePageFixture.h"

#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageDialogPages.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using AppLogic::GameMessageManager;
using pagetest::SamplePages;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// Opens the warning pop-up through GameMessageManager in its two-button, timed and one-button
// forms, then reads its texts and presses its buttons. The tests keep one page pointer across
// several openings, so each form must undo what the last one showed or hid. Note supplies actions
// that write their name to calls, adding "(open)" if the page is still up when they run.
struct WarningPopPage : ::testing::Test {
    engine::Harness h;
    SamplePages pages;
    std::vector<std::string> calls;
    std::function<void()> Note(const char *what) {
        return [this, what] { calls.push_back(std::string(what) + (pages.IsOpen(UIPageId::WarningPopPage) ? "(open)" : "")); };
    }
    AppLogic::WarningPopPage *Page() { return pages.Page<AppLogic::WarningPopPage>(UIPageId::WarningPopPage); }
    static bool Shown(UIPage &page, const char *path) { return page.transform().find(path)->gameObject().activeSelf(); }
    static std::string Text(UIPage &page, const char *path) { return SamplePages::At<engine::Text>(page, path)->text; }
};

TEST_F(WarningPopPage, TheThreeFormsShowTheirBodiesAndButtons) {
    GameMessageManager::OpenWarningPage("T", "two", Note("confirm"), Note("cancel"));
    auto *page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(*page, "MainLayer/@TextTitle"), "T");
    EXPECT_EQ(Text(*page, "MainLayer/titleBg/@common/@txtcontent"), "two");
    EXPECT_TRUE(Shown(*page, "MainLayer/buttons/@Button_cancel"));
    EXPECT_TRUE(Shown(*page, "MainLayer/titleBg/@common"));

    GameMessageManager::OpenWarningPage("T", "time", "01:02:03", Note("confirm"));
    // The first form showed the cancel button and the common body, so the timed form has to hide
    // both itself.
    EXPECT_FALSE(Shown(*page, "MainLayer/buttons/@Button_cancel")) << "the time form after a two-button use";
    EXPECT_FALSE(Shown(*page, "MainLayer/titleBg/@common"));
    EXPECT_TRUE(Shown(*page, "MainLayer/titleBg/@countdownTimer"));
    EXPECT_EQ(Text(*page, "MainLayer/titleBg/@countdownTimer/@txtcontent1"), "time");
    EXPECT_EQ(Text(*page, "MainLayer/titleBg/@countdownTimer/@txtcontent2"), "01:02:03");

    GameMessageManager::OpenWarningPage("T", "one", Note("confirm"));
    EXPECT_FALSE(Shown(*page, "MainLayer/buttons/@Button_cancel"));
    EXPECT_TRUE(Shown(*page, "MainLayer/titleBg/@common"));
    SamplePages::Click(*page, "MainLayer/buttons/@Button_confirm");
    // A plain "confirm" without "(open)" shows that the page was already closed when the action
    // ran.
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"}) << "the action runs after the close was asked for";
    EXPECT_FALSE(pages.IsOpen(UIPageId::WarningPopPage));
}

TEST_F(WarningPopPage, NoActionJustClosesAndTheBackKeyRunsNeitherAction) {
    // Calling an empty std::function throws, so the confirm button has to check for an action
    // before running it.
    GameMessageManager::OpenWarningPage("T", "one", std::function<void()>{});
    auto *page = Page();
    ASSERT_NE(page, nullptr);
    SamplePages::Click(*page, "MainLayer/buttons/@Button_confirm");
    EXPECT_FALSE(pages.IsOpen(UIPageId::WarningPopPage));

    GameMessageManager::OpenWarningPage("T", "two", Note("confirm"), Note("cancel"));
    // The back key closes the page at once, with no step needed, and still answers false.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_FALSE(pages.IsOpen(UIPageId::WarningPopPage));
    GameMessageManager::OpenWarningPage("T", "two", Note("confirm"), Note("cancel"));
    SamplePages::Click(*page, "MainLayer/buttons/@Button_cancel");
    // The list was not cleared after the back key, so the single entry also shows that the back
    // key ran no action.
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
}

} // namespace
