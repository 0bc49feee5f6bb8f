/*
 * Covers text lookup by key and language code, the formatting layered on it by UiUtility, and the
 * character sets gathered from all rows. Rows are added to a LocalizationWorld, whose text source
 * reads them at each lookup.
 */
#include "LocalizationFixture.h"
#include "game/framework/localization/UiUtilityText.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace Nerith::Framework;
using hh_test::LocalizationWorld;

namespace {

// The default, or the key when the default is empty, stands in for a missing row or column but not
// for an empty cell: Btn_Ok in "ja" gives "" even with "fallback" supplied.
TEST(TextLookup, ExactColumnOrDefaultOrKey) {
    LocalizationWorld w;
    w.row("Btn_Ok", "OK", "", "确定");
    auto &cfg = *LocalizationStringConfig::Instance();
    struct Case {
        const char *key;
        const char *code;
        const char *def;
        const char *expected;
    } cases[] = {
        {"Btn_Ok", "en", "", "OK"},
        {"Btn_Ok", "zh-Hans", "", "确定"},
        {"Btn_Ok", "ja", "fallback", ""},  // an empty column stays empty
        {"Btn_Ok", "en-US", "", "Btn_Ok"}, // no column for a regional code
        {"Btn_Ok", "zh", "", "Btn_Ok"},
        {"Btn_Ok", "ZH-HANS", "def", "def"}, // codes compare exactly
        {"Btn_Ok", "", "", "Btn_Ok"},
        {"Missing", "en", "", "Missing"},
        {"Missing", "en", "Default", "Default"},
        {"", "en", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cfg.GetText(c.key, c.code, c.def), c.expected) << c.key << " / " << c.code;
}

// Formatting is tried only if the text holds a placeholder for each argument passed. "{0} and {2}"
// with one argument passes that test, then fails on {2}, so an error is logged and the raw text
// returned. With two arguments "{1}" is not found, so no attempt and no error follow. In "{{{0}}}"
// the doubled braces are literal ones, giving "{5}" for the argument 5.
TEST(TextLookup, UiUtilityFormatsOnlyWhenThePlaceholdersAreThere) {
    LocalizationWorld w;
    w.row("Plain", "No placeholders {x");
    w.row("One", "Level {0}");
    w.row("Two", "{0} of {1}");
    w.row("OnlyFirst", "{0} left");
    w.row("Braces", "{{{0}}}");
    w.row("BadIndex", "{0} and {2}");
    w.row("Unpaired", "{0} } oops");
    struct Case {
        const char *key;
        int args;
        const char *expected;
        bool logsError;
    } cases[] = {
        {"Plain", 0, "No placeholders {x", false},
        {"Plain", 1, "No placeholders {x", false},
        {"Plain", 2, "No placeholders {x", false},
        {"One", 1, "Level 5", false},
        {"One", 2, "Level {0}", false}, // two arguments need both placeholders
        {"Two", 2, "5 of 9", false},
        {"Two", 1, "{0} of {1}", true}, // {1} has no argument: logged, returned unformatted
        {"OnlyFirst", 2, "{0} left", false},
        {"Braces", 1, "{5}", false},
        {"BadIndex", 1, "{0} and {2}", true},
        {"BadIndex", 2, "{0} and {2}", false}, // "{1}" is absent, so nothing is formatted
        {"Unpaired", 1, "{0} } oops", true},
        {"Missing_Key", 1, "Missing_Key", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " with " + std::to_string(c.args));
        // Clearing per case keeps an error from one row out of the next row's count.
        w.h.log().clear();
        std::string text;
        // The argument count picks the overload, with 5 and 9 as the values. A format failure must
        // not escape as an exception.
        EXPECT_NO_THROW(text = c.args == 0   ? UiUtility::GetText(c.key)
                               : c.args == 1 ? UiUtility::GetText(c.key, 5)
                                             : UiUtility::GetText(c.key, 5, 9));
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(w.h.log().count(LogLevel::Error), c.logsError ? 1 : 0);
    }
}

TEST(TextLookup, CharacterSetsOfLatinLanguagesHoldBothCases) {
    LocalizationWorld w;
    w.row("A", "Ab", "あい", "");
    w.row("B", "ba!", "いう", "");
    auto &cfg = *LocalizationStringConfig::Instance();
    // The map is filled by hand here, and a language needs a key in it to get any characters.
    cfg.LanguageCodeIndexMap = {{"en", 0}, {"ja", 1}};
    // "Ab" and "ba!" yield A, a, B, b and !: each letter brings its other case, and repeats are
    // dropped. The Japanese texts share one character, which likewise appears once.
    EXPECT_EQ(cfg.GetCharacterSet("en"), "AaBb!");
    EXPECT_EQ(cfg.GetCharacterSet("ja"), "あいう");
    EXPECT_EQ(cfg.GetCharacterSet("fr"), ""); // not a key of the index map
}

} // namespace
