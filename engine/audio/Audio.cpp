#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/VolumeFade.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine::audio {
namespace {

// Lives in the engine; sources hold it weakly so that a source outliving its engine's module state is harmless.
struct AudioService {
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    StepHandle step;

    AudioService() {
        // The hook belongs to this service, and the registry it reads lives as long (declared before the
        // hook, so gone after it): read through a plain pointer, a frame takes no reference count.
        Registry *r = registry.get();
        step = Engine::current().addSystem(FramePoint::Audio, "audio", [r] {
            double dt = Engine::current().time().unscaledDeltaTime;
            // End actions may start fades or stop sources: the fades are walked in a copy, first so a fade that ends
            // this frame has set its volume before the source moves on.
            if (!r->fades.empty()) {
                auto fades = r->fades;
                for (auto &f : fades)
                    f->step(dt);
                std::erase_if(r->fades, [](const auto &f) { return !f->active(); });
            }
            // Advancing a source runs nothing of the game's (an end is only recorded and marks the list
            // stale for the next frame), so the list holds still while it is walked in place. A destroyed
            // source stays in `sources` until its memory goes at the world's next safe point.
            if (r->playingStale) {
                r->playing.clear();
                for (AudioSource *s : r->sources)
                    if (s->isPlaying())
                        r->playing.push_back(s);
                r->playingStale = false;
            }
            for (AudioSource *s : r->playing)
                if (s->isAlive() && s->isPlaying())
                    s->advance(dt);
        });
    }
};

} // namespace

std::shared_ptr<Registry> currentRegistry() {
    return Engine::current().service<AudioService>().registry;
}

void Registry::record(AudioEvent::Kind kind, const AudioSource &source) {
    if (backend != Backend::Recording)
        return;
    AudioEvent e;
    e.frame = Engine::exists() ? Engine::current().time().frameCount : 0;
    e.kind = kind;
    e.source = source.instanceId();
    auto clip = source.clip();
    e.clip = clip ? clip->name : "";
    e.volume = source.volume();
    events.push_back(std::move(e));
}

float masterVolume() {
    return currentRegistry()->masterVolume;
}
void setMasterVolume(float v) {
    currentRegistry()->masterVolume = std::clamp(v, 0.f, 1.f);
}
void setBackend(Backend b) {
    currentRegistry()->backend = b;
}
Backend backend() {
    return currentRegistry()->backend;
}
const std::vector<AudioEvent> &events() {
    return currentRegistry()->events;
}
void clearEvents() {
    currentRegistry()->events.clear();
}
std::vector<AudioSource *> sources() {
    std::vector<AudioSource *> out;
    for (auto *s : currentRegistry()->sources)
        if (s->isAlive())
            out.push_back(s);
    return out;
}

} // namespace engine::audio

namespace engine {
const char *audioEventKindName(AudioEvent::Kind k) {
    switch (k) {
    case AudioEvent::Kind::Play:
        return "Play";
    case AudioEvent::Kind::Stop:
        return "Stop";
    case AudioEvent::Kind::Pause:
        return "Pause";
    case AudioEvent::Kind::UnPause:
        return "UnPause";
    case AudioEvent::Kind::End:
        return "End";
    case AudioEvent::Kind::Volume:
        return "Volume";
    case AudioEvent::Kind::Clip:
        return "Clip";
    }
    return "?";
}
} // namespace engine
