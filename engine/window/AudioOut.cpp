/*
 * Plays the engine's audio sources through an SDL device. Once a frame follow() compares the
 * sources with the voices, starting, updating or dropping them, and decode() turns a clip's WAV
 * bytes into stereo floats, kept per clip. SDL calls mix() on its own thread to add the voices
 * into the output. Both sides share voices_, so code outside the callback touches it only under
 * the device lock while the device is open.
 */
#include "engine/window/AudioOut.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine::window {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

struct Samples {
    std::vector<float> data;   // interleaved stereo at kRate
};

struct Voice {
    std::shared_ptr<const Samples> samples;
    // Counts floats, not frames, so one stereo frame moves it by two.
    std::size_t at = 0;   // next float to mix
    float gain = 1;
    bool loop = false, paused = false;
    float lastTime = 0;   // the source's time when last seen, to notice a restart
};

class SdlAudioOut : public AudioOut {
public:
    SDL_AudioDeviceID device = 0;
    std::unordered_map<int, Voice> voices_;                             // by source; the callback reads it
    std::unordered_map<int, std::pair<Ref<AudioClip>, std::shared_ptr<const Samples>>> clips_;   // decoded, by clip
    StepHandle step;

    // The order matters: the step goes first so follow() cannot run again, then closing the device
    // ends the callback before voices_ is destroyed. With no device, openAudio() has already shut
    // the subsystem down.
    ~SdlAudioOut() override {
        step.reset();
        if (!device) return;
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int voices() const override {
        SDL_LockAudioDevice(device);
        int n = static_cast<int>(voices_.size());
        SDL_UnlockAudioDevice(device);
        return n;
    }

    // SDL holds the device lock while this runs, so it takes none itself. len is in bytes: 1024
    // stereo frames are 8192 bytes, or 2048 floats.
    static void mix(void* self, Uint8* stream, int len) {
        auto* out = static_cast<SdlAudioOut*>(self);
        auto* dst = reinterpret_cast<float*>(stream);
        std::size_t n = static_cast<std::size_t>(len) / sizeof(float);
        // Voices are added onto the buffer, so it must start from silence.
        std::fill(dst, dst + n, 0.f);
        for (auto it = out->voices_.begin(); it != out->voices_.end();) {
            Voice& v = it->second;
            const auto& src = v.samples->data;
            for (std::size_t i = 0; !v.paused && i < n && !src.empty(); ++i) {
                if (v.at >= src.size()) {
                    if (!v.loop) break;
                    // Wraps within the buffer, so a loop goes on without a gap.
                    v.at = 0;
                }
                dst[i] += src[v.at++] * v.gain;
            }
            // A voice that has played out is erased here; a looping one stays until follow() drops
            // it.
            it = !v.loop && v.at >= src.size() ? out->voices_.erase(it) : std::next(it);
        }
        // Summed voices can pass full scale: 0.8 + 0.7 is cut to 1.
        for (std::size_t i = 0; i < n; ++i) dst[i] = std::clamp(dst[i], -1.f, 1.f);
    }

    std::shared_ptr<const Samples> decode(const Ref<AudioClip>& ref) {
        AudioClip* clip = ref.get();
        if (!clip || clip->samples.data.empty()) return nullptr;
        auto it = clips_.find(clip->instanceId());
        // The id alone is not enough: the stored reference must still lead to this same clip.
        if (it != clips_.end() && it->second.first.get() == clip) return it->second.second;
        std::shared_ptr<Samples> out;
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        SDL_RWops* rw = SDL_RWFromConstMem(clip->samples.data.data(), static_cast<int>(clip->samples.data.size()));
        // The 1 makes SDL close rw itself, whether or not the load succeeds.
        if (rw && SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels, kRate) >= 0) {
                // SDL converts in place, so the buffer needs room for the largest intermediate
                // size, len times len_mult.
                std::vector<Uint8> work(static_cast<std::size_t>(len) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
                std::memcpy(work.data(), buf, len);
                cvt.buf = work.data();
                cvt.len = static_cast<int>(len);
                if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                    // 1000 bytes of 16-bit mono at 44100 Hz become 4000 bytes, which is 1000
                    // floats.
                    std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : len;
                    out = std::make_shared<Samples>();
                    out->data.resize(bytes / sizeof(float));
                    std::memcpy(out->data.data(), work.data(), out->data.size() * sizeof(float));
                }
            }
            SDL_FreeWAV(buf);
        }
        if (!out) log(LogLevel::Warning, "audio: clip '" + clip->name + "' is not a readable WAV");
        // A failed decode is stored too, as null, so a bad clip is not decoded and warned about
        // every frame.
        clips_[clip->instanceId()] = {ref, out};
        return out;
    }

    // After the sources moved on this frame: start, follow and end the voices that sound them.
    void follow() {
        float master = audio::masterVolume();
        std::vector<std::pair<int, Voice>> starts;
        std::vector<int> live;
        SDL_LockAudioDevice(device);
        for (AudioSource* s : audio::sources()) {
            if (!s->isPlaying() && !s->isPaused()) continue;
            int id = s->instanceId();
            auto it = voices_.find(id);
            // A source whose time fell back by more than 0.05 s has been restarted. After 2.00, a
            // time of 1.97 carries on and 1.90 starts a new voice.
            bool restart = it == voices_.end() || s->time() + 0.05f < it->second.lastTime;
            if (restart && s->isPlaying()) {
                // Decoding can be slow, so the lock is let go to keep the callback running. The
                // callback may erase voices meanwhile, so the old iterator is not used again.
                SDL_UnlockAudioDevice(device);
                auto samples = decode(s->clip());
                SDL_LockAudioDevice(device);
                if (!samples) continue;
                Voice v;
                v.samples = samples;
                // Cut to whole frames before multiplying by the channels, so a voice starts on a
                // left sample: 0.5 s is frame 22050, float 44100.
                auto frameAt = static_cast<std::size_t>(s->time() * kRate) * kChannels;
                v.at = std::min(frameAt, samples->data.size());
                voices_[id] = v;
                it = voices_.find(id);
            }
            // A paused source without a voice gets one only once it plays.
            if (it == voices_.end()) continue;
            it->second.gain = s->mute ? 0 : s->volume() * master;
            it->second.loop = s->loop;
            it->second.paused = s->isPaused();
            it->second.lastTime = s->time();
            live.push_back(id);
        }
        // Drops the voices whose source stopped, is gone, or had no readable clip for a restart.
        std::erase_if(voices_, [&](const auto& kv) { return std::find(live.begin(), live.end(), kv.first) == live.end(); });
        SDL_UnlockAudioDevice(device);
    }
};

} // namespace

std::shared_ptr<AudioOut> openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(LogLevel::Info, std::string("audio: no output (") + SDL_GetError() + "); silent");
        return nullptr;
    }
    auto out = std::make_shared<SdlAudioOut>();
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioOut::mix;
    want.userdata = out.get();
    // The last 0 allows no change of format, so SDL converts for the device and mix() gets the
    // rate, channels and floats asked for.
    out->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!out->device) {
        log(LogLevel::Info, std::string("audio: no output device (") + SDL_GetError() + "); silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SdlAudioOut* raw = out.get();
    // Captures a raw pointer, since a shared one held by the object's own step would keep the
    // object alive for good.
    out->step = Engine::current().addSystem(FramePoint::Audio, "audio.out", [raw] { raw->follow(); });
    // SDL opens devices paused; this starts the callbacks, once everything is in place.
    SDL_PauseAudioDevice(out->device, 0);
    return out;
}

} // namespace engine::window
