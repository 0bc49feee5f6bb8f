#pragma once
// Per-character animation states, kept by value in one growing array and named by (index, version) handles.
// Each frame (after late update) a state advances its clip clock, works out the frame showing and tells its
// material where that frame starts in the animation texture; everything else waits behind dirty marks.
#include "engine/assets/AssetTypes.h"
#include "engine/object/Object.h"
#include "game/view/render/fastskin/SkeletonAsset.h"

#include <glm/vec4.hpp>

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class MeshFilter;
class MeshRenderer;
class MaterialPropertyBlock;
class Transform;
} // namespace engine

namespace Nerith::Engine::FastSkin {

enum class FastSkinRenderMode : int { GpuSkinning = 0, VertexAnimation = 1 };

// The export-bone callback: the scene transform of export position i, or null.
struct ExportBoneLookup {
    engine::Transform *(*fn)(void *owner, int exportBoneIndex) = nullptr;
    void *owner = nullptr;
    engine::Transform *operator()(int i) const { return fn ? fn(owner, i) : nullptr; }
};

class FastSkinMeshStateHandle {
public:
    FastSkinMeshStateHandle() = default;
    FastSkinMeshStateHandle(int index, std::uint32_t version) : _index(index), _version(version) {}

    bool IsValid() const;
    void PlayAnim(const std::string &animClipName, std::optional<float> speed = std::nullopt,
                  std::optional<bool> loop = std::nullopt, float transitionTime = 0, bool reset = false) const;
    void PlayAnim(int animClipIndex, std::optional<float> speed = std::nullopt, std::optional<bool> loop = std::nullopt,
                  float transitionTime = 0, bool reset = false) const;
    void StopAnim() const;
    bool IsAnimEnd() const;
    float PlayAnimSpeed() const;
    void SetPlayAnimSpeed(float speed) const;
    void SetAnimProgress(float progress) const;
    void SetLodIndex(int lodIndex) const;
    FastSkinRenderMode RenderMode() const;
    void SetRenderMode(FastSkinRenderMode mode) const;
    void SetUseGpuInstancing(bool use) const;
    bool UseUnscaledTime() const;
    void SetUseUnscaledTime(bool use) const;
    // The figure's colours by part (skin, hair, top, trousers), packed as the FastSkin shader unpacks them.
    void SetLook(std::uint32_t look) const;
    void Destroy() const;

    // Read-outs for status lines and tests: the clip showing (empty when none), its frame (-1 before the
    // first update) and level.
    std::string CurrentClipName() const;
    int CurrentFrame() const;
    float AnimTime() const;
    int LodIndex() const;
    int index() const { return _index; }
    std::uint32_t version() const { return _version; }

    friend bool operator==(const FastSkinMeshStateHandle &, const FastSkinMeshStateHandle &) = default;
    std::size_t GetHashCode() const {
        return std::hash<long long>()((static_cast<long long>(_index) << 32) ^ _version);
    }

private:
    int _index = 0;
    std::uint32_t _version = 0;
};

struct AnimState {
    std::optional<int> AnimClipIndex;
    std::optional<int> AnimFrameIndex;
    int FrameDataStartIndex = 0;
    float AnimTime = 0;
    float AnimSpeed = 0;
    bool Loop = false;
    bool IsFirstFrame = false;
    bool IsEnd = false;
    // AnimFrameIndex was worked out from AnimTime and Loop as they stand.
    bool FrameKnown = false;
};

struct MaterialInstanceState {
    bool IsSet = false;
    engine::Material *MaterialAsset = nullptr;
    FastSkinRenderMode RenderMode = FastSkinRenderMode::GpuSkinning;
    bool UseGpuInstancing = false;
    engine::Texture2D *AnimTexture = nullptr;
    engine::Material *MaterialInstance = nullptr;
};

// The clip frames (and blend) the export bones were last set from. ClipA < 0: not known, as before the first
// pose or after one that missed a bone.
struct ExportedPose {
    int ClipA = -1, FrameA = 0, ClipB = -1, FrameB = 0;
    float Blend = 0;
};

// The shader values a state last wrote and where, word for word; Target null: nothing known. A frame that
// shows what the last one showed writes nothing again.
struct WrittenShaderParams {
    const void *Target = nullptr;
    std::uint32_t Words[8]{};
};

// Each state starts a cache line. The first holds what a reader of the feet needs, the next two what every
// frame's step reads; the rest is read on changes.
struct alignas(64) FastSkinMeshState {
    int _index = 0;
    std::uint32_t _version = 0;
    SkeletonAsset *_skeletonAsset = nullptr;
    ExportedPose _exportedPose;
    std::int8_t _leftFootExportIndex = -1, _rightFootExportIndex = -1;
    // The feet's local positions under _exportedPose, when it is known and names both.
    bool _exportedFeetKnown = false;
    // _exportedPose is known and holds no NaN, so setting it again would move no bone.
    bool _exportedPoseSteady = false;
    glm::vec3 _exportedFeet[2]{};

