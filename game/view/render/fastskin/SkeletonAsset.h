#pragma once
// Skeleton and skinned-mesh assets. A skeleton keeps its clips compressed; Init unpacks every clip into bone
// matrices on jobs, writes them into the GPU-skinning textures (three texels per bone and frame: the rows of
// the upper 3x4, translation normalised into [0, 1]) and builds the clip name map. A mesh asset holds one
// body per level of detail with its skin data and per-clip vertex-animation records.
#include "engine/assets/AssetTypes.h"
#include "engine/async/Task.h"
#include "engine/data/SettingsAsset.h"
#include "engine/jobs/Jobs.h"
#include "game/view/render/fastskin/AnimCompression.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Nerith::Engine::FastSkin {

enum class AnimTextureAccuracy : int { Medium = 0, High = 1 };
enum class AnimClipVertexAnimDataState : int { UnInit = 0, Initializing = 1, InitComplete = 2 };

struct AnimClipData {
    std::string Name;
    float Length = 0;
    float FrameRate = 0;
    float FrameInterval = 0;
    int FrameCount = 0;
    bool IsLoop = false;
    bool IsCoreVertexAnim = false;
    std::vector<RigidTransform> ExportBoneData;   // frame f, export bone i at f * exportBoneCount + i
    engine::data::Bytes CompressedData;
    BoundedRange BoundedRange0, BoundedRange1, BoundedRange2;
    int DecompressedDataLength = 0;
    std::vector<glm::mat4> _decompressedData;
    int GpuSkinningAnimDataStartIndex = 0;
    engine::Texture2D *GpuSkinningTexture = nullptr;
    // Run time: the clip passed its checks and was decoded; its frames fit its GPU-skinning texture.
    bool _isValid = false;
    bool _gpuSkinningFits = false;
    engine::data::Bytes _exportBoneDataFile; // ExportBoneData as written in the asset

    static const AnimClipData Empty;
    static void describe(engine::data::Describe<AnimClipData> &d);
};

struct IntSize {
    int x = 0, y = 0;
    static void describe(engine::data::Describe<IntSize> &d) { d.field("x", &IntSize::x).field("y", &IntSize::y); }
};

struct GpuSkinningTextureInfo {
    IntSize Size;
    std::vector<int> AnimClipDataIndexs;
    int UsedDataLength = 0;
    static void describe(engine::data::Describe<GpuSkinningTextureInfo> &d) {
        d.field("Size", &GpuSkinningTextureInfo::Size)
            .field("AnimClipDataIndexs", &GpuSkinningTextureInfo::AnimClipDataIndexs)
            .field("UsedDataLength", &GpuSkinningTextureInfo::UsedDataLength);
    }
};

struct ExportBoneInfo {
    std::string Name;
    int Index = 0;
    static void describe(engine::data::Describe<ExportBoneInfo> &d) {
        d.field("Name", &ExportBoneInfo::Name).field("Index", &ExportBoneInfo::Index);
    }
};

struct GpuSkinningTextureDataWriteJob {
    AnimTextureAccuracy Accuracy = AnimTextureAccuracy::Medium;
    std::span<std::byte> RawTextureData;
    const glm::mat4 *DecompressedData = nullptr;
    int GpuSkinningAnimDataStartIndex = 0;
    int BoneCount = 0;
    int FrameCount = 0;
    glm::vec2 MinMaxBonePosBounds{0, 1};
    void Execute() const;
};

class SkeletonAsset : public engine::data::SettingsAsset {
public:
    AnimTextureAccuracy AnimTextureAccuracy_ = AnimTextureAccuracy::Medium;
    float BonePosPrecision = 0.0001f;
    int BoneRotBitsPerElement = 12;
    int AnimMaxFPS = 25;
    bool EnableGpuSkinning = true;
    std::vector<ExportBoneInfo> ExportBoneList;
    std::vector<GpuSkinningTextureInfo> _gpuSkinningTextureSizeList;
    std::vector<AnimClipData> _animClipDataList;
    glm::vec2 _minMaxBonePosBounds{-1, 1};
    int _boneCount = 0;
    int _exportBoneCount = 0;

    bool _isInit = false;
    bool _isIniting = false;
    bool _initGpuSkinningTexture = false;
    std::map<std::string, int, std::less<>> _animClipDataIndexMap;
    std::vector<engine::Texture2D *> _gpuSkinningTextureList;

