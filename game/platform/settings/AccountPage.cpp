/*
 * Runs the account page and the chain of four deletion pages. Buttons are wired once in OnCreate,
 * while OnOpenBefore refills texts and resets state for each opening. Uploads and logins go to
 * CloudSaveManager, and global events bring their results back to the page; a login that changed
 * the user id also starts a download and then a dialog that quits the game. On the way to deletion
 * the first three pages each hold confirm back until their own condition is met and then open the
 * next one, and the fourth starts the deletion.
 */
#include "game/platform/settings/AccountPage.h"

#include "game/account/AccountManager.h"
#include "game/config/RowSupport.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/PlatformPorts.h"
#include "game/platform/SdkAppManager.h"
#include "game/platform/settings/AccountRecordReaders.h"
#include "game/platform/settings/ButtonWiring.h"
#include "game/platform/settings/SettingsPageHelpers.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/ButtonItems.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"

namespace AppLogic {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
namespace UiUtility = Nerith::Framework::UiUtility;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

// The hint toast, kept in its own file: the message service's names clash with the platform ports'.
void AccountPageToast(const std::string &text);

namespace {

void click() { AudioManager::PlaySound(AudioClipName::sfx_ui_common_click); }
void openPage(UIPageId id) {
    if (auto *ui = UIManager::Instance())
        ui->OpenPage(id, true, false);
}
std::string lastUploadText() {
    const std::int64_t last = CloudSaveManager::LastCloudSaveTime();
    // The offset is asked for the moment of the upload, not for now, so a later daylight-saving
    // change does not shift the hour shown. The call takes the stored seconds multiplied by
    // 1,000,000,000. With no upload the lookup is skipped, and LastUploadText ignores the offset.
    const std::int32_t offset =
        last > 0 ? engine::Engine::current().clock().utcOffsetSeconds(last * 1'000'000'000LL) : 0;
    return AccountRecordReaders::LastUploadText(last, offset);
}
std::int64_t currency(cfg::Hearthold::GameCurrencyType type) {
    // Without an account manager the amount reads as 0, so the deletion page can still fill its
    // texts.
    auto *a = AccountManager::Instance();
    return a ? a->GetCurrencyLong(type) : 0;
}

// A provider login started here: a failure after its retries asks the player; confirm tries again.
void loginFromPage(LoginThirdType type) {
    auto *cloud = CloudSaveManager::Instance();
    if (!cloud)
        return;
    // Captures only the provider type and looks the manager up again, because the answer may come
    // after the manager has gone; then no popup is shown.
    auto onFailure = [type](const ErrorResp &e) {
        auto *c = CloudSaveManager::Instance();
        if (!c)
            return;
        // The confirm handler calls loginFromPage with the same provider, so another failure
        // brings the popup back and the player can retry without limit. The detail text joins code
        // and message: "12" and "denied" give "12-denied".
        c->ShowFailurePopup(
            "SDK_Login_Failed", [type] { loginFromPage(type); }, {}, e.errCode + "-" + e.errMsg, "", "");
    };
    auto onSuccess = [] { AnalyticsManager::OnThirdBind(); };
    if (type == LoginThirdType::Apple)
        cloud->LoginApple(onSuccess, onFailure, true);
    else
        cloud->LoginGoogle(onSuccess, onFailure, true);
}

} // namespace

// --- AccountPage ------------------------------------------------------------------------------------------

void AccountPage::describe(engine::data::Describe<AccountPage> &d) {
    using T = AccountPage;
    // Only the widget references are described. The two subscription tokens are runtime state,
    // made on opening and dropped on closing.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("btnClose", &T::btnClose)
        .field("txtUid", &T::txtUid)
        .field("btnCopyUid", &T::btnCopyUid)
        .field("txtLastUpload", &T::txtLastUpload)
        .field("btnUpload", &T::btnUpload)
        .field("paneBeforeBind", &T::paneBeforeBind)
        .field("btnLoginGoogle", &T::btnLoginGoogle)
        .field("btnLoginApple", &T::btnLoginApple)
        .field("paneAfterBind", &T::paneAfterBind)
        .field("googleBind", &T::googleBind)
        .field("appleBind", &T::appleBind)
        .field("btnDelete", &T::btnDelete);
}

void AccountPage::OnCreate() {
    UIPage::OnCreate();
    wire(btnClose, [] {
        if (auto *ui = UIManager::Instance())
            ui->ClosePage(UIPageId::AccountPage, true);
    });
    wire(btnCopyUid, [] {
        click();
        // The id is read at the click and not when the page is created, so a login in between is
        // reflected in what gets copied.
        const std::string id = CloudSaveManager::StoredUserId();
        engine::app::setClipboard(id);
        AccountPageToast("Copy success : " + id);
    });
    wire(btnLoginGoogle, [] {
        click();
        loginFromPage(LoginThirdType::Google);
    });
    wire(btnLoginApple, [] {
        click();
        loginFromPage(LoginThirdType::Apple);
    });
    // The handler leaves the last-upload line alone; UploadCloudSaveSuccessEvent refreshes it once
    // the upload has succeeded.
    wire(btnUpload, [] {
        click();
        if (auto *c = CloudSaveManager::Instance())
            c->UploadCloudSave(true);
    });
    wire(btnDelete, [] {
        click();
        openPage(UIPageId::AccountDeletePage1);
    });
}

void AccountPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Heard only while open, so a closed page starts no download.
    _loginThirdBindToken.Dispose();
    // Dropping old subscriptions before making new ones keeps a second opening without a close
    // from handling one event twice.
    _uploadCloudSaveSuccessToken.Dispose();
    // The page is refreshed at once, while the check for a changed user runs on as a routine,
    // since it may wait for a download.
    _loginThirdBindToken = EventBus::Global().Subscribe<LoginThirdBindEvent>([this](const LoginThirdBindEvent &) {
        RefreshLoginInfo();
        startRoutine(CheckCloudSave());
    });
    _uploadCloudSaveSuccessToken = EventBus::Global().Subscribe<UploadCloudSaveSuccessEvent>(
        [this](const UploadCloudSaveSuccessEvent &) { RefreshLastUpload(); });
    RefreshLastUpload();
    RefreshLoginInfo();
}

void AccountPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    _loginThirdBindToken.Dispose();
    _uploadCloudSaveSuccessToken.Dispose();
    // IsListening asks the login token whether it is valid, so empty tokens take the place of the
    // disposed ones.
    _loginThirdBindToken = {};
    _uploadCloudSaveSuccessToken = {};
}

