#include "game/ui/widgets/UIRectConstrain.h"

#include "engine/scene/GameObject.h"

namespace Nerith::Framework {
namespace {
// Shift along one axis that puts [s0, s1] inside [c0, c1], or over it when it is the wider one.
float shiftFor(float s0, float s1, float c0, float c1) {
    float d = 0;
    if (s1 - s0 > c1 - c0) {
        if (s0 > c0) d = c0 - s0;
        if (s1 < c1) d += c1 - s1;
    } else {
        if (s1 > c1) d = c1 - s1;
        if (s0 < c0) d += c0 - s0;
    }
    return d;
}
} // namespace

void UIRectConstrain::awake() {
    selfRect_ = gameObject().rectTransform();
    UpdateTargetCorner();
}

void UIRectConstrain::lateUpdate() {
    UpdateSelfCorner();
    ConstrainSelfRect();
}

void UIRectConstrain::UpdateTargetCorner() {
    if (auto* c = ConfinerRect.get()) c->getWorldCorners(targetCorners_);
}

void UIRectConstrain::UpdateSelfCorner() {
    if (selfRect_) selfRect_->getWorldCorners(selfCorners_);
}

void UIRectConstrain::ConstrainSelfRect() {
    if (!selfRect_ || !ConfinerRect) return;
    // Corners 0 and 2: bottom-left and top-right.
    float dx = shiftFor(selfCorners_[0].x, selfCorners_[2].x, targetCorners_[0].x, targetCorners_[2].x);
    float dy = shiftFor(selfCorners_[0].y, selfCorners_[2].y, targetCorners_[0].y, targetCorners_[2].y);
    if (dx == 0 && dy == 0) return;
    selfRect_->setPosition(selfRect_->position() + engine::vec3(dx, dy, 0));
}

} // namespace Nerith::Framework