    AnimState _currentAnimState;
    AnimState _nextAnimState;
    float _animSpeed = 1;
    float _animTransitionTime = 0;
    float _animBlendTime = 0;
    float _animBlendProgress = 0;
    FastSkinRenderMode _renderMode = FastSkinRenderMode::GpuSkinning;
    bool _useUnscaledTime = false;
    std::uint32_t _look = 0;
    bool _useGpuInstancing = false;
    bool _exportBoneTransformDirty = false;
    bool _materialInstanceStateDirty = false;
    bool _shaderAnimParamDirty = false;
    bool _animFrameIndexForceDirty = false;
    ExportBoneLookup _getExportBoneTransform;
    engine::Ref<engine::MeshRenderer> _meshRenderer;

    SkeletalMeshAsset *_skeletalMeshAsset = nullptr;
    int _lodIndex = 0;
    std::vector<AnimClipVertexAnimData> *_animClipVertexAnimDataList = nullptr;
    int _vertexCount = 0;
    engine::Ref<engine::MeshFilter> _meshFilter;
    MaterialInstanceState _materialInstanceState;
    MaterialInstanceState _nextMaterialInstanceState;
    WrittenShaderParams _writtenShaderParams;

    void Init(SkeletonAsset *skeletonAsset, SkeletalMeshAsset *skeletalMeshAsset, engine::MeshFilter *meshFilter,
              engine::MeshRenderer *meshRenderer, int lodIndex, ExportBoneLookup getExportBoneTransform,
              FastSkinRenderMode renderMode, bool useGpuInstancing);
    void PlayAnim(int animClipIndex, std::optional<float> speed, std::optional<bool> loop, float transitionTime,
                  bool reset);
    void StopAnim();
    void SetAnimProgress(float progress);
    void SetLodIndex(int lodIndex);
    void SetRenderMode(FastSkinRenderMode renderMode);
    void SetUseGpuInstancing(bool useGpuInstancing);
    void SetUseUnscaledTime(bool useUnscaledTime);
    void SetLook(std::uint32_t look);
    void SetPlayAnimSpeed(float speed);
    float GetPlayAnimSpeed() const;
    bool IsAnimEnd() const;
    engine::Texture2D *GetAnimTexture() const;
    void TryUpdateAnimTextureChanged(engine::Texture2D *newAnimTexture);
    void Update(float deltaTime, float unscaledDeltaTime);
    // No clip playing and nothing marked: Update would change nothing, so the frame passes it by.
    bool Idle() const {
        return !_currentAnimState.AnimClipIndex && !_nextAnimState.AnimClipIndex && !_animFrameIndexForceDirty &&
               !_exportBoneTransformDirty && !_materialInstanceStateDirty && !_shaderAnimParamDirty;
    }
    // A clip at a known frame, no blend and nothing marked: a step that leaves the clip's time as it is
    // changes nothing. A zero step added to a finite time other than -0 leaves it as it is.
    bool Settled() const {
        const AnimState &s = _currentAnimState;
        return s.AnimClipIndex && !_nextAnimState.AnimClipIndex && s.FrameKnown && !s.IsFirstFrame &&
               std::isfinite(_animSpeed) && std::isfinite(s.AnimSpeed) && std::isfinite(s.AnimTime) &&
               std::bit_cast<std::uint32_t>(s.AnimTime) != 0x80000000u && !_animFrameIndexForceDirty &&
               !_exportBoneTransformDirty && !_materialInstanceStateDirty && !_shaderAnimParamDirty;
    }
    // Settled at speed 0: no finite step moves it.
    bool Held() const { return Settled() && _currentAnimState.AnimSpeed == 0; }

