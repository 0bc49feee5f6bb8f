#pragma once
// Virtual cameras hand their lens and pose to the real camera: the enabled one with the highest priority
// wins (ties: the most recently enabled). A brain on the real camera takes them over each frame after the
// late updates, as a cut; blending between them is not modelled.
#include "engine/data/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/SelectByFinger.h"
#include "engine/scene/TransformChain.h"

#include <cstdint>
#include <vector>

namespace engine {

class World;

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

// On a camera: each frame after the late updates and late tweens it copies the live virtual camera's world
// pose and lens onto its camera. Without a live virtual camera the camera keeps what it has.
class CameraBrain : public Behaviour {
public:
    // The virtual camera applied last (null before the first or with none live).
    VirtualCamera* activeVirtualCamera() const { return active_; }
    void apply();
    // apply() with the live virtual camera already found.
    void apply(VirtualCamera* live);

    void onEnable() override;
    void onDisable() override;

    static void describe(data::Describe<CameraBrain>& d) { d.base<Behaviour>(); }

private:
    VirtualCamera* active_ = nullptr;
    // The two transform chains as they stood after the last pose was taken over. While neither has moved,
    // taking it over again writes what the camera holds; chains that share a node, or that cannot be kept, are
    // taken over every frame.
    // Objects made or destroyed move the version: a new object at a freed one's address is not taken for it.
    const World* world_ = nullptr;   // its object's, which never changes
    std::uint64_t posedAt_ = 0;
    // The object's camera as of a structure version: adding or removing a component moves the version.
    Camera* camera_ = nullptr;
    std::uint64_t cameraAt_ = 0;
    const VirtualCamera* posedFrom_ = nullptr;
    const Camera* posedTo_ = nullptr;
    TransformChain fromChain_, toChain_;
};

} // namespace engine
