/*
 * Turns floats into text that reads back as the same value, and text into whole numbers with no
 * part left over.
 */
#include "game/level/pages/LevelNumberText.h"

#include <charconv>
#include <cstdio>

namespace AppLogic {

std::string PlainNumber(float value) {
    char buf[32];
    // Nine significant digits are enough to tell any float apart. For 2.5 one digit does not read
    // back equal, two digits do.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        float back = 0;
        std::from_chars(buf, buf + std::char_traits<char>::length(buf), back);
        if (back == value)
            break;
    }
    return buf;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Text such as "12a" or "2.5" stops the parser early and gives none, as does a value too large
    // for 64 bits.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty())
        return std::nullopt;
    return v;
}

} // namespace AppLogic