    FastSkinMeshStateHandle Handle() const { return {_index, _version}; }
    bool RecordComplete(int clipIndex) const;
    // The local positions the feet ("Toes_L", "Toes_R") were last set to, read from the clip data rather
    // than their transforms; false when not known.
    bool ExportedFeet(glm::vec3 &left, glm::vec3 &right) const {
        if (!_exportedFeetKnown)
            return false;
        left = _exportedFeet[0];
        right = _exportedFeet[1];
        return true;
    }

private:
    engine::Texture2D *TextureOf(int clipIndex, FastSkinRenderMode mode) const;
    engine::Material *SourceMaterial(bool useGpuInstancing) const;
    AnimState NewAnimState(int clipIndex, std::optional<float> speed, std::optional<bool> loop) const;
    void Advance(AnimState &s, float &stepTime, bool forced);
    // Export bone i's local pose under `pose`; false when the clip data has no such frame.
    bool ExportBonePose(const ExportedPose &pose, int i, RigidTransform &out) const;
    // The export bones' poses of one clip frame, or null when the clip's data does not hold all of them.
    const RigidTransform *ExportBoneRow(int clipIndex, int frame) const;
    void MoveExportBones();
    // The bones hold, whole and free of NaN, the unblended frame the current clip shows: posing it again
    // would move none.
    bool ExportedPoseStands() const {
        const ExportedPose &p = _exportedPose;
        return _exportedPoseSteady && !_nextAnimState.AnimClipIndex && _currentAnimState.AnimClipIndex &&
               p.ClipA >= 0 && p.ClipA == *_currentAnimState.AnimClipIndex &&
               p.FrameA == _currentAnimState.AnimFrameIndex.value_or(0) && p.ClipB == -1 && p.FrameB == 0 &&
               std::bit_cast<std::uint32_t>(p.Blend) == 0;
    }
    void SwitchMaterial();
    void WriteShaderParams();
    // Lists this state for the frame's step; every change that could give Update work calls it.
    void Wake() const;
};

struct WaitVertexAnim {
    FastSkinMeshStateHandle handle;
    int clipIndex = 0;
    std::optional<float> speed;
    std::optional<bool> loop;
    float transitionTime = 0;
    bool reset = false;
};

class FastSkinMeshStateManager {
public:
    struct MaterialKey {
        engine::Material *material;
        engine::Texture2D *texture;
        auto operator<=>(const MaterialKey &) const = default;
    };
    // The manager's data belongs to the running engine, so every run (and every test) starts empty.
    struct Data {
        Data();
        ~Data();
        std::vector<FastSkinMeshState> _states;
        float GlobalAnimSpeed = 1;
        std::uint32_t _nextVersion = 1;
        int _statesCapacity = 0;
        int _minFreeIndex = 0;
        int _maxValidIndex = -1;
        std::map<MaterialKey, engine::Material *> _gpuInstancingMaterialMap_GpuSkinning;
        std::map<MaterialKey, engine::Material *> _gpuInstancingMaterialMap_VertexAnimation;
        std::map<MaterialKey, std::vector<engine::Material *>> _srpBatcherMaterialPool_GpuSkinning;
        std::map<MaterialKey, std::vector<engine::Material *>> _srpBatcherMaterialPool_VertexAnimation;
        std::vector<WaitVertexAnim> _waitVertexAnimList;
        // The states the frame steps, by index: every state that is neither Idle nor Held is listed, or
        // rests: Settled on a clock that stood still (scaled, unscaled), listed again once that clock moves.
        // A state leaves _awake once a step finds it so, unless it was woken since the step before.
        // _listed marks each index's lists (bit 0 _awake, bit 1 + clock _resting[clock]; bit 3: woken).
        std::vector<int> _awake;
        std::vector<int> _resting[2];
        std::vector<std::uint8_t> _listed;
        bool _awakeUnsorted = false;
        std::optional<int> _globalLodIndex;
        std::vector<std::unique_ptr<engine::Material>> _materials; // every instance made lives for the run
        std::unique_ptr<engine::MaterialPropertyBlock> _propertyBlock_GpuSkinning, _propertyBlock_VertexAnimation;
    };
    static Data &data();
    // The running engine's data while it lives (set by its constructor), else null.
    static inline Data *s_current = nullptr;

