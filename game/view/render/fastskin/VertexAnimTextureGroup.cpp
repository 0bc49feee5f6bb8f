/*
 * Bakes skinned vertex positions of a clip into shared half-float textures, one texel per vertex
 * and frame. DynamicBakingVertexAnim checks the request, plans a place for each level of detail,
 * then reserves texels and starts a parallel job per level. A routine per job waits for its end,
 * releases the pins and uploads the texture once no bake on it is left, after which the record
 * turns InitComplete. Two lists follow the work: counts per texture, kept in the engine service,
 * and running jobs per asset, kept in statics under a mutex so that destructors can wait for their
 * readers.
 */
#include "game/view/render/fastskin/VertexAnimTextureGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "game/view/render/fastskin/FastSkinMeshState.h"

#include <bit>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Nerith::Engine::FastSkin {

// Needs a current engine. The counting functions at the end use findService instead and take a
// null result as zero.
VertexAnimTextureGroupManager::Data &VertexAnimTextureGroupManager::data() {
    return engine::Engine::current().service<Data>();
}

namespace {

// Bake jobs still running, by the two assets whose arrays they read. Kept outside the engine's services: an
// asset may be destroyed after its engine.
struct RunningBake {
    // Compared as an address and not dereferenced. Register and look up an asset through the same
    // pointer type, as a base-class pointer may hold a different address.
    const void *mesh;
    const void *skeleton;
    engine::JobHandle job;
};
// Guards Running(). Handles are copied out under the lock and completed after it is released, so
// nobody holds the mutex while waiting for a job.
std::mutex &RunningMutex() {
    static std::mutex m;
    return m;
}
std::vector<RunningBake> &Running() {
    static std::vector<RunningBake> list;
    return list;
}

// floatToHalf's rounding (nearest, ties away from zero), without branches for the normal range.
inline std::uint16_t ToHalf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const std::uint32_t sign = (bits >> 16) & 0x8000u;
    // Without the sign bit, the bit patterns of finite floats order like their magnitudes, so the
    // range tests below can compare integers.
    const std::uint32_t mag = bits & 0x7FFFFFFFu;
    // Adding 0x1000, half of the 13 bits shifted out, rounds to nearest, and a carry moves into
    // the exponent by itself. Subtracting 0x1C000 changes the exponent bias from 127 to 15: 1.0f
    // is 0x3F800000, shifted 0x1FC00, less 0x1C000 gives 0x3C00, which is 1.0 as a half.
    if (mag >= 0x38800000u && mag < 0x477FF000u) // 2^-14 up to the tie above 65504
        return static_cast<std::uint16_t>(sign | (((mag + 0x1000u) >> 13) - 0x1C000u));
    // Finite values too large for a half become infinity with their sign kept. Zero, tiny values,
    // infinities and NaN go on to the general conversion.
    if (mag >= 0x477FF000u && mag < 0x7F800000u)
        return static_cast<std::uint16_t>(sign | 0x7C00u);
    return engine::mathx::floatToHalf(value);
}

} // namespace

