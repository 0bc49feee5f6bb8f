#pragma once
// Font files read with FreeType for their metrics: glyph advances and line heights per em, in the font's
// own units, so layout is the same at every size and on every run (no hinting, no rasterising). A chain
// of faces measures each character with the first face that has its glyph, so Latin text takes the Latin
// face and Chinese text the CJK one.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::text {

class FontFace {
public:
    // Null, with a warning, when the file cannot be read as a font.
    static std::shared_ptr<FontFace> open(const std::filesystem::path& file, int faceIndex = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::filesystem::path& file() const { return file_; }
    int faceIndex() const { return index_; }
    std::string familyName() const;
    bool hasGlyph(char32_t c) const;
    float advance(char32_t c) const;   // per em; the missing-glyph box when there is none
    float lineHeight() const { return lineHeight_; }   // ascender - descender + gap, per em
    float ascent() const { return ascent_; }           // baseline below the line's top, per em

private:
    FontFace() = default;
    std::filesystem::path file_;
    int index_ = 0;
    void* face_ = nullptr;   // FT_Face
    float unitsPerEm_ = 1000, lineHeight_ = 1.2f, ascent_ = 1;
    mutable std::unordered_map<char32_t, float> advances_;
};

class FontChain {
public:
    FontChain() = default;
    explicit FontChain(std::vector<std::shared_ptr<FontFace>> faces) : faces_(std::move(faces)) {}
    bool empty() const { return faces_.empty(); }
    const std::vector<std::shared_ptr<FontFace>>& faces() const { return faces_; }
    // The face that draws c: the first that has it, else the first.
    const FontFace* faceFor(char32_t c) const;
    float advance(char32_t c) const;
    // The first face's: lines keep one height whatever face draws a character.
    float lineHeight() const { return faces_.empty() ? 1.2f : faces_.front()->lineHeight(); }
    float ascent() const { return faces_.empty() ? 1.f : faces_.front()->ascent(); }

private:
    std::vector<std::shared_ptr<FontFace>> faces_;
};

// The files the default chain is made of, Latin first: DejaVu Sans, then Noto Sans CJK (simplified
// Chinese face). HH_FONT_FILES (paths joined by ':', "file#index" for a collection) replaces them.
struct FontFileRef {
    std::filesystem::path file;
    int faceIndex = 0;
};
std::vector<FontFileRef> defaultFontFiles();
// The default chain, opened once per process (files are read only); empty, with one warning, when none of
// its files exists.
const FontChain& defaultFontChain();

} // namespace engine::text
