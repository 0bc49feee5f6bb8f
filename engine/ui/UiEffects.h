#pragma once
// UI effects. Nothing is drawn: each keeps the state a renderer would draw from, so tests and the recording
// back end can read it. UiParticleEmitter keeps the timing of a burst of particles flying to an attractor.
#include "engine/data/Describe.h"
#include "engine/math/MathData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Signal.h"

#include <vector>

namespace engine {



// A light band sweeping over a graphic; factor runs 0 to 1 at `rate` per second while playing.
class Shine : public Behaviour {
public:
    float rate = 1;   // transition rate: sweeps per second
    bool loop = false;
    bool playOnEnable = false;
    bool unscaled = false;

    // Starts again from the beginning.
    void play();
    // Stops and puts the band back at its start.
    void stop();
    bool isPlaying() const { return playing_; }
    float factor() const { return factor_; }
    void setFactor(float f);

    void onEnable() override;
    void update() override;

    static void describe(data::Describe<Shine>& d) {
        d.base<Behaviour>().field("rate", &Shine::rate).field("loop", &Shine::loop)
            .field("playOnEnable", &Shine::playOnEnable).field("unscaled", &Shine::unscaled).field("factor", &Shine::factor_);
    }

private:
    bool playing_ = false;
    float factor_ = 0;
};

// Grey-scale or tinted look of a graphic.
class ToneEffect : public Behaviour {
public:
    bool greyScale() const { return greyScale_; }
    void setGreyScale(bool on) { greyScale_ = on; }
    float toneIntensity() const { return toneIntensity_; }
    // Clamped to 0..1. A set intensity tones the graphics of its object and those under it: each colour is
    // drawn that far toward its own grey (1: wholly grey, 0: as authored). A graphic's own colour is the one it
    // had when first toned, or the one written to it since the tone last set it.
    void setToneIntensity(float v);

    static void describe(data::Describe<ToneEffect>& d) {
        d.base<Behaviour>().field("greyScale", &ToneEffect::greyScale_).field("toneIntensity", &ToneEffect::toneIntensity_);
    }

private:
    bool greyScale_ = false;
    float toneIntensity_ = 1;
    struct Toned {
        int graphic;        // instance id
        Color own, set;     // its untoned colour, and the one the tone gave it
    };
    std::vector<Toned> toned_;
};

// A graphic dissolving away: 0 shows it whole, 1 dissolves it entirely.
class Dissolve : public Behaviour {
public:
    float width = 0.5f, softness = 0.5f;
    Color edgeColor = Color::white();
    float effectFactor() const { return factor_; }
    void setEffectFactor(float v);   // clamped to 0..1

    static void describe(data::Describe<Dissolve>& d) {
        d.base<Behaviour>().field("effectFactor", &Dissolve::factor_).animatable().field("width", &Dissolve::width)
            .field("softness", &Dissolve::softness).field("edgeColor", &Dissolve::edgeColor);
    }

private:
    float factor_ = 0;
};

// A burst of `count` particles pulled to an attractor. After play, particle i arrives at
// lifetime + i * stagger; each arrival raises `arrived` (the first one `firstArrived` before it), and the
// last one then raises `stopped`. clear() and disabling drop the particles still flying, without events.
class UiParticleEmitter : public Behaviour {
public:
    int count = 10;
    float lifetime = 1;
    float stagger = 0.05f;
    bool unscaled = false;
    Ref<Transform> attractor;

    Event<void()> firstArrived, arrived, stopped;

    void play();
    void clear();
    bool isPlaying() const { return playing_; }
    int arrivedCount() const { return arrivedCount_; }
    // Particles still in flight.
    int aliveCount() const { return playing_ ? count - arrivedCount_ : 0; }

    void onDisable() override { clear(); }
    void update() override;

    static void describe(data::Describe<UiParticleEmitter>& d) {
        d.base<Behaviour>().field("count", &UiParticleEmitter::count).field("lifetime", &UiParticleEmitter::lifetime)
            .field("stagger", &UiParticleEmitter::stagger).field("unscaled", &UiParticleEmitter::unscaled)
            .field("attractor", &UiParticleEmitter::attractor);
    }

private:
    bool playing_ = false;
    float time_ = 0;
    int arrivedCount_ = 0;
};

} // namespace engine
