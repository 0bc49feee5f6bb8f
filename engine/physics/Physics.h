#pragma once
// Collider bounds and ray picking; no simulation.
#include "engine/math/MathData.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class BoxCollider : public Behaviour {
public:
    vec3 center{0};
    vec3 size{1, 1, 1};
    bool isTrigger = false;
    // The world-space box around the oriented one.
    Bounds bounds() const;
    static void describe(data::Describe<BoxCollider>& d) {
        d.base<Behaviour>().field("center", &BoxCollider::center).field("size", &BoxCollider::size).field("isTrigger", &BoxCollider::isTrigger);
    }

protected:
    void liveChanged(bool live) override;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    vec3 point{0};
    vec3 normal{0};
    float distance = 0;
};

namespace physics {
constexpr std::uint32_t kAllLayers = 0xffffffffu;
// The nearest hit of the ray on an oriented box of an enabled collider on an active object whose layer is
// in the mask.
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e30f, std::uint32_t layerMask = kAllLayers);
// Every hit, nearest first.
void raycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, std::vector<RaycastHit>& out);
void registerTypes(data::TypeRegistry& registry);
} // namespace physics

} // namespace engine
