#pragma once
// Particle system. It keeps the timing the game waits on: playing lasts `duration` from play (forever when
// looping); particles live `lifetime`, so it is alive until `lifetime` after emission ends, and the first
// particle finishes at play + lifetime. While alive it emits `burst` particles at play and `rateOverTime` a
// second while playing, from its shape, and moves them in its own space. When its object has a MeshFilter
// the live particles are written into a mesh of quads facing the object's -z, for the object's renderer.
#include "engine/anim/scene/AnimationStep.h"
#include "engine/data/Describe.h"
#include "engine/math/MathData.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <cstdint>
#include <vector>

namespace engine {

class Mesh;
class MeshFilter;

// Where particles start and which way they go: a sphere (outward), its upper half, a cone about +y with its
// base a disc of `shapeRadius`, or a ring in the xy plane (outward in the plane).
enum class ParticleShape { Sphere, Hemisphere, Cone, Circle };

struct Particle {
    vec3 position{0}, velocity{0};
    float age = 0;
};

class ParticleSystem : public Behaviour, public Animated {
public:
    float duration = 1;
    float lifetime = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool unscaled = false;
    // Emission and look.
    float rateOverTime = 10;
    int burst = 0;
    int maxParticles = 100;
    float startSpeed = 1;
    float gravity = 0;   // downward, units per second squared
    float startSize = 0.1f, endSize = 0.1f;   // quad side, from birth to death
    Color startColor = Color::white(), endColor = Color::white();
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.5f;
    float shapeAngle = 25;   // cone's half angle, degrees

    ParticleSystem();
    ~ParticleSystem() override;

    void play(bool withChildren = true);
    // Emission stops; with clear the particles go too and it ends at once.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return alive_; }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    int emittedCount() const { return emitted_; }
    const std::vector<Particle>& particles() const { return particles_; }
    Color colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;
    // The quads' mesh while a MeshFilter shows them; null before.
    Mesh* drawnMesh() const { return mesh_.get(); }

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
            .field("unscaled", &ParticleSystem::unscaled)
            .field("rateOverTime", &ParticleSystem::rateOverTime)
            .field("burst", &ParticleSystem::burst)
            .field("maxParticles", &ParticleSystem::maxParticles)
            .field("startSpeed", &ParticleSystem::startSpeed)
            .field("gravity", &ParticleSystem::gravity)
            .field("startSize", &ParticleSystem::startSize)
            .field("endSize", &ParticleSystem::endSize)
            .field("startColor", &ParticleSystem::startColor)
            .field("endColor", &ParticleSystem::endColor)
            .field("shape", &ParticleSystem::shape)
            .field("shapeRadius", &ParticleSystem::shapeRadius)
            .field("shapeAngle", &ParticleSystem::shapeAngle);
    }

private:
    template <class F> void eachSystem(bool withChildren, F f);
    void end();
    void emit(int n);
    void simulate(float dt);
    void redraw();
    bool playing_ = false, alive_ = false, firstDone_ = false, autoPlayed_ = false;
    float time_ = 0, aliveUntil_ = 0, owed_ = 0;
    int emitted_ = 0;
    std::vector<Particle> particles_;
    std::uint32_t random_ = 1;
    float random01();
    std::unique_ptr<Mesh> mesh_;
    std::vector<std::uint32_t> indices_;
    // The object's mesh filter as of a structure version of the world: components come and go only with a
    // new version, so the frame does not look it up again.
    MeshFilter* filter_ = nullptr;
    std::uint64_t filterAt_ = 0;
};

} // namespace engine
