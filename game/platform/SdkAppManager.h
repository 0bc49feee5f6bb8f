#pragma once
// The app facade: start-up of the publisher client, logins, binding, cloud files, the store, the small app
// services and the single-device check, forwarded to one app handler chosen by Init. Every failure reaches
// the caller through the failure callback of its request.
#include "game/platform/SdkAppTypes.h"

#include "engine/async/Routine.h"

#include <functional>
#include <string>

namespace AppLogic {

using LoginSuccess = std::function<void(const LoginResp&)>;
using ErrorCallback = std::function<void(const ErrorResp&)>;
using CloudSaveCallback = std::function<void(const CloudSaveDataResp&)>;
// A paid purchase: the product and order the service verified, which may differ from the one asked for.
using PurchaseSuccess = std::function<void(const std::string& productId, const std::string& orderId)>;

class ISdkAppHandler {
public:
    virtual ~ISdkAppHandler() = default;
    virtual void InitSdk() = 0;
    virtual bool IsSdkInit() const = 0;
    virtual void LoginGuest(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) = 0;
    virtual void LoginGoogle(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) = 0;
    virtual void LoginFacebook(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) = 0;
    virtual void LoginApple(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) = 0;
    virtual void ExitGame() = 0;
    virtual void RequestStoreReview() = 0;
    virtual void FeedBack() = 0;
    virtual void ShowUserProtocol() = 0;
    virtual void ShowPrivacyPolicy() = 0;
    virtual void InitIAP(std::function<void()> callback) = 0;
    virtual void PurchaseInApp(const std::string& skuId, PurchaseSuccess succCallback,
                               std::function<void(const std::string&)> failCallback, const std::string& showType) = 0;
    virtual std::string GetPriceById(const std::string& skuId) = 0;
    virtual std::string GetDeviceId() = 0;
    virtual void QueryBinding(const std::string& queryType, const std::string& thirdID,
                              std::function<void(const LoginBindQueryResp&)> onSuccess, ErrorCallback onFail) = 0;
    virtual void BindOn(const std::string& uid, const std::string& thirdId, int thirdType, std::function<void()> onSuccess,
                        ErrorCallback onFail) = 0;
    virtual void BindChange(const std::string& uid, const std::string& thirdId, int thirdType,
                            std::function<void()> onSuccess, ErrorCallback onFail) = 0;
    virtual void UploadCloudSaveThird(const std::string& version, const std::string& uid, const std::string& userId,
                                      const std::string& gameData, CloudSaveCallback onSuccess, ErrorCallback onFail) = 0;
    virtual void DownloadCloudSaveThird(const std::string& uid, const std::string& userId, const std::string& thirdId,
                                        int type, CloudSaveCallback onSuccess, ErrorCallback onFail) = 0;
    virtual void DeleteCloudSaveThird(const std::string& uid, const std::string& userId, CloudSaveCallback onSuccess,
                                      ErrorCallback onFail) = 0;
    virtual void CheckLoginInOtherDevice() = 0;
    virtual void UploadLoginState() = 0;
    virtual const char* HandlerName() const = 0;
};

class SdkAppManager {
public:
    static constexpr float _checkLoginInTimeInterval = 5.0f;

    // Takes the store handler when a publisher service host is set, else the editor handler (logged once),
    // and starts it.
    static void Init();
    // Takes the given handler (not owned) and starts it; tests.
    static void Init(ISdkAppHandler* handler);
    static ISdkAppHandler* Handler();
    static bool IsSdkInit();
    // Ends once the handler's client has started; checks once a frame.
    static engine::Routine InitSuccess();
    // The single-device tick; App calls it last in its frame once start-up is complete.
    static void Update();

    static void InitLogin(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail);
    static void LoginGoogle(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail);
    static void LoginFacebook(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail);
    static void LoginApple(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail);
    static void QueryBinding(const std::string& queryType, const std::string& thirdID,
                             std::function<void(const LoginBindQueryResp&)> onSuccess, ErrorCallback onFail);
    static void BindOn(const std::string& uid, const std::string& thirdId, int thirdType, std::function<void()> onSuccess,
                       ErrorCallback onFail);
    static void BindChange(const std::string& uid, const std::string& thirdId, int thirdType,
                           std::function<void()> onSuccess, ErrorCallback onFail);
    static void UploadCloudSaveThird(const std::string& version, const std::string& uid, const std::string& userId,
                                     const std::string& gameData, CloudSaveCallback onSuccess, ErrorCallback onFail);
    static void DownloadCloudSaveThird(const std::string& uid, const std::string& userId, const std::string& thirdId,
                                       int type, CloudSaveCallback onSuccess, ErrorCallback onFail);
    static void DeleteCloudSaveThird(const std::string& uid, const std::string& userId, CloudSaveCallback onSuccess,
                                     ErrorCallback onFail);

    // The store, for IAPManager.
    static void InitIAP(std::function<void()> callback);
    static void PurchaseInApp(const std::string& skuId, PurchaseSuccess succCallback,
                              std::function<void(const std::string&)> failCallback, const std::string& showType);
    static std::string GetPriceById(const std::string& skuId);

    static std::string GetDeviceId();
    static void ExitGame();
    static void RequestStoreReview();
    static void FeedBack();
    static void ShowUserProtocol();
    static void ShowPrivacyPolicy();

    // The single-device check.
    static bool HasAlreadyLoginInOtherDevice();
    static void CheckLoginInOtherDevice();
    static void UploadLoginState();
    static void CheckLoginInOtherDeviceSuccess();
    static void AlreadyLoginInOtherDevice();
    static void CheckLoginInDiffientDeviceTick();
};

// "sdk: app <handler>, consent <granted|refused|pending>, rewarded video <ready|loading>, analytics <handler>"
std::string SdkStatusLine();

} // namespace AppLogic
