#pragma once
// A sound clip: its length and format. The samples stay in the package (a WAV beside the clip's file);
// the silent back end needs only the length.
#include "engine/object/Object.h"

#include <string>

namespace engine {

class AudioClip : public Object {
public:
    float length = 0; // seconds
    int channels = 1;
    int frequency = 44100;   // samples per second
    std::string samplesFile; // the "$file" beside the clip's JSON, empty when the clip is a placeholder
};

} // namespace engine
