/*
 * Logs the player in, binds third-party accounts, and uploads, downloads or deletes the cloud copy
 * of the save. A third-party login queries its binding and binds if needed; uploads and downloads
 * wait in routines until IsGameBoostLoginSuccess is set and no query runs. The stored UserId names
 * the account the local save belongs to, NewUserId the one that logged in, and uploads are skipped
 * while they differ; ApplyUserIdChange makes them equal. SDK answers come back to methods that
 * read callbacks and flags from members, so those must be set before the request goes out.
 */
#include "game/platform/CloudSaveManager.h"

#include "game/framework/boot/ILaunchPage.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/platform/AnalyticsManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/prefs/GameSettingsPrefs.h"
#include "game/platform/PlatformPorts.h"
#include "game/platform/SdkAppManager.h"
#include "game/platform/SdkConfig.h"
#include "game/record/CloudCopy.h"
#include "game/record/RecordManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"

#include <charconv>

namespace AppLogic {

using Nerith::Framework::GameSettingsPrefs;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::RecordManager;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;
namespace UiUtility = Nerith::Framework::UiUtility;

namespace {

// These names are the keys under which the values lie in the player's prefs. Changing one makes
// the stored value unreachable: a renamed UserId key would read as "", and the local save would no
// longer match its account.
constexpr const char *kUserIdKey = "UserId";
constexpr const char *kThirdIdKey = "ThirdId";
constexpr const char *kLoginTypeKey = "CurrentLoginThirdType";
constexpr const char *kVersionKey = "CloudSaveVersion";
constexpr const char *kLastTimeKey = "LastCloudSaveTime";
// A login whose ids are no valid text fails with this code; nothing of it is stored.
constexpr const char *kBadIdCode = "-20";

// No value means the prefs were not read yet, which differs from a stored time of 0.
struct LastTimeCache {
    std::optional<std::int64_t> value;
};

std::optional<std::int64_t> &lastTimeCache() {
    return engine::service<LastTimeCache>().value;
}

// Walks the text one code point at a time: the lead byte gives the number of following bytes, its
// payload bits and the smallest value that length may encode. For E2 82 AC, cp goes 0x02, 0x82,
// 0x20AC, which is above the minimum 0x800 and passes. Empty text is valid.
bool validUtf8(const std::string &s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t cp = c, min = 0;
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xE0) == 0xC0)
            extra = 1, cp = c & 0x1F, min = 0x80;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, cp = c & 0x0F, min = 0x800;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, cp = c & 0x07, min = 0x10000;
        else
            return false;
        // Checked before the loop reads ahead: with 2 bytes left and a lead byte that needs 2
        // more, 2 <= 2 refuses the cut-off sequence.
        if (s.size() - i <= static_cast<std::size_t>(extra))
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses overlong forms, values past the Unicode range and surrogates. C0 80 decodes to
        // 0, below the two-byte minimum 0x80, so it fails here although its bits are well formed.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Ids go to the log only with the debug option; tokens never.
std::string shown(const std::string &id) {
    // Starts as false so that a failing lookup hides the id instead of printing it.
    bool debug = false;
    try {
        debug = Nerith::Framework::DebugRoadsOpen();
    } catch (const std::exception &) {
        // No build settings: a log line never fails for it.
    }
    return debug ? id : std::string("<hidden>");
}

void openWaitingPage() {
    PlatformPorts().OpenNetWorkWaitingPage(CloudSaveManager::kWaitingPageSeconds);
}

void closeWaitingPage() {
    PlatformPorts().CloseNetWorkWaitingPage();
}

// Title, content and button arguments are text keys, looked up here, not finished text. An empty
// cancel key leaves CancelText as the info struct made it.
void openDialog(const std::string &title, const std::string &content, const std::string &confirm,
                const std::string &cancel = {}, std::function<void()> onConfirm = {},
                std::function<void()> onCancel = {}) {
    MessageDialogInfo info;
    info.TitleType = TitleIconType::None;
    info.Title = UiUtility::GetText(title);
    info.Content = UiUtility::GetText(content);
    info.ConfirmText = UiUtility::GetText(confirm);
    if (!cancel.empty())
        info.CancelText = UiUtility::GetText(cancel);
    info.IsShowCancel = false;
    info.OnConfirm = std::move(onConfirm);
    info.OnCancel = std::move(onCancel);
    PlatformPorts().OpenMessageDialogPage(info);
}

// The hook may be unset; then no guide counts as running and uploads are not held back.
bool guideRunning() {
    return UIManager::IsGuideRunning && UIManager::IsGuideRunning();
}

} // namespace

namespace {
CloudSaveManager *s_cloudSaveManager = nullptr;
} // namespace

CloudSaveManager *CloudSaveManager::Instance() { return s_cloudSaveManager; }

CloudSaveManager::CloudSaveManager() {
    s_cloudSaveManager = this;
    // The game's reports; tests put recorders in their place.
    Analytics.OnGuestLoginFailure = [](const ErrorResp &e) { AnalyticsManager::OnGuestLoginFailure(e.errCode, e.errMsg); };
    Analytics.OnSign = [](const std::string &signType, int signResult, const std::string &guestUid,
                          const std::string &newId) { AnalyticsManager::OnSign(signType, signResult, guestUid, newId); };
}

