/*
 * Turns the stored bytes of skeletons and skinned meshes into data ready for drawing. A skeleton's
 * Init checks each clip, schedules a decode job that fills its matrices and, where the clip fits a
 * texture, a dependent job that writes those matrices as texels; once the jobs have ended, the
 * textures are uploaded. Jobs hold raw pointers into the asset, so the buffers must stay in place
 * until Release has waited for them. Mesh assets decode their arrays after loading, repair bad
 * bone references and build one mesh per level. The vertex-animation bakes read both assets'
 * arrays, which is why both destructors wait for them.
 */
#include "game/view/render/fastskin/SkeletonAsset.h"
#include "game/view/render/fastskin/VertexAnimTextureGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Nerith::Engine::FastSkin {

const AnimClipData AnimClipData::Empty{};

namespace {

// Splits the bytes into records of floatsPer floats and drops an incomplete tail: with 3 floats a
// record is 12 bytes, so 40 bytes give 3 vectors and the last 4 bytes are ignored. floatsPer may
// be at most 8, the size of the local array, and should match the component count of T.
template <class T> std::vector<T> decodeFloats(const engine::data::Bytes &bytes, int floatsPer) {
    const std::size_t stride = sizeof(float) * static_cast<std::size_t>(floatsPer);
    std::vector<T> out(bytes.data.size() / stride);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float f[8] = {};
        // Copied rather than cast, because the byte array promises no float alignment.
        std::memcpy(f, bytes.data.data() + i * stride, stride);
        if constexpr (std::is_same_v<T, glm::vec3>)
            out[i] = glm::vec3(f[0], f[1], f[2]);
        else
            out[i] = glm::vec4(f[0], f[1], f[2], f[3]);
    }
    return out;
}

// Stores one texel of four floats, 16 bytes at High accuracy and 8 bytes of half floats otherwise.
// It does no bounds check; the caller must know that the texel lies inside raw.
void writeTexel(std::span<std::byte> raw, AnimTextureAccuracy accuracy, int texel, glm::vec4 v) {
    if (accuracy == AnimTextureAccuracy::High) {
        std::memcpy(raw.data() + static_cast<std::size_t>(texel) * 16, &v[0], 16);
    } else {
        const std::uint16_t h[4] = {glm::packHalf1x16(v.x), glm::packHalf1x16(v.y), glm::packHalf1x16(v.z),
                                    glm::packHalf1x16(v.w)};
        std::memcpy(raw.data() + static_cast<std::size_t>(texel) * 8, h, 8);
    }
}

// Mirrors writeTexel's layout. At half accuracy the values come back rounded, so compare them with
// a tolerance.
glm::vec4 readTexel(std::span<const std::byte> raw, AnimTextureAccuracy accuracy, int texel) {
    glm::vec4 v;
    if (accuracy == AnimTextureAccuracy::High) {
        std::memcpy(&v[0], raw.data() + static_cast<std::size_t>(texel) * 16, 16);
    } else {
        std::uint16_t h[4];
        std::memcpy(h, raw.data() + static_cast<std::size_t>(texel) * 8, 8);
        for (int i = 0; i < 4; ++i)
            v[i] = glm::unpackHalf1x16(h[i]);
    }
    return v;
}

} // namespace

// A record is seven floats, 28 bytes: the quaternion as x, y, z, w and then the position. A
// shorter tail is dropped and empty input gives an empty list.
std::vector<RigidTransform> DecodeRigidTransforms(const engine::data::Bytes &bytes) {
    std::vector<RigidTransform> out(bytes.data.size() / 28);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float f[7];
        std::memcpy(f, bytes.data.data() + i * 28, 28);
        // glm::quat's constructor takes w first, while the record stores it fourth.
        out[i].rot = glm::quat(f[3], f[0], f[1], f[2]);
        out[i].pos = glm::vec3(f[4], f[5], f[6]);
    }
    return out;
}

