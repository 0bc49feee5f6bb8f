#include "engine/window/Window.h"

#include "engine/window/DebugOverlay.h"
#include "engine/window/GlScene.h"
#include "engine/window/XEventWatch.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemInfo.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/FontFaces.h"
#include "engine/ui/Canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>

namespace engine::window {

Color placeholderColor(std::string_view address) {
    // FNV-1a, then a hue from the hash at a fixed soft saturation and value, so blocks read apart.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : address) h = (h ^ c) * 16777619u;
    float hue = static_cast<float>(h % 360u) / 60.f;
    float s = 0.45f, v = 0.85f;
    float c = v * s, x = c * (1 - std::abs(std::fmod(hue, 2.f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

namespace {
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

struct GlyphKey {
    const text::FontFace* face;
    int px;
    char32_t code;
    int style;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const {
        return std::hash<const void*>{}(k.face) ^ (static_cast<std::size_t>(k.px) << 20) ^ (static_cast<std::size_t>(k.code) << 1) ^
               static_cast<std::size_t>(k.style);
    }
};
struct Glyph {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};
struct FontKey {
    const text::FontFace* face;
    int px;
    int style;
    bool operator==(const FontKey&) const = default;
};
struct FontKeyHash {
    std::size_t operator()(const FontKey& k) const {
        return std::hash<const void*>{}(k.face) ^ (static_cast<std::size_t>(k.px) << 4) ^ static_cast<std::size_t>(k.style);
    }
};
struct CachedTexture {
    Ref<Texture2D> source;
    SDL_Texture* texture = nullptr;   // null: not decodable, drawn as a placeholder
    SDL_Surface* pixels = nullptr;    // RGBA32, for questions about its alpha
};

// How the window's renderer places things: SDL's software renderer scales each float of a rect (y down)
// and truncates it, so a rect covers columns x*sx .. x*sx + w*sx, each cut to an integer; its clip rect is
// integer logical pixels, and a glyph is drawn at a size in window pixels.
struct Raster {
    float sx = 1, sy = 1;   // the renderer's scale: window pixels per logical pixel
    float sh = 0;           // the logical height (engine y is up)
    float ps = 1;           // window pixels per screen unit, for glyph sizes
};
bool equal(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }
SDL_FRect toSdl(const Rect& r, float sh) { return {r.x, sh - (r.y + r.height), r.width, r.height}; }
SDL_Rect cells(const Rect& r, const Raster& k) {
    const SDL_FRect f = toSdl(r, k.sh);
    return {static_cast<int>(f.x * k.sx), static_cast<int>(f.y * k.sy), static_cast<int>(f.w * k.sx), static_cast<int>(f.h * k.sy)};
}
bool operator==(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// A rebuilt list holds mostly items that did not move: equal values need no scaling.
bool sameCells(const Rect& a, const Rect& b, const Raster& k) { return equal(a, b) || cells(a, k) == cells(b, k); }
SDL_Rect clipCells(const Rect& clip, float sh) {
    const SDL_FRect c = toSdl(clip, sh);
    return {static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)), static_cast<int>(std::ceil(c.w)),
            static_cast<int>(std::ceil(c.h))};
}
// Texels of a texture of tw x th that a uv rect (origin bottom-left) picks.
SDL_Rect texels(const Rect& uv, int tw, int th) {
    return {static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround((1 - uv.y - uv.height) * th)),
            static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
}
// The part of a horizontally or vertically filled image that is drawn, on screen and in its texture.
void filledPart(const render::DrawItem& item, float f, Rect& d, Rect& uv) {
    const Rect& r = item.rect;
    d = r, uv = item.uv;
    const bool fromEnd = item.fillOrigin == 1;
    if (item.fillMethod == 0) {
        d.width *= f, uv.width *= f;
        if (fromEnd) d.x = r.x + r.width - d.width, uv.x = item.uv.x + item.uv.width - uv.width;
    } else {
        d.height *= f, uv.height *= f;
        if (fromEnd) d.y = r.y + r.height - d.height, uv.y = item.uv.y + item.uv.height - uv.height;
    }
}
bool sameBytes(const Color& a, const Color& b) {
    if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) return true;
    return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b) && byte(a.a) == byte(b.a);
}
// Whether two filled images of the same texture, uv and fill settings draw the same pixels.
bool sameFill(const render::DrawItem& a, const render::DrawItem& b, const Raster& k) {
    const float fa = std::clamp(a.fillAmount, 0.f, 1.f), fb = std::clamp(b.fillAmount, 0.f, 1.f);
    if ((fa <= 0) != (fb <= 0)) return false;
    if (fa <= 0) return true;
    if (a.fillMethod == 0 || a.fillMethod == 1) {
        if (fa == fb && equal(a.rect, b.rect)) return true;
        Rect da, ua, db, ub;
        filledPart(a, fa, da, ua);
        filledPart(b, fb, db, ub);
        if (cells(da, k) != cells(db, k)) return false;
        // A texture stretched over the part samples by its texels.
        const Texture2D* t = a.texture.get();
        if (!t) return true;
        if (t->width <= 0 || t->height <= 0) return equal(ua, ub);
        return texels(ua, t->width, t->height) == texels(ub, t->width, t->height);
    }
    // A partial radial fill is a fan whose every vertex moves with the fill.
    if ((fa >= 1) != (fb >= 1)) return false;
    return fa >= 1 ? sameCells(a.rect, b.rect, k) : fa == fb && equal(a.rect, b.rect);
}
// Whether two draw items put the same pixels on the window: places as the renderer places them, colours
// to the bytes drawn. A progress bar creeping by less than a pixel a frame then costs no redraw until its
// drawn columns change.
bool samePixels(const render::DrawItem& a, const render::DrawItem& b, const Raster& k) {
    if (a.kind != b.kind || a.sprite.get() != b.sprite.get() || a.texture.get() != b.texture.get() || a.imageType != b.imageType ||
        a.clipped != b.clipped || a.path != b.path)
        return false;
    if (!sameBytes(a.color, b.color)) return false;
    if (a.clipped && !equal(a.clip, b.clip) && clipCells(a.clip, k.sh) != clipCells(b.clip, k.sh)) return false;
    if (a.kind != render::ItemKind::Text) {
        if (a.uv.x != b.uv.x || a.uv.y != b.uv.y || a.uv.width != b.uv.width || a.uv.height != b.uv.height || a.border != b.border)
            return false;
        if (a.imageType == 3)
            return a.fillMethod == b.fillMethod && a.fillOrigin == b.fillOrigin && a.fillClockwise == b.fillClockwise &&
                   sameFill(a, b, k);
        // A nine-slice's inner edges sit at the rect's edges plus its borders, each placed on its own.
        const vec4 e = a.border;
        if (a.imageType == 1 && (e.x > 0 || e.y > 0 || e.z > 0 || e.w > 0)) return equal(a.rect, b.rect);
        return sameCells(a.rect, b.rect, k);
    }
    if (!sameCells(a.rect, b.rect, k)) return false;
    const auto &ga = a.text.glyphs, &gb = b.text.glyphs;
    if (ga.size() != gb.size()) return false;
    // The same glyph image, at the same column; its row is centred on its box, so that box stays put.
    for (std::size_t i = 0; i < ga.size(); ++i)
        if (ga[i].code != gb[i].code || ga[i].bold != gb[i].bold || ga[i].italic != gb[i].italic ||
            std::max(1L, std::lround(ga[i].size * k.ps)) != std::max(1L, std::lround(gb[i].size * k.ps)) ||
            static_cast<int>(ga[i].rect.x * k.sx) != static_cast<int>(gb[i].rect.x * k.sx) || ga[i].rect.y != gb[i].rect.y ||
            ga[i].rect.height != gb[i].rect.height || ga[i].angle != gb[i].angle || !sameBytes(ga[i].color, gb[i].color))
            return false;
    return true;
}
bool samePixels(const render::RecordedFrame& a, const render::RecordedFrame& b, const Raster& k) {
    if (a.screenSize != b.screenSize || a.canvases.size() != b.canvases.size()) return false;
    for (std::size_t c = 0; c < a.canvases.size(); ++c) {
        const render::CanvasDrawList& x = *a.canvases[c];
        const render::CanvasDrawList& y = *b.canvases[c];
        if (&x == &y) continue;
        if (x.items.size() != y.items.size()) return false;
        for (std::size_t i = 0; i < x.items.size(); ++i)
            if (!x.sameItem(y, i) && !samePixels(x.items[i], y.items[i], k)) return false;
    }
    return true;
}
} // namespace

struct Window::Impl {
    WindowConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;   // offscreen
    int pixelW = 0, pixelH = 0;
    float screenPerPixel = 2;         // engine screen pixels per window pixel, kept across resizes
    render::RecordedFrame last;   // the shown frame's screen size and canvases
    bool hasFrame = false;
    bool stale = true;   // the window shows something else than `last` (exposed, resized)
    bool keepsPixels = false;   // a software target: what was presented is still there to draw over
    int draws = 0;
    XEventWatch x;
    std::chrono::steady_clock::time_point pumped{};
    std::unordered_map<int, CachedTexture> textures;
    std::unordered_map<FontKey, TTF_Font*, FontKeyHash> fonts;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs;
    vec2 logical{0};
    float sh = 0;   // logical height: engine y is up, SDL y down
    std::unique_ptr<GlScene> gl;
    SDL_Texture* scene = nullptr;   // the GL pixels, under the UI
    int sceneW = 0, sceneH = 0;
    std::vector<std::uint8_t> scenePixels;
    std::uint64_t sceneSignature = 0;
    bool sceneDrawn = false;   // GL drew the scene of sceneSignature (sceneShown: and it held something)
    bool sceneShown = false;

    // Render textures as the UI shows them: what GL drew into each, top row first.
    struct ShownTarget {
        Ref<RenderTexture> source;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint32_t version = 0;
    };
    std::unordered_map<int, ShownTarget> shownTargets;
    std::vector<std::uint8_t> flipped;

    // Null while the texture holds nothing drawn (no GL): it shows as a flat colour.
    SDL_Texture* renderTextureOf(RenderTexture& t) {
        const auto& px = t.contents();
        auto it = shownTargets.find(t.instanceId());
        if (px.empty() || px.size() != static_cast<std::size_t>(t.width) * t.height * 4) {
            if (it != shownTargets.end()) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                shownTargets.erase(it);
            }
            return nullptr;
        }
        ShownTarget& s = shownTargets[t.instanceId()];
        if (s.texture && s.source.get() == &t && s.version == t.contentsVersion()) return s.texture;
        if (s.texture && (s.source.get() != &t || s.w != t.width || s.h != t.height)) {
            SDL_DestroyTexture(s.texture);
            s.texture = nullptr;
        }
        s.source = &t;
        s.w = t.width;
        s.h = t.height;
        s.version = t.contentsVersion();
        if (!s.texture) {
            s.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, s.w, s.h);
            if (!s.texture) return nullptr;
            SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        }
        // GL rows run bottom up.
        const std::size_t row = static_cast<std::size_t>(s.w) * 4;
        flipped.resize(px.size());
        for (int y = 0; y < s.h; ++y)
            std::copy_n(px.data() + (s.h - 1 - y) * row, row, flipped.data() + y * row);
        SDL_UpdateTexture(s.texture, nullptr, flipped.data(), static_cast<int>(row));
        return s.texture;
    }

