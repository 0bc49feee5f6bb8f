#pragma once
// One-finger drag that pans a rect: the target's anchored position follows the pointer, in the units of
// the target's parent. Sits on the object that takes the drag (the target itself when none is set); a
// disabled component ignores drags, so turning it off freezes the pan. A second finger ends the pan.
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class DragTranslate : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Ref<RectTransform> target;

    bool isDragging() const { return dragging_; }
    void onBeginDrag(PointerEventData &d) override;
    void onDrag(PointerEventData &d) override;
    void onEndDrag(PointerEventData &d) override;
    void onDisable() override { dragging_ = false; }

    static void describe(data::Describe<DragTranslate> &d) {
        d.base<Behaviour>().field("target", &DragTranslate::target);
    }

private:
    RectTransform *moved();
    bool dragging_ = false;
    int pointerId_ = -2;
    vec2 pointerStart_{0}, targetStart_{0};
};

} // namespace engine