bool AccountPage::OnMobileNativeBackEvent() {
    // The back key takes the same way out as btnClose.
    if (auto *ui = UIManager::Instance())
        ui->ClosePage(UIPageId::AccountPage, true);
    return false;
}

void AccountPage::RefreshLastUpload() {
    if (auto *t = txtLastUpload.get())
        t->text = lastUploadText();
}

void AccountPage::RefreshLoginInfo() {
    if (auto *t = txtUid.get())
        t->text = "UserId:" + CloudSaveManager::StoredUserId();
    auto *cloud = CloudSaveManager::Instance();
    // Bound and beforeBind exclude each other, and without a manager both are false. That is why
    // the bound branch below can use cloud without another null check.
    const bool bound = cloud && cloud->IsThirdBindSuccess;
    const bool beforeBind = cloud && cloud->IsGameBoostLoginSuccess && !bound;
    if (beforeBind) {
        // Both buttons are hidden first, so that exactly one is left on: Apple's for the IOS_GL
        // target, Google's for any other.
        show(btnLoginGoogle, false);
        show(btnLoginApple, false);
        const bool ios = cfg::Hearthold::CurrentSdkTarget() == cfg::Hearthold::SdkTarget::IOS_GL;
        show(ios ? btnLoginApple : btnLoginGoogle, true);
    }
    if (bound) {
        // Clearing both marks first removes the one of an earlier provider; a login type that is
        // neither Apple nor Google leaves both hidden.
        show(googleBind, false);
        show(appleBind, false);
        const LoginThirdType type = cloud->CurrentLoginThirdType();
        if (type == LoginThirdType::Apple)
            show(appleBind, true);
        else if (type == LoginThirdType::Google)
            show(googleBind, true);
    }
    show(paneBeforeBind, beforeBind);
    show(paneAfterBind, bound);
    // Both panes end hidden after every refresh.
    show(paneBeforeBind, false);
    show(paneAfterBind, false);
}

