/*
 * Selects the language, keeps it in a per-engine service and prepares a device font for CJK
 * systems. The first read of CurrentLanguage resolves the stored tag or the system language to an
 * enabled culture and fills the font caches. SetCurrentLanguage later replaces that choice, stores
 * it and announces it. The font part is separate state, with a flag for whether a fallback is
 * needed and the font itself, and labels use it when both are present.
 */
#include "game/framework/localization/LocalizationHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/LocalizationConfig.h"
#include "game/framework/prefs/GameSettingsPrefs.h"

#include <fstream>

namespace Nerith::Framework {
namespace {

// The culture and its code are written together on selection and on a switch, and have to stay in
// step: texts are looked up by the code, switches are compared by the culture.
struct LocalizationState {
    std::optional<engine::CultureInfo> currentLanguageInfo;
    std::string currentLanguageCode;
    bool needSystemFont = false;
    std::shared_ptr<SystemFontAsset> systemFont;
};
LocalizationState &helperState() {
    return engine::service<LocalizationState>();
}

} // namespace

void LocalizationHelper::Init() {
    CurrentLanguage();
    InitSystemFont();
}

const engine::CultureInfo &LocalizationHelper::CurrentLanguage() {
    auto &s = helperState();
    if (s.currentLanguageInfo)
        return *s.currentLanguageInfo;
    std::string tag = GameSettingsPrefs::GetString(kLanguagePrefsKey, "");
    engine::CultureInfo target;
    // An empty tag means the player has not chosen yet. An unknown tag is only logged and passed
    // over; the preference is left as it is.
    if (!tag.empty()) {
        if (auto c = engine::culture::get(tag)) {
            target = *c;
        } else {
            engine::logWarning("Invalid culture '" + tag + "' found in prefs, falling back to system language. " +
                               engine::culture::notFoundMessage(tag));
            target = GetCultureInfoBySystemLanguage();
        }
    } else {
        target = GetCultureInfoBySystemLanguage();
    }
    // The match is not written to the preferences, so without a player's choice the device
    // language is consulted again the next time a selection is made.
    s.currentLanguageInfo = GetBestLanguage(target);
    s.currentLanguageCode = s.currentLanguageInfo->name;
    LocalizationTmpConfig::Instance()->UpdateLanguageCache(s.currentLanguageCode);
    return *s.currentLanguageInfo;
}

void LocalizationHelper::SetCurrentLanguage(const engine::CultureInfo &culture) {
    auto &s = helperState();
    const auto &enabled = LocalizationConfig::Instance()->EnableLanguageInfos();
    if (std::find(enabled.begin(), enabled.end(), culture) == enabled.end())
        return;
    // Before any selection there is no current culture, so even the one that would have been
    // picked by default is stored and announced.
    if (s.currentLanguageInfo && *s.currentLanguageInfo == culture)
        return;
    // State, preference and font caches are all updated before the event goes out, because
    // LocalizationTMP's handler reads the current code and the Current* caches at once.
    s.currentLanguageInfo = culture;
    s.currentLanguageCode = culture.name;
    GameSettingsPrefs::SetString(kLanguagePrefsKey, culture.name);
    LocalizationTmpConfig::Instance()->UpdateLanguageCache(culture.name);
    EventBus::Global().Publish(CurrentLanguageChangedEvent{});
}

const std::string &LocalizationHelper::CurrentLanguageCode() {
    auto &s = helperState();
    if (s.currentLanguageCode.empty())
        s.currentLanguageCode = CurrentLanguage().name;
    return s.currentLanguageCode;
}

engine::CultureInfo LocalizationHelper::GetCultureInfoBySystemLanguage() {
    using L = engine::SystemLanguage;
    const char *tag = nullptr;
    switch (engine::app::systemLanguage()) {
    // Chinese without a script is treated as Simplified.
    case L::Chinese:
    case L::ChineseSimplified:
        tag = "zh-Hans";
        break;
    case L::ChineseTraditional:
        tag = "zh-Hant";
        break;
    case L::English:
        tag = "en";
        break;
    case L::French:
        tag = "fr";
        break;
    case L::German:
        tag = "de";
        break;
    case L::Indonesian:
        tag = "id";
        break;
    case L::Italian:
        tag = "it";
        break;
    case L::Japanese:
        tag = "ja";
        break;
    case L::Korean:
        tag = "ko";
        break;
    case L::Portuguese:
        tag = "pt";
        break;
    case L::Russian:
        tag = "ru";
        break;
    case L::Spanish:
        tag = "es";
        break;
    default:
        break;
    }
    // System languages without a case above end here and use the configured fallback.
    if (!tag)
        return LocalizationConfig::Instance()->FallbackLanguageInfo();
    return MakeCulture(tag);
}

// An exact match returns at once; otherwise a culture sharing the two-letter code is used. If a
// target and an enabled culture both have "zh", for example, a missing zh-Hant can resolve to an
// enabled zh-Hans.
engine::CultureInfo LocalizationHelper::GetBestLanguage(const engine::CultureInfo &target) {
    const engine::CultureInfo *remembered = nullptr;
    for (const auto &c : LocalizationConfig::Instance()->EnableLanguageInfos()) {
        if (c == target)
            return c;
        if (c.twoLetter == target.twoLetter)
            remembered = &c; // the last one wins
    }
    if (remembered)
        return *remembered;
    return LocalizationConfig::Instance()->FallbackLanguageInfo();
}

const std::vector<std::string> &LocalizationHelper::AndroidCJKFonts() {
    static const std::vector<std::string> fonts = {"Source Han Sans", "Noto Sans CJK", "NotoSansCJK", "SourceHanSans",
                                                   "DroidSansFallback"};
    return fonts;
}

void LocalizationHelper::InitSystemFont() {
    using L = engine::SystemLanguage;
    auto lang = engine::app::systemLanguage();
    auto &s = helperState();
    // Plain "Chinese" does not count: only the script-specific languages need the fallback.
    s.needSystemFont =
        lang == L::Japanese || lang == L::Korean || lang == L::ChineseSimplified || lang == L::ChineseTraditional;
    if (!s.needSystemFont)
        return;
    const auto &paths = engine::app::systemFontFiles();
    // Fragments form the outer loop, so their order outranks the order of the files: with
    // DroidSansFallback listed before a NotoSansCJK file, the NotoSansCJK file is still taken. If
    // nothing matches, systemFont stays as it was.
    for (const auto &fragment : AndroidCJKFonts()) {
        for (const auto &path : paths) {
            if (path.find(fragment) == std::string::npos)
                continue;
            if (!std::ifstream(path, std::ios::binary))
                continue; // listed but unreadable: not a font we can load
            auto font = std::make_shared<SystemFontAsset>();
            font->sourceFile = path;
            font->name = path;
            s.systemFont = std::move(font);
            return;
        }
    }
}

bool LocalizationHelper::HasSystemFont() {
    // Both conditions count: a font set by hand stays unused while the flag is off.
    return helperState().needSystemFont && helperState().systemFont != nullptr;
}
bool LocalizationHelper::NeedSystemFont() {
    return helperState().needSystemFont;
}
void LocalizationHelper::SetNeedSystemFont(bool need) {
    helperState().needSystemFont = need;
}
const std::shared_ptr<SystemFontAsset> &LocalizationHelper::SystemFont() {
    return helperState().systemFont;
}
void LocalizationHelper::SetSystemFont(std::shared_ptr<SystemFontAsset> font) {
    helperState().systemFont = std::move(font);
}

} // namespace Nerith::Framework
