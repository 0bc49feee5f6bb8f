/*
 * Limits points to a level's ground area in x and z, and finds where a screen point's ray meets a
 * level plane. The clamp depends on shape, center, size and radius alone; mode, height and the
 * edge settings do not affect it.
 */
#include "engine/render/CameraBoundaries.h"

#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

vec3 CameraBoundaries::clamp(vec3 p) const {
    if (shape == Shape::Circle) {
        const vec2 d{p.x - center.x, p.z - center.z};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A point outside is pulled straight towards the centre onto the rim: with radius 5, an
        // offset of (6, 8) has length 10, so k is 0.5 and the offset becomes (3, 4). The test for
        // len > 0 keeps a negative radius from dividing by zero at the centre.
        if (len > radius && len > 0) {
            const float k = radius / len;
            p.x = center.x + d.x * k;
            p.z = center.z + d.y * k;
        }
        return p;
    }
    // std::clamp needs its low bound no higher than its high one, so a negative size is taken as
    // its absolute value.
    const vec2 half = glm::abs(size) * 0.5f;
    p.x = std::clamp(p.x, center.x - half.x, center.x + half.x);
    p.z = std::clamp(p.z, center.z - half.y, center.z + half.y);
    return p;
}

void CameraBoundaries::describe(data::Describe<CameraBoundaries>& d) {
    d.base<Behaviour>()
        .field("shape", &CameraBoundaries::shape)
        .field("mode", &CameraBoundaries::mode)
        .field("center", &CameraBoundaries::center)
        .field("size", &CameraBoundaries::size)
        .field("radius", &CameraBoundaries::radius)
        .field("height", &CameraBoundaries::height)
        .field("edgeElasticity", &CameraBoundaries::edgeElasticity)
        .field("bottomEdges", &CameraBoundaries::bottomEdges)
        .field("topEdges", &CameraBoundaries::topEdges);
}

std::optional<vec3> groundPoint(const Camera& camera, vec2 screen, float h) {
    const Ray ray = camera.screenPointToRay(screen);
    // A nearly level ray would make the division below blow up.
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    // The direction has unit length, so t is a distance: from y 10 with direction.y -0.5 to h 0, t
    // is 20.
    const float t = (h - ray.origin.y) / ray.direction.y;
    // An orthographic ray starts on the near plane; the ground may lie behind that start, still on the line.
    if (!camera.orthographic && t < 0) return std::nullopt;
    return ray.point(t);
}

} // namespace engine
