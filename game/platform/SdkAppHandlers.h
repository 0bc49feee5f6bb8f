#pragma once
// The two app handlers. The store handler runs over the publisher client and the sign-in, attribution and
// store adapters; the editor handler answers at once without any outside service (its always-succeeding
// purchase and upload exist only on the debug road; elsewhere both fail with "-1").
#include "game/framework/utility/Singleton.h"
#include "game/platform/SdkAppManager.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace TaviGameSDK_Core {
struct QVErrorResp;
struct QVQueryOrderResp;
} // namespace TaviGameSDK_Core

namespace AppLogic {

class SdkAppGooglePlayHandler final : public Nerith::Framework::Singleton<SdkAppGooglePlayHandler>,
                                      public ISdkAppHandler {
public:
    // Orders whose goods were granted and that the service may still list as unconsumed: a JSON array of
    // order ids. The restore consumes a listed order without granting it again.
    static constexpr const char* kDeliveredOrdersKey = "platform_delivered_orders";
    static constexpr const char* md5Interval = "___";
    // A record written this many seconds before now, or less, is another device still playing.
    static constexpr std::int64_t kOtherDeviceActiveSeconds = 7;

    void InitSdk() override;
    bool IsSdkInit() const override { return isSdkInit_; }
    void LoginGuest(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) override;
    void LoginGoogle(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) override;
    void LoginFacebook(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) override;
    void LoginApple(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) override;
    void ExitGame() override;
    void RequestStoreReview() override;
    void FeedBack() override;
    void ShowUserProtocol() override;
    void ShowPrivacyPolicy() override;
    void InitIAP(std::function<void()> callback) override;
    void PurchaseInApp(const std::string& skuId, PurchaseSuccess succCallback,
                       std::function<void(const std::string&)> failCallback, const std::string& showType) override;
    std::string GetPriceById(const std::string& skuId) override;
    std::string GetDeviceId() override;
    void QueryBinding(const std::string& queryType, const std::string& thirdID,
                      std::function<void(const LoginBindQueryResp&)> onSuccess, ErrorCallback onFail) override;
    void BindOn(const std::string& uid, const std::string& thirdId, int thirdType, std::function<void()> onSuccess,
                ErrorCallback onFail) override;
    void BindChange(const std::string& uid, const std::string& thirdId, int thirdType, std::function<void()> onSuccess,
                    ErrorCallback onFail) override;
    void UploadCloudSaveThird(const std::string& version, const std::string& uid, const std::string& userId,
                              const std::string& gameData, CloudSaveCallback onSuccess, ErrorCallback onFail) override;
    void DownloadCloudSaveThird(const std::string& uid, const std::string& userId, const std::string& thirdId, int type,
                                CloudSaveCallback onSuccess, ErrorCallback onFail) override;
    void DeleteCloudSaveThird(const std::string& uid, const std::string& userId, CloudSaveCallback onSuccess,
                              ErrorCallback onFail) override;
    void CheckLoginInOtherDevice() override;
    void UploadLoginState() override;
    const char* HandlerName() const override { return "SdkAppGooglePlayHandler"; }

    // Starts the sign-in adapters; the flags are the class's, shared by every instance.
    static void InitFacebookSDK();
    static void InitAppleSDK();
    static bool IsInitFb();
    static bool IsInitApple();

    // The orders granted but not yet known consumed.
    static std::vector<std::string> DeliveredOrders();
    // Runs, in the order they came, the restored and handed-over orders that waited for the game to start.
    static void DeliverHeldOrders();

    int SdkFailureCount = 0;
    int MaxSdkFailureCount = 5;

private:
    void TaviSdkInit(std::function<void()> onSuccess, std::function<void(const TaviGameSDK_Core::QVErrorResp&)> onFail);
    void OnSdkInitSuccess();
    void OnSdkInitFailure(const TaviGameSDK_Core::QVErrorResp& error);
    void ShowFailurePopup(const std::string& errorKey, std::function<void()> onConfirm, std::function<void()> onCancel,
                          const std::string& errString);

    void BuildProductMap();
    void QueryAndProcessOrders();
    void OnQueryOrderSuccess(const TaviGameSDK_Core::QVQueryOrderResp& result);
    void ConsumeOrder(const std::string& orderId, std::function<void()> onConsumed);
    void ShowReshipmentTip();
    // Grants the goods of a verified order once: listed first, so neither a restore nor a second hand-over
    // can grant it again.
    void DeliverOrder(const std::string& orderId, const std::string& productId, std::function<void()> grant);
    // A deferred purchase the store hands over later, verified by the service: granted like a restore.
    void OnOrderHandedOver(const std::string& orderId, const std::string& productId);
    // Now when the game can grant, else once it can (DeliverHeldOrders).
    static void WhenReadyToGrant(std::function<void()> delivery);
    void HandlePurchaseSuccess(const std::string& skuId, const std::string& orderId, const std::string& showType);
    void HandlePurchaseFailure(const std::string& skuId, const TaviGameSDK_Core::QVErrorResp& error,
                               const std::string& showType);
    void SendEmail();

    bool isSdkInit_ = false;
    // Row name -> store product id until the store has started, then store product id -> localised price.
    std::map<std::string, std::string> _productInfo;
    std::vector<std::pair<std::string, std::string>> productIds_;
    // Orders granted this run: a repeated answer for one of them grants nothing, even once it is consumed.
    std::set<std::string> grantedOrders_;
};

class SdkAppDummyHandler final : public Nerith::Framework::Singleton<SdkAppDummyHandler>, public ISdkAppHandler {
public:
    void InitSdk() override;
    bool IsSdkInit() const override { return isSdkInit_; }
    void LoginGuest(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) override;
    void LoginGoogle(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) override;
    void LoginFacebook(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) override;
    void LoginApple(LoginSuccess onLoginSuccess, ErrorCallback onLoginFail) override;
    void ExitGame() override;
    void RequestStoreReview() override;
    void FeedBack() override;
    void ShowUserProtocol() override;
    void ShowPrivacyPolicy() override;
    void InitIAP(std::function<void()>) override {}
    void PurchaseInApp(const std::string& skuId, PurchaseSuccess succCallback,
                       std::function<void(const std::string&)> failCallback, const std::string& showType) override;
    std::string GetPriceById(const std::string& skuId) override;
    std::string GetDeviceId() override { return "test"; }
    void QueryBinding(const std::string& queryType, const std::string& thirdID,
                      std::function<void(const LoginBindQueryResp&)> onSuccess, ErrorCallback onFail) override;
    void BindOn(const std::string& uid, const std::string& thirdId, int thirdType, std::function<void()> onSuccess,
                ErrorCallback onFail) override;
    void BindChange(const std::string& uid, const std::string& thirdId, int thirdType, std::function<void()> onSuccess,
                    ErrorCallback onFail) override;
    void UploadCloudSaveThird(const std::string& version, const std::string& uid, const std::string& userId,
                              const std::string& gameData, CloudSaveCallback onSuccess, ErrorCallback onFail) override;
    void DownloadCloudSaveThird(const std::string& uid, const std::string& userId, const std::string& thirdId, int type,
                                CloudSaveCallback onSuccess, ErrorCallback onFail) override;
    void DeleteCloudSaveThird(const std::string& uid, const std::string& userId, CloudSaveCallback onSuccess,
                              ErrorCallback onFail) override;
    void CheckLoginInOtherDevice() override {}
    void UploadLoginState() override {}
    const char* HandlerName() const override { return "SdkAppDummyHandler"; }

    // The test store of debug builds sells every purchase unless told how to answer the next one, so a tester
    // can play each store road by hand. Defined in debug builds only.
    enum class TestAnswer { Sell, Fail, Cancel, Defer, Repeat };
    static void SetNextTestAnswer(TestAnswer answer);
    // Hands the deferred purchases over, oldest first; answers how many.
    static int ReleaseDeferredTestPurchases();

private:
    bool isSdkInit_ = false;
};

} // namespace AppLogic
