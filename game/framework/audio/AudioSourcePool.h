#pragma once
// Reusable sound sources. Every pooled source lives on one persistent object, "AudioSourcePool", made
// on the first Get and kept for the engine's life, so after warm-up no sound creates a source.
#include "engine/audio/AudioSource.h"
#include "engine/object/Object.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Nerith::Framework::Audio {

struct AudioSourceState {
    engine::Ref<engine::AudioSource> AudioSource;
    std::optional<std::string> Tag; // the tag of a music layer; none when taken from the pool
    bool IsAutoRecycle = false;
};

class AudioSourcePool {
public:
    // A reset state: no tag, no clip, volume 1, pitch 1, flat, not looping, not muted, not playing on creation.
    static AudioSourceState *Get();
    // Stops and disables the source, clears its clip and keeps the state for the next Get.
    static void Recycle(AudioSourceState *state);
    // The first state of the list whose source is `source`, or null.
    static AudioSourceState *Find(const std::vector<AudioSourceState *> &list, const engine::AudioSource *source);

    // The root object, or null before the first Get.
    static engine::GameObject *Root();
    static int FreeCount();
};

} // namespace Nerith::Framework::Audio
