/*
 * Loads a RecordConfig asset with different retry counts and checks the value readers get and
 * whether a warning names the field. Each case writes its own build settings and asset to a
 * temporary folder, then starts an engine there.
 */
#include "game/framework/settings/configs/FeatureConfigs.h"

#include "engine/data/Json.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <random>

namespace fs = std::filesystem;
using namespace Nerith::Framework;
using engine::data::Json;

// A negative retry count would make the save system give up on the player's save at once; the settings
// refuse it as they load, so no reader ever sees it.
TEST(RecordConfigLoad, ANegativeBusyRetryCountIsRefusedWhenTheSettingsLoad) {
    // Negative counts, down to the smallest 32-bit value, are replaced by 10 with a warning. Zero
    // is a legal setting and must stay 0, so the check has to be "below zero" and not "not
    // positive".
    struct Case {
        int authored, used;
        bool warns;
    } cases[] = {{-1, 10, true}, {std::numeric_limits<std::int32_t>::min(), 10, true}, {0, 0, false}, {3, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.authored);
        const fs::path root = fs::temp_directory_path() / ("hh_recordcfg_" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "Resources/GameConfigs");
        auto write = [&](const std::string& path, const Json& j) {
            std::ofstream(root / "Resources" / (path + ".json")) << j.dump();
        };
        write("BuildRuntimeConfig", {{"format", "engine.settings/1"},
                                     {"type", "BuildRuntimeConfig"},
                                     {"fields", {{"_sdkTarget", "None"}, {"_gameBranch", "Default"}}}});
        write("GameConfigs/RecordConfig", {{"format", "engine.settings/1"},
                                           {"type", "RecordConfig"},
                                           {"fields", {{"LoadFileBusyRetryCount", c.authored}}}});
        {
            // The inner scope ends the engine before the folder is deleted, and gives each case a
            // lookup with nothing kept from the last.
            engine::Harness h{engine::HarnessConfig{root}};
            EXPECT_EQ(RecordConfig::Instance()->LoadFileBusyRetryCount, c.used);
            EXPECT_EQ(h.log().contains(engine::LogLevel::Warning, "LoadFileBusyRetryCount"), c.warns);
        }
        fs::remove_all(root);
    }
}
