#pragma once
// The asset kinds UI components point at: sprites, textures and materials come from the asset module;
// fonts are ours. Glyphs are the renderer's business; the toolkit needs metrics only.
#include "engine/assets/AssetTypes.h"
#include "engine/math/Math.h"
#include "engine/object/Object.h"

#include <string>

namespace engine {

// Glyph advances and line height per em. This base is the placeholder for a machine without font files:
// 0.5 em for ASCII, 1 em otherwise, 1.2 em lines.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float advance(char32_t c) const { return c < 0x80 ? 0.5f : 1.0f; }
    virtual float lineHeight() const { return 1.2f; }
    // The baseline below a line's top.
    virtual float ascent() const { return 1.0f; }
};

// The metrics of the font files that draw text (text::defaultFontChain): the same in the window and in
// headless runs. The placeholder when none of the files exists.
const FontMetrics& defaultFontMetrics();

class Font : public Object {
public:
    std::string familyName;
    const FontMetrics& metrics() const;
    static void describe(data::Describe<Font>& d) { d.field("familyName", &Font::familyName); }
};

// A sprite's rect as a Rect.
inline Rect spriteRect(const Sprite& s) { return {s.rect.x, s.rect.y, s.rect.z, s.rect.w}; }

} // namespace engine
