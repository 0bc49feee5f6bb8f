/*
 * Checks that a localised label takes its text, font and material from the current language, and
 * that it leaves the authored look alone when its style is unknown. LabelWorld sets up the whole
 * localisation state in memory: one text row, two languages, a font type with one style, and hooks
 * that create font and material objects on demand. A test must create it before calling makeLabel,
 * since the label lives in its world and reads that state when it is activated.
 */
#include "game/ui/widgets/LocalizationTMP.h"

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/text/Culture.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/localization/LocalizationTextSource.h"
#include "tests/game/framework/localization/SettingsData.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;
using namespace Nerith::Framework;

namespace {

// Only the columns a label test needs.
struct Row {
    std::string Id, ChineseSimplifiedZhHans, ChineseTraditionalZhHant, EnglishEn, FrenchFr, GermanDe, IndonesianId,
        ItalianIt, JapaneseJa, KoreanKo, MalayMs, RussianRu, SpanishEs, Portuguese, Thai, Vietnamese;
};

struct LabelWorld {
    // Must stay above the harness: members are built in order of declaration, and the harness
    // takes its folder from data.dir.
    hh_test::SettingsData data;   // the localisation settings assets the label reads
    Harness h{HarnessConfig{data.dir}};
    std::vector<Row> rows;
    std::map<int, std::unique_ptr<Object>> assets;   // GUID part 0: 1 English, 2 Japanese; local 1 font, 2 material
    MaterialPresetRef jaPreset = MaterialPreset{"ja-outline"};

    LabelWorld() {
        Row r;
        r.Id = "Title_Key";
        r.EnglishEn = "Hello";
        r.JapaneseJa = "こんにちは";
        rows.push_back(r);
        auto& cfg = *LocalizationConfig::Instance();
        cfg.EnableLanguages = {"en", "ja"};
        // The system language and the fallback are both English, so a label made before any call
        // to SetCurrentLanguage shows the English column.
        cfg.FallbackLanguage = "en";
        app::setSystemLanguage(SystemLanguage::English);
        app::setSystemFontFiles(std::vector<std::string>{});
        // Both functions read rows through this, and the lookup hands out a pointer into the
        // vector. The LabelWorld must outlive their use, and rows should not grow while such a
        // pointer is held.
        LocalizationStringConfig::SetTextSource(std::make_shared<RowTextSource<Row>>(
            [this](std::string_view key) -> const Row* {
                for (const auto& x : rows)
                    if (x.Id == key) return &x;
                return nullptr;
            },
            [this](const std::function<void(const Row&)>& fn) {
                for (const auto& x : rows) fn(x);
            }));
        LocalizationAssets::SetHooks([](const AssetPathRef&) { return true; }, [this](const AssetPathRef& ref) -> Object* {
            // The key joins the language number and the local id: 11 and 12 are the English font
            // and material, 21 and 22 the Japanese ones. The object is made on the first request
            // and returned again after that, so tests can compare by address.
            int key = ref._val0 * 10 + static_cast<int>(ref._fileId);
            auto& slot = assets[key];
            if (!slot) {
                if (ref._fileId == 1) slot = std::make_unique<Font>();
                else slot = std::make_unique<Material>();
            }
            return slot.get();
        });
        FontType title;
        title.IsLanguageFont = true;
        // The number serves both as the first GUID part and as the choice of language. Outline and
        // shadow share local id 2, so they resolve to the same material.
        for (int lang : {1, 2}) {
            TmpFontGenerateSetting s;
            s.TmpFontAsset = {lang, 1, 1, 1, 1};
            s.TmpFontOutlineMaterial = {lang, 1, 1, 1, 2};
            s.TmpFontShadowMaterial = {lang, 1, 1, 1, 2};
            title.LanguageTmpFontGenerateSettings[lang == 1 ? "en" : "ja"] = s;
        }
        FontStyle style;
        // Only Japanese has a preset in this style. An English label therefore shows the material
        // from its font setting, while a Japanese one reports ja-outline.
        style.LanguageMaterialSettingPresets["ja"] = jaPreset;
        title.FontStyles["Normal"] = style;
        LocalizationTmpConfig::Instance()->FontTypes["Title"] = title;
        LocalizationHelper::Init();
    }
    // Creates no asset itself: it gives null for a pair the hooks have not yet been asked for, so
    // call it after the label has loaded its font.
    Object* asset(int lang, int local) { return assets[lang * 10 + local].get(); }
};

Widgets::LocalizationTMP* makeLabel(const char* style) {
    GameObject* g = world().createUiObject("Title");
    // Kept inactive until the key, font type and style are set, so the label's first enable
    // already sees all three.
    g->setActive(false);
    auto* text = g->addComponent<Text>();
    text->text = "authored";
    auto* l = g->addComponent<Widgets::LocalizationTMP>();
    l->IDT = "Title_Key";
    l->FontTypeName = "Title";
    l->FontStyleName = style;
    g->setActive(true);
    return l;
}

TEST(LocalizationTMPComponent, LabelFollowsTheLanguageWhileEnabled) {
    LabelWorld w;
    auto* l = makeLabel("Normal");
    Text* text = l->label();
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->font.get(), w.asset(1, 1));
    EXPECT_EQ(text->material.get(), w.asset(1, 2));

    LocalizationHelper::SetCurrentLanguage(*culture::get("ja"));
    EXPECT_EQ(text->text, "こんにちは");
    EXPECT_EQ(text->font.get(), w.asset(2, 1));
    EXPECT_EQ(text->materialPreset, "ja-outline");

    l->gameObject().setActive(false);   // misses the switch, catches up when shown again
    LocalizationHelper::SetCurrentLanguage(*culture::get("en"));
    EXPECT_EQ(text->text, "こんにちは");
    l->gameObject().setActive(true);
    EXPECT_EQ(text->text, "Hello");
}

TEST(LocalizationTMPComponent, UnknownStyleKeepsTheAuthoredLabel) {
    LabelWorld w;
    auto* l = makeLabel("Bold");
    // No style named Bold is registered, so neither text nor font is applied to the label. The key
    // itself still resolves, as GetText shows.
    EXPECT_EQ(l->label()->text, "authored");
    EXPECT_FALSE(l->label()->font);
    EXPECT_EQ(l->GetText(), "Hello");
}

} // namespace