    void forgetGoneTargets() {
        for (auto it = shownTargets.begin(); it != shownTargets.end();) {
            if (it->second.source.get()) {
                ++it;
                continue;
            }
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = shownTargets.erase(it);
        }
    }

    // Whether the scene of a frame with this signature is the one GL drew last.
    bool sceneKept(std::uint64_t signature) const {
        return sceneDrawn && signature == sceneSignature && sceneW == pixelW && sceneH == pixelH;
    }
    void drawScene(const render::RecordedFrame& frame, std::uint64_t signature) {
        if (!gl) return;
        // An unchanged scene shows the pixels GL drew last time: on a software driver its draw is most of a frame.
        if (!sceneKept(signature)) {
            gl->drawTargets(frame);
            sceneShown = gl->draw(frame, pixelW, pixelH, scenePixels);
            if (sceneShown && (!scene || sceneW != pixelW || sceneH != pixelH)) {
                if (scene) SDL_DestroyTexture(scene);
                // The software renderer's own format: its blended copy of that is the fast one.
                scene = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixelW, pixelH);
                if (scene) SDL_SetTextureBlendMode(scene, SDL_BLENDMODE_BLEND);
            }
            sceneW = pixelW;
            sceneH = pixelH;
            if (sceneShown && scene) uploadScene();
            sceneSignature = signature;
            sceneDrawn = true;
        }
        if (sceneShown && scene) SDL_RenderCopy(renderer, scene, nullptr, nullptr);
    }
    // GL's RGBA rows run bottom up: flipped here once per drawn scene, not by each copy (a flipped copy
    // makes SDL's software renderer build a rotated surface every time).
    void uploadScene() {
        void* out = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(scene, nullptr, &out, &pitch) != 0) return;
        const std::size_t row = static_cast<std::size_t>(pixelW) * 4;
        for (int y = 0; y < pixelH; ++y) {
            const std::uint8_t* src = scenePixels.data() + static_cast<std::size_t>(pixelH - 1 - y) * row;
            auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) + static_cast<std::size_t>(y) * pitch);
            for (int x = 0; x < pixelW; ++x, src += 4)
                dst[x] = std::uint32_t(src[3]) << 24 | std::uint32_t(src[0]) << 16 | std::uint32_t(src[1]) << 8 | src[2];
        }
        SDL_UnlockTexture(scene);
    }

    ~Impl() {
        overlay.release();
        if (scene) SDL_DestroyTexture(scene);
        for (auto& [k, t] : shownTargets)
            if (t.texture) SDL_DestroyTexture(t.texture);
        for (auto& [k, g] : glyphs)
            if (g.texture) SDL_DestroyTexture(g.texture);
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        for (auto& [k, t] : textures) {
            if (t.texture) SDL_DestroyTexture(t.texture);
            if (t.pixels) SDL_FreeSurface(t.pixels);
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        if (window) SDL_DestroyWindow(window);
    }

    SDL_FRect toSdl(const Rect& r) const { return window::toSdl(r, sh); }

    SDL_Texture* textureOf(const Ref<Texture2D>& ref) {
        Texture2D* t = ref.get();
        if (!t || t->pixels.data.empty()) return nullptr;
        auto it = textures.find(t->instanceId());
        if (it != textures.end() && it->second.source.get() == t) return it->second.texture;
        if (it != textures.end()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
        }
        CachedTexture c;
        c.source = ref;
        SDL_RWops* rw = SDL_RWFromConstMem(t->pixels.data.data(), static_cast<int>(t->pixels.data.size()));
        if (SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr) {
            c.pixels = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
        c.texture = c.pixels ? SDL_CreateTextureFromSurface(renderer, c.pixels) : nullptr;
        if (!c.texture)
            log(LogLevel::Warning, "window: texture '" + t->name + "' is not a readable image (" + IMG_GetError() + ")");
        else
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        textures[t->instanceId()] = c;
        return c.texture;
    }

    // Whether every pixel of a part of a texture (uv, origin bottom-left) is clear: such a part draws
    // nothing, and skipping it saves a fill (a frame's clear middle spans the whole screen).
    bool clear(const Ref<Texture2D>& ref, const Rect& uv) {
        Texture2D* t = ref.get();
        auto it = t ? textures.find(t->instanceId()) : textures.end();
        if (it == textures.end() || !it->second.pixels) return false;
        SDL_Surface* s = it->second.pixels;
        int x0 = static_cast<int>(std::floor(uv.x * s->w)), x1 = static_cast<int>(std::ceil((uv.x + uv.width) * s->w));
        int y0 = static_cast<int>(std::floor((1 - uv.y - uv.height) * s->h)), y1 = static_cast<int>(std::ceil((1 - uv.y) * s->h));
        x0 = std::clamp(x0, 0, s->w), x1 = std::clamp(x1, 0, s->w), y0 = std::clamp(y0, 0, s->h), y1 = std::clamp(y1, 0, s->h);
        for (int y = y0; y < y1; ++y) {
            auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = x0; x < x1; ++x)
                if (row[x * 4 + 3] != 0) return false;
        }
        return true;
    }

    TTF_Font* fontOf(const text::FontFace* face, int px, int style) {
        FontKey key{face, px, style};
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFontIndex(face->file().c_str(), px, face->faceIndex());
        if (f) {
            TTF_SetFontStyle(f, style);
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        } else {
            log(LogLevel::Warning, "window: cannot open font " + face->file().string() + ": " + TTF_GetError());
        }
        fonts[key] = f;
        return f;
    }

    const Glyph& glyphOf(char32_t code, int px, bool bold, bool italic) {
        const text::FontFace* face = text::defaultFontChain().faceFor(code);
        int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        GlyphKey key{face, px, code, style};
        if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
        Glyph g;
        if (TTF_Font* f = face ? fontOf(face, px, style) : nullptr) {
            SDL_Color white{255, 255, 255, 255};
            if (SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(code), white)) {
                g.texture = SDL_CreateTextureFromSurface(renderer, s);
                g.w = s->w;
                g.h = s->h;
                SDL_FreeSurface(s);
                if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
            }
        }
        return glyphs[key] = g;
    }

    void fill(const Rect& r, Color c) {
        SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        SDL_FRect d = toSdl(r);
        SDL_RenderFillRectF(renderer, &d);
    }

    // Part of a texture (uv, origin bottom-left) into a screen rect; a solid colour without a texture.
    void blit(SDL_Texture* tex, const Rect& uv, const Rect& dst, Color c) {
        if (!tex) return fill(dst, c);
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        SDL_Rect src = texels(uv, tw, th);
        SDL_SetTextureColorMod(tex, byte(c.r), byte(c.g), byte(c.b));
        SDL_SetTextureAlphaMod(tex, byte(c.a));
        SDL_FRect d = toSdl(dst);
        SDL_RenderCopyF(renderer, tex, &src, &d);
    }

    void radial(SDL_Texture* tex, const render::DrawItem& item, Color c) {
        // A fan from the centre, clockwise from the top, covering fillAmount of the turn.
        const Rect& r = item.rect;
        int steps = std::max(2, static_cast<int>(48 * item.fillAmount));
        float turn = 2 * 3.14159265f * item.fillAmount * (item.fillClockwise ? 1.f : -1.f);
        SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
        auto vertex = [&](float fx, float fy) {
            SDL_Vertex v;
            v.position = {r.x + fx * r.width, sh - (r.y + fy * r.height)};
            v.color = col;
            v.tex_coord = {item.uv.x + fx * item.uv.width, 1 - (item.uv.y + fy * item.uv.height)};
            return v;
        };
        std::vector<SDL_Vertex> verts;
        verts.reserve(static_cast<std::size_t>(steps) * 3);
        for (int i = 0; i < steps; ++i) {
            float a0 = turn * i / steps, a1 = turn * (i + 1) / steps;
            verts.push_back(vertex(0.5f, 0.5f));
            verts.push_back(vertex(0.5f + 0.5f * std::sin(a0), 0.5f + 0.5f * std::cos(a0)));
            verts.push_back(vertex(0.5f + 0.5f * std::sin(a1), 0.5f + 0.5f * std::cos(a1)));
        }
        SDL_RenderGeometry(renderer, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    }

    void image(const render::DrawItem& item) {
        auto* target = item.kind == render::ItemKind::RawImage ? dynamic_cast<RenderTexture*>(item.texture.get()) : nullptr;
        SDL_Texture* tex = target ? renderTextureOf(*target) : textureOf(item.texture);
        Color c = item.color;
        if (!tex && item.sprite) {
            Sprite* s = item.sprite.get();
            Color p = placeholderColor(s && !s->name.empty() ? std::string_view(s->name) : std::string_view(item.path));
            c = {c.r * p.r, c.g * p.g, c.b * p.b, c.a};
        }
        const Rect& r = item.rect;
        switch (item.imageType) {
        case 1: {   // sliced
            vec4 b = item.border;
            if (!tex || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0)) return blit(tex, item.uv, r, c);
            // The borders in uv units: the sprite's border pixels over its texture's size.
            Sprite* sp = item.sprite.get();
            Texture2D* tx = item.texture.get();
            if (!sp || !tx || tx->width <= 0 || tx->height <= 0) return blit(tex, item.uv, r, c);
            float su = 1.f / static_cast<float>(tx->width), sv = 1.f / static_cast<float>(tx->height);
            vec4 sb = sp->border;
            float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
            float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
            float us[4] = {item.uv.x, item.uv.x + sb.x * su, item.uv.x + item.uv.width - sb.z * su, item.uv.x + item.uv.width};
            float vs[4] = {item.uv.y, item.uv.y + sb.y * sv, item.uv.y + item.uv.height - sb.w * sv, item.uv.y + item.uv.height};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    Rect d{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                    if (d.width <= 0 || d.height <= 0) continue;
                    Rect part{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
                    if (i == 1 && j == 1 && clearMiddle(item, part)) continue;
                    blit(tex, part, d, c);
                }
            return;
        }
        case 3: {   // filled
            float f = std::clamp(item.fillAmount, 0.f, 1.f);
            if (f <= 0) return;
            if (item.fillMethod == 0 || item.fillMethod == 1) {
                Rect d, uv;
                filledPart(item, f, d, uv);
                return blit(tex, uv, d, c);
            }
            if (f >= 1) return blit(tex, item.uv, r, c);
            return radial(tex, item, c);
        }
        default: return blit(tex, item.uv, r, c);
        }
    }

    std::unordered_map<int, bool> clearMiddles;   // by sprite
    bool clearMiddle(const render::DrawItem& item, const Rect& part) {
        Sprite* s = item.sprite.get();
        if (!s) return false;
        auto [it, added] = clearMiddles.try_emplace(s->instanceId(), false);
        if (added) it->second = clear(item.texture, part);
        return it->second;
    }

    void text(const render::DrawItem& item, float pixelScale) {
        for (auto& q : item.text.glyphs) {
            int px = std::max(1, static_cast<int>(std::lround(q.size * pixelScale)));
            const Glyph& g = glyphOf(q.code, px, q.bold, q.italic);
            if (!g.texture) continue;
            SDL_SetTextureColorMod(g.texture, byte(q.color.r), byte(q.color.g), byte(q.color.b));
            SDL_SetTextureAlphaMod(g.texture, byte(q.color.a));
            float w = g.w / pixelScale, h = g.h / pixelScale;
            SDL_FRect d = toSdl(q.rect);
            d.y += (d.h - h) * 0.5f;
            d.w = w;
            d.h = h;
            if (q.angle == 0) {
                SDL_RenderCopyF(renderer, g.texture, nullptr, &d);
                continue;
            }
            // Turned about its box's centre; the screen's y runs down, so a counterclockwise turn is negative.
            SDL_FPoint centre{q.rect.width * 0.5f, h * 0.5f};
            SDL_RenderCopyExF(renderer, g.texture, nullptr, &d, -q.angle, &centre, SDL_FLIP_NONE);
        }
    }

    // The logical pixels an item can touch: its rect and, for a text, its glyphs' boxes with half a size
    // around each (a glyph's image outgrows its box), inside its clip, with a window pixel or two of margin.
    SDL_Rect reach(const render::DrawItem& item, float pixelScale) const {
        float x0 = item.rect.x, y0 = item.rect.y, x1 = item.rect.x + item.rect.width, y1 = item.rect.y + item.rect.height;
        for (const auto& q : item.text.glyphs) {
            // A turned box reaches as far as its half diagonal from its centre.
            const float m = q.size * 0.5f + (q.angle != 0 ? std::max(q.rect.width, q.rect.height) * 0.5f : 0.f);
            x0 = std::min(x0, q.rect.x - m), y0 = std::min(y0, q.rect.y - m);
            x1 = std::max(x1, q.rect.x + q.rect.width + m), y1 = std::max(y1, q.rect.y + q.rect.height + m);
        }
        if (item.clipped) {
            x0 = std::max(x0, item.clip.x), y0 = std::max(y0, item.clip.y);
            x1 = std::min(x1, item.clip.x + item.clip.width), y1 = std::min(y1, item.clip.y + item.clip.height);
        }
        if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
        const float m = 2 / std::max(pixelScale, 0.01f);
        return {static_cast<int>(std::floor(x0 - m)), static_cast<int>(std::floor(sh - y1 - m)),
                static_cast<int>(std::ceil(x1 - x0 + 2 * m)) + 1, static_cast<int>(std::ceil(y1 - y0 + 2 * m)) + 1};
    }
    static SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
        if (a.w <= 0 || a.h <= 0) return b;
        if (b.w <= 0 || b.h <= 0) return a;
        const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
        return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
    }
    static SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
        const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
        const int r = std::min(a.x + a.w, b.x + b.w), t = std::min(a.y + a.h, b.y + b.h);
        return r > x && t > y ? SDL_Rect{x, y, r - x, t - y} : SDL_Rect{0, 0, 0, 0};
    }
    // Where a frame of the same canvases and item counts differs from the one shown, in logical pixels;
    // false when the change is not that local (then the whole frame is drawn).
    bool changedArea(const render::RecordedFrame& a, const render::RecordedFrame& b, const Raster& k, SDL_Rect& out) const {
        if (a.screenSize != b.screenSize || a.canvases.size() != b.canvases.size()) return false;
        const float pixelScale = a.screenSize.x > 0 ? static_cast<float>(pixelW) / a.screenSize.x : 1;
        SDL_Rect area{0, 0, 0, 0};
        for (std::size_t c = 0; c < a.canvases.size(); ++c) {
            const render::CanvasDrawList& x = *a.canvases[c];
            const render::CanvasDrawList& y = *b.canvases[c];
            if (&x == &y) continue;
            if (x.items.size() != y.items.size()) return false;
            for (std::size_t i = 0; i < x.items.size(); ++i)
                if (!x.sameItem(y, i) && !samePixels(x.items[i], y.items[i], k))
                    area = unite(area, unite(reach(x.items[i], pixelScale), reach(y.items[i], pixelScale)));
        }
        // Past half the screen a whole redraw costs about the same.
        if (area.w <= 0 || static_cast<float>(area.w) * area.h > 0.5f * a.screenSize.x * a.screenSize.y) return false;
        out = area;
        return true;
    }

    // With `area`, only that part of the picture is drawn again (the target keeps the rest).
    void draw(const render::RecordedFrame& frame, std::uint64_t sceneSignature, const SDL_Rect* area = nullptr) {
        vec2 screen = frame.screenSize;
        if (screen != logical && screen.x > 0 && screen.y > 0) {
            logical = screen;
            SDL_RenderSetLogicalSize(renderer, static_cast<int>(screen.x), static_cast<int>(screen.y));
        }
        sh = logical.y;
        float pixelScale = logical.x > 0 ? static_cast<float>(pixelW) / logical.x : 1;
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        if (area) {
            // Clearing ignores the clip rect: fill the area instead.
            SDL_RenderSetClipRect(renderer, area);
            SDL_FRect f{static_cast<float>(area->x), static_cast<float>(area->y), static_cast<float>(area->w),
                        static_cast<float>(area->h)};
            SDL_RenderFillRectF(renderer, &f);
        } else {
            SDL_RenderClear(renderer);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        forgetGoneTargets();
        drawScene(frame, sceneSignature);
        for (auto& list : frame.canvases)
            for (auto& item : list->items) {
                if (area && meet(reach(item, pixelScale), *area).w == 0) continue;
                if (item.clipped) {
                    SDL_FRect c = toSdl(item.clip);
                    SDL_Rect ci{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                                static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
                    if (area) ci = meet(ci, *area);
                    SDL_RenderSetClipRect(renderer, &ci);
                } else {
                    SDL_RenderSetClipRect(renderer, area);
                }
                if (item.kind == render::ItemKind::Text) text(item, pixelScale);
                else image(item);
            }
        SDL_RenderSetClipRect(renderer, nullptr);
        overlay.draw(renderer);
    }
    DebugOverlay overlay;
};

namespace {
int g_sdlUsers = 0;

void sdlAcquire(bool video) {
    if (g_sdlUsers++ == 0) {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("window: SDL_ttf: ") + TTF_GetError());
        IMG_Init(IMG_INIT_PNG);
    }
    // Without a GPU, Mesa's software rasteriser spreads each frame over worker threads; for a screen of UI
    // quads the hand-overs cost more than they save (about 3.5 ms of CPU a frame against 1.5 ms on one
    // thread). A GPU driver ignores this, and a value already set is kept.
    if (video) setenv("LP_NUM_THREADS", "0", 0);
    if (video && !SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("window: no video device: ") + SDL_GetError());
}

void sdlRelease() {
    if (--g_sdlUsers > 0) return;
    IMG_Quit();
    TTF_Quit();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
} // namespace

Window::Window(WindowConfig config) : impl_(std::make_unique<Impl>()) {
    impl_->config = config;
    DebugOverlay::prepare();
    sdlAcquire(!config.offscreen);
    try {
        const Screen& s = screen();
        int w = config.width, h = config.height;
        if (w <= 0 || h <= 0) {
            // Half the screen size, smaller when the desktop cannot hold that.
            float scale = 0.5f;
            SDL_Rect usable{0, 0, 0, 0};
            if (!config.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
                scale = std::min({scale, static_cast<float>(usable.w) / s.width, static_cast<float>(usable.h) / s.height});
            w = std::max(1, static_cast<int>(std::lround(s.width * scale)));
            h = std::max(1, static_cast<int>(std::lround(s.height * scale)));
        }
        impl_->pixelW = w;
        impl_->pixelH = h;
        impl_->screenPerPixel = static_cast<float>(s.width) / static_cast<float>(w);
        // The scene's context comes first and SDL draws the UI in software: two GL contexts on one thread
        // would each leave the other's state behind.
        if (config.gl) {
            std::string why;
            impl_->gl = GlScene::create(app::dataPath() / "Resources" / "Shaders", why);
            if (!impl_->gl) log(LogLevel::Warning, "window: no OpenGL 3.3 (" + why + "): the UI is drawn alone");
        }
        if (config.offscreen) {
            impl_->target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!impl_->target) throw std::runtime_error(std::string("window: ") + SDL_GetError());
            impl_->renderer = SDL_CreateSoftwareRenderer(impl_->target);
            impl_->keepsPixels = true;
        } else {
            impl_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                             SDL_WINDOW_RESIZABLE);
            if (!impl_->window) throw std::runtime_error(std::string("window: ") + SDL_GetError());
            Uint32 flags = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
            if (impl_->gl) {
                flags |= SDL_RENDERER_SOFTWARE;
                // Else SDL presents the software surface through a GL renderer of its own.
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            }
            impl_->renderer = SDL_CreateRenderer(impl_->window, -1, flags);
            if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
            // SDL's software renderer draws into the window's own surface, which outlives a present; an
            // accelerated one's back buffer does not.
            SDL_RendererInfo info{};
            impl_->keepsPixels = impl_->renderer && SDL_GetRendererInfo(impl_->renderer, &info) == 0 &&
                                 (info.flags & SDL_RENDERER_SOFTWARE);
            impl_->x = XEventWatch(impl_->window);
        }
        if (!impl_->renderer) throw std::runtime_error(std::string("window: no renderer: ") + SDL_GetError());
    } catch (...) {
        impl_.reset();
        sdlRelease();
        throw;
    }
}

