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

AppFacadeState& state() { return engine::service<AppFacadeState>(); }
ISdkAppHandler* handler() { return state().handler; }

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
    state().handler = h;
    if (h) h->InitSdk();
}

ISdkAppHandler* SdkAppManager::Handler() { return handler(); }
bool SdkAppManager::IsSdkInit() { return handler() && handler()->IsSdkInit(); }

engine::Routine SdkAppManager::InitSuccess() {
    auto ready = [] { return IsSdkInit(); };
    co_await engine::wait::until(ready);
}

void SdkAppManager::Update() { CheckLoginInDiffientDeviceTick(); }

void SdkAppManager::InitLogin(LoginSuccess s, ErrorCallback f) {
    if (auto* h = handler()) h->LoginGuest(std::move(s), std::move(f));
}
void SdkAppManager::LoginGoogle(LoginSuccess s, ErrorCallback f) {
    if (auto* h = handler()) h->LoginGoogle(std::move(s), std::move(f));
}
void SdkAppManager::LoginFacebook(LoginSuccess s, ErrorCallback f) {
    if (auto* h = handler()) h->LoginFacebook(std::move(s), std::move(f));
}
void SdkAppManager::LoginApple(LoginSuccess s, ErrorCallback f) {
    if (auto* h = handler()) h->LoginApple(std::move(s), std::move(f));
}
void SdkAppManager::QueryBinding(const std::string& queryType, const std::string& thirdID,
                                 std::function<void(const LoginBindQueryResp&)> s, ErrorCallback f) {
    if (auto* h = handler()) h->QueryBinding(queryType, thirdID, std::move(s), std::move(f));
}
void SdkAppManager::BindOn(const std::string& uid, const std::string& thirdId, int thirdType, std::function<void()> s,
                           ErrorCallback f) {
    if (auto* h = handler()) h->BindOn(uid, thirdId, thirdType, std::move(s), std::move(f));
}
void SdkAppManager::BindChange(const std::string& uid, const std::string& thirdId, int thirdType,
                               std::function<void()> s, ErrorCallback f) {
    if (auto* h = handler()) h->BindChange(uid, thirdId, thirdType, std::move(s), std::move(f));
}
void SdkAppManager::UploadCloudSaveThird(const std::string& version, const std::string& uid, const std::string& userId,
                                         const std::string& gameData, CloudSaveCallback s, ErrorCallback f) {
    if (auto* h = handler()) h->UploadCloudSaveThird(version, uid, userId, gameData, std::move(s), std::move(f));
}
void SdkAppManager::DownloadCloudSaveThird(const std::string& uid, const std::string& userId, const std::string& thirdId,
                                           int type, CloudSaveCallback s, ErrorCallback f) {
    if (auto* h = handler()) h->DownloadCloudSaveThird(uid, userId, thirdId, type, std::move(s), std::move(f));
}
void SdkAppManager::DeleteCloudSaveThird(const std::string& uid, const std::string& userId, CloudSaveCallback s,
                                         ErrorCallback f) {
    if (auto* h = handler()) h->DeleteCloudSaveThird(uid, userId, std::move(s), std::move(f));
}

void SdkAppManager::InitIAP(std::function<void()> callback) {
    if (auto* h = handler()) h->InitIAP(std::move(callback));
}
void SdkAppManager::PurchaseInApp(const std::string& skuId, std::function<void(const std::string&)> succCallback,
                                  std::function<void(const std::string&)> failCallback, const std::string& showType) {
    if (auto* h = handler()) h->PurchaseInApp(skuId, std::move(succCallback), std::move(failCallback), showType);
}
std::string SdkAppManager::GetPriceById(const std::string& skuId) {
    return handler() ? handler()->GetPriceById(skuId) : "loading";
}

std::string SdkAppManager::GetDeviceId() { return handler() ? handler()->GetDeviceId() : std::string(); }
void SdkAppManager::ExitGame() {
    if (auto* h = handler()) h->ExitGame();
    else engine::app::quit();
}
void SdkAppManager::RequestStoreReview() {
    if (auto* h = handler()) h->RequestStoreReview();
}
void SdkAppManager::FeedBack() {
    if (auto* h = handler()) h->FeedBack();
}
void SdkAppManager::ShowUserProtocol() {
    if (auto* h = handler()) h->ShowUserProtocol();
}
void SdkAppManager::ShowPrivacyPolicy() {
    if (auto* h = handler()) h->ShowPrivacyPolicy();
}

bool SdkAppManager::HasAlreadyLoginInOtherDevice() { return state().hasAlreadyLoginInOtherDevice; }

void SdkAppManager::CheckLoginInOtherDevice() {
    auto& s = state();
    if (s.hasCheckLoginInDiffientDevice || s.hasAlreadyLoginInOtherDevice) return;
    if (auto* h = handler()) h->CheckLoginInOtherDevice();
}

void SdkAppManager::UploadLoginState() {
    auto& s = state();
    if (!s.hasCheckLoginInDiffientDevice || s.hasAlreadyLoginInOtherDevice) return;
    if (auto* h = handler()) h->UploadLoginState();
}

void SdkAppManager::CheckLoginInOtherDeviceSuccess() { state().hasCheckLoginInDiffientDevice = true; }
void SdkAppManager::AlreadyLoginInOtherDevice() { state().hasAlreadyLoginInOtherDevice = true; }

void SdkAppManager::CheckLoginInDiffientDeviceTick() {
    auto& s = state();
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