// Bakes one frame and may run at the same time as other frames, because each writes its own block
// of VertexCount texels. What it throws surfaces when the job's handle is completed.
void VertexAnimTextureDataWriteJob::Execute(int frameIndex) const {
    // With start 1000 and 500 vertices, frame 3 begins at texel 2500 and needs (2500 + 500) * 8 =
    // 24000 bytes of texture. The sum is made in 64 bits so that it cannot wrap before the check.
    const long long first = static_cast<long long>(VertexAnimDataStartIndex) +
                            static_cast<long long>(frameIndex) * VertexCount;
    if (frameIndex < 0 || VertexAnimDataStartIndex < 0 ||
        (first + VertexCount) * 8 > static_cast<long long>(RawTextureData.size()))
        throw std::out_of_range("vertex-animation bake: frame " + std::to_string(frameIndex) +
                                " lies outside its texture");
    // Checked before any matrix is read: an index past the frame would read another frame's bones.
    const auto n = static_cast<std::size_t>(VertexCount);
    // Compared as floats, before any cast to int, with the test written so that NaN fails it.
    const float bones = static_cast<float>(BoneCount);
    for (std::size_t v = 0; v < n; ++v) {
        const glm::vec4 a = UV2[v], b = UV3[v];
        if (!(a.x >= 0 && a.x < bones && a.z >= 0 && a.z < bones && b.x >= 0 && b.x < bones && b.z >= 0 &&
              b.z < bones))
            throw std::out_of_range("vertex-animation bake: vertex " + std::to_string(v) +
                                    " names a bone outside the skeleton's " + std::to_string(BoneCount));
    }
    // One scratch array per worker thread, reused between frames. Old contents do no harm, as
    // SkinVertices overwrites all n entries.
    thread_local std::vector<glm::vec4> skinned;
    skinned.resize(n);
    SkinVertices({MeshVertices, n}, {UV2, n}, {UV3, n},
                 DecompressedData + static_cast<std::size_t>(frameIndex) * BoneCount, BoneCount, skinned.data());
    // With bounds -1 and 1 the scale is 0.5, so a coordinate of 0.5 is stored as 0.75. The w
    // component goes through the same mapping and has to be mapped back with the same bounds. The
    // bounds must differ.
    const float lo = MinMaxVertexPosBounds.x;
    const float scale = 1.0f / (MinMaxVertexPosBounds.y - MinMaxVertexPosBounds.x);
    static_assert(std::endian::native == std::endian::little, "texels are stored little-endian");
    std::byte *out = RawTextureData.data() + first * 8;
    for (std::size_t v = 0; v < n; ++v) {
        const glm::vec4 s = skinned[v];
        const std::uint16_t half[4] = {ToHalf((s.x - lo) * scale), ToHalf((s.y - lo) * scale),
                                       ToHalf((s.z - lo) * scale), ToHalf((s.w - lo) * scale)};
        std::memcpy(out + v * 8, half, 8);
    }
}

namespace {

// Looks the record up anew at each use, so the routine keeps no reference into these vectors
// across a wait. Both indices must be in range.
AnimClipVertexAnimData &RecordOf(SkeletalMeshAsset *skinMesh, int clip, int lod) {
    return skinMesh->_bakeMeshInfoList[static_cast<std::size_t>(lod)]
        ._animClipVertexAnimDataList[static_cast<std::size_t>(clip)];
}

// The plays of this mesh, level and clip that wait for the bake, dropped so that nothing waits for ever.
void DropWaitingPlays(SkeletalMeshAsset *skinMesh, int clip, int lod) {
    // Mesh, level and clip must all match. Entries whose handle no longer finds a state are left
    // alone.
    auto &list = FastSkinMeshStateManager::data()._waitVertexAnimList;
    std::erase_if(list, [&](const WaitVertexAnim &w) {
        const FastSkinMeshState *s = FastSkinMeshStateManager::Find(w.handle);
        return s && s->_skeletalMeshAsset == skinMesh && s->_lodIndex == lod && w.clipIndex == clip;
    });
}

// Carries one level's bake from the running job to its final state. The handle and the pins are
// taken by value because they must outlive the caller across the waits.
engine::Routine waitBake(SkeletalMeshAsset *skinMesh, int clip, int lod, int textureIndex, engine::JobHandle job,
                         std::array<std::uint64_t, 4> pins) {
    // Polled rather than awaited: awaiting a handle rethrows its failure, which must be handled here.
    auto finished = [&job] { return job.isCompleted(); };
    co_await engine::wait::until(finished);
    std::string failure;
    // The job has ended, so this does not block; it is called to bring out the job's exception.
    try {
        job.complete();
    } catch (const std::exception &e) {
        failure = e.what();
    }
    using G = VertexAnimTextureGroupManager;
    {
        std::lock_guard lock(RunningMutex());
        // Removes all ended bakes, not just this one; the entry may already be gone if a
        // destructor waited for it.
        std::erase_if(Running(), [](const RunningBake &b) { return b.job.isCompleted(); });
    }
    // Released on success and failure alike, before the failure branch can return.
    for (std::uint64_t pin : pins)
        G::Unpin(pin);
    auto &d = G::data();
    int &count = d._dynamicBakingTaskCountList[static_cast<std::size_t>(textureIndex)];
    // Lowered for failed bakes as well, or the others on this texture would wait for zero without
    // end.
    --count;
    // Used just up to the next wait, because a later bake may add a texture and move the elements
    // of this vector.
    VertexAnimTextureInfo &info = d._dynamicGroup.TextureInfos[static_cast<std::size_t>(textureIndex)];
    // Uploaded even after a failure when it was the last: the bakes that wait on the count need their texels.
    // Only the texels baked since the last upload go; the CPU copy keeps none it has handed over.
    if (count == 0) {
        // Offsets are in bytes, 8 per texel: with 3000 texels uploaded and 5000 used, bytes 24000
        // to 40000 go. The last argument turns true when few texels are left; planning passes over
        // a texture that is no longer readable.
        info.Texture->applyRegion(static_cast<std::size_t>(info.UploadedDataLength) * 8,
                                  static_cast<std::size_t>(info.UsedDataLength) * 8,
                                  info.FreeDataLength() < G::kSealBelowFreeTexels);
        info.UploadedDataLength = info.UsedDataLength;
    }
    // The record returns to UnInit, but its texels stay counted as used. A new attempt is accepted
    // once every level of the clip is UnInit, and then takes fresh space.
    if (!failure.empty()) {
        RecordOf(skinMesh, clip, lod).State = AnimClipVertexAnimDataState::UnInit;
        DropWaitingPlays(skinMesh, clip, lod);
        const SkeletonAsset *skeleton = skinMesh->Skeleton.get();
        // Falls back to the clip's number when the skeleton or its entry is not there.
        const std::string clipName =
            skeleton && clip < static_cast<int>(skeleton->_animClipDataList.size())
                ? skeleton->_animClipDataList[static_cast<std::size_t>(clip)].Name
                : std::to_string(clip);
        engine::logError("骨骼模型资产：" + skinMesh->name + " 的动画 " + clipName + " 烘焙失败：" + failure);
        co_return;
    }
    // Other bakes still write to this texture, so the upload has not happened yet. Whichever
    // routine brings the count to zero makes it, and a bake added meanwhile prolongs the wait.
    if (count != 0) {
        auto idle = [&count] { return count == 0; };
        co_await engine::wait::until(idle);
    }
    // Set after the upload, so InitComplete means that the frames are in the texture.
    RecordOf(skinMesh, clip, lod).State = AnimClipVertexAnimDataState::InitComplete;
}

} // namespace

