/*
 * Drives PerformanceManager through its start, its setters and repeated Update calls, and reads
 * the effects from the app values, DisplaySettings and prefs. Each test starts its own engine on a
 * temporary app folder, and Init must come before the other calls. Cameras, touch input and LOD
 * receivers are replaced by lambdas over local variables, so a test changes a variable and calls
 * Update to see the reaction. Time moves only through the harness clock.
 */
#include "game/framework/performance/PerformanceManager.h"

#include "engine/core/App.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"
#include "game/framework/performance/DisplaySettings.h"
#include "game/framework/performance/PerformanceConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <vector>

using namespace Nerith::Framework;
namespace fs = std::filesystem;

namespace {

// An app folder with the build settings and a PerformanceConfig asset.
struct AppFolder {
    // A random suffix keeps folders of different tests and processes apart.
    fs::path root = fs::temp_directory_path() / ("hh_perf_" + std::to_string(std::random_device{}()));
    explicit AppFolder(const std::string& performanceFields = "{}") {
        fs::create_directories(root / "Resources/GameConfigs");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before any harness reads it.
        std::ofstream(root / "Resources/BuildRuntimeConfig.json")
            << R"({"format": "engine.settings/1", "type": "BuildRuntimeConfig",
                   "fields": {"_sdkTarget": "None", "_gameBranch": "Default"}})";
        std::ofstream(root / "Resources/GameConfigs/PerformanceConfig.json")
            << R"({"format": "engine.settings/1", "type": "PerformanceConfig", "fields": )" << performanceFields << "}";
    }
    ~AppFolder() { fs::remove_all(root); }
};

// A harness on its own app folder.
struct Perf {
    // The folder comes first, so it exists when the harness starts and is removed only after the
    // harness has shut down.
    AppFolder folder;
    engine::Harness h;
    explicit Perf(const std::string& fields = "{}") : folder(fields), h(engine::HarnessConfig{folder.root}) {}
};

// These are the raw prefs keys, with the "settings_" prefix, so the tests can plant and inspect
// values without going through the manager.
const char* kQuality = "settings_PerformanceManager.QualityLevel";
const char* kFps = "settings_PerformanceManager.TargetFPSIndex";

// On an empty store the defaults take effect, but only the quality level is written back. The
// frame rate stays unstored until SetTargetFPS is called.
TEST(PerformanceManager, FirstStartStoresQualityButNotTheFrameRate) {
    Perf p;
    auto& display = DisplaySettings::Current();
    PerformanceManager::Init();
    EXPECT_EQ(PerformanceManager::CurrQualityLevelIndex(), 1);
    EXPECT_EQ(display.qualityLevel, 1);
    EXPECT_TRUE(display.lastApplyExpensive);
    EXPECT_EQ(engine::prefs::getInt(kQuality, -1), 1);
    EXPECT_EQ(int(engine::app::targetFrameRate), 60);
    EXPECT_FALSE(engine::prefs::hasKey(kFps));
    EXPECT_EQ(display.vSyncCount, 0);
    EXPECT_EQ(int(engine::app::sleepTimeout), -2);

    // The argument is an index into the frame rate list, not a rate: 0 selects 40.
    PerformanceManager::SetTargetFPS(0);   // a later choice is stored
    EXPECT_EQ(int(engine::app::targetFrameRate), 40);
    EXPECT_EQ(engine::prefs::getInt(kFps, -1), 0);
}