// The key ExportBoneData is bound to the raw byte member, not to the vector of the same name;
// onAfterLoad decodes it. The decoded matrices, the texture pointer and the two validity flags are
// left out because Init1 works them out again.
void AnimClipData::describe(engine::data::Describe<AnimClipData> &d) {
    d.field("Name", &AnimClipData::Name)
        .field("Length", &AnimClipData::Length)
        .field("FrameRate", &AnimClipData::FrameRate)
        .field("FrameInterval", &AnimClipData::FrameInterval)
        .field("FrameCount", &AnimClipData::FrameCount)
        .field("IsLoop", &AnimClipData::IsLoop)
        .field("IsCoreVertexAnim", &AnimClipData::IsCoreVertexAnim)
        .field("ExportBoneData", &AnimClipData::_exportBoneDataFile)
        .field("CompressedData", &AnimClipData::CompressedData)
        .field("BoundedRange0", &AnimClipData::BoundedRange0)
        .field("BoundedRange1", &AnimClipData::BoundedRange1)
        .field("BoundedRange2", &AnimClipData::BoundedRange2)
        .field("DecompressedDataLength", &AnimClipData::DecompressedDataLength)
        .field("GpuSkinningAnimDataStartIndex", &AnimClipData::GpuSkinningAnimDataStartIndex);
}

// Apart from the per-clip records, the keys fill the raw byte members. The arrays that carry the
// same names as some keys stay empty until SkeletalMeshAsset::onAfterLoad has run.
void BakeMeshInfo::describe(engine::data::Describe<BakeMeshInfo> &d) {
    d.field("Bindposes", &BakeMeshInfo::_bindposesFile)
        .field("_animClipVertexAnimDataList", &BakeMeshInfo::_animClipVertexAnimDataList)
        .field("_meshVertices", &BakeMeshInfo::_verticesFile)
        .field("_meshUv2", &BakeMeshInfo::_uv2File)
        .field("_meshUv3", &BakeMeshInfo::_uv3File)
        .field("_meshColors", &BakeMeshInfo::_colorsFile)
        .field("_meshTriangles", &BakeMeshInfo::_trianglesFile);
}

void SkeletonAsset::describe(engine::data::Describe<SkeletonAsset> &d) {
    d.base<engine::data::SettingsAsset>()
        .field("AnimTextureAccuracy", &SkeletonAsset::AnimTextureAccuracy_)
        .field("BonePosPrecision", &SkeletonAsset::BonePosPrecision)
        .field("BoneRotBitsPerElement", &SkeletonAsset::BoneRotBitsPerElement)
        .field("AnimMaxFPS", &SkeletonAsset::AnimMaxFPS)
        .field("EnableGpuSkinning", &SkeletonAsset::EnableGpuSkinning)
        .field("ExportBoneList", &SkeletonAsset::ExportBoneList)
        .field("_gpuSkinningTextureSizeList", &SkeletonAsset::_gpuSkinningTextureSizeList)
        .field("_animClipDataList", &SkeletonAsset::_animClipDataList)
        .field("_minMaxBonePosBounds", &SkeletonAsset::_minMaxBonePosBounds)
        .field("_boneCount", &SkeletonAsset::_boneCount)
        .field("_exportBoneCount", &SkeletonAsset::_exportBoneCount);
}

void SkeletonAsset::onAfterLoad() {
    for (auto &clip : _animClipDataList)
        clip.ExportBoneData = DecodeRigidTransforms(clip._exportBoneDataFile);
}

// Must agree with writeTexel's choice of 16 or 8 bytes per texel, since the write job addresses
// the raw texture memory by that size.
engine::TextureFormat SkeletonAsset::GetTextureFormat() const {
    return AnimTextureAccuracy_ == AnimTextureAccuracy::High ? engine::TextureFormat::RGBAFloat
                                                             : engine::TextureFormat::RGBAHalf;
}

// Looks the name up without building a string, which the map's transparent comparator allows. A
// clip that failed CheckClip was not entered and so counts as missing. Entries appear when the
// decode job is scheduled, so a hit during an asynchronous Init may still show identity matrices.
const AnimClipData &SkeletonAsset::GetAnimClipData(std::string_view animName, bool &isExist) const {
    auto it = _animClipDataIndexMap.find(animName);
    isExist = it != _animClipDataIndexMap.end();
    return isExist ? _animClipDataList[static_cast<std::size_t>(it->second)] : AnimClipData::Empty;
}

