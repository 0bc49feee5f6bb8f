/*
 * Keeps the localisation settings and answers which culture, text, font and material belong to a
 * language code. A per-engine service holds the replaceable text source and asset hooks, while one
 * shared pointer holds the table source used when no other is set. Font data flows from
 * LocalizationTmpConfig::UpdateLanguageCache through a font type's setting into the Current*
 * caches of its styles, so those caches mean nothing before that call. Other font lookups read the
 * maps directly for whichever code they are given. Culture lists are built from their tags on
 * first use and then kept.
 */
#include "game/framework/localization/LocalizationConfig.h"

#include "engine/core/Engine.h"
#include "game/framework/localization/LocalizationHelper.h"

#include <unordered_set>

namespace Nerith::Framework {
namespace {

// Per-engine overrides. An empty member means the default: the table source for texts, the
// reference's own check and lookup for assets.
struct LocalizationConfigState {
    std::shared_ptr<const ILocalizationTextSource> textSource;
    std::function<bool(const AssetPathRef &)> isValid;
    std::function<engine::Object *(const AssetPathRef &)> load;
};
LocalizationConfigState &configState() {
    return engine::service<LocalizationConfigState>();
}

// The source every engine falls back to; constant-initialised, so a registration at start-up may set it.
const ILocalizationTextSource *&tableSource() {
    // A plain pointer without ownership: whatever is registered has to outlive every lookup made
    // through it.
    static const ILocalizationTextSource *source = nullptr;
    return source;
}

// Code points of UTF-8 text; a broken sequence is taken byte by byte.
std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; ASCII and stray continuation bytes (0x80 to
        // 0xBF) count as single units.
        int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // A sequence cut off by the end of the text would read past the buffer, so its lead byte
        // is taken alone.
        if (i + static_cast<std::size_t>(len) > s.size())
            len = 1;
        // The mask strips the length bits from the lead byte. For C3 A9, len is 2 and the mask
        // 0x1F, which leaves 3; shifting by 6 and adding 0x29 gives 0xE9 (é).
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Reverses decode for well-formed text, appending one to four bytes to out: 0xE9 gives 0xC0 | 3
// and 0x80 | 0x29, which is C3 A9.
void encode(char32_t c, std::string &out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Case pairs of the Latin and Cyrillic letters the Latin-script languages use.
char32_t toUpper(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 32;
    // Upper and lower case lie 32 apart in this block. 0xF7 is the division sign, which would
    // otherwise turn into the multiplication sign 0xD7. ÿ (0xFF) lies outside the range because
    // its capital is 0x178.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 32;
    // Pairs here are neighbours, but the excluded letters have no partner next to them: dotless ı
    // (0x131), for one, would wrongly become İ (0x130).
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // True in the two stretches where the lower-case letter has the even code. So ā (0x101)
        // goes to 0x100 by the usual rule, and ł (0x142) goes to 0x141 by the swapped one.
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower ? (c % 2 == 0) : (c % 2 == 1))
            return c - 1;
    }
    if (c >= 0x1EA0 && c <= 0x1EF9 && c % 2 == 1)
        return c - 1; // Vietnamese
    // These two pairs need their own test because their parities differ: ơ is odd (0x1A1), ư is
    // even (0x1B0).
    if (c == 0x1A1 || c == 0x1B0)
        return c - 1; // ơ ư
    return c;
}
char32_t toLower(char32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    // The exclusions differ from toUpper because the capitals matter here: İ (0x130) and Ÿ (0x178)
    // are even, and adding 1 would give an unrelated letter.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178) {
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower ? (c % 2 == 1) : (c % 2 == 0))
            return c + 1;
    }
    if (c >= 0x1EA0 && c <= 0x1EF9 && c % 2 == 0)
        return c + 1;
    if (c == 0x1A0 || c == 0x1AF)
        return c + 1;
    return c;
}

} // namespace

CultureNotFoundError::CultureNotFoundError(const std::string &tag)
    : std::runtime_error(engine::culture::notFoundMessage(tag)) {}

engine::CultureInfo MakeCulture(std::string_view tag) {
    auto c = engine::culture::get(tag);
    if (!c)
        throw CultureNotFoundError(std::string(tag));
    return *c;
}

