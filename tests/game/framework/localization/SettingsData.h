/*
 * Writes a minimal set of settings assets that a harness can start from. A test passes the
 * language fields to the constructor or replaces a file with write, in both cases before starting
 * the harness.
 */
#pragma once
// A temporary app data folder with the build settings and the localisation settings assets, removed with it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace hh_test {

struct SettingsData {
    std::filesystem::path dir;

    explicit SettingsData(const std::string &localizationConfigFields = "{}") {
        // The process id separates test programs running at once, and the counter separates
        // folders within one program.
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("hh-localization-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir / "Resources" / "GameConfigs");
        write("BuildRuntimeConfig", "BuildRuntimeConfig.json", "{}");
        write("LocalizationConfig", "GameConfigs/LocalizationConfig.json", localizationConfigFields);
        write("LocalizationStringConfig", "GameConfigs/LocalizationStringConfig.json", "{}");
        write("LocalizationTmpConfig", "GameConfigs/LocalizationTmpConfig.json", "{}");
    }
    ~SettingsData() { std::filesystem::remove_all(dir); }
    // A copy would share the folder, and the first destructor would delete it under the other.
    SettingsData(const SettingsData &) = delete;
    SettingsData &operator=(const SettingsData &) = delete;

    // The fields text is inserted as raw JSON, so it must be a complete object. The target folder
    // must exist, as the stream creates only the file.
    void write(const std::string &type, const std::string &file, const std::string &fields) const {
        std::ofstream(dir / "Resources" / file)
            << R"({"format": "engine.settings/1", "type": ")" << type << R"(", "fields": )" << fields << "}";
    }
};

} // namespace hh_test
