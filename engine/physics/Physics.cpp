#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The live colliders, kept as they enable and disable, so a ray never walks the world.
struct Colliders {
    std::vector<BoxCollider*> live;
};

// Slab test in the box's local space; t along the local ray, which is the world ray mapped through the
// inverse transform, so the world point follows from t.
bool hitBox(const BoxCollider& c, const Ray& ray, RaycastHit& hit) {
    mat4 toWorld = c.transform().localToWorld();
    mat4 toLocal = glm::inverse(toWorld);
    vec3 o = mathx::multiplyPoint3x4(toLocal, ray.origin);
    vec3 d = mathx::multiplyVector(toLocal, ray.direction);
    vec3 lo = c.center - c.size * 0.5f, hi = c.center + c.size * 0.5f;
    float tmin = -1e30f, tmax = 1e30f;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0) return false;
    float t = tmin >= 0 ? tmin : 0;   // a ray starting inside hits at its origin
    vec3 local = o + d * t;
    hit.point = mathx::multiplyPoint3x4(toWorld, local);
    hit.distance = glm::length(hit.point - ray.origin);
    vec3 n{0};
    if (axis >= 0 && tmin >= 0) n[axis] = sign;
    else n = -glm::normalize(ray.direction);
    hit.normal = glm::normalize(c.transform().rotation() * n);
    hit.collider = const_cast<BoxCollider*>(&c);
    return true;
}
} // namespace

void BoxCollider::liveChanged(bool live) {
    // Leaving: never make the registry anew (the engine may be tearing its services down).
    if (live) Engine::current().service<Colliders>().live.push_back(this);
    else if (auto* c = Engine::exists() ? Engine::current().findService<Colliders>() : nullptr) std::erase(c->live, this);
}

Bounds BoxCollider::bounds() const {
    return mathx::transformBounds(transform().localToWorld(), Bounds{center, size * 0.5f});
}

namespace physics {

void raycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, std::vector<RaycastHit>& out) {
    out.clear();
    if (glm::length(ray.direction) < 1e-12f) return;
    Ray r{ray.origin, glm::normalize(ray.direction)};
    for (BoxCollider* c : Engine::current().service<Colliders>().live) {
        if (!c->isActiveAndEnabled()) continue;
        int layer = c->gameObject().layer;
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        RaycastHit h;
        if (hitBox(*c, r, h) && h.distance <= maxDistance) out.push_back(h);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    std::vector<RaycastHit> all;
    raycastAll(ray, maxDistance, layerMask, all);
    if (all.empty()) return std::nullopt;
    return all.front();
}

void registerTypes(data::TypeRegistry& r) { r.add<BoxCollider>("BoxCollider"); }

} // namespace physics
} // namespace engine

// Every binary that links this library keeps this file (its CMakeLists.txt names the symbol to the
// linker), so the module's types are known from the start and registered again at every engine start.
extern "C" void hh_engine_physics_register() { engine::physics::registerTypes(engine::data::TypeRegistry::instance()); }

namespace {
const bool s_registered = (hh_engine_physics_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "physics types", &hh_engine_physics_register);
} // namespace
