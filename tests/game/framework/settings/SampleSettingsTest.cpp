/*
 * Checks the sample data the build lays out against the settings classes that read it. One test
 * compares the files on disk with a list of class names; the other registers the classes, loads
 * each asset by name and requires the log to stay free of warnings. It ends by reading a few
 * values through the configs' own accessors. A class must be registered before its asset is
 * loaded, since the loop passes over types the registry does not know.
 */
#include "game/account/CurrencyGainEffectConfig.h"
#include "game/features/DoubleBuffConfigs.h"
#include "game/framework/assets/AssetManifest.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/performance/PerformanceConfig.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/messages/ActorBubbleConfig.h"
#include "game/messages/GameMessageUIConfig.h"
#include "game/pet/PetConfig.h"
#include "game/platform/SdkConfig.h"
#include "game/sim/DevZoneUIConfig.h"
#include "game/sim/SimArtControls.h"
#include "game/sim/SimConfig.h"
#include "game/home/HomeConfig.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/ui/framework/UIConfig.h"

#include "engine/assets/Formats.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace Nerith::Framework;

namespace {

// Serves as both the exact set of files expected on disk and the list of assets to load. Adding a
// settings class with a sample asset means adding its name here.
const std::set<std::string> kGameConfigTypes = {
    "ActorBubbleConfig", "AppConfig", "AppLaunchConfig", "AssetBundleRuntimeConfig", "AudioConfig",
    "CurrencyGainEffectConfig", "DevZoneUIConfig", "DoubleIncomeConfig", "DoubleIntimacyConfig", "GameConsoleConfig",
    "GameMessageUIConfig", "HomeConfig", "LocalizationConfig", "LocalizationStringConfig", "LocalizationTmpConfig",
    "OnlyOneGiftConfig", "PerformanceConfig", "PetConfig", "PhoneChatConfig", "RecordConfig", "SdkConfig_Tavi",
    "SimConfig", "TaskConfig", "ToDoListConfig", "TutorialConfig", "UIConfig", "WeakGuideConfig", "WealthRankConfig"};

// Classes their features have not made settings classes yet; their sample assets hold no fields, so they
// load with constructor defaults once those classes are registered.
const std::set<std::string> kNotYetSettingsClasses = {"LocalizationConfig", "LocalizationStringConfig",
                                                      "LocalizationTmpConfig", "RecordConfig"};

fs::path dataDir() { return HH_DATA_DIR; }

} // namespace

TEST(SampleSettings, TheBuildLaysOutOneAssetPerSettingsClassAndTheBuildSettings) {
    // Comparing whole sets catches both a missing asset and one that nobody listed. Names are file
    // stems, so a variant such as PetConfig_B would count as an unlisted entry.
    std::set<std::string> found;
    for (auto& e : fs::directory_iterator(dataDir() / "Resources/GameConfigs"))
        if (e.path().extension() == ".json") found.insert(e.path().stem().string());
    EXPECT_EQ(found, kGameConfigTypes);
    // The build settings sit one folder above GameConfigs, so the scan does not pick them up and
    // they need their own check.
    EXPECT_TRUE(fs::exists(dataDir() / "Resources/BuildRuntimeConfig.json"));
    for (auto* bundle : {"core", "launch", "scene_gamemain", "scene_home"})
        EXPECT_TRUE(fs::exists(dataDir() / "AssetBundles" / bundle / "bundle.json")) << bundle;
}

