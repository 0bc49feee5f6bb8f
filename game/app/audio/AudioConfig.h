#pragma once
// Designer settings of the audio service: the clip asset of each clip name and the music volumes.
#include "engine/audio/AudioClip.h"
#include "game/app/audio/AudioClipName.h"

#include <cstdint>
#include <functional>
#include <map>

namespace Nerith::Framework::Audio {

// A clip asset inside an asset package: its GUID in four parts and its local id.
// Placeholder for the shared asset reference type; the asset service installs the lookup (SetClipResolver).
struct AudioClipRef {
    std::int32_t val0 = 0, val1 = 0, val2 = 0, val3 = 0;
    std::int64_t fileId = 0;
};
using AudioClipResolver = std::function<engine::AudioClip *(const AudioClipRef &)>;

class AudioConfig {
public:
    std::map<AudioClipName, AudioClipRef> AudioPrefabs;
    float LoginBGMFadeInTime = 0.3f;
    float LoginBGMVolume = 1;
    float MainBGMVolume = 1;

    // The settings object of the current engine (placeholder until settings assets load it).
    static AudioConfig &Instance();

    // The loaded clip of the name, or null when the name has no entry or its asset is not loaded.
    engine::AudioClip *GetAudioClip(AudioClipName name) const;
    // One of the four dialog sounds, each equally likely.
    static AudioClipName GetRandomDialogSoubd();

    // How clip references become loaded clips for the current engine.
    static void SetClipResolver(AudioClipResolver resolver);
};

} // namespace Nerith::Framework::Audio
