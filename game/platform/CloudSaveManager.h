#pragma once
// The game's layer over the app facade for login, account binding and the cloud save. Its state lives in
// memory and in the player's settings ("UserId", "ThirdId", "CurrentLoginThirdType", "CloudSaveVersion",
// "LastCloudSaveTime"); it has no sub-record in the save. Every facade answer arrives on the main thread;
// none reaches the manager once it is gone.
//
// An account's cloud copy is only ever overwritten by a save that belongs to it: the stored `UserId` takes
// the logged-in id only when its copy was adopted, when it has none, or when the player kept the local save
// on the choice page. Uploads wait while the two ids differ.
#include "game/framework/events/Event.h"
#include "game/platform/SdkAppTypes.h"

#include "engine/async/Routine.h"
#include "engine/async/TaskOwner.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Nerith::Framework::RecordHelper {
struct GameRecord;
}

namespace AppLogic {

struct LoginThirdBindEvent : Nerith::Framework::IEvent {};
struct UploadCloudSaveSuccessEvent : Nerith::Framework::IEvent {};

// The choice page (page 806) as the download sees it: the cloud record and the two answers.
class IAccountSelectView {
public:
    virtual ~IAccountSelectView() = default;
    virtual void SetData(std::shared_ptr<const Nerith::Framework::RecordHelper::GameRecord> cloudRecord,
                         std::function<void()> cloudAction, std::function<void()> localAction) = 0;
};

// The two login reports of the analytics catalogue; the composition root points them at AnalyticsManager.
struct CloudAnalyticsHooks {
    std::function<void(const ErrorResp &)> OnGuestLoginFailure;
    std::function<void(const std::string &signType, int signResult, const std::string &guestUid,
                       const std::string &newId)>
        OnSign;
};

class CloudSaveManager {
public:
    using Action = std::function<void()>;
    using ErrorAction = std::function<void(const ErrorResp &)>;

    CloudSaveManager();
    ~CloudSaveManager();
    // The one made last and not yet gone (App's); the pages reach it here.
    static CloudSaveManager *Instance();
    CloudSaveManager(const CloudSaveManager &) = delete;
    CloudSaveManager &operator=(const CloudSaveManager &) = delete;

    static constexpr float kAutoUploadInterval = 180.0f; // seconds of game time
    static constexpr float kWaitingPageSeconds = 25.0f;

    // --- Identity.
    std::string Uid;
    std::optional<std::string> NewUserId; // none before the first login of the run
    std::string LoginToken;
    std::int64_t LoginTime = 0;
    std::string UserId() const;
    static std::string StoredUserId();
    void SetUserId(const std::string &id);
    std::string ThirdId() const;
    void SetThirdId(const std::string &id);
    // Read from the setting once, then cached.
    LoginThirdType CurrentLoginThirdType();
    void SetCurrentLoginThirdType(LoginThirdType type);
    bool IsUserIdChanged() const;
    void ApplyUserIdChange();
    static std::string GetSignTypeString(LoginThirdType type);
    static LoginThirdType GetLoginThirdTypeByNum(int num);

    // --- Login state.
    bool IsGameBoostLoginSuccess = false; // set by the launch
    bool IsGuessLoginSuccess = false;
    bool IsThirdLoginSuccess = false;
    bool IsQueryBindEnd = false;
    bool IsThirdBindSuccess = false;
    bool IsQueryingBinding() const { return _isQueryingBinding; }
    int LoginFailureCount() const { return _loginFailureCount; }

    CloudAnalyticsHooks Analytics;
    // Opens the choice page; unset, page 806 through UIManager (tests put a fake view in).
    std::function<IAccountSelectView *()> OpenAccountSelectPage;

