#pragma once
// Virtual cameras hand their lens and pose to the real camera: the enabled one with the highest priority
// wins (ties: the most recently enabled). Blending between them is not modelled.
#include "engine/data/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/SelectByFinger.h"

#include <vector>

namespace engine {

struct Lens {
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    static void describe(data::Describe<Lens>& d) {
        d.field("orthographic", &Lens::orthographic)
            .field("orthographicSize", &Lens::orthographicSize)
            .field("fieldOfView", &Lens::fieldOfView)
            .field("nearClip", &Lens::nearClip)
            .field("farClip", &Lens::farClip);
    }
};

class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    Lens lens;

    // The live one: enabled, highest priority, most recently enabled on ties; null when none.
    static VirtualCamera* live();

    void onEnable() override;
    void onDisable() override;

    static void describe(data::Describe<VirtualCamera>& d) {
        d.base<Behaviour>().field("priority", &VirtualCamera::priority).field("lens", &VirtualCamera::lens);
    }
};

} // namespace engine
