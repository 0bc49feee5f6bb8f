#pragma once
// The records of the batch renderer: draw-group keys, sub-mesh slots, per-instance draw and culling data.
#include "engine/render/DrawGroupTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Nerith::Engine::BatchRenderer {

using engine::render::BatchId;
using engine::render::CullingPlane;
using engine::render::FilterSettings;
using engine::render::MaterialId;
using engine::render::MeshId;

// What one draw command can draw.
struct DrawGroupKey {
    std::int32_t SubMeshIndex = 0;
    MaterialId BatchMaterialID = 0;
    MeshId BatchMeshID = 0;
    engine::render::FilterSettings FilterSettings;
    bool IsNegativeScale = false;
    bool operator==(const DrawGroupKey&) const = default;
};

struct DrawGroupKeyHash {
    std::size_t operator()(const DrawGroupKey& k) const noexcept;
};

// One instance's sub-mesh slot: its key (-1 unused) and the command drawing it (-1 none).
struct DrawSubMesh {
    std::int32_t GroupKeyIndex = -1;
    std::int32_t DrawCommandIndex = -1;
    bool IsDrawCommandValid() const { return DrawCommandIndex >= 0; }
};

struct BaseDrawData {
    engine::mat4 ObjectToWorld{1.f};
};

// A world box as its two corners.
struct MinMaxAABB {
    engine::vec3 Min{0}, Max{0};
};

struct BaseCullingData {
    std::uint8_t LodLevel = 0;
    bool IsLastLod = false;
    bool IsVisible = false;
    bool IsCulling = false;
    engine::Bounds MeshBounds;
    MinMaxAABB RendererAABB;

    void InitBounds(const engine::Bounds& meshBounds) { MeshBounds = meshBounds; }
    engine::Bounds CalculateRendererBounds(const engine::mat4& worldMatrix) const;
    void UpdateRendererBounds(const engine::mat4& worldMatrix);
};

// The smallest axis-aligned box around a local box under a matrix.
struct CalculateRendererBoundsJob {
    engine::mat4 LocalToWorldMatrix{1.f};
    engine::Bounds MeshBounds;
    engine::Bounds* OutRendererBounds = nullptr;
    void Execute() const;
    static engine::vec3 MultiplyPoint3x4(const engine::mat4& m, engine::vec3 p);
};

// The corner-index table of up to six planes: entry 3i + j picks min (j) or max (j + 3) of axis j.
void BuildAabbAcceleratedData(const CullingPlane* planes, int planeCount, std::int32_t out[18]);
// The five-step test of one slot against the pass's planes at the scene's level of detail.
bool IsRendererVisible(const BaseCullingData& d, const CullingPlane* planes, const std::int32_t* table, int planeCount,
                       std::uint8_t lodLevel);

// One command's slice of the GPU data.
struct DrawCommand {
    std::int32_t GroupKeyIndex = -1;
    BatchId BatchID = 0;
    std::uint32_t RawGraphicsBufferOffset = 0;
    std::uint32_t GraphicsBufferOffset = 0;
    std::uint32_t WindowSize = 0;
    std::int32_t DrawObjectListStartIndex = 0;
    std::uint32_t DrawObjectCount = 0;
};

} // namespace Nerith::Engine::BatchRenderer