bool LocalizationAssets::IsValid(const AssetPathRef &ref) {
    // One zero part is enough to reject the reference, and this runs before the hook, so a
    // replaced check is never asked about such a reference.
    if (ref._val0 == 0 || ref._val1 == 0 || ref._val2 == 0 || ref._val3 == 0)
        return false;
    if (auto &check = configState().isValid)
        return check(ref);
    return ref.IsValid();
}

engine::Object *LocalizationAssets::Load(const AssetPathRef &ref) {
    if (auto &load = configState().load)
        return load(ref);
    return ref.FindGameAsset<engine::Object>().get();
}

// Both hooks are overwritten together, so replacing just one means passing the other again; an
// empty function puts that one back to its default.
void LocalizationAssets::SetHooks(std::function<bool(const AssetPathRef &)> isValid,
                                  std::function<engine::Object *(const AssetPathRef &)> load) {
    configState().isValid = std::move(isValid);
    configState().load = std::move(load);
}

// --- data ---

void MaterialPreset::describe(engine::data::Describe<MaterialPreset> &d) {
    // Field names are given as strings, separate from the members, so renaming a member leaves its
    // field name as it was.
    d.field("name", &MaterialPreset::name)
        .field("effectColor", &MaterialPreset::effectColor)
        .field("outlineWidth", &MaterialPreset::outlineWidth)
        .field("faceDilate", &MaterialPreset::faceDilate)
        .field("underlayOffsetX", &MaterialPreset::underlayOffsetX)
        .field("underlayOffsetY", &MaterialPreset::underlayOffsetY)
        .field("underlayDilate", &MaterialPreset::underlayDilate)
        .field("underlaySoftness", &MaterialPreset::underlaySoftness);
}

void TmpFontGenerateSetting::describe(engine::data::Describe<TmpFontGenerateSetting> &d) {
    d.field("LanguageCode", &TmpFontGenerateSetting::LanguageCode)
        .field("TmpFontOutlineMaterial", &TmpFontGenerateSetting::TmpFontOutlineMaterial)
        .field("TmpFontShadowMaterial", &TmpFontGenerateSetting::TmpFontShadowMaterial)
        .field("TmpFontAsset", &TmpFontGenerateSetting::TmpFontAsset);
}

void FontStyle::describe(engine::data::Describe<FontStyle> &d) {
    // Names the enum's values for the registry; a new UseMaterialType value needs its name added
    // here too.
    d.registry().addEnum<UseMaterialType>({{"Outline", UseMaterialType::Outline}, {"Shadow", UseMaterialType::Shadow}});
    // The Current* caches are rewritten for every language and never saved.
    d.field("DefaultMaterialType", &FontStyle::DefaultMaterialType)
        .field("LanguageMaterialTypes", &FontStyle::LanguageMaterialTypes)
        .field("DefaultMaterialSettingPreset", &FontStyle::DefaultMaterialSettingPreset)
        .field("LanguageMaterialSettingPresets", &FontStyle::LanguageMaterialSettingPresets);
}

void FontType::describe(engine::data::Describe<FontType> &d) {
    d.field("IsLanguageFont", &FontType::IsLanguageFont)
        .field("FontStyles", &FontType::FontStyles)
        .field("DefaultTmpFontGenerateSetting", &FontType::DefaultTmpFontGenerateSetting)
        .field("LanguageTmpFontGenerateSettings", &FontType::LanguageTmpFontGenerateSettings);
}

// The two culture caches are left out because they can be rebuilt from these tags.
void LocalizationConfig::describe(engine::data::Describe<LocalizationConfig> &d) {
    d.base<GameConfig<LocalizationConfig>>()
        .field("FallbackLanguage", &LocalizationConfig::FallbackLanguage)
        .field("EnableLanguages", &LocalizationConfig::EnableLanguages);
}

void LocalizationStringConfig::describe(engine::data::Describe<LocalizationStringConfig> &d) {
    d.base<GameConfig<LocalizationStringConfig>>()
        .field("DataTablePath", &LocalizationStringConfig::DataTablePath)
        .field("LanguageCodeIndexMap", &LocalizationStringConfig::LanguageCodeIndexMap);
}

