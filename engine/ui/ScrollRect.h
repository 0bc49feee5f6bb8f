#pragma once
// A viewport the pointer drags its content around in, with elastic edges and inertia (unscaled time).
#include "engine/ui/EventSystem.h"
#include "engine/ui/Signal.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    Ref<RectTransform> content, viewport;
    bool horizontal = true, vertical = true;
    MovementType movement = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    vec2 velocity{0};
    EventList<vec2> onValueChanged;

    void stopMovement() { velocity = vec2(0); }
    bool dragging() const { return dragging_; }
    vec2 normalizedPosition() const;
    void setNormalizedPosition(vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalized(v, 0); }
    void setVerticalNormalizedPosition(float v) { setNormalized(v, 1); }
    // The content's rect in the viewport's space, and the viewport's own rect.
    Rect contentBounds() const;
    Rect viewBounds() const;
    RectTransform* viewRect() const;

    void onInitializePotentialDrag(PointerEventData&) override { velocity = vec2(0); }
    void onBeginDrag(PointerEventData&) override;
    void onDrag(PointerEventData&) override;
    void onEndDrag(PointerEventData&) override { dragging_ = false; }
    void onScroll(PointerEventData&) override;
    void lateUpdate() override;
    void onEnable() override;
    static void describe(data::Describe<ScrollRect>& d) {
        d.base<Behaviour>().field("content", &ScrollRect::content).field("viewport", &ScrollRect::viewport)
            .field("horizontal", &ScrollRect::horizontal).field("vertical", &ScrollRect::vertical)
            .field("movementType", &ScrollRect::movement).field("elasticity", &ScrollRect::elasticity)
            .field("inertia", &ScrollRect::inertia).field("decelerationRate", &ScrollRect::decelerationRate)
            .field("scrollSensitivity", &ScrollRect::scrollSensitivity).field("onValueChanged", &ScrollRect::onValueChanged);
    }

private:
    void setNormalized(float v, int axis);
    vec2 calculateOffset(vec2 delta) const;
    void setContentPosition(vec2 p);
    void adjusted(Rect& content) const;

    bool dragging_ = false;
    vec2 pointerStart_{0}, contentStart_{0}, prevPosition_{0};
    vec2 lastNormalized_{-1};
};

// Anchors a scroll content at its start edge along the scroll axis and gives it that length, for lists
// that lay out their own cells.
void fitContentLength(RectTransform& content, bool vertical, float length);

} // namespace engine