Window::~Window() {
    impl_.reset();
    sdlRelease();
}

void Window::present(const render::RecordedFrame& frame) {
    // A frame that would draw the pixels the window already shows (the same lists, or lists that differ by
    // less than its pixels and colour bytes show) is not drawn again. The frame on the window stays the
    // one compared against, so a slow change still shows once it amounts to a pixel.
    // The scene counts only where GL draws it; without GL the UI is all there is.
    const std::uint64_t scene = impl_->gl ? impl_->gl->signature(frame) : 0;
    SDL_Rect area{0, 0, 0, 0};
    bool partial = false;
    if (impl_->hasFrame && !impl_->stale && (!impl_->gl || impl_->sceneKept(scene)) && !impl_->overlay.active()) {
        if (frame.screenSize == impl_->last.screenSize && frame.canvases == impl_->last.canvases) return;
        // The frame shown had this screen size, so the renderer's scale is the one it was drawn at.
        Raster k;
        k.ps = frame.screenSize.x > 0 ? static_cast<float>(impl_->pixelW) / frame.screenSize.x : 1;
        k.sh = frame.screenSize.y;
        SDL_RenderGetScale(impl_->renderer, &k.sx, &k.sy);
        if (samePixels(frame, impl_->last, k)) return;
        // A target that keeps its pixels between presents redraws only what changed (a creeping bar, a
        // counting number).
        partial = impl_->keepsPixels && impl_->changedArea(frame, impl_->last, k, area);
    }
    // Only the UI half is kept: the scene is known by its signature and its kept pixels (a copy of the
    // meshes' vertices would cost more than drawing a small change).
    impl_->last.frameCount = frame.frameCount;
    impl_->last.screenSize = frame.screenSize;
    impl_->last.canvases = frame.canvases;
    impl_->hasFrame = true;
    impl_->stale = false;
    impl_->draw(frame, scene, partial ? &area : nullptr);
    ++impl_->draws;
    if (impl_->window) SDL_RenderPresent(impl_->renderer);
}

