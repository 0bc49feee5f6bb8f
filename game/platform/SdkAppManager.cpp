#include "game/platform/SdkAppManager.h"

#include "game/platform/SdkAdManager.h"
#include "game/platform/SdkAnalyticsManager.h"
#include "game/platform/SdkAppHandlers.h"
#include "game/platform/SdkConfig.h"
#include "game/publisher/adapters/TaviGoogleCMP.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace AppLogic {
namespace {

struct AppFacadeState {
    ISdkAppHandler* handler = nullptr;
    bool hasAlreadyLoginInOtherDevice = false;
    bool hasCheckLoginInDiffientDevice = false;
    float checkLoginInTimeCount = 0;
};

AppFacadeState& appState() { return engine::service<AppFacadeState>(); }
ISdkAppHandler* appHandler() { return appState().handler; }

} // namespace

void SdkAppManager::Init() {
    if (SdkConfig_Tavi::Instance()->TaviServiceHost.empty()) {
        engine::logInfo("SdkAppManager: no publisher service configured, the editor app handler answers");
        Init(SdkAppDummyHandler::Instance());
        return;
    }
    Init(SdkAppGooglePlayHandler::Instance());
}

void SdkAppManager::Init(ISdkAppHandler* h) {
    appState().handler = h;
    if (h) h->InitSdk();
}

ISdkAppHandler* SdkAppManager::Handler() { return appHandler(); }
bool SdkAppManager::IsSdkInit() { return appHandler() && appHandler()->IsSdkInit(); }

engine::Routine SdkAppManager::InitSuccess() {
    auto ready = [] { return IsSdkInit(); };
    co_await engine::wait::until(ready);
}

void SdkAppManager::Update() { CheckLoginInDiffientDeviceTick(); }

void SdkAppManager::InitLogin(LoginSuccess s, ErrorCallback f) {
    if (auto* h = appHandler()) h->LoginGuest(std::move(s), std::move(f));
}
void SdkAppManager::LoginGoogle(LoginSuccess s, ErrorCallback f) {
    if (auto* h = appHandler()) h->LoginGoogle(std::move(s), std::move(f));
}
void SdkAppManager::LoginFacebook(LoginSuccess s, ErrorCallback f) {
    if (auto* h = appHandler()) h->LoginFacebook(std::move(s), std::move(f));
}
void SdkAppManager::LoginApple(LoginSuccess s, ErrorCallback f) {
    if (auto* h = appHandler()) h->LoginApple(std::move(s), std::move(f));
}
void SdkAppManager::QueryBinding(const std::string& queryType, const std::string& thirdID,
                                 std::function<void(const LoginBindQueryResp&)> s, ErrorCallback f) {
    if (auto* h = appHandler()) h->QueryBinding(queryType, thirdID, std::move(s), std::move(f));
}
void SdkAppManager::BindOn(const std::string& uid, const std::string& thirdId, int thirdType, std::function<void()> s,
                           ErrorCallback f) {
    if (auto* h = appHandler()) h->BindOn(uid, thirdId, thirdType, std::move(s), std::move(f));
}
void SdkAppManager::BindChange(const std::string& uid, const std::string& thirdId, int thirdType,
                               std::function<void()> s, ErrorCallback f) {
    if (auto* h = appHandler()) h->BindChange(uid, thirdId, thirdType, std::move(s), std::move(f));
}
void SdkAppManager::UploadCloudSaveThird(const std::string& version, const std::string& uid, const std::string& userId,
                                         const std::string& gameData, CloudSaveCallback s, ErrorCallback f) {
    if (auto* h = appHandler()) h->UploadCloudSaveThird(version, uid, userId, gameData, std::move(s), std::move(f));
}
void SdkAppManager::DownloadCloudSaveThird(const std::string& uid, const std::string& userId, const std::string& thirdId,
                                           int type, CloudSaveCallback s, ErrorCallback f) {
    if (auto* h = appHandler()) h->DownloadCloudSaveThird(uid, userId, thirdId, type, std::move(s), std::move(f));
}
void SdkAppManager::DeleteCloudSaveThird(const std::string& uid, const std::string& userId, CloudSaveCallback s,
                                         ErrorCallback f) {
    if (auto* h = appHandler()) h->DeleteCloudSaveThird(uid, userId, std::move(s), std::move(f));
}

void SdkAppManager::InitIAP(std::function<void()> callback) {
    if (auto* h = appHandler()) h->InitIAP(std::move(callback));
}
void SdkAppManager::PurchaseInApp(const std::string& skuId, PurchaseSuccess succCallback,
                                  std::function<void(const std::string&)> failCallback, const std::string& showType) {
    if (auto* h = appHandler()) h->PurchaseInApp(skuId, std::move(succCallback), std::move(failCallback), showType);
}
std::string SdkAppManager::GetPriceById(const std::string& skuId) {
    return appHandler() ? appHandler()->GetPriceById(skuId) : "loading";
}

std::string SdkAppManager::GetDeviceId() { return appHandler() ? appHandler()->GetDeviceId() : std::string(); }
void SdkAppManager::ExitGame() {
    if (auto* h = appHandler()) h->ExitGame();
    else engine::app::quit();
}
void SdkAppManager::RequestStoreReview() {
    if (auto* h = appHandler()) h->RequestStoreReview();
}
void SdkAppManager::FeedBack() {
    if (auto* h = appHandler()) h->FeedBack();
}
void SdkAppManager::ShowUserProtocol() {
    if (auto* h = appHandler()) h->ShowUserProtocol();
}
void SdkAppManager::ShowPrivacyPolicy() {
    if (auto* h = appHandler()) h->ShowPrivacyPolicy();
}

bool SdkAppManager::HasAlreadyLoginInOtherDevice() { return appState().hasAlreadyLoginInOtherDevice; }

void SdkAppManager::CheckLoginInOtherDevice() {
    auto& s = appState();
    if (s.hasCheckLoginInDiffientDevice || s.hasAlreadyLoginInOtherDevice) return;
    if (auto* h = appHandler()) h->CheckLoginInOtherDevice();
}

void SdkAppManager::UploadLoginState() {
    auto& s = appState();
    if (!s.hasCheckLoginInDiffientDevice || s.hasAlreadyLoginInOtherDevice) return;
    if (auto* h = appHandler()) h->UploadLoginState();
}

void SdkAppManager::CheckLoginInOtherDeviceSuccess() { appState().hasCheckLoginInDiffientDevice = true; }
void SdkAppManager::AlreadyLoginInOtherDevice() { appState().hasAlreadyLoginInOtherDevice = true; }

void SdkAppManager::CheckLoginInDiffientDeviceTick() {
    auto& s = appState();
    s.checkLoginInTimeCount += engine::time().unscaledDeltaTime;
    if (s.checkLoginInTimeCount > _checkLoginInTimeInterval) {
        s.checkLoginInTimeCount = 0;
        CheckLoginInOtherDevice();
        UploadLoginState();
    }
}

std::string SdkStatusLine() {
    using TaviGameSDK_CMP::TaviGoogleCMP;
    const char* consent = !TaviGoogleCMP::consentStepEnded() ? "pending"
                          : TaviGoogleCMP::consentGranted()  ? "granted"
                                                             : "refused";
    auto* app = SdkAppManager::Handler();
    auto* analytics = SdkAnalyticsManager::Handler();
    return std::string("sdk: app ") + (app ? app->HandlerName() : "none") + ", consent " + consent +
           ", rewarded video " + (SdkAdManager::IsRewardVideoReady() ? "ready" : "loading") + ", analytics " +
           (analytics ? analytics->HandlerName() : "none");
}

} // namespace AppLogic
