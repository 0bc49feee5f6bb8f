/*
 * Derives game time from a base pair, a UTC second and the engine's real time at that moment, and
 * owns the engine time scale. GetNow adds the real time elapsed since the pair was taken, and the
 * calendar helpers build on that through DateTime. Pausing and speed changes alter stored state
 * first and then go through ApplyTimeScale, which decides what the engine gets.
 */
#include "game/framework/clock/AppTimeUtil.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace Nerith::Framework {
namespace {

std::int64_t deviceUtcSeconds() {
    std::int64_t ns = engine::Engine::current().clock().utcNs();
    // Rounds down for negative values too: -1 ns gives 0 - 1 = -1, where plain division would give
    // 0.
    return ns / 1'000'000'000 - (ns % 1'000'000'000 < 0);
}

double realtime() { return engine::time().realtimeSinceStartup(); }

// Per-engine state; its construction is the clock's first use.
struct AppTimeState {
    double timeStartUp = 0;
    double timeLastUpdate = 0;
    float timeScale = 1;
    PauseGameCause pauseGameState = PauseGameCause::None;
    AppTimeState() {
        timeStartUp = static_cast<double>(deviceUtcSeconds());
        timeLastUpdate = realtime();
    }
};

AppTimeState& state() { return engine::service<AppTimeState>(); }

// Registers Initialize to run after the first scene, replacing the base taken on first use.
const engine::RuntimeInit s_rebase(engine::StartupHook::AfterFirstScene, "AppTimeUtil", &AppTimeUtil::Initialize);

} // namespace

void AppTimeUtil::Initialize() { SetTimeStartUp(static_cast<double>(GetTimeStampNow())); }

void AppTimeUtil::SetTimeStartUp(double unixSeconds) {
    auto& s = state();
    // Both halves of the pair change together; a new base with the old real time would count the
    // elapsed time twice.
    s.timeStartUp = unixSeconds;
    s.timeLastUpdate = realtime();
}

std::int64_t AppTimeUtil::GetTimeStampNow() { return deviceUtcSeconds(); }

double AppTimeUtil::GetNow() {
    auto& s = state();
    // With base 1000 taken at real time 5, a real time of 12.5 gives 1007.5.
    return (s.timeStartUp + realtime()) - s.timeLastUpdate;
}

std::int64_t AppTimeUtil::GetNowSecond() { return static_cast<std::int64_t>(std::trunc(GetNow())); }

DateTime AppTimeUtil::GetNowDateTime() { return TimeStampToDateTime(GetNowSecond()); }

DateTime AppTimeUtil::TimeStampToDateTime(std::int64_t timestamp) {
    return DateTime::FromUnixSeconds(timestamp, DateTimeKind::Utc);
}

std::int64_t AppTimeUtil::DateTimeToTimeStamp(const DateTime& dateTime) {
    std::int64_t wallSeconds = FloorDiv(dateTime.Ms, 1000);
    if (dateTime.Kind == DateTimeKind::Utc) return wallSeconds;
    // Local wall time: the offset depends on the instant, so settle it in two passes (DST edges).
    auto& clock = engine::Engine::current().clock();
    // The first pass treats the wall time as if it were UTC to get a near offset; the second asks
    // for the offset at that guess. At a constant +28800, wall second 100000 gives 71200 in both
    // passes.
    std::int64_t guess = wallSeconds - clock.utcOffsetSeconds(wallSeconds * 1'000'000'000);
    return wallSeconds - clock.utcOffsetSeconds(guess * 1'000'000'000);
}

std::int64_t AppTimeUtil::DateTimeToTimeStampUtc(const DateTime& dateTime) { return DateTimeToTimeStamp(dateTime); }

DateTime AppTimeUtil::DataTimeToDayStartTime(const DateTime& dateTime) {
    DateTime d = dateTime.Date();
    // Marked UTC so that DateTimeToTimeStamp does not apply the device's offset to it.
    d.Kind = DateTimeKind::Utc;
    return d;
}

std::int32_t AppTimeUtil::GetDaysPass(const DateTime& start, const DateTime& end) {
    auto a = DataTimeToDayStartTime(start).Ms, b = DataTimeToDayStartTime(end).Ms;
    // Both sides are midnights, so the division is exact: 23:59 to 00:01 on the next date counts
    // as 1.
    return static_cast<std::int32_t>((b - a) / 86'400'000);
}

std::int32_t AppTimeUtil::GetDaysPass(std::int64_t startUnixSeconds, std::int64_t endUnixSeconds) {
    return GetDaysPass(TimeStampToDateTime(startUnixSeconds), TimeStampToDateTime(endUnixSeconds));
}

double AppTimeUtil::GetSecondsToNextDay() {
    DateTime now = GetNowDateTime();
    DateTime next = DataTimeToDayStartTime(now).AddDays(1);
    return static_cast<double>(next.Ms - now.Ms) * 0.001;
}

double AppTimeUtil::GetTodayStartTimeStampUtc() {
    return static_cast<double>(DateTimeToTimeStampUtc(DataTimeToDayStartTime(GetNowDateTime())));
}

void AppTimeUtil::PauseGame(PauseGameCause cause) {
    auto& s = state();
    // Causes are not counted: pausing twice for one cause is undone by a single StartGame.
    s.pauseGameState = s.pauseGameState | cause;
    ApplyTimeScale();
}

void AppTimeUtil::StartGame(PauseGameCause cause) {
    auto& s = state();
    // With Default and Tutorial set (3), clearing Default leaves 2 and the game stays paused.
    s.pauseGameState = s.pauseGameState & ~cause;
    ApplyTimeScale();
}

void AppTimeUtil::ScaleTime(float scale) {
    // Not-a-number would pass the clamp and stop (or poison) every clock that scales with it.
    if (!std::isfinite(scale)) return;
    state().timeScale = std::clamp(scale, 0.1f, 8.0f);
    ApplyTimeScale();
}

void AppTimeUtil::ApplyTimeScale() {
    auto& s = state();
    // The chosen speed is kept apart from the engine's scale, so it comes back after a pause.
    engine::time().timeScale = s.pauseGameState != PauseGameCause::None ? 0.f : s.timeScale;
}

float AppTimeUtil::GetTimeScale() { return state().timeScale; }
PauseGameCause AppTimeUtil::GetPauseGameState() { return state().pauseGameState; }

} // namespace Nerith::Framework
