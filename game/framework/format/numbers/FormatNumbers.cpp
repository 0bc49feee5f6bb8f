// FormatUtility's amounts and plain numbers; durations are in ../FormatUtility.cpp.
#include "game/framework/format/FormatUtility.h"

#include "engine/text/Format.h"

namespace AppLogic {

// Amounts up to 999,999 are written out in full; from 1,000,000 on they are scaled to millions
// with two decimals, so 1,234,567 becomes 1.23M.
std::string FormatUtility::FormatMoney(std::int64_t num) {
    using engine::textfmt::Arg;
    if (num > 999999)
        return engine::textfmt::format("{0:N2}M", {Arg(static_cast<double>(num) / 1000000.0)}).text;
    return engine::textfmt::format("{0:N0}", {Arg(num)}).text;
}

std::string FormatUtility::FormatDiamond(std::int64_t num) {
    return FormatMoney(num);
}

std::optional<std::string> FormatUtility::FormatNumber(std::optional<double> number, bool useSeparator,
                                                       bool showPositiveSign) {
    if (!number)
        return std::nullopt;
    std::string pattern = useSeparator ? "#,##0.0" : "0.0";
    // The section after the semicolon formats negative numbers, so they keep their minus whether
    // or not a plus is asked for.
    std::string format = (showPositiveSign ? "+" : "") + pattern + ";-" + pattern;
    std::string text = engine::textfmt::number(*number, format).text;
    // The pattern forces one decimal, so a whole number ends in ".0": 5.0 becomes 5, while 5.2
    // stays.
    for (auto pos = text.find(".0"); pos != std::string::npos; pos = text.find(".0"))
        text.erase(pos, 2);
    return text;
}

} // namespace AppLogic
