#pragma once
// A calendar date-time with a kind marker, to millisecond precision. A Utc value is a UTC instant; a Local
// or Unspecified one is a wall-clock reading whose meaning (local time) is decided where it is converted.
#include <cstdint>

namespace Nerith::Framework {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
    std::int64_t Ms = 0;   // milliseconds since 1970-01-01 00:00:00 of the value's own calendar
    DateTimeKind Kind = DateTimeKind::Unspecified;

    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc) {
        return {seconds * 1000, kind};
    }

    int Year() const;
    int Month() const;   // 1..12
    int Day() const;     // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const;   // 0 = Sunday
    // 00:00:00 of the same calendar date, same kind.
    DateTime Date() const;
    DateTime AddDays(int days) const { return {Ms + static_cast<std::int64_t>(days) * 86'400'000, Kind}; }
    DateTime AddSeconds(double s) const { return {Ms + static_cast<std::int64_t>(s * 1000), Kind}; }

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.Ms == b.Ms && a.Kind == b.Kind; }
};

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

// Division rounding toward negative infinity: times before 1970 fall into the right day and second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);

} // namespace Nerith::Framework
