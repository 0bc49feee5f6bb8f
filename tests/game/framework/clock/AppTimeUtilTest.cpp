/*
 * Checks the game's time helpers against a harness whose device clock and running time can be
 * moved separately. One group covers the time scale and the pause causes that override it, another
 * the pure calendar arithmetic on timestamps and date-times. The last tests cover the current
 * time, which takes a base from the device clock and then advances with the engine clock. Most
 * tests step the harness once first, because start-up takes that base again.
 */
#include "game/framework/clock/AppTimeUtil.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Nerith::Framework;

namespace {
// Also the instant at which a harness with default settings starts, which the tests of the current
// time rely on.
constexpr std::int64_t kNewYear2026 = 1767225600;   // 2026-01-01 00:00:00 UTC
}

TEST(AppTimeUtil, ScaleTimeClampsAndPauseCausesHoldItAtZero) {
    engine::Harness h;
    h.step();
    struct Case {
        float asked, stored;
    };
    // The accepted range is 0.1 to 8. Values outside it, negative ones included, are moved to the
    // nearest bound and not rejected.
    for (auto c : {Case{0.05f, 0.1f}, Case{10, 8}, Case{8, 8}, Case{0.1f, 0.1f}, Case{1.5f, 1.5f}, Case{-1, 0.1f}}) {
        AppTimeUtil::ScaleTime(c.asked);
        EXPECT_FLOAT_EQ(AppTimeUtil::GetTimeScale(), c.stored) << c.asked;
        EXPECT_FLOAT_EQ(h.engine().time().timeScale, c.stored) << c.asked;
    }

    AppTimeUtil::PauseGame(PauseGameCause::Tutorial);
    // A scale set during a pause is remembered but not applied: the engine stays at 0 until the
    // cause is lifted, then takes 2.
    AppTimeUtil::ScaleTime(2);
    EXPECT_EQ(h.engine().time().timeScale, 0.f);
    AppTimeUtil::StartGame(PauseGameCause::Tutorial);
    EXPECT_EQ(h.engine().time().timeScale, 2.f);

    AppTimeUtil::PauseGame(PauseGameCause::Default);
    AppTimeUtil::PauseGame(PauseGameCause::Tutorial);
    // Each cause is released on its own, so the game stays stopped while Default still holds it.
    AppTimeUtil::StartGame(PauseGameCause::Tutorial);
    EXPECT_EQ(h.engine().time().timeScale, 0.f);
    AppTimeUtil::StartGame(PauseGameCause::Default);
    EXPECT_EQ(h.engine().time().timeScale, 2.f);
    EXPECT_EQ(AppTimeUtil::GetPauseGameState(), PauseGameCause::None);
}

TEST(AppTimeUtil, ScaleTimeIgnoresNonFiniteValues) {
    engine::Harness h;
    h.step();
    AppTimeUtil::ScaleTime(2);
    // NaN compares false with both bounds and could slip through a plain clamp. Infinity must be
    // ignored as well, not turned into 8.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        AppTimeUtil::ScaleTime(bad);
        EXPECT_EQ(AppTimeUtil::GetTimeScale(), 2.f) << bad;
        EXPECT_EQ(h.engine().time().timeScale, 2.f) << bad;
    }
}

TEST(AppTimeUtil, SecondsToNextDayRunsFrom1To86400) {
    struct Case {
        std::int64_t utc;
        double fraction;
        double expected;
    };
    // The fraction of the current second is dropped: 0.9 s into the last second still gives 1, so
    // the result never reaches 0. One hour into the day gives 86400 - 3600 = 82800.
    for (auto c : {Case{kNewYear2026, 0, 86400}, Case{kNewYear2026, 0.75, 86400}, Case{kNewYear2026 - 1, 0, 1},
                   Case{kNewYear2026 - 1, 0.9, 1}, Case{kNewYear2026 + 3600, 0, 82800}}) {
        engine::Harness h({.utcSeconds = c.utc});
        // Runs start-up without letting time pass, so the case starts exactly on its second.
        h.step(1, 0);
        h.clock().advanceSeconds(c.fraction);
        EXPECT_EQ(AppTimeUtil::GetSecondsToNextDay(), c.expected) << c.utc << " + " << c.fraction;
    }
}