CloudSaveManager::~CloudSaveManager() {
    tasks_.cancel();
    // Cleared only while it still points here, so destroying an older manager does not hide a
    // newer one.
    if (s_cloudSaveManager == this)
        s_cloudSaveManager = nullptr;
}

// --- Identity.

std::string CloudSaveManager::UserId() const {
    return StoredUserId();
}
std::string CloudSaveManager::StoredUserId() {
    // Read from the prefs on each call, so a change made by SetUserId is seen at once by the
    // upload check and the log lines.
    return GameSettingsPrefs::GetString(kUserIdKey, "");
}
void CloudSaveManager::SetUserId(const std::string &id) {
    GameSettingsPrefs::SetString(kUserIdKey, id);
}
std::string CloudSaveManager::ThirdId() const {
    return GameSettingsPrefs::GetString(kThirdIdKey, "");
}
void CloudSaveManager::SetThirdId(const std::string &id) {
    GameSettingsPrefs::SetString(kThirdIdKey, id);
}

LoginThirdType CloudSaveManager::CurrentLoginThirdType() {
    // The prefs are read on the first call only; after that the member answers, which is why a
    // change has to go through SetCurrentLoginThirdType.
    if (!_loginType)
        _loginType = GetLoginThirdTypeByNum(GameSettingsPrefs::GetInt(kLoginTypeKey, 0));
    return *_loginType;
}

void CloudSaveManager::SetCurrentLoginThirdType(LoginThirdType type) {
    // Member and prefs are written together: the member serves this run, the prefs choose the
    // provider Login uses at the next start.
    _loginType = type;
    GameSettingsPrefs::SetInt(kLoginTypeKey, static_cast<int>(type));
}

bool CloudSaveManager::IsUserIdChanged() const {
    // Also true before any login has answered, when NewUserId holds nothing, so an upload cannot
    // run on an unknown account. With "7" stored it is false only once a login or binding also
    // gives "7".
    return !NewUserId || UserId() != *NewUserId;
}

void CloudSaveManager::ApplyUserIdChange() {
    // Declares the local save to belong to the account that logged in. From then on uploads pass
    // the IsUserIdChanged check and may replace that account's copy, so call it only when the
    // choice between the two saves is made.
    SetUserId(NewUserId.value_or(""));
}

std::string CloudSaveManager::GetSignTypeString(LoginThirdType type) {
    switch (type) {
    case LoginThirdType::Google:
        return "Google";
    case LoginThirdType::Facebook:
        return "Facebook";
    case LoginThirdType::Apple:
        return "Apple";
    default:
        return "Unknown";
    }
}

LoginThirdType CloudSaveManager::GetLoginThirdTypeByNum(int num) {
    // The number is not checked. One that matches no named type survives the cast and reaches the
    // guest fallback after the switch in Login, or simply matches no binding entry.
    return static_cast<LoginThirdType>(num);
}

// --- Login.

void CloudSaveManager::Login(Action onLoginSuccess, ErrorAction onLoginFailure) {
    // The stored type picks the provider, so a player who once logged in with a third party comes
    // back to it without choosing again. These logins pass isManual as false, since no button was
    // pressed.
    switch (CurrentLoginThirdType()) {
    case LoginThirdType::None:
        LoginGuest(std::move(onLoginSuccess), std::move(onLoginFailure));
        return;
    case LoginThirdType::Google:
        LoginGoogle(std::move(onLoginSuccess), std::move(onLoginFailure), false);
        return;
    case LoginThirdType::Facebook:
        LoginFacebook(std::move(onLoginSuccess), std::move(onLoginFailure));
        return;
    case LoginThirdType::Apple:
        LoginApple(std::move(onLoginSuccess), std::move(onLoginFailure), false);
        return;
    }
    // Reached when the stored number fits none of the cases. The guest login still gives the
    // player ids; the stored type is left unchanged.
    engine::logWarning("CloudSaveManager, Login, 未知的登录类型: " +
                       std::to_string(static_cast<int>(CurrentLoginThirdType())) + "，使用游客登录");
    LoginGuest(std::move(onLoginSuccess), std::move(onLoginFailure));
}

void CloudSaveManager::LoginGuest(Action onLoginSuccess, ErrorAction onLoginFailure) {
    // Kept in members because the retry after a failure passes them on again. A second call before
    // the first has answered replaces them, and the first caller is then not told.
    _guestSuccess = std::move(onLoginSuccess);
    _guestFailure = std::move(onLoginFailure);
    SdkAppManager::InitLogin(guard([this](const LoginResp &r) { OnGuestLoginSuccess(r); }),
                             guard([this](const ErrorResp &e) { OnGuestLoginFailure(e); }));
}

void CloudSaveManager::LoginGoogle(Action onLoginSuccess, ErrorAction onLoginFailure, bool isManual) {
    _thirdSuccess = std::move(onLoginSuccess);
    _thirdFailure = std::move(onLoginFailure);
    // Set before the request, because the binding query that follows a successful login reads it
    // to decide whether BindOn shows the waiting page.
    _isManualBind = isManual;
    SdkAppManager::LoginGoogle(guard([this](const LoginResp &r) { OnThirdLoginSuccess(LoginThirdType::Google, r); }),
                               guard([this](const ErrorResp &e) { OnThirdLoginFailure(LoginThirdType::Google, e); }));
}

