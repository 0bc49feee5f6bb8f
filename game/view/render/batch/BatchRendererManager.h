#pragma once
// The batch renderer's front: the drawing group and the registry of draw-group keys
// (BatchRendererManager), the one renderer of base draw and culling data (BRD_Base), batch metadata
// (BrgHelper). Set up once before the first scene and kept for the run.
#include "game/view/render/batch/BatchRendererTypes.h"

#include "engine/jobs/Jobs.h"
#include "engine/object/Object.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Mesh;
class Material;
namespace render {
class DrawGroup;
struct CullingContext;
struct CullingOutput;
} // namespace render
} // namespace engine

namespace Nerith::Engine::BatchRenderer {

template <class TCustomDrawData, class TCullingData> class RendererInstance;
using BaseRendererInstance = RendererInstance<BaseDrawData, BaseCullingData>;

class BatchRendererManager {
public:
    static constexpr int kMaxDrawGroupKeyCount = 3000;
    static void Initialize();
    static bool IsInitialized();
    // The key's index, registering it when new; the 3001st key raises "DrawGroupKey count exceeds the limit.".
    static int GetDrawGroupKeyIndex(const DrawGroupKey& key);
    static engine::JobHandle OnPerformCulling(engine::render::DrawGroup& group, const engine::render::CullingContext& ctx,
                                              engine::render::CullingOutput& out);
    // Null before Initialize.
    static engine::render::DrawGroup* Group();
    static const DrawGroupKey& KeyAt(int index);
    static int KeyCount();
    static std::span<const DrawGroupKey> KeyArray();
};

class BRD_Base {
public:
    static constexpr int kMaxInstanceCount = 10000, kMaxSubMeshCount = 5, kInstanceGpuDataSize = 96,
                         kMaxDrawCommandCount = 2000, kMaxDrawObjectListCount = 300, kCullingBatchCount = 200;
    static void Init();
    // Logs "Mesh is null" and gives null without a mesh. Every culling field is written: the mesh's bounds,
    // hidden until its owner shows it, level 0 and not last until the owner says otherwise.
    static std::shared_ptr<BaseRendererInstance> AddRendererInstance(engine::Ref<engine::Mesh> mesh,
                                                                     std::span<const engine::Ref<engine::Material>> materials,
                                                                     const FilterSettings& filterSettings);
    static void RemoveRendererInstance(BaseRendererInstance* instance);
    static void SetRendererInstanceDirty(BaseRendererInstance* instance, std::optional<bool> isNegativeScale = std::nullopt);
    static engine::JobHandle OnPerformCulling(engine::render::DrawGroup& group, const engine::render::CullingContext& ctx,
                                              engine::render::CullingOutput& out);
    static void OnSetGpuData(DrawCommand& drawCommand, std::span<std::byte> gpuDataView,
                             std::optional<int> batchMetadataIndex);
    static std::uint8_t CurrentLodLevel();
    static void SetCurrentLodLevel(std::uint8_t level);
    // The shader property of the per-instance object-to-world matrix.
    static int ObjectToWorldId();
    // Visible objects of the last pass (all views), for the status line.
    static int LastVisibleCount();
};

// Three float 4-vectors per object: the top three rows of the matrix (index 0) or of its inverse (index 1),
// column by column; any other index raises.
struct SetGpuDataJob {
    DrawCommand Command;
    std::optional<int> BatchMetadataIndex;
    std::span<engine::vec4> GpuDataView;
    std::span<const std::int32_t> DrawObjectListArray;
    const BaseDrawData* CustomDrawDataArrayPtr = nullptr;
    void Execute() const;
};

// The visibility test over slots [begin, end).
struct CullingJob {
    std::uint8_t CurrentLodLevel = 0;
    int BatchCount = 200;
    int InstanceCount = 0;
    CullingPlane Planes[6];
    int PlaneCount = 0;
    std::int32_t AabbAcceleratedData[18] = {};
    const BaseCullingData* CullingData = nullptr;
    bool* RendererVisibility = nullptr;
    void Execute(int begin, int end) const;
};

// The pass's commands, ranges and visible indices from the visibility flags.
struct DrawCommandJob {
    bool UseConstantBuffer = false;
    int DrawCommandCount = 0;
    engine::render::CullingOutput* OutputDrawCommands = nullptr;
    const DrawGroupKey* DrawGroupKeyArray = nullptr;
    const DrawCommand* DrawCommandData = nullptr;
    const bool* RendererVisibility = nullptr;
    const std::int32_t* DrawObjectListArray = nullptr;
    void Execute() const;
};

struct BrgHelper {
    static std::vector<engine::render::MetadataValue> CreateMetadataValues(std::span<const int> nameIDs,
                                                                           std::span<const int> metadataSize,
                                                                           int drawObjectCount);
    static engine::render::MetadataValue CreateMetadataValue(int nameID, std::uint32_t gpuOffset, bool isPerInstance);
};

// "render: <back end>, <k> keys, <i> instances, <c> draw commands, <v> visible" (visible over the last
// frame's camera passes).
std::string RenderStatusLine();

} // namespace Nerith::Engine::BatchRenderer
