#pragma once
// The settings objects of localisation: which languages the build offers, where texts come from, and the
// fonts, materials and material presets of every font type and style per language.
#include "engine/object/Object.h"
#include "engine/text/Culture.h"
#include "game/app/localization/LocalizationTextSource.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Nerith::Framework {

// Making a culture of a tag the culture table does not know.
class CultureNotFoundError : public std::runtime_error {
public:
    explicit CultureNotFoundError(const std::string &tag);
};

// The culture of a tag; throws CultureNotFoundError for an unknown one.
engine::CultureInfo MakeCulture(std::string_view tag);

// An asset inside a package by GUID parts and local id (placeholder for the shared asset reference type:
// the asset service installs how references are checked and loaded).
struct LocalizationAssetRef {
    std::int32_t val0 = 0, val1 = 0, val2 = 0, val3 = 0;
    std::int64_t fileId = 0;
    friend bool operator==(const LocalizationAssetRef &, const LocalizationAssetRef &) = default;

    // False with a zero GUID part; otherwise whether the asset manifest holds it.
    bool IsValid() const;
    // The loaded asset, or null.
    engine::Object *FindGameAsset() const;

    static void SetManifestCheck(std::function<bool(const LocalizationAssetRef &)> check);
    static void SetLoader(std::function<engine::Object *(const LocalizationAssetRef &)> load);
};

// What the rich-text renderer lays over a label's material.
struct MaterialPreset {
    std::string name;
    float effectColor[4] = {0, 0, 0, 1};
    float outlineWidth = 0, faceDilate = 0, underlayOffsetX = 0, underlayOffsetY = 0, underlayDilate = 0,
          underlaySoftness = 0;
};
using MaterialPresetRef = std::shared_ptr<const MaterialPreset>;

enum class UseMaterialType : std::int32_t { Outline = 0, Shadow = 1 };

struct TmpFontGenerateSetting {
    std::string LanguageCode;
    LocalizationAssetRef TmpFontOutlineMaterial;
    LocalizationAssetRef TmpFontShadowMaterial;
    LocalizationAssetRef TmpFontAsset;
};

struct FontStyle {
    UseMaterialType DefaultMaterialType = UseMaterialType::Outline;
    std::map<std::string, UseMaterialType> LanguageMaterialTypes;
    MaterialPresetRef DefaultMaterialSettingPreset;
    std::map<std::string, MaterialPresetRef> LanguageMaterialSettingPresets;
    // Caches for the current language.
    MaterialPresetRef CurrentMaterialSettingPreset;
    std::optional<LocalizationAssetRef> CurrentMaterial;
    std::optional<LocalizationAssetRef> CurrentTmpFontAsset;

    UseMaterialType GetMaterialType(const std::string &languageCode) const;
    MaterialPresetRef GetMaterialSettingPreset(const std::string &languageCode) const;
    void UpdateCurrentLanguageCache(const std::string &languageCode, const TmpFontGenerateSetting &setting);
};

struct FontType {
    bool IsLanguageFont = false;
    std::map<std::string, FontStyle> FontStyles;
    std::optional<TmpFontGenerateSetting> DefaultTmpFontGenerateSetting;
    std::map<std::string, TmpFontGenerateSetting> LanguageTmpFontGenerateSettings;

    std::optional<LocalizationAssetRef> GetMaterial(const std::string &languageCode, UseMaterialType type) const;
    std::optional<LocalizationAssetRef> GetTmpFontAsset(const std::string &languageCode) const;

private:
    const TmpFontGenerateSetting *SettingFor(const std::string &languageCode) const;
};

class LocalizationConfig {
public:
    std::string FallbackLanguage;
    std::vector<std::string> EnableLanguages;

    // The settings object of the current engine (placeholder until settings assets load it).
    static LocalizationConfig &Instance();

    // The cultures of EnableLanguages, built on first use; an unknown tag throws CultureNotFoundError.
    const std::vector<engine::CultureInfo> &EnableLanguageInfos();
    void UpdateEnableLanguageInfos();
    const engine::CultureInfo &FallbackLanguageInfo();

private:
    std::optional<std::vector<engine::CultureInfo>> _languageInfos;
    std::optional<engine::CultureInfo> _fallbackLanguageInfo;
};

class LocalizationStringConfig {
public:
    std::string DataTablePath;
    std::map<std::string, std::int32_t> LanguageCodeIndexMap;
    // Settings of the editor's spreadsheet import; nothing at run time reads them.
    std::string APP_ID, APP_SECRET, BITABLE_APP_TOKEN;
    std::vector<std::string> TABLE_ID_LIST;

    static LocalizationStringConfig &Instance();
    // Where texts are read; none set: the localisation table of the table set.
    static void SetTextSource(std::shared_ptr<const ILocalizationTextSource> source);
    static const ILocalizationTextSource *TextSource();

    // The text of the key in that language (an empty column stays empty); otherwise the default when it is
    // not empty, else the key.
    std::string GetText(const std::string &key, const std::string &languageCode, const std::string &defaultValue) const;
    std::string GetCurrentText(const std::string &key, const std::string &defaultValue) const;
    // The characters of every text of the language, once each in order of first appearance (UTF-8).
    std::string GetCharacterSet(const std::string &languageCode) const;
};

class LocalizationTmpConfig {
public:
    // Font generation settings of the editor; only FontTypes is used at run time.
    std::string TmpFontOutputPath;
    bool FastMode = false;
    std::map<std::string, FontType> FontTypes;
    std::vector<TmpFontGenerateSetting> TmpFontSettings;
    std::int32_t ChineseBESTFontSize = 34;
    std::map<std::string, std::pair<std::int32_t, std::int32_t>> FontAtlasSizeCache;

    static LocalizationTmpConfig &Instance();

    // Refreshes the caches of every font style for the language.
    void UpdateLanguageCache(const std::string &languageCode);
};

} // namespace Nerith::Framework
