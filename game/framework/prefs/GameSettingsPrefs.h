#pragma once
// The player's settings in the preferences, under "settings_" + key, behind per-type caches: a value read
// once is kept with whatever it was (the default included), so a preference changed behind the cache is
// not seen during the run. Bools are stored as the integers 1 and 0 and read as true exactly when 1.
// Writes do not force the preferences to disk. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace Nerith::Framework {

class GameSettingsPrefs {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);
    static std::string GetString(std::string_view key, const std::string& defaultValue);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetBool(std::string_view key, bool value);
    static void SetString(std::string_view key, const std::string& value);
};

} // namespace Nerith::Framework
