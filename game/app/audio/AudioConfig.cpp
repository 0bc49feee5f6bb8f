/*
 * Looks up audio clips by name in two steps, from clip name to table entry and from entry to clip
 * through a resolver set from outside.
 */
#include "game/app/audio/AudioConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace Nerith::Framework::Audio {
namespace {
struct AudioConfigState {
    AudioConfig config;
    AudioClipResolver resolver;
};
AudioConfigState &state() {
    return engine::service<AudioConfigState>();
}
} // namespace

AudioConfig &AudioConfig::Instance() {
    return state().config;
}

void AudioConfig::SetClipResolver(AudioClipResolver resolver) {
    state().resolver = std::move(resolver);
}

// Null means either that the name has no entry or that no resolver is set yet.
engine::AudioClip *AudioConfig::GetAudioClip(AudioClipName name) const {
    auto it = AudioPrefabs.find(name);
    if (it == AudioPrefabs.end())
        return nullptr;
    auto &r = state().resolver;
    return r ? r(it->second) : nullptr;
}

AudioClipName AudioConfig::GetRandomDialogSoubd() {
    // Adds a random offset to the first dialog sound, so the dialog values must stay consecutive
    // in the enum.
    return static_cast<AudioClipName>(static_cast<int>(AudioClipName::sfx_ui_dialog_01) + engine::random::range(0, 4));
}

} // namespace Nerith::Framework::Audio
