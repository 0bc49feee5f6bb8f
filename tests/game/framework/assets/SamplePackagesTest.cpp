/*
 * Loads the packages of the laid-out data folder through the engine's own bundles and world,
 * installing no fake backend, and checks that assets and scenes appear and vanish with the
 * packages that hold them. Both tests create the harness, call Init, start loads, and step until
 * the tasks finish. A shared counter then checks that the asset service logged no complaint of its
 * own.
 */
#include "game/framework/assets/GameAssetHelper.h"

#include "engine/assets/AssetTypes.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Nerith::Framework;

namespace {
// The asset service's own complaints; what the packaged scenes and templates say about their components
// belongs to the features that own them.
int serviceWarnings(engine::LogCapture& log) {
    int n = 0;
    for (auto& t : log.texts(engine::LogLevel::Warning))
        if (t.find("资产") != std::string::npos || t.find("资源包") != std::string::npos || t.find("bundle") != std::string::npos) ++n;
    return n + log.count(engine::LogLevel::Error);
}
} // namespace

// The packages the launch names, loaded from the laid-out data folder through the engine's bundles.
TEST(SamplePackages, TheLaunchPackagesLoadAndTheirAssetsAreFound) {
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    GameAssetHelper::Init();
    std::vector<engine::Task<GameAssetPackageRuntime*>> loads;
    // All four are requested before a step runs, so their waits overlap and bundles wanted by
    // several packages are requested together.
    for (auto* name : {"GameMainScene", "AppLaunch", "GameCoreAsset", "HomeSystemScene"})
        loads.push_back(GameAssetHelper::LoadPackage(name));
    ASSERT_TRUE(h.stepUntil([&] { return std::all_of(loads.begin(), loads.end(), [](auto& t) { return t.isDone(); }); }, 30));
    for (auto& t : loads) {
        ASSERT_TRUE(t.isSucceeded());
        ASSERT_NE(t.result(), nullptr);
        EXPECT_TRUE(t.result()->IsLoad);
    }
    auto coin = GameAssetHelper::FindAsset<engine::Sprite>("icon_coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name, "icon_coin");
    ASSERT_TRUE(coin->texture);
    EXPECT_EQ(coin->texture->width, 128);
    EXPECT_EQ(GameAssetHelper::FindMultiplyAssets<engine::Sprite>("Assets/GameCore/UI/CommonIcons.json").size(), 3u);
    auto tip = GameAssetHelper::FindAsset<engine::TextAsset>("AppLaunch_Placeholder");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text, "placeholder of the launch package");
    EXPECT_TRUE(engine::bundles::withScene("Assets/Scenes/GameMainScene_GameMain.json"));
    EXPECT_EQ(serviceWarnings(h.log()), 0);

    GameAssetHelper::UnloadGameAssetPackage("GameCoreAsset");
    h.step(3);
    EXPECT_TRUE(coin) << "still wanted through AppLaunch, which depends on the core bundle";
    GameAssetHelper::UnloadGameAssetPackage("AppLaunch");
    h.step(3);
    // Both packages that kept the core bundle open are now released, so the handle found earlier
    // is dead.
    EXPECT_FALSE(coin.alive());
    EXPECT_NE(engine::bundles::withScene("Assets/Scenes/HomeSystemScene_Garage.json"), nullptr) << "still wanted";
    GameAssetHelper::UnloadGameAssetPackage("HomeSystemScene");
    h.step(3);
    EXPECT_EQ(engine::bundles::withScene("Assets/Scenes/HomeSystemScene_Garage.json"), nullptr) << "a closed bundle lists no scene";
}

TEST(SamplePackages, TheGameSceneLoadsThroughTheWorldAndUnloads) {
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    GameAssetHelper::Init();
    auto task = GameAssetHelper::LoadScenePackage("GameMainScene", LoadSceneMode::Single, "GameMainScene_GameMain",
                                                  std::nullopt);
    ASSERT_TRUE(h.stepUntil([&] { return task.isDone(); }, 30));
    ASSERT_TRUE(task.isSucceeded());
    const std::string path = "Assets/Scenes/GameMainScene_GameMain.json";
    // The load went by alias, while the world is asked by path; the path adds the folder and the
    // extension to the alias.
    EXPECT_NE(engine::world().sceneByPath(path), nullptr);
    // The op is kept and polled because the unload may take several frames; the world is asked
    // again only once it is done.
    auto unload = GameAssetHelper::UnloadSceneAsync("GameMainScene_GameMain");
    ASSERT_TRUE(h.stepUntil([&] { return unload->isDone(); }, 10));
    EXPECT_EQ(engine::world().sceneByPath(path), nullptr);
    EXPECT_EQ(serviceWarnings(h.log()), 0);
}
