// The account page and the deletion pages on their real templates, over a scripted app handler.
#include "AccountPagesFixture.h"

#include "game/framework/format/FormatUtility.h"
#include "game/framework/events/EventBus.h"
#include "game/platform/settings/AccountSelectPage.h"
#include "game/record/GameRecord.h"

#include <gtest/gtest.h>

namespace settingstest {
namespace {

using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::GameRecord;

TEST_F(AccountPages, NoUploadReadsAsNothingOnTheAccountAndTheChoicePage) {
    // The time is static and not part of cs, so the test sets it explicitly. Time and user id are
    // both in place before the page opens.
    CloudSaveManager::SetLastCloudSaveTime(0);
    cs->SetUserId("u-7");
    AccountPage *p = account();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtUid->text, "UserId:u-7");
    EXPECT_EQ(p->txtLastUpload->text, text("SDK_Nothing"));
    EXPECT_FALSE(p->paneBeforeBind->activeSelf()) << "both panes end hidden";
    EXPECT_FALSE(p->paneAfterBind->activeSelf());

    auto *select = open<AccountSelectPage>(UIPageId::AccountSelectPage);
    ASSERT_NE(select, nullptr);
    // A new record has level 0, which must read as nothing and not as "0".
    select->SetData(std::make_shared<GameRecord>(), {}, {});
    EXPECT_EQ(select->_txtLastUpload()->text, text("SDK_Nothing"));
    EXPECT_EQ(select->_cloudLevelText()->text, text("SDK_Nothing")) << "level 0";
}

using CloudCopy = AccountPages;

// The player chooses knowingly: the cloud copy's level, diamonds and cash beside the local save's, read where
// the game keeps them (diamonds in the account's 32-bit map, cash in the current level's 64-bit map).
TEST_F(CloudCopy, TheChoicePageShowsBothRecordsLevelAndProgress) {
    // The record's version is left at its default, from before the country version, so its amounts
    // are read from country 1 and level 101. That is why the cash below goes under key 101.
    GameRecord cloud;
    cloud.AccountSystemRecord.GlobalPlayerLevelCache = 12;
    cloud.AccountSystemRecord.AccountCurrencyRecord.Int32CurrencyRecord.emplace();
    cloud.AccountSystemRecord.AccountCurrencyRecord.Int32CurrencyRecord->insert_or_assign(2, 340);
    Nerith::Framework::RecordHelper::CurrencyRecord level;
    level.Int64CurrencyRecord.emplace();
    level.Int64CurrencyRecord->insert_or_assign(1, 98765);
    cloud.AccountSystemRecord.SimLevelCurrencyRecord.emplace();
    cloud.AccountSystemRecord.SimLevelCurrencyRecord->insert_or_assign(101, level); // country 1's first level
    auto *select = open<AccountSelectPage>(UIPageId::AccountSelectPage);
    ASSERT_NE(select, nullptr);
    select->SetData(std::make_shared<GameRecord>(cloud), {}, {});
    EXPECT_EQ(select->_cloudLevelText()->text, "12");
    EXPECT_EQ(select->_cloudDiamondText()->text, AppLogic::FormatUtility::FormatDiamond(340));
    EXPECT_EQ(select->_cloudCashText()->text, AppLogic::FormatUtility::FormatMoney(98765));
    // The local column reads the save in play, a new game here.
    EXPECT_EQ(select->_localLevelText()->text, text("SDK_Nothing"));
    EXPECT_EQ(select->_localDiamondText()->text, AppLogic::FormatUtility::FormatDiamond(0));
    // Only a difference is required, so the test does not depend on how much cash a new game
    // starts with.
    EXPECT_NE(select->_localCashText()->text, select->_cloudCashText()->text);
}

TEST_F(AccountPages, ThePageHearsItsTwoEventsOnlyWhileOpen) {
    AccountPage *p = account();
    EXPECT_TRUE(p->IsListening());
    CloudSaveManager::SetLastCloudSaveTime(1767225600);
    // Setting the time does not touch the page by itself; the page reads it again when this event
    // arrives. The exact text is not compared, because it shows local time.
    EventBus::Global().Publish(UploadCloudSaveSuccessEvent{});
    EXPECT_NE(p->txtLastUpload->text, text("SDK_Nothing"));
    const std::string shown = p->txtLastUpload->text;

    ui.ClosePage(UIPageId::AccountPage, false);
    // The close needs a step before the page has stopped listening. The page object can still be
    // read afterwards, and its text must stay as it was.
    h.step();
    EXPECT_FALSE(p->IsListening());
    CloudSaveManager::SetLastCloudSaveTime(0);
    EventBus::Global().Publish(UploadCloudSaveSuccessEvent{});
    EXPECT_EQ(p->txtLastUpload->text, shown);
    // The other account's login makes a download due, and the assertion below confirms it. Without
    // that, a count of 0 would say nothing about the closed page.
    launchLogin("other-account");
    ASSERT_TRUE(cs->IsUserIdChanged());
    EventBus::Global().Publish(LoginThirdBindEvent{});
    h.step(3);
    EXPECT_EQ(app.count("download"), 0) << "a closed page starts no download";
}

TEST_F(AccountPages, ABindingWithAnotherIdDownloadsBehindTheWaitingPageThenAsksToRestart) {
    launchLogin("other-account");
    AccountPage *p = account();
    ASSERT_NE(p, nullptr);
    // The login id differs from the save's, so this event starts a download. The steps let the
    // request go out and the waiting page open before they are counted.
    EventBus::Global().Publish(LoginThirdBindEvent{});
    h.step(2);
    ASSERT_EQ(app.count("download"), 1);
    EXPECT_EQ(ports.waitingOpen, 1);
    // Even a reply without a save closes the waiting page and leads to the restart dialog.
    CloudSaveDataResp empty;
    ScriptedApp::answer(app.downloadOk, empty);
    h.step(3);
    EXPECT_EQ(ports.waitingClose, 1);
    ASSERT_EQ(ports.dialogs.size(), 1u);
    EXPECT_EQ(ports.dialogs[0].Content, text("SDK_Cloud_Save_File_DESC"));
    EXPECT_FALSE(ports.dialogs[0].IsShowCancel);
    // The dialog shows no cancel button, but the back key still runs OnCancel, so that callback
    // has to be set and to quit.
    ports.dialogs[0].OnCancel();
    EXPECT_EQ(app.count("exit"), 1) << "the back key quits as confirm does";
}

TEST_F(AccountPages, AProviderLoginThatFailsAfterItsRetriesAsksAndConfirmRepeatsIt) {
    launchLogin("u-1");
    AccountPage *p = account();
    // The page hides both panes when it opens, so the test shows the pane and its button by hand
    // before pressing.
    p->btnLoginGoogle->gameObject().setActive(true);
    p->paneBeforeBind->setActive(true);
    p->btnLoginGoogle->press();
    // Each failure but the last starts another attempt: 1 press and 3 retries use up the four
    // answers, and the dialog comes only after the fourth.
    for (int i = 0; i < 4; ++i)
        ScriptedApp::answer(app.loginFail, ErrorResp{"-3", "timeout"});
    EXPECT_EQ(app.count("google"), 4) << "the first attempt and three retries";
    ASSERT_EQ(ports.pops.size(), 1u);
    EXPECT_EQ(ports.pops[0].Desc, text("SDK_Login_Failed"));
    EXPECT_FALSE(ports.pops[0].onCancelCallback) << "cancel only closes";
    // Confirm starts a fifth login. Cancel has no callback, so it cannot start one.
    ports.pops[0].onConfirmCallback();
    EXPECT_EQ(app.count("google"), 5);
}

TEST_F(AccountPages, TheFirstDeletionPageCountsFiveToZeroThenShowsNoNumber) {
    auto *p = open<AccountDeletePage1>(UIPageId::AccountDeletePage1);
    ASSERT_NE(p, nullptr);
    std::vector<std::string> seen;
    // The text is recorded only when it changes, so the list does not depend on how many steps a
    // second takes. The limit of 400 steps ends the loop if confirm never becomes active.
    for (int i = 0; i < 400 && !p->IsConfirmActive(); ++i) {
        h.step();
        if (seen.empty() || seen.back() != p->txtConfirm->text)
            seen.push_back(p->txtConfirm->text);
    }
    std::vector<std::string> want;
    // The last entry is the same text with an empty number, shown once confirm is active. That
    // makes seven texts for a count from 5 to 0.
    for (const char *n : {"5", "4", "3", "2", "1", "0", ""})
        want.push_back(Nerith::Framework::UiUtility::GetText("SDK_Confirm_Reset_01", std::string(n)));
    EXPECT_EQ(seen, want);
    EXPECT_TRUE(p->IsConfirmActive());
    back();
    EXPECT_TRUE(ui.IsPageOpen(UIPageId::AccountDeletePage1)) << "the back key does nothing";
}

TEST_F(AccountPages, TheTickAndTheTypedWordEnableConfirm) {
    auto *p2 = open<AccountDeletePage2>(UIPageId::AccountDeletePage2);
    EXPECT_FALSE(p2->IsConfirmActive());
    p2->btnCheck->press();
    EXPECT_TRUE(p2->IsConfirmActive());
    EXPECT_TRUE(p2->imageCheck->activeSelf());
    // The tick is a toggle: a second press takes the consent back and disables confirm again.
    p2->btnCheck->press();
    EXPECT_FALSE(p2->IsConfirmActive());

    auto *p3 = open<AccountDeletePage3>(UIPageId::AccountDeletePage3);
    EXPECT_FALSE(p3->IsConfirmActive());
    const struct {
        const char *typed;
        bool ok;
    } cases[] = {{"confirm", true}, {"Confirm ", false}, {"", false}, {"CONFIRM", true}, {"Confirmed", false}};
    for (const auto &c : cases) {
        // Each change of the text is judged afresh, so a wrong word after a right one disables
        // confirm again. The error label is the exact opposite of confirm, and for an empty field
        // it shows as well.
        p3->inputField->setText(c.typed);
        EXPECT_EQ(p3->IsConfirmActive(), c.ok) << c.typed;
        EXPECT_EQ(p3->txtError->activeSelf(), !c.ok) << c.typed;
    }
    back();
    EXPECT_TRUE(ui.IsPageOpen(UIPageId::AccountDeletePage3));
    EXPECT_TRUE(ui.IsPageOpen(UIPageId::AccountDeletePage2)) << "each page stays open under the next";
}

TEST_F(AccountPages, TheLastDeletionPagesConfirmDeletesTheCloudCopyOnlyOnceLoggedIn) {
    auto *p4 = open<AccountDeletePage4>(UIPageId::AccountDeletePage4);
    ASSERT_NE(p4, nullptr);
    ASSERT_TRUE(p4->btnConfirm);
    // No login has happened yet, so the press sends no delete and opens no waiting page that would
    // then have nothing to close it.
    p4->btnConfirm->press();
    h.step();
    EXPECT_EQ(app.count("delete"), 0) << "nothing to delete before the login";
    EXPECT_EQ(ports.waitingOpen, 0);

    launchLogin("u-4");
    // Takes over the id from the login as the save's own. The delete request then carries both
    // ids, uid-1 from the fixture's login answer and u-4 from this test.
    cs->ApplyUserIdChange();
    p4->btnConfirm->press();
    h.step();
    ASSERT_EQ(app.count("delete"), 1);
    EXPECT_EQ(app.calls.back(), "delete uid-1 u-4");
    EXPECT_EQ(ports.waitingOpen, 1);
    ScriptedApp::answer(app.deleteOk, CloudSaveDataResp{});
    // The stored user id is cleared only when the deletion is answered with success, and the
    // dialog follows.
    EXPECT_EQ(cs->UserId(), "");
    ASSERT_EQ(ports.dialogs.size(), 1u);
    EXPECT_EQ(ports.dialogs[0].Content, text("SDK_Reset_SuccessfuL_Desc"));
}

} // namespace
} // namespace settingstest