void LocalizationTmpConfig::describe(engine::data::Describe<LocalizationTmpConfig> &d) {
    d.base<GameConfig<LocalizationTmpConfig>>()
        .field("FontTypes", &LocalizationTmpConfig::FontTypes);
}

// --- fonts ---

UseMaterialType FontStyle::GetMaterialType(const std::string &code) const {
    // An empty code means no particular language and goes straight to the default, without looking
    // in the map.
    if (code.empty())
        return DefaultMaterialType;
    auto it = LanguageMaterialTypes.find(code);
    return it == LanguageMaterialTypes.end() ? DefaultMaterialType : it->second;
}

// A language's entry wins even when it holds no preset: the result is then none, not the default.
// The default applies just to an empty code or a language without an entry.
MaterialPresetRef FontStyle::GetMaterialSettingPreset(const std::string &code) const {
    if (code.empty())
        return DefaultMaterialSettingPreset;
    auto it = LanguageMaterialSettingPresets.find(code);
    return it == LanguageMaterialSettingPresets.end() ? DefaultMaterialSettingPreset : it->second;
}

// Overwrites all three caches from one setting, so nothing of the previous language is left in
// this style. The material follows the style's type for the language, the font asset comes
// straight from the setting.
void FontStyle::UpdateCurrentLanguageCache(const std::string &code, const TmpFontGenerateSetting &setting) {
    UseMaterialType type = GetMaterialType(code);
    CurrentMaterial = type == UseMaterialType::Shadow ? setting.TmpFontShadowMaterial : setting.TmpFontOutlineMaterial;
    CurrentMaterialSettingPreset = GetMaterialSettingPreset(code);
    CurrentTmpFontAsset = setting.TmpFontAsset;
    // Both optionals were filled just above, so they can be dereferenced here. An unusable
    // reference becomes empty, and LocalizationTMP then loads nothing and keeps the asset it
    // already has.
    if (!LocalizationAssets::IsValid(*CurrentMaterial))
        CurrentMaterial.reset();
    if (!LocalizationAssets::IsValid(*CurrentTmpFontAsset))
        CurrentTmpFontAsset.reset();
}

// Gives a pointer into this object's own data, so it must not be kept across changes to the
// settings. Null means a language font without an entry for the code, or a shared font without a
// default setting.
const TmpFontGenerateSetting *FontType::SettingFor(const std::string &code) const {
    if (!IsLanguageFont)
        return DefaultTmpFontGenerateSetting ? &*DefaultTmpFontGenerateSetting : nullptr;
    auto it = LanguageTmpFontGenerateSettings.find(code);
    return it == LanguageTmpFontGenerateSettings.end() ? nullptr : &it->second;
}

// Reads the settings instead of the Current* caches, so it can answer for a language other than
// the current one, which a label with a forced language needs.
std::optional<AssetPathRef> FontType::GetMaterial(const std::string &code, UseMaterialType type) const {
    const TmpFontGenerateSetting *s = SettingFor(code);
    if (!s)
        return std::nullopt;
    return type == UseMaterialType::Shadow ? s->TmpFontShadowMaterial : s->TmpFontOutlineMaterial;
}

std::optional<AssetPathRef> FontType::GetTmpFontAsset(const std::string &code) const {
    const TmpFontGenerateSetting *s = SettingFor(code);
    if (!s)
        return std::nullopt;
    return s->TmpFontAsset;
}

void LocalizationTmpConfig::UpdateLanguageCache(const std::string &code) {
    // The map is walked in order of type name; the exception below ends the walk, so types later
    // in that order keep their old caches.
    for (auto &[typeName, type] : FontTypes) {
        const TmpFontGenerateSetting *setting;
        if (type.IsLanguageFont) {
            auto it = type.LanguageTmpFontGenerateSettings.find(code);
            if (it == type.LanguageTmpFontGenerateSettings.end())
                continue; // keeps the previous language's caches
            setting = &it->second;
        } else {
            // A language font may lack one language and is skipped, but a shared font has nothing
            // besides its default to draw on, so a missing default is an error.
            if (!type.DefaultTmpFontGenerateSetting)
                throw std::runtime_error("font type '" + typeName + "' has no default font setting");
            setting = &*type.DefaultTmpFontGenerateSetting;
        }
        for (auto &[styleName, style] : type.FontStyles)
            style.UpdateCurrentLanguageCache(code, *setting);
    }
}

