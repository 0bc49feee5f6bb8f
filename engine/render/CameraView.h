#pragma once
#include "engine/math/Math.h"

namespace engine {

// Everything a camera's mapping between the scene and the screen depends on: two equal views map every
// point alike, so what was worked out through one holds for the other.
struct CameraView {
    mat4 pose{0};
    bool orthographic = false;
    float orthographicSize = 0, fieldOfView = 0, nearClip = 0, farClip = 0;
    Rect viewport{}, pixels{};
    bool operator==(const CameraView&) const = default;
};

} // namespace engine
