#pragma once
// Display text of amounts, plain numbers and durations; every page, cell and toast goes through here.
// Numbers always use "," for groups and "." for decimals. Main thread only.
// The amount and number texts are defined in numbers/ (a library of their own that the tables use too).
#include <cstdint>
#include <optional>
#include <string>

namespace AppLogic {

class FormatUtility {
public:
    // "1.23M" above 999,999, else "999,999"; negative amounts always the second form.
    static std::string FormatMoney(std::int64_t num);
    static std::string FormatDiamond(std::int64_t num);
    // One decimal at most, ".0" dropped; none without a value.
    static std::optional<std::string> FormatNumber(std::optional<double> number, bool useSeparator = false,
                                                   bool showPositiveSign = false);
    static std::string FormatTime(double time);
    // At most two units with localised unit texts; `format` is the number format of each unit's value.
    static std::string FormatTimeLocalize(double time, const std::string &format);
    // What FormatTimeLocalize shows of a time: its largest whole unit (0 days to 3 seconds, 4 under a
    // second), that unit's count, the next unit's count, and whether the largest stands alone. Two times
    // that split alike format alike.
    struct TimeShown {
        int largest = 4;
        double count = 0, next = 0;
        bool alone = true;
        bool operator==(const TimeShown &) const = default;
    };
    static TimeShown SplitTime(double time);
    // A price amount with exactly two decimals after the prefix ("{0}{1:F2}"), an exact tie going to the even
    // neighbour: "$" and 1.125 give "$1.12".
    static std::string FormatPrice(const std::string &prefix, double amount);
    // The amount rounded to two decimals the same way, as the nearest double.
    static double RoundPrice(double amount);
};

} // namespace AppLogic
