#pragma once
// Places a UI element over a point of the 3D scene.
#include "engine/math/Math.h"

namespace engine {
class RectTransform;
}

namespace Nerith::Framework {

class OffScreenUIIndicationUtility {
public:
    // The world point as seen by the main camera, in the parent's local space of a screen-space overlay
    // canvas; (0, 0) when the point cannot be mapped or there is no main camera.
    static engine::vec2 GetUILocalPointOnParentRect(engine::vec3 worldPosition, const engine::RectTransform &parent);
};

} // namespace Nerith::Framework
