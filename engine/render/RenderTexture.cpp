/*
 * Creating sets a flag and steps a process-wide count, and releasing undoes both; the flag keeps
 * repeated calls from counting twice, so the count matches the textures created at the moment.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
int g_live = 0;

const char* formatName(RenderTextureFormat f) {
    switch (f) {
    case RenderTextureFormat::ARGB32: return "ARGB32";
    case RenderTextureFormat::RGBAHalf: return "RGBAHalf";
    case RenderTextureFormat::Depth: return "Depth";
    }
    return "ARGB32";
}
} // namespace

RenderTexture::RenderTexture(int w, int h, int depth, RenderTextureFormat f) : depthBits_(depth), renderFormat_(f) {
    width = w;
    height = h;
    format = formatName(f);
}

// Without this call a texture destroyed while created would stay in the live count; after an
// earlier release() it changes nothing.
RenderTexture::~RenderTexture() { release(); }

bool RenderTexture::create() {
    if (created_) return true;
    if (width <= 0 || height <= 0) {
        logWarning("RenderTexture " + name + ": cannot create a texture of " + std::to_string(width) + " x " +
                   std::to_string(height));
        return false;
    }
    created_ = true;
    ++g_live;
    return true;
}

void RenderTexture::release() {
    if (!created_) return;
    created_ = false;
    --g_live;
}

int RenderTexture::liveCount() { return g_live; }

} // namespace engine
