#pragma once
// The device's language (from LANG) and its font files (from fontconfig's fc-list). Either can be set
// for the current engine, which is how tests and the settings model other devices.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese, // "zh" without a script or region
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

const char *systemLanguageName(SystemLanguage language);

// A POSIX locale name ("zh_CN.UTF-8", "pt_BR", "C") to a device language.
SystemLanguage languageFromLocale(std::string_view locale);

namespace app {
// The set value for the current engine, else from the LANG environment variable.
SystemLanguage systemLanguage();
void setSystemLanguage(std::optional<SystemLanguage> language);

// Paths of the device's font files: the set list for the current engine, else fc-list's output (read once
// per engine), else none when fontconfig is not installed.
const std::vector<std::string> &systemFontFiles();
void setSystemFontFiles(std::optional<std::vector<std::string>> files);
} // namespace app

} // namespace engine
