/*
 * Reports the device's language and font files, with values set on the current engine taking
 * precedence over what the system says. Both overrides sit in one state object fetched through the
 * engine, so without an engine the setters do nothing and the getters fall back. The language is
 * worked out from LANG on each call unless set, while the font list is read once and kept in the
 * same slot the setter writes.
 */
#include "engine/text/DeviceLocale.h"

#include "engine/core/Engine.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// An empty optional means nothing is set. A filled font slot may hold a set list or cached fc-list
// output; the code treats both alike.
struct DeviceLocaleState {
    std::optional<SystemLanguage> language;
    std::optional<std::vector<std::string>> fonts;
};

DeviceLocaleState *state() {
    return Engine::exists() ? &Engine::current().service<DeviceLocaleState>() : nullptr;
}

std::string lower(std::string_view s) {
    std::string o(s);
    for (auto &c : o)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

// A failed popen and a command that prints nothing both end as an empty list, which
// systemFontFiles() caches like any other.
std::vector<std::string> readFcList() {
    std::vector<std::string> out;
    // A fixed command line; nothing from outside reaches it.
    FILE *p = popen("fc-list --format '%{file}\\n' 2>/dev/null", "r");
    if (!p)
        return out;
    char buf[4096];
    std::string line;
    // fgets stops at a newline or a full buffer, so a longer path arrives in pieces; line gathers
    // them until the newline comes.
    while (std::fgets(buf, sizeof buf, p)) {
        line += buf;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            if (!line.empty())
                out.push_back(line);
            line.clear();
        }
    }
    // Keeps a last path that was not ended by a newline.
    if (!line.empty())
        out.push_back(line);
    pclose(p);
    return out;
}

} // namespace

const char *systemLanguageName(SystemLanguage l) {
    switch (l) {
    case SystemLanguage::Arabic:
        return "Arabic";
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::ChineseSimplified:
        return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
        return "ChineseTraditional";
    case SystemLanguage::Dutch:
        return "Dutch";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Indonesian:
        return "Indonesian";
    case SystemLanguage::Italian:
        return "Italian";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::Polish:
        return "Polish";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::Russian:
        return "Russian";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Swedish:
        return "Swedish";
    case SystemLanguage::Thai:
        return "Thai";
    case SystemLanguage::Turkish:
        return "Turkish";
    case SystemLanguage::Ukrainian:
        return "Ukrainian";
    case SystemLanguage::Vietnamese:
        return "Vietnamese";
    case SystemLanguage::Unknown:
        break;
    }
    return "Unknown";
}

SystemLanguage languageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string s = lower(locale.substr(0, locale.find_first_of(".@")));
    // "pt_BR.UTF-8" has become "pt_br" here and splits into "pt" and "br".
    std::string lang = s.substr(0, s.find_first_of("_-"));
    // Without a separator, substr would start past the end and throw, hence the size test.
    std::string rest = lang.size() < s.size() ? s.substr(lang.size() + 1) : "";
    if (lang == "zh") {
        if (rest.empty())
            return SystemLanguage::Chinese;
        // The rfind at position 0 is a prefix test, which also catches "zh_Hant_TW", whose rest is
        // "hant_tw". Whatever does not match here counts as simplified.
        if (rest == "hant" || rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified; // cn, sg, hans
    }
    struct Pair {
        const char *code;
        SystemLanguage language;
    };
    static const Pair pairs[] = {
        {"ar", SystemLanguage::Arabic},  {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},  {"de", SystemLanguage::German},     {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"pl", SystemLanguage::Polish},  {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
    };
    for (const auto &p : pairs)
        if (lang == p.code)
            return p.language;
    return SystemLanguage::Unknown; // "C", "POSIX", unset, or a language we do not name
}

namespace app {

SystemLanguage systemLanguage() {
    // A language set to Unknown is still a set value and keeps LANG from being read.
    if (auto *s = state(); s && s->language)
        return *s->language;
    const char *lang = std::getenv("LANG");
    return languageFromLocale(lang ? lang : "");
}

// Passing nullopt removes the override, so the next query reads LANG again.
void setSystemLanguage(std::optional<SystemLanguage> language) {
    if (auto *s = state())
        s->language = language;
}

const std::vector<std::string> &systemFontFiles() {
    if (auto *s = state()) {
        // An empty result is stored too, so a device without fc-list is not asked again on each
        // call.
        if (!s->fonts)
            s->fonts = readFcList();
        return *s->fonts;
    }
    // Gives the reference something lasting to point to; nothing is cached in the state, so an
    // engine created later does its own read.
    static const std::vector<std::string> none;
    return none;
}

// Passing nullopt also drops a cached list, and the next query runs fc-list again. References
// handed out earlier point into this slot, so they must not be relied on across this call.
void setSystemFontFiles(std::optional<std::vector<std::string>> files) {
    if (auto *s = state())
        s->fonts = std::move(files);
}

} // namespace app
} // namespace engine
