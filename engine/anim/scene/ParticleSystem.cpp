/*
 * Simulates particles on the CPU and writes them as quads into a mesh owned by the system. Playing
 * means emitting, while alive also covers the time in which the last particles fade out; a step
 * ages and moves particles, emits new ones, fires callbacks, and then either ends the system or
 * redraws. Play resets all run state, including the random seed. An ended system marks itself idle
 * at its next step, and play wakes it.
 */
#include "engine/anim/scene/ParticleSystem.h"

#include "engine/assets/AssetTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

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
        animstep::setIdle(p, false);
        p.firstDone_ = false;
        p.time_ = 0;
        // With a duration of 1 and a lifetime of 1 it ends at 2. A looping system stays playing,
        // so this limit does not matter until stop sets a new one.
        p.aliveUntil_ = p.duration + p.lifetime;
        p.particles_.clear();
        p.owed_ = 0;
        p.emitted_ = 0;
        // Each play scatters the same way, so a show looks alike every time and tests can rely on it.
        p.random_ = 0x9E3779B9u;
        // The old particles must be gone by now, because emit counts them against maxParticles.
        p.emit(p.burst);
        p.redraw();
    });
}

void ParticleSystem::stop(bool withChildren, bool clear) {
    eachSystem(withChildren, [clear](ParticleSystem& p) {
        // A system that has already ended is left alone. Otherwise, without clear, a particle
        // emitted just now still gets its full lifetime.
        if (!p.alive_) return;
        p.playing_ = false;
        if (clear) p.end();
        else p.aliveUntil_ = p.time_ + p.lifetime;
    });
}

void ParticleSystem::clear(bool withChildren) {
    eachSystem(withChildren, [](ParticleSystem& p) {
        p.particles_.clear();
        // The particles go; a playing system keeps emitting new ones.
        if (p.alive_ && !p.playing_) p.end();
        p.redraw();
    });
}

// Flags and particles are settled before the handlers run, so a handler may call play and its new
// state is not overwritten. Redrawing after alive_ is cleared still empties a mesh made earlier.
void ParticleSystem::end() {
    bool was = alive_;
    playing_ = false;
    alive_ = false;
    particles_.clear();
    redraw();
    if (was)
        for (auto& f : std::vector(stopped)) f();
}

// The state must never be 0, since xorshift would then return 0 forever; both the initial value
// and the seed set by play are non-zero.
float ParticleSystem::random01() {
    // xorshift32: cheap, and the same sequence on every platform.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result is at
    // least 0 and always below 1.
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

void ParticleSystem::emit(int n) {
    // With a limit of 100 and 95 particles present, a request for 10 makes 5 and the rest are
    // dropped. A negative result, after the limit was lowered, makes none.
    n = std::min(n, maxParticles - particleCount());
    for (int i = 0; i < n; ++i) {
        Particle p;
        vec3 dir{0, 1, 0};
        switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // Picking the height uniformly spreads directions evenly over the sphere's surface.
            // The order of the random draws matters: changing it changes the pattern of every
            // play.
            const float y = shape == ParticleShape::Sphere ? 2 * random01() - 1 : random01();
            // Rounding could push 1 - y * y below zero, and the clamp keeps sqrt from returning
            // NaN. A height of 0.6 gives a ring radius of 0.8.
            const float a = 2 * kPi * random01(), r = std::sqrt(std::max(0.f, 1 - y * y));
            dir = {r * std::cos(a), y, r * std::sin(a)};
            p.position = dir * (shapeRadius * random01());
            break;
        }
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, and the inner half holds a quarter of the area.
            const float a = 2 * kPi * random01(), r = shapeRadius * std::sqrt(random01());
            const float tilt = shapeAngle * kPi / 180 * random01();
            p.position = {r * std::cos(a), 0, r * std::sin(a)};
            // Uses the same angle as the position, so particles lean outward from the axis.
            dir = {std::sin(tilt) * std::cos(a), std::cos(tilt), std::sin(tilt) * std::sin(a)};
            break;
        }
        case ParticleShape::Circle: {
            const float a = 2 * kPi * random01();
            dir = {std::cos(a), std::sin(a), 0};
            p.position = dir * shapeRadius;
            break;
        }
        }
        p.velocity = dir * startSpeed;
        particles_.push_back(p);
        ++emitted_;
    }
}

