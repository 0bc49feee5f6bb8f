/*
 * Converts between a millisecond count and calendar fields. Make goes through DaysFromCivil, while
 * the getters split Ms into a day number and the time within that day, both with floor division,
 * so dates before 1970 work the same way.
 */
#include "game/framework/clock/DateTime.h"

namespace Nerith::Framework {
namespace {
constexpr std::int64_t kMsPerDay = 86'400'000;

// Always 0 to 86399999: -1 ms gives 86399999, the last millisecond of the day before.
std::int64_t msOfDay(std::int64_t ms) { return ms - FloorDiv(ms, kMsPerDay) * kMsPerDay; }
} // namespace

// Lowers the truncated quotient by one when there is a remainder and the signs differ: -1 by 1000
// gives -1. The divisor must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Howard Hinnant's civil calendar algorithms.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0 and 29 February gives 337 + 28 = 365.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days; 719468 moves day 0 from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

DateTime DateTime::Make(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    std::int64_t days = DaysFromCivil(year, month, day);
    // Fields are not checked: hour 24 simply lands on the next day. 60LL keeps the sum in 64 bits.
    return {days * kMsPerDay + ((hour * 60LL + minute) * 60 + second) * 1000, kind};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(Ms, kMsPerDay), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(Ms, kMsPerDay), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(Ms, kMsPerDay), y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>(msOfDay(Ms) / 3'600'000); }
int DateTime::Minute() const { return static_cast<int>(msOfDay(Ms) / 60'000 % 60); }
int DateTime::Second() const { return static_cast<int>(msOfDay(Ms) / 1000 % 60); }
int DateTime::DayOfWeek() const {
    std::int64_t days = FloorDiv(Ms, kMsPerDay);
    // Adding 11 (4 for Thursday plus 7) keeps the sum positive: day 0 gives 4, and day -1 gives 10
    // % 7 = 3, Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7);   // 1970-01-01 was a Thursday
}
DateTime DateTime::Date() const { return {FloorDiv(Ms, kMsPerDay) * kMsPerDay, Kind}; }

} // namespace Nerith::Framework
