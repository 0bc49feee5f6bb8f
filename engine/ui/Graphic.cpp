/*
 * Resolves what graphics and masks look like and where they take hits, working from their current
 * fields on each call. Colours combine a graphic's own values with its canvas groups, native sizes
 * come from the sprite or texture and are written into the rect transform, and masks derive their
 * areas from rects. Going live or ceasing to be live is reported through ui::treeChanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/text/FontFaces.h"

#include <functional>

#include <algorithm>
#include <bit>

namespace engine {

namespace {
// Keeps only a reference, so the chain must outlive the adapter.
class ChainMetrics : public FontMetrics {
public:
    explicit ChainMetrics(const text::FontChain& chain) : chain_(chain) {}
    float advance(char32_t c) const override { return chain_.advance(c); }
    float lineHeight() const override { return chain_.lineHeight(); }
    float ascent() const override { return chain_.ascent(); }

private:
    const text::FontChain& chain_;
};
} // namespace

// Emptiness is tested on every call, so the result switches from placeholder to chain once the
// chain has fonts.
const FontMetrics& defaultFontMetrics() {
    static const FontMetrics placeholder;
    static const ChainMetrics chain(text::defaultFontChain());
    return text::defaultFontChain().empty() ? placeholder : static_cast<const FontMetrics&>(chain);
}

// Every font draws with the default chain until fonts carry their own files.
const FontMetrics& Font::metrics() const { return defaultFontMetrics(); }

void Graphic::liveChanged(bool) { ui::treeChanged(&transform()); }
void RectMask2D::liveChanged(bool) { ui::treeChanged(nullptr); }
void Mask::liveChanged(bool) { ui::treeChanged(nullptr); }

// Alphas multiply: colour 0.5, tint 0.5 and group 0.5 give 0.125. Groups leave RGB alone.
Color Graphic::effectiveColor() const {
    Color c{color.r * tintColor.r, color.g * tintColor.g, color.b * tintColor.b, color.a * tintColor.a};
    c.a *= ui::groupState(gameObject()).alpha;
    return c;
}

void Image::setFillAmount(float v) { fillAmount_ = std::clamp(v, 0.f, 1.f); }

// At 100 reference units, a 64-pixel-wide sprite with pixelsPerUnit 50 gets k = 2 and width 128. A
// non-positive pixelsPerUnit keeps the pixel size, avoiding a division by zero.
vec2 Image::nativeSize() const {
    Sprite* s = sprite.get();
    if (!s) return {0, 0};
    float ppu = ui::referencePixelsPerUnit(canvas());
    float k = s->pixelsPerUnit > 0 ? ppu / s->pixelsPerUnit : 1;
    return spriteRect(*s).size() * k;
}

// Zero stands for no sprite or an inactive image. The sprite's address is mixed in, so values mean
// nothing between runs.
std::uint64_t Image::layoutInputsHash() const {
    Sprite* s = sprite.get();
    if (!s || !isActiveAndEnabled()) return 0;
    vec2 size = spriteRect(*s).size();
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(s);
    h ^= std::uint64_t{std::bit_cast<std::uint32_t>(size.x)} * 31 + std::uint64_t{std::bit_cast<std::uint32_t>(size.y)} * 131 +
         std::bit_cast<std::uint32_t>(s->pixelsPerUnit);
    return h;
}

void Image::setNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    vec2 n = nativeSize();
    // With the anchors together, sizeDelta alone sets the size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = n;
}

void RawImage::setNativeSize() {
    auto* rt = rectTransform();
    Texture2D* t = texture.get();
    if (!rt || !t) return;
    rt->anchorMax = rt->anchorMin;
    // Only the shown part counts: a 256-wide texture with uvRect width 0.5 gives 128.
    rt->sizeDelta = {t->width * uvRect.width, t->height * uvRect.height};
}

Rect RectMask2D::clipRect() const {
    auto* rt = gameObject().rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // A 100 by 50 rect at the origin with padding (10, 5, 20, 5) becomes x 10, y 5, 70 by 40.
    return {r.x + padding.x, r.y + padding.y, r.width - padding.x - padding.z, r.height - padding.y - padding.w};
}

// Only direct, active children with a RectTransform make holes; a point that can't be mapped into
// a child stays blocked by it.
bool CutoutMask::isRaycastLocationValid(vec2 screen, const Object*) const {
    for (Transform* c : transform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(c);
        if (!rt || !c->gameObject().activeInHierarchy()) continue;
        vec2 local;
        if (ui::screenPointToLocal(*rt, screen, local) && rt->rect().contains(local)) return false;
    }
    return true;
}

} // namespace engine
