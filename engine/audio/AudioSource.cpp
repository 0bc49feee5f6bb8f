/*
 * Keeps a source's playback state: its clip, its position, and its playing and paused flags. Each
 * source enters itself in the engine's registry and reports changes through a weak pointer, so a
 * report is skipped once the registry is gone. Starts, stops, pauses and ends also mark the
 * registry's playing list stale, and the next audio step rebuilds it before calling advance().
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace audio {
std::shared_ptr<Registry> currentRegistry();
}

using Kind = AudioEvent::Kind;

AudioSource::AudioSource() {
    auto r = audio::currentRegistry();
    r->sources.push_back(this);
    registry_ = r;
}

AudioSource::~AudioSource() {
    if (auto r = registry_.lock()) {
        std::erase(r->sources, this);
        r->playingStale = true;
    }
}

void AudioSource::setClip(Ref<AudioClip> clip) {
    if (clip.get() == clip_.get() && clip.assigned() == clip_.assigned())
        return;
    // Stops before the swap, so the Stop event carries the old clip's name and the Clip event the
    // new one's.
    stop();
    clip_ = std::move(clip);
    if (auto r = registry_.lock())
        r->record(Kind::Clip, *this);
}

void AudioSource::setVolume(float v) {
    v = std::clamp(v, 0.f, 1.f);
    if (v == volume_)
        return;
    volume_ = v;
    if (auto r = registry_.lock())
        r->record(Kind::Volume, *this);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        logWarning("Can not play a disabled audio source: " + path());
        return;
    }
    paused_ = false;
    time_ = 0;
    // Without a clip nothing is recorded, though a pause is still dropped and the position
    // rewound.
    playing_ = static_cast<bool>(clip_);
    if (playing_)
        if (auto r = registry_.lock()) {
            r->playingStale = true;
            r->record(Kind::Play, *this);
        }
}

void AudioSource::stop() {
    // A paused source counts as running here and records a Stop; a second stop() records nothing.
    bool was = playing_ || paused_;
    playing_ = paused_ = false;
    time_ = 0;
    if (was)
        if (auto r = registry_.lock()) {
            r->playingStale = true;
            r->record(Kind::Stop, *this);
        }
}

void AudioSource::pause() {
    if (!playing_)
        return;
    playing_ = false;
    paused_ = true;
    if (auto r = registry_.lock()) {
        r->playingStale = true;
        r->record(Kind::Pause, *this);
    }
}

void AudioSource::unPause() {
    if (!paused_ || !isActiveAndEnabled())
        return;
    paused_ = false;
    playing_ = static_cast<bool>(clip_);
    if (auto r = registry_.lock()) {
        r->playingStale = true;
        r->record(Kind::UnPause, *this);
    }
}

void AudioSource::setTime(float seconds) {
    float len = clip_ ? clip_->length : 0;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. Without a clip the position becomes 0.
    time_ = std::clamp(seconds, 0.f, std::max(0.f, len));
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_)
        play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::advance(double seconds) {
    AudioClip *c = clip_.get();
    if (!playing_ || !c) {
        playing_ = false; // the clip went away under us
        return;
    }
    double t = time_ + seconds * pitch;
    if (t >= c->length) {
        if (loop) {
            // Carries the overshoot into the next round: from 0.9 s in a 1 s clip, a 0.3 s step at
            // pitch 1 lands on 0.2 s. A zero length would make fmod return NaN, hence the 0.
            t = c->length > 0 ? std::fmod(t, static_cast<double>(c->length)) : 0;
        } else {
            playing_ = false;
            time_ = 0;
            if (auto r = registry_.lock()) {
                r->playingStale = true;
                r->record(Kind::End, *this);
            }
            return;
        }
    }
    time_ = static_cast<float>(t);
}

} // namespace engine