int Window::framesDrawn() const { return impl_->draws; }

std::string Window::name() const { return impl_->gl ? impl_->gl->name() : "sdl"; }

GraphicsDevice Window::graphicsDevice() const {
    GraphicsDevice d;
    d.name = name();
    if (auto* gl = impl_->gl.get()) {
        d.name = gl->renderer();
        d.type = "OpenGLCore";
        d.version = "OpenGL " + gl->version();
        d.vendor = gl->vendor();
    } else {
        d.type = "SDL renderer";
        d.version = "SDL";
    }
    return d;
}

bool Window::screenshot(const std::filesystem::path& file) {
    if (!impl_->hasFrame) {
        log(LogLevel::Warning, "window: no frame was drawn, so there is no screenshot");
        return false;
    }
    // An accelerated back buffer is undefined once presented: draw the last frame again and read it before
    // presenting. A software target still holds what was presented, parts redrawn included.
    const bool redraw = !impl_->keepsPixels;
    if (redraw) impl_->draw(impl_->last, impl_->sceneSignature);
    int w = impl_->pixelW, h = impl_->pixelH;
    if (impl_->window) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    bool ok = shot && SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) log(LogLevel::Warning, "window: cannot write the screenshot " + file.string() + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    if (impl_->window && redraw) SDL_RenderPresent(impl_->renderer);
    return ok;
}

