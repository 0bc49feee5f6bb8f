#pragma once
// Designer settings of the audio service: the clip asset of each clip name and the music volumes.
#include "engine/audio/AudioClip.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/framework/settings/ConfigBase.h"
#include "game/framework/utility/AssetPathRef.h"

#include <functional>
#include <map>
#include <string_view>

namespace Nerith::Framework::Audio {

class AudioConfig : public GameConfig<AudioConfig> {
public:
    static constexpr std::string_view kName = "AudioConfig";

    std::map<AudioClipName, AssetPathRef> AudioPrefabs;
    float LoginBGMFadeInTime = 0.3f;
    float LoginBGMVolume = 1;
    float MainBGMVolume = 1;

    static void describe(engine::data::Describe<AudioConfig> &d);

    // The loaded clip of the name, or null when the name has no entry or its asset is not loaded.
    engine::AudioClip *GetAudioClip(AudioClipName name) const;
    // One of the four dialog sounds, each equally likely.
    static AudioClipName GetRandomDialogSoubd();

    // Replaces the asset service as the lookup of clip references for the current engine (tools and tests);
    // an empty function restores it.
    using ClipResolver = std::function<engine::AudioClip *(const AssetPathRef &)>;
    static void SetClipResolver(ClipResolver resolver);
};

} // namespace Nerith::Framework::Audio
