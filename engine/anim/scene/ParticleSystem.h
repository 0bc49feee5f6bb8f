#pragma once
// Particle system stand-in: nothing is drawn; it keeps the timing the game waits on. Playing lasts
// `duration` from play (forever when looping); particles live `lifetime`, so it is alive until `lifetime`
// after emission ends. The first particle finishes at play + lifetime.
#include "engine/anim/scene/AnimationStep.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace engine {

class ParticleSystem : public Behaviour, public Animated {
public:
    float duration = 1;
    float lifetime = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool unscaled = false;

    void play(bool withChildren = true);
    // Emission stops; with clear the particles go too and it ends at once.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return alive_; }
    float time() const { return time_; }

    std::vector<std::function<void()>> firstParticleFinished;
    std::vector<std::function<void()>> stopped;

    void onEnable() override;
    void onDisable() override;
    void animationStep(float deltaTime, float unscaledDeltaTime) override;

    static void describe(data::Describe<ParticleSystem>& d) {
        d.base<Behaviour>()
            .field("duration", &ParticleSystem::duration)
            .field("lifetime", &ParticleSystem::lifetime)
            .field("loop", &ParticleSystem::loop)
            .field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("unscaled", &ParticleSystem::unscaled);
    }

private:
    template <class F> void eachSystem(bool withChildren, F f);
    void end();
    bool playing_ = false, alive_ = false, firstDone_ = false, autoPlayed_ = false;
    float time_ = 0, aliveUntil_ = 0;
};

} // namespace engine
