#pragma once
// The asset kinds UI components point at: sprites, textures and materials come from the asset module;
// fonts are ours. Glyphs are the renderer's business; the toolkit needs metrics only.
#include "engine/assets/AssetTypes.h"
#include "engine/math/Math.h"
#include "engine/object/Object.h"

#include <string>

namespace engine {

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
    static void describe(data::Describe<Font>& d) { d.field("familyName", &Font::familyName); }
};

// A sprite's rect as a Rect.
inline Rect spriteRect(const Sprite& s) { return {s.rect.x, s.rect.y, s.rect.z, s.rect.w}; }

} // namespace engine
