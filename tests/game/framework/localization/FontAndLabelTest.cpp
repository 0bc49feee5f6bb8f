/*
 * Follows fonts, materials and texts from the localisation config to a label as the language
 * changes. The config caches the current font and material for each font style; a label copies
 * them when it is enabled and again at each switch while it stays enabled. The world built here
 * fills the shared config with two font types and supplies made-up assets whose names tell the
 * language and kind, so a check can read off where an object came from. The last test turns to
 * fonts taken from the device.
 */
#include "LocalizationFixture.h"
#include "game/framework/localization/LocalizationTMP.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using namespace Nerith::Framework;
using hh_test::LocalizationWorld;
using L = SystemLanguage;

namespace {

struct FakeLabel : ILocalizedLabel {
    // This text and the null font mark a label that nothing has written to yet.
    std::string text = "authored";
    Object *font = nullptr;
    Object *material = nullptr;
    MaterialPresetRef preset;
    void SetText(const std::string &t) override { text = t; }
    void SetFont(Object *f) override { font = f; }
    void SetFontMaterial(Object *m) override { material = m; }
    void SetMaterialPreset(const MaterialPresetRef &p) override { preset = p; }
    void RefreshFont() override {}
};

// Fonts and materials are objects named after their language; GUID part 0 carries the language number.
struct FontWorld : LocalizationWorld {
    // The world owns the assets while labels keep bare pointers to them, so the tests create the
    // world before their labels.
    std::map<int, std::unique_ptr<Object>> assets;
    MaterialPreset defaultPreset{"default"};
    MaterialPreset jaPreset{"ja"};

    // The device language is passed in separately, as the system font depends on it and not on the
    // enabled languages.
    explicit FontWorld(L device = L::English) : LocalizationWorld({"en", "ja", "ko"}, "en", device) {
        row("Title_Key", "Hello", "こんにちは");
        // The first hook tells whether an asset exists, with file id 404 playing the missing one;
        // the second supplies the object.
        LocalizationAssets::SetHooks([](const AssetPathRef &r) { return r._fileId != 404; },
                                     [this](const AssetPathRef &r) { return asset(r); });

        FontType title;
        title.IsLanguageFont = true;
        title.LanguageTmpFontGenerateSettings["en"] = setting(1);
        title.LanguageTmpFontGenerateSettings["ja"] = setting(2); // no "ko": Korean keeps the previous fonts
        FontStyle style;
        style.DefaultMaterialSettingPreset = defaultPreset;
        style.LanguageMaterialSettingPresets["ja"] = jaPreset;
        style.LanguageMaterialTypes["ja"] = UseMaterialType::Shadow;
        title.FontStyles["Normal"] = style;

        FontType digits; // one font for every language
        digits.DefaultTmpFontGenerateSetting = setting(9);
        digits.FontStyles["Normal"] = {};

        auto &tmp = *LocalizationTmpConfig::Instance();
        tmp.FontTypes["Title"] = title;
        tmp.FontTypes["Digits"] = digits;
    }