// Decides whether clip i may be decoded and, separately, whether it may be written to its texture.
// Both flags are cleared first, so a reset does not inherit an earlier verdict.
void SkeletonAsset::CheckClip(int i) {
    AnimClipData &clip = _animClipDataList[static_cast<std::size_t>(i)];
    clip._isValid = false;
    clip._gpuSkinningFits = false;
    std::string error;
    // Written as a negated comparison so that a NaN interval is refused too.
    if (clip.FrameCount <= 0 || !(clip.FrameInterval > 0))
        error = "its frame count and frame interval must be above 0";
    else if (clip.DecompressedDataLength != clip.FrameCount * _boneCount)
        error = "it holds " + std::to_string(clip.DecompressedDataLength) + " records, not frames x bones";
    else
        CompressedDataHoldsRecords(clip.CompressedData.data, clip.DecompressedDataLength, error);
    // An empty error means the clip passed; the clip is logged and left invalid otherwise.
    if (!error.empty()) {
        engine::log(engine::LogLevel::Error, "骨骼资产：" + name + " 的动画 " + clip.Name + " 数据损坏：" + error);
        return;
    }
    clip._isValid = true;
    if (EnableGpuSkinning && clip.GpuSkinningTexture) {
        // The end is counted in texels, three per matrix, and in 64 bits so that large counts do
        // not wrap. A start of 600 with 30 frames of 50 bones ends at 600 + 4500 = 5100, which
        // fits a 128 x 64 texture of 8192 texels.
        const long long end = static_cast<long long>(clip.GpuSkinningAnimDataStartIndex) +
                              static_cast<long long>(clip.FrameCount) * _boneCount * 3;
        const long long size = static_cast<long long>(clip.GpuSkinningTexture->width) * clip.GpuSkinningTexture->height;
        // A clip that does not fit stays valid: it is still decoded, and just the texture write is
        // left out.
        clip._gpuSkinningFits = clip.GpuSkinningAnimDataStartIndex >= 0 && end <= size;
        if (!clip._gpuSkinningFits)
            engine::log(engine::LogLevel::Error, "骨骼资产：" + name + " 的动画 " + clip.Name +
                                                     " 超出了蒙皮纹理的范围，不能以 GPU 蒙皮播放");
    }
}

// Creates the textures, then schedules the jobs and returns the last handle of each valid clip's
// chain. The caller has to wait for all of them before Init1Complete, or call Release on failure.
std::vector<engine::JobHandle> SkeletonAsset::Init1() {
    if (EnableGpuSkinning) {
        // A reset prepares afresh: the earlier set stays alive for materials still naming it, but is no longer used.
        _gpuSkinningTextureList.clear();
        // Clears every clip, because one that no size entry names would otherwise keep a texture
        // from the earlier set.
        for (auto &clip : _animClipDataList)
            clip.GpuSkinningTexture = nullptr;
        for (std::size_t k = 0; k < _gpuSkinningTextureSizeList.size(); ++k) {
            const auto &info = _gpuSkinningTextureSizeList[k];
            auto texture = engine::Texture2D::create(info.Size.x, info.Size.y, GetTextureFormat(), false, true);
            texture->name = "GpuSkinningTexture_" + std::to_string(k);
            texture->hideFlags = engine::HideFlags::DontSave;
            // Indices outside the clip list are skipped. If two entries name the same clip, the
            // later texture wins.
            for (int clipIndex : info.AnimClipDataIndexs)
                if (clipIndex >= 0 && clipIndex < static_cast<int>(_animClipDataList.size()))
                    _animClipDataList[static_cast<std::size_t>(clipIndex)].GpuSkinningTexture = texture.get();
            _gpuSkinningTextureList.push_back(texture.get());
            _ownedTextures.push_back(std::move(texture));
        }
    }
    std::vector<engine::JobHandle> handles;
    for (int i = 0; i < static_cast<int>(_animClipDataList.size()); ++i) {
        AnimClipData &clip = _animClipDataList[static_cast<std::size_t>(i)];
        // Comes after the textures are assigned, since the fit test reads the clip's texture size.
        CheckClip(i);
        if (!clip._isValid) {
            // Drops matrices left from an earlier Init, so a clip now refused does not go on with
            // old frames.
            clip._decompressedData.clear();
            continue;
        }
        // With duplicate names the last valid clip is the one found.
        _animClipDataIndexMap[clip.Name] = i;
        // Held through a pointer so that its address stays the same while the list that owns it
        // grows; the job keeps that address until Release frees the buffer.
        auto buffer = std::make_unique<std::vector<std::uint32_t>>();
        buffer->reserve(static_cast<std::size_t>(clip.DecompressedDataLength));
        // Sized in full before scheduling because the job writes through a raw pointer. Resizing
        // this vector while jobs run would leave them writing to freed memory.
        clip._decompressedData.assign(static_cast<std::size_t>(clip.DecompressedDataLength), glm::mat4(1.0f));
        DecompressedAnimDataJob decode;
        decode.CompressData = clip.CompressedData.data.data();
        decode.CompressDataLength = static_cast<int>(clip.CompressedData.data.size());
        decode.Buffer = buffer.get();
        decode.DecompressedData = clip._decompressedData.data();
        decode.DecompressedDataLength = clip.DecompressedDataLength;
        decode.BoundedRange0 = clip.BoundedRange0;
        decode.BoundedRange1 = clip.BoundedRange1;
        decode.BoundedRange2 = clip.BoundedRange2;
        decode.BitsPerElement = BoneRotBitsPerElement;
        _tempInitDisposableList.push_back(std::move(buffer));
        engine::JobHandle last = engine::jobs::schedule([decode]() mutable { decode.Execute(); });
        // The fit flag stands in for a bounds check, which the write job itself does not make.
        if (EnableGpuSkinning && clip._gpuSkinningFits) {
            GpuSkinningTextureDataWriteJob write;
            write.Accuracy = AnimTextureAccuracy_;
            write.RawTextureData = clip.GpuSkinningTexture->rawData();
            write.DecompressedData = clip._decompressedData.data();
            write.GpuSkinningAnimDataStartIndex = clip.GpuSkinningAnimDataStartIndex;
            write.BoneCount = _boneCount;
            write.FrameCount = clip.FrameCount;
            write.MinMaxBonePosBounds = _minMaxBonePosBounds;
            // The write reads the matrices that the decode produces, so it must not start before
            // the decode has ended.
            const engine::JobHandle deps[] = {last};
            last = engine::jobs::schedule([write] { write.Execute(); }, deps);
        }
        handles.push_back(last);
        // A second copy of the handle for Release, which can then wait for the job even if the
        // returned list is lost to an exception.
        _runningJobs.push_back(std::move(last));
    }
    return handles;
}