void CloudSaveManager::LoginFacebook(Action onLoginSuccess, ErrorAction onLoginFailure) {
    _thirdSuccess = std::move(onLoginSuccess);
    _thirdFailure = std::move(onLoginFailure);
    SdkAppManager::LoginFacebook(
        guard([this](const LoginResp &r) { OnThirdLoginSuccess(LoginThirdType::Facebook, r); }),
        guard([this](const ErrorResp &e) { OnThirdLoginFailure(LoginThirdType::Facebook, e); }));
}

void CloudSaveManager::LoginApple(Action onLoginSuccess, ErrorAction onLoginFailure, bool isManual) {
    _thirdSuccess = std::move(onLoginSuccess);
    _thirdFailure = std::move(onLoginFailure);
    _isManualBind = isManual;
    SdkAppManager::LoginApple(guard([this](const LoginResp &r) { OnThirdLoginSuccess(LoginThirdType::Apple, r); }),
                              guard([this](const ErrorResp &e) { OnThirdLoginFailure(LoginThirdType::Apple, e); }));
}

bool CloudSaveManager::TakeLoginResult(const LoginResp &r) {
    // The ids are checked before the first one is stored, so a bad answer leaves the previous
    // login's state whole instead of mixing two accounts.
    if (!validUtf8(r.Uid) || !validUtf8(r.UserId) || !validUtf8(r.ThirdId))
        return false;
    Uid = r.Uid;
    // Goes to NewUserId and not to the stored UserId: the local save may still belong to another
    // account, and the difference is what holds uploads back until the player's save is settled.
    NewUserId = r.UserId;
    SetThirdId(r.ThirdId);
    LoginToken = r.Token;
    LoginTime = r.LoginTime;
    engine::logInfo("CloudSaveManager, 登录成功 Uid:" + shown(Uid) + " UserId:" + shown(UserId()) +
                    " NewUserId:" + shown(*NewUserId) + " ThirdId:" + shown(ThirdId()));
    return true;
}

void CloudSaveManager::OnGuestLoginSuccess(const LoginResp &r) {
    // Unusable ids take the ordinary failure path, so they are retried, counted and reported like
    // a failed request.
    if (!TakeLoginResult(r)) {
        OnGuestLoginFailure({kBadIdCode, "login ids are no valid text"});
        return;
    }
    IsGuessLoginSuccess = true;
    // The UI manager may not exist, and each page is touched only when open; the login result does
    // not depend on either.
    if (auto *ui = UIManager::Instance()) {
        if (ui->IsPageOpen(UIPageId::SDKOperationPopPage))
            ui->ClosePage(UIPageId::SDKOperationPopPage, true);
        if (ui->IsPageOpen(UIPageId::AppLaunchPage))
            if (auto *page = dynamic_cast<NxGame::GameApp::ILaunchPage *>(ui->GetPage(UIPageId::AppLaunchPage)))
                page->SetUserId(UserId());
    }
    // Called through a copy, since the callback may start another login, which would replace
    // _guestSuccess while it is still running.
    if (auto fn = _guestSuccess)
        fn();
}

void CloudSaveManager::OnGuestLoginFailure(const ErrorResp &e) {
    // The count is compared before it is raised. From 0 with a limit of 2, the failures at 0, 1
    // and 2 start a retry and the fourth one resets the count and reaches the caller. Third-party
    // logins use the same count.
    if (_loginFailureCount <= _maxLoginFailureCount) {
        ++_loginFailureCount;
        LoginGuest(_guestSuccess, _guestFailure);
        engine::logWarning("CloudSaveManager, OnGuestLoginFailure, Sdk游客登录超时自动重试次数" +
                           std::to_string(_loginFailureCount));
    } else {
        _loginFailureCount = 0;
        if (auto fn = _guestFailure)
            fn(e);
    }
    // Reports each failure, including those that were answered with a retry, whereas the caller's
    // callback hears only of the last.
    if (Analytics.OnGuestLoginFailure)
        Analytics.OnGuestLoginFailure(e);
    engine::logWarning("CloudSaveManager, OnGuestLoginFailure, 游客注册失败" + e.errCode + e.errMsg);
}

void CloudSaveManager::OnThirdLoginSuccess(LoginThirdType type, const LoginResp &r) {
    if (!TakeLoginResult(r)) {
        OnThirdLoginFailure(type, {kBadIdCode, "login ids are no valid text"});
        return;
    }
    // Has to come before the query: its answer is matched against the current login type, and the
    // old type would pick another provider's binding or none.
    SetCurrentLoginThirdType(type);
    IsThirdLoginSuccess = true;
    // Started before the success callback, so a download begun in that callback finds the query
    // running and waits for its answer, which may still change NewUserId.
    QueryThirdBinding({}, {}, _isManualBind);
    if (auto fn = _thirdSuccess)
        fn();
}

