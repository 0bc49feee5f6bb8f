#include "game/sim/SimManager.h"

#include "cfg/TbSimLevel.h"
#include "game/actor/LevelNavMesh.h"
#include "game/config/TableManager.h"
#include "game/framework/boot/AppLaunchStepStatistic.h"
#include "game/framework/settings/configs/FeatureConfigs.h"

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
    // Until the sim opens levels itself: the first country's starting level, so that its people can walk.
    const int country = Nerith::Framework::SimConfig::Instance()->firstCountryId;
    for (const auto &level : cfg::TableManager::Tables().TbSimLevel().DataList())
        if (level->CountryId == country && level->UnlockInDefault) {
            co_await LevelNavMesh::Load(level->Id);
            break;
        }
    co_await engine::wait::nextFrame();
    AppLaunchStepStatistic::SetCurrentStep(AppLaunchStepType::InitSimLevel_EntryLevelPost);
}

} // namespace AppLogic
