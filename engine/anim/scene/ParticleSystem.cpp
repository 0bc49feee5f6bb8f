#include "engine/anim/scene/ParticleSystem.h"

#include "engine/scene/GameObject.h"

namespace engine {

template <class F> void ParticleSystem::eachSystem(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (auto* p : gameObject().getComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::play(bool withChildren) {
    eachSystem(withChildren, [](ParticleSystem& p) {
        p.playing_ = true;
        p.alive_ = true;
        p.firstDone_ = false;
        p.time_ = 0;
        p.aliveUntil_ = p.duration + p.lifetime;
    });
}

void ParticleSystem::stop(bool withChildren, bool clear) {
    eachSystem(withChildren, [clear](ParticleSystem& p) {
        if (!p.alive_) return;
        p.playing_ = false;
        if (clear) p.end();
        else p.aliveUntil_ = p.time_ + p.lifetime;
    });
}

void ParticleSystem::clear(bool withChildren) {
    eachSystem(withChildren, [](ParticleSystem& p) {
        // The particles go; a playing system keeps emitting new ones.
        if (p.alive_ && !p.playing_) p.end();
    });
}

void ParticleSystem::end() {
    bool was = alive_;
    playing_ = false;
    alive_ = false;
    if (was)
        for (auto& f : std::vector(stopped)) f();
}

void ParticleSystem::onEnable() {
    animstep::add(*this, *this);
    if (playOnAwake && !autoPlayed_) {
        autoPlayed_ = true;
        play(false);
    }
}

void ParticleSystem::onDisable() { animstep::remove(*this); }

void ParticleSystem::animationStep(float deltaTime, float unscaledDeltaTime) {
    if (!alive_) return;
    time_ += unscaled ? unscaledDeltaTime : deltaTime;
    if (playing_ && !loop && time_ >= duration) playing_ = false;
    if (!firstDone_ && time_ >= lifetime) {
        firstDone_ = true;
        for (auto& f : std::vector(firstParticleFinished)) f();
    }
    if (!playing_ && time_ >= aliveUntil_) end();
}

} // namespace engine
