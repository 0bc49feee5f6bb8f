/*
 * Checks how LocalizationHelper picks a language at start and how it switches later. The selection
 * tests edit the settings held in memory through LocalizationWorld, then compare the result with
 * the stored tag, the device language, the enabled list and the fallback. SwitchTest adds an event
 * subscription and a font type, so a switch can be followed through font caches, the stored
 * setting and the published event. The last test loads the same settings from JSON files, which
 * have to be written before the harness starts.
 */
#include "LocalizationFixture.h"
#include "game/framework/events/EventBus.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace Nerith::Framework;
using hh_test::LocalizationWorld;
using L = SystemLanguage;

namespace {

// An exact tag beats a relative: Chinese with zh-Hans and zh-Hant enabled gives zh-Hans, although
// zh-Hant is the last entry sharing the code. A stored tag that is a real culture but has no
// match, such as "fr", ends at the fallback "en" and not at the device's Japanese. Only a tag that
// is no culture at all, "xx-bad", hands the choice back to the device, with a warning.
TEST(LanguageSelection, DeviceEnabledAndStoredTable) {
    struct Case {
        L device;
        std::vector<std::string> enabled;
        std::string fallback;
        std::string stored;
        std::string expected;
        bool warns;
    } cases[] = {
        {L::ChineseSimplified, {"en", "zh-Hans"}, "en", "", "zh-Hans", false},
        {L::Chinese, {"en", "zh-Hans", "zh-Hant"}, "en", "", "zh-Hans", false},
        {L::ChineseSimplified, {"en", "zh-Hant", "zh-Hans"}, "en", "", "zh-Hans", false},
        {L::ChineseTraditional, {"en", "zh-Hans", "zh-Hant"}, "en", "", "zh-Hant", false},
        {L::ChineseTraditional, {"en", "zh-Hans"}, "en", "", "zh-Hans", false}, // shares the two-letter code
        {L::English, {"en-US", "en-GB"}, "ja", "", "en-GB", false},             // the last two-letter match
        {L::Thai, {"en", "ja"}, "ja", "", "ja", false},                         // not in the device table
        {L::German, {"en", "ja"}, "en", "", "en", false},                       // not enabled, no relative
        {L::Unknown, {"en", "ja"}, "fr", "", "fr", false},                      // the fallback need not be enabled
        {L::English, {"en", "ja"}, "en", "ja", "ja", false},
        {L::Japanese, {"en", "ja"}, "en", "fr", "en", false}, // a stored tag is matched too
        {L::Japanese, {"en", "ja"}, "en", "xx-bad", "ja", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(systemLanguageName(c.device)) + " stored '" + c.stored + "'");
        LocalizationWorld w(c.enabled, c.fallback, c.device);
        // The tag is stored after the world has started its fresh engine and before the first read
        // of the language.
        if (!c.stored.empty())
            LocalizationWorld::storeLanguage(c.stored);
        EXPECT_EQ(LocalizationHelper::CurrentLanguageCode(), c.expected);
        EXPECT_EQ(LocalizationHelper::CurrentLanguage().name, c.expected);
        EXPECT_EQ(LocalizationWorld::storedLanguage(), c.stored); // selecting never writes the setting
        // Two reads have happened by now, yet one warning is expected, so the bad tag is reported
        // once and not per read. The ASSERT on the size guards the index that follows.
        auto warnings = w.h.log().texts(LogLevel::Warning);
        if (c.warns) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0], "Invalid culture '" + c.stored +
                                       "' found in prefs, falling back to system language. " +
                                       culture::notFoundMessage(c.stored));
        } else {
            EXPECT_TRUE(warnings.empty());
        }
    }
}

// The device is English and "en" is enabled, but the unknown tag still throws: the error reaches
// the caller instead of the entry being skipped.
TEST(LanguageSelection, AnUnknownEnabledTagLeavesTheSelection) {
    LocalizationWorld w({"en", "klingon"});
    EXPECT_THROW(LocalizationHelper::CurrentLanguage(), CultureNotFoundError);
}

// The members' order matters: the subscription is declared last and so released first, while the
// counter and string its handler writes to, and the engine, still exist.
struct SwitchTest : ::testing::Test {
    LocalizationWorld w{{"en", "ja"}, "en", L::English};
    int events = 0;
    std::string cacheSeenByEvent;
    ScopedSubscription sub;
    SwitchTest() {
        // A language font whose cache tells which language it was last updated for.
        FontType type;
        type.IsLanguageFont = true;
        // The first path number differs by language, 1 for "en" and 2 for "ja", so the cached
        // asset's _val0 tells which language filled it.
        for (auto [code, part] : {std::pair{"en", 1}, std::pair{"ja", 2}}) {
            TmpFontGenerateSetting s;
            s.LanguageCode = code;
            s.TmpFontAsset = AssetPathRef(part, 1, 1, 1, 7);
            type.LanguageTmpFontGenerateSettings[code] = s;
        }
        type.FontStyles["Normal"] = {};
        // The map receives a copy, so the type has to be complete before this line.
        LocalizationTmpConfig::Instance()->FontTypes["Title"] = type;
        LocalizationAssets::SetHooks([](const AssetPathRef &) { return true; }, {});
        // The handler looks at the cache during the event itself. A check made after
        // SetCurrentLanguage returns could not tell whether the caches were updated before or
        // after publishing.
        sub = EventBus::Global().Subscribe<CurrentLanguageChangedEvent>([this](const CurrentLanguageChangedEvent &) {
            ++events;
            auto &cache =
                LocalizationTmpConfig::Instance()->FontTypes["Title"].FontStyles["Normal"].CurrentTmpFontAsset;
            // An empty cache also counts as "en", so "ja" can only come from the Japanese asset.
            cacheSeenByEvent = cache && cache->_val0 == 2 ? "ja" : "en";
        });
        // Init runs with the handler already subscribed; the count of 0 in the next test therefore
        // also shows that Init publishes no event.
        LocalizationHelper::Init();
    }
};