void ParticleSystem::simulate(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so gravity already affects the movement of this
        // step.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission so that their places under maxParticles are free. New
    // particles come last and start at age 0, unmoved until the next step.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!playing_) return;
    owed_ += rateOverTime * dt;
    const int n = static_cast<int>(owed_);
    // The fraction carries over, so slow rates still emit: at 10 per second and steps of 0.016,
    // about 0.16 is owed per step and the seventh emits one.
    owed_ -= static_cast<float>(n);
    if (n > 0) emit(n);
}

Color ParticleSystem::colorAt(const Particle& p) const {
    return mix(startColor, endColor, lifetime > 0 ? std::clamp(p.age / lifetime, 0.f, 1.f) : 1.f);
}

float ParticleSystem::sizeAt(const Particle& p) const {
    // A lifetime of zero or less counts as fully aged, which avoids a division by zero.
    const float t = lifetime > 0 ? std::clamp(p.age / lifetime, 0.f, 1.f) : 1.f;
    return startSize + (endSize - startSize) * t;
}

void ParticleSystem::redraw() {
    // An ended system with a mesh still goes on, so that its last quads are removed.
    if (!isAlive() && !mesh_) return;
    GameObject& g = gameObject();
    if (const std::uint64_t version = g.world().structureVersion(); version != filterAt_) {
        filter_ = g.getComponent<MeshFilter>();
        filterAt_ = version;
    }
    MeshFilter* filter = filter_;
    if (!filter) return;
    if (!mesh_) {
        mesh_ = std::make_unique<Mesh>();
        mesh_->name = gameObject().name + " particles";
    }
    // Puts the mesh back if something else was assigned to the filter.
    if (filter->mesh.get() != mesh_.get()) filter->mesh = mesh_.get();
    Mesh& m = *mesh_;
    m.clear();
    indices_.clear();
    if (particles_.empty()) {
        m.setTriangles(indices_, 0, true);
        return;
    }
    // Straight into the mesh's arrays, which keep their capacity across clear().
    for (const auto& p : particles_) {
        const float h = sizeAt(p) / 2;
        const Color c = colorAt(p);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // Each corner is also the texture coordinate, scaled to plus or minus h for the position.
        // For size 0.1, corner (0, 1) lands at (-0.05, 0.05) from the centre.
        for (const vec2 corner : {vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)}) {
            m.vertices.push_back(p.position + vec3((corner.x * 2 - 1) * h, (corner.y * 2 - 1) * h, 0));
            m.uv.push_back(corner);
            m.colors.emplace_back(c.r, c.g, c.b, c.a);
            m.normals.emplace_back(0, 0, -1);
        }
        // Two triangles share the first and third corners; the second particle, with base 4, adds
        // 4, 5, 6 and 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.setTriangles(indices_, 0, true);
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
    if (!alive_) {
        // Nothing moves until the next play, which wakes it.
        animstep::setIdle(*this, true);
        return;
    }
    const float dt = unscaled ? unscaledDeltaTime : deltaTime;
    time_ += dt;
    // Cleared before simulating, so the step that reaches the duration emits nothing more.
    if (playing_ && !loop && time_ >= duration) playing_ = false;
    // With no particle to move or age and nothing owed to emit (a frozen clock), a simulation would change nothing.
    if (!particles_.empty() || (playing_ && rateOverTime * dt != 0)) simulate(dt);
    if (!firstDone_ && time_ >= lifetime) {
        // Set before the handlers run, because one may call play, which clears it for the new run.
        firstDone_ = true;
        for (auto& f : std::vector(firstParticleFinished)) f();
    }
    // Reads the flags afresh, since a handler above may have restarted or stopped the system.
    if (!playing_ && time_ >= aliveUntil_) end();
    else redraw();
}

} // namespace engine
