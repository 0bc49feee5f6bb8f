#pragma once
// The 3D half of the window back end: an OpenGL 3.3 core context on EGL without a surface (the same with or
// without a window, and under Xvfb), which draws each frame's camera passes (mesh renderers and draw groups)
// into its own framebuffer and hands back the pixels; the window lays its UI over them. Shaders come from Resources/Shaders (GLSL 330,
// listed in Shaders.json); each compiles once, and one that fails logs the driver's text and its objects are
// skipped. Compiled with the keyword INSTANCED, a shader may declare properties as vertex attributes of their
// own names ("in mat4 _ObjectToWorld;", "in float _IsAnim;"): renderers drawn alike then share one draw, each
// renderer's values read per instance.
#include "engine/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::window {

class GlScene {
public:
    // Null, with the reason, when there is no GL 3.3 core context to be had.
    static std::unique_ptr<GlScene> create(const std::filesystem::path& shaderDir, std::string& why);
    ~GlScene();
    GlScene(const GlScene&) = delete;
    GlScene& operator=(const GlScene&) = delete;

    // "gl <version> <renderer>".
    const std::string& name() const { return name_; }
    // The driver's own strings: GL_VERSION, GL_VENDOR and GL_RENDERER.
    const std::string& version() const { return version_; }
    const std::string& vendor() const { return vendor_; }
    const std::string& renderer() const { return renderer_; }
    // True when a frame holds something this draws.
    static bool hasScene(const render::RecordedFrame& frame);
    // What the frame's scene pixels depend on: its passes and cameras, the meshes and materials as they stand
    // now, the draw groups' buffers and the global shader values. Two frames with the same signature draw
    // the same scene and the same texture cameras' pictures.
    std::uint64_t signature(const render::RecordedFrame& frame);
    // Draws the frame's passes at the given size; rgba is bottom row first, 4 bytes a pixel. False when the
    // frame has nothing to draw (the pixels are left as they were).
    bool draw(const render::RecordedFrame& frame, int width, int height, std::vector<std::uint8_t>& rgba);
    // Draws each camera pass with a target texture into a framebuffer of that texture's size (clearing as
    // the camera says) and reads the pixels back into the texture's contents. A texture not created is
    // skipped; the framebuffer of one released or gone is freed, of one resized remade.
    void drawTargets(const render::RecordedFrame& frame);
    // Framebuffers held for render textures.
    int targetFramebuffers() const;
    // What a mesh draw's vertex program puts out for each vertex in order (clip space under viewProjection),
    // read back without drawing; empty when there is no program or mesh. Checks shaders against the CPU.
    std::vector<vec4> vertexPositions(const render::MeshDraw& m, const mat4& viewProjection);
    // Draw calls of the last drawn frame.
    int lastDrawCalls() const { return drawCalls_; }
    // Of the last drawn frame: instanced draws of mesh renderers, and the renderers they drew. Renderers
    // drawn alike (the same mesh and instancing material, equal values in everything the program does not
    // read per instance) go in one draw, their own values as per-instance attributes.
    int lastInstancedDraws() const { return instancedDraws_; }
    int lastInstancedRenderers() const { return instancedRenderers_; }

    struct Impl;

private:
    struct Lights;
    GlScene() = default;
    static Lights lightsNow();
    void drawCamera(const render::RecordedFrame& frame, const render::CameraPass& cam, const Lights& lights);
    void drawMesh(const render::MeshDraw& m, const mat4& viewProjection, const Lights& lights);
    // The frame's mesh draws at these indices; inOrder batches only neighbours (blending).
    void drawMeshes(const render::RecordedFrame& frame, const int* indices, std::size_t count,
                    const mat4& viewProjection, const Lights& lights, bool inOrder);
    void drawGroupPass(const render::GroupPass& pass, const Lights& lights);
    std::unique_ptr<Impl> impl_;
    // A texture as last signed: a re-upload or another texture under the id shows as a difference.
    struct TextureSeen {
        int property = 0;
        const void* texture = nullptr;
        int id = 0, uploads = 0;
        bool operator==(const TextureSeen&) const = default;
    };
    // What one mesh draw signs by, laid out without padding so equal draws compare equal byte for byte.
    struct DrawKey {
        std::uint64_t mesh = 0, material = 0, textures = 0, values = 0;
        mat4 localToWorld{1.f};
        int meshId = 0, layer = 0, renderQueue = 0, instancing = 0;
    };
    static_assert(sizeof(DrawKey) == 4 * 8 + sizeof(mat4) + 4 * 4);
    struct MeshContent {
        int id = 0;
        std::uint32_t changes = 0;
        std::uint64_t hash = 0;
        bool hashed = false;
        // The draw's textures and their part of the signature, kept while they read the same.
        std::vector<TextureSeen> textures;
        std::uint64_t texturesHash = 0;
        bool texturesSigned = false;
        DrawKey draw;
        std::uint64_t drawHash = 0;
        bool drawSigned = false;
        // The draw's material as signed, and where its part lies in materialContents_.
        const Material* material = nullptr;
        std::size_t materialAt = 0;
    };
    std::vector<MeshContent> meshContents_;
    static TextureSeen seenOf(int property, const Texture2D* tex);
    static bool sameTextures(const ShaderProperties& v, const std::vector<TextureSeen>& seen);
    static void takeTextures(const ShaderProperties& v, std::vector<TextureSeen>& seen);
    struct MaterialContent {
        const Material* material = nullptr;
        int id = 0;
        std::uint32_t changes = 0;
        std::uint64_t hash = 0;
        bool hashed = false;
        // The fields without a count and the textures, as signed into own; equal ones sign as own again.
        std::string shader;
        int renderQueue = 0;
        vec4 textureTransform{0};
        std::vector<TextureSeen> textures;
        std::uint64_t own = 0;
        bool ownSigned = false;
        std::uint64_t checkedAt = 0;   // the keep check that last found it as signed
    };
    std::vector<MaterialContent> materialContents_;
    struct SignedMaterial {
        const Material* material;
        std::uint64_t own;
        std::size_t at;
    };
    std::vector<SignedMaterial> signedMaterials_;   // this signing's, by first use
    static bool sameMaterial(const Material& m, const MaterialContent& c);
    // The last signing, kept while its frame's scene version, the global values' count and every material
    // and texture it read hold.
    bool signatureHolds(const render::RecordedFrame& frame);
    std::uint64_t signed_ = 0, signedVersion_ = 0, signedGlobals_ = 0, keepChecks_ = 0;
    std::vector<TextureSeen> globalTextures_;
    std::vector<bool> targetsCreated_;
    std::string name_, version_, vendor_, renderer_;
    int drawCalls_ = 0, instancedDraws_ = 0, instancedRenderers_ = 0;
};

} // namespace engine::window
