#include "game/sim/SimManager.h"

#include "game/framework/boot/AppLaunchStepStatistic.h"

namespace AppLogic {

SimManager *SimManager::Instance = nullptr;

SimManager::SimManager() : PlaceholderRecorder(Nerith::Framework::RecordHelper::RecorderSlot::SimManager) {
    Instance = this;
}

SimManager::~SimManager() {
    if (Instance == this)
        Instance = nullptr;
}

engine::Routine SimManager::Init() {
    using NxGame::GameApp::AppLaunchStepStatistic;
    using NxGame::GameApp::AppLaunchStepType;
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::OpenSimLevel);
    co_await engine::wait::nextFrame();
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::InitSimLevel_EntryLevelPost);
}

} // namespace AppLogic
