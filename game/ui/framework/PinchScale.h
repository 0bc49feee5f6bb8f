#pragma once
// Zooms a large UI rectangle (a map) with the pinch factor or the mouse wheel, between a lower limit that
// keeps it covering the screen and an upper limit, optionally around the pinch centre.
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace Nerith::Ugui {

class PinchScale : public engine::Behaviour {
public:
    engine::Camera* _camera = nullptr;
    bool relative = false;
    float sensitivity = 1;
    float damping = -1;
    engine::vec2 scaleRange{-1, -1};
    engine::vec3 remainingScale{0};
    engine::vec2 originalMapSize{0};
    engine::vec2 currentMapSize{0};
    float FinalMinScale = 0;
    float FinalMaxScale = 0;

    float CurrentScale() const;
    void UpdateScaleInfo();
    void RefreshScale();
    void SetPinchScale(float value);

    void awake() override { UpdateScaleInfo(); }
    void update() override { RefreshScale(); }

    static void describe(engine::data::Describe<PinchScale>& d) {
        d.base<engine::Behaviour>()
            .field("relative", &PinchScale::relative)
            .field("sensitivity", &PinchScale::sensitivity)
            .field("damping", &PinchScale::damping)
            .field("scaleRange", &PinchScale::scaleRange);
    }

protected:
    virtual void TranslateUI(float pinchScale, engine::vec2 pinchScreenCenter);
    virtual void Translate(float pinchScale, engine::vec2 screenCenter);
};

} // namespace Nerith::Ugui
