#pragma once
// A pooled marker on the world-space canvas that hangs over a scene object, optionally following it and
// keeping its on-screen size while the sim camera zooms.
#include "game/ui/framework/UIObject.h"
#include "game/ui/framework/WorldUIId.h"

#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace Nerith::LightWeightUI {

class WorldUIElement : public UIObject {
public:
    WorldUIId ID{};
    bool IsScaleWithCamera = false;
    float ScaleHardness = 1;
    engine::Ref<engine::Transform> transFollowTarget;
    engine::vec3 offset{0};
    engine::vec3 originScale{1};

    void OnCreate() override;
    void update() override;
    virtual void UpdatePosition();
    // Stands over a fixed point of the scene (no target to follow), kept there as the camera moves.
    void PlaceAt(engine::vec3 world);
    // The scene point it stands over: its fixed point, its target's, else where it is.
    engine::vec3 FixedPoint() const;
    void Init(WorldUIId id, engine::Transform* targetPoint, engine::vec3 inOffset);

    // The scale for a camera-size ratio r (authored size at 1).
    static engine::vec3 ScaleFor(engine::vec3 originScale, float rate, float hardness);

    static void describe(engine::data::Describe<WorldUIElement>& d);

private:
    void ShowAt(engine::vec3 world);
    engine::vec3 fixedPoint_{0};
    bool hasFixedPoint_ = false;
};

} // namespace Nerith::LightWeightUI