// Returns true once the bakes are started, not when they are done; the record's State tells that.
// It runs in three passes, checking all levels, planning their textures and then placing them, and
// state changes begin in the third.
bool VertexAnimTextureGroupManager::DynamicBakingVertexAnim(SkeletalMeshAsset *skinMesh, int animClipIndex) {
    Data &d = data();
    SkeletonAsset *skeleton = skinMesh->Skeleton.get();
    if (!skeleton || animClipIndex < 0 || animClipIndex >= static_cast<int>(skeleton->_animClipDataList.size()))
        return false;
    const AnimClipData &clip = skeleton->_animClipDataList[static_cast<std::size_t>(animClipIndex)];
    // Catches a clip without decoded matrices. The size does not show that decoding has ended,
    // since Init1 sizes the array before its jobs run, so the skeleton's Init must have completed
    // first.
    if (clip._decompressedData.size() < static_cast<std::size_t>(clip.FrameCount) * skeleton->_boneCount) {
        engine::logError("骨骼模型资产：" + skinMesh->name + " 的动画 " + clip.Name + " 没有解压的骨骼数据，无法烘焙");
        return false;
    }
    // Every level is checked before any is placed, so a refused bake leaves no half-placed clip.
    constexpr long long kTexels = static_cast<long long>(kTextureSize) * kTextureSize;
    // Each level has to be UnInit, which refuses a clip that is already baked or still baking.
    for (auto &lod : skinMesh->_bakeMeshInfoList) {
        if (animClipIndex >= static_cast<int>(lod._animClipVertexAnimDataList.size()) ||
            lod._animClipVertexAnimDataList[static_cast<std::size_t>(animClipIndex)].State !=
                AnimClipVertexAnimDataState::UnInit) {
            engine::logError("已经初始化过了！");
            return false;
        }
        // Multiplied in 64 bits. Passing this test also keeps the int products below within a
        // texture's texel count.
        if (static_cast<long long>(lod._meshVertices.size()) * clip.FrameCount > kTexels) {
            engine::logError("骨骼模型资产：" + skinMesh->name + " 的动画 " + clip.Name + " 超出了顶点动画纹理的大小");
            return false;
        }
    }
    // First fit for every level, worked out on the side so that a refusal (no room for a 21st texture)
    // places nothing.
    std::vector<int> used;
    // The -1 marks a texture whose CPU copy is gone and which can take no more frames. It keeps
    // its slot so that positions here match those in TextureInfos.
    for (const auto &info : d._dynamicGroup.TextureInfos)
        used.push_back(info.Texture->isReadable() ? info.UsedDataLength : -1);
    std::vector<int> target;
    for (const auto &lod : skinMesh->_bakeMeshInfoList) {
        const int needed = static_cast<int>(lod._meshVertices.size()) * clip.FrameCount;
        int at = -1;
        // A level must fit whole into one texture. With 300 and 900 texels free, a level of 20
        // vertices and 30 frames needs 600 and goes to the second.
        for (std::size_t t = 0; t < used.size() && at < 0; ++t)
            if (used[t] >= 0 && kTextureSize * kTextureSize - used[t] >= needed)
                at = static_cast<int>(t);
        if (at < 0) {
            if (static_cast<int>(used.size()) >= kMaxDynamicTextures) {
                engine::logError("顶点动画纹理已满（" + std::to_string(kMaxDynamicTextures) + " 张），无法烘焙 " +
                                 skinMesh->name + " 的动画 " + clip.Name);
                return false;
            }
            // A planned texture gets the next free index, the one it will have when the placing
            // loop creates it.
            at = static_cast<int>(used.size());
            used.push_back(0);
        }
        // Charged at once so that the next level sees the space as taken: 900 free less 600 leaves
        // 300.
        used[static_cast<std::size_t>(at)] += needed;
        target.push_back(at);
    }
    for (std::size_t l = 0; l < skinMesh->_bakeMeshInfoList.size(); ++l) {
        BakeMeshInfo &lod = skinMesh->_bakeMeshInfoList[l];
        AnimClipVertexAnimData &record = lod._animClipVertexAnimDataList[static_cast<std::size_t>(animClipIndex)];
        const int needed = static_cast<int>(lod._meshVertices.size()) * clip.FrameCount;
        const int at = target[l];
        // True when a planned texture is first reached. Further levels planned into it find it
        // existing, and new indices were handed out in rising order, so creation keeps in step
        // with the plan.
        if (at == static_cast<int>(d._dynamicGroup.TextureInfos.size())) {
            auto texture = engine::Texture2D::create(kTextureSize, kTextureSize, engine::TextureFormat::RGBAHalf,
                                                     false, true);
            texture->name = "VertexAnimTexture_Dynamic_" + std::to_string(at) + "_" + std::to_string(at);
            texture->hideFlags = engine::HideFlags::DontSave;
            d._dynamicGroup.TextureInfos.push_back({texture.get(), {kTextureSize, kTextureSize}, 0, 0});
            d._textures.push_back(std::move(texture));
            d._dynamicBakingTaskCountList[static_cast<std::size_t>(at)] = 0;
        }
        // Taken after the possible push_back, which could have moved the elements.
        VertexAnimTextureInfo &info = d._dynamicGroup.TextureInfos[static_cast<std::size_t>(at)];
        record.VertexAnimTexture = info.Texture;
        record.VertexAnimTextureIndex = at;
        // The start is read before the used length grows, so bakes sharing a texture get separate
        // ranges and can write at the same time.
        record.VertexAnimDataStartIndex = info.UsedDataLength;
        record.State = AnimClipVertexAnimDataState::Initializing;
        info.UsedDataLength += needed;
        // Raised before the job is scheduled, which holds back the upload by earlier bakes on this
        // texture until this one has ended too.
        ++d._dynamicBakingTaskCountList[static_cast<std::size_t>(at)];

        // Carries raw pointers into the clip, the mesh level and the texture. None of these arrays
        // may be resized while the bake runs.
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
        // Pins record the addresses in use and keep nothing alive; what protects the arrays is
        // that the assets' destructors wait for the jobs entered in Running().
        const std::uint64_t pins[4] = {Pin(clip._decompressedData.data()), Pin(lod._meshVertices.data()),
                                       Pin(lod._meshUv2.data()), Pin(lod._meshUv3.data())};
        // One work item per frame, each with the frame number as its index; the job is copied into
        // the lambda because this scope ends first.
        engine::JobHandle handle = engine::jobs::parallelFor(clip.FrameCount, 1, [job](int f) { job.Execute(f); });
        {
            // Entered before the waiting routine starts, since that routine prunes the list.
            std::lock_guard lock(RunningMutex());
            Running().push_back({skinMesh, skeleton, handle});
        }
        WaitDynamicBakingComplete(skinMesh, animClipIndex, static_cast<int>(l), at, std::move(handle), pins[0],
                                  pins[1], pins[2], pins[3]);
    }
    d._dynamicGroupSkinMesheSet.insert(skinMesh);
    return true;
}

