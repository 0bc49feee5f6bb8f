/*
 * Ramps a source's volume from its value at creation to a target; fadeVolume() puts the fade in
 * the engine's registry, whose audio step advances it until it goes inactive.
 */
#include "engine/audio/VolumeFade.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {
namespace audio {
std::shared_ptr<Registry> currentRegistry();
}

void VolumeFade::complete() {
    if (!active_)
        return;
    // Cleared before the end action runs, so a complete() called from inside it returns at once.
    active_ = false;
    if (auto *s = source_.get())
        s->setVolume(to_);
    if (onComplete_)
        std::exchange(onComplete_, {})();
}

void VolumeFade::step(double seconds) {
    if (!active_)
        return;
    auto *s = source_.get();
    if (!s) {
        active_ = false; // the source is gone: nothing left to fade
        return;
    }
    if (skipFrame_ >= 0 && Engine::current().time().frameCount == skipFrame_)
        return;
    elapsed_ += seconds;
    if (duration_ <= 0 || elapsed_ >= duration_) {
        complete();
        return;
    }
    // From 1 to 0 over 2 s, 0.5 s in: 1 - 0.25 = 0.75.
    s->setVolume(from_ + (to_ - from_) * static_cast<float>(elapsed_ / duration_));
}

FadeHandle fadeVolume(AudioSource &source, float to, float seconds, std::function<void()> onComplete) {
    auto f = std::make_shared<VolumeFade>();
    f->source_ = &source;
    f->from_ = source.volume();
    f->to_ = to;
    f->duration_ = seconds;
    f->onComplete_ = std::move(onComplete);
    auto &e = Engine::current();
    // A fade made by an end action during the audio step needs no skip: that step walks a copy of
    // the list.
    if (static_cast<int>(e.currentPoint()) < static_cast<int>(FramePoint::Audio))
        f->skipFrame_ = e.time().frameCount;
    audio::currentRegistry()->fades.push_back(f);
    return f;
}

} // namespace engine
