/*
 * Reads the POSIX clocks as whole nanoseconds in 64 bits and looks up the local UTC offset,
 * keeping no state between calls.
 */
#include "engine/core/Clock.h"

#include <ctime>
#include <thread>

namespace engine {

std::int64_t SystemClock::monotonicNs() {
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    clock_gettime(CLOCK_BOOTTIME, &ts);
#else
    // Whether this fallback counts suspended time depends on the platform.
    clock_gettime(CLOCK_MONOTONIC, &ts);
#endif
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

std::int64_t SystemClock::utcNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

std::int32_t SystemClock::utcOffsetSeconds(std::int64_t utcNs) {
    std::time_t t = static_cast<std::time_t>(utcNs / 1'000'000'000LL);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC, daylight saving at that instant included: UTC+2 gives 7200.
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

void SystemClock::sleep(std::chrono::nanoseconds d) {
    if (d.count() > 0) std::this_thread::sleep_for(d);
}

} // namespace engine
