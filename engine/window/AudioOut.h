#pragma once
// Sound out through SDL2: the playing sources' WAV clips, mixed on the default output device at the
// sources' volumes and the master volume. Without a device the game stays silent.
#include <memory>

namespace engine::window {

class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual int voices() const = 0;   // clips sounding now
};

// Null, with an info line, when there is no output device.
std::shared_ptr<AudioOut> openAudio();

} // namespace engine::window
