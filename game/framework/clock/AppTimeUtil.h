#pragma once
// The game clock and the owner of the game time scale. "Now" is the device's UTC time read once as the
// base plus the engine's real time since then (which keeps counting while the device sleeps), so changing
// the device clock during a run does not move it. Saved times are UTC Unix seconds from here; daily
// features turn over at UTC midnight as this clock sees it.
// The state lives with the current engine: it is made on first use, and every engine takes the base again
// right after its first scene has loaded. Main thread only.
#include "game/framework/clock/DateTime.h"

#include <cstdint>

namespace Nerith::Framework {

enum class PauseGameCause : std::uint32_t { None = 0, Default = 1, Tutorial = 2, PetSignShow = 4 };
constexpr PauseGameCause operator|(PauseGameCause a, PauseGameCause b) {
    return static_cast<PauseGameCause>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr PauseGameCause operator&(PauseGameCause a, PauseGameCause b) {
    return static_cast<PauseGameCause>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr PauseGameCause operator~(PauseGameCause a) { return static_cast<PauseGameCause>(~static_cast<std::uint32_t>(a)); }

class AppTimeUtil {
public:
    AppTimeUtil() = delete;

    static void Initialize();
    static void SetTimeStartUp(double unixSeconds);

    // The device's UTC time in whole seconds, read now (moves with device clock changes).
    static std::int64_t GetTimeStampNow();
    // Game-clock Unix seconds with fraction, and cut to whole seconds.
    static double GetNow();
    static std::int64_t GetNowSecond();
    static DateTime GetNowDateTime();

    static DateTime TimeStampToDateTime(std::int64_t timestamp);
    // A Utc value as UTC; a Local or Unspecified one as the device's local time.
    static std::int64_t DateTimeToTimeStamp(const DateTime& dateTime);
    static std::int64_t DateTimeToTimeStampUtc(const DateTime& dateTime);
    // 00:00:00 of the value's own calendar date, marked UTC.
    static DateTime DataTimeToDayStartTime(const DateTime& dateTime);
    // Whole days between the calendar dates (negative when end is on an earlier date).
    static std::int32_t GetDaysPass(const DateTime& start, const DateTime& end);
    static std::int32_t GetDaysPass(std::int64_t startUnixSeconds, std::int64_t endUnixSeconds);
    // 1..86400: seconds from now to the next UTC midnight (86400 exactly at midnight).
    static double GetSecondsToNextDay();
    static double GetTodayStartTimeStampUtc();

    // Causes are independent bits: the game runs again only when none is left.
    static void PauseGame(PauseGameCause cause);
    static void StartGame(PauseGameCause cause);
    // Stores the speed clamped to 0.1..8; the engine scale stays 0 while paused.
    static void ScaleTime(float scale);
    static void ApplyTimeScale();

    static float GetTimeScale();
    static PauseGameCause GetPauseGameState();
};

} // namespace Nerith::Framework
