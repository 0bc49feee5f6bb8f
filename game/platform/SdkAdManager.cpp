#include "game/platform/SdkAdManager.h"

#include "game/framework/clock/AppTimeUtil.h"
#include "game/platform/SdkAdHandlers.h"

#include "engine/core/Engine.h"

#include <optional>

namespace AppLogic {
namespace {

struct AdFacadeState {
    ISdkAdHandler* handler = nullptr;
    std::optional<double> lastShowAdTime;
};

AdFacadeState& state() { return engine::service<AdFacadeState>(); }
double now() { return Nerith::Framework::AppTimeUtil::GetNow(); }

} // namespace

void SdkAdManager::Init() { Init(SdkAdGooglePlayHandler::Instance()); }

void SdkAdManager::Init(ISdkAdHandler* handler) {
    state().handler = handler;
    if (handler) handler->Init();
    state().lastShowAdTime = now() - 80;
}

ISdkAdHandler* SdkAdManager::Handler() { return state().handler; }

bool SdkAdManager::IsUMPAndATTOver() { return state().handler && state().handler->IsUMPAndATTOver(); }
bool SdkAdManager::NeedShowRevocation() { return state().handler && state().handler->NeedShowRevocation(); }
void SdkAdManager::InitSdk() {
    if (auto* h = state().handler) h->InitSdk();
}
void SdkAdManager::RequestGoogleCMP() {
    if (auto* h = state().handler) h->RequestGoogleCMP();
}
void SdkAdManager::RevocationGoogleUMP() {
    if (auto* h = state().handler) h->RevocationGoogleUMP();
}
bool SdkAdManager::IsRewardVideoReady() { return state().handler && state().handler->IsRewardVideoReady(); }

void SdkAdManager::ShowRewardVideo(const std::string& sceneID, std::function<void(double)> adVideoCallback) {
    if (auto* h = state().handler) h->ShowRewardVideo(sceneID, std::move(adVideoCallback));
    state().lastShowAdTime = now();
}

double SdkAdManager::LastShowAdTime() {
    auto& s = state();
    if (!s.lastShowAdTime) s.lastShowAdTime = now();
    return *s.lastShowAdTime;
}

} // namespace AppLogic
