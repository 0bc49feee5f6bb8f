/*
 * Looks up texts through the compiled localization table in the build's data folder instead of
 * rows made by a test, and skips when that table has not been built.
 */
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/config/TableManager.h"
#include "game/framework/localization/LocalizationConfig.h"
#include "game/framework/localization/UiUtilityText.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Nerith::Framework;

namespace {

// Without a source of its own, text lookup reads the game's localisation table.
TEST(SampleTable, TextsComeFromTheLocalisationTable) {
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    if (!std::filesystem::exists(h.engine().config().dataPath / "Resources" / "Data" /
                                 "localization_tblocalization.bytes"))
        GTEST_SKIP() << "no compiled tables in " << h.engine().config().dataPath;
    // Drops tables an earlier test may have loaded, so the lookup reads through this harness; the
    // unload at the end does the same for later tests.
    cfg::TableManager::Unload();
    LocalizationStringConfig cfg;
    EXPECT_EQ(cfg.GetText("Currency_Cash", "en", ""), "Cash");
    EXPECT_EQ(cfg.GetText("Currency_Cash", "zh-Hans", ""), "现金");
    EXPECT_EQ(cfg.GetText("Currency_Cash", "ja", "x"), ""); // a column left out is empty
    EXPECT_EQ(cfg.GetText("No_Such_Key", "en", ""), "No_Such_Key");
    cfg::TableManager::Unload();
}

} // namespace
