#pragma once
// Vertex-animation textures made at run time: one clip of one mesh is baked, for every level of detail,
// into the first shared 2048x2048 half-float texture with room for it (one texel per vertex and frame).
// The bake job's body and the routine that waits for it are stand-ins until the vertex-animation bake lands:
// the job writes nothing and the routine marks the record complete once every bake into the texture is done.
#include "engine/assets/AssetTypes.h"
#include "engine/async/Routine.h"
#include "engine/jobs/Jobs.h"
#include "game/view/render/fastskin/SkeletonAsset.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <set>
#include <vector>

namespace Nerith::Engine::FastSkin {

struct VertexAnimTextureInfo {
    engine::Texture2D *Texture = nullptr;
    IntSize Size;
    int UsedDataLength = 0;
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
    void Execute(int frameIndex) const;
};

class VertexAnimTextureGroupManager {
public:
    static constexpr int kTextureSize = 2048;
    static constexpr int kMaxDynamicTextures = 20;
    static constexpr int kSealBelowFreeTexels = 48001;

    struct Data {
        VertexAnimTextureGroup _dynamicGroup;
        std::set<SkeletalMeshAsset *> _dynamicGroupSkinMesheSet;
        std::array<int, kMaxDynamicTextures> _dynamicBakingTaskCountList{};
        std::vector<std::unique_ptr<engine::Texture2D>> _textures;
        std::vector<engine::RoutineHandle> _waits;
    };
    static Data &data();

    // Places and schedules the bake of one clip for every level of `skinMesh`; false (logged) when nothing
    // was placed: a record not UnInit, a level too big for a texture, or no room for a 21st texture.
    static bool DynamicBakingVertexAnim(SkeletalMeshAsset *skinMesh, int animClipIndex);
    static void WaitDynamicBakingComplete(SkeletalMeshAsset *skinMesh, int animClipIndex, int bakeMeshIndex,
                                          int textureIndex, engine::JobHandle handle);
    static int TextureCount();
    static int RunningBakes();
};

} // namespace Nerith::Engine::FastSkin
