#pragma once
// Fades a UI image with the night value: its authored alpha raised by the night value times a multiplier,
// looked at every refresh interval.
#include "engine/math/Math.h"
#include "engine/object/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}
namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class DayNightAlphaController : public engine::Behaviour {
public:
    float _alphaMultiplier = 0.5f;
    float _refreshInterval = 0.5f;

    // A negative night value stands for the manager's current one.
    void ForceUpdateAlpha(float nightValue);

    static void describe(engine::data::Describe<DayNightAlphaController> &d);

protected:
    void awake() override;
    void update() override;

private:
    engine::Ref<engine::Image> _image;
    engine::Color _originalColor{1, 1, 1, 1};
    float _timer = 0;
};

} // namespace AppLogic
