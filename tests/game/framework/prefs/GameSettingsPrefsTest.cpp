/*
 * Checks that GameSettingsPrefs puts a cache per value type in front of engine prefs, adding the
 * "settings_" prefix to each key. Setters write through to the store, while a getter consults it
 * only on the first read of a key. The tests write to the store directly to tell a cached answer
 * from a fresh one.
 */
#include "game/framework/prefs/GameSettingsPrefs.h"

#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Nerith::Framework;

TEST(GameSettingsPrefsTest, ReadsAreCachedWithTheirDefaults) {
    engine::Harness h;
    EXPECT_TRUE(GameSettingsPrefs::GetBool("Vibrate", true));
    EXPECT_TRUE(GameSettingsPrefs::GetBool("Vibrate", false)) << "the first read's default is kept";
    EXPECT_FALSE(engine::prefs::hasKey("settings_Vibrate")) << "reads write nothing";

    engine::prefs::setInt("settings_Level", 4);
    EXPECT_EQ(GameSettingsPrefs::GetInt("Level", 0), 4);
    engine::prefs::setInt("settings_Level", 9);
    EXPECT_EQ(GameSettingsPrefs::GetInt("Level", 0), 4) << "a change behind the cache is not seen";

    GameSettingsPrefs::SetBool("Music", false);
    // A bool is stored as an int; the default -1 would show if nothing had been written.
    EXPECT_EQ(engine::prefs::getInt("settings_Music", -1), 0);
    GameSettingsPrefs::SetString("Lang", "zh-Hans");
    EXPECT_EQ(engine::prefs::getString("settings_Lang"), "zh-Hans");
    EXPECT_EQ(GameSettingsPrefs::GetString("Lang", "en"), "zh-Hans");

    // The caches are separate per type: a key read as an int is not a cached bool.
    GameSettingsPrefs::SetInt("Mixed", 1);
    // The cached int is still 1 and the default is true, so false can only come from the store.
    engine::prefs::setInt("settings_Mixed", 0);
    EXPECT_FALSE(GameSettingsPrefs::GetBool("Mixed", true));
}

TEST(GameSettingsPrefsTest, OnlyAStoredOneReadsAsTrue) {
    engine::Harness h;
    struct Case {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto c : cases) {
        // Each row uses its own key, otherwise the cached first answer would serve the later rows.
        std::string key = "Flag" + std::to_string(c.stored);
        engine::prefs::setInt("settings_" + key, c.stored);
        // The default is true, so the false rows prove that the stored number was read.
        EXPECT_EQ(GameSettingsPrefs::GetBool(key, true), c.expected) << c.stored;
    }
}
