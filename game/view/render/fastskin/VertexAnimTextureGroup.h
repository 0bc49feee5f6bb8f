#pragma once
// Vertex-animation textures made at run time: one clip of one mesh is baked, for every level of detail,
// into the first shared 2048x2048 half-float texture with room for it (one texel per vertex and frame).
// A bake is one job over the clip's frames; its routine uploads the texture once no bake into it is running.
#include "engine/assets/AssetTypes.h"
#include "engine/async/Routine.h"
#include "engine/jobs/Jobs.h"
#include "game/view/render/fastskin/SkeletonAsset.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Nerith::Engine::FastSkin {

struct VertexAnimTextureInfo {
    engine::Texture2D *Texture = nullptr;
    IntSize Size;
    int UsedDataLength = 0;
    int UploadedDataLength = 0;   // texels handed to the GPU; the CPU copy no longer holds them
    int FreeDataLength() const { return Size.x * Size.y - UsedDataLength; }
};

struct VertexAnimTextureGroup {
    std::vector<SkeletalMeshAsset *> SkinMesheList;
    std::vector<VertexAnimTextureInfo> TextureInfos;
};

struct VertexAnimTextureDataWriteJob {
    std::span<std::byte> RawTextureData;
    const glm::mat4 *DecompressedData = nullptr;
    const glm::vec3 *MeshVertices = nullptr;
    const glm::vec4 *UV2 = nullptr;
    const glm::vec4 *UV3 = nullptr;
    int VertexAnimDataStartIndex = 0;
    int VertexCount = 0;
    int BoneCount = 0;
    glm::vec2 MinMaxVertexPosBounds{0, 1};
    // Frame f's skinned, normalised positions as four halves a vertex; throws when the frame's texels lie
    // outside RawTextureData (a placement fault must not write over another bake).
    void Execute(int frameIndex) const;
};

class VertexAnimTextureGroupManager {
public:
    static constexpr int kTextureSize = 2048;
    static constexpr int kMaxDynamicTextures = 20;
    static constexpr int kSealBelowFreeTexels = 48001;

    struct Data {
        // Waits for running bakes first: they write into the textures held here.
        ~Data();
        VertexAnimTextureGroup _dynamicGroup;
        std::set<SkeletalMeshAsset *> _dynamicGroupSkinMesheSet;
        std::array<int, kMaxDynamicTextures> _dynamicBakingTaskCountList{};
        std::vector<std::unique_ptr<engine::Texture2D>> _textures;
        std::vector<engine::RoutineHandle> _waits;
        // The arrays a running job reads, by pin handle: they must not be freed or moved until it is seen done.
        std::map<std::uint64_t, const void *> _pins;
        std::uint64_t _nextPin = 1;
    };
    static Data &data();

    // Places and schedules the bake of one clip for every level of `skinMesh`; false (logged) when nothing
    // was placed: a record not UnInit, a level too big for a texture, or no room for a 21st texture.
    static bool DynamicBakingVertexAnim(SkeletalMeshAsset *skinMesh, int animClipIndex);
    // Awaits the job, releases its pins and lowers the texture's count; the last bake into the texture uploads
    // it. A failed job leaves its record UnInit and drops the plays waiting for it, so a later play retries.
    static void WaitDynamicBakingComplete(SkeletalMeshAsset *skinMesh, int animClipIndex, int bakeMeshIndex,
                                          int textureIndex, engine::JobHandle jobHandle, std::uint64_t gcHandle1,
                                          std::uint64_t gcHandle2, std::uint64_t gcHandle3, std::uint64_t gcHandle4);
    static std::uint64_t Pin(const void *array);
    static void Unpin(std::uint64_t handle);
    static int PinnedCount();
    static int TextureCount();
    static int RunningBakes();
    // (mesh, clip) pairs baked on every level.
    static int CompleteClipCount();
    // Waits for the bake jobs still reading an asset's arrays; its destructor calls it, so that unloading an
    // asset mid-bake cannot leave a job reading freed memory.
    static void WaitForBakesReading(const void *asset);
};

} // namespace Nerith::Engine::FastSkin