    void Login(Action onLoginSuccess, ErrorAction onLoginFailure);
    void LoginGuest(Action onLoginSuccess, ErrorAction onLoginFailure);
    void LoginGoogle(Action onLoginSuccess, ErrorAction onLoginFailure, bool isManual);
    void LoginFacebook(Action onLoginSuccess, ErrorAction onLoginFailure);
    void LoginApple(Action onLoginSuccess, ErrorAction onLoginFailure, bool isManual);
    void QueryThirdBinding(Action onQuerySuccess, ErrorAction onQueryFailure, bool isManual);
    void QueryAndBind(bool isManual);
    void BindOn(bool isManual);
    void BindChange();

    // Page 53 through the platform ports; empty button texts read "SDK_Button_Retry" and "SDK_Button_End".
    void ShowFailurePopup(const std::string &errorKey, Action onConfirm, Action onCancel, const std::string &errString,
                          const std::string &textConfirm, const std::string &textCancel);

    // --- Cloud save.
    static std::string CloudSaveVersion();
    static void SetCloudSaveVersion(const std::string &version);
    static std::int64_t LastCloudSaveTime();
    static void SetLastCloudSaveTime(std::int64_t seconds);
    bool IsUploadingCloudSave = false;
    bool IsDownloadingCloudSave = false;
    bool IsDeletingCloudSave() const { return _isDeletingCloudSave; }
    bool IsAutoUploadStarted() const { return _isAutoUploadStarted; }

    void StartAutoUploadCloudSave();
    void UploadCloudSave(bool isManual);
    void DownloadCloudSave(std::function<void(bool isUseCloudSave)> onChooseCloudSave, bool isUseOldUserId);
    void DeleteCloudSave();

private:
    // Facade answers, each bound to the manager's owner so that none reaches a destroyed manager.
    template <class F> auto guard(F f) { return tasks_.bind(std::move(f)); }
    void OnGuestLoginSuccess(const LoginResp &r);
    void OnGuestLoginFailure(const ErrorResp &e);
    void OnThirdLoginSuccess(LoginThirdType type, const LoginResp &r);
    void OnThirdLoginFailure(LoginThirdType type, const ErrorResp &e);
    void OnQueryThirdBindingSuccess(LoginBindQueryResp q);
    void OnQueryThirdBindingFailure(const ErrorResp &e);
    void OnBindOnSuccess();
    void OnBindOnFailure(const ErrorResp &e);
    void OnChangeBindFailure(const ErrorResp &e);
    void OnUploadCloudSaveThirdSuccess(const CloudSaveDataResp &r);
    void OnUploadCloudSaveFailure(const ErrorResp &e);
    void OnDownloadCloudSaveSuccess(const CloudSaveDataResp &r);
    void OnDownloadCloudSaveFailed(const ErrorResp &e);
    void OnDeleteCloudSaveThirdSuccess();
    void OnDeleteCloudSaveFailure(const ErrorResp &e);
    // False (and the failure road) when the answer's ids are no valid text.
    bool TakeLoginResult(const LoginResp &r);
    void KeepLocalSave();

    engine::Routine AutoUploadLoop();
    engine::Routine UploadRoutine(bool isManual);
    engine::Routine DownloadRoutine(std::string userId);
    engine::Routine UseCloudRoutine(std::shared_ptr<const Nerith::Framework::RecordHelper::GameRecord> record,
                                    std::string version);

    engine::RoutineOwner routines_;
    engine::TaskOwner tasks_; // cancelled first thing in the destructor

    bool _isQueryingBinding = false;
    bool _isManualBind = false;
    int _loginFailureCount = 0;
    int _maxLoginFailureCount = 2;
    int _bindFailureCount = 0;
    int _maxBindFailureCount = 0;
    Action _guestSuccess, _thirdSuccess, _querySuccess;
    ErrorAction _guestFailure, _thirdFailure, _queryFailure;
    std::optional<LoginThirdType> _loginType;

    bool _isDeletingCloudSave = false;
    bool _isManualUpload = false;
    bool _isUseOldUserId = false;
    bool _isAutoUploadStarted = false;
    std::function<void(bool)> _onChooseCloudSave;
};

} // namespace AppLogic
