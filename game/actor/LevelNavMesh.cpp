#include "game/actor/LevelNavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/settings/configs/FeatureConfigs.h"

#include <string>

namespace AppLogic {

using Nerith::Framework::GameAssetHelper;
using Nerith::Framework::SimConfig;

namespace {
std::string packageName(int levelId) {
    return SimConfig::Instance()->SimLevelGameAssetPackagePrefix + std::to_string(levelId);
}
} // namespace

engine::Task<bool> LevelNavMesh::Load(int levelId) {
    const std::string package = packageName(levelId);
    const std::string address = SimConfig::Instance()->SimRuntimeLevelPrefix + std::to_string(levelId) + "_NavMesh";
    bool loaded = false;
    try {
        loaded = co_await GameAssetHelper::LoadPackage(package) != nullptr;
    } catch (const std::exception &e) {
        engine::logError(std::string("导航网格所在的关卡资产包加载失败：") + e.what());
    }
    if (!loaded)
        co_return false;
    auto mesh = GameAssetHelper::FindAsset<engine::NavMesh>(address);
    if (!mesh) {
        engine::logError("关卡" + std::to_string(levelId) + "没有导航网格：" + address);
        co_return false;
    }
    engine::nav::setDefaultMesh(mesh.get());
    engine::logInfo("导航网格[" + address + "]已加载：" + std::to_string(mesh->polygonCount()) + "个多边形");
    co_return true;
}

void LevelNavMesh::Unload(int levelId) {
    engine::nav::setDefaultMesh(nullptr);
    GameAssetHelper::UnloadGameAssetPackage(packageName(levelId));
}

} // namespace AppLogic
