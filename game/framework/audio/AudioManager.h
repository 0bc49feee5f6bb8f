#pragma once
// The one way the game makes sound: pooled sound effects that go back to the pool when they end, and
// layered music of which the lowest layer that is neither muted nor silenced plays while the others fade
// to the caller's other-volume (0 pauses them). Music and sound switches are player preferences.
// Starts with the app (after the first scene); its per-frame step runs right after the post-late update.
#include "engine/audio/AudioSource.h"
#include "engine/audio/VolumeFade.h"
#include "game/framework/audio/AudioBgmLayerId.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/framework/audio/AudioSourcePool.h"
#include "game/framework/events/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace Nerith::Framework::Audio {

struct AllSoundStopEvent : IEvent {};

struct AudioBgmLayerState {
    AudioBgmLayerId LayerId{};
    engine::Ref<engine::AudioClip> AudioClip;
    AudioSourceState *AudioState = nullptr;
    bool IsFadeOut = false;
    engine::FadeHandle FadeTweener;
    bool IsMuted = false;
    float Volume = 1;
};

using Tag = std::optional<std::string>;

class AudioManager {
public:
    static constexpr float DefaultVolume = 1.0f;

    // The clip is looked up in AudioConfig; a name without a loaded clip still takes a source (heard as nothing).
    static engine::AudioSource *PlaySound(AudioClipName name, const Tag &tag = std::nullopt, bool loop = false,
                                          bool isAutoRecycle = true);
    // Null when sound effects are off or the tag is muted.
    static engine::AudioSource *PlaySound(engine::AudioClip *clip, const Tag &tag = std::nullopt, bool loop = false,
                                          bool isAutoRecycle = true);
    static void StopSound(AudioSourceState *state, float fadeOutTime = 0);
    static void StopSound(engine::AudioSource *source, float fadeOutTime = 0);
    static void StopAllSound();

    static void SetBgmLayer(AudioBgmLayerId id, AudioClipName name, const Tag &tag, float fadeTime, float volume,
                            float otherVolume);
    static void SetBgmLayer(AudioBgmLayerId id, engine::AudioClip *clip, const Tag &tag, float fadeTime, float volume,
                            float otherVolume);
    static void MuteBGM(AudioBgmLayerId id, float fadeTime);

    static bool IsBgmEnabled();
    static void SetIsBgmEnabled(bool enabled);
    static bool IsSoundEnabled();
    static void SetIsSoundEnabled(bool enabled);

    static bool IsMute(const Tag &tag);

    // The engine's load hook: inserts Update after the post-late update. Once per engine.
    static void Initialize();
    static void Update();

    // For the debug console and tests.
    static const std::vector<AudioBgmLayerState> &BgmLayers();
    static const AudioBgmLayerState *FindBgmLayer(AudioBgmLayerId id);
    static const std::vector<AudioSourceState *> &SoundStates();

private:
    static void UpdateSounds();
    static void UpdateBgmStates(float fadeTime, float otherVolume);
};

} // namespace Nerith::Framework::Audio
