/*
 * Formats durations and prices as display text. A duration goes through SplitTime, which picks the
 * units to show, and then through localised unit texts; prices are rounded by printf.
 */
#include "game/framework/format/FormatUtility.h"

#include "engine/text/Format.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/localization/UiUtilityText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace AppLogic {
namespace {
using engine::textfmt::Arg;
using Nerith::Framework::UiUtility::GetText;

// A format that number() rejects falls back to "0", so the unit still shows a value.
std::string unitValue(double v, const std::string &format) {
    auto r = engine::textfmt::number(v, format);
    return r.ok ? r.text : engine::textfmt::number(v, "0").text;
}
} // namespace

std::string FormatUtility::FormatTime(double time) {
    return FormatTimeLocalize(time, "0");
}

FormatUtility::TimeShown FormatUtility::SplitTime(double time) {
    // Whole days, hours, minutes and seconds; a negative (or not-a-number) time counts as zero, and a very
    // long one stays exact in days rather than overflowing.
    double whole = std::isfinite(time) && time >= 1 ? std::floor(time) : 0;
    // For example, 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second.
    double days = std::floor(whole / 86400);
    double rem = whole - days * 86400;
    double hours = std::floor(rem / 3600);
    double minutes = std::floor((rem - hours * 3600) / 60);
    double seconds = rem - hours * 3600 - minutes * 60;
    const double parts[] = {days, hours, minutes, seconds};
    TimeShown shown;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] < 1) continue;
        // The parts run from days to seconds and 4 means none found yet, so the first non-zero
        // part becomes the largest.
        if (shown.largest == 4) {
            shown.largest = i;
            shown.count = parts[i];
            shown.next = i < 3 ? parts[i + 1] : 0;
        } else {
            // Any smaller non-zero part clears this, not just the adjacent one: 86460 seconds is 1
            // day, 0 hours and 1 minute, so next is 0 while alone is false.
            shown.alone = false;
        }
    }
    return shown;
}

std::string FormatUtility::FormatTimeLocalize(double time, const std::string &format) {
    const TimeShown t = SplitTime(time);
    const bool english = Nerith::Framework::LocalizationHelper::CurrentLanguage().name == "en";
    static const char *single[] = {"Single_Time_Day", "Single_Time_Hour", "Single_Time_Minute", "Single_Time_Second"};
    static const char *general[] = {"General_Time_Day", "General_Time_Hour", "General_Time_Minute",
                                    "General_Time_Second"};

    // Under a second there is no unit to index with, so the text is zero seconds.
    if (t.largest == 4)
        return GetText(single[3], Arg(unitValue(0, format)));
    if (t.alone)
        return GetText(single[t.largest], Arg(unitValue(t.count, format)));

    std::string out = GetText(general[t.largest], Arg(unitValue(t.count, format)));
    // A zero neighbour is left out, so 86460 seconds shows the day alone, though with the general
    // text rather than the single one.
    if (t.largest < 3 && t.next >= 1) {
        if (english)
            out += " ";
        out += GetText(general[t.largest + 1], Arg(unitValue(t.next, format)));
    }
    return out;
}

std::string FormatUtility::FormatPrice(const std::string &prefix, double amount) {
    // printf rounds the exact binary value, ties to even.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    return prefix + buf;
}

double FormatUtility::RoundPrice(double amount) {
    char buf[64];
    // Rounding through the same text as FormatPrice makes the number agree with the price shown:
    // 2.675 is stored slightly below that value, so both give 2.67.
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    return std::strtod(buf, nullptr);
}

} // namespace AppLogic
