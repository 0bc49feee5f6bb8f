/*
 * Serves settings from maps in memory and goes to the preferences only for a key not yet seen in
 * that type. The prefixed key is built once per call and used for both the map and the
 * preferences. Writes update both, so a later read of the same type sees the new value at once.
 */
#include "game/framework/prefs/GameSettingsPrefs.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

#include <map>

namespace Nerith::Framework {
namespace {

// The maps do not know of each other. Ints and bools are stored alike, yet SetInt on a key already
// read as a bool leaves the cached bool unchanged, so keep each key to one type.
struct Caches {
    std::map<std::string, std::int32_t, std::less<>> intSettings;
    std::map<std::string, bool, std::less<>> boolSettings;
    std::map<std::string, std::string, std::less<>> stringSettings;
};

Caches& caches() { return engine::service<Caches>(); }
std::string fullKey(std::string_view key) { return "settings_" + std::string(key); }

} // namespace

std::int32_t GameSettingsPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    auto k = fullKey(key);
    auto& m = caches().intSettings;
    if (auto it = m.find(k); it != m.end()) return it->second;
    // The default is cached but not written to the preferences. For a key with no stored value,
    // GetInt with default 1 and then with default 5 gives 1 both times.
    return m[k] = engine::prefs::getInt(k, defaultValue);
}

bool GameSettingsPrefs::GetBool(std::string_view key, bool defaultValue) {
    auto k = fullKey(key);
    auto& m = caches().boolSettings;
    if (auto it = m.find(k); it != m.end()) return it->second;
    return m[k] = engine::prefs::getInt(k, defaultValue ? 1 : 0) == 1;
}

std::string GameSettingsPrefs::GetString(std::string_view key, const std::string& defaultValue) {
    auto k = fullKey(key);
    auto& m = caches().stringSettings;
    if (auto it = m.find(k); it != m.end()) return it->second;
    return m[k] = engine::prefs::getString(k, defaultValue);
}

void GameSettingsPrefs::SetInt(std::string_view key, std::int32_t value) {
    auto k = fullKey(key);
    caches().intSettings[k] = value;
    engine::prefs::setInt(k, value);
}

void GameSettingsPrefs::SetBool(std::string_view key, bool value) {
    auto k = fullKey(key);
    caches().boolSettings[k] = value;
    engine::prefs::setInt(k, value ? 1 : 0);
}

void GameSettingsPrefs::SetString(std::string_view key, const std::string& value) {
    auto k = fullKey(key);
    caches().stringSettings[k] = value;
    engine::prefs::setString(k, value);
}

} // namespace Nerith::Framework