    // Inserts the per-frame step right after late update; run once when the app loads.
    static void RuntimeInitialize();
    static void Update();
    static void InternalUpdate(float deltaTime, float unscaledDeltaTime);
    static FastSkinMeshStateHandle CreateState(SkeletalMeshAsset *skeletalMeshAsset, engine::MeshFilter *meshFilter,
                                               engine::MeshRenderer *meshRenderer, int lodIndex,
                                               ExportBoneLookup getExportBoneTransform, FastSkinRenderMode renderMode,
                                               bool useGpuInstancing);
    static void DestroyState(FastSkinMeshStateHandle stateHandle);
    static void SetAllStateLodIndex(int lodIndex);
    static void RemoveWaitVertexAnim(FastSkinMeshStateHandle handle);
    static engine::Material *GetGpuInstancingMaterial_GpuSkinning(engine::Material *original, engine::Texture2D *tex);
    static engine::Material *GetGpuInstancingMaterial_VertexAnimation(engine::Material *original,
                                                                      engine::Texture2D *tex);
    static engine::Material *GetSrpBatcherMaterial_GpuSkinning(engine::Material *original, engine::Texture2D *tex);
    static engine::Material *GetSrpBatcherMaterial_VertexAnimation(engine::Material *original, engine::Texture2D *tex);
    static void RecycleSrpBatcherMaterial_GpuSkinning(engine::Material *original, engine::Texture2D *tex,
                                                     engine::Material *material);
    static void RecycleSrpBatcherMaterial_VertexAnimation(engine::Material *original, engine::Texture2D *tex,
                                                         engine::Material *material);

    // The live state of a handle, or null.
    static FastSkinMeshState *Find(FastSkinMeshStateHandle handle);
    // ExportedFeet of a handle's live state; false without one. In line: every actor's shadow asks each frame.
    static bool ExportedFeet(FastSkinMeshStateHandle handle, glm::vec3 &left, glm::vec3 &right) {
        const Data *d = s_current;
        if (handle.version() == 0 || !d || handle.index() < 0 || handle.index() >= d->_statesCapacity)
            return false;
        const FastSkinMeshState &s = d->_states[static_cast<std::size_t>(handle.index())];
        return s._version == handle.version() && s.ExportedFeet(left, right);
    }
    static int LiveStateCount();
    static void Wake(int index);
    static int WaitingCount();
};

// The status lines of --print-ui: the totals, then one line per live state.
std::vector<std::string> FastSkinStatusLines();

// Shader property ids the states write.
struct FastSkinShaderIds {
    int IsAnim, MinMaxPosBounds, IsAnimBlend, AnimFrameStartIndex, NextAnimFrameStartIndex, AnimBlendProgress,
        AnimTexture, Look;
    static const FastSkinShaderIds &Get();
};

} // namespace Nerith::Engine::FastSkin