// Call once the jobs have ended: apply uploads the CPU copy that they write, so an earlier call
// would send unfinished texels.
void SkeletonAsset::Init1Complete() {
    if (EnableGpuSkinning) {
        for (engine::Texture2D *t : _gpuSkinningTextureList)
            t->apply(false, true);
        _initGpuSkinningTexture = true;
    }
    Release();
}

// Waits for each job before freeing the scratch buffers they use. Failures are swallowed here, as
// this also runs in the destructor and after Init has stored the first failure. A second call
// finds empty lists and does nothing.
void SkeletonAsset::Release() {
    for (auto &j : _runningJobs)
        try {
            j.complete();
        } catch (...) {
        }
    _runningJobs.clear();
    _tempInitDisposableList.clear();
}

// Bakes read the decoded matrices and the skeleton's own jobs write them, so both are waited for
// in the body, before the members are destroyed. The registry belongs to the engine and is skipped
// when the engine is already gone.
SkeletonAsset::~SkeletonAsset() {
    VertexAnimTextureGroupManager::WaitForBakesReading(this);
    if (engine::Engine::exists())
        std::erase(Known(), this);
    Release();
}

// The pointers do not own their skeletons; the destructor removes its own entry. Needs a current
// engine.
std::vector<SkeletonAsset *> &SkeletonAsset::Known() {
    struct Registry {
        std::vector<SkeletonAsset *> list;
    };
    return engine::Engine::current().service<Registry>().list;
}

engine::Task<> SkeletonAsset::Init(bool reset, bool async) {
    if (engine::Engine::exists()) {
        auto &known = Known();
        if (std::find(known.begin(), known.end(), this) == known.end())
            known.push_back(this);
    }
    // A call made while another is preparing returns at once, even with reset, so its completion
    // does not mean that the skeleton is ready; _isInit tells that.
    if ((!reset && _isInit) || _isIniting)
        co_return;
    _isIniting = true;
    _initGpuSkinningTexture = false;
    // Emptied first so that lookups miss until Init1 has checked the clips again.
    _animClipDataIndexMap.clear();
    std::exception_ptr failure;
    try {
        std::vector<engine::JobHandle> handles = Init1();
        // The asynchronous path suspends on each handle before completing it; the other path
        // blocks in complete. Either way a job's exception surfaces here and ends the loop.
        for (auto &h : handles) {
            if (async)
                co_await h;
            h.complete();
        }
        Init1Complete();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Wait out the jobs still running before their buffers go.
        _isIniting = false;
        Release();
        engine::log(engine::LogLevel::Error, "骨骼资产：" + name + " 初始化失败");
        // This is the first failure met. Those of the remaining jobs were dropped in Release.
        std::rethrow_exception(failure);
    }
    _isInit = true;
    _isIniting = false;
}