    // The last number of each path is the file id: 1 for the font, 2 for the outline and 3 for the
    // shadow material, matching the kinds in asset.
    static TmpFontGenerateSetting setting(int lang) {
        TmpFontGenerateSetting s;
        s.TmpFontAsset = AssetPathRef(lang, 1, 1, 1, 1);
        s.TmpFontOutlineMaterial = AssetPathRef(lang, 1, 1, 1, 2);
        s.TmpFontShadowMaterial = AssetPathRef(lang, 1, 1, 1, 3);
        return s;
    }
    Object *asset(const AssetPathRef &r) {
        // The language number takes the tens and the file id the units: the shadow material of
        // language 2 gets 23 and the name 2-shadow.
        int id = r._val0 * 10 + static_cast<int>(r._fileId);
        auto &a = assets[id];
        // An asset is made at its first request and kept, so equal paths give the same object.
        if (!a) {
            a = std::make_unique<Object>();
            static const char *kinds[] = {"", "font", "outline", "shadow"};
            a->name = std::to_string(r._val0) + "-" + kinds[r._fileId];
        }
        return a.get();
    }
    static std::string nameOf(Object *o) { return o ? o->name : "none"; }
    // Returns the live entry in the shared config, so a call after a switch sees the new caches.
    const FontStyle &style(const char *type) {
        return LocalizationTmpConfig::Instance()->FontTypes[type].FontStyles["Normal"];
    }
};

TEST(FontCaches, FollowTheLanguageAndKeepThePreviousOneWithoutASetting) {
    FontWorld w;
    LocalizationHelper::Init();
    EXPECT_EQ(w.style("Title").CurrentTmpFontAsset->_val0, 1);
    EXPECT_EQ(w.style("Title").CurrentMaterial->_fileId, 2); // outline by default
    EXPECT_EQ(w.style("Title").CurrentMaterialSettingPreset->name, "default");

    LocalizationHelper::SetCurrentLanguage(*culture::get("ja"));
    EXPECT_EQ(w.style("Title").CurrentTmpFontAsset->_val0, 2);
    EXPECT_EQ(w.style("Title").CurrentMaterial->_fileId, 3); // Japanese uses the shadow material
    EXPECT_EQ(w.style("Title").CurrentMaterialSettingPreset->name, "ja");
    // Digits has no fonts by language, so its default setting applies after the switch too.
    EXPECT_EQ(w.style("Digits").CurrentTmpFontAsset->_val0, 9);

    LocalizationHelper::SetCurrentLanguage(*culture::get("ko"));
    EXPECT_EQ(w.style("Title").CurrentTmpFontAsset->_val0, 2); // no Korean setting: Japanese caches stay
}

TEST(FontCaches, InvalidReferencesAreClearedAndAMissingDefaultFails) {
    FontWorld w;
    auto &tmp = *LocalizationTmpConfig::Instance();
    tmp.FontTypes["Title"].LanguageTmpFontGenerateSettings["en"].TmpFontAsset =
        AssetPathRef(0, 1, 1, 1, 1); // zero GUID part
    tmp.FontTypes["Title"].LanguageTmpFontGenerateSettings["en"].TmpFontOutlineMaterial._fileId =
        404; // not in the manifest
    // The two damaged paths fail in different ways, one by its GUID and one by the asset hook, and
    // both leave the cache empty instead of keeping a bad reference.
    tmp.UpdateLanguageCache("en");
    EXPECT_FALSE(w.style("Title").CurrentTmpFontAsset);
    EXPECT_FALSE(w.style("Title").CurrentMaterial);

    // Digits depends on its default setting alone; with that gone there is nothing to take a font
    // from, and the update throws.
    tmp.FontTypes["Digits"].DefaultTmpFontGenerateSetting.reset();
    EXPECT_THROW(tmp.UpdateLanguageCache("en"), std::runtime_error);
}

TEST(Label, FollowsSwitchesWhileEnabled) {
    FontWorld w;
    LocalizationHelper::Init(); // as the launch does; a label before it reads the caches as they are
    FakeLabel label;
    // The label is declared first, so it outlives the object that writes to it.
    LocalizationTMP tmp(label);
    tmp.IDT = "Title_Key";
    tmp.FontTypeName = "Title";
    tmp.FontStyleName = "Normal";
    tmp.OnEnable();
    EXPECT_EQ(label.text, "Hello");
    EXPECT_EQ(FontWorld::nameOf(label.font), "1-font");
    EXPECT_EQ(FontWorld::nameOf(label.material), "1-outline");
    EXPECT_EQ(label.preset->name, "default");

    LocalizationHelper::SetCurrentLanguage(*culture::get("ja"));
    EXPECT_EQ(label.text, "こんにちは");
    EXPECT_EQ(FontWorld::nameOf(label.font), "2-font");
    EXPECT_EQ(FontWorld::nameOf(label.material), "2-shadow");
    EXPECT_EQ(label.preset->name, "ja");

    tmp.OnDisable(); // a disabled label misses switches and catches up when enabled
    LocalizationHelper::SetCurrentLanguage(*culture::get("en"));
    EXPECT_EQ(label.text, "こんにちは");
    tmp.OnEnable();
    EXPECT_EQ(label.text, "Hello");
    // Disabling ends the following of switches before the label goes out of scope.
    tmp.OnDisable();
}

TEST(Label, ForcedLanguageAndUnknownStyle) {
    FontWorld w;
    LocalizationHelper::Init();
    FakeLabel forced, unknown;
    LocalizationTMP a(forced), b(unknown);
    a.IDT = b.IDT = "Title_Key";
    a.FontTypeName = b.FontTypeName = "Title";
    a.FontStyleName = "Normal";
    b.FontStyleName = "NoSuchStyle";
    // Forced labels take the text, font and material of their own language, so the switch to
    // Japanese below leaves this one at Hello and 1-font.
    a.IsForceUseLanguage = true;
    a.ForceUseLanguage = "en";
    a.OnEnable();
    b.OnEnable();
    LocalizationHelper::SetCurrentLanguage(*culture::get("ja"));
    EXPECT_EQ(forced.text, "Hello");
    EXPECT_EQ(FontWorld::nameOf(forced.font), "1-font");
    EXPECT_EQ(FontWorld::nameOf(forced.material), "1-outline"); // English's own material type
    // The key and font type of this label are valid, but the unknown style is enough to leave both
    // its text and its font untouched.
    EXPECT_EQ(unknown.text, "authored");
    EXPECT_EQ(unknown.font, nullptr);
    a.OnDisable();
    b.OnDisable();
}

TEST(SystemFont, CJKDevicesGetTheFirstMatchingDeviceFontForTypedText) {
    struct Case {
        L device;
        // Chinese without a script gets no device font, while Simplified Chinese does.
        bool expectFont;
    } cases[] = {{L::Korean, true}, {L::ChineseSimplified, true}, {L::Chinese, false}, {L::English, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(systemLanguageName(c.device));
        FontWorld w(c.device);
        auto dir = w.h.persistentDataPath();
        std::vector<std::string> files;
        for (const char *f : {"DroidSansFallback.ttf", "Missing-SourceHanSans.otf", "NotoSansCJK-Regular.ttc"}) {
            files.push_back((dir / f).string());
            // A name starting with Missing is put in the list, but no file is written for it.
            if (std::string(f).rfind("Missing", 0) != 0)
                std::ofstream(files.back()) << "font";
        }
        // The file list must be set before Init, which chooses the system font.
        app::setSystemFontFiles(files);
        LocalizationHelper::Init();
        EXPECT_EQ(LocalizationHelper::HasSystemFont(), c.expectFont);
        if (c.expectFont) {
            // "NotoSansCJK" comes before "DroidSansFallback"; the listed but missing file is passed over.
            EXPECT_EQ(LocalizationHelper::SystemFont()->sourceFile, files[2]);
            EXPECT_EQ(LocalizationHelper::SystemFont()->samplingPointSize, 90);
        }

        FakeLabel label;
        LocalizationTMP typed(label);
        typed.IDT = "Title_Key";
        typed.FontTypeName = "Title";
        typed.FontStyleName = "Normal";
        // A label of this kind prefers the device font, whose name is its file path, and falls
        // back to the font of its type, here the English 1-font.
        typed.IsUseSystemLanguage = true;
        typed.OnEnable();
        EXPECT_EQ(FontWorld::nameOf(label.font), c.expectFont ? files[2] : std::string("1-font"));
        typed.OnDisable();
    }
}

} // namespace
