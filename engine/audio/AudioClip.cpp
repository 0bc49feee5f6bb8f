#include "engine/audio/AudioClip.h"

#include "engine/assets/Formats.h"
#include "engine/core/Engine.h"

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

void registerAtStartup() { registerContent(data::TypeRegistry::instance()); }
RuntimeInit s_init(StartupHook::SubsystemRegistration, "AudioContent", &registerAtStartup);

} // namespace

void registerContent(data::TypeRegistry& registry) {
    registry.add<AudioClip>("AudioClip");
    assets::registerFormat(kAudioClipFormat, loadClip);
}

} // namespace audio
} // namespace engine