// Writes each frame's matrices one after another, three texels per bone. The texel range must have
// been checked beforehand, as CheckClip does.
void GpuSkinningTextureDataWriteJob::Execute() const {
    // An unknown accuracy would otherwise be written as half floats by writeTexel.
    if (Accuracy != AnimTextureAccuracy::Medium && Accuracy != AnimTextureAccuracy::High)
        throw std::out_of_range("AnimTextureAccuracy");
    // Maps the translation from the bounds to [0, 1]: with bounds -1 and 1, a value of 0.5 becomes
    // (0.5 + 1) / 2 = 0.75. The two bounds must differ, as their distance is the divisor.
    const float lo = MinMaxBonePosBounds.x, range = MinMaxBonePosBounds.y - MinMaxBonePosBounds.x;
    auto n = [&](float v) { return (v - lo) / range; };
    for (int f = 0; f < FrameCount; ++f)
        for (int b = 0; b < BoneCount; ++b) {
            const glm::mat4 &m = DecompressedData[f * BoneCount + b];
            // With start 600 and 50 bones, bone 4 of frame 2 begins at 600 + (2 * 50 + 4) * 3 =
            // 912 and takes texels 912 to 914.
            const int s = GpuSkinningAnimDataStartIndex + (f * BoneCount + b) * 3;
            // GLM stores columns, so taking x from all four columns collects row 0; m[3] is the
            // translation.
            writeTexel(RawTextureData, Accuracy, s, {m[0].x, m[1].x, m[2].x, n(m[3].x)});
            writeTexel(RawTextureData, Accuracy, s + 1, {m[0].y, m[1].y, m[2].y, n(m[3].y)});
            writeTexel(RawTextureData, Accuracy, s + 2, {m[0].z, m[1].z, m[2].z, n(m[3].z)});
        }
}

glm::mat4 ReadBoneMatrix(std::span<const std::byte> raw, AnimTextureAccuracy accuracy, int texel, glm::vec2 bounds) {
    const float range = bounds.y - bounds.x;
    glm::mat4 m(1.0f);
    for (int row = 0; row < 3; ++row) {
        const glm::vec4 t = readTexel(raw, accuracy, texel + row);
        m[0][row] = t.x;
        m[1][row] = t.y;
        m[2][row] = t.z;
        m[3][row] = bounds.x + t.w * range;
    }
    return m;
}

// Flattened: in a large unit the compiler stops inlining GLM's products, and a call per product made the
// kernel seven times slower than the same loop written inline.
[[gnu::flatten]] void SkinVertices(std::span<const glm::vec3> vertices, std::span<const glm::vec4> uv2,
                                   std::span<const glm::vec4> uv3, const glm::mat4 *bones, int /*boneCount*/,
                                   glm::vec4 *out) {
    // Bone indices were checked against the skeleton when the mesh was loaded.
    const std::size_t n = vertices.size();
    // The restrict pointers promise that the output overlaps none of the three inputs. uv2 and uv3
    // need at least as many entries as vertices, which alone sets the loop length.
    const glm::vec3 *__restrict v = vertices.data();
    const glm::vec4 *__restrict a = uv2.data();
    const glm::vec4 *__restrict b = uv3.data();
    glm::vec4 *__restrict o = out;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec4 p(v[i], 1.0f);
        // Weights are used as given, without normalising. For matrices with bottom row 0, 0, 0, 1
        // the result's w is the sum of the weights, so 0.75 + 0.25 gives 1.
        o[i] = bones[static_cast<int>(a[i].x)] * p * a[i].y + bones[static_cast<int>(a[i].z)] * p * a[i].w +
                 bones[static_cast<int>(b[i].x)] * p * b[i].y + bones[static_cast<int>(b[i].z)] * p * b[i].w;
    }
}

// Bake jobs read this asset's vertex and skin arrays, so they must end before the members are
// destroyed.
SkeletalMeshAsset::~SkeletalMeshAsset() { VertexAnimTextureGroupManager::WaitForBakesReading(this); }

// Tells that the parts are present, not that the skeleton's Init has run.
bool SkeletalMeshAsset::IsAssetValid() const {
    return Skeleton && Skeleton->IsAssetValid() && Material_SrpBatcher && Material_GpuInstancing &&
           !_bakeMeshInfoList.empty();
}

