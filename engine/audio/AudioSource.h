#pragma once
// A sound source component: plays one clip at a time. The current engine's audio back end advances every
// playing source at FramePoint::Audio by unscaled real time x pitch, so the game's time scale never affects
// audio; a non-looping source stops by itself at the end of its clip. Main thread only.
#include "engine/audio/AudioClip.h"
#include "engine/object/Object.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

namespace audio {
class Registry;
}

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    Ref<AudioClip> clip() const { return clip_; }
    // A different clip stops the source and rewinds it.
    void setClip(Ref<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float v); // clamped to 0..1

    float pitch = 1;
    float spatialBlend = 0; // 0: flat, non-positional
    bool loop = false;
    bool mute = false;       // plays on, unheard
    int priority = 128;      // 0 is the highest
    bool playOnAwake = true; // plays its clip when enabled

    // From the start of the clip; nothing without a clip, and refused (with a warning) unless active and enabled.
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    float time() const { return time_; }
    void setTime(float seconds);

    void onEnable() override;
    void onDisable() override; // disabling stops the source

    // Called by the back end.
    void advance(double seconds);

    static void describe(data::Describe<AudioSource>& d) {
        d.base<Behaviour>()
            .field("clip", &AudioSource::clip_)
            .field("volume", &AudioSource::volume_)
            .field("pitch", &AudioSource::pitch)
            .field("spatialBlend", &AudioSource::spatialBlend)
            .field("loop", &AudioSource::loop)
            .field("mute", &AudioSource::mute)
            .field("priority", &AudioSource::priority)
            .field("playOnAwake", &AudioSource::playOnAwake);
    }

private:
    Ref<AudioClip> clip_;
    float volume_ = 1;
    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    std::weak_ptr<audio::Registry> registry_;
};

} // namespace engine
