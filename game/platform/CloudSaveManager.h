#pragma once
// Login and cloud save as the launch sees them. Until the platform services are built, login answers as a
// guest with a user id made on this device the first time and kept in the player's settings, so the user
// id never changes and no cloud download happens. A failed guest login is tried three more times before
// the failure action runs; the failure pop-up is kept as a request whose buttons are Confirm and Cancel.
#include "game/platform/SdkAppTypes.h"

#include "engine/async/TaskOwner.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
template <class T> class Task;
}

namespace AppLogic {

// One login attempt's answer: a user id, or an error.
struct LoginAnswer {
    std::optional<std::string> UserId;
    ErrorResp Error;
};

struct FailurePopupRequest {
    std::string TitleIdt = "SDK_Warning_01";
    std::string DescIdt;
    std::string ErrorText;
    std::string ConfirmIdt;
    std::string CancelIdt;
    std::function<void()> OnConfirm;
    std::function<void()> OnCancel;
};

class CloudSaveManager {
public:
    CloudSaveManager() = default;
    CloudSaveManager(const CloudSaveManager &) = delete;
    CloudSaveManager &operator=(const CloudSaveManager &) = delete;

    static constexpr const char *kUserIdKey = "CloudSaveManager.UserId";
    static constexpr const char *kLoginTypeKey = "CurrentLoginThirdType";

    bool IsGameBoostLoginSuccess = false;
    bool IsQueryBindEnd = false;
    bool IsUserIdChanged = false;
    bool IsDownloadingCloudSave = false;
    std::string UserId;

    // Answers one attempt; the guest answer unless a test replaced it.
    std::function<LoginAnswer(int attempt)> LoginResponder;

    void Login(std::function<void()> onSuccess, std::function<void(const ErrorResp &)> onFailure);
    void DownloadCloudSave(std::function<void(bool isUseCloudSave)> onChoice, bool isUseOldUserId);
    void StartAutoUploadCloudSave();
    bool IsAutoUploadStarted() const { return autoUpload_; }
    // The stored login type: 0 is a guest.
    int StoredLoginType() const;

    void ShowFailurePopup(const std::string &descIdt, std::function<void()> onConfirm, std::function<void()> onCancel,
                          const std::string &errorText, const std::string &confirmIdt, const std::string &cancelIdt);
    const std::optional<FailurePopupRequest> &FailurePopup() const { return popup_; }
    // The pop-up's buttons: each closes it, then runs its action.
    void ConfirmFailurePopup();
    void CancelFailurePopup();

private:
    void attempt(int n, std::function<void()> onSuccess, std::function<void(const ErrorResp &)> onFailure);
    engine::Task<void> answerLogin(int n, std::function<void()> onSuccess,
                                   std::function<void(const ErrorResp &)> onFailure);
    engine::Task<void> answerDownload(std::function<void(bool)> onChoice);
    LoginAnswer guestAnswer();

    bool autoUpload_ = false;
    // Answers come on a later frame; none arrives once the manager is gone.
    engine::TaskOwner tasks_;
    std::optional<FailurePopupRequest> popup_;
};

} // namespace AppLogic