TEST_F(SwitchTest, ToTheCurrentOrADisabledLanguageNothingHappens) {
    LocalizationHelper::SetCurrentLanguage(*culture::get("en"));
    LocalizationHelper::SetCurrentLanguage(*culture::get("fr"));
    LocalizationHelper::SetCurrentLanguage(*culture::get("en-US"));
    EXPECT_EQ(events, 0);
    // The missing key shows that a refused switch leaves no trace in the store, not even the
    // current tag.
    EXPECT_FALSE(prefs::hasKey("settings_LocalizationHelper.CurrentLanguage"));
    EXPECT_EQ(LocalizationHelper::CurrentLanguageCode(), "en");
}

TEST_F(SwitchTest, ARealSwitchStoresAndPublishesOnceAfterTheCaches) {
    LocalizationHelper::SetCurrentLanguage(*culture::get("ja"));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(cacheSeenByEvent, "ja");
    EXPECT_EQ(LocalizationWorld::storedLanguage(), "ja");
    EXPECT_EQ(LocalizationHelper::CurrentLanguageCode(), "ja");
    // Repeating the switch must leave the count at 1, since "ja" is now the current language.
    LocalizationHelper::SetCurrentLanguage(*culture::get("ja"));
    EXPECT_EQ(events, 1);
}

} // namespace

namespace {

// The inner block ends the first engine and removes its folder before the second pair is built.
TEST(LocalizationSettings, TheAssetsHoldTheLanguagesAndTheFontSettings) {
    {
        hh_test::SettingsData empty;   // an asset without languages still shows English
        Harness h{HarnessConfig{empty.dir}};
        app::setSystemLanguage(SystemLanguage::Thai);
        EXPECT_EQ(LocalizationHelper::CurrentLanguageCode(), "en");
    }
    hh_test::SettingsData data(R"({"FallbackLanguage": "en", "EnableLanguages": ["en", "ja"]})");
    // Replaces the empty asset that the constructor wrote. Maps are written as lists of [key,
    // value] pairs, and the second harness starts only after this write.
    data.write("LocalizationTmpConfig", "GameConfigs/LocalizationTmpConfig.json", R"({
        "FontTypes": [["Title", {
            "IsLanguageFont": true,
            "FontStyles": [["Normal", {"DefaultMaterialType": "Shadow",
                                       "LanguageMaterialSettingPresets": [["ja", {"name": "ja", "outlineWidth": 0.2}]]}]],
            "LanguageTmpFontGenerateSettings": [["en", {"LanguageCode": "en",
                "TmpFontAsset": {"_val0": 1, "_val1": 2, "_val2": 3, "_val3": 4, "_fileId": 5}}]]}]]})");
    Harness h{HarnessConfig{data.dir}};
    app::setSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(LocalizationConfig::Instance()->EnableLanguages, (std::vector<std::string>{"en", "ja"}));
    EXPECT_EQ(LocalizationHelper::CurrentLanguageCode(), "ja");

    const auto *tmp = LocalizationTmpConfig::Instance();
    ASSERT_EQ(tmp->FontTypes.count("Title"), 1u);
    const FontType &title = tmp->FontTypes.at("Title");
    EXPECT_TRUE(title.IsLanguageFont);
    EXPECT_EQ(title.GetTmpFontAsset("en"), AssetPathRef(1, 2, 3, 4, 5));
    // The asset has generate settings for "en" alone, so "ja" yields an empty reference and not
    // the English font.
    EXPECT_FALSE(title.GetTmpFontAsset("ja"));
    const FontStyle &normal = title.FontStyles.at("Normal");
    // "ko" has no entry of its own, so the style's default material type answers.
    EXPECT_EQ(normal.GetMaterialType("ko"), UseMaterialType::Shadow);
    ASSERT_TRUE(normal.GetMaterialSettingPreset("ja"));
    EXPECT_FLOAT_EQ(normal.GetMaterialSettingPreset("ja")->outlineWidth, 0.2f);
    EXPECT_FALSE(normal.GetMaterialSettingPreset("en")); // no default preset in this asset
    EXPECT_EQ(h.log().count(LogLevel::Warning), 0);
}

} // namespace
