#pragma once
// Which language the game shows. The player's choice (a preference) wins, else the device's language;
// either is matched against the languages the build enables. A switch is stored, refreshes the font
// caches and then publishes CurrentLanguageChangedEvent once.
#include "engine/object/Object.h"
#include "engine/text/Culture.h"
#include "engine/text/DeviceLocale.h"
#include "engine/ui/UiAssets.h"
#include "game/framework/events/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Nerith::Framework {

struct CurrentLanguageChangedEvent : IEvent {};

// A dynamic font made from a device font file, for text the player typed on CJK devices. A label takes it as
// its font; it records how the glyph atlas is to be built.
class SystemFontAsset : public engine::Font {
public:
    std::string sourceFile;
    int samplingPointSize = 90;
    int atlasPadding = 9;
    bool sdfAntiAliased = true;
    int atlasWidth = 1024, atlasHeight = 1024;
    bool dynamicGlyphs = true;
    bool multiAtlas = true;
};

class LocalizationHelper {
public:
    static constexpr const char *kLanguagePrefsKey = "LocalizationHelper.CurrentLanguage";

    // Selects the language (first read of CurrentLanguage), then prepares the device fallback font.
    static void Init();

    // The current culture, selected on first use.
    static const engine::CultureInfo &CurrentLanguage();
    // Switches; a culture that is not enabled or is already current changes nothing.
    static void SetCurrentLanguage(const engine::CultureInfo &culture);
    static const std::string &CurrentLanguageCode();
    static std::string GetLanguageCode(const engine::CultureInfo &culture) { return culture.name; }

    static engine::CultureInfo GetCultureInfoBySystemLanguage();
    static engine::CultureInfo GetBestLanguage(const engine::CultureInfo &targetLanguage);

    static void InitSystemFont();
    static bool HasSystemFont();
    static bool NeedSystemFont();
    static void SetNeedSystemFont(bool need);
    static const std::shared_ptr<SystemFontAsset> &SystemFont();
    static void SetSystemFont(std::shared_ptr<SystemFontAsset> font);

    // Name fragments of device font files, searched in this order.
    static const std::vector<std::string> &AndroidCJKFonts();
};

} // namespace Nerith::Framework
