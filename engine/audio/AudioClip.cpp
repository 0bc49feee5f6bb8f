#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include "engine/assets/Formats.h"
#include "engine/core/Engine.h"
#include "engine/data/Json.h"

namespace engine {

void AudioClip::describe(data::Describe<AudioClip>& d) {
    d.field("length", &AudioClip::length)
        .field("channels", &AudioClip::channels)
        .field("frequency", &AudioClip::frequency)
        .field("samples", &AudioClip::samples);
}

namespace audio {
namespace {

std::vector<assets::LoadedObject> loadClip(const data::Json& doc, data::ReadContext& ctx) {
    auto clip = std::make_unique<AudioClip>();
    data::Json fields = data::Json::object();
    for (const char* key : {"length", "channels", "frequency", "samples"})
        if (doc.contains(key) && !doc[key].is_null()) fields[key] = doc[key];   // null samples: a placeholder
    ctx.readFields(ctx.registry().ensure<AudioClip>(), clip.get(), fields);
    ctx.finish();
    std::vector<assets::LoadedObject> out;
    out.push_back({0, std::move(clip)});
    return out;
}


} // namespace

void registerContent(data::TypeRegistry& registry) {
    registry.add<AudioClip>("AudioClip");
    registry.add<AudioSource>("AudioSource");
    assets::registerFormat(kAudioClipFormat, loadClip);
}

} // namespace audio
} // namespace engine

// Every binary that links this library keeps this file (its CMakeLists.txt names the symbol to the
// linker), so the module's types are known from the start and registered again at every engine start.
extern "C" void hh_engine_audio_register() { engine::audio::registerContent(engine::data::TypeRegistry::instance()); }

namespace {
const bool s_registered = (hh_engine_audio_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "AudioContent", &hh_engine_audio_register);
} // namespace
