/*
 * Turns the draw lists of the debug GUI into SDL triangles, with one SDL_RenderGeometry call for
 * each clipped command. The font atlas becomes a texture on the first draw that has vertices to
 * show, and that texture is kept until release. active and draw apply the same test to the draw
 * data, so a pass without vertices draws nothing and does not create the texture. Without
 * HH_DEBUG_BUILD the methods are empty stubs and active reports false.
 */
#include "engine/window/DebugOverlay.h"

#ifdef HH_DEBUG_BUILD
#include "engine/debug/DebugGui.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <vector>

namespace engine::window {

DebugOverlay::~DebugOverlay() { release(); }

void DebugOverlay::release() {
    // Nulling the pointer lets the destructor follow an explicit release without destroying twice,
    // and makes a later draw upload the atlas again.
    if (font_) SDL_DestroyTexture(font_);
    font_ = nullptr;
}

void DebugOverlay::prepare() {
    debug::DebugGui::instance().setFontFile("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 16);
}

bool DebugOverlay::active() const {
    const ImDrawData* data = debug::DebugGui::instance().drawData();
    return data && data->Valid && data->TotalVtxCount > 0;
}

void DebugOverlay::draw(SDL_Renderer* renderer) {
    ImDrawData* data = debug::DebugGui::instance().drawData();
    if (!data || !data->Valid || data->TotalVtxCount == 0) return;
    if (!font_) {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        debug::DebugGui::instance().fontPixels(&pixels, &w, &h);
        font_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!font_) return;
        // The pitch is in bytes: a row of 512 texels takes 2048.
        SDL_UpdateTexture(font_, nullptr, pixels, w * 4);
        SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
    }
    std::vector<SDL_Vertex> vertices;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        vertices.resize(static_cast<std::size_t>(list->VtxBuffer.Size));
        for (int i = 0; i < list->VtxBuffer.Size; ++i) {
            const ImDrawVert& v = list->VtxBuffer[i];
            vertices[i].position = {v.pos.x, v.pos.y};
            vertices[i].tex_coord = {v.uv.x, v.uv.y};
            // Red sits in the lowest byte: 0x80ff0000 unpacks to red 0, green 0, blue 255, alpha
            // 128.
            vertices[i].color = {static_cast<Uint8>(v.col & 0xff), static_cast<Uint8>((v.col >> 8) & 0xff),
                                 static_cast<Uint8>((v.col >> 16) & 0xff), static_cast<Uint8>((v.col >> 24) & 0xff)};
        }
        std::vector<int> indices;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            // ClipRect holds two corners while SDL wants a size: (10, 20, 110, 70) becomes 100 by
            // 50 at (10, 20).
            const SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                                static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                                static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer, &clip);
            indices.assign(list->IdxBuffer.Data + cmd.IdxOffset, list->IdxBuffer.Data + cmd.IdxOffset + cmd.ElemCount);
            // The indices count from the command's own first vertex, but SDL is handed the whole
            // list's vertices.
            for (int& i : indices) i += static_cast<int>(cmd.VtxOffset);
            SDL_RenderGeometry(renderer, font_, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
    }
    // Lifts the last command's clip, which would otherwise cut off whatever this renderer draws
    // next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

} // namespace engine::window
#else
namespace engine::window {
DebugOverlay::~DebugOverlay() = default;
void DebugOverlay::release() {}
void DebugOverlay::prepare() {}
bool DebugOverlay::active() const { return false; }
void DebugOverlay::draw(SDL_Renderer*) {}
} // namespace engine::window
#endif
