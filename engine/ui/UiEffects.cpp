/*
 * Keeps the timed state of the UI effects and recolours toned graphics. Shine and
 * UiParticleEmitter move on in update() by the frame's scaled or unscaled delta, and stand still
 * until play() sets their playing flag. ToneEffect works at once when its intensity is set,
 * remembering two colours per graphic so that repeated calls do not compound.
 */
#include "engine/ui/UiEffects.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

namespace {
float frameDelta(bool unscaled) {
    const Time& t = time();
    return unscaled ? t.unscaledDeltaTime : t.deltaTime;
}
} // namespace

void Shine::play() {
    factor_ = 0;
    playing_ = true;
}

void Shine::stop() {
    playing_ = false;
    factor_ = 0;
}

void Shine::setFactor(float f) { factor_ = std::clamp(f, 0.f, 1.f); }

void Shine::onEnable() {
    if (playOnEnable) play();
}

void Shine::update() {
    if (!playing_) return;
    factor_ += frameDelta(unscaled) * rate;
    if (factor_ < 1) return;
    if (loop) {
        // Drops only the whole sweeps, so the overshoot carries over: 1.3 goes on from 0.3.
        factor_ -= static_cast<float>(static_cast<int>(factor_));
    } else {
        factor_ = 1;
        playing_ = false;
    }
}

void ToneEffect::setToneIntensity(float v) {
    toneIntensity_ = std::clamp(v, 0.f, 1.f);
    for (Graphic* g : gameObject().getComponentsInChildren<Graphic>(true)) {
        auto it = std::find_if(toned_.begin(), toned_.end(), [&](const Toned& e) { return e.graphic == g->instanceId(); });
        if (it == toned_.end()) it = toned_.insert(toned_.end(), {g->instanceId(), g->color, g->color});
        // A colour written since the tone last set one is the graphic's own now.
        if (!(g->color == it->set)) it->own = g->color;
        // Mixes from the own colour, not the shown one. Pure red has grey 0.299, so at intensity
        // 0.5 its red becomes 0.6495 and its green and blue 0.1495.
        const Color c = it->own;
        const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b, t = toneIntensity_;
        it->set = {c.r + (grey - c.r) * t, c.g + (grey - c.g) * t, c.b + (grey - c.b) * t, c.a};
        if (!(g->color == it->set)) g->color = it->set;
    }
}

void Dissolve::setEffectFactor(float v) { factor_ = std::clamp(v, 0.f, 1.f); }

void UiParticleEmitter::play() {
    // With a count of zero or less nothing starts, so no event is raised, stopped included.
    playing_ = count > 0;
    time_ = 0;
    arrivedCount_ = 0;
}

void UiParticleEmitter::clear() {
    playing_ = false;
    time_ = 0;
    arrivedCount_ = 0;
}

void UiParticleEmitter::update() {
    if (!playing_) return;
    time_ += frameDelta(unscaled);
    // A long frame may bring several arrivals; each is raised, in order. A listener may clear or
    // disable the emitter, which ends the walk.
    while (playing_ && arrivedCount_ < count && time_ >= lifetime + static_cast<float>(arrivedCount_) * stagger) {
        const bool first = arrivedCount_ == 0;
        // Counted before the events, so a listener reading aliveCount() finds this particle
        // already gone.
        ++arrivedCount_;
        if (first) firstArrived.invoke();
        if (!playing_) return;
        arrived.invoke();
        if (!playing_) return;
        if (arrivedCount_ == count) {
            playing_ = false;
            stopped.invoke();
        }
    }
}

} // namespace engine