void CloudSaveManager::OnThirdLoginFailure(LoginThirdType type, const ErrorResp &e) {
    engine::logWarning("CloudSaveManager, OnThirdLoginFailure, " + e.errCode + e.errMsg);
    // Same counting as for guests. The stored callbacks and manual flag are handed on again, so
    // the retry ends as the first attempt would have.
    if (_loginFailureCount <= _maxLoginFailureCount) {
        ++_loginFailureCount;
        // The retry repeats this provider's login, whatever type is stored.
        switch (type) {
        case LoginThirdType::Google:
            LoginGoogle(_thirdSuccess, _thirdFailure, _isManualBind);
            break;
        case LoginThirdType::Apple:
            LoginApple(_thirdSuccess, _thirdFailure, _isManualBind);
            break;
        default:
            LoginFacebook(_thirdSuccess, _thirdFailure);
            break;
        }
        engine::logWarning("CloudSaveManager, OnThirdLoginFailure, Sdk第三方登录超时自动重试次数" +
                           std::to_string(_loginFailureCount));
    } else {
        _loginFailureCount = 0;
        if (auto fn = _thirdFailure)
            fn(e);
    }
}

// --- Binding.

void CloudSaveManager::QueryThirdBinding(Action onQuerySuccess, ErrorAction onQueryFailure, bool isManual) {
    engine::logInfo("CloudSaveManager, QueryThirdBinding, ThirdId:" + shown(ThirdId()));
    // Holds uploads and downloads back until an answer comes; both the success and the failure
    // method have to clear it, or those routines would wait without end.
    _isQueryingBinding = true;
    _querySuccess = std::move(onQuerySuccess);
    _queryFailure = std::move(onQueryFailure);
    _isManualBind = isManual;
    SdkAppManager::QueryBinding("2", ThirdId(),
                                guard([this](const LoginBindQueryResp &q) { OnQueryThirdBindingSuccess(q); }),
                                guard([this](const ErrorResp &e) { OnQueryThirdBindingFailure(e); }));
}

void CloudSaveManager::QueryAndBind(bool isManual) {
    _isManualBind = isManual;
    // Passes empty callbacks, which replace those of an earlier query; the result shows in the
    // flags, the bind event and the popups.
    QueryThirdBinding({}, {}, isManual);
}

void CloudSaveManager::OnQueryThirdBindingSuccess(LoginBindQueryResp q) {
    // The copy's own result fields are reset, so the verdict rests on the bind list alone and not
    // on what the answer claimed for itself.
    q.IsBind = false;
    q.Uid.clear();
    q.ThirdId.clear();
    q.ThirdType = "0";
    const auto type = CurrentLoginThirdType();
    for (const auto &entry : q.BindList) {
        if (GetLoginThirdTypeByNum(entry.third_type) != type)
            continue;
        if (!validUtf8(entry.userid) || !validUtf8(entry.uid) || !validUtf8(entry.third_id)) {
            // Not a usable binding: treated as none, and never stored.
            engine::logWarning("CloudSaveManager, OnQueryThirdBindingSuccess, 绑定数据无效");
            break;
        }
        q.Uid = entry.uid;
        q.ThirdId = entry.third_id;
        // The account's own id replaces the one from the login, even when the binding names
        // another device. A later download then asks for that account's copy, and uploads stop if
        // the stored id differs.
        NewUserId = entry.userid;
        engine::logInfo("CloudSaveManager, OnQueryThirdBindingSuccess, 找到绑定 uid:" + shown(q.Uid));
        break;
    }
    // Bound only when the binding of this type names this device.
    q.IsBind = !Uid.empty() && Uid == q.Uid;
    engine::logInfo("CloudSaveManager, OnQueryThirdBindingSuccess, NewUserId:" + shown(NewUserId.value_or("")) +
                    " uid:" + shown(q.Uid) + " IsBind:" + (q.IsBind ? "true" : "false") +
                    " ThirdType:" + std::to_string(static_cast<int>(type)) + " ThirdId:" + shown(q.ThirdId));
    // With Uid "A", an entry for "A" is already bound, while an entry for "B", an unusable entry
    // or no entry at all leads to BindOn.
    if (q.IsBind) {
        if (Analytics.OnSign)
            Analytics.OnSign(GetSignTypeString(type), 2, UserId(), UserId());
        // Ends like a fresh bind, so listeners get LoginThirdBindEvent whether the binding was old
        // or new.
        OnBindOnSuccess();
    } else {
        BindOn(_isManualBind);
    }
    // The query counts as over once it is answered; a bind started above may still be under way,
    // and uploads and downloads do not wait for it.
    IsQueryBindEnd = true;
    _isQueryingBinding = false;
    if (auto fn = _querySuccess)
        fn();
}

void CloudSaveManager::OnQueryThirdBindingFailure(const ErrorResp &e) {
    engine::logWarning("CloudSaveManager, OnQueryThirdBindingFailure, 绑定查询失败" + e.errCode + e.errMsg);
    // A failed query is over too: without this the routines waiting on _isQueryingBinding would
    // never go on, and the auto upload would stay off.
    IsQueryBindEnd = true;
    _isQueryingBinding = false;
    if (auto fn = _queryFailure)
        fn(e);
    // Confirm repeats the query that failed.
    ShowFailurePopup("SDK_Binding_Failed", guard([this] {
                         // Gives the binding that may follow the repeated query its full number of
                         // retries again.
                         _bindFailureCount = 0;
                         QueryThirdBinding(_querySuccess, _queryFailure, _isManualBind);
                     }),
                     {}, e.errCode + "-QueryThird-" + e.errMsg, "", "");
}

