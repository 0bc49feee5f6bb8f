#include "game/platform/CloudSaveManager.h"

#include "game/platform/AnalyticsManager.h"

#include "game/framework/boot/ILaunchPage.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIManager.h"

#include "engine/async/Task.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace AppLogic {

namespace {
constexpr int kGuestRetries = 3;
}

int CloudSaveManager::StoredLoginType() const {
    return engine::prefs::getInt(kLoginTypeKey, 0);
}

LoginAnswer CloudSaveManager::guestAnswer() {
    std::string id = engine::prefs::getString(kUserIdKey);
    if (id.empty())
        id = engine::newGuid().toString();
    return {id, {}};
}

void CloudSaveManager::Login(std::function<void()> onSuccess, std::function<void(const ErrorResp &)> onFailure) {
    attempt(0, std::move(onSuccess), std::move(onFailure));
}

void CloudSaveManager::attempt(int n, std::function<void()> onSuccess,
                               std::function<void(const ErrorResp &)> onFailure) {
    tasks_.start(&CloudSaveManager::answerLogin, this, n, std::move(onSuccess), std::move(onFailure)).forget();
}

engine::Task<void> CloudSaveManager::answerLogin(int n, std::function<void()> onSuccess,
                                                 std::function<void(const ErrorResp &)> onFailure) {
    // Answers arrive on a later frame, as a service's would.
    co_await engine::loop::switchToMainThread();
    LoginAnswer answer = LoginResponder ? LoginResponder(n) : guestAnswer();
    if (!answer.UserId) {
        AnalyticsManager::OnGuestLoginFailure(answer.Error.errCode, answer.Error.errMsg);
        if (n < kGuestRetries) {
            attempt(n + 1, std::move(onSuccess), std::move(onFailure));
            co_return;
        }
        if (onFailure)
            onFailure(answer.Error);
        co_return;
    }
    std::string stored = engine::prefs::getString(kUserIdKey);
    IsUserIdChanged = !stored.empty() && stored != *answer.UserId;
    UserId = *answer.UserId;
    engine::prefs::setString(kUserIdKey, UserId);
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        if (auto *page = dynamic_cast<NxGame::GameApp::ILaunchPage *>(
                ui->GetPage(Nerith::LightWeightUI::UIPageId::AppLaunchPage));
            page && ui->IsPageOpen(Nerith::LightWeightUI::UIPageId::AppLaunchPage))
            page->SetUserId(UserId);
    if (onSuccess)
        onSuccess();
}

void CloudSaveManager::DownloadCloudSave(std::function<void(bool)> onChoice, bool) {
    IsDownloadingCloudSave = true;
    tasks_.start(&CloudSaveManager::answerDownload, this, std::move(onChoice)).forget();
}

engine::Task<void> CloudSaveManager::answerDownload(std::function<void(bool)> onChoice) {
    // No cloud service yet: the cloud holds nothing, so the local save stays.
    co_await engine::loop::switchToMainThread();
    if (onChoice)
        onChoice(false);
    IsDownloadingCloudSave = false;
}

void CloudSaveManager::StartAutoUploadCloudSave() {
    autoUpload_ = true;
}

void CloudSaveManager::ShowFailurePopup(const std::string &descIdt, std::function<void()> onConfirm,
                                        std::function<void()> onCancel, const std::string &errorText,
                                        const std::string &confirmIdt, const std::string &cancelIdt) {
    FailurePopupRequest p;
    p.DescIdt = descIdt;
    p.ErrorText = errorText;
    p.ConfirmIdt = confirmIdt.empty() ? "SDK_Button_Retry" : confirmIdt;
    p.CancelIdt = cancelIdt.empty() ? "SDK_Button_End" : cancelIdt;
    p.OnConfirm = std::move(onConfirm);
    p.OnCancel = std::move(onCancel);
    engine::logWarning("CloudSaveManager: " + p.TitleIdt + " " + p.DescIdt + " " + p.ErrorText);
    popup_ = std::move(p);
}

void CloudSaveManager::ConfirmFailurePopup() {
    if (!popup_)
        return;
    auto fn = std::move(popup_->OnConfirm);
    popup_.reset();
    if (fn)
        fn();
}

void CloudSaveManager::CancelFailurePopup() {
    if (!popup_)
        return;
    auto fn = std::move(popup_->OnCancel);
    popup_.reset();
    if (fn)
        fn();
}

} // namespace AppLogic