// Follows a login: if it changed the user id, fetches that user's cloud save behind a waiting
// page.
engine::Routine AccountPage::CheckCloudSave() {
    auto *cloud = CloudSaveManager::Instance();
    if (!cloud)
        co_return;
    engine::logInfo(std::string("AccountPage, IsUserIdChanged: ") + (cloud->IsUserIdChanged() ? "true" : "false"));
    // With the same user there is nothing to fetch, and the page simply stays open.
    if (!cloud->IsUserIdChanged())
        co_return;
    PlatformPorts().OpenNetWorkWaitingPage(CloudSaveManager::kWaitingPageSeconds);
    // The callback ignores its bool, so the dialog of OnChoice opens whatever result is reported.
    cloud->DownloadCloudSave([this](bool) { OnChoice(); }, false);
    auto downloading = [] {
        // The manager is looked up on every poll; should it go away, the condition turns false and
        // the waiting page is still closed. The download flag must be up by the first poll, or the
        // wait ends at once.
        auto *c = CloudSaveManager::Instance();
        return c && c->IsDownloadingCloudSave;
    };
    co_await engine::wait::whileTrue(downloading);
    PlatformPorts().CloseNetWorkWaitingPage();
}

void AccountPage::OnChoice() {
    RefreshLoginInfo();
    MessageDialogInfo info;
    info.Title = UiUtility::GetText("SDK_Cloud_Save_File");
    info.Content = UiUtility::GetText("SDK_Cloud_Save_File_DESC");
    info.ConfirmText = UiUtility::GetText("SDK_Restart_Game_Button");
    info.CancelText = UiUtility::GetText("SDK_Exit_Game_Button");
    // Only confirm is offered, yet both handlers quit the game, so a dialog that ends through its
    // cancel route does not let play go on either.
    info.IsShowCancel = false;
    info.OnConfirm = [] { SdkAppManager::ExitGame(); };
    info.OnCancel = [] { SdkAppManager::ExitGame(); };
    PlatformPorts().OpenMessageDialogPage(info);
}

// --- Deletion pages ---------------------------------------------------------------------------------------

void AccountDeletePageBase::describe(engine::data::Describe<AccountDeletePageBase> &d) {
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("btnClose", &AccountDeletePageBase::btnClose)
        .field("btnConfirm", &AccountDeletePageBase::btnConfirm)
        .field("activeButtonItemConfirm", &AccountDeletePageBase::activeButtonItemConfirm);
}

void AccountDeletePageBase::OnCreate() {
    UIPage::OnCreate();
    wire(btnClose, [this] {
        // Closes this very object and not a fixed page id, because the one handler serves all four
        // deletion pages.
        if (auto *ui = UIManager::Instance())
            ui->ClosePage(this, true);
    });
    // The sound and the virtual call come with each press the button reports; whether the press
    // may lead on is decided in the OnConfirm of the page.
    wire(btnConfirm, [this] {
        click();
        OnConfirm();
    });
}

// Stores the flag even when no widget is set, as the OnConfirm checks rely on it and not on the
// button's look. An ActiveButtonItem takes precedence; then btnConfirm itself is not made
// uninteractable here.
void AccountDeletePageBase::SetConfirmActive(bool active) {
    confirmActive_ = active;
    if (auto *item = activeButtonItemConfirm.get())
        item->SetButtonActive(active);
    else if (auto *b = btnConfirm.get())
        b->setInteractable(active);
}

void AccountDeletePage1::describe(engine::data::Describe<AccountDeletePage1> &d) {
    d.base<AccountDeletePageBase>()
        .field("txtConfirm", &AccountDeletePage1::txtConfirm)
        .field("txtDiamond", &AccountDeletePage1::txtDiamond)
        .field("txtCash", &AccountDeletePage1::txtCash);
}

void AccountDeletePage1::OnOpenBefore() {
    AccountDeletePageBase::OnOpenBefore();
    // Each opening starts the countdown afresh with confirm off. The 4.99 seconds round to 5, so
    // the label begins at 5.
    _timer = kCountdown;
    SetConfirmActive(false);
    if (auto *t = txtDiamond.get())
        t->text = FormatUtility::FormatDiamond(currency(cfg::Hearthold::GameCurrencyType::Diamond));
    if (auto *t = txtCash.get())
        t->text = FormatUtility::FormatMoney(currency(cfg::Hearthold::GameCurrencyType::Cash));
    _second = AccountRecordReaders::CountdownSecond(_timer);
    ShowSecond(std::to_string(_second));
}