void CloudSaveManager::BindOn(bool isManual) {
    _isManualBind = isManual;
    // Only a bind the player asked for blocks the screen; one that follows an automatic login runs
    // unseen.
    if (isManual)
        openWaitingPage();
    SdkAppManager::BindOn(Uid, ThirdId(), static_cast<int>(CurrentLoginThirdType()),
                          guard([this] { OnBindOnSuccess(); }),
                          guard([this](const ErrorResp &e) { OnBindOnFailure(e); }));
}

void CloudSaveManager::BindChange() {
    // Sends the same ids as BindOn but asks to change the binding. Success shares OnBindOnSuccess,
    // while failure has its own method so that the retry repeats the change and not a plain bind.
    SdkAppManager::BindChange(Uid, ThirdId(), static_cast<int>(CurrentLoginThirdType()),
                              guard([this] { OnBindOnSuccess(); }),
                              guard([this](const ErrorResp &e) { OnChangeBindFailure(e); }));
}

void CloudSaveManager::OnBindOnSuccess() {
    if (_isManualBind)
        closeWaitingPage();
    // Common end of BindOn, BindChange and a query that found this device bound. The flag is set
    // before the event goes out, so a listener that reads it sees the new state.
    IsThirdBindSuccess = true;
    if (Analytics.OnSign)
        Analytics.OnSign(GetSignTypeString(CurrentLoginThirdType()), 1, UserId(), NewUserId.value_or(""));
    Nerith::Framework::EventBus::Global().Publish(LoginThirdBindEvent{});
}

void CloudSaveManager::OnBindOnFailure(const ErrorResp &e) {
    // Closed before the retry, because a manual BindOn opens the page again for itself; the last
    // failure then leaves no page behind the popup.
    if (_isManualBind)
        closeWaitingPage();
    // Compared before it is raised: from 0 with a limit of 2, three retries follow, and the fourth
    // failure reports the result 0 and opens the popup. The count is shared with BindChange.
    if (_bindFailureCount <= _maxBindFailureCount) {
        ++_bindFailureCount;
        BindOn(_isManualBind);
        engine::logWarning("CloudSaveManager, OnBindOnFailure, Sdk绑定重试次数" + std::to_string(_bindFailureCount));
        return;
    }
    if (Analytics.OnSign)
        Analytics.OnSign(GetSignTypeString(CurrentLoginThirdType()), 0, UserId(), UserId());
    ShowFailurePopup("SDK_Binding_Failed", guard([this] {
                         // Without the reset the count would still be past the limit, and the next
                         // failure would open the popup at once with no retry.
                         _bindFailureCount = 0;
                         // Repeated as not manual, so this attempt and its own retries show no
                         // waiting page.
                         BindOn(false);
                     }),
                     {}, e.errCode + e.errMsg, "", "");
}

void CloudSaveManager::OnChangeBindFailure(const ErrorResp &e) {
    // Mirrors OnBindOnFailure on the same count, without a waiting page to close, as BindChange
    // opens none.
    if (_bindFailureCount <= _maxBindFailureCount) {
        ++_bindFailureCount;
        BindChange();
        engine::logWarning("CloudSaveManager, OnChangeBindFailure, Sdk绑定重试次数" +
                           std::to_string(_bindFailureCount));
        return;
    }
    if (Analytics.OnSign)
        Analytics.OnSign(GetSignTypeString(CurrentLoginThirdType()), 0, UserId(), UserId());
    ShowFailurePopup("SDK_Binding_Failed", guard([this] {
                         _bindFailureCount = 0;
                         BindChange();
                     }),
                     {}, e.errCode + e.errMsg, "", "");
}

void CloudSaveManager::ShowFailurePopup(const std::string &errorKey, Action onConfirm, Action onCancel,
                                        const std::string &errString, const std::string &textConfirm,
                                        const std::string &textCancel) {
    SDKOperationPopInfo info;
    info.Title = UiUtility::GetText("SDK_Warning_01");
    info.Desc = UiUtility::GetText(errorKey);
    // Shown as it is, unlike the other texts, which are looked up by key; it carries the SDK's
    // code and message.
    info.ErrDesc = errString;
    // An empty argument picks the standard retry and end buttons, which is why callers here pass
    // "" for both.
    info.ConfirmText = UiUtility::GetText(textConfirm.empty() ? "SDK_Button_Retry" : textConfirm);
    info.CancelText = UiUtility::GetText(textCancel.empty() ? "SDK_Button_End" : textCancel);
    info.onConfirmCallback = std::move(onConfirm);
    info.onCancelCallback = std::move(onCancel);
    engine::logWarning("CloudSaveManager, ShowFailurePopup, " + errorKey + " " + errString);
    PlatformPorts().OpenSDKOperationPopPage(info);
}

// --- Cloud save settings.

std::string CloudSaveManager::CloudSaveVersion() {
    // "-1" stands for no version stored, the same text that a finished deletion writes back.
    return GameSettingsPrefs::GetString(kVersionKey, "-1");
}

