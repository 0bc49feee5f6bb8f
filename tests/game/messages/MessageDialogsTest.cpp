// The dialog, operation, platform failure and waiting pages from their sample templates.
#include "SamplePageFixture.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageDialogPages.h"
#include "game/messages/TutorialMessageDialogPage.h"

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using namespace AppLogic;
using pagetest::SamplePages;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
namespace UiUtility = Nerith::Framework::UiUtility;

struct MessageDialogs : ::testing::Test {
    engine::Harness h;
    SamplePages pages;
    std::vector<std::string> calls;

    // The dialog is opened through the message manager and the page is then looked up. While it is
    // open a repeated call refills the same page, so tests may keep the pointer from the first
    // call.
    MessageDialogPage *OpenDialog(IMessageDialogPage::Info info) {
        GameMessageManager::OpenMessageDialogPage(info);
        return pages.Page<MessageDialogPage>(UIPageId::MessageDialogPage);
    }
    IMessageDialogPage::Info Recording() {
        IMessageDialogPage::Info info;
        // The cancel button is hidden by default and has to be asked for, or there would be no
        // button for the cancel case to click.
        info.IsShowCancel = true;
        info.OnConfirm = [this] { calls.push_back("confirm"); };
        info.OnCancel = [this] { calls.push_back("cancel"); };
        info.OnClose = [this] { calls.push_back("close"); };
        return info;
    }
    // The path must name a child that exists in the template, because the result of the search is
    // used directly.
    static bool Shown(UIPage &page, const char *path) { return page.transform().find(path)->gameObject().activeSelf(); }
};

TEST_F(MessageDialogs, OneLineIsCentredAndALongerTextAlignedLeft) {
    IMessageDialogPage::Info info;
    info.Content = "Saved.";
    auto *dialog = OpenDialog(info);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ContentText()->alignment, engine::TextAlign::Center);
    // Three words of 60 letters and two spaces make 182 characters, with places to break, so the
    // text wraps.
    info.Content = std::string(60, 'w') + " " + std::string(60, 'w') + " " + std::string(60, 'w');
    OpenDialog(info);
    // This is asserted first because the alignment check means nothing if the text still fits on
    // one line.
    ASSERT_GT(dialog->ContentText()->lineCount(), 1);
    EXPECT_EQ(dialog->ContentText()->alignment, engine::TextAlign::Left);
}

TEST_F(MessageDialogs, TitleIconsFollowTheLatestInfo) {
    IMessageDialogPage::Info info;
    auto *dialog = OpenDialog(info);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Shown(*dialog, "MainLayer/@TitleIconCheckMark"));
    EXPECT_FALSE(Shown(*dialog, "MainLayer/@TitleTextExclamationMark"));
    // The exclamation mark is shown first so that the check mark has to replace it. Without this
    // step, an icon left over from an earlier info would go unnoticed.
    info.TitleType = TitleIconType::ExclamationMark;
    OpenDialog(info);
    info.TitleType = TitleIconType::CheckMark;
    OpenDialog(info);
    EXPECT_TRUE(Shown(*dialog, "MainLayer/@TitleIconCheckMark"));
    EXPECT_FALSE(Shown(*dialog, "MainLayer/@TitleTextExclamationMark"));
}

TEST_F(MessageDialogs, EmptyButtonTextsShowTheDefaultsAndTheCancelButtonOnlyWhenAsked) {
    IMessageDialogPage::Info info;
    auto *dialog = OpenDialog(info);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ConfirmText()->text, UiUtility::GetText("Ui_MessageDialog_Confirm"));
    EXPECT_EQ(dialog->CancelText()->text, UiUtility::GetText("Ui_MessageDialog_Cancel"));
    EXPECT_FALSE(Shown(*dialog, "MainLayer/@CancelButton"));
    info.ConfirmText = "Retry";
    info.IsShowCancel = true;
    OpenDialog(info);
    EXPECT_EQ(dialog->ConfirmText()->text, "Retry");
    EXPECT_TRUE(Shown(*dialog, "MainLayer/@CancelButton"));
}