// --- languages ---

const std::vector<engine::CultureInfo> &LocalizationConfig::EnableLanguageInfos() {
    // The list is kept after the first call; after a change to EnableLanguages,
    // UpdateEnableLanguageInfos has to be called to renew it.
    if (!_languageInfos)
        UpdateEnableLanguageInfos();
    return *_languageInfos;
}

void LocalizationConfig::UpdateEnableLanguageInfos() {
    // Built in a local first: if a tag is unknown, MakeCulture throws and the previous list stays
    // intact. A successful rebuild invalidates references to the old list's elements.
    std::vector<engine::CultureInfo> infos;
    infos.reserve(EnableLanguages.size());
    for (const auto &tag : EnableLanguages)
        infos.push_back(MakeCulture(tag));
    _languageInfos = std::move(infos);
}

// The culture is made once and never renewed here, so FallbackLanguage has to hold its final value
// before the first call.
const engine::CultureInfo &LocalizationConfig::FallbackLanguageInfo() {
    if (!_fallbackLanguageInfo)
        _fallbackLanguageInfo = MakeCulture(FallbackLanguage);
    return *_fallbackLanguageInfo;
}

// --- texts ---

void LocalizationStringConfig::SetTextSource(std::shared_ptr<const ILocalizationTextSource> source) {
    configState().textSource = std::move(source);
}
void LocalizationStringConfig::SetTableTextSource(const ILocalizationTextSource *source) {
    tableSource() = source;
}
// The caller gets a borrowed pointer. A source chosen with SetTextSource may be destroyed by the
// next such call, so fetch the pointer afresh for each use.
const ILocalizationTextSource *LocalizationStringConfig::TextSource() {
    auto &chosen = configState().textSource;
    return chosen ? chosen.get() : tableSource();
}

std::string LocalizationStringConfig::GetText(const std::string &key, const std::string &code,
                                              const std::string &defaultValue) const {
    // An empty key or code, no source, or no match all fall through to the same fallback. What
    // counts is whether Find returned a value, not whether that text is empty.
    if (!key.empty() && !code.empty())
        if (const auto *source = TextSource())
            if (const auto text = source->Find(key, code))
                return std::string(*text);
    return defaultValue.empty() ? key : defaultValue;
}

// Asking for the current code may itself select the language, so this works before
// LocalizationHelper::Init has run.
std::string LocalizationStringConfig::GetCurrentText(const std::string &key, const std::string &defaultValue) const {
    return GetText(key, LocalizationHelper::CurrentLanguageCode(), defaultValue);
}

std::string LocalizationStringConfig::GetCharacterSet(const std::string &code) const {
    // The index map decides which languages are known; any other code gives an empty set without
    // touching the source.
    if (!LanguageCodeIndexMap.count(code))
        return {};
    // For these languages both cases of each letter are collected, so text changed to upper or
    // lower case still finds its characters. Others get just the characters their texts contain.
    static const std::unordered_set<std::string> bothCases = {"en", "fr", "it", "es", "pt", "id", "ms", "vi", "th"};
    const bool cased = bothCases.count(code) > 0;
    std::unordered_set<char32_t> seen;
    std::string out;
    auto add = [&](char32_t c) {
        // The set remembers what was already written, so out keeps first-appearance order without
        // repeats.
        if (seen.insert(c).second)
            encode(c, out);
    };
    if (const auto *source = TextSource()) {
        source->ForEachText(code, [&](std::string_view text) {
            for (char32_t c : decode(text)) {
                if (cased) {
                    // Upper case goes in first: for "en", the text "Aba" yields "AaBb", and the
                    // last letter adds nothing.
                    add(toUpper(c));
                    add(toLower(c));
                } else {
                    add(c);
                }
            }
        });
    }
    return out;
}

} // namespace Nerith::Framework