void AccountDeletePage1::ShowSecond(const std::string &arg) {
    if (auto *t = txtConfirm.get())
        t->text = UiUtility::GetText("SDK_Confirm_Reset_01", arg);
}

void AccountDeletePage1::update() {
    // After the countdown has run out this returns early, so confirm is switched on once per
    // opening. The initial 0 also keeps the page idle before it is first opened.
    if (_timer <= 0)
        return;
    _timer -= engine::Engine::current().time().deltaTime;
    // At 0.3 seconds left the label already shows 0 while confirm is still off. A frame of 0.016
    // seconds takes a timer of 0.01 to -0.006, which falls through to the activation below.
    if (_timer > 0) {
        _second = AccountRecordReaders::CountdownSecond(_timer);
        ShowSecond(std::to_string(_second));
        return;
    }
    SetConfirmActive(true);
    // The empty argument takes the number out of the label once confirm can be pressed.
    ShowSecond("");
}

void AccountDeletePage1::OnConfirm() {
    // The check is needed beside the button state, since SetConfirmActive may have changed only
    // the ActiveButtonItem.
    if (IsConfirmActive())
        openPage(UIPageId::AccountDeletePage2);
}

void AccountDeletePage2::describe(engine::data::Describe<AccountDeletePage2> &d) {
    d.base<AccountDeletePageBase>()
        .field("btnCheck", &AccountDeletePage2::btnCheck)
        .field("imageCheck", &AccountDeletePage2::imageCheck)
        .field("contentRect", &AccountDeletePage2::contentRect);
}

void AccountDeletePage2::OnCreate() {
    AccountDeletePageBase::OnCreate();
    wire(btnCheck, [this] {
        click();
        _isCheck = !_isCheck;
        Show();
    });
}

void AccountDeletePage2::OnOpenBefore() {
    AccountDeletePageBase::OnOpenBefore();
    // The tick never carries over from an earlier opening; Show then brings the mark and confirm
    // in line with it.
    _isCheck = false;
    Show();
}

// The one place that turns _isCheck into what is seen, so each change of the flag must be followed
// by this call.
void AccountDeletePage2::Show() {
    show(imageCheck, _isCheck);
    SetConfirmActive(_isCheck);
    // Rebuilds the layout at once instead of leaving it to a later pass, so the content is
    // arranged by the time Show returns.
    if (auto *r = contentRect.get())
        engine::layout::forceRebuildImmediate(*r);
}

void AccountDeletePage2::OnConfirm() {
    if (IsConfirmActive())
        openPage(UIPageId::AccountDeletePage3);
}

void AccountDeletePage3::describe(engine::data::Describe<AccountDeletePage3> &d) {
    d.base<AccountDeletePageBase>()
        .field("inputField", &AccountDeletePage3::inputField)
        .field("txtError", &AccountDeletePage3::txtError);
}

void AccountDeletePage3::OnCreate() {
    AccountDeletePageBase::OnCreate();
    // Added once at creation; adding it on opening would stack up one more listener each time.
    if (auto *f = inputField.get())
        f->onValueChanged.addListener([this](std::string text) { OnInputChanged(text); });
}

void AccountDeletePage3::OnOpenBefore() {
    AccountDeletePageBase::OnOpenBefore();
    if (auto *f = inputField.get())
        f->setTextWithoutNotify("");
    show(txtError, false);
    SetConfirmActive(false);
}

void AccountDeletePage3::OnInputChanged(const std::string &text) {
    // Judged on every change: "conf" shows the error and keeps confirm off, "confirm" hides it and
    // switches confirm on, and one more letter reverses both.
    const bool ok = AccountRecordReaders::IsConfirmWord(text);
    show(txtError, !ok);
    SetConfirmActive(ok);
}

void AccountDeletePage3::OnConfirm() {
    if (IsConfirmActive())
        openPage(UIPageId::AccountDeletePage4);
}

// Has no condition of its own: this page never calls SetConfirmActive, so its flag keeps the
// initial true. Without a cloud save manager the press does nothing.
void AccountDeletePage4::OnConfirm() {
    if (auto *c = CloudSaveManager::Instance())
        c->DeleteCloudSave();
}

} // namespace AppLogic