void VertexAnimTextureGroupManager::WaitDynamicBakingComplete(SkeletalMeshAsset *skinMesh, int animClipIndex,
                                                              int bakeMeshIndex, int textureIndex,
                                                              engine::JobHandle jobHandle, std::uint64_t gcHandle1,
                                                              std::uint64_t gcHandle2, std::uint64_t gcHandle3,
                                                              std::uint64_t gcHandle4) {
    auto &waits = data()._waits;
    // Drops the handles of ended routines so that the list does not grow with each bake.
    std::erase_if(waits, [](const engine::RoutineHandle &h) { return !h.running(); });
    waits.push_back(engine::routines::start(waitBake(skinMesh, animClipIndex, bakeMeshIndex, textureIndex,
                                                     std::move(jobHandle),
                                                     {gcHandle1, gcHandle2, gcHandle3, gcHandle4})));
}

// Running jobs write into textures that this object owns, so they are waited for before its
// members go. Their failures are dropped.
VertexAnimTextureGroupManager::Data::~Data() {
    std::vector<engine::JobHandle> wait;
    {
        std::lock_guard lock(RunningMutex());
        for (const RunningBake &b : Running())
            wait.push_back(b.job);
        Running().clear();
    }
    for (const engine::JobHandle &j : wait) {
        try {
            j.complete();
        } catch (const std::exception &) {
        }
    }
}

