/*
 * Pans a rect by storing the pointer's and the rect's positions when a drag begins, then placing
 * the rect from those two on each move.
 */
#include "engine/ui/DragTranslate.h"

#include "engine/ui/Graphic.h"

namespace engine {

RectTransform *DragTranslate::moved() {
    if (auto *t = target.get())
        return t;
    return dynamic_cast<RectTransform *>(&transform());
}

void DragTranslate::onBeginDrag(PointerEventData &d) {
    RectTransform *t = moved();
    // A begin during a running drag is ignored, so the stored start stays the first pointer's.
    if (!isActiveAndEnabled() || !t || dragging_)
        return;
    auto *parent = dynamic_cast<RectTransform *>(t->parent());
    vec2 local;
    if (!parent || !ui::screenPointToLocal(*parent, d.position, local))
        return;
    pointerStart_ = local;
    targetStart_ = t->anchoredPosition;
    pointerId_ = d.pointerId;
    dragging_ = true;
}

void DragTranslate::onDrag(PointerEventData &d) {
    RectTransform *t = moved();
    if (!dragging_ || !isActiveAndEnabled() || !t || d.pointerId != pointerId_)
        return;
    auto *parent = dynamic_cast<RectTransform *>(t->parent());
    vec2 local;
    if (!parent || !ui::screenPointToLocal(*parent, d.position, local))
        return;
    // Measured from the start, not the last event, so a skipped event leaves no drift: start 100,
    // pointer 40 to 65, gives 125.
    t->anchoredPosition = targetStart_ + (local - pointerStart_);
}

void DragTranslate::onEndDrag(PointerEventData &d) {
    if (d.pointerId == pointerId_)
        dragging_ = false;
}

} // namespace engine
