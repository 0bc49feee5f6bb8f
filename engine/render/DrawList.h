#pragma once
// What a canvas draws, in draw order, in screen pixels (origin bottom-left): the list the UI builds at the
// layout point and the back ends draw. Plain data, so a recorded frame can be kept and compared.
#include "engine/assets/AssetTypes.h"
#include "engine/math/MathData.h"
#include "engine/object/Object.h"
#include "engine/render/DrawGroupTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

enum class ItemKind { Image, RawImage, Text };

struct GlyphQuad {
    char32_t code = 0;
    // The character's box on screen: its advance by its line's height, unturned, about its centre on screen.
    Rect rect;
    float angle = 0;  // degrees counterclockwise the box turns about its centre, with the text's transform
    float size = 0;   // font size in screen pixels
    Color color;
    bool bold = false, italic = false;
};

struct TextRun {
    std::string text;   // as given, tags included
    const Object* font = nullptr;
    float size = 0;     // applied size, canvas units
    Color color;
    int alignment = 0;  // TextAlign
    bool richText = true;
    std::vector<GlyphQuad> glyphs;   // visible characters only
};

struct DrawItem {
    ItemKind kind = ItemKind::Image;
    std::string path;   // the object's path from its scene root
    Rect rect;          // on screen
    Color color;        // canvas groups' alpha applied
    Ref<Sprite> sprite;
    Ref<Texture2D> texture;   // the sprite's, or a raw image's
    Rect uv{0, 0, 1, 1};      // in the texture, 0..1, origin bottom-left
    vec4 border{0};           // nine-slice borders in screen pixels (left, bottom, right, top)
    int imageType = 0;        // ImageType
    int fillMethod = 0;       // FillMethod
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    TextRun text;             // kind Text
    bool clipped = false;
    Rect clip;                // with clipped: the masks' rect on screen
};

struct CanvasDrawList {
    std::string canvasPath;
    int sortingOrder = 0;
    std::vector<DrawItem> items;
    // Parallel to items when the UI made the list (else empty): a number from one counter, given to an item
    // when it is made and kept by copies of the list. Two items with the same number hold the same values,
    // so a presenter comparing frames reads a few words instead of the items.
    std::vector<std::uint64_t> made;
    // Whether items[i] here and other.items[i] are one item by their numbers (false: unknown).
    bool sameItem(const CanvasDrawList& other, std::size_t i) const {
        return made.size() == items.size() && other.made.size() == other.items.size() && made[i] != 0 && made[i] == other.made[i];
    }
};
// A number never given before in this process, for a newly made draw item.
std::uint64_t newItemNumber();

// One mesh renderer's draw in a frame: what its mesh held when the frame was rendered.
struct MeshDraw {
    std::string path;   // the renderer's object path
    const Mesh* mesh = nullptr;
    // For the back end: null once the mesh or the first shared material is gone.
    Ref<Mesh> meshRef;
    Ref<Material> materialRef;
    std::string meshName, material;   // the first shared material's name
    int layer = 0;
    int renderQueue = 2000;   // the material's; kTranslucentQueue and above blend over the opaque scene
    mat4 localToWorld{1.f};
    int vertexCount = 0, indexCount = 0;
    Bounds bounds;      // world space
    std::vector<vec3> vertices;   // a copy, so a later frame's refill does not change what was recorded
    // The material's keywords and instancing, and its values with the renderer's property block laid over.
    std::vector<std::string> keywords;
    bool instancing = false;
    ShaderProperties values;
    // A hash of the keywords and of the values but their textures, made when they were copied (0: not made):
    // a back end signs a draw by it instead of reading them again.
    std::uint64_t valuesHash = 0;
};

// A camera that drew into a texture this frame: the texture, its size, and the camera's object.
struct TargetDraw {
    Ref<RenderTexture> texture;
    int width = 0, height = 0;
    std::string camera;
};

// What one camera draws of the frame's mesh renderers: those whose layer is in its culling mask and whose
// bounds meet its frustum, opaque ones first in enable order, then translucent ones back to front.
struct CameraPass {
    std::string camera;   // the camera's object path
    Ref<RenderTexture> target;   // set: it draws into this texture, not onto the screen
    int viewIndex = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    mat4 viewProjection{1.f};
    Rect pixelRect;
    std::vector<int> meshes;   // indices into RecordedFrame::meshes
    int opaqueCount = 0;       // the first opaqueCount of them are opaque
    // What it clears first (a texture's camera: the back end honours these), and to which colour.
    bool clearColor = true, clearDepth = true;
    Color background{0, 0, 0, 0};
};

struct RecordedFrame {
    int frameCount = 0;
    vec2 screenSize{0};
    // Canvases in draw order; an unchanged canvas keeps the same list object from frame to frame.
    std::vector<std::shared_ptr<const CanvasDrawList>> canvases;
    // Mesh renderers on active objects whose mesh holds vertices, in enable order.
    std::vector<MeshDraw> meshes;
    // One pass per enabled camera, by depth.
    std::vector<CameraPass> cameraPasses;
    // Each draw group's pass for each camera (cameras by depth), and the GPU buffer bytes written.
    std::vector<GroupPass> groupPasses;
    std::vector<BufferUpload> uploads;
    // The cameras with a target texture, in pass order (before the screen's); their passes carry the target.
    std::vector<TargetDraw> targets;
    // Moves whenever the scene recorded here (draws, passes, targets) may read otherwise than the frame before,
    // or a draw's mesh or material counted a change; never the same for two render states. 0: unknown.
    std::uint64_t sceneVersion = 0;

    // Every item in draw order.
    std::vector<const DrawItem*> items() const;
    // The first item whose path ends with the given path ("Bg", "TopInfoPage/Frame"); null when none.
    const DrawItem* find(std::string_view pathSuffix) const;
    // The first mesh draw whose renderer path ends with the given path; null when none.
    const MeshDraw* findMesh(std::string_view pathSuffix) const;
    // Something drawn onto the screen: a draw-group pass or a camera's mesh renderers, not a texture's.
    bool drawsScene() const;
    // Whether the camera pass draws the mesh whose renderer path ends with the given path.
    bool passDraws(const CameraPass& pass, std::string_view pathSuffix) const;
};

} // namespace engine::render
