/*
 * Measures characters from font files through FreeType, dividing font units by the em size so that
 * results do not depend on text size. defaultFontChain() takes the list from defaultFontFiles(),
 * opens the files that exist and keeps the chain for the process. A chain picks a face for each
 * character and passes the question on to it, and the face remembers each advance it has computed.
 */
#include "engine/text/FontFaces.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace engine::text {
namespace {
// Null when FreeType fails to start. That outcome is kept for the process, and open() then refuses
// each file.
FT_Library library() {
    // One library for the process: faces are opened on the main thread and only read afterwards.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}
} // namespace

std::shared_ptr<FontFace> FontFace::open(const std::filesystem::path& file, int faceIndex) {
    FT_Library lib = library();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, file.c_str(), faceIndex, &face) != 0 || !face) {
        log(LogLevel::Warning, "font: cannot read " + file.string() + " face " + std::to_string(faceIndex));
        return nullptr;
    }
    std::shared_ptr<FontFace> f(new FontFace());
    f->file_ = file;
    f->index_ = faceIndex;
    f->face_ = face;
    // The fallback of 1000 avoids a division by zero when a face reports no em size.
    float upem = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.f;
    f->unitsPerEm_ = upem;
    // Non-positive metrics leave the member defaults in place. A height of 2384 at 2048 units per
    // em gives about 1.164.
    if (face->height > 0) f->lineHeight_ = static_cast<float>(face->height) / upem;
    if (face->ascender > 0) f->ascent_ = static_cast<float>(face->ascender) / upem;
    return f;
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

std::string FontFace::familyName() const {
    auto* face = static_cast<FT_Face>(face_);
    return face->family_name ? face->family_name : "";
}

bool FontFace::hasGlyph(char32_t c) const { return FT_Get_Char_Index(static_cast<FT_Face>(face_), c) != 0; }

float FontFace::advance(char32_t c) const {
    if (auto it = advances_.find(c); it != advances_.end()) return it->second;
    auto* face = static_cast<FT_Face>(face_);
    FT_Fixed units = 0;
    float a = 0;
    // FT_LOAD_NO_SCALE returns font units: 1024 at 2048 per em is 0.5. A missing character has
    // index 0, so the missing-glyph box is measured; if the call fails, 0 is cached.
    if (FT_Get_Advance(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE, &units) == 0)
        a = static_cast<float>(units) / unitsPerEm_;
    advances_.emplace(c, a);
    return a;
}

const FontFace* FontChain::faceFor(char32_t c) const {
    for (auto& f : faces_)
        if (f->hasGlyph(c)) return f.get();
    return faces_.empty() ? nullptr : faces_.front().get();
}

float FontChain::advance(char32_t c) const {
    const FontFace* f = faceFor(c);
    // An empty chain has placeholder widths: half an em for ASCII, a full em for the rest.
    return f ? f->advance(c) : (c < 0x80 ? 0.5f : 1.f);
}

std::vector<FontFileRef> defaultFontFiles() {
    std::vector<FontFileRef> out;
    // A variable set to the empty string counts as unset and gives the built-in list.
    if (const char* env = std::getenv("HH_FONT_FILES"); env && *env) {
        std::string all = env;
        std::size_t at = 0;
        // A trailing ':' leaves at equal to the size; the empty part is skipped and the search,
        // finding nothing, ends the loop.
        while (at <= all.size()) {
            std::size_t end = all.find(':', at);
            std::string part = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!part.empty()) {
                FontFileRef ref;
                auto hash = part.rfind('#');
                if (hash != std::string::npos) {
                    // The index has to be read before resize cuts it off: "a.ttc#2" gives face 2
                    // of "a.ttc".
                    ref.faceIndex = std::atoi(part.c_str() + hash + 1);
                    part.resize(hash);
                }
                ref.file = part;
                out.push_back(ref);
            }
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return out;
    }
    out.push_back({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0});
    // The collection holds Japanese, Korean, simplified and traditional Chinese, in that order.
    out.push_back({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2});
    return out;
}

const FontChain& defaultFontChain() {
    static const FontChain chain = [] {
        std::vector<std::shared_ptr<FontFace>> faces;
        for (auto& ref : defaultFontFiles()) {
            std::error_code ec;
            // The error_code overload does not throw, and a path that cannot be checked is skipped
            // like a missing one. Missing files thus cause no warning of their own from open().
            if (!std::filesystem::exists(ref.file, ec)) continue;
            if (auto f = FontFace::open(ref.file, ref.faceIndex)) faces.push_back(std::move(f));
        }
        if (faces.empty())
            log(LogLevel::Warning, "font: none of the default font files exists; text uses placeholder metrics");
        return FontChain(std::move(faces));
    }();
    return chain;
}

} // namespace engine::text
