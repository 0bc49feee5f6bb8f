#include "engine/data/SettingsAsset.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

using namespace engine;
using namespace engine::data;

// A settings file above the cap is refused before it is parsed: padded to one byte past the cap, a document
// that would be read (and warned about for its unknown type) is never looked at.
TEST(SettingsFileCap, AFileAboveTheCapIsRefusedUnread) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hh_settings_cap_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    std::string doc = R"({"format": "engine.settings/1", "type": "NoSuchSettings"})";
    for (std::uint64_t size : {std::uint64_t{0}, kMaxSettingsFileBytes + 1}) {
        SCOPED_TRACE(size);
        std::string content = doc;
        if (size) content.resize(size, ' ');
        std::ofstream(dir / "asset.json", std::ios::binary) << content;
        LogCapture log;
        EXPECT_FALSE(loadSettingsFile(dir / "asset.json"));
        EXPECT_EQ(log.contains(LogLevel::Warning, "unknown settings type"), size == 0);
        EXPECT_EQ(log.contains(LogLevel::Warning, "larger than"), size != 0);
    }
    std::filesystem::remove_all(dir);
}
