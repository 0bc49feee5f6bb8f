// Sound out through SDL's dummy audio driver: a playing source with a WAV clip sounds as one voice until
// it stops; a clip without samples stays silent.
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/window/AudioOut.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {
using namespace engine;

// A 16-bit mono WAV of the given number of samples of a square wave.
std::vector<std::uint8_t> wav(int samples, int rate = 8000) {
    std::vector<std::uint8_t> out(44 + samples * 2);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    put32(4, static_cast<std::uint32_t>(36 + samples * 2));
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<std::uint32_t>(rate));
    put32(28, static_cast<std::uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, static_cast<std::uint32_t>(samples * 2));
    for (int i = 0; i < samples; ++i) put16(44 + i * 2, static_cast<std::uint16_t>((i / 20) % 2 ? 8000 : -8000));
    return out;
}

TEST(AudioOut, APlayingSourceSoundsUntilItStops) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Harness h;
    h.step();
    auto out = window::openAudio();
    ASSERT_NE(out, nullptr);
    AudioClip clip;
    clip.name = "tone";
    clip.length = 2;
    clip.channels = 1;
    clip.frequency = 8000;
    clip.samples.data = wav(16000);
    AudioClip blank;
    blank.name = "blank";
    blank.length = 2;
    auto* go = world().createObject("Speaker");
    auto* source = go->addComponent<AudioSource>();
    source->playOnAwake = false;
    source->setClip(&clip);
    auto* quiet = go->addComponent<AudioSource>();
    quiet->playOnAwake = false;
    quiet->setClip(&blank);
    h.step();
    EXPECT_EQ(out->voices(), 0);
    source->play();
    quiet->play();
    h.step();
    EXPECT_EQ(out->voices(), 1);
    source->stop();
    h.step();
    EXPECT_EQ(out->voices(), 0);
}

} // namespace