TEST(SampleSettings, EverySettingsAssetLoadsWithoutAWarning) {
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    // Registration fills the shared type registry, which the loop below asks for each class name.
    // Leaving one of these calls out sends its class to notRegistered, and the test fails unless
    // that class is among the known exceptions.
    RegisterFeatureConfigs();
    Audio::AudioConfig::Register();
    PerformanceConfig::Register();
    AppLogic::AppConfig::Register();
    AppLogic::SdkConfig_Tavi::Register();
    Nerith::LightWeightUI::UIConfig::Register();
    AppLogic::CurrencyGainEffectConfig::Register();
    AppLogic::DevZoneUIConfig::Register();
    AppLogic::GameMessageUIConfig::Register();
    AppLogic::ActorBubbleConfig::Register();
    AppLogic::SimConfig::Register();
    AppLogic::TutorialConfig::Register();
    AppLogic::Pet::PetConfig::RegisterAll();
    AppLogic::HomeConfig::Register();
    AppLogic::DoubleIncomeConfig::Register();
    AppLogic::DoubleIntimacyConfig::Register();
    RegisterAssetTypes(engine::data::TypeRegistry::instance());
    engine::assets::registerTypes(engine::data::TypeRegistry::instance());
    // These values decide which variants the accessors further down look for. The sample folder
    // holds plain names only, so each lookup ends at the plain asset.
    EXPECT_EQ(BuildRuntimeConfig::SdkTarget(), GameBuildSdkTargetType::Android_GooglePlay);
    EXPECT_EQ(BuildRuntimeConfig::GameBranch(), GameBranchType::Default);

    // Unregistered types are collected and judged after the loop, so one of them does not stop the
    // others from being loaded.
    std::set<std::string> notRegistered;
    for (const auto& type : kGameConfigTypes) {
        SCOPED_TRACE(type);
        if (!engine::data::TypeRegistry::instance().find(type)) {
            notRegistered.insert(type);
            continue;
        }
        // Clearing the log ties any warning to the type being loaded now.
        h.log().clear();
        auto asset = engine::resources::load<engine::data::SettingsAsset>("GameConfigs/" + type);
        // Stops the test on a null asset, because the next check dereferences it.
        ASSERT_TRUE(asset);
        // The asset is loaded through the common base, so its actual class is asked of the
        // registry and must match the file's name.
        EXPECT_EQ(engine::data::TypeRegistry::instance().typeOf(*asset)->name, type);
        // The message is built only when the check fails. At that point there is at least one
        // warning, so front() has an element to return.
        EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 0) << h.log().texts(engine::LogLevel::Warning).front();
    }
    // The check runs one way: a class on the exception list may be registered without harm, but an
    // unregistered class outside the list fails.
    for (const auto& type : notRegistered) EXPECT_TRUE(kNotYetSettingsClasses.count(type)) << type;

    // Values the sample asset leaves at the constructor's defaults read the same as a new object.
    EXPECT_EQ(AppLaunchConfig::Instance()->GameMainName, "GameMain");
    // 0.5 is exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(AppLogic::Pet::PetConfig::Instance()->NoPetProtestCheckProbability, 0.5f);
    // The focus-box presets are authored after the default box.
    EXPECT_EQ(AppLogic::SimConfig::Instance()->CameraFocusBoxSizeList,
              (std::vector<glm::vec3>{glm::vec3(1, 1, 1), glm::vec3(2, 2, 2), glm::vec3(4, 3, 4)}));
    // Each box becomes a label paired with its position in the list: the third box, (4, 3, 4),
    // gives "x:4, y:3, z:4" with 2. Reordering the presets therefore changes the numbers.
    EXPECT_EQ(AppLogic::SimMainCameraFocusBox::GetCameraFocusBoxSizeList(),
              (std::vector<std::pair<std::string, int>>{{"x:1, y:1, z:1", 0}, {"x:2, y:2, z:2", 1}, {"x:4, y:3, z:4", 2}}));
    // The buffs' phases are authored; the rest keeps the defaults.
    ASSERT_EQ(AppLogic::DoubleIntimacyConfig::Instance()->TimeCostList.size(), 4u);
    // The size is asserted first, so index 1, the second phase, is known to exist.
    EXPECT_EQ(AppLogic::DoubleIntimacyConfig::Instance()->TimeCostList[1].ActiveTime, 900);
    EXPECT_EQ(AppLogic::DoubleIncomeConfig::Instance()->TimeCostList[3].DiamondCost, 50);
    ASSERT_TRUE(AssetBundleRuntimeConfig::Instance()->Manifest);
    EXPECT_FALSE(AssetBundleRuntimeConfig::Instance()->EnableCdn);
}
