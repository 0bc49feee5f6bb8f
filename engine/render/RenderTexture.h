#pragma once
// A texture a camera draws into and a raw image shows: a size, a depth buffer and a colour format. Its GPU
// side exists between create() and release() (release runs on destruction too); the live count says how
// many exist now, so a page that leaks one is seen.
#include "engine/assets/AssetTypes.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, RGBAHalf, Depth };

class RenderTexture : public Texture2D {
public:
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int depthBits() const { return depthBits_; }
    RenderTextureFormat renderFormat() const { return renderFormat_; }
    // Makes the GPU side (once); false for a size of 0 or less.
    bool create();
    void release();
    bool isCreated() const { return created_; }
    // Render textures created and not released, in this process.
    static int liveCount();

private:
    int depthBits_ = 0;
    RenderTextureFormat renderFormat_ = RenderTextureFormat::ARGB32;
    bool created_ = false;
};

} // namespace engine
