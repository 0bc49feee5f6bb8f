#pragma once
// The settings objects of localisation: which languages the build offers, where texts come from, and the
// fonts, materials and material presets of every font type and style per language.
#include "engine/object/Object.h"
#include "engine/text/Culture.h"
#include "game/framework/localization/LocalizationTextSource.h"
#include "game/framework/settings/ConfigBase.h"
#include "game/framework/utility/AssetPathRef.h"

#include <glm/vec4.hpp>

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

// How font and material references are checked and loaded: through the asset service unless replaced for
// the current engine (tools and tests); empty functions restore it.
class LocalizationAssets {
public:
    // False with a zero GUID part; otherwise whether the asset manifest holds it.
    static bool IsValid(const AssetPathRef &ref);
    // The loaded asset, or null.
    static engine::Object *Load(const AssetPathRef &ref);
    static void SetHooks(std::function<bool(const AssetPathRef &)> isValid,
                         std::function<engine::Object *(const AssetPathRef &)> load);
};

// What the rich-text renderer lays over a label's material.
struct MaterialPreset {
    std::string name;
    glm::vec4 effectColor{0, 0, 0, 1};
    float outlineWidth = 0, faceDilate = 0, underlayOffsetX = 0, underlayOffsetY = 0, underlayDilate = 0,
          underlaySoftness = 0;
    static void describe(engine::data::Describe<MaterialPreset> &d);
};
// None: the label keeps the preset it has.
using MaterialPresetRef = std::optional<MaterialPreset>;

enum class UseMaterialType : std::int32_t { Outline = 0, Shadow = 1 };

struct TmpFontGenerateSetting {
    std::string LanguageCode;
    AssetPathRef TmpFontOutlineMaterial;
    AssetPathRef TmpFontShadowMaterial;
    AssetPathRef TmpFontAsset;
    static void describe(engine::data::Describe<TmpFontGenerateSetting> &d);
};

struct FontStyle {
    UseMaterialType DefaultMaterialType = UseMaterialType::Outline;
    std::map<std::string, UseMaterialType> LanguageMaterialTypes;
    MaterialPresetRef DefaultMaterialSettingPreset;
    std::map<std::string, MaterialPresetRef> LanguageMaterialSettingPresets;
    // Caches for the current language.
    MaterialPresetRef CurrentMaterialSettingPreset;
    std::optional<AssetPathRef> CurrentMaterial;
    std::optional<AssetPathRef> CurrentTmpFontAsset;

    UseMaterialType GetMaterialType(const std::string &languageCode) const;
    MaterialPresetRef GetMaterialSettingPreset(const std::string &languageCode) const;
    void UpdateCurrentLanguageCache(const std::string &languageCode, const TmpFontGenerateSetting &setting);
    static void describe(engine::data::Describe<FontStyle> &d);
};

struct FontType {
    bool IsLanguageFont = false;
    std::map<std::string, FontStyle> FontStyles;
    std::optional<TmpFontGenerateSetting> DefaultTmpFontGenerateSetting;
    std::map<std::string, TmpFontGenerateSetting> LanguageTmpFontGenerateSettings;

    std::optional<AssetPathRef> GetMaterial(const std::string &languageCode, UseMaterialType type) const;
    std::optional<AssetPathRef> GetTmpFontAsset(const std::string &languageCode) const;

    static void describe(engine::data::Describe<FontType> &d);

private:
    const TmpFontGenerateSetting *SettingFor(const std::string &languageCode) const;
};

class LocalizationConfig : public GameConfig<LocalizationConfig> {
public:
    static constexpr std::string_view kName = "LocalizationConfig";
    std::string FallbackLanguage = "en"; // English unless the asset says otherwise
    std::vector<std::string> EnableLanguages;

    static void describe(engine::data::Describe<LocalizationConfig> &d);

    // The cultures of EnableLanguages, built on first use; an unknown tag throws CultureNotFoundError.
    const std::vector<engine::CultureInfo> &EnableLanguageInfos();
    void UpdateEnableLanguageInfos();
    const engine::CultureInfo &FallbackLanguageInfo();

private:
    std::optional<std::vector<engine::CultureInfo>> _languageInfos;
    std::optional<engine::CultureInfo> _fallbackLanguageInfo;
};

class LocalizationStringConfig : public GameConfig<LocalizationStringConfig> {
public:
    static constexpr std::string_view kName = "LocalizationStringConfig";
    std::string DataTablePath;
    std::map<std::string, std::int32_t> LanguageCodeIndexMap;
    // The editor's spreadsheet-import settings (credentials among them) stay out of the game and its files.

    static void describe(engine::data::Describe<LocalizationStringConfig> &d);
    // Where texts are read; none set: the localisation table of the table set.
    static void SetTextSource(std::shared_ptr<const ILocalizationTextSource> source);
    // The localisation table's source, for every engine; the tables register it where they are linked.
    static void SetTableTextSource(const ILocalizationTextSource *source);
    static const ILocalizationTextSource *TextSource();

    // The text of the key in that language (an empty column stays empty); otherwise the default when it is
    // not empty, else the key.
    std::string GetText(const std::string &key, const std::string &languageCode, const std::string &defaultValue) const;
    std::string GetCurrentText(const std::string &key, const std::string &defaultValue) const;
    // The characters of every text of the language, once each in order of first appearance (UTF-8).
    std::string GetCharacterSet(const std::string &languageCode) const;
};

class LocalizationTmpConfig : public GameConfig<LocalizationTmpConfig> {
public:
    static constexpr std::string_view kName = "LocalizationTmpConfig";
    // Only the font types reach the game; the editor's font-generation settings stay in the editor.
    std::map<std::string, FontType> FontTypes;

    static void describe(engine::data::Describe<LocalizationTmpConfig> &d);

    // Refreshes the caches of every font style for the language.
    void UpdateLanguageCache(const std::string &languageCode);
};

} // namespace Nerith::Framework