void CloudSaveManager::SetCloudSaveVersion(const std::string &version) {
    GameSettingsPrefs::SetString(kVersionKey, version);
}

std::int64_t CloudSaveManager::LastCloudSaveTime() {
    auto &cache = lastTimeCache();
    if (!cache) {
        std::string text = GameSettingsPrefs::GetString(kLastTimeKey, "0");
        std::int64_t v = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be a number: "1700000000" is taken, while "17x", an empty text or a
        // value too large for 64 bits gives 0. The result is cached, so the text is parsed once.
        cache = (ec == std::errc() && p == text.data() + text.size()) ? v : 0;
    }
    return *cache;
}

void CloudSaveManager::SetLastCloudSaveTime(std::int64_t seconds) {
    // The cache is set along with the prefs, or LastCloudSaveTime would go on returning the time
    // it read first.
    lastTimeCache() = seconds;
    GameSettingsPrefs::SetString(kLastTimeKey, std::to_string(seconds));
}

// --- Upload.

void CloudSaveManager::StartAutoUploadCloudSave() {
    // A second start must do nothing: two loops would each fire at their own moments and upload
    // about twice as often.
    if (_isAutoUploadStarted)
        return;
    _isAutoUploadStarted = true;
    routines_.start(AutoUploadLoop());
}

engine::Routine CloudSaveManager::AutoUploadLoop() {
    for (;;) {
        // Waits before the first check, so nothing is uploaded until one interval after the start.
        co_await engine::wait::seconds(kAutoUploadInterval);
        // A tick that finds a login missing, a transfer, deletion or query running, or a guide
        // open is dropped, not queued; the next chance comes a full interval later.
        if (IsGameBoostLoginSuccess && !_isQueryingBinding && !IsUploadingCloudSave && !IsDownloadingCloudSave &&
            !_isDeletingCloudSave && !guideRunning())
            UploadCloudSave(false);
    }
}

void CloudSaveManager::UploadCloudSave(bool isManual) {
    // Returns at once. The checks and the request happen in the routine, so a caller learns the
    // outcome from the event, the dialog or IsUploadingCloudSave.
    routines_.start(UploadRoutine(isManual));
}

engine::Routine CloudSaveManager::UploadRoutine(bool isManual) {
    auto loggedIn = [this] { return IsGameBoostLoginSuccess; };
    // No time limit: an upload asked for before login stays pending and goes out once both
    // conditions hold.
    co_await engine::wait::until(loggedIn);
    auto queryOver = [this] { return !_isQueryingBinding; };
    co_await engine::wait::until(queryOver);
    // Tested after the waits, since several uploads can wait together. No wait lies between this
    // test and setting the flag, so the first to go on sends and the others stop here.
    if (IsUploadingCloudSave) {
        engine::logWarning("CloudSaveManager, UploadCloudSave, 正在上传云存档中，避免重复上传");
        co_return;
    }
    if (IsUserIdChanged()) {
        // The local save is not this account's yet: it must not overwrite the account's copy.
        engine::logWarning("CloudSaveManager, UploadCloudSave, 存档不属于当前账号，跳过上传");
        co_return;
    }
    // Fetched after the waits, so the copy holds the state at sending and not at the time of the
    // call.
    auto record = RecordManager::CurrentRecord();
    if (!record) {
        engine::logWarning("CloudSaveManager, UploadCloudSave, 没有存档");
        co_return;
    }
    auto bytes = Nerith::Framework::RecordHelper::SerializeGameRecord(*record);
    // The record is bytes but travels as text; OnDownloadCloudSaveSuccess undoes both steps in
    // reverse, decoding first and reading the record after.
    std::string gameData = engine::crypto::base64Encode(
        std::span<const std::byte>(reinterpret_cast<const std::byte *>(bytes.data()), bytes.size()));
    _isManualUpload = isManual;
    IsUploadingCloudSave = true;
    if (isManual)
        openWaitingPage();
    // Stamped from the current time and stored before the request, so the version sent is the
    // version kept in the prefs.
    SetCloudSaveVersion(std::to_string(Nerith::Framework::AppTimeUtil::GetTimeStampNow()));
    engine::logWarning("CloudSaveManager, UploadCloudSave, CloudSaveVersion:" + CloudSaveVersion());
    SdkAppManager::UploadCloudSaveThird(CloudSaveVersion(), Uid, UserId(), gameData,
                                        guard([this](const CloudSaveDataResp &r) { OnUploadCloudSaveThirdSuccess(r); }),
                                        guard([this](const ErrorResp &e) { OnUploadCloudSaveFailure(e); }));
}

void CloudSaveManager::OnUploadCloudSaveThirdSuccess(const CloudSaveDataResp &r) {
    // Cleared before the event is published, so a listener may ask for a new upload without being
    // turned away as a duplicate.
    IsUploadingCloudSave = false;
    SetLastCloudSaveTime(r.LastTime);
    Nerith::Framework::EventBus::Global().Publish(UploadCloudSaveSuccessEvent{});
    // An automatic upload ends without any page; only one the player started has a waiting page to
    // close and a result to show.
    if (_isManualUpload) {
        closeWaitingPage();
        openDialog("SDK_Cloud_Save_File", "SDK_Upload_Successful", "General_Confirm");
        _isManualUpload = false;
    }
}

