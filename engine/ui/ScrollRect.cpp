/*
 * Pans content behind a view by changing its anchored position. Drag, wheel and the late update
 * share one test, calculateOffset, which tells how far a planned move would leave a gap at an
 * edge; the movement type decides whether that gap is ignored, sprung back or removed. During a
 * drag the late update only samples the speed, and after release that speed carries the content
 * on. The late update also reports a changed normalised position, which is worked out from the
 * bounds and not stored as the scroll state.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Turns a pull past the edge into a smaller one that approaches viewSize but never reaches it: 100
// over a view of 400 gives about 48.
float rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates e^-x and stays above 0 and at most 1 for any x from 0 up, so a long frame damps
    // strongly.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // No overshoot.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
} // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().rectTransform();
}

Rect ScrollRect::viewBounds() const {
    RectTransform* v = viewRect();
    return v ? v->rect() : Rect{};
}

// The corners are boxed after the transform, so scaled or rotated content still gets an upright
// box in view space.
Rect ScrollRect::contentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    std::array<vec3, 4> corners;
    c->getWorldCorners(corners);
    mat4 toView = v->worldToLocal();
    vec2 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    for (auto& p : corners) {
        vec2 l = vec2(mathx::multiplyPoint3x4(toView, p));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Content smaller than the view counts as filling it, placed by its pivot.
void ScrollRect::adjusted(Rect& b) const {
    Rect view = viewBounds();
    vec2 pivot = content ? content->pivot : vec2(0.5f);
    for (int a = 0; a < 2; ++a) {
        float size = b.size()[a], vsize = view.size()[a];
        if (vsize - size > 0) {
            // With a view of 400, content of 100 and pivot 1 in y, the box grows 300 downwards and
            // keeps its top edge; with pivot 0 it grows upwards.
            float center = b.min()[a] + size / 2 - (vsize - size) * (pivot[a] - 0.5f);
            float lo = center - vsize / 2;
            if (a == 0) {
                b.x = lo;
                b.width = vsize;
            } else {
                b.y = lo;
                b.height = vsize;
            }
        }
    }
}

// Returns the shift that would close the gap left after moving by delta, or zero if there is none.
// With content 0 to 1000, view 0 to 400 and an x delta of 30, the gap on the left gives -30.
vec2 ScrollRect::calculateOffset(vec2 delta) const {
    vec2 offset{0};
    if (movement == MovementType::Unrestricted) return offset;
    Rect c = contentBounds();
    adjusted(c);
    Rect v = viewBounds();
    vec2 lo = c.min() + delta, hi = c.max() + delta;
    if (horizontal) {
        float minOffset = v.xMin() - lo.x, maxOffset = v.xMax() - hi.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = v.yMin() - lo.y, maxOffset = v.yMax() - hi.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::setContentPosition(vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p != c->anchoredPosition) c->anchoredPosition = p;
}

void ScrollRect::onEnable() {
    if (content) prevPosition_ = content->anchoredPosition;
}

void ScrollRect::onBeginDrag(PointerEventData& d) {
    if (!isActiveAndEnabled() || !content) return;
    RectTransform* v = viewRect();
    vec2 local;
    if (!v || !ui::screenPointToLocal(*v, d.position, local)) return;
    pointerStart_ = local;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& d) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    RectTransform* v = viewRect();
    vec2 local;
    if (!v || !ui::screenPointToLocal(*v, d.position, local)) return;
    vec2 position = contentStart_ + (local - pointerStart_);
    // calculateOffset measures from where the content is now, so it gets the step, not the
    // position. Adding the offset cancels the whole overshoot, then elastic movement gives part of
    // it back: pulled 100 past the edge of a 400 view, the content ends about 48 past it.
    vec2 offset = calculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movement == MovementType::Elastic) {
        Rect view = viewBounds();
        if (offset.x != 0) position.x -= rubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, view.height);
    }
    setContentPosition(position);
}

void ScrollRect::onScroll(PointerEventData& d) {
    if (!isActiveAndEnabled() || !content) return;
    vec2 delta = d.scrollDelta;
    delta.y *= -1;
    if (vertical && !horizontal) {
        // With one axis enabled the stronger wheel axis drives it, so a sideways wheel still
        // scrolls vertical content.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    vec2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Elastic content may pass the edge here; lateUpdate springs it back.
    if (movement == MovementType::Clamped) position += calculateOffset(position - content->anchoredPosition);
    setContentPosition(position);
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Engine::current().time().unscaledDeltaTime;
    vec2 offset = calculateOffset(vec2(0));
    if (!dragging_ && (offset != vec2(0) || velocity != vec2(0))) {
        vec2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movement == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity[a];
                position[a] = smoothDamp(c->anchoredPosition[a], c->anchoredPosition[a] + offset[a], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity[a] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.135 leaves 13.5% after 1 s and about 37% after half a second.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < 1) velocity[a] = 0;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        if (movement == MovementType::Clamped) position += calculateOffset(position - c->anchoredPosition);
        setContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // The speed is blended in, 16% per frame at a dt of 0.016, so holding the pointer still
        // before release lets the fling die away.
        vec2 v = (c->anchoredPosition - prevPosition_) / dt;
        velocity = velocity + (v - velocity) * std::min(1.f, dt * 10);
    }
    // The -1 start value gets the first update past this test; after that, content that has not
    // moved is not checked.
    if (c->anchoredPosition != prevPosition_ || lastNormalized_ == vec2(-1)) {
        vec2 n = normalizedPosition();
        if (n != lastNormalized_) {
            lastNormalized_ = n;
            onValueChanged.invoke(n);
        }
    }
    prevPosition_ = c->anchoredPosition;
}

// 0 is the left or bottom edge, 1 the right or top. Content 1000 high whose bottom lies 150 below
// that of a 400 view gives 150 / 600 = 0.25. Content that fits has no range to divide by, so it
// gives 0 or 1.
vec2 ScrollRect::normalizedPosition() const {
    Rect c = contentBounds();
    adjusted(c);
    Rect v = viewBounds();
    vec2 out;
    for (int a = 0; a < 2; ++a) {
        float cs = c.size()[a], vs = v.size()[a];
        if (cs <= vs + 1e-3f)
            out[a] = v.min()[a] > c.min()[a] + 1e-3f ? 1.f : 0.f;
        else
            out[a] = (v.min()[a] - c.min()[a]) / (cs - vs);
    }
    return out;
}

void ScrollRect::setNormalizedPosition(vec2 n) {
    setNormalized(n.x, 0);
    setNormalized(n.y, 1);
}

// Reverses normalizedPosition: 0.25 with 600 hidden puts the content's lower edge 150 below the
// view's. Values outside 0 to 1 are not clamped.
void ScrollRect::setNormalized(float value, int axis) {
    RectTransform* ct = content.get();
    if (!ct) return;
    Rect c = contentBounds();
    Rect v = viewBounds();
    float hidden = c.size()[axis] - v.size()[axis];
    float targetMin = v.min()[axis] - value * hidden;
    float move = targetMin - c.min()[axis];
    if (std::abs(move) < 0.01f) return;
    vec2 p = ct->anchoredPosition;
    p[axis] += move;
    ct->anchoredPosition = p;
    // Otherwise leftover inertia would carry the content off the requested place.
    velocity[axis] = 0;
}

// With anchor and pivot on the start edge, an anchored position of 0 shows the start and a new
// length grows only away from it. RecyclingScroller reads its scroll position on that basis.
void fitContentLength(RectTransform& content, bool vertical, float length) {
    if (vertical) {
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        content.sizeDelta.y = length;
    } else {
        content.anchorMin = {0, 0};
        content.anchorMax = {0, 1};
        content.pivot = {0, 0.5f};
        content.sizeDelta.x = length;
    }
}

} // namespace engine
