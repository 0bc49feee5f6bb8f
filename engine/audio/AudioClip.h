#pragma once
// A sound clip: its length and format, read from an "engine.audioclip/1" file
//   {"format": "engine.audioclip/1", "guid": "…", "length": 0.25, "channels": 1, "frequency": 22050,
//    "samples": {"$file": "tone.wav"}}
// The samples (a WAV beside the file, or null for a placeholder) are kept as bytes; the silent back end
// needs only the length.
#include "engine/data/Describe.h"
#include "engine/data/Values.h"
#include "engine/object/Object.h"

namespace engine {

class AudioClip : public Object {
public:
    float length = 0; // seconds
    int channels = 1;
    int frequency = 44100; // samples per second
    data::Bytes samples;

    static void describe(data::Describe<AudioClip>& d);
};

namespace audio {
inline constexpr const char* kAudioClipFormat = "engine.audioclip/1";
// Registers AudioClip with the type registry and its file format with the asset loader (idempotent; also
// done at every engine's start-up).
void registerContent(data::TypeRegistry& registry);
} // namespace audio

} // namespace engine