    // Prepares the skeleton once per run (again with reset). With async false every job has completed when
    // it returns. A failure logs the skeleton, clears the running flag and faults the task.
    engine::Task<> Init(bool reset, bool async);
    std::vector<engine::JobHandle> Init1();
    void Init1Complete();
    void Release();

    const AnimClipData &GetAnimClipData(std::string_view animName, bool &isExist) const;
    engine::TextureFormat GetTextureFormat() const;
    bool IsAssetValid() const { return !_animClipDataList.empty(); }

    static void describe(engine::data::Describe<SkeletonAsset> &d);
    void onAfterLoad();
    // Skeletons asked to prepare in this run, for the status lines.
    static std::vector<SkeletonAsset *> &Known();
    SkeletonAsset() = default;
    // Waits for jobs still writing into the asset's buffers.
    ~SkeletonAsset() override;

private:
    std::vector<engine::JobHandle> _runningJobs;
    void CheckClip(int index);
    std::vector<std::unique_ptr<engine::Texture2D>> _ownedTextures;
    std::vector<std::unique_ptr<std::vector<std::uint32_t>>> _tempInitDisposableList;
};

struct AnimClipVertexAnimData {
    int VertexAnimDataStartIndex = 0;
    int VertexAnimTextureIndex = 0;
    engine::Texture2D *VertexAnimTexture = nullptr;
    AnimClipVertexAnimDataState State = AnimClipVertexAnimDataState::UnInit;
    static void describe(engine::data::Describe<AnimClipVertexAnimData> &d) {
        d.field("VertexAnimDataStartIndex", &AnimClipVertexAnimData::VertexAnimDataStartIndex)
            .field("VertexAnimTextureIndex", &AnimClipVertexAnimData::VertexAnimTextureIndex)
            .field("State", &AnimClipVertexAnimData::State);
    }
};

struct BakeMeshInfo {
    engine::Mesh *BakeMesh = nullptr;
    std::vector<RigidTransform> Bindposes;
    std::vector<AnimClipVertexAnimData> _animClipVertexAnimDataList;
    std::vector<glm::vec3> _meshVertices;
    std::vector<glm::vec4> _meshUv2;
    std::vector<glm::vec4> _meshUv3;
    // Each vertex's part (skin, hair, top, trousers weights), which the shader colours by the figure's look.
    std::vector<glm::vec4> _meshColors;
    // As written in the asset: the arrays above and the triangle list of the drawn mesh.
    engine::data::Bytes _bindposesFile, _verticesFile, _uv2File, _uv3File, _colorsFile, _trianglesFile;
    static void describe(engine::data::Describe<BakeMeshInfo> &d);
};

class SkeletalMeshAsset : public engine::data::SettingsAsset {
public:
    SkeletalMeshAsset() = default;
    ~SkeletalMeshAsset() override;
    engine::Ref<SkeletonAsset> Skeleton;
    engine::Ref<engine::Material> Material_SrpBatcher;
    engine::Ref<engine::Material> Material_GpuInstancing;
    bool EnableVertexAnim = true;
    std::vector<BakeMeshInfo> _bakeMeshInfoList;
    glm::vec2 MinMaxVertexPosOffset{0, 0};
    glm::vec2 _minMaxVertexPosBounds{-1, 1};
    bool _coreVertexAnimInitComplete = false;

    bool IsAssetValid() const;
    static void describe(engine::data::Describe<SkeletalMeshAsset> &d);
    void onAfterLoad();
    // Builds each level's drawn mesh from its arrays (the asset owns them).
    void BuildBakeMeshes();

private:
    std::vector<std::unique_ptr<engine::Mesh>> _ownedMeshes;
};

// CPU skinning: the four weighted bones of each vertex (indices from UV2.x, UV2.z, UV3.x, UV3.z truncated;
// weights from .y and .w), sum of weight x M x (p, 1). `bones` holds the frame's bone matrices.
void SkinVertices(std::span<const glm::vec3> vertices, std::span<const glm::vec4> uv2, std::span<const glm::vec4> uv3,
                  const glm::mat4 *bones, int boneCount, glm::vec4 *out);
// A bone matrix read back from three GPU-skinning texels at `texel` (the inverse of the write job).
glm::mat4 ReadBoneMatrix(std::span<const std::byte> raw, AnimTextureAccuracy accuracy, int texel, glm::vec2 bounds);
// Decodes little-endian float records written by the content tool.
std::vector<RigidTransform> DecodeRigidTransforms(const engine::data::Bytes &bytes);

} // namespace Nerith::Engine::FastSkin
