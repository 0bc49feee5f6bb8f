/*
 * Forwards ad calls to the one selected handler and remembers when a video was last requested.
 * Both live in a single engine service, so the static methods share them. Until Init selects a
 * handler, queries answer false and commands do nothing.
 */
#include "game/platform/SdkAdManager.h"

#include "game/framework/clock/AppTimeUtil.h"
#include "game/platform/SdkAdHandlers.h"

#include "engine/core/Engine.h"

#include <optional>

namespace AppLogic {
namespace {

struct AdFacadeState {
    ISdkAdHandler* handler = nullptr;
    // Empty until Init, a show or the first question sets it, so "not set yet" differs from a time
    // of 0.
    std::optional<double> lastShowAdTime;
};

AdFacadeState& adState() { return engine::service<AdFacadeState>(); }
double now() { return Nerith::Framework::AppTimeUtil::GetNow(); }

} // namespace

void SdkAdManager::Init() { Init(SdkAdGooglePlayHandler::Instance()); }

void SdkAdManager::Init(ISdkAdHandler* handler) {
    adState().handler = handler;
    if (handler) handler->Init();
    // Backdates the last show: Init at 1000 stores 920, so a caller that spaces ads by up to 80 s
    // need not wait after startup.
    adState().lastShowAdTime = now() - 80;
}

ISdkAdHandler* SdkAdManager::Handler() { return adState().handler; }

bool SdkAdManager::IsUMPAndATTOver() { return adState().handler && adState().handler->IsUMPAndATTOver(); }
bool SdkAdManager::NeedShowRevocation() { return adState().handler && adState().handler->NeedShowRevocation(); }
void SdkAdManager::InitSdk() {
    if (auto* h = adState().handler) h->InitSdk();
}
void SdkAdManager::RequestGoogleCMP() {
    if (auto* h = adState().handler) h->RequestGoogleCMP();
}
void SdkAdManager::RevocationGoogleUMP() {
    if (auto* h = adState().handler) h->RevocationGoogleUMP();
}
bool SdkAdManager::IsRewardVideoReady() { return adState().handler && adState().handler->IsRewardVideoReady(); }

void SdkAdManager::ShowRewardVideo(const std::string& sceneID, std::function<void(double)> adVideoCallback) {
    // With no handler the callback is dropped without being called. The time below is taken when
    // the show is requested, not when the video ends.
    if (auto* h = adState().handler) h->ShowRewardVideo(sceneID, std::move(adVideoCallback));
    adState().lastShowAdTime = now();
}

double SdkAdManager::LastShowAdTime() {
    auto& s = adState();
    // The first answer is stored, not recomputed: asked at 500 and again at 510, it returns 500
    // both times, so the elapsed time can grow.
    if (!s.lastShowAdTime) s.lastShowAdTime = now();
    return *s.lastShowAdTime;
}

} // namespace AppLogic