TEST(AppTimeUtil, DaysPassCountsCalendarDates) {
    engine::Harness h;
    struct Case {
        std::int64_t a, b;
        int days;
    };
    // What counts is midnights crossed, not elapsed time: 86399 to 86400 is one second but one
    // day, and 0 to 86399 is none. Going backwards gives a negative count.
    for (auto c : {Case{1000, 1000, 0}, Case{86399, 86400, 1}, Case{86400, 0, -1}, Case{0, 86399, 0},
                   Case{kNewYear2026 - 1, kNewYear2026 + 1, 1}, Case{0, 10 * 86400 + 5, 10}})
        EXPECT_EQ(AppTimeUtil::GetDaysPass(c.a, c.b), c.days) << c.a << " -> " << c.b;

    // Date-times count by the dates they hold, whatever their kind.
    auto lateLocal = DateTime::Make(2026, 2, 28, 23, 30, 0, DateTimeKind::Local);
    auto earlyUtc = DateTime::Make(2026, 3, 1, 0, 10, 0, DateTimeKind::Utc);
    // February has 28 days in 2026, so these are neighbouring dates, only 40 minutes apart as
    // written.
    EXPECT_EQ(AppTimeUtil::GetDaysPass(lateLocal, earlyUtc), 1);
    EXPECT_EQ(AppTimeUtil::DataTimeToDayStartTime(lateLocal), DateTime::Make(2026, 2, 28, 0, 0, 0, DateTimeKind::Utc));
}

TEST(AppTimeUtil, DateTimeConversions) {
    engine::Harness h({.utcOffsetSeconds = 8 * 3600});
    // 3661 s is one hour, one minute and one second. The eight-hour offset must not show in the
    // result.
    auto utc = AppTimeUtil::TimeStampToDateTime(kNewYear2026 + 3661);
    EXPECT_EQ(utc.Kind, DateTimeKind::Utc);
    EXPECT_EQ(utc.Year(), 2026);
    EXPECT_EQ(utc.Month(), 1);
    EXPECT_EQ(utc.Day(), 1);
    EXPECT_EQ(utc.Hour(), 1);
    EXPECT_EQ(utc.Minute(), 1);
    EXPECT_EQ(utc.Second(), 1);
    EXPECT_EQ(utc.DayOfWeek(), 4);   // a Thursday
    EXPECT_EQ(AppTimeUtil::DateTimeToTimeStamp(utc), kNewYear2026 + 3661);
    // Local and unmarked values are the device's local time (here UTC+8).
    EXPECT_EQ(AppTimeUtil::DateTimeToTimeStamp(DateTime::Make(2026, 1, 1, 8, 0, 0, DateTimeKind::Local)), kNewYear2026);
    EXPECT_EQ(AppTimeUtil::DateTimeToTimeStampUtc(DateTime::Make(2026, 1, 1, 8, 0, 0)), kNewYear2026);
    // Before 1970 the calendar still works.
    auto old = AppTimeUtil::TimeStampToDateTime(-1);
    // One second before the epoch is 23:59:59 on the last day of 1969, so the division into days
    // has to round down and not toward zero.
    EXPECT_EQ(old.Year(), 1969);
    EXPECT_EQ(old.Hour(), 23);
    EXPECT_EQ(old.Second(), 59);
}

TEST(AppTimeUtil, NowFollowsRealTimeNotTheDeviceClock) {
    engine::Harness h;
    h.step(1, 0);
    double start = AppTimeUtil::GetNow();
    EXPECT_EQ(start, static_cast<double>(kNewYear2026));

    h.step(60, 0.5);   // 30 s of play
    EXPECT_DOUBLE_EQ(AppTimeUtil::GetNow(), start + 30);

    h.clock().jumpUtcSeconds(3600);   // the player moves the device clock
    // This reading does follow the moved device clock, in contrast to GetNow.
    EXPECT_EQ(AppTimeUtil::GetTimeStampNow(), kNewYear2026 + 30 + 3600);
    EXPECT_DOUBLE_EQ(AppTimeUtil::GetNow(), start + 30);
    h.step();
    EXPECT_NEAR(AppTimeUtil::GetNow(), start + 30 + 1.0 / 60, 1e-6);

    // Time asleep counts: the engine clock keeps running through a suspend.
    h.clock().advanceSeconds(3 * 3600);
    EXPECT_NEAR(AppTimeUtil::GetNow(), start + 30 + 1.0 / 60 + 3 * 3600, 1e-6);
    // Whole seconds only: the sixtieth of a second from the single step above is cut off.
    EXPECT_EQ(AppTimeUtil::GetNowSecond(), static_cast<std::int64_t>(start) + 30 + 3 * 3600);
}

TEST(AppTimeUtil, BaseIsTakenAgainAfterTheFirstSceneLoads) {
    engine::Harness h;
    EXPECT_EQ(AppTimeUtil::GetNowSecond(), kNewYear2026);   // first use, before start-up
    h.clock().jumpUtcSeconds(100);
    // The first call fixed the base, so the jump of 100 s stays unseen until start-up.
    EXPECT_EQ(AppTimeUtil::GetNowSecond(), kNewYear2026);
    h.step(1, 0);   // start-up re-reads the device clock
    EXPECT_EQ(AppTimeUtil::GetNowSecond(), kNewYear2026 + 100);
}
