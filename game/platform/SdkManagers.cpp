/*
 * Keeps four start-up flags in one engine service and serves both facades from it. Each request
 * raises its flag at once and each query reads it back, so callers can poll as if a real answer
 * were on its way.
 */
#include "game/platform/SdkManagers.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"

namespace AppLogic {
namespace {

struct SdkState {
    bool appInit = false;
    bool adInit = false;
    bool consentOver = false;
    bool adSdkStarted = false;
};

SdkState &state() {
    return engine::service<SdkState>();
}

} // namespace

void SdkAppManager::Init() {
    state().appInit = true;
}
bool SdkAppManager::IsSdkInit() {
    return state().appInit;
}

engine::Routine SdkAppManager::InitSuccess() {
    // Polls the flag that Init raises; a routine started before Init waits until it is called.
    co_await engine::wait::until(IsSdkInit);
}

void SdkAppManager::ExitGame() {
    engine::app::quit();
}

void SdkAdManager::Init() {
    state().adInit = true;
}
void SdkAdManager::RequestGoogleCMP() {
    state().consentOver = true;
}
bool SdkAdManager::IsUMPAndATTOver() {
    return state().consentOver;
}
void SdkAdManager::InitSdk() {
    state().adSdkStarted = true;
}
bool SdkAdManager::IsSdkStarted() {
    return state().adSdkStarted;
}

} // namespace AppLogic
