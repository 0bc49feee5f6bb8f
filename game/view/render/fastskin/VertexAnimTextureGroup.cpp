#include "game/view/render/fastskin/VertexAnimTextureGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <vector>

namespace Nerith::Engine::FastSkin {

VertexAnimTextureGroupManager::Data &VertexAnimTextureGroupManager::data() {
    return engine::Engine::current().service<Data>();
}

// Stand-in until the vertex-animation bake lands: the texel layout is fixed, the positions are not written yet.
void VertexAnimTextureDataWriteJob::Execute(int /*frameIndex*/) const {}

namespace {

engine::Routine waitBake(SkeletalMeshAsset *skinMesh, int clip, int lod, int textureIndex, engine::JobHandle job) {
    co_await job;
    job.complete();
    auto &d = VertexAnimTextureGroupManager::data();
    int &count = d._dynamicBakingTaskCountList[static_cast<std::size_t>(textureIndex)];
    --count;
    VertexAnimTextureInfo &info = d._dynamicGroup.TextureInfos[static_cast<std::size_t>(textureIndex)];
    if (count == 0) {
        info.Texture->apply(false, info.FreeDataLength() < VertexAnimTextureGroupManager::kSealBelowFreeTexels);
    } else {
        auto idle = [&count] { return count == 0; };
        co_await engine::wait::until(idle);
    }
    skinMesh->_bakeMeshInfoList[static_cast<std::size_t>(lod)]
        ._animClipVertexAnimDataList[static_cast<std::size_t>(clip)]
        .State = AnimClipVertexAnimDataState::InitComplete;
}

} // namespace

bool VertexAnimTextureGroupManager::DynamicBakingVertexAnim(SkeletalMeshAsset *skinMesh, int animClipIndex) {
    Data &d = data();
    SkeletonAsset *skeleton = skinMesh->Skeleton.get();
    if (!skeleton || animClipIndex < 0 || animClipIndex >= static_cast<int>(skeleton->_animClipDataList.size()))
        return false;
    const AnimClipData &clip = skeleton->_animClipDataList[static_cast<std::size_t>(animClipIndex)];
    // Every level is checked before any is placed, so a refused bake leaves no half-placed clip.
    constexpr long long kTexels = static_cast<long long>(kTextureSize) * kTextureSize;
    for (auto &lod : skinMesh->_bakeMeshInfoList) {
        if (animClipIndex >= static_cast<int>(lod._animClipVertexAnimDataList.size()) ||
            lod._animClipVertexAnimDataList[static_cast<std::size_t>(animClipIndex)].State !=
                AnimClipVertexAnimDataState::UnInit) {
            engine::logError("已经初始化过了！");
            return false;
        }
        if (static_cast<long long>(lod._meshVertices.size()) * clip.FrameCount > kTexels) {
            engine::logError("骨骼模型资产：" + skinMesh->name + " 的动画 " + clip.Name + " 超出了顶点动画纹理的大小");
            return false;
        }
    }
    // First fit for every level, worked out on the side so that a refusal (no room for a 21st texture)
    // places nothing.
    std::vector<int> used;
    for (const auto &info : d._dynamicGroup.TextureInfos)
        used.push_back(info.Texture->isReadable() ? info.UsedDataLength : -1);
    std::vector<int> target;
    for (const auto &lod : skinMesh->_bakeMeshInfoList) {
        const int needed = static_cast<int>(lod._meshVertices.size()) * clip.FrameCount;
        int at = -1;
        for (std::size_t t = 0; t < used.size() && at < 0; ++t)
            if (used[t] >= 0 && kTextureSize * kTextureSize - used[t] >= needed)
                at = static_cast<int>(t);
        if (at < 0) {
            if (static_cast<int>(used.size()) >= kMaxDynamicTextures) {
                engine::logError("顶点动画纹理已满（" + std::to_string(kMaxDynamicTextures) + " 张），无法烘焙 " +
                                 skinMesh->name + " 的动画 " + clip.Name);
                return false;
            }
            at = static_cast<int>(used.size());
            used.push_back(0);
        }
        used[static_cast<std::size_t>(at)] += needed;
        target.push_back(at);
    }
    for (std::size_t l = 0; l < skinMesh->_bakeMeshInfoList.size(); ++l) {
        BakeMeshInfo &lod = skinMesh->_bakeMeshInfoList[l];
        AnimClipVertexAnimData &record = lod._animClipVertexAnimDataList[static_cast<std::size_t>(animClipIndex)];
        const int needed = static_cast<int>(lod._meshVertices.size()) * clip.FrameCount;
        const int at = target[l];
        if (at == static_cast<int>(d._dynamicGroup.TextureInfos.size())) {
            auto texture = engine::Texture2D::create(kTextureSize, kTextureSize, engine::TextureFormat::RGBAHalf,
                                                     false, true);
            texture->name = "VertexAnimTexture_Dynamic_" + std::to_string(at) + "_" + std::to_string(at);
            texture->hideFlags = engine::HideFlags::DontSave;
            d._dynamicGroup.TextureInfos.push_back({texture.get(), {kTextureSize, kTextureSize}, 0});
            d._textures.push_back(std::move(texture));
            d._dynamicBakingTaskCountList[static_cast<std::size_t>(at)] = 0;
        }
        VertexAnimTextureInfo &info = d._dynamicGroup.TextureInfos[static_cast<std::size_t>(at)];
        record.VertexAnimTexture = info.Texture;
        record.VertexAnimTextureIndex = at;
        record.VertexAnimDataStartIndex = info.UsedDataLength;
        record.State = AnimClipVertexAnimDataState::Initializing;
        info.UsedDataLength += needed;
        ++d._dynamicBakingTaskCountList[static_cast<std::size_t>(at)];

        VertexAnimTextureDataWriteJob job;
        job.RawTextureData = info.Texture->rawData();
        job.DecompressedData = clip._decompressedData.data();
        job.MeshVertices = lod._meshVertices.data();
        job.UV2 = lod._meshUv2.data();
        job.UV3 = lod._meshUv3.data();
        job.VertexAnimDataStartIndex = record.VertexAnimDataStartIndex;
        job.VertexCount = static_cast<int>(lod._meshVertices.size());
        job.BoneCount = skeleton->_boneCount;
        job.MinMaxVertexPosBounds = skinMesh->_minMaxVertexPosBounds;
        engine::JobHandle handle = engine::jobs::parallelFor(clip.FrameCount, 1, [job](int f) { job.Execute(f); });
        WaitDynamicBakingComplete(skinMesh, animClipIndex, static_cast<int>(l), at, std::move(handle));
    }
    d._dynamicGroupSkinMesheSet.insert(skinMesh);
    return true;
}

void VertexAnimTextureGroupManager::WaitDynamicBakingComplete(SkeletalMeshAsset *skinMesh, int animClipIndex,
                                                              int bakeMeshIndex, int textureIndex,
                                                              engine::JobHandle handle) {
    data()._waits.push_back(
        engine::routines::start(waitBake(skinMesh, animClipIndex, bakeMeshIndex, textureIndex, std::move(handle))));
}

int VertexAnimTextureGroupManager::TextureCount() {
    auto *d = engine::Engine::current().findService<Data>();
    return d ? static_cast<int>(d->_dynamicGroup.TextureInfos.size()) : 0;
}

int VertexAnimTextureGroupManager::RunningBakes() {
    auto *d = engine::Engine::current().findService<Data>();
    if (!d)
        return 0;
    int n = 0;
    for (int c : d->_dynamicBakingTaskCountList)
        n += c;
    return n;
}

} // namespace Nerith::Engine::FastSkin
