#pragma once
// The clock every frame samples. SystemClock reads the OS; FakeClock is stepped by tests.
#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Counts time spent suspended too, so a suspend does not make the game clock fall behind.
    virtual std::int64_t monotonicNs() = 0;
    // Wall clock; may jump when the device clock is changed.
    virtual std::int64_t utcNs() = 0;
    virtual std::int32_t utcOffsetSeconds(std::int64_t utcNs) = 0;
    virtual void sleep(std::chrono::nanoseconds d) = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t monotonicNs() override;
    std::int64_t utcNs() override;
    std::int32_t utcOffsetSeconds(std::int64_t utcNs) override;
    void sleep(std::chrono::nanoseconds d) override;
};

// Monotonic and wall time move apart, so tests can model a device clock change or time away.
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::int64_t utcSeconds = 1767225600 /* 2026-01-01 00:00:00 UTC */)
        : utcNs_(utcSeconds * 1'000'000'000LL) {}
    std::int64_t monotonicNs() override { return monoNs_; }
    std::int64_t utcNs() override { return utcNs_; }
    std::int32_t utcOffsetSeconds(std::int64_t) override { return offset_; }
    void sleep(std::chrono::nanoseconds d) override { advance(d); }

    // Both clocks move together, as real time passing.
    void advance(std::chrono::nanoseconds d) {
        monoNs_ += d.count();
        utcNs_ += d.count();
    }
    void advanceSeconds(double s) { advance(std::chrono::nanoseconds(static_cast<std::int64_t>(s * 1e9))); }
    // Only the wall clock moves (the player changed the device time).
    void setUtcSeconds(std::int64_t s) { utcNs_ = s * 1'000'000'000LL; }
    void jumpUtcSeconds(std::int64_t s) { utcNs_ += s * 1'000'000'000LL; }
    void setUtcOffsetSeconds(std::int32_t o) { offset_ = o; }

private:
    std::int64_t monoNs_ = 0;
    std::int64_t utcNs_;
    std::int32_t offset_ = 0;
};

} // namespace engine
