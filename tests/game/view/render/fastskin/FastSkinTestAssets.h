/*
 * Builds small skeletons and skinned meshes in memory for the tests. FillSkeleton poses the clips
 * with PoseOf, has EncodeClip compress them and records where they lie in the texture. MakeMesh
 * then reads the bone and clip counts from that skeleton, so the skeleton must be filled first.
 * Neither calls Init, which leaves a test free to alter or damage the data before it does.
 */
#pragma once
// Small skeletons and skinned meshes made in code: clips encoded with the bake-side encoder, packed one after
// another into one GPU-skinning texture, a box body per level.
#include "game/view/render/fastskin/AnimCompression.h"
#include "game/view/render/fastskin/SkeletonAsset.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace fastskintest {

using namespace Nerith::Engine::FastSkin;

struct ClipSpec {
    std::string name;
    int frames = 10;
    bool loop = true;
    float fps = 25;
};

inline BoundedRange Range(float lo, float hi) {
    BoundedRange r;
    r.minValue = lo;
    r.maxValue = hi;
    r.precision = 0.0001f;
    r.mask = 0xFFFFFFFFu;
    return r;
}

// Bone b of frame f: turned about y by f * 0.1 rad and lifted to (b * 0.1, f * 0.01, 0).
inline RigidTransform PoseOf(int f, int b) {
    // The angle also grows by 0.05 rad per bone: bone 1 of frame 4 is turned 0.45 rad and sits at
    // (0.1, 0.04, 0).
    return {glm::angleAxis(0.1f * static_cast<float>(f) + 0.05f * static_cast<float>(b), glm::vec3(0, 1, 0)),
            glm::vec3(0.1f * static_cast<float>(b), 0.01f * static_cast<float>(f), 0)};
}

// Needs FrameCount and the three ranges set beforehand. Poses are pushed frame by frame, bone b of
// frame f at f * bones + b, the order in which tests index the decoded data. The job writes
// through pointers to locals, so it is run on the spot.
inline void EncodeClip(AnimClipData &clip, int bones) {
    std::vector<RigidTransform> poses;
    for (int f = 0; f < clip.FrameCount; ++f)
        for (int b = 0; b < bones; ++b)
            poses.push_back(PoseOf(f, b));
    std::vector<std::uint32_t> words;
    BitBuffer out(words);
    CompressAnimDataJob job;
    job.AnimFrames = poses;
    job.Buffer = &words;
    job.OutBitBuffer = &out;
    job.BoundedRange0 = clip.BoundedRange0;
    job.BoundedRange1 = clip.BoundedRange1;
    job.BoundedRange2 = clip.BoundedRange2;
    job.Execute();
    clip.CompressedData.data = out.Bytes();
}

