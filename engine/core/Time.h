#pragma once
#include <cstdint>

namespace engine {

// Sampled once at the start of every frame; realtimeSinceStartup() is a live read.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    std::int32_t frameCount = 0;
    // A write takes effect from the next frame; 0 freezes scaled time.
    float timeScale = 1;
    // Scaled time never advances by more than this in one frame.
    float maxDeltaTime = 1.f / 3;

    double realtimeSinceStartup() const;
    // The device clock, read now: UTC in whole Unix seconds, and the same moved to local time.
    std::int64_t utcSeconds() const;
    std::int64_t localSeconds() const;
};

} // namespace engine
