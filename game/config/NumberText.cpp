/*
 * Builds display texts from an unsigned magnitude: Fixed or to_string writes the digits, Group
 * adds the commas, and the sign goes on last. That order matters, because Group counts characters
 * and would turn "-123" into "-,123".
 */
#include "game/config/NumberText.h"

#include <cmath>
#include <cstdio>

namespace cfg::numbertext {

namespace {

// Digits of a non-negative fixed-point text ("1234567.89") with commas in the whole part.
std::string Group(const std::string &digits) {
    const auto dot = digits.find('.');
    const std::string whole = digits.substr(0, dot);
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: "1234567" gets one before the
        // 2 and one before the 5. Testing i keeps "123" from starting with a comma.
        if (i && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    if (dot != std::string::npos)
        out += digits.substr(dot);
    return out;
}

std::string Fixed(double magnitude, int decimals) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, magnitude);
    return buf;
}

} // namespace

std::string FormatMoney(std::int64_t amount) {
    // Only positive amounts are shortened: 1000000 gives "1.00M", while -1000000 gives
    // "-1,000,000".
    if (amount > 999999)
        return Group(Fixed(static_cast<double>(amount) / 1000000.0, 2)) + "M";
    // Magnitude in unsigned arithmetic so the most negative amount does not overflow.
    const std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    return (amount < 0 ? "-" : "") + Group(std::to_string(magnitude));
}

std::optional<std::string> FormatNumber(std::optional<double> value, bool separators, bool plusSign) {
    if (!value)
        return std::nullopt;
    const double v = *value;
    std::string body = Fixed(std::fabs(v), 1);
    // Judged after rounding, so -0.04 shows as "0" and not "-0".
    const bool zero = body == "0.0";
    if (separators)
        body = Group(body);
    std::string text = (v < 0 && !zero ? "-" : (plusSign && v > 0 && !zero ? "+" : "")) + body;
    for (auto pos = text.find(".0"); pos != std::string::npos; pos = text.find(".0", pos))
        text.erase(pos, 2);
    return text;
}

} // namespace cfg::numbertext
