#pragma once
// The ground area a level's camera may show: a rectangle or a circle at ground height. Points are clamped in x
// and z only. In centre mode the point looked at is kept inside; in edges mode the rig also pulls the view's
// corners back in, with an elasticity (0: at once, towards 1: ever softer).
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {

class Camera;

class CameraBoundaries : public Behaviour {
public:
    enum class Shape { Rectangle = 0, Circle = 1 };
    enum class Mode { CameraCenter = 0, CameraEdges = 1 };

    Shape shape = Shape::Rectangle;
    Mode mode = Mode::CameraCenter;
    vec3 center{0};      // world; only x and z count
    vec2 size{10, 10};   // the rectangle's full width (x) and depth (z)
    float radius = 5;    // the circle's
    float height = 0;    // ground height the clamp works at
    float edgeElasticity = 0;
    bool bottomEdges = true, topEdges = true;

    vec3 clamp(vec3 p) const;

    static void describe(data::Describe<CameraBoundaries>& d);
};

// Where the camera's ray through a screen point meets the plane y = h; none when the ray runs level or away.
std::optional<vec3> groundPoint(const Camera& camera, vec2 screen, float h);

} // namespace engine
