/*
 * Checks the text helpers that depend on language: culture lookup, UTF-16 lengths and cuts,
 * rich-text stripping, the stable hash, and the device language. The device tests go from parsing
 * a locale name to the app-level settings, which live and die with an Engine.
 */
#include "engine/text/TextUtil.h"
#include "engine/core/Engine.h"
#include "engine/text/Culture.h"
#include "engine/text/DeviceLocale.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Case and underscores are forgiven and the canonical spelling comes back, but one unknown part
// refuses the whole tag: en-XQ does not fall back to en.
TEST(Culture, NormalisesKnownTagsAndRefusesOthers) {
    struct Case {
        const char *tag;
        const char *name; // nullptr: refused
        const char *twoLetter;
    } cases[] = {
        {"en", "en", "en"},           {"EN-us", "en-US", "en"},      {"en_GB", "en-GB", "en"},
        {"zh-hans", "zh-Hans", "zh"}, {"zh-Hant", "zh-Hant", "zh"},  {"zh-Hant-TW", "zh-Hant-TW", "zh"},
        {"pt-BR", "pt-BR", "pt"},     {"xx", nullptr, nullptr},      {"en-XQ", nullptr, nullptr},
        {"", nullptr, nullptr},       {"zh-Hanz", nullptr, nullptr}, {"en-US-extra", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        auto ci = culture::get(c.tag);
        if (!c.name) {
            EXPECT_FALSE(ci) << c.tag;
            continue;
        }
        // ASSERT stops the test here, so a missing culture is not dereferenced below.
        ASSERT_TRUE(ci) << c.tag;
        EXPECT_EQ(ci->name, c.name);
        EXPECT_EQ(ci->twoLetter, c.twoLetter);
    }
    EXPECT_EQ(*culture::get("zh-Hans"), *culture::get("ZH-HANS"));
    // Both share the two-letter code zh, so equality has to look at more than that.
    EXPECT_NE(*culture::get("zh-Hans"), *culture::get("zh-Hant"));
}

TEST(TextHelpers, Utf16LengthsAndCuts) {
    EXPECT_EQ(utf16::length("abc"), 3);
    EXPECT_EQ(utf16::length("租客"), 2);
    EXPECT_EQ(utf16::length("a😀"), 3);         // outside the basic plane: a surrogate pair
    // The limit counts UTF-16 units: a takes one and the emoji two, which makes three, so the cut
    // falls before the emoji.
    EXPECT_EQ(utf16::truncate("a😀b", 2), "a"); // never half a pair
    EXPECT_EQ(utf16::truncate("租客名字", 3), "租客名");
    EXPECT_EQ(utf16::truncate("ab", 10), "ab");
}

TEST(TextHelpers, RichTextAndHash) {
    EXPECT_EQ(richtext::strip("<color=#FF0000>100</color> cash"), "100 cash");
    EXPECT_EQ(richtext::visibleLength("<b>租客</b>"), 2);
    // A < that opens no tag is ordinary text and stays.
    EXPECT_EQ(richtext::strip("a < b"), "a < b");
    // Exact values are pinned so that a change of algorithm shows up here.
    EXPECT_EQ(stableHash(""), 2166136261u);
    EXPECT_EQ(stableHash("a"), 0xE40C292Cu);
}

// Anything after the dot or @ is ignored. For Chinese the region picks the script, and without a
// region it stays plain Chinese.
TEST(DeviceLocale, LanguageFromLocaleNames) {
    struct Case {
        const char *locale;
        SystemLanguage language;
    } cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"pt_BR@euro", SystemLanguage::Portuguese},
        {"th_TH", SystemLanguage::Thai},
        {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(languageFromLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceLocale, SetValuesBelongToTheEngine) {
    {
        Engine e;
        app::setSystemLanguage(SystemLanguage::Korean);
        app::setSystemFontFiles(std::vector<std::string>{"/fonts/NotoSansCJK-Regular.ttc"});
        EXPECT_EQ(app::systemLanguage(), SystemLanguage::Korean);
        EXPECT_EQ(app::systemFontFiles().size(), 1u);
    }
    // The first engine is gone by now, and its Korean setting with it, so the language comes from
    // the environment again. LANG is set after construction and still counts.
    Engine fresh;
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(app::systemLanguage(), SystemLanguage::Japanese);
}

} // namespace
