#pragma once
// The running game's managers, for the executable's live services and script lines; null outside a run.
#include "game/app/App.h"

namespace live {

inline NxGame::GameApp::App *app() {
    return NxGame::GameApp::App::Instance();
}
inline AppLogic::SimManager *sim() {
    auto *a = app();
    return a ? a->SimManager() : nullptr;
}
inline AppLogic::TenantManager *tenants() {
    auto *a = app();
    return a ? a->TenantManager() : nullptr;
}

} // namespace live
