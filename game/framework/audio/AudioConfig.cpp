/*
 * Describes the audio settings to the data system and turns a clip name into a loaded clip, by way
 * of an installed resolver or else the asset service.
 */
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/assets/GameAssetHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace Nerith::Framework::Audio {
namespace {
struct ClipLookup {
    AudioConfig::ClipResolver resolver;
};
} // namespace

void AudioConfig::describe(engine::data::Describe<AudioConfig> &d) {
    // The name table lists value first, while addEnum takes text first, so each pair is swapped
    // here.
    std::vector<std::pair<std::string, AudioClipName>> names;
    for (const auto &[value, name] : AllAudioClipNames())
        names.emplace_back(std::string(name), value);
    d.registry().addEnum<AudioClipName>(std::move(names));
    d.base<GameConfig<AudioConfig>>()
        .field("AudioPrefabs", &AudioConfig::AudioPrefabs)
        .field("LoginBGMFadeInTime", &AudioConfig::LoginBGMFadeInTime)
        .field("LoginBGMVolume", &AudioConfig::LoginBGMVolume)
        .field("MainBGMVolume", &AudioConfig::MainBGMVolume);
}

void AudioConfig::SetClipResolver(ClipResolver resolver) {
    engine::service<ClipLookup>().resolver = std::move(resolver);
}

engine::AudioClip *AudioConfig::GetAudioClip(AudioClipName name) const {
    auto it = AudioPrefabs.find(name);
    if (it == AudioPrefabs.end())
        return nullptr;
    // An installed resolver is asked before the IsInit check, so it also works where the asset
    // service was never started.
    if (auto &r = engine::service<ClipLookup>().resolver)
        return r(it->second);
    // Without the asset service (a bare harness) every named clip is silent.
    if (!GameAssetHelper::IsInit())
        return nullptr;
    return it->second.FindGameAsset<engine::AudioClip>().get();
}

AudioClipName AudioConfig::GetRandomDialogSoubd() {
    // Needs the four dialog values to be consecutive in the enum: a draw of 0 gives
    // sfx_ui_dialog_01 and 3 gives the value three after it.
    return static_cast<AudioClipName>(static_cast<int>(AudioClipName::sfx_ui_dialog_01) + engine::random::range(0, 4));
}

} // namespace Nerith::Framework::Audio