TEST_F(MessageDialogs, ButtonsAndTheBackKeyRunTheirActionThenOnClose) {
    // Each case pairs an action with the calls it must cause. The back key counts as cancel and
    // returns false, meaning the dialog has dealt with it, and in each case OnClose comes last.
    struct Case {
        const char *name;
        std::function<void(MessageDialogPage &)> act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"confirm", [](MessageDialogPage &d) { SamplePages::Click(d, "MainLayer/@ConfirmButton"); }, {"confirm", "close"}},
        {"cancel", [](MessageDialogPage &d) { SamplePages::Click(d, "MainLayer/@CancelButton"); }, {"cancel", "close"}},
        {"back", [](MessageDialogPage &d) { EXPECT_FALSE(d.OnMobileNativeBackEvent()); }, {"cancel", "close"}},
    };
    for (const auto &c : cases) {
        // The cases share one recorder, so it is emptied before each of them.
        calls.clear();
        auto *dialog = OpenDialog(Recording());
        ASSERT_NE(dialog, nullptr);
        c.act(*dialog);
        // Two frames are allowed for the click to run its callbacks and close the page.
        h.step(2);
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_FALSE(pages.IsOpen(UIPageId::MessageDialogPage)) << c.name;
        // The info must be dropped as well as the page closed, so that its callbacks cannot run
        // again on a later opening.
        EXPECT_FALSE(dialog->HasInfo()) << c.name;
    }
}

TEST_F(MessageDialogs, ASecondInitDropsTheFirstInfoWithoutItsOnClose) {
    auto *dialog = OpenDialog(Recording());
    ASSERT_NE(dialog, nullptr);
    // The second info has no callbacks, so any entry recorded after the click could only come from
    // the first.
    OpenDialog(IMessageDialogPage::Info{});
    SamplePages::Click(*dialog, "MainLayer/@ConfirmButton");
    h.step(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageDialogs, TheWaitingOperationAndPlatformPagesPassTheBackKeyOn) {
    for (UIPageId id : {UIPageId::NetWorkWaitingPage, UIPageId::OperationPopPage, UIPageId::SDKOperationPopPage}) {
        auto *page = pages.ui->OpenPage(id, false);
        ASSERT_NE(page, nullptr) << Nerith::LightWeightUI::UIPageIdName(id);
        // True means the key was not used here and may go on to others; the page must also stay
        // open.
        EXPECT_TRUE(page->OnMobileNativeBackEvent());
        EXPECT_TRUE(pages.IsOpen(id)) << Nerith::LightWeightUI::UIPageIdName(id);
        pages.ui->ClosePage(id, false);
    }
}

TEST_F(MessageDialogs, TheWaitingPageEndsAfterItsLimitOfUnscaledTimeAlsoWhilePaused) {
    // With the time scale at 0 the scaled clock stands still, so the page can time out only by
    // counting unscaled time.
    engine::time().timeScale = 0;
    auto *page = dynamic_cast<NetWorkWaitingPage *>(pages.ui->OpenPage(UIPageId::NetWorkWaitingPage, false));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->maxTime, 20);
    // The limit is raised from its default of 20 to 25 while the page is open. After 24.5 seconds
    // it must still be up, past the old limit; one more second makes 25.5 and closes it.
    page->SetMaxTime(25);
    h.stepFor(24.5, 0.5);
    EXPECT_TRUE(pages.IsOpen(UIPageId::NetWorkWaitingPage));
    h.stepFor(1.0, 0.5);
    EXPECT_FALSE(pages.IsOpen(UIPageId::NetWorkWaitingPage));
    // Each opening starts the count again.
    pages.ui->OpenPage(UIPageId::NetWorkWaitingPage, false);
    // The same page object is used again, so a count left over from the first opening would cut
    // the second one short.
    EXPECT_EQ(page->Timer(), 0);
    // The time scale belongs to the engine and not to this page, so it is put back after use.
    engine::time().timeScale = 1;
}

