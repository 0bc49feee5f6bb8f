/*
 * Lends out audio sources that all sit on one object kept across scene loads, and takes them back
 * for reuse. Get hands out the most recently returned state, or makes a new one when none is free,
 * and resets it; Recycle silences it and puts it on the free list. Callers hold plain pointers to
 * states the pool owns, and must recycle a state once per Get, because duplicates are not checked.
 */
#include "game/framework/audio/AudioSourcePool.h"

#include "engine/core/Engine.h"
#include "engine/scene/World.h"

namespace Nerith::Framework::Audio {
namespace {
// The states are held by unique_ptr so that their addresses stay fixed when the vector grows; free
// and the callers point at them.
struct PoolState {
    engine::Ref<engine::GameObject> root;
    std::vector<std::unique_ptr<AudioSourceState>> states; // every state ever made, owned here
    std::vector<AudioSourceState *> free;
    PoolState() { free.reserve(20); }
};
PoolState &pool() {
    return engine::service<PoolState>();
}
} // namespace

AudioSourceState *AudioSourcePool::Get() {
    auto &p = pool();
    // Also true when the root object was destroyed, in which case a new one is made.
    if (!p.root) {
        auto *go = engine::world().createObject("AudioSourcePool");
        engine::world().dontDestroyOnLoad(go);
        p.root = go;
    }
    // A state whose source was destroyed from outside is of no further use.
    while (!p.free.empty() && !p.free.back()->AudioSource)
        p.free.pop_back();
    AudioSourceState *s;
    if (p.free.empty()) {
        p.states.push_back(std::make_unique<AudioSourceState>());
        s = p.states.back().get();
        s->AudioSource = p.root->addComponent<engine::AudioSource>();
    } else {
        s = p.free.back();
        p.free.pop_back();
        // Recycle disabled the source, so it has to be enabled again before use.
        if (auto *src = s->AudioSource.get())
            src->setEnabled(true);
    }
    s->Tag.reset();
    if (auto *src = s->AudioSource.get()) {
        src->loop = false;
        src->setClip(nullptr);
        // A sound that was faded out comes back with volume 0, which the next user must not
        // inherit.
        src->setVolume(1);
        src->pitch = 1;
        src->spatialBlend = 0;
        src->mute = false;
        src->playOnAwake = false;
    }
    return s;
}

void AudioSourcePool::Recycle(AudioSourceState *state) {
    if (!state)
        return;
    if (auto *src = state->AudioSource.get()) {
        src->stop();
        src->setEnabled(false);
        src->setClip(nullptr);
    }
    // A state whose source is gone is put back too; Get discards it when it reaches the end of the
    // list.
    pool().free.push_back(state);
}

AudioSourceState *AudioSourcePool::Find(const std::vector<AudioSourceState *> &list,
                                        const engine::AudioSource *source) {
    // Without this check a null source would match the first state whose own source has been
    // destroyed.
    if (!source)
        return nullptr;
    for (auto *s : list)
        if (s && s->AudioSource.get() == source)
            return s;
    return nullptr;
}

// Null until the first Get creates the object.
engine::GameObject *AudioSourcePool::Root() {
    return pool().root.get();
}
int AudioSourcePool::FreeCount() {
    return static_cast<int>(pool().free.size());
}

} // namespace Nerith::Framework::Audio
