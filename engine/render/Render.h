#pragma once
// The render back end of an engine. Off (the default) visits nothing: no draw list is built and the render
// step costs nothing. Recording keeps each rendered frame's draw lists (tests). Window hands them to a
// presenter, the SDL window, which lives in its own library.
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/scene/TransformChain.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
class Camera;
}

namespace engine::render {

enum class Backend { Off, Recording, Window };

struct Presenter {
    virtual ~Presenter() = default;
    virtual void present(const RecordedFrame& frame) = 0;
    // How the frames are drawn, for status lines ("sdl", "gl <version> <renderer>").
    virtual std::string name() const { return "window"; }
};

class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    Backend backend() const { return backend_; }
    // Window needs a presenter; Recording and Window keep the last frame.
    void setBackend(Backend b, std::shared_ptr<Presenter> presenter = nullptr);
    // The presenter's name with the Window back end, else "off" or "recording".
    std::string backendName() const;
    bool drawing() const { return backend_ != Backend::Off; }
    // Off draws nothing; app::renderFrameInterval n > 1 renders only on frames where frameCount % n == 0.
    bool rendersThisFrame() const;

    // The UI's lists for this frame, set at the layout point.
    void setCanvasLists(std::vector<std::shared_ptr<const CanvasDrawList>> lists) { pending_ = std::move(lists); }
    std::vector<std::shared_ptr<const CanvasDrawList>>& canvasLists() { return pending_; }
    // Callbacks around each frame's rendering of the cameras (every back end but Off, on rendered frames
    // only), in the order added; the handle removes its callback.
    StepHandle onBeginFrameRendering(std::function<void()> fn);
    StepHandle onEndFrameRendering(std::function<void()> fn);

    // Enabled mesh renderers (kept by the renderers themselves).
    void addRenderer(MeshRenderer* r);
    void removeRenderer(MeshRenderer* r);
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }

    // Draw groups (kept by the groups themselves); each one's callback runs once per camera pass.
    void addDrawGroup(DrawGroup* g);
    void removeDrawGroup(DrawGroup* g);
    const std::vector<DrawGroup*>& drawGroups() const { return groups_; }
    // A GPU buffer write, kept in the frame being recorded.
    void noteUpload(const BufferUpload& u) { uploads_.push_back(u); }
    // Enabled cameras in pass order: by depth, ties in enable order.
    static std::vector<Camera*> passCameras();

    const RecordedFrame& lastFrame() const { return last_; }
    int framesRendered() const { return rendered_; }

private:
    struct Callback {
        int id;
        std::function<void()> fn;
    };
    void render();
    void recordMeshes();
    bool meshesHold(std::uint64_t structure, std::uint64_t names) const;
    static void collectPassCameras(std::vector<Camera*>& cams);
    void cullMeshes(const std::vector<Camera*>& cams);
    void runGroupPasses(const std::vector<Camera*>& cams);
    StepHandle addCallback(std::vector<Callback>& list, std::function<void()> fn);
    static void run(const std::vector<Callback>& list);
    std::vector<Callback> begin_, end_;
    int nextCallbackId_ = 1;
    std::vector<MeshRenderer*> renderers_;
    std::uint64_t renderersVersion_ = 1;   // moves with every add and remove
    // Whether each renderer is alive on an active object, and the filter a plain renderer takes its mesh from,
    // parallel to renderers_: found again when the world's structure version moves (objects destroyed or
    // activated, components added or removed, behaviours enabled).
    struct RendererLook {
        const MeshRenderer* renderer = nullptr;
        bool live = false;
        bool ownMesh = false;   // a renderer type with a mesh of its own: asked each frame
        const MeshFilter* filter = nullptr;
    };
    std::vector<RendererLook> looks_;
    std::uint64_t looksAt_ = 0;
    // Who made each of last_.meshes, and its mesh's change count then; and the mesh bounds its world bounds
    // were made from, with its world matrix (bounded: both hold).
    struct MeshSlot {
        const MeshRenderer* renderer = nullptr;
        int rendererId = 0, meshId = 0;
        std::uint32_t changes = 0;
        bool bounded = false;
        Bounds meshBounds;
        // The material and property block the draw's keywords and values were copied from, with their change
        // counts then (valued: all four hold).
        const Material* material = nullptr;
        int materialId = 0;
        std::uint32_t materialChanges = 0, blockChanges = 0;
        bool valued = false;
        // The name writes and structure version the draw's path was last found current at: while neither
        // moved, it still is.
        std::uint64_t pathNames = 0, pathStructure = 0;
        // The renderer's transform chain when its world matrix was read (placed: it could be kept): while it
        // holds, the matrix reads the same.
        TransformChain chain;
        bool placed = false;
    };
    std::vector<MeshSlot> meshSlots_;
    // What the draws were last refreshed at (kept: they were): while all of it and every draw's own inputs
    // hold, the draws stand as recorded and last_.sceneVersion stays.
    bool meshesKept_ = false;
    std::uint64_t keptNames_ = 0, keptRenderers_ = 0;
    // Set by recordMeshes when any draw's culling inputs (its layer, queue or world bounds, by its place in
    // the frame) or the number of draws differ from the last rendered frame's: a pass whose camera's are as
    // they were keeps its draw list.
    bool cullInputsMoved_ = true;
    // What each pass was culled with: the camera, its mask, its view-projection and its view direction.
    struct PassInputs {
        const Camera* camera = nullptr;
        int cameraId = 0;
        std::uint32_t cullingMask = 0;
        mat4 viewProjection{1.f};
        vec3 forward{0};
        bool valid = false;
        // The camera's view stamp and plain fields the pass was made from: while they and the draws hold,
        // the whole pass does.
        std::uint64_t viewStamp = 0;
        const RenderTexture* target = nullptr;
        int targetId = 0, clearFlags = 0;
        Color background{0, 0, 0, 0};
    };
    std::vector<PassInputs> passInputs_;
    // Parallel to the passes: the camera, name writes and structure version each pass's camera path was last
    // found current at.
    struct PassPath {
        const Camera* camera = nullptr;
        int cameraId = 0;
        std::uint64_t names = 0, structure = 0;
    };
    std::vector<PassPath> passPaths_;
    std::vector<PassPath> targetPaths_;   // the same for last_.targets
    std::vector<Camera*> cams_;      // this frame's pass cameras, kept for its storage
    std::vector<int> translucent_;   // a pass's translucent draws while they are sorted
    std::vector<DrawGroup*> groups_;
    std::vector<BufferUpload> uploads_;
    Backend backend_ = Backend::Off;
    std::shared_ptr<Presenter> presenter_;
    std::vector<std::shared_ptr<const CanvasDrawList>> pending_;
    RecordedFrame last_;
    int rendered_ = 0;
    StepHandle hook_;
};

RenderSystem& renderSystem();
// The render state when it exists; null means Off.
RenderSystem* findRenderSystem();

} // namespace engine::render
