/*
 * Checks a language tag against fixed lists and rebuilds it in one normal spelling. get() splits
 * the tag at '-' or '_' and consumes the parts left to right: a language, an optional four-letter
 * script, an optional region. Each further accepted part turns the name so far into the parent and
 * then extends the name, so the parent stays one step behind. A part that is not in its list, or
 * is left over, gives nullopt.
 */
#include "engine/text/Culture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace engine::culture {
namespace {

// The languages the game ships, plus the neighbours players' devices commonly report.
constexpr std::array kLanguages = {"ar", "de", "en", "es", "fil", "fr", "hi", "id", "it", "ja", "ko",
                                   "ms", "nl", "pl", "pt", "ru",  "sv", "th", "tr", "uk", "vi", "zh"};
constexpr std::array kScripts = {"Cyrl", "Hans", "Hant", "Latn"};
constexpr std::array kRegions = {"AE", "AR", "AT", "AU", "BE", "BR", "CA", "CH", "CL", "CN", "CO", "DE", "ES", "FR",
                                 "GB", "HK", "ID", "IE", "IN", "IT", "JP", "KR", "MO", "MX", "MY", "NL", "NZ", "PE",
                                 "PH", "PL", "PT", "RU", "SA", "SE", "SG", "TH", "TR", "TW", "UA", "US", "VN", "ZA"};

std::string lower(std::string_view s) {
    std::string o(s);
    for (auto &c : o)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return o;
}
std::string upper(std::string_view s) {
    std::string o(s);
    for (auto &c : o)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return o;
}
template <std::size_t N> bool contains(const std::array<const char *, N> &a, const std::string &s) {
    return std::any_of(a.begin(), a.end(), [&](const char *x) { return s == x; });
}

} // namespace

std::optional<CultureInfo> get(std::string_view tag) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last part is closed like the others. An
    // empty tag yields one empty part, which then fails the language lookup.
    for (std::size_t i = 0; i <= tag.size(); ++i) {
        if (i == tag.size() || tag[i] == '-' || tag[i] == '_') {
            parts.emplace_back(tag.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.empty() || parts.size() > 3)
        return std::nullopt;
    std::string lang = lower(parts[0]);
    if (!contains(kLanguages, lang))
        return std::nullopt;
    std::string name = lang;
    std::string parent;
    std::size_t i = 1;
    // Length four alone tells a script from a region: "zh-TW" skips this block, while "zh-Hant-TW"
    // passes both and its parent goes from "zh" to "zh-Hant".
    if (i < parts.size() && parts[i].size() == 4) {
        std::string script = lower(parts[i]);
        script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(script[0])));
        if (!contains(kScripts, script))
            return std::nullopt;
        parent = name;
        name += "-" + script;
        ++i;
    }
    if (i < parts.size()) {
        std::string region = upper(parts[i]);
        if (!contains(kRegions, region))
            return std::nullopt;
        parent = name;
        name += "-" + region;
        ++i;
    }
    // Refuses three parts without a script: "en-US-GB" stops with i at 2 of 3.
    if (i != parts.size())
        return std::nullopt;
    return CultureInfo{name, lang, parent};
}

std::string notFoundMessage(std::string_view tag) {
    return "Culture is not supported. '" + std::string(tag) + "' is an invalid culture identifier.";
}

} // namespace engine::culture