TEST_F(MessageDialogs, TheOperationPageForgetsAnEarlierConfirmWhenOpenedWithoutOne) {
    int first = 0;
    GameMessageManager::OpenOperationPage("desc", "title", [&] { ++first; });
    auto *page = pages.Page<OperationPopPage>(UIPageId::OperationPopPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(SamplePages::At<engine::Text>(*page, "MainLayer/@title")->text, "title");
    // The page is closed without a click, so the first callback is still unused when the page
    // opens again and could run by mistake.
    pages.ui->ClosePage(UIPageId::OperationPopPage, false);
    GameMessageManager::OpenOperationPage("desc", "title", nullptr);
    // Confirming without a callback must still close the page, and the earlier counter must stay
    // at 0.
    SamplePages::Click(*page, "MainLayer/@button_confirm");
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(pages.IsOpen(UIPageId::OperationPopPage));
}

TEST_F(MessageDialogs, ThePlatformPopUpRunsEachButtonsCallbackAndShowsDefaultLabels) {
    auto *page = dynamic_cast<SDKOperationPopPage *>(pages.ui->OpenPage(UIPageId::SDKOperationPopPage, false));
    ASSERT_NE(page, nullptr);
    page->SetBtnText("", "");
    EXPECT_EQ(page->TxtConfirm()->text, UiUtility::GetText("SDK_Button_Retry"));
    EXPECT_EQ(page->TxtCancel()->text, UiUtility::GetText("SDK_Button_End"));
    std::vector<std::string> calls;
    page->SetOnConfirmCallback([&] { calls.push_back("retry"); });
    page->SetOnCancelCallback([&] { calls.push_back("end"); });
    // Only the callback of the clicked button may run: "end" is recorded, "retry" is not, and the
    // page closes.
    SamplePages::Click(*page, "MainLayer/@button_cancel");
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_FALSE(pages.IsOpen(UIPageId::SDKOperationPopPage));
}

TEST_F(MessageDialogs, TheTutorialDialogShowsItsTipAndANewInfoClosesTheEarlierOne) {
    TutorialMessageDialogPage::Info skip;
    skip.Title = UiUtility::GetText("General_Tips");
    skip.Content = UiUtility::GetText("Tutotial_Skip_Text");
    skip.Tip = UiUtility::GetText("Tutotial_Skip_Tips");
    skip.IsShowCancel = true;
    skip.TitleType = TitleIconType::ExclamationMark;
    skip.OnClose = [this] { calls.push_back("first close"); };
    auto *dialog = TutorialMessageDialogPage::Open(skip);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->TipText()->text, UiUtility::GetText("Tutotial_Skip_Tips"));
    EXPECT_EQ(dialog->ContentText()->alignment, engine::TextAlign::Center);
    EXPECT_TRUE(Shown(*dialog, "MainLayer/@CancelButton"));
    EXPECT_TRUE(Shown(*dialog, "MainLayer/@TitleTextExclamationMark"));
    EXPECT_EQ(dialog->ConfirmText()->text, UiUtility::GetText("Ui_MessageDialog_Confirm"));

    TutorialMessageDialogPage::Info second;
    second.OnCancel = [this] { calls.push_back("cancel"); };
    second.OnClose = [this] { calls.push_back("close"); };
    // Opening again returns the same page with the new info in it.
    EXPECT_EQ(TutorialMessageDialogPage::Open(second), dialog);
    // Here the replaced info gets its OnClose straight away, while the ordinary message dialog
    // drops a replaced info silently.
    EXPECT_EQ(calls, std::vector<std::string>{"first close"});
    EXPECT_FALSE(Shown(*dialog, "MainLayer/@CancelButton"));
    // The back key runs OnCancel even though this info shows no cancel button, so the callback
    // does not depend on the button being visible.
    EXPECT_FALSE(dialog->OnMobileNativeBackEvent());
    h.step(2);
    // The first info's entry appears once only. The second adds its own cancel and then close, in
    // that order.
    EXPECT_EQ(calls, (std::vector<std::string>{"first close", "cancel", "close"}));
    EXPECT_FALSE(pages.IsOpen(UIPageId::TutorialMessageDialogPage));
    EXPECT_FALSE(dialog->HasInfo());
}

} // namespace