// Quality is held to 0..2, so 5 becomes 2 and -3 becomes 0. The frame rate index is held to the
// list's ends, so 7 gives 60 and -1 gives 40.
TEST(PerformanceManager, StoredValuesOutOfRangeAreClamped) {
    struct Case {
        int quality, fps;
        int wantQuality, wantRate;
    } cases[] = {{5, 7, 2, 60}, {-3, -1, 0, 40}, {0, 1, 0, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        Perf p;
        // The values are planted after the harness is up and before Init, which reads them.
        engine::prefs::setInt(kQuality, c.quality);
        engine::prefs::setInt(kFps, c.fps);
        PerformanceManager::Init();
        EXPECT_EQ(PerformanceManager::CurrQualityLevelIndex(), c.wantQuality);
        EXPECT_EQ(engine::prefs::getInt(kQuality, -1), c.wantQuality);   // stored again at every start
        EXPECT_EQ(int(engine::app::targetFrameRate), c.wantRate);
        // An index of 7 is still stored as 7 although 60 is in use. The default -99 matches no
        // case, so a removed key would fail too.
        EXPECT_EQ(engine::prefs::getInt(kFps, -99), c.fps);               // the frame rate is not rewritten
    }
}

// A shorter list moves the default rate to its last entry, 45. The field left out of the asset
// keeps its default, the single threshold 12.
TEST(PerformanceManager, FrameRatesComeFromTheSettingsAsset) {
    Perf p(R"({"TargetFPSList": [30, 45]})");
    PerformanceManager::Init();
    EXPECT_EQ(int(engine::app::targetFrameRate), 45);
    EXPECT_EQ(PerformanceConfig::Instance()->SwitchLodFromCameraSize, std::vector<float>{12});
}

TEST(PerformanceManager, TemporaryQualityLeavesTheSettingAlone) {
    Perf p;
    PerformanceManager::Init();
    int old = PerformanceManager::CurrQualityLevelIndex();
    // With false as the second argument the level is applied to the display but not stored, so the
    // pref still reads 1 at the end.
    PerformanceManager::SetQualityLevel(2, false);
    EXPECT_EQ(DisplaySettings::Current().qualityLevel, 2);
    PerformanceManager::SetQualityLevel(old, false);
    EXPECT_EQ(DisplaySettings::Current().qualityLevel, old);
    EXPECT_EQ(engine::prefs::getInt(kQuality, -1), 1);
    // The change counter is compared before and after, because the level alone could not show a
    // needless second apply.
    int changes = DisplaySettings::Current().qualityChanges;
    PerformanceManager::SetQualityLevel(old, true);   // same level: nothing happens
    EXPECT_EQ(DisplaySettings::Current().qualityChanges, changes);
}

// The level is the number of thresholds the camera size has reached, and reaching one exactly
// counts: with {12}, size 11 gives 0 and 12 gives 1.
TEST(PerformanceManager, LodFollowsTheCameraAndNotifiesOnlyOnChange) {
    Perf p;
    PerformanceManager::Init();
    float size = 11;
    std::vector<int> crowd, scene;
    // The lambda reads size when it is called, so assigning the variable moves the camera for the
    // next Update.
    PerformanceManager::SetCurrentCamera([&] {
        PerformanceCameraView v;
        v.orthographicSize = size;
        return v;
    });
    PerformanceManager::SetCrowdLodHandler([&](int l) { crowd.push_back(l); });
    PerformanceManager::SetSceneMeshLodHandler([&](int l) { scene.push_back(l); });

    PerformanceManager::Update();
    EXPECT_TRUE(crowd.empty());
    size = 12;
    PerformanceManager::Update();
    // The second Update with an unchanged size must not call the handlers again; both lists stay
    // at one entry.
    PerformanceManager::Update();
    EXPECT_EQ(PerformanceManager::CurrentLodLevel(), 1);
    EXPECT_EQ(crowd, std::vector<int>{1});
    EXPECT_EQ(scene, std::vector<int>{1});
    size = 11;
    PerformanceManager::Update();
    EXPECT_EQ(PerformanceManager::CurrentLodLevel(), 0);
    EXPECT_EQ(crowd, (std::vector<int>{1, 0}));
    EXPECT_EQ(scene, (std::vector<int>{1, 0}));

    // The scene mesh level stops at the number of lower-detail variants.
    PerformanceConfig::Instance()->SwitchLodFromCameraSize = {12, 20};
    // Size 25 passes both thresholds, so the crowd gets 2 while the scene stops at 1.
    size = 25;
    PerformanceManager::Update();
    EXPECT_EQ(crowd.back(), 2);
    EXPECT_EQ(scene.back(), 1);
    size = 15;
    PerformanceManager::Update();
    EXPECT_EQ(crowd.back(), 1);
    // The entries are 1, 0 and 1. Going from level 2 to 1 changes the crowd but not the capped
    // scene level.
    EXPECT_EQ(scene.size(), 3u);   // still 1: not told again
}

// Idle time counts from the last activity. After the first Update, 9998 idle seconds keep the
// interval at 1, and 2 more reach 10000 and raise it to 2. A touch or a zoom brings it back to 1
// and restarts the count.
TEST(PerformanceManager, RenderIntervalDropsOnlyAfterTheIdleLimit) {
    Perf p;
    PerformanceManager::Init();
    bool touching = false;
    float zoom = 10;
    PerformanceManager::SetCurrentCamera([] { return PerformanceCameraView{}; });
    // The zoom is watched on the virtual camera; the plain camera stays constant here so that it
    // cannot count as activity.
    PerformanceManager::SetCurrentVirtualCamera([&] {
        PerformanceCameraView v;
        v.orthographicSize = zoom;
        return v;
    });
    PerformanceManager::SetInputActivityProbe([&] { return touching; });
    PerformanceManager::SetDemandRenderingEnable(true);

    PerformanceManager::Update();   // first look: the view counts as changed
    p.h.clock().advanceSeconds(9998);
    PerformanceManager::Update();
    EXPECT_EQ(int(engine::app::renderFrameInterval), 1);
    p.h.clock().advanceSeconds(2);
    PerformanceManager::Update();
    EXPECT_EQ(int(engine::app::renderFrameInterval), 2);
    touching = true;
    PerformanceManager::Update();
    EXPECT_EQ(int(engine::app::renderFrameInterval), 1);
    touching = false;
    // The full wait is needed again, because the touch restarted the idle time.
    p.h.clock().advanceSeconds(10000);
    PerformanceManager::Update();
    EXPECT_EQ(int(engine::app::renderFrameInterval), 2);
    zoom = 10.5f;   // a zoom is activity too
    PerformanceManager::Update();
    EXPECT_EQ(int(engine::app::renderFrameInterval), 1);

    p.h.clock().advanceSeconds(10000);
    PerformanceManager::Update();
    EXPECT_EQ(int(engine::app::renderFrameInterval), 2);
    // Switching the feature off while the interval is 2 must restore 1 at the next Update, or the
    // app would stay at the reduced rate.
    PerformanceManager::SetDemandRenderingEnable(false);
    PerformanceManager::Update();
    EXPECT_EQ(int(engine::app::renderFrameInterval), 1);
}

TEST(PerformanceManager, DemandRenderingWithoutAVirtualCameraChangesNothing) {
    Perf p;
    PerformanceManager::Init();
    // Neither of the values seen in the test above is 3, so a write by Update would show.
    engine::app::renderFrameInterval = 3;
    PerformanceManager::SetCurrentCamera([] { return PerformanceCameraView{}; });
    PerformanceManager::SetDemandRenderingEnable(true);
    PerformanceManager::Update();
    EXPECT_EQ(int(engine::app::renderFrameInterval), 3);
}

} // namespace
