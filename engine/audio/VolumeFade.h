#pragma once
// A linear volume ramp on a source over unscaled real time, stepped by the audio back end at
// FramePoint::Audio before sources advance; it runs on at time scale 0. Ends by itself, by complete()
// (jumps to the target and runs the end action) or by kill() (stops where it is, no end action).
#include "engine/audio/AudioSource.h"

#include <functional>
#include <memory>

namespace engine {

class VolumeFade {
public:
    bool active() const { return active_; }
    void complete();
    void kill() { active_ = false; }

    // Internal: one frame of real time.
    void step(double seconds);

private:
    friend std::shared_ptr<VolumeFade> fadeVolume(AudioSource &, float, float, std::function<void()>);
    Ref<AudioSource> source_;
    float from_ = 0, to_ = 0, duration_ = 0;
    double elapsed_ = 0;
    std::int32_t skipFrame_ = -1; // made during a frame before the audio point: that frame's time is not its own
    bool active_ = true;
    std::function<void()> onComplete_;
};

using FadeHandle = std::shared_ptr<VolumeFade>;

// From the source's volume now to `to` over `seconds` (at once when seconds <= 0, at the next audio point).
FadeHandle fadeVolume(AudioSource &source, float to, float seconds, std::function<void()> onComplete = {});

} // namespace engine