vec2 Window::pixelSize() const { return {static_cast<float>(impl_->pixelW), static_cast<float>(impl_->pixelH)}; }

std::uint32_t Window::windowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

namespace {
// Scripted taps and keys still work: this is the test driver with the window's mouse and keys on top.
class WindowInputDriver : public TestInputDriver {
public:
    explicit WindowInputDriver(std::weak_ptr<Window> w) : window_(std::move(w)) {}
    void poll(InputFrame& frame) override {
        if (auto w = window_.lock()) w->pumpEvents();
        TestInputDriver::poll(frame);
        frame.mousePosition = mouse;
        frame.scrollWheel += wheel;
        wheel = 0;
        bool down = held || pressedSincePoll;
        pressedSincePoll = false;
        bool hasZero = std::any_of(frame.fingers.begin(), frame.fingers.end(), [](auto& f) { return f.id == 0; });
        if (down && !hasZero) frame.fingers.push_back({0, mouse});
    }
    std::weak_ptr<Window> window_;
    vec2 mouse{0};
    float wheel = 0;
    bool held = false, pressedSincePoll = false;
};

std::weak_ptr<WindowInputDriver> g_driver;
} // namespace

void Window::pumpEvents() {
    // An idle window on X gets nothing most frames, and SDL's pump still reads the socket four times: it
    // runs when X or SDL's queue may hold something, and at least every quarter second for SDL's timed
    // chores (the screensaver's heartbeat every 30 s, a focus change it holds back 200 ms).
    const auto now = std::chrono::steady_clock::now();
    if (impl_->x.watching() && now - impl_->pumped < std::chrono::milliseconds(250) &&
        !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && !impl_->x.mayHaveEvents())
        return;
    impl_->pumped = now;
    auto driver = g_driver.lock();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            if (Engine::exists()) Engine::current().requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && Engine::exists()) Engine::current().requestQuit();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                impl_->stale = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 && e.window.data2 > 0) {
                impl_->pixelW = e.window.data1;
                impl_->pixelH = e.window.data2;
                if (Engine::exists())
                    ui::setScreenSize({std::round(e.window.data1 * impl_->screenPerPixel), std::round(e.window.data2 * impl_->screenPerPixel)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (driver) driver->mouse = {static_cast<float>(e.motion.x), impl_->logical.y - static_cast<float>(e.motion.y)};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (driver && e.button.button == SDL_BUTTON_LEFT) {
                driver->mouse = {static_cast<float>(e.button.x), impl_->logical.y - static_cast<float>(e.button.y)};
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down) driver->pressedSincePoll = true;
                driver->held = down;
            }
            break;
        case SDL_MOUSEWHEEL:
            if (driver) driver->wheel += e.wheel.preciseY * 0.1f; // a notch reads 0.1 on the wheel axis
            break;
        case SDL_KEYDOWN:
            if (driver && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) driver->keyPress(Key::Escape);
            break;
        default: break;
        }
    }
}

std::shared_ptr<Window> open(WindowConfig config) {
    auto w = std::make_shared<Window>(config);
    render::renderSystem().setBackend(render::Backend::Window, w);
    setGraphicsDevice(w->graphicsDevice());
    if (!config.offscreen) {
        auto driver = std::make_shared<WindowInputDriver>(w);
        g_driver = driver;
        inputSystem().setDriver(driver);
    }
    return w;
}

} // namespace engine::window
