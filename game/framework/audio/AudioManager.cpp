/*
 * Plays pooled sound effects and layered music, with the lists of both kept in one state record. A
 * sound gets a source from AudioSourcePool and sits in soundStates until StopSound takes it out or
 * the per-frame Update finds it finished and returns it. Music takes another path: SetBgmLayer,
 * MuteBGM and SetIsBgmEnabled change a layer or the switch, then UpdateBgmStates works out afresh
 * which layer plays and fades or pauses the others. Initialize must have run, or finished sounds
 * are not collected by the frame step.
 */
#include "game/framework/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/events/EventBus.h"

#include <algorithm>
#include <unordered_set>

namespace Nerith::Framework::Audio {
namespace {

struct AudioManagerState {
    std::vector<AudioBgmLayerState> bgmLayers;
    std::unordered_set<std::string> muteTags, allowedTags;
    // Borrowed pointers; the pool owns the states. A sound that is fading out has already left
    // this list, and music sources are not put in it.
    std::vector<AudioSourceState *> soundStates;
    engine::StepHandle update;
    AudioManagerState() {
        bgmLayers.reserve(10);
        muteTags.reserve(10);
        allowedTags.reserve(10);
        soundStates.reserve(10);
    }
};

AudioManagerState &state() {
    return engine::service<AudioManagerState>();
}

constexpr const char *kBgmKey = "IsBgmEnabled";
constexpr const char *kSoundKey = "IsSoundEnabled";

engine::RuntimeInit s_init(engine::StartupHook::AfterFirstScene, "AudioManager", &AudioManager::Initialize);

// Clip files must be readable before any package holding them opens. Registered from here because a
// static library drops an object file nothing refers to, and with it that file's own start-up hook.
void registerClipContent() { engine::audio::registerContent(engine::data::TypeRegistry::instance()); }
engine::RuntimeInit s_clips(engine::StartupHook::SubsystemRegistration, "AudioClipContent", &registerClipContent);

// A layer that has not faded yet has an empty handle, so that is tested before asking whether the
// fade is active.
bool fadeRunning(const AudioBgmLayerState &layer) {
    return layer.FadeTweener && layer.FadeTweener->active();
}

} // namespace

void AudioManager::Initialize() {
    auto &s = state();
    // The stored handle marks the step as inserted, so a second call does not make Update run
    // twice a frame.
    if (s.update)
        return;
    s.update = engine::Engine::current().insertStep(engine::Anchor::AfterPostLateUpdate, "AudioManager.Update",
                                                    &AudioManager::Update);
}

void AudioManager::Update() {
    UpdateSounds();
}

// A muted tag loses even if it is also allowed. Once allowedTags has an entry, everything outside
// it is mute, untagged sound included: with "ui" allowed, "ui" plays while "car" and a null tag do
// not.
bool AudioManager::IsMute(const Tag &tag) {
    auto &s = state();
    // A null tag goes by the same rule; no stored tag text can equal it.
    if (tag && s.muteTags.count(*tag))
        return true;
    if (!s.allowedTags.empty())
        return !tag || !s.allowedTags.count(*tag);
    return false;
}

engine::AudioSource *AudioManager::PlaySound(AudioClipName name, const Tag &tag, bool loop, bool isAutoRecycle) {
    return PlaySound(AudioConfig::Instance()->GetAudioClip(name), tag, loop, isAutoRecycle);
}

engine::AudioSource *AudioManager::PlaySound(engine::AudioClip *clip, const Tag &tag, bool loop, bool isAutoRecycle) {
    // Tested before a source is taken, so a refused sound leaves the pool untouched. Callers must
    // expect null.
    if (!IsSoundEnabled() || IsMute(tag))
        return nullptr;
    AudioSourceState *st = AudioSourcePool::Get();
    st->IsAutoRecycle = isAutoRecycle;
    engine::AudioSource *src = st->AudioSource.get();
    src->setClip(clip);
    src->setVolume(DefaultVolume);
    src->loop = loop;
    src->priority = 1; // music layers use 0
    if (tag)
        AudioSourcePool::Root()->tag = *tag;
    src->play();
    state().soundStates.push_back(st);
    return src;
}

void AudioManager::StopSound(AudioSourceState *st, float fadeOutTime) {
    auto &list = state().soundStates;
    auto it = std::find(list.begin(), list.end(), st);
    if (it == list.end())
        return; // already stopped: harmless
    // Leaves the list before the fade starts, so UpdateSounds cannot recycle the state as well. A
    // state recycled twice would sit in the free list twice and be handed to two users.
    list.erase(it);
    auto *src = st->AudioSource.get();
    if (fadeOutTime <= 0 || !src) {
        AudioSourcePool::Recycle(st);
        return;
    }
    // Until the fade ends the state is in neither soundStates nor the free list, so nobody else
    // can be given its source. The captured pointer stays valid because the pool keeps every state
    // it made.
    engine::fadeVolume(*src, 0.f, fadeOutTime, [st] { AudioSourcePool::Recycle(st); });
}

// Looks among the sound effects alone, so a null source, a music source or a sound already stopped
// is ignored.
void AudioManager::StopSound(engine::AudioSource *source, float fadeOutTime) {
    if (auto *st = AudioSourcePool::Find(state().soundStates, source))
        StopSound(st, fadeOutTime);
}

// Walks backwards because StopSound erases from this same list. The event goes out after the list
// has been worked through; sounds already fading out are no longer listed and finish their fade.
void AudioManager::StopAllSound() {
    auto &list = state().soundStates;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (i < static_cast<int>(list.size()))
            StopSound(list[static_cast<std::size_t>(i)], 0);
    EventBus::Global().Publish(AllSoundStopEvent{});
}

// Runs from the end so that an erase shifts just the entries already visited. A sound started with
// isAutoRecycle false stays listed after it ends, and keeps its source until StopSound is called
// for it.
void AudioManager::UpdateSounds() {
    auto &list = state().soundStates;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        AudioSourceState *st = list[static_cast<std::size_t>(i)];
        auto *src = st->AudioSource.get();
        if (!src) {
            // The source was destroyed from outside, so there is nothing to give back and the
            // entry is simply dropped.
            list.erase(list.begin() + i);
        } else if (!src->isPlaying() && st->IsAutoRecycle) {
            AudioSourcePool::Recycle(st);
            list.erase(list.begin() + i);
        }
    }
}

