#pragma once
// Keeps a UI rect inside its confiner, or, when it is larger, covering it, by moving it every late update.
// The confiner's corners are read when created and on UpdateTargetCorner only.
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <array>

namespace Nerith::Framework {

class UIRectConstrain : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> ConfinerRect;

    void UpdateTargetCorner();
    void UpdateSelfCorner();
    void ConstrainSelfRect();

    void awake() override;
    void lateUpdate() override;

    static void describe(engine::data::Describe<UIRectConstrain>& d) {
        d.base<engine::Behaviour>().field("ConfinerRect", &UIRectConstrain::ConfinerRect);
    }

private:
    engine::RectTransform* selfRect_ = nullptr;
    std::array<engine::vec3, 4> selfCorners_{}, targetCorners_{};
};

} // namespace Nerith::Framework