void CloudSaveManager::OnUploadCloudSaveFailure(const ErrorResp &e) {
    engine::logWarning("CloudSaveManager, OnUploadCloudSaveFailure, 云存档上传失败" + e.errCode + e.errMsg);
    IsUploadingCloudSave = false;
    // After an automatic upload the log line is the only trace, and a later tick tries again. A
    // manual one offers a retry, which starts as manual and so opens the waiting page anew.
    if (_isManualUpload) {
        closeWaitingPage();
        _isManualUpload = false;
        ShowFailurePopup(
            "SDK_Failed_Desc_02", guard([this] { UploadCloudSave(true); }), [] {}, e.errCode + e.errMsg, "", "");
    }
}

// --- Download.

void CloudSaveManager::DownloadCloudSave(std::function<void(bool)> onChooseCloudSave, bool isUseOldUserId) {
    _onChooseCloudSave = std::move(onChooseCloudSave);
    // Set here and not in the routine, so the auto upload stays off while the download is still
    // waiting for the login.
    IsDownloadingCloudSave = true;
    _isUseOldUserId = isUseOldUserId;
    // The old id asks for the copy of the account the local save belongs to, the new one for that
    // of the account just logged in. The id is chosen now, so a change during the wait does not
    // redirect the request.
    routines_.start(DownloadRoutine(isUseOldUserId ? UserId() : NewUserId.value_or("")));
}

engine::Routine CloudSaveManager::DownloadRoutine(std::string userId) {
    auto loggedIn = [this] { return IsGameBoostLoginSuccess; };
    co_await engine::wait::until(loggedIn);
    auto queryOver = [this] { return !_isQueryingBinding; };
    co_await engine::wait::until(queryOver);
    engine::logInfo("CloudSaveManager, DownloadCloudSave, Uid:" + shown(Uid) + " UserId:" + shown(userId) +
                    " ThirdId:" + shown(ThirdId()));
    // A stored third-party type asks with 2, a guest with 1.
    int type = CurrentLoginThirdType() != LoginThirdType::None ? 2 : 1;
    SdkAppManager::DownloadCloudSaveThird(Uid, userId, ThirdId(), type,
                                          guard([this](const CloudSaveDataResp &r) { OnDownloadCloudSaveSuccess(r); }),
                                          guard([this](const ErrorResp &e) { OnDownloadCloudSaveFailed(e); }));
}

void CloudSaveManager::KeepLocalSave() {
    // Shared end of the paths that stay with the local save; the flag falls before the callback,
    // which gets false for "cloud copy not used". The stored UserId is not touched here, so
    // callers that settle the ownership apply it first.
    IsDownloadingCloudSave = false;
    if (auto fn = _onChooseCloudSave)
        fn(false);
}

void CloudSaveManager::OnDownloadCloudSaveSuccess(const CloudSaveDataResp &r) {
    engine::logInfo("CloudSaveManager, OnDownloadCloudSaveSuccess, Version:" + r.Version +
                    " CloudSaveVersion:" + CloudSaveVersion());
    // Copied out of the answer because the player chooses later, in a callback that takes this
    // string with it.
    const std::string version = r.Version;
    if (r.GameData.empty()) {
        // The account has no copy: the local save becomes its own.
        engine::logWarning("CloudSaveManager, OnDownloadCloudSaveSuccess, 云存档数据为空，使用本地存档");
        ApplyUserIdChange();
        KeepLocalSave();
        return;
    }
    SetLastCloudSaveTime(r.LastTime);
    Nerith::Framework::RecordHelper::CloudCopy copy;
    // Preset so that text that cannot be decoded has a reason for the log; a decoded copy brings
    // its own result instead.
    copy.refusal = "Base64";
    if (auto bytes = engine::crypto::base64Decode(r.GameData))
        copy = Nerith::Framework::RecordHelper::ReadCloudCopy(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size()));
    if (copy.empty) {
        // Taking it would replace the player's save with a new game: refused like an unreadable copy, and the
        // account's copy is left as it is.
        engine::logWarning(std::string("CloudSaveManager, OnDownloadCloudSaveSuccess, ") +
                           Nerith::Framework::RecordHelper::kEmptyCloudCopy + "; the local save is kept");
        KeepLocalSave();
        return;
    }
    if (!copy.record) {
        // The account's copy stays unread; keeping the stored id keeps it from being overwritten.
        engine::logWarning("CloudSaveManager, OnDownloadCloudSaveSuccess, 云存档数据解析失败，使用本地存档" + copy.refusal);
        KeepLocalSave();
        return;
    }
    auto &record = copy.record;
    // Leaves the stored id alone as well, so if it differs from the new one, uploads stay blocked
    // and the account's copy is not replaced.
    if (SdkAppManager::HasAlreadyLoginInOtherDevice()) {
        engine::logWarning("CloudSaveManager, OnDownloadCloudSaveSuccess, HasAlreadyLoginInOtherDevice，使用本地存档 ");
        KeepLocalSave();
        return;
    }
    // Shared by the page and the confirm callback, so the record lives until both are done with
    // it, and const because both look at the same object.
    auto cloud = std::make_shared<const GameRecord>(std::move(*record));
    IAccountSelectView *view = nullptr;
    // A hook that is set takes the place of the real page. Otherwise the opened page must
    // implement IAccountSelectView; if not, the cast gives null and the local save is kept.
    if (OpenAccountSelectPage)
        view = OpenAccountSelectPage();
    else if (auto *ui = UIManager::Instance())
        view = dynamic_cast<IAccountSelectView *>(ui->OpenPage(UIPageId::AccountSelectPage, true, false));
    if (!view) {
        engine::logWarning("CloudSaveManager, OnDownloadCloudSaveSuccess, 无法打开选择界面，使用本地存档");
        KeepLocalSave();
        return;
    }
    view->SetData(cloud, guard([this, cloud, version] { routines_.start(UseCloudRoutine(cloud, version)); }),
                  guard([this] {
                      // The player chose the local save, so it becomes the account's own. This
                      // goes before KeepLocalSave, whose callback may already ask for an upload
                      // that needs matching ids.
                      ApplyUserIdChange();
                      KeepLocalSave();
                  }));
}