// Called by both asset destructors, so it matches the address in either role. It does not need the
// engine, which may be gone. Entries are removed as well, so a later asset at the same address
// does not match an old bake.
void VertexAnimTextureGroupManager::WaitForBakesReading(const void *asset) {
    std::vector<engine::JobHandle> wait;
    {
        std::lock_guard lock(RunningMutex());
        for (const RunningBake &b : Running())
            if (b.mesh == asset || b.skeleton == asset)
                wait.push_back(b.job);
        std::erase_if(Running(), [asset](const RunningBake &b) { return b.mesh == asset || b.skeleton == asset; });
    }
    for (const engine::JobHandle &j : wait) {
        try {
            j.complete();
        } catch (const std::exception &) {
            // Its routine reports the failure.
        }
    }
}

// Each call gets a new number, even for the same array: a clip's matrices are pinned once per
// level, and each bake must release just its own pin.
std::uint64_t VertexAnimTextureGroupManager::Pin(const void *array) {
    Data &d = data();
    const std::uint64_t h = d._nextPin++;
    d._pins[h] = array;
    return h;
}

void VertexAnimTextureGroupManager::Unpin(std::uint64_t handle) { data()._pins.erase(handle); }

int VertexAnimTextureGroupManager::PinnedCount() {
    auto *d = engine::Engine::current().findService<Data>();
    return d ? static_cast<int>(d->_pins.size()) : 0;
}

// Counts a clip once per mesh, and just when all levels are InitComplete: two levels done and a
// third still baking add nothing. The clip count comes from level 0, and a level with a shorter
// list counts as not done.
int VertexAnimTextureGroupManager::CompleteClipCount() {
    auto *d = engine::Engine::current().findService<Data>();
    if (!d)
        return 0;
    int n = 0;
    for (const SkeletalMeshAsset *m : d->_dynamicGroupSkinMesheSet) {
        if (m->_bakeMeshInfoList.empty())
            continue;
        const std::size_t clips = m->_bakeMeshInfoList[0]._animClipVertexAnimDataList.size();
        for (std::size_t c = 0; c < clips; ++c) {
            bool all = true;
            for (const auto &lod : m->_bakeMeshInfoList)
                all = all && c < lod._animClipVertexAnimDataList.size() &&
                      lod._animClipVertexAnimDataList[c].State == AnimClipVertexAnimDataState::InitComplete;
            n += all;
        }
    }
    return n;
}

// Includes textures that are full and no longer readable, which still hold their frames.
int VertexAnimTextureGroupManager::TextureCount() {
    auto *d = engine::Engine::current().findService<Data>();
    return d ? static_cast<int>(d->_dynamicGroup.TextureInfos.size()) : 0;
}

// Counts levels, not clips, so one clip on a mesh with three levels adds 3. A bake counts until
// its routine has seen the job end, which can be later than the end itself.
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