// Export bone i is bone i % bones; with `exportAt` it stays at that position in every frame, else it moves
// to (frame, 0, 0).
inline void FillSkeleton(SkeletonAsset *s, const std::vector<ClipSpec> &clips, int bones = 2,
                         std::vector<std::string> exportBones = {"root", "Toes_L", "Toes_R"},
                         std::vector<glm::vec3> exportAt = {}) {
    s->name = "Skeleton_Test";
    s->_boneCount = bones;
    s->_minMaxBonePosBounds = {-2, 2};
    // With two bones, Toes_R at index 2 lands on bone 0, the same as root.
    for (std::size_t i = 0; i < exportBones.size(); ++i)
        s->ExportBoneList.push_back({exportBones[i], static_cast<int>(i) % bones});
    s->_exportBoneCount = static_cast<int>(exportBones.size());
    GpuSkinningTextureInfo tex;
    int used = 0;
    for (const auto &c : clips) {
        AnimClipData clip;
        clip.Name = c.name;
        clip.FrameCount = c.frames;
        clip.FrameRate = c.fps;
        clip.FrameInterval = 1.0f / c.fps;
        // The time from the first frame to the last, not frames / fps: 10 frames at 25 fps give 9
        // / 25 = 0.36 s.
        clip.Length = static_cast<float>(c.frames - 1) / c.fps;
        clip.IsLoop = c.loop;
        clip.BoundedRange0 = clip.BoundedRange1 = clip.BoundedRange2 = Range(-1, 1);
        clip.DecompressedDataLength = c.frames * bones;
        // Stored frame by frame, like the poses. A non-empty exportAt must hold an entry for each
        // export bone, since it is indexed without a check.
        for (int f = 0; f < c.frames; ++f)
            for (std::size_t i = 0; i < exportBones.size(); ++i)
                clip.ExportBoneData.push_back(
                    {glm::quat(1, 0, 0, 0), exportAt.empty() ? glm::vec3(static_cast<float>(f), 0, 0) : exportAt[i]});
        EncodeClip(clip, bones);
        // Three texels per bone and frame: clips of 10, 5 and 8 frames on 2 bones start at 0, 60
        // and 90 and use 138 texels.
        clip.GpuSkinningAnimDataStartIndex = used;
        used += c.frames * bones * 3;
        tex.AnimClipDataIndexs.push_back(static_cast<int>(s->_animClipDataList.size()));
        s->_animClipDataList.push_back(std::move(clip));
    }
    tex.UsedDataLength = used;
    // Rounds up to whole rows of 64 texels: 138 gives (138 + 63) / 64 = 3 rows. The lower bound of
    // 1 covers a skeleton without clips.
    tex.Size = {64, std::max(1, (used + 63) / 64)};
    s->_gpuSkinningTextureSizeList.push_back(tex);
}

inline std::unique_ptr<SkeletonAsset> MakeSkeleton(const std::vector<ClipSpec> &clips, int bones = 2,
                                                   std::vector<std::string> exportBones = {"root", "Toes_L", "Toes_R"},
                                                   std::vector<glm::vec3> exportAt = {}) {
    auto s = std::make_unique<SkeletonAsset>();
    FillSkeleton(s.get(), clips, bones, std::move(exportBones), std::move(exportAt));
    return s;
}

// A mesh asset on `skeleton` with one body of `vertices` vertices per level (all on bone 0); bone b's bind
// pose is at bindAt[b], or (0, b, 0).
inline std::unique_ptr<SkeletalMeshAsset> MakeMesh(SkeletonAsset *skeleton, std::vector<int> vertices,
                                                   engine::Material *srp, engine::Material *instanced,
                                                   std::vector<glm::vec3> bindAt = {}) {
    auto m = std::make_unique<SkeletalMeshAsset>();
    m->name = "Mesh_Test";
    m->Skeleton = skeleton;
    m->Material_SrpBatcher = srp;
    m->Material_GpuInstancing = instanced;
    m->_coreVertexAnimInitComplete = true;
    for (int n : vertices) {
        BakeMeshInfo lod;
        for (int v = 0; v < n; ++v) {
            // Two columns with rows 0.1 apart; v / 2 is an integer division, so vertex 5 is at (1,
            // 0.2, 0).
            lod._meshVertices.push_back(glm::vec3(static_cast<float>(v % 2), static_cast<float>(v / 2) * 0.1f, 0));
            lod._meshUv2.push_back(glm::vec4(0, 1, 0, 0));
            lod._meshUv3.push_back(glm::vec4(0, 0, 0, 0));
        }
        for (int b = 0; b < skeleton->_boneCount; ++b)
            lod.Bindposes.push_back({glm::quat(1, 0, 0, 0), static_cast<std::size_t>(b) < bindAt.size()
                                                                 ? bindAt[static_cast<std::size_t>(b)]
                                                                 : glm::vec3(0, static_cast<float>(b), 0)});
        // One default entry per clip, so that a clip index is valid in this list too.
        lod._animClipVertexAnimDataList.resize(skeleton->_animClipDataList.size());
        m->_bakeMeshInfoList.push_back(std::move(lod));
    }
    m->BuildBakeMeshes();
    return m;
}

} // namespace fastskintest
