#pragma once
// The asset kinds UI components point at. Pixels, glyphs and shaders are the renderer's business; the
// toolkit needs sizes, names and metrics only.
#include "engine/math/Math.h"
#include "engine/object/Object.h"

#include <string>
#include <string_view>

namespace engine {

class Texture : public Object {
public:
    int width = 0, height = 0;
};

class Sprite : public Object {
public:
    Ref<Texture> texture;
    Rect rect;                  // pixels in the texture
    vec2 pivot{0.5f, 0.5f};
    vec4 border{0};             // left, bottom, right, top
    float pixelsPerUnit = 100;
};

class Material : public Object {};

// Glyph advances and line height per em. The placeholder gives every font the same numbers so layout,
// wrapping and line counts are deterministic without glyph data.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float advance(char32_t c) const { return c < 0x80 ? 0.5f : 1.0f; }
    virtual float lineHeight() const { return 1.2f; }
};

class Font : public Object {
public:
    std::string familyName;
    const FontMetrics& metrics() const;
};

} // namespace engine