// A player who has never touched the switch has no stored value and gets the default 1, which
// means on.
bool AudioManager::IsBgmEnabled() {
    return engine::prefs::getInt(kBgmKey, 1) == 1;
}

void AudioManager::SetIsBgmEnabled(bool enabled) {
    engine::prefs::setInt(kBgmKey, enabled ? 1 : 0);
    // Zero for both arguments applies the switch without a fade: silenced layers drop to volume 0
    // and pause, and the chosen one is set to its own volume.
    UpdateBgmStates(0, 0);
}

bool AudioManager::IsSoundEnabled() {
    return engine::prefs::getInt(kSoundKey, 1) == 1;
}

void AudioManager::SetIsSoundEnabled(bool enabled) {
    engine::prefs::setInt(kSoundKey, enabled ? 1 : 0);
    // Switching off ends the sounds now playing; switching on restarts none of them. Music is
    // unaffected either way.
    if (!enabled)
        StopAllSound();
}

void AudioManager::SetBgmLayer(AudioBgmLayerId id, AudioClipName name, const Tag &tag, float fadeTime, float volume,
                               float otherVolume) {
    SetBgmLayer(id, AudioConfig::Instance()->GetAudioClip(name), tag, fadeTime, volume, otherVolume);
}

// Finds or creates the layer, notes what changed and lets UpdateBgmStates act on it. A new layer
// takes a source from the pool and holds on to it. Setting a muted layer again unmutes it, even
// with the same clip.
void AudioManager::SetBgmLayer(AudioBgmLayerId id, engine::AudioClip *clip, const Tag &tag, float fadeTime,
                               float volume, float otherVolume) {
    auto &layers = state().bgmLayers;
    auto it = std::find_if(layers.begin(), layers.end(), [id](const auto &l) { return l.LayerId == id; });
    if (it == layers.end()) {
        AudioBgmLayerState layer;
        layer.IsMuted = false;
        layer.LayerId = id;
        layer.AudioState = AudioSourcePool::Get();
        layer.Volume = volume; // only a new layer takes the volume
        layers.push_back(std::move(layer));
        it = layers.end() - 1;
    }
    // Bound after the push_back, which may move the vector's elements. It must not be used after
    // UpdateBgmStates either, since the sort there can put another layer in this place.
    AudioBgmLayerState &layer = *it;
    bool tagChanged = false;
    if (tag != layer.AudioState->Tag) {
        layer.AudioState->Tag = tag;
        // A new tag can change the answer of IsMute, so the layers are worked out again even when
        // the clip is the same.
        tagChanged = true;
    }
    if (clip != layer.AudioClip.get()) {
        layer.AudioClip = clip;
        layer.IsMuted = false;
    } else if (layer.IsMuted) {
        layer.IsMuted = false;
    } else if (!tagChanged) {
        // Same clip, same tag and not muted: a repeated call does nothing, even if its fade time
        // or volumes differ.
        return;
    }
    UpdateBgmStates(fadeTime, otherVolume);
}

void AudioManager::MuteBGM(AudioBgmLayerId id, float fadeTime) {
    auto &layers = state().bgmLayers;
    auto it = std::find_if(layers.begin(), layers.end(), [id](const auto &l) { return l.LayerId == id; });
    if (it == layers.end() || it->IsMuted)
        return;
    it->IsMuted = true;
    // The other-volume of 0 makes silenced layers pause rather than play on quietly, and the next
    // layer in order can take over.
    UpdateBgmStates(fadeTime, 0);
}