engine::Routine CloudSaveManager::UseCloudRoutine(std::shared_ptr<const GameRecord> record, std::string version) {
    // Held by shared pointer, since the callback may run after this routine is gone and must still
    // have a valid flag to set.
    auto done = std::make_shared<bool>(false);
    // Refused by the record manager: version and user id stay as they were, so the save and the
    // account it is stored under still belong together.
    if (!RecordManager::UseCloudSave(*record, [done] { *done = true; })) {
        engine::logWarning("CloudSaveManager, UseCloudSave, 云存档校验失败，使用本地存档");
        KeepLocalSave();
        co_return;
    }
    // Written only after the copy was accepted. Doing it earlier would tie the old local save to
    // the new account if the copy were refused.
    SetCloudSaveVersion(version);
    ApplyUserIdChange();
    auto finished = [done] { return *done; };
    // Taking the copy may finish later than the call above; the caller hears true only once it is
    // complete, and IsDownloadingCloudSave keeps the auto upload away until then.
    co_await engine::wait::until(finished);
    IsDownloadingCloudSave = false;
    if (auto fn = _onChooseCloudSave)
        fn(true);
}

void CloudSaveManager::OnDownloadCloudSaveFailed(const ErrorResp &e) {
    engine::logWarning("CloudSaveManager, OnDownloadCloudSaveFailure, 云存档下载失败" + e.errCode + e.errMsg);
    // The download still counts as running while this popup is open, so no automatic upload can
    // slip in before the player decides. Confirm asks again with the same callback and the same
    // choice of id.
    ShowFailurePopup("SDK_Cloud_Retry_Or_Not",
                     guard([this] { DownloadCloudSave(_onChooseCloudSave, _isUseOldUserId); }), guard([this] {
                         // The account's copy was never seen: the stored id stays, so the next launch asks again.
                         engine::logWarning("CloudSaveManager, OnDownloadCloudSaveFailure, 放弃下载，保留本地存档");
                         KeepLocalSave();
                     }),
                     e.errCode + e.errMsg, "", "");
}

// --- Deletion.

void CloudSaveManager::DeleteCloudSave() {
    // Without a login nothing happens, not even a message, and the flag and waiting page are left
    // alone.
    if (!IsGameBoostLoginSuccess)
        return;
    // Keeps the auto upload from starting while the copy is being removed, which could put a new
    // one in its place.
    _isDeletingCloudSave = true;
    openWaitingPage();
    SdkAppManager::DeleteCloudSaveThird(Uid, UserId(),
                                        guard([this](const CloudSaveDataResp &) { OnDeleteCloudSaveThirdSuccess(); }),
                                        guard([this](const ErrorResp &e) { OnDeleteCloudSaveFailure(e); }));
}

void CloudSaveManager::OnDeleteCloudSaveThirdSuccess() {
    // Local data goes only after the cloud copy is gone, so a failed deletion costs the player
    // nothing here. The setters also refresh the cached time and login type, which would otherwise
    // outlive the cleared prefs.
    _isDeletingCloudSave = false;
    SetCloudSaveVersion("-1");
    SetLastCloudSaveTime(0);
    SetUserId("");
    SetThirdId("");
    SetCurrentLoginThirdType(LoginThirdType::None);
    closeWaitingPage();
    RecordManager::DeleteAllRecord();
    // Both buttons leave the game, so play does not go on in memory on top of the deleted records.
    auto quit = [] { SdkAppManager::ExitGame(); };
    openDialog("SDK_Reset_Successful", "SDK_Reset_SuccessfuL_Desc", "SDK_Exit_Game_Button", "SDK_Restart_Game_Button",
               quit, quit);
}

void CloudSaveManager::OnDeleteCloudSaveFailure(const ErrorResp &e) {
    engine::logWarning("CloudSaveManager, OnDeleteCloudSaveFailure, 云存档删除失败" + e.errCode + e.errMsg);
    // Ids, version and local records are still in place, so the repeated deletion asks for the
    // same account.
    _isDeletingCloudSave = false;
    closeWaitingPage();
    ShowFailurePopup(
        "SDK_Reset_Failed_Retry", guard([this] { DeleteCloudSave(); }), [] {}, e.errCode + e.errMsg, "", "");
}

} // namespace AppLogic