void SkeletalMeshAsset::describe(engine::data::Describe<SkeletalMeshAsset> &d) {
    d.base<engine::data::SettingsAsset>()
        .field("Skeleton", &SkeletalMeshAsset::Skeleton)
        .field("Material_SrpBatcher", &SkeletalMeshAsset::Material_SrpBatcher)
        .field("Material_GpuInstancing", &SkeletalMeshAsset::Material_GpuInstancing)
        .field("EnableVertexAnim", &SkeletalMeshAsset::EnableVertexAnim)
        .field("_bakeMeshInfoList", &SkeletalMeshAsset::_bakeMeshInfoList)
        .field("MinMaxVertexPosOffset", &SkeletalMeshAsset::MinMaxVertexPosOffset)
        .field("_minMaxVertexPosBounds", &SkeletalMeshAsset::_minMaxVertexPosBounds)
        .field("_coreVertexAnimInitComplete", &SkeletalMeshAsset::_coreVertexAnimInitComplete);
}

// Reads the skeleton's bone count, so the skeleton must be loaded by now. Without one the count is
// 0 and each vertex falls back to bone 0.
void SkeletalMeshAsset::onAfterLoad() {
    for (auto &lod : _bakeMeshInfoList) {
        lod.Bindposes = DecodeRigidTransforms(lod._bindposesFile);
        lod._meshVertices = decodeFloats<glm::vec3>(lod._verticesFile, 3);
        lod._meshUv2 = decodeFloats<glm::vec4>(lod._uv2File, 4);
        lod._meshUv3 = decodeFloats<glm::vec4>(lod._uv3File, 4);
        lod._meshColors = decodeFloats<glm::vec4>(lod._colorsFile, 4);
        if (lod._meshColors.size() != lod._meshVertices.size())
            lod._meshColors.clear(); // drawn in the plain colour
        // Skin data that does not match the vertices, or names a bone the skeleton lacks, is dropped to bone 0.
        lod._meshUv2.resize(lod._meshVertices.size(), glm::vec4(0, 1, 0, 0));
        // The padding in uv2 is bone 0 at weight 1 and in uv3 four zeros, so a padded vertex
        // follows bone 0 alone. Surplus entries are cut.
        lod._meshUv3.resize(lod._meshVertices.size(), glm::vec4(0));
        const int bones = Skeleton ? Skeleton->_boneCount : 0;
        bool bad = false;
        // One bad index resets the whole vertex, since the remaining weights alone would pull it
        // out of place. The negated test also catches NaN; fractions truncate, so 49.9 passes as
        // bone 49 of 50. The break leaves just the inner loop, and the error is logged once per
        // level.
        for (std::size_t i = 0; i < lod._meshVertices.size(); ++i)
            for (float index : {lod._meshUv2[i].x, lod._meshUv2[i].z, lod._meshUv3[i].x, lod._meshUv3[i].z})
                if (!(index >= 0) || static_cast<int>(index) >= bones) {
                    lod._meshUv2[i] = glm::vec4(0, 1, 0, 0);
                    lod._meshUv3[i] = glm::vec4(0);
                    bad = true;
                    break;
                }
        if (bad)
            engine::logError("骨骼模型资产：" + name + " 的蒙皮数据引用了不存在的骨骼");
    }
    // Runs last so that the meshes are built from the repaired arrays.
    BuildBakeMeshes();
}

void SkeletalMeshAsset::BuildBakeMeshes() {
    // Destroys the meshes of an earlier build, so pointers to them held elsewhere become invalid;
    // each level's BakeMesh is set again below.
    _ownedMeshes.clear();
    for (std::size_t l = 0; l < _bakeMeshInfoList.size(); ++l) {
        auto &lod = _bakeMeshInfoList[l];
        auto mesh = std::make_unique<engine::Mesh>();
        mesh->name = name + "_LOD" + std::to_string(l);
        mesh->setVertices(lod._meshVertices);
        mesh->uv2 = lod._meshUv2;
        mesh->uv3 = lod._meshUv3;
        mesh->colors = lod._meshColors;
        // Four bytes per index, with an incomplete tail dropped. The copy is skipped for an empty
        // list, whose data pointers may be null.
        std::vector<std::uint32_t> triangles(lod._trianglesFile.data.size() / 4);
        if (!triangles.empty())
            std::memcpy(triangles.data(), lod._trianglesFile.data.data(), triangles.size() * 4);
        for (auto &t : triangles)
            if (t >= lod._meshVertices.size())
                t = 0; // a damaged index points at the first vertex, never past the arrays
        mesh->setTriangles(triangles, 0);
        // Stays valid after the move below, which hands over ownership but leaves the mesh where
        // it is.
        lod.BakeMesh = mesh.get();
        _ownedMeshes.push_back(std::move(mesh));
    }
}

} // namespace Nerith::Engine::FastSkin
