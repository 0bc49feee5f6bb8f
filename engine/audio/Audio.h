#pragma once
// The audio back end of the current engine. Silent: it keeps positions only. Recording: silent, plus a log
// of what the sources did, for tests. A real output device is not part of this build.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSource;
class VolumeFade;

struct AudioEvent {
    enum class Kind { Play, Stop, Pause, UnPause, End, Volume, Clip };
    std::int32_t frame = 0;
    Kind kind = Kind::Play;
    int source = 0;   // instance id of the source
    std::string clip; // the clip's name at the time, "" for none
    float volume = 0;
};

const char *audioEventKindName(AudioEvent::Kind kind);

namespace audio {

enum class Backend { Silent, Recording };

float masterVolume();
void setMasterVolume(float volume);

void setBackend(Backend backend);
Backend backend();
// What the sources did since the recording back end was chosen (or last cleared).
const std::vector<AudioEvent> &events();
void clearEvents();

// Every live source of the current engine, in creation order.
std::vector<AudioSource *> sources();

// The per-engine registry the sources report to (made with the first source).
class Registry {
public:
    std::vector<AudioSource *> sources;
    std::vector<AudioEvent> events;
    Backend backend = Backend::Silent;
    float masterVolume = 1;
    std::vector<std::shared_ptr<VolumeFade>> fades; // in start order
    // The playing sources in the order of `sources`, listed again after any source started, stopped or
    // went: a frame advances those without reading the silent ones.
    std::vector<AudioSource *> playing;
    bool playingStale = true;
    void record(AudioEvent::Kind kind, const AudioSource &source);
};

} // namespace audio
} // namespace engine
