#pragma once
// Things a canvas draws and the pointer can hit: images, raw images, texts. Masks clip both drawing and
// hits to a rect.
#include "engine/ui/Canvas.h"
#include "engine/scene/Marked.h"
#include "engine/ui/UiAssets.h"

#include <bit>
#include <cstdint>

namespace engine {

namespace ui {
// An image's fill, which a bar may write every frame. A change moves a count and names the field instead of
// joining the marked writes: only the draw lists read fills, and one note a frame would wake every check.
// Compared by bits, as the draw lists compare it.
class FillAmount {
public:
    static inline std::uint64_t writes = 0;
    static inline const void* last = nullptr;
    constexpr explicit FillAmount(float v) : value_(v) {}
    FillAmount(const FillAmount&) = default;
    FillAmount& operator=(const FillAmount& o) { return *this = o.value_; }
    FillAmount& operator=(float v) {
        if (std::bit_cast<std::uint32_t>(v) != std::bit_cast<std::uint32_t>(value_)) {
            value_ = v;
            ++writes;
            last = this;
        }
        return *this;
    }
    operator float() const { return value_; }

private:
    float value_;
};
} // namespace ui

class Graphic : public Behaviour {
public:
    marks::MarkedColor color{Color::white()};
    // A selectable's transition tint: drawn as colour times tint, alpha included; never saved.
    marks::MarkedColor tintColor{Color::white()};
    bool raycastTarget = true;
    Ref<Material> material;

    RectTransform* rectTransform() const { return gameObject().rectTransform(); }
    Canvas* canvas() const { return ui::canvasOf(gameObject()); }
    // Colour times tint, with the canvas groups' alpha applied.
    Color effectiveColor() const;
    static void describe(data::Describe<Graphic>& d) {
        d.base<Behaviour>().field("color", &Graphic::color).animatable().field("raycastTarget", &Graphic::raycastTarget)
            .field("material", &Graphic::material);
    }

protected:
    // Subclasses that override it call it: the draw order and the pointer's hit follow it.
    void liveChanged(bool live) override;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    // What it draws with is marked, so that a frame in which none of it was written reads none of it.
    marks::MarkedRef<Sprite> sprite;
    marks::Marked<ImageType> type{ImageType::Simple};
    marks::Marked<FillMethod> fillMethod{FillMethod::Radial360};
    marks::Marked<int> fillOrigin{0};
    marks::Marked<bool> fillClockwise{true};
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);
    // Sizes the rect to the sprite's pixels at the canvas's reference pixels per unit.
    void setNativeSize();
    vec2 nativeSize() const;
    std::uint64_t layoutInputsHash() const override;

    static void describe(data::Describe<Image>& d) {
        d.base<Graphic>().field("sprite", &Image::sprite).field("type", &Image::type).field("fillMethod", &Image::fillMethod)
            .field("fillOrigin", &Image::fillOrigin).field("fillClockwise", &Image::fillClockwise)
            .field("preserveAspect", &Image::preserveAspect).field("fillAmount", &Image::fillAmount_).animatable();
    }

private:
    ui::FillAmount fillAmount_{1.f};
};

class RawImage : public Graphic {
public:
    marks::MarkedRef<Texture2D> texture;
    marks::MarkedRect uvRect{Rect{0, 0, 1, 1}};
    void setNativeSize();
    static void describe(data::Describe<RawImage>& d) {
        d.base<Graphic>().field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
    }
};

// Lets a component refuse hits at some points of its object's rect (or of descendants' rects).
struct RaycastFilter {
    virtual ~RaycastFilter() = default;
    virtual bool isRaycastLocationValid(vec2 screen, const Object* camera) const = 0;
};

// Clips descendants to its rect minus padding (left, bottom, right, top).
class RectMask2D : public Behaviour {
public:
    vec4 padding{0};
    vec2 softness{0};
    // The clip rect in this object's local space.
    Rect clipRect() const;
    static void describe(data::Describe<RectMask2D>& d) {
        d.base<Behaviour>().field("padding", &RectMask2D::padding).field("softness", &RectMask2D::softness);
    }

protected:
    void liveChanged(bool live) override;
};

// Clips descendants to the rect of the graphic on its own object.
class Mask : public Behaviour {
public:
    marks::Marked<bool> showMaskGraphic{true};
    static void describe(data::Describe<Mask>& d) { d.base<Behaviour>().field("showMaskGraphic", &Mask::showMaskGraphic); }

protected:
    void liveChanged(bool live) override;
};

// Blocks the pointer over its rect except inside the rects of its children (holes for tutorials).
class CutoutMask : public Graphic, public RaycastFilter {
public:
    bool isRaycastLocationValid(vec2 screen, const Object* camera) const override;
    static void describe(data::Describe<CutoutMask>& d) { d.base<Graphic>(); }
};

namespace ui {
// The screen point in the rect transform's local space; false when it cannot be mapped.
bool screenPointToLocal(const RectTransform& rt, vec2 screen, vec2& local);
vec2 worldToScreenPoint(vec3 world);
// The rect's world corners on screen, as a rect.
Rect screenRect(const RectTransform& rt);
} // namespace ui

namespace rectutil {
bool screenPointToLocalPointInRectangle(const RectTransform& rt, vec2 screen, const Object* camera, vec2& local);
bool screenPointToWorldPointInRectangle(const RectTransform& rt, vec2 screen, const Object* camera, vec3& world);
bool rectangleContainsScreenPoint(const RectTransform& rt, vec2 screen, const Object* camera = nullptr);
vec2 worldToScreenPoint(const Object* camera, vec3 world);
} // namespace rectutil

} // namespace engine

namespace engine::data {
template <> struct Codec<ui::FillAmount> : PlainValueCodec<ui::FillAmount, float> {};
} // namespace engine::data
