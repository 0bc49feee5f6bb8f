/*
 * Tweens the alpha, colour and fill amount of UI components through componentTween, which ties
 * each tween to its component's life.
 */
#include "engine/anim/scene/UiShortcuts.h"

namespace engine::tw {
namespace {
// As a vec4 the colour tweens all four channels at once, alpha included.
vec4 toVec(Color c) { return {c.r, c.g, c.b, c.a}; }
Color toColor(vec4 v) { return {v.x, v.y, v.z, v.w}; }
} // namespace

Tween fade(CanvasGroup& g, float v, float s) {
    return componentTween<float>(g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float a) { x.alpha = a; }, v, s);
}
Tween fade(Graphic& g, float v, float s) {
    // Writes alpha alone, so red, green and blue can change meanwhile.
    return componentTween<float>(g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float a) { x.color.a = a; }, v, s);
}
Tween color(Graphic& g, Color v, float s) {
    return componentTween<vec4>(
        g, [](Graphic& x) { return toVec(x.color); }, [](Graphic& x, vec4 c) { x.color = toColor(c); }, toVec(v), s);
}
Tween fill(Image& i, float v, float s) {
    return componentTween<float>(i, [](Image& x) { return x.fillAmount(); }, [](Image& x, float f) { x.setFillAmount(f); }, v, s);
}
} // namespace engine::tw
