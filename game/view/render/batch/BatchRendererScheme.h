#pragma once
// Storage and batching of the batch renderer: instance slots with their draw and culling data, up to
// _maxSubMeshCount keyed sub-mesh slots each, draw commands cutting each key's instances into runs with a
// slice of one GPU buffer each, a CPU mirror of that buffer and dirty tracking down to byte ranges.
// One set of state per record pair and engine.
#include "game/view/render/batch/BatchRendererTypes.h"

#include "engine/object/Object.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class Mesh;
class Material;
namespace render {
class GraphicsBuffer;
}
} // namespace engine

namespace Nerith::Engine::BatchRenderer {

template <class TCustomDrawData, class TCullingData> class BatchRendererScheme;

// The handle a client holds for one registered mesh instance.
template <class TCustomDrawData, class TCullingData> class RendererInstance {
public:
    std::optional<std::int32_t> _instanceIndex;
    MeshId BatchMeshID = 0;
    MaterialId BatchMaterialID_0 = 0, BatchMaterialID_1 = 0, BatchMaterialID_2 = 0;
    bool IsNegativeScale = false;

    TCustomDrawData& GetCustomDrawData();
    TCullingData& GetCullingData();
    DrawSubMesh& GetDrawObjectInfo(int subMeshIndex);
    // Sub-mesh 0 to 2; another index raises "Invalid index.".
    void SetBatchMaterialID(int index, MaterialId id);
    void Dispose();
};

using SetGpuDataDelegate = void (*)(DrawCommand& drawCommand, std::span<std::byte> gpuDataView,
                                    std::optional<int> batchMetadataIndex);

template <class TCustomDrawData, class TCullingData> class BatchRendererScheme {
public:
    using Instance = RendererInstance<TCustomDrawData, TCullingData>;

    static void Init(int maxInstanceCount, int maxSubMeshCount, int instanceGpuDataSize, int maxDrawCommandCount,
                     int maxDrawObjectListCount, std::span<const int> batchMetadataNameIds,
                     std::span<const int> batchMetadataSize, SetGpuDataDelegate setGpuDataFun);
    static bool IsReady();
    // Raises "Instance count exceeds the limit." when full, and "Invalid index." (naming the mesh) for more
    // than three materials, before a slot is taken.
    static std::shared_ptr<Instance> AddRendererInstance(engine::Ref<engine::Mesh> mesh, std::span<const engine::Ref<engine::Material>> materials,
                                         const FilterSettings& filterSettings);
    static void RemoveRendererInstance(Instance* rendererInstance);
    static void SetRendererInstanceDirty(int instanceIndex, std::optional<bool> isNegativeScale = std::nullopt);
    static void RebuildDrawCommand();
    static void UpdateGpuBuffer();
    static void UpdateGpuBuffer(std::vector<int>& drawCommandIndexWriteGroup);

    static TCustomDrawData& GetCustomDrawData(int dataIndex);
    static TCullingData& GetCullingData(int dataIndex);
    static DrawSubMesh& GetDrawObjectInfo(int dataIndex, int subMeshIndex);
    static DrawCommand& GetDrawCommand(int drawCommandIndex);
    static bool _useConstantBuffer();

    // Read by the passes and tests.
    static int InstanceCount();
    static int MaxValidInstanceIndex();
    static int MinNullInstanceIndex();
    static int DrawCommandCount();
    static int MaxSubMeshCount();
    static int CommandCapacity();
    static std::size_t GraphicsBufferSize();
    static std::span<const TCullingData> CullingDataArray();
    static std::span<bool> RendererVisibility();
    static std::span<const DrawCommand> DrawCommands();
    static std::span<const std::int32_t> DrawObjectListArray();
    static std::span<const TCustomDrawData> CustomDrawDataArray();
    static std::span<const std::byte> CpuBuffer();
    static engine::render::GraphicsBuffer& Buffer();
    // The runs of the last UpdateGpuBuffer, for tests.
    static const std::vector<std::vector<int>>& LastRuns();
};

} // namespace Nerith::Engine::BatchRenderer