// Goes through the layers from the lowest id up; the first one that may sound sets chosen, which
// silences those after it. Example: Sim (99) plays and WorldMap (98) is set with fade 1 and
// other-volume 0. WorldMap sorts first, is chosen and fades up from 0, then Sim is silent, fades
// to 0 over one second and pauses.
void AudioManager::UpdateBgmStates(float fadeTime, float otherVolume) {
    auto &layers = state().bgmLayers;
    std::stable_sort(layers.begin(), layers.end(), [](const auto &a, const auto &b) {
        return static_cast<int>(a.LayerId) < static_cast<int>(b.LayerId);
    });
    const bool bgmEnabled = IsBgmEnabled();
    bool chosen = false;
    for (auto &layer : layers) {
        engine::AudioSource *src = layer.AudioState->AudioSource.get();
        // A layer whose source is gone is passed over without setting chosen, so a later layer can
        // still play.
        if (!src)
            continue;
        // The conditional binds more loosely than ||, so the layer is silent if any of the four
        // holds: one is already chosen, its tag is mute, music is off or the layer is muted.
        const bool silent = chosen || IsMute(layer.AudioState->Tag) || !bgmEnabled ? true : layer.IsMuted;
        engine::AudioClip *want = layer.AudioClip.get();
        engine::AudioSource *source = src;

        if (want != source->clip().get()) {
            // A clip the source does not hold yet.
            if (silent) {
                // Keeps its old clip until it is chosen.
                if (want && fadeTime > 0 && !fadeRunning(layer))
                    layer.FadeTweener = engine::fadeVolume(*source, otherVolume, fadeTime);
                continue;
            }
            chosen = true;
            source->setClip(want);
            if (fadeTime <= 0) {
                source->setVolume(layer.Volume);
            } else {
                // Set to 0 before play() so that the new clip does not start at the volume left by
                // the old one.
                source->setVolume(0);
                layer.IsFadeOut = false;
                layer.FadeTweener = engine::fadeVolume(*source, layer.Volume, fadeTime);
            }
            // The pool resets loop to false and leaves priority as the last user set it, so both
            // are set here.
            source->priority = 0;
            source->loop = true;
            source->play();
            continue;
        }
        if (!want)
            continue; // no clip on either side: neither chosen nor changed

        if (silent) {
            // A fade-in is finished first to make room for the fade-out; IsFadeOut tells which way
            // the running fade goes.
            if (fadeRunning(layer) && !layer.IsFadeOut)
                layer.FadeTweener->complete();
            if (fadeRunning(layer))
                continue; // a fade-out already on its way
            if (fadeTime <= 0) {
                source->setVolume(otherVolume);
                if (otherVolume == 0)
                    source->pause();
            } else {
                engine::Ref<engine::AudioSource> ref(source);
                // With an other-volume of 0 the source pauses once the fade ends; with 0.2 it
                // would keep playing at 0.2. The callback holds a Ref because the source may be
                // destroyed before then.
                bool pauseAtEnd = otherVolume == 0;
                layer.FadeTweener = engine::fadeVolume(*source, otherVolume, fadeTime, [ref, pauseAtEnd] {
                    if (pauseAtEnd)
                        if (auto *s = ref.get())
                            s->pause();
                });
                layer.IsFadeOut = true;
            }
        } else {
            if (fadeRunning(layer) && layer.IsFadeOut)
                layer.FadeTweener->complete();
            // Set before the check for a running fade, since a layer still fading in must silence
            // the later ones too.
            chosen = true;
            if (fadeRunning(layer))
                continue; // a fade-in already on its way
            if (fadeTime <= 0) {
                source->setVolume(layer.Volume);
                source->unPause();
            } else {
                engine::Ref<engine::AudioSource> ref(source);
                layer.FadeTweener = engine::fadeVolume(*source, layer.Volume, fadeTime, [ref] {
                    if (auto *s = ref.get())
                        s->unPause();
                });
                layer.IsFadeOut = false;
            }
        }
    }
}

const std::vector<AudioBgmLayerState> &AudioManager::BgmLayers() {
    return state().bgmLayers;
}

// The pointer leads into the layer vector, so it should not be kept across a SetBgmLayer call,
// which may grow or reorder that vector.
const AudioBgmLayerState *AudioManager::FindBgmLayer(AudioBgmLayerId id) {
    for (const auto &l : state().bgmLayers)
        if (l.LayerId == id)
            return &l;
    return nullptr;
}

const std::vector<AudioSourceState *> &AudioManager::SoundStates() {
    return state().soundStates;
}

} // namespace Nerith::Framework::Audio
