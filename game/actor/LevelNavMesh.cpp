/*
 * Loads a level's package and installs its mesh as the engine's default; a failed load returns
 * false and leaves the current default in place.
 */
#include "game/actor/LevelNavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "game/framework/assets/GameAssetHelper.h"

namespace AppLogic {

using Nerith::Framework::GameAssetHelper;

engine::Task<bool> LevelNavMesh::Load(std::string package, std::string address) {
    bool loaded = false;
    // A thrown load error is logged and ends as false, like a null package.
    try {
        loaded = co_await GameAssetHelper::LoadPackage(package) != nullptr;
    } catch (const std::exception &e) {
        engine::logError(std::string("导航网格所在的关卡资产包加载失败：") + e.what());
    }
    if (!loaded)
        co_return false;
    auto mesh = GameAssetHelper::FindAsset<engine::NavMesh>(address);
    if (!mesh) {
        engine::logError("关卡资产包" + package + "没有导航网格：" + address);
        co_return false;
    }
    engine::nav::setDefaultMesh(mesh.get());
    engine::logInfo("导航网格[" + address + "]已加载：" + std::to_string(mesh->polygonCount()) + "个多边形");
    co_return true;
}

void LevelNavMesh::Unload(const std::string &package) {
    // Cleared before the release, so path queries don't keep a mesh from a released package.
    engine::nav::setDefaultMesh(nullptr);
    GameAssetHelper::UnloadGameAssetPackage(package);
}

} // namespace AppLogic
