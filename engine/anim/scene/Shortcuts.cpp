/*
 * Builds tweens that read and write one property of a transform or rect transform and hands them
 * back to the caller. Move, scale and rect shortcuts go through componentTween, while rotations
 * take their own path through rotateTween, which tweens a progress value. Tweens of plain local
 * positions, local scale and local angles then pass through stamped, which marks them as having a
 * change stamp to compare. World-space tweens and tweens of rect fields are left unmarked.
 */
#include "engine/anim/scene/Shortcuts.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace engine::tw {
namespace {
// Signed turn in degrees, from -180 to 180. fmod keeps the sign of the difference, so both
// corrections are needed: 350 to 10 gives -340, then 20; 10 to 350 gives 340, then -20.
float shortest(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The cast is unchecked, so this may only be called with a Transform; every tween passed to
// stamped here targets one.
std::uint64_t transformStamp(const Object& o) { return static_cast<const Transform&>(o).changeStamp(); }

// The setters below compare before they write, and a plain transform stamps every change of its local
// position, rotation and scale. A rect transform's local position follows its parent's rect, which does not
// stamp it, and world-space setters follow the parents.
Tween stamped(Tween t, bool on = true) {
    if (auto c = t.live(); c && on) {
        engine::detail::targetStamp = &transformStamp;
        c->stamped = true;
    }
    return t;
}
bool plain(const Transform& t) { return dynamic_cast<const RectTransform*>(&t) == nullptr; }

// Rotations tween progress 0 -> 1 and turn it into angles, so the start angles are read when the tween
// starts and the eases still apply.
Tween rotateTween(Transform& t, vec3 end, float seconds, RotateMode mode, bool local) {
    struct Span {
        vec3 start{0}, delta{0};
    };
    // Shared because get fills it and set reads it: each copy of the two lambdas must see the same
    // span. Before get has run it is all zero, and a set would write zero angles.
    auto span = std::make_shared<Span>();
    Ref<Transform> ref(&t);
    auto get = [ref, span, end, mode, local]() -> float {
        if (ref) {
            span->start = local ? ref->localEulerAngles() : ref->eulerAngles();
            // The raw difference keeps whole turns: 30 to 390 stays 360, where Fast would replace
            // it with 0.
            vec3 d = end - span->start;
            if (mode == RotateMode::Fast)
                d = {shortest(span->start.x, end.x), shortest(span->start.y, end.y), shortest(span->start.z, end.z)};
            span->delta = d;
        }
        return 0.f;
    };
    auto set = [ref, span, local](float p) {
        if (!ref) return;
        vec3 e = span->start + span->delta * p;
        if (local) ref->setLocalEulerAngles(e);
        else ref->setEulerAngles(e);
    };
    Tween tw = to<float>(get, set, 1.f, seconds);
    tw.target(Ref<Object>(&t));
    return stamped(tw, local);
}
} // namespace

Tween move(Transform& t, vec3 v, float s) {
    return componentTween<vec3>(t, [](Transform& x) { return x.position(); }, [](Transform& x, vec3 p) { x.setPosition(p); }, v, s);
}
Tween localMove(Transform& t, vec3 v, float s) {
    return stamped(componentTween<vec3>(
                       t, [](Transform& x) { return x.localPosition(); },
                       [](Transform& x, vec3 p) { x.setLocalPosition(p); }, v, s),
                   plain(t));
}
// Each write takes the other two components from the current position, so tweens on different axes
// can run together on one transform.
static Tween localAxis(Transform& t, int axis, float v, float s) {
    return stamped(componentTween<float>(
                       t, [axis](Transform& x) { return x.localPosition()[axis]; },
                       [axis](Transform& x, float f) {
                           vec3 p = x.localPosition();
                           p[axis] = f;
                           x.setLocalPosition(p);
                       },
                       v, s),
                   plain(t));
}
Tween localMoveX(Transform& t, float v, float s) { return localAxis(t, 0, v, s); }
Tween localMoveY(Transform& t, float v, float s) { return localAxis(t, 1, v, s); }
Tween localMoveZ(Transform& t, float v, float s) { return localAxis(t, 2, v, s); }
// Stamped for rect transforms as well, unlike the local position shortcuts.
Tween scale(Transform& t, vec3 v, float s) {
    return stamped(componentTween<vec3>(
        t, [](Transform& x) { return x.localScale(); }, [](Transform& x, vec3 p) { x.setLocalScale(p); }, v, s));
}
Tween scale(Transform& t, float v, float s) { return scale(t, vec3(v), s); }
Tween localRotate(Transform& t, vec3 e, float s, RotateMode m) { return rotateTween(t, e, s, m, true); }
Tween rotate(Transform& t, vec3 e, float s, RotateMode m) { return rotateTween(t, e, s, m, false); }
Tween anchorPos(RectTransform& t, vec2 v, float s) {
    return componentTween<vec2>(
        t, [](RectTransform& x) { return x.anchoredPosition; },
        [](RectTransform& x, vec2 p) { x.anchoredPosition = p; }, v, s);
}
// Writes x alone, which leaves y free for layout code or a second tween.
Tween anchorPosX(RectTransform& t, float v, float s) {
    return componentTween<float>(
        t, [](RectTransform& x) { return x.anchoredPosition.x; },
        [](RectTransform& x, float f) { x.anchoredPosition.x = f; }, v, s);
}
Tween anchorPosY(RectTransform& t, float v, float s) {
    return componentTween<float>(
        t, [](RectTransform& x) { return x.anchoredPosition.y; },
        [](RectTransform& x, float f) { x.anchoredPosition.y = f; }, v, s);
}
Tween sizeDelta(RectTransform& t, vec2 v, float s) {
    return componentTween<vec2>(
        t, [](RectTransform& x) { return x.sizeDelta; }, [](RectTransform& x, vec2 p) { x.sizeDelta = p; }, v, s);
}

} // namespace engine::tw
