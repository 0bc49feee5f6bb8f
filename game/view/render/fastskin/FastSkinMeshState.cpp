/*
 * Runs the animation states of the skinned meshes. Handles name slots in one growing array, and
 * their calls change a state and wake it; once per frame, after the late update, the manager steps
 * the listed states. A step advances the clip, moves the export bones, switches the material and
 * then writes the shader values, in that order. Instanced states share a material and pass their
 * values in a property block, while the others each hold a pooled copy. States with nothing to do
 * leave the list, so a change must wake its state to take effect.
 */
#include "game/view/render/fastskin/FastSkinMeshState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "game/view/render/fastskin/VertexAnimTextureGroup.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Nerith::Engine::FastSkin {

namespace {

const char *const kPlayOutOfRange = "PlayAnim: animClipIndex out of range! animClipIndex={0}";

// The text must contain {0}: without it find gives npos and replace throws.
std::string format0(const char *text, int value) {
    std::string s(text);
    s.replace(s.find("{0}"), 3, std::to_string(value));
    return s;
}

} // namespace

// Looked up once, on the first call. The initialisers are positional, so the names must stay in
// the order of the struct's fields.
const FastSkinShaderIds &FastSkinShaderIds::Get() {
    static const FastSkinShaderIds ids{
        engine::shader::propertyToId("_IsAnim"),
        engine::shader::propertyToId("_MinMaxPosBounds"),
        engine::shader::propertyToId("_IsAnimBlend"),
        engine::shader::propertyToId("_AnimFrameStartIndex"),
        engine::shader::propertyToId("_NextAnimFrameStartIndex"),
        engine::shader::propertyToId("_AnimBlendProgress"),
        engine::shader::propertyToId("_AnimTexture"),
        engine::shader::propertyToId("_Look"),
    };
    return ids;
}

// The newest data becomes the current one, which spares the frequent calls the service lookup.
FastSkinMeshStateManager::Data::Data() {
    s_current = this;
}
FastSkinMeshStateManager::Data::~Data() {
    // Clears the pointer only if it is still its own, so destroying an older set does not unhook a
    // newer one.
    if (s_current == this)
        s_current = nullptr;
}

FastSkinMeshStateManager::Data &FastSkinMeshStateManager::data() {
    if (s_current)
        return *s_current;
    return engine::Engine::current().service<Data>();
}

// ---- handle ----

FastSkinMeshState *FastSkinMeshStateManager::Find(FastSkinMeshStateHandle h) {
    // A handle is a slot index and a version, and version 0 marks a free slot. Each creation takes
    // a new version, so after slot 3 passes from version 7 to 8, the handle (3, 7) finds nothing.
    // Uses s_current directly, so a handle outliving the data does not bring the service up again.
    // The pointer returned lasts only until CreateState grows the array.
    if (h.version() == 0 || !s_current)
        return nullptr;
    Data &d = *s_current;
    if (h.index() < 0 || h.index() >= d._statesCapacity)
        return nullptr;
    FastSkinMeshState &s = d._states[static_cast<std::size_t>(h.index())];
    return s._version == h.version() ? &s : nullptr;
}

bool FastSkinMeshStateHandle::IsValid() const {
    return FastSkinMeshStateManager::Find(*this) != nullptr;
}

void FastSkinMeshStateHandle::PlayAnim(const std::string &name, std::optional<float> speed, std::optional<bool> loop,
                                       float transitionTime, bool reset) const {
    FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this);
    if (!s)
        return;
    // In vertex animation the mesh asset must have finished its own setup first. This is reported
    // before the name is looked up, so the log names the asset and not the clip.
    if (s->_renderMode == FastSkinRenderMode::VertexAnimation && !s->_skeletalMeshAsset->_coreVertexAnimInitComplete) {
        engine::logError("骨骼模型资产：" + s->_skeletalMeshAsset->name + " 的顶点动画未初始化完成，无法播放动画");
        return;
    }
    // Names are resolved through the skeleton's map; an unknown one is logged and leaves the
    // running clip alone.
    auto it = s->_skeletonAsset->_animClipDataIndexMap.find(name);
    if (it == s->_skeletonAsset->_animClipDataIndexMap.end()) {
        engine::logError("骨骼资产：" + s->_skeletonAsset->name + " 中不存在目标动画名称：" + name);
        return;
    }
    s->PlayAnim(it->second, speed, loop, transitionTime, reset);
}

void FastSkinMeshStateHandle::PlayAnim(int index, std::optional<float> speed, std::optional<bool> loop,
                                       float transitionTime, bool reset) const {
    if (FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this))
        s->PlayAnim(index, speed, loop, transitionTime, reset);
}

void FastSkinMeshStateHandle::StopAnim() const {
    if (FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this))
        s->StopAnim();
}
// A handle without a state reads as ended, so a caller waiting for the end of a clip is not held
// up by a destroyed character. The other getters likewise fall back to neutral values, and the
// setters do nothing.
bool FastSkinMeshStateHandle::IsAnimEnd() const {
    FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this);
    return s ? s->IsAnimEnd() : true;
}
float FastSkinMeshStateHandle::PlayAnimSpeed() const {
    FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this);
    return s ? s->GetPlayAnimSpeed() : 1.0f;
}
void FastSkinMeshStateHandle::SetPlayAnimSpeed(float speed) const {
    if (FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this))
        s->SetPlayAnimSpeed(speed);
}
void FastSkinMeshStateHandle::SetAnimProgress(float progress) const {
    if (FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this))
        s->SetAnimProgress(progress);
}
void FastSkinMeshStateHandle::SetLodIndex(int lodIndex) const {
    if (FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this))
        s->SetLodIndex(lodIndex);
}
FastSkinRenderMode FastSkinMeshStateHandle::RenderMode() const {
    FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this);
    return s ? s->_renderMode : FastSkinRenderMode::GpuSkinning;
}
void FastSkinMeshStateHandle::SetRenderMode(FastSkinRenderMode mode) const {
    if (FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this))
        s->SetRenderMode(mode);
}
void FastSkinMeshStateHandle::SetUseGpuInstancing(bool use) const {
    if (FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this))
        s->SetUseGpuInstancing(use);
}
bool FastSkinMeshStateHandle::UseUnscaledTime() const {
    FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this);
    return s ? s->_useUnscaledTime : false;
}
void FastSkinMeshStateHandle::SetUseUnscaledTime(bool use) const {
    if (FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this))
        s->SetUseUnscaledTime(use);
}
void FastSkinMeshStateHandle::SetLook(std::uint32_t look) const {
    if (FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this))
        s->SetLook(look);
}
void FastSkinMeshStateHandle::Destroy() const {
    FastSkinMeshStateManager::DestroyState(*this);
}
std::string FastSkinMeshStateHandle::CurrentClipName() const {
    FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this);
    if (!s)
        return {};
    // During a blend the incoming clip is the one reported. The getters for frame and time choose
    // the same way, so the three answers belong together.
    const AnimState &a = s->_nextAnimState.AnimClipIndex ? s->_nextAnimState : s->_currentAnimState;
    if (!a.AnimClipIndex)
        return {};
    return s->_skeletonAsset->_animClipDataList[static_cast<std::size_t>(*a.AnimClipIndex)].Name;
}
int FastSkinMeshStateHandle::CurrentFrame() const {
    FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this);
    if (!s)
        return -1;
    const AnimState &a = s->_nextAnimState.AnimClipIndex ? s->_nextAnimState : s->_currentAnimState;
    // -1 stands for no frame yet: no state, no clip, or a clip that has not been stepped since it
    // was started.
    return a.AnimFrameIndex.value_or(-1);
}
float FastSkinMeshStateHandle::AnimTime() const {
    FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this);
    if (!s)
        return 0;
    const AnimState &a = s->_nextAnimState.AnimClipIndex ? s->_nextAnimState : s->_currentAnimState;
    return a.AnimTime;
}
int FastSkinMeshStateHandle::LodIndex() const {
    FastSkinMeshState *s = FastSkinMeshStateManager::Find(*this);
    return s ? s->_lodIndex : 0;
}

// ---- state ----

void FastSkinMeshState::Init(SkeletonAsset *skeletonAsset, SkeletalMeshAsset *skeletalMeshAsset,
                             engine::MeshFilter *meshFilter, engine::MeshRenderer *meshRenderer, int lodIndex,
                             ExportBoneLookup getExportBoneTransform, FastSkinRenderMode renderMode,
                             bool useGpuInstancing) {
    // Fills a state that CreateState has given its index and version but not yet put in its slot.
    // The skeleton must not be null, as its bones are read at once. The material is only requested
    // here; the first step fetches it.
    _animSpeed = 1;
    _skeletonAsset = skeletonAsset;
    _skeletalMeshAsset = skeletalMeshAsset;
    _meshFilter = meshFilter;
    _meshRenderer = meshRenderer;
    _getExportBoneTransform = getExportBoneTransform;
    // The feet as the mesh names them (the last bone of each name).
    int left = -1, right = -1;
    const auto &bones = skeletonAsset->ExportBoneList;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].Name == "Toes_L")
            left = static_cast<int>(i);
        else if (bones[i].Name == "Toes_R")
            right = static_cast<int>(i);
    }
    // The index is stored in eight signed bits, so a foot beyond position 127 becomes -1, the same
    // as a skeleton without that bone, and the feet are then not tracked.
    _leftFootExportIndex = static_cast<std::int8_t>(left <= 127 ? left : -1);
    _rightFootExportIndex = static_cast<std::int8_t>(right <= 127 ? right : -1);
    const int lods = static_cast<int>(skeletalMeshAsset->_bakeMeshInfoList.size());
    // With no levels the upper bound would be -1, below the lower one, which clamp does not allow;
    // max keeps it at 0.
    _lodIndex = std::clamp(lodIndex, 0, std::max(0, lods - 1));
    _renderMode = renderMode;
    _useGpuInstancing = useGpuInstancing;
    if (lods > 0) {
        BakeMeshInfo &lod = skeletalMeshAsset->_bakeMeshInfoList[static_cast<std::size_t>(_lodIndex)];
        if (_meshFilter)
            _meshFilter->mesh = lod.BakeMesh;
        // Points into the asset's level list, so that list must not be rebuilt while the state
        // lives.
        _animClipVertexAnimDataList = &lod._animClipVertexAnimDataList;
        _vertexCount = static_cast<int>(lod._meshVertices.size());
    }
    // No animation texture yet. The request is still set, so a mesh that never plays a clip gets a
    // material with the right keywords.
    _nextMaterialInstanceState = {true, SourceMaterial(useGpuInstancing), renderMode, useGpuInstancing, nullptr, nullptr};
    _shaderAnimParamDirty = _exportBoneTransformDirty = _materialInstanceStateDirty = true;
    _currentAnimState = {};
    _nextAnimState = {};
    // Wake uses _index, which is why it has to be set before Init is called.
    Wake();
}

void FastSkinMeshState::Wake() const {
    FastSkinMeshStateManager::Wake(_index);
}

void FastSkinMeshState::SetUseUnscaledTime(bool useUnscaledTime) {
    Wake();
    _useUnscaledTime = useUnscaledTime;
}

// The same look again returns before Wake, so a caller may set it every frame without keeping the
// state listed.
void FastSkinMeshState::SetLook(std::uint32_t look) {
    if (look == _look)
        return;
    Wake();
    _look = look;
    _shaderAnimParamDirty = true;
}

engine::Material *FastSkinMeshState::SourceMaterial(bool useGpuInstancing) const {
    return useGpuInstancing ? _skeletalMeshAsset->Material_GpuInstancing.get()
                            : _skeletalMeshAsset->Material_SrpBatcher.get();
}

// True only when the clip has a record at the current level and its bake is complete. The records
// belong to one level, so the answer can change with SetLodIndex.
bool FastSkinMeshState::RecordComplete(int clipIndex) const {
    return _animClipVertexAnimDataList && clipIndex >= 0 &&
           clipIndex < static_cast<int>(_animClipVertexAnimDataList->size()) &&
           (*_animClipVertexAnimDataList)[static_cast<std::size_t>(clipIndex)].State ==
               AnimClipVertexAnimDataState::InitComplete;
}

// In GPU skinning the clip index is used unchecked and must be valid. In vertex animation a clip
// without a record gives null, for which makeCopy binds a white texture.
engine::Texture2D *FastSkinMeshState::TextureOf(int clipIndex, FastSkinRenderMode mode) const {
    if (mode == FastSkinRenderMode::GpuSkinning)
        return _skeletonAsset->_animClipDataList[static_cast<std::size_t>(clipIndex)].GpuSkinningTexture;
    if (!_animClipVertexAnimDataList || clipIndex >= static_cast<int>(_animClipVertexAnimDataList->size()))
        return nullptr;
    return (*_animClipVertexAnimDataList)[static_cast<std::size_t>(clipIndex)].VertexAnimTexture;
}

// Starts at the default time with the first-frame mark set. A loop flag not given is taken from
// the clip, a speed not given is 1.
AnimState FastSkinMeshState::NewAnimState(int clipIndex, std::optional<float> speed, std::optional<bool> loop) const {
    AnimState s;
    s.AnimClipIndex = clipIndex;
    s.AnimSpeed = speed.value_or(1.0f);
    s.Loop = loop.value_or(_skeletonAsset->_animClipDataList[static_cast<std::size_t>(clipIndex)].IsLoop);
    s.IsFirstFrame = true;
    return s;
}

// Takes one of three ways: start a blend, queue the request until the clip is baked, or switch at
// once. A refused clip leaves the running one untouched.
void FastSkinMeshState::PlayAnim(int clipIndex, std::optional<float> speed, std::optional<bool> loop,
                                 float transitionTime, bool reset) {
    Wake();
    const auto &clips = _skeletonAsset->_animClipDataList;
    if (clipIndex < 0 || clipIndex >= static_cast<int>(clips.size())) {
        engine::logError(format0(kPlayOutOfRange, clipIndex));
        return;
    }
    const AnimClipData &clip = clips[static_cast<std::size_t>(clipIndex)];
    // A clip that failed its checks, or does not fit its texture, is not played in that mode.
    if (!clip._isValid || (_renderMode == FastSkinRenderMode::GpuSkinning && _skeletonAsset->EnableGpuSkinning &&
                           !clip._gpuSkinningFits)) {
        engine::logError("骨骼资产：" + _skeletonAsset->name + " 的动画 " + clip.Name + " 不能播放");
        return;
    }
    // A blend needs GPU skinning, a running clip other than the new one, and no blend under way.
    // With A blending into B, asking for C drops B and starts C at once; asking for A without
    // reset drops B and lets A run on from where it stood.
    if (transitionTime > 0 && _renderMode == FastSkinRenderMode::GpuSkinning && _currentAnimState.AnimClipIndex &&
        *_currentAnimState.AnimClipIndex != clipIndex && !_nextAnimState.AnimClipIndex) {
        _nextAnimState = NewAnimState(clipIndex, speed, loop);
        _animTransitionTime = transitionTime;
        _animBlendTime = 0;
        _animBlendProgress = 0;
    } else {
        if (_renderMode == FastSkinRenderMode::VertexAnimation) {
            if (!_skeletalMeshAsset->_coreVertexAnimInitComplete) {
                engine::logError("骨骼模型资产：" + _skeletalMeshAsset->name +
                                 " 的顶点动画未初始化完成，无法播放顶点动画");
                return;
            }
            if (!RecordComplete(clipIndex)) {
                // A state has at most one waiting request, and the last one wins. The old clip
                // goes on playing meanwhile, and InternalUpdate repeats this call once the record
                // is complete.
                FastSkinMeshStateManager::RemoveWaitVertexAnim(Handle());
                FastSkinMeshStateManager::data()._waitVertexAnimList.push_back(
                    {Handle(), clipIndex, speed, loop, transitionTime, reset});
                // A bake is started only from the uninitialised state, so a second character
                // asking for the same clip merely waits for the first one's bake.
                if (_animClipVertexAnimDataList &&
                    clipIndex < static_cast<int>(_animClipVertexAnimDataList->size()) &&
                    (*_animClipVertexAnimDataList)[static_cast<std::size_t>(clipIndex)].State ==
                        AnimClipVertexAnimDataState::UnInit)
                    VertexAnimTextureGroupManager::DynamicBakingVertexAnim(_skeletalMeshAsset, clipIndex);
                return;
            }
        }
        _nextAnimState = {};
        _animBlendTime = _animBlendProgress = 0;
        // The clip already playing keeps its time and takes only the new speed and loop flag. Its
        // frame is marked unknown because a changed loop flag can map the same time to another
        // frame.
        if (!reset && _currentAnimState.AnimClipIndex == clipIndex) {
            _currentAnimState.AnimSpeed = speed.value_or(1.0f);
            _currentAnimState.Loop = loop.value_or(clip.IsLoop);
            _currentAnimState.FrameKnown = false;
        } else {
            _currentAnimState = NewAnimState(clipIndex, speed, loop);
        }
    }
    _shaderAnimParamDirty = true;
    TryUpdateAnimTextureChanged(TextureOf(clipIndex, _renderMode));
}

void FastSkinMeshState::TryUpdateAnimTextureChanged(engine::Texture2D *newAnimTexture) {
    Wake();
    // Compares with the pending request if there is one, since that is what the next step will
    // apply, and otherwise with the material in use. This way two calls before a step do not
    // cancel or repeat a switch.
    bool changed;
    if (_nextMaterialInstanceState.IsSet)
        changed = _nextMaterialInstanceState.AnimTexture != newAnimTexture;
    else if (!_materialInstanceState.IsSet)
        changed = true;
    else
        changed = _materialInstanceState.AnimTexture != newAnimTexture;
    if (!changed)
        return;
    _nextMaterialInstanceState = {true, SourceMaterial(_useGpuInstancing), _renderMode, _useGpuInstancing,
                                  newAnimTexture, nullptr};
    // Even if the frame number stays, its start index may differ in the new texture, so the next
    // step has to work it out again.
    _animFrameIndexForceDirty = true;
    _materialInstanceStateDirty = true;
}

engine::Texture2D *FastSkinMeshState::GetAnimTexture() const {
    if (!_currentAnimState.AnimClipIndex)
        return nullptr;
    return TextureOf(*_currentAnimState.AnimClipIndex, _renderMode);
}

// Out-of-range levels are clamped first and compared again, so asking for level 9 on an asset with
// three levels does nothing once level 2 shows.
void FastSkinMeshState::SetLodIndex(int lodIndex) {
    Wake();
    if (lodIndex == _lodIndex)
        return;
    const int lods = static_cast<int>(_skeletalMeshAsset->_bakeMeshInfoList.size());
    const int clamped = std::clamp(lodIndex, 0, std::max(0, lods - 1));
    if (clamped == _lodIndex)
        return;
    _lodIndex = clamped;
    BakeMeshInfo &lod = _skeletalMeshAsset->_bakeMeshInfoList[static_cast<std::size_t>(_lodIndex)];
    if (_meshFilter)
        _meshFilter->mesh = lod.BakeMesh;
    // In vertex animation both the records and the vertex count belong to the level, and a frame's
    // start index is built from them. The forced flag below makes the next step recompute it
    // although the frame is the same.
    _animClipVertexAnimDataList = &lod._animClipVertexAnimDataList;
    _vertexCount = static_cast<int>(lod._meshVertices.size());
    _shaderAnimParamDirty = true;
    _animFrameIndexForceDirty = true;
    const AnimState &a = _currentAnimState.AnimClipIndex ? _currentAnimState : _nextAnimState;
    if (a.AnimClipIndex)
        TryUpdateAnimTextureChanged(TextureOf(*a.AnimClipIndex, _renderMode));
}

void FastSkinMeshState::SetRenderMode(FastSkinRenderMode mode) {
    Wake();
    if (mode == _renderMode)
        return;
    // Has to be set before the request is built, because GetAnimTexture picks the texture by
    // _renderMode.
    _renderMode = mode;
    _nextMaterialInstanceState = {true, SourceMaterial(_useGpuInstancing), mode, _useGpuInstancing, GetAnimTexture(),
                                  nullptr};
    _animFrameIndexForceDirty = _materialInstanceStateDirty = _shaderAnimParamDirty = true;
}

void FastSkinMeshState::SetUseGpuInstancing(bool use) {
    Wake();
    if (use == _useGpuInstancing)
        return;
    // Only asks for the new kind of material. The applied one stays recorded in
    // _materialInstanceState until SwitchMaterial, which needs to know how it was obtained to give
    // it back.
    _nextMaterialInstanceState = {true, SourceMaterial(use), _renderMode, use, GetAnimTexture(), nullptr};
    _useGpuInstancing = use;
    _materialInstanceStateDirty = _shaderAnimParamDirty = true;
}

// The mesh goes back to its unanimated shape at the next step, when _IsAnim is written as 0. The
// export bones stay where the last clip put them.
void FastSkinMeshState::StopAnim() {
    Wake();
    _shaderAnimParamDirty = true;
    _currentAnimState = {};
    _nextAnimState = {};
    _animBlendTime = _animBlendProgress = 0;
    // A request still waiting for its bake would otherwise start the clip after the stop.
    if (_renderMode == FastSkinRenderMode::VertexAnimation)
        FastSkinMeshStateManager::RemoveWaitVertexAnim(Handle());
}

// During a blend only the incoming clip counts, even if the outgoing one has ended. No clip at all
// counts as ended.
bool FastSkinMeshState::IsAnimEnd() const {
    if (_nextAnimState.AnimClipIndex)
        return _nextAnimState.IsEnd;
    if (_currentAnimState.AnimClipIndex)
        return _currentAnimState.IsEnd;
    return true;
}

float FastSkinMeshState::GetPlayAnimSpeed() const {
    if (_nextAnimState.AnimClipIndex)
        return _nextAnimState.AnimSpeed;
    if (_currentAnimState.AnimClipIndex)
        return _currentAnimState.AnimSpeed;
    return 1.0f;
}

// Sets the speed of the clip, the incoming one during a blend. Without a clip nothing is stored,
// and the next PlayAnim brings its own speed.
void FastSkinMeshState::SetPlayAnimSpeed(float speed) {
    Wake();
    if (_nextAnimState.AnimClipIndex)
        _nextAnimState.AnimSpeed = speed;
    else if (_currentAnimState.AnimClipIndex)
        _currentAnimState.AnimSpeed = speed;
}

// Places the clip at a share of its length: 0.25 of a 2 second clip is 0.5 seconds. The value is
// not limited here; Advance wraps or clamps the frame.
void FastSkinMeshState::SetAnimProgress(float progress) {
    AnimState *a = _nextAnimState.AnimClipIndex ? &_nextAnimState
                   : _currentAnimState.AnimClipIndex ? &_currentAnimState
                                                     : nullptr;
    if (!a) {
        Wake();
        return;
    }
    const float time = _skeletonAsset->_animClipDataList[static_cast<std::size_t>(*a->AnimClipIndex)].Length * progress;
    // The time it stands at again, as a timeline on a stopped clock sets it every frame, with its frame known and
    // the bones holding it unblended: the step would find that frame again and write the values it last wrote
    // (without a blend every change of them is marked), so the state is left as it is.
    if (a->FrameKnown && !a->IsFirstFrame &&
        std::bit_cast<std::uint32_t>(time) == std::bit_cast<std::uint32_t>(a->AnimTime) && ExportedPoseStands())
        return;
    Wake();
    a->AnimTime = time;
    // Makes the next step look the frame up even if no time passes, as under a stopped clock,
    // where Advance would otherwise return early.
    a->FrameKnown = false;
    _shaderAnimParamDirty = true;
    // Bones that took the shown frame whole keep it until the frame changes, and the step that finds a new
    // frame marks them itself; a blend, or a pose not taken whole, poses them again.
    if (!ExportedPoseStands())
        _exportBoneTransformDirty = true;
}

// Moves a clip by stepTime and finds its frame. Bones and shader values are marked only when the
// frame changes or is forced, so steps between two frames cost little.
void FastSkinMeshState::Advance(AnimState &s, float &stepTime, bool forced) {
    if (s.IsFirstFrame) {
        _exportBoneTransformDirty = _shaderAnimParamDirty = true;
        s.IsFirstFrame = false;
        // The first step shows the clip at its starting time instead of skipping ahead by one
        // frame's time. stepTime is a reference, so Update sees the zero too and a blend does not
        // advance in that step either.
        stepTime = 0;
    }
    const float time = s.AnimTime + stepTime * s.AnimSpeed;
    // No time passed (a held clock, a clip played at speed 0): the frame showing stands.
    if (!forced && s.FrameKnown && std::bit_cast<std::uint32_t>(time) == std::bit_cast<std::uint32_t>(s.AnimTime))
        return;
    s.AnimTime = time;
    s.FrameKnown = true;
    const AnimClipData &clip = _skeletonAsset->_animClipDataList[static_cast<std::size_t>(*s.AnimClipIndex)];
    const float t = s.AnimTime / clip.FrameInterval;
    int frame;
    if (s.Loop) {
        // Time runs on unwrapped and only the frame wraps. With 5 frames of 0.1 seconds, 0.75
        // gives 7.5, floor 7, frame 2. Backwards, -0.15 gives -1.5, floor -2, whose remainder is
        // -2 and becomes frame 3.
        frame = static_cast<int>(std::floor(t)) % clip.FrameCount;
        if (frame < 0)
            frame += clip.FrameCount;
    } else {
        // The time of an ended clip keeps growing, so it is limited before the cast, which is
        // undefined for values too large for an int. With 10 frames, t = 20 becomes 10 and then
        // frame 9.
        frame = std::clamp(static_cast<int>(std::min(t, static_cast<float>(clip.FrameCount))), 0, clip.FrameCount - 1);
    }
    if (forced || !s.AnimFrameIndex || *s.AnimFrameIndex != frame) {
        s.AnimFrameIndex = frame;
        // A frame takes _boneCount * 3 places in the texture: with a clip start of 600 and 20
        // bones, frame 4 begins at 600 + 4 * 60 = 840. In vertex animation it takes one place per
        // vertex of the current level.
        if (_renderMode == FastSkinRenderMode::GpuSkinning)
            s.FrameDataStartIndex = clip.GpuSkinningAnimDataStartIndex + frame * _skeletonAsset->_boneCount * 3;
        else {
            const int start =
                RecordComplete(*s.AnimClipIndex)
                    ? (*_animClipVertexAnimDataList)[static_cast<std::size_t>(*s.AnimClipIndex)].VertexAnimDataStartIndex
                    : 0;
            s.FrameDataStartIndex = start + frame * _vertexCount;
        }
        _exportBoneTransformDirty = _shaderAnimParamDirty = true;
        // The end is reached as soon as the last frame shows, not after its time has passed. A
        // clip with a single frame therefore ends at its first step.
        if (!s.Loop && frame == clip.FrameCount - 1)
            s.IsEnd = true;
    }
}

// Computes one export bone's pose from the clip data, where each frame is a run of n bones, so
// bone i of frame f is at f * n + i. Returns false, leaving out unset, when there is no clip or
// either clip lacks that entry.
bool FastSkinMeshState::ExportBonePose(const ExportedPose &pose, int i, RigidTransform &out) const {
    if (pose.ClipA < 0)
        return false;
    const int n = _skeletonAsset->_exportBoneCount;
    const auto &clips = _skeletonAsset->_animClipDataList;
    const AnimClipData &a = clips[static_cast<std::size_t>(pose.ClipA)];
    const std::size_t ia = static_cast<std::size_t>(pose.FrameA * n + i);
    if (ia >= a.ExportBoneData.size())
        return false;
    if (pose.ClipB < 0) {
        out = a.ExportBoneData[ia];
        return true;
    }
    const AnimClipData &b = clips[static_cast<std::size_t>(pose.ClipB)];
    const std::size_t ib = static_cast<std::size_t>(pose.FrameB * n + i);
    if (ib >= b.ExportBoneData.size())
        return false;
    const RigidTransform &ra = a.ExportBoneData[ia], &rb = b.ExportBoneData[ib];
    out.pos = ra.pos + (rb.pos - ra.pos) * pose.Blend;
    out.rot = glm::slerp(ra.rot, rb.rot, pose.Blend);
    return true;
}

// Returns the start of a frame's run of bones, or null unless the whole run is there: with 4
// bones, frame 2 needs at least 12 entries. The caller can then read n poses without further
// checks.
const RigidTransform *FastSkinMeshState::ExportBoneRow(int clipIndex, int frame) const {
    const std::size_t n = static_cast<std::size_t>(_skeletonAsset->_exportBoneCount);
    const auto &data = _skeletonAsset->_animClipDataList[static_cast<std::size_t>(clipIndex)].ExportBoneData;
    if (frame < 0 || (static_cast<std::size_t>(frame) + 1) * n > data.size())
        return nullptr;
    return data.data() + static_cast<std::size_t>(frame) * n;
}

void FastSkinMeshState::MoveExportBones() {
    // Cleared before the early returns, so a state without a clip does not come back here every
    // step.
    _exportBoneTransformDirty = false;
    const int n = _skeletonAsset->_exportBoneCount;
    if (!_currentAnimState.AnimClipIndex)
        return;
    ExportedPose pose;
    pose.ClipA = *_currentAnimState.AnimClipIndex;
    // Bones follow the outgoing clip at the frame where it stopped and, during a blend, move
    // towards the incoming one by the blend's progress.
    pose.FrameA = _currentAnimState.AnimFrameIndex.value_or(0);
    if (_nextAnimState.AnimClipIndex) {
        pose.ClipB = *_nextAnimState.AnimClipIndex;
        pose.FrameB = _nextAnimState.AnimFrameIndex.value_or(0);
        pose.Blend = _animBlendProgress;
    }
    // A bone already at its new pose is left alone: the clip data is shared and close at hand, the bones'
    // transforms lie each in its own corner of the heap. Only this state moves them, so once every bone
    // took the last pose, that pose is what they hold.
    const ExportedPose last = _exportedPose;
    // The blend is compared by its bits, so a NaN progress equals itself and an unchanged pose is
    // recognised.
    const bool samePose = last.ClipA >= 0 && last.ClipA == pose.ClipA && last.FrameA == pose.FrameA &&
                          last.ClipB == pose.ClipB && last.FrameB == pose.FrameB &&
                          std::bit_cast<std::uint32_t>(last.Blend) == std::bit_cast<std::uint32_t>(pose.Blend);
    // The same pose again, with no NaN (which compares unequal to itself and so would be set again): every
    // bone and both feet already hold it. A frozen clip the timeline scrubs asks this every frame.
    if (samePose && _exportedPoseSteady)
        return;
    // complete turns false when a bone has no data or no transform; steady also needs every pose
    // to be free of NaN. Only with both may the next call for the same pose return at once.
    bool complete = true, steady = true;
    auto ordinary = [](const RigidTransform &t) { return t.pos == t.pos && t.rot == t.rot; };
    auto place = [&](int i, const RigidTransform &now) {
        if (engine::Transform *t = _getExportBoneTransform(i)) {
            t->setLocalPosition(now.pos);
            t->setLocalRotation(now.rot);
        } else {
            complete = false;
        }
    };
    // One clip's whole frame, as a walk mostly is, is read row against row.
    const RigidTransform *row = pose.ClipB < 0 ? ExportBoneRow(pose.ClipA, pose.FrameA) : nullptr;
    if (row) {
        // The previous row can be compared only if the last pose was one clip without a blend.
        // Otherwise before is null and all bones are placed.
        const RigidTransform *before = last.ClipA >= 0 && last.ClipB < 0 ? ExportBoneRow(last.ClipA, last.FrameA) : nullptr;
        for (int i = 0; i < n; ++i) {
            if (!before || before[i].pos != row[i].pos || before[i].rot != row[i].rot)
                place(i, row[i]);
            steady = steady && ordinary(row[i]);
        }
    } else {
        for (int i = 0; i < n; ++i) {
            RigidTransform now, before;
            if (!ExportBonePose(pose, i, now)) {
                complete = false;
                continue;
            }
            steady = steady && ordinary(now);
            // The last pose is computed again from the clip data instead of being read from the
            // transform. If it was not taken whole, last holds no clip, the call fails and the
            // bone is placed.
            if (ExportBonePose(last, i, before) && before.pos == now.pos && before.rot == now.rot)
                continue;
            place(i, now);
        }
    }
    _exportedPoseSteady = complete && steady;
    // The feet follow from the pose alone: the same pose, taken whole, leaves them as they are.
    if (complete && samePose)
        return;
    // A pose taken only in part is forgotten, so the next call places all bones again and those
    // missing now get another chance.
    _exportedPose = complete ? pose : ExportedPose{};
    RigidTransform l, r;
    // The feet are known only when both have an index and data for this pose. They are kept as the
    // clip gives them, not read back from the transforms.
    _exportedFeetKnown = complete && _leftFootExportIndex >= 0 && _rightFootExportIndex >= 0 &&
                         _leftFootExportIndex < n && _rightFootExportIndex < n &&
                         ExportBonePose(pose, _leftFootExportIndex, l) && ExportBonePose(pose, _rightFootExportIndex, r);
    if (_exportedFeetKnown) {
        _exportedFeet[0] = l.pos;
        _exportedFeet[1] = r.pos;
    }
}

// Gives back the old material, fetches the requested one and hands it to the renderer. The old one
// is returned first, under the asset and texture it was taken with, so a switch back to the same
// pair can reuse that copy.
void FastSkinMeshState::SwitchMaterial() {
    using M = FastSkinMeshStateManager;
    if (_materialInstanceState.IsSet && !_materialInstanceState.UseGpuInstancing &&
        _materialInstanceState.MaterialInstance) {
        if (_materialInstanceState.RenderMode == FastSkinRenderMode::GpuSkinning)
            M::RecycleSrpBatcherMaterial_GpuSkinning(_materialInstanceState.MaterialAsset,
                                                     _materialInstanceState.AnimTexture,
                                                     _materialInstanceState.MaterialInstance);
        else
            M::RecycleSrpBatcherMaterial_VertexAnimation(_materialInstanceState.MaterialAsset,
                                                         _materialInstanceState.AnimTexture,
                                                         _materialInstanceState.MaterialInstance);
    }
    MaterialInstanceState next = _nextMaterialInstanceState;
    const bool gpu = next.RenderMode == FastSkinRenderMode::GpuSkinning;
    next.MaterialInstance =
        next.UseGpuInstancing
            ? (gpu ? M::GetGpuInstancingMaterial_GpuSkinning(next.MaterialAsset, next.AnimTexture)
                   : M::GetGpuInstancingMaterial_VertexAnimation(next.MaterialAsset, next.AnimTexture))
            : (gpu ? M::GetSrpBatcherMaterial_GpuSkinning(next.MaterialAsset, next.AnimTexture)
                   : M::GetSrpBatcherMaterial_VertexAnimation(next.MaterialAsset, next.AnimTexture));
    _materialInstanceState = next;
    _nextMaterialInstanceState = {};
    // A pooled copy may still carry the values of the state that used it before, so the record of
    // what was written is emptied to make the next write happen.
    _writtenShaderParams = {};
    if (_meshRenderer) {
        _meshRenderer->setSharedMaterial(next.MaterialInstance);
        // Values left in the renderer's block from instanced drawing would otherwise still apply
        // over those written into the state's own material.
        if (!_useGpuInstancing)
            _meshRenderer->setPropertyBlock(engine::MaterialPropertyBlock());
    }
    _materialInstanceStateDirty = false;
    _shaderAnimParamDirty = true;
}

void FastSkinMeshState::WriteShaderParams() {
    _shaderAnimParamDirty = false;
    const bool gpu = _materialInstanceState.RenderMode == FastSkinRenderMode::GpuSkinning;
    // Only this state writes its renderer's block and its own material instance, so values it wrote there
    // last are still there: the same values again change nothing.
    const void *target = _materialInstanceState.UseGpuInstancing ? static_cast<const void *>(_meshRenderer.get())
                                                                   : _materialInstanceState.MaterialInstance;
    // The values about to be written are gathered as raw words and compared with the last ones. A
    // NaN then counts as unchanged, and the look takes part as the integer it is. Values the mode
    // does not use stay at their default.
    WrittenShaderParams now;
    now.Target = target;
    auto word = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    now.Words[0] = word(_currentAnimState.AnimClipIndex ? 1.0f : 0.0f);
    now.Words[1] = word(static_cast<float>(_currentAnimState.FrameDataStartIndex));
    now.Words[7] = _look;
    if (gpu) {
        now.Words[2] = word(_nextAnimState.AnimClipIndex ? 1.0f : 0.0f);
        now.Words[3] = word(_skeletonAsset->_minMaxBonePosBounds.x);
        now.Words[4] = word(_skeletonAsset->_minMaxBonePosBounds.y);
        now.Words[5] = word(_nextAnimState.AnimClipIndex ? static_cast<float>(_nextAnimState.FrameDataStartIndex) : 0.0f);
        now.Words[6] = word(_animBlendProgress);
    } else {
        now.Words[3] = word(_skeletalMeshAsset->_minMaxVertexPosBounds.x);
        now.Words[4] = word(_skeletalMeshAsset->_minMaxVertexPosBounds.y);
    }
    // Without a target nothing can be known to stand, so the comparison is skipped.
    if (target && now.Target == _writtenShaderParams.Target &&
        std::memcmp(now.Words, _writtenShaderParams.Words, sizeof now.Words) == 0)
        return;
    const FastSkinShaderIds &id = FastSkinShaderIds::Get();
    // Works on a property block and a material alike, since both offer the same two setters. A
    // shader value added here also needs a word above, or a change of it alone would be taken for
    // no change.
    auto write = [&](auto &target) {
        target.setFloat(id.IsAnim, _currentAnimState.AnimClipIndex ? 1.0f : 0.0f);
        if (gpu) {
            target.setFloat(id.IsAnimBlend, _nextAnimState.AnimClipIndex ? 1.0f : 0.0f);
            target.setVector(id.MinMaxPosBounds,
                             glm::vec4(_skeletonAsset->_minMaxBonePosBounds.x, _skeletonAsset->_minMaxBonePosBounds.y, 0, 0));
            target.setFloat(id.NextAnimFrameStartIndex,
                            _nextAnimState.AnimClipIndex ? static_cast<float>(_nextAnimState.FrameDataStartIndex) : 0.0f);
            target.setFloat(id.AnimBlendProgress, _animBlendProgress);
        } else {
            target.setVector(id.MinMaxPosBounds, glm::vec4(_skeletalMeshAsset->_minMaxVertexPosBounds.x,
                                                           _skeletalMeshAsset->_minMaxVertexPosBounds.y, 0, 0));
        }
        target.setFloat(id.AnimFrameStartIndex, static_cast<float>(_currentAnimState.FrameDataStartIndex));
        target.setFloat(id.Look, static_cast<float>(_look));
    };
    if (_materialInstanceState.UseGpuInstancing) {
        // One block per mode serves all instanced states in turn. Each write sets every name its
        // mode uses, so nothing of the state before is left in it; a block common to both modes
        // would not have that property.
        auto &d = FastSkinMeshStateManager::data();
        auto &block = gpu ? d._propertyBlock_GpuSkinning : d._propertyBlock_VertexAnimation;
        if (!block)
            block = std::make_unique<engine::MaterialPropertyBlock>();
        write(*block);
        if (_meshRenderer)
            _meshRenderer->setPropertyBlock(*block);
    } else if (_materialInstanceState.MaterialInstance) {
        write(*_materialInstanceState.MaterialInstance);
    }
    _writtenShaderParams = now;
}

void FastSkinMeshState::Update(float deltaTime, float unscaledDeltaTime) {
    // Taken and cleared at the start, so a flag raised during this step is kept for the next one.
    const bool forced = _animFrameIndexForceDirty;
    _animFrameIndexForceDirty = false;
    // The state's own speed scales the step for clip and blend alike; the clip's speed is applied
    // in Advance and does not shorten a blend.
    float step = _animSpeed * (_useUnscaledTime ? unscaledDeltaTime : deltaTime);
    // The outgoing clip is not advanced during a blend: it holds its frame while the incoming one
    // plays.
    if (_currentAnimState.AnimClipIndex && !_nextAnimState.AnimClipIndex)
        Advance(_currentAnimState, step, forced);
    if (_nextAnimState.AnimClipIndex) {
        Advance(_nextAnimState, step, forced);
        _animBlendTime += step;
        // PlayAnim starts a blend only with a transition time above zero. For 0.5 seconds and
        // steps of 0.125 the progress runs 0, 0.25, 0.5, 0.75, 1, as the first step counts as
        // zero; at 1 the incoming clip becomes the current one and keeps its time.
        _animBlendProgress = _animBlendTime / _animTransitionTime;
        if (_animBlendProgress >= 1.0f) {
            _currentAnimState = _nextAnimState;
            _nextAnimState = {};
            _animBlendTime = _animBlendProgress = 0;
            _exportBoneTransformDirty = _shaderAnimParamDirty = true;
        }
    }
    if (_exportBoneTransformDirty)
        MoveExportBones();
    bool switched = false;
    // The switch comes before the shader values, because they must go into the new material;
    // written earlier they would land in one that is about to return to the pool.
    if (_materialInstanceStateDirty) {
        SwitchMaterial();
        switched = true;
    }
    if (!switched && !_shaderAnimParamDirty)
        return;
    if (!_materialInstanceState.IsSet)
        return;
    WriteShaderParams();
}

// ---- manager ----

void FastSkinMeshStateManager::RuntimeInitialize() {
    struct Step {
        engine::StepHandle handle;
    };
    // The handle is kept in a service of the engine, so a second call finds it set and does not
    // insert the step twice.
    auto &s = engine::Engine::current().service<Step>();
    if (!s.handle)
        s.handle = engine::Engine::current().insertStep(engine::Anchor::AfterLateUpdate, "FastSkinMeshStateManager.Update",
                                                        [] { FastSkinMeshStateManager::Update(); });
}

void FastSkinMeshStateManager::Update() {
    Data &d = data();
    if (d._states.empty())
        return;
    const auto &t = engine::Engine::current().time();
    // The global speed scales game time only; states on unscaled time ignore it.
    InternalUpdate(t.deltaTime * d.GlobalAnimSpeed, t.unscaledDeltaTime);
}

// Replays waiting requests, puts resting states back on the list, then steps the list. The bits in
// _listed say where an index stands: 1 in _awake, 2 resting on game time, 4 resting on unscaled
// time, 8 touched since its last step.
void FastSkinMeshStateManager::InternalUpdate(float deltaTime, float unscaledDeltaTime) {
    Data &d = data();
    // Nothing listed, waiting or resting on a clock that moves (the usual frame once the crowd stands): no state
    // has anything to do.
    if (d._awake.empty() && d._waitVertexAnimList.empty() && (deltaTime == 0 || d._resting[0].empty()) &&
        (unscaledDeltaTime == 0 || d._resting[1].empty()) && std::isfinite(deltaTime) && std::isfinite(unscaledDeltaTime))
        return;
    // Runs backwards so that erasing an entry does not skip one. The request is copied because the
    // erase would destroy it before it is played. One whose state is gone is dropped, and one
    // whose state left vertex animation is played in the new mode.
    for (int i = static_cast<int>(d._waitVertexAnimList.size()) - 1; i >= 0; --i) {
        const WaitVertexAnim w = d._waitVertexAnimList[static_cast<std::size_t>(i)];
        FastSkinMeshState *s = Find(w.handle);
        if (s && s->_renderMode == FastSkinRenderMode::VertexAnimation && !s->RecordComplete(w.clipIndex))
            continue;
        d._waitVertexAnimList.erase(d._waitVertexAnimList.begin() + i);
        if (s)
            s->PlayAnim(w.clipIndex, w.speed, w.loop, w.transitionTime, w.reset);
    }
    // Stays good only while _states does not grow, so a step must not create a state.
    FastSkinMeshState *states = d._states.data();
    if (!std::isfinite(deltaTime) || !std::isfinite(unscaledDeltaTime)) {
        // A held clip stands only for a finite step: every live state is stepped, and listed if it now moves.
        for (int i = 0; i <= d._maxValidIndex; ++i) {
            FastSkinMeshState &s = states[i];
            if (s._version == 0 || s.Idle())
                continue;
            s.Update(deltaTime, unscaledDeltaTime);
            if (!s.Idle() && !s.Held())
                Wake(i);
        }
        return;
    }
    std::vector<int> &awake = d._awake;
    // The states resting on a clock that moves again are stepped with the others.
    const float clocks[2] = {deltaTime, unscaledDeltaTime};
    for (int c = 0; c < 2; ++c) {
        if (clocks[c] == 0 || d._resting[c].empty())
            continue;
        for (int i : d._resting[c]) {
            std::uint8_t &mark = d._listed[static_cast<std::size_t>(i)];
            // 2u << c is the bit of this clock's resting list. An index may already be listed
            // again through Wake; then only the resting bit goes and it is not added twice.
            mark = static_cast<std::uint8_t>(mark & ~(2u << c));
            if (mark & 1u)
                continue;
            mark |= 1u;
            awake.push_back(i);
        }
        d._resting[c].clear();
        d._awakeUnsorted = true;
    }
    if (d._awakeUnsorted) {
        std::sort(awake.begin(), awake.end());
        d._awakeUnsorted = false;
    }
    // The listed states in index order, as a walk of them all would step them; the others would do nothing.
    const std::size_t n = awake.size();
    std::size_t keep = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // A frame change writes the renderer, which lies elsewhere in the heap: its handle's block is asked
        // for twice as far ahead as the renderer itself.
        if (k + 8 < n)
            __builtin_prefetch(states[awake[k + 8]]._meshRenderer.control().get());
        if (k + 4 < n)
            if (const auto &c = states[awake[k + 4]]._meshRenderer.control())
                __builtin_prefetch(c->object);
        const int i = awake[k];
        FastSkinMeshState &s = states[i];
        if (s._version != 0 && !s.Idle())
            s.Update(deltaTime, unscaledDeltaTime);
        // Taken after the step, because a Wake inside it can resize _listed and move the marks.
        std::uint8_t &mark = d._listed[static_cast<std::size_t>(i)];
        const bool touched = mark & 8u;
        mark = static_cast<std::uint8_t>(mark & ~8u);
        const int clock = s._useUnscaledTime ? 1 : 0;
        const bool held = s._version == 0 || s.Idle() || s.Held();
        // A state changed since the last step (a clip a timeline scrubs every frame) stays listed: a step of
        // it would do nothing, and listing it anew each frame costs more than looking once more.
        if (touched && s._version != 0 && (held || (clocks[clock] == 0 && s.Settled()))) {
            awake[keep++] = i;
            continue;
        }
        // A destroyed, idle or held state leaves the list altogether, and only a Wake brings it
        // back. This is also where slots emptied by DestroyState drop out.
        if (held) {
            mark = static_cast<std::uint8_t>(mark & ~1u);
            continue;
        }
        // On a stopped clock a settled state moves to that clock's resting list. While game time
        // stands at 0 it costs nothing, and the first frame with a step other than 0 lists it
        // again. The bit test keeps it from being entered twice.
        if (clocks[clock] == 0 && s.Settled()) {
            mark = static_cast<std::uint8_t>(mark & ~1u);
            if (!(mark & (2u << clock))) {
                mark |= static_cast<std::uint8_t>(2u << clock);
                d._resting[clock].push_back(i);
            }
            continue;
        }
        awake[keep++] = i;
    }
    // What a step woke stays listed after the kept ones.
    awake.erase(awake.begin() + static_cast<std::ptrdiff_t>(keep), awake.begin() + static_cast<std::ptrdiff_t>(n));
    if (awake.size() > keep)
        d._awakeUnsorted = true;
}

namespace {
// Adds an index to the list, growing the marks if the state array has outgrown them. Bit 1 guards
// against duplicates, which would step a state twice in a frame.
[[gnu::noinline]] void list(FastSkinMeshStateManager::Data &d, int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= d._listed.size())
        d._listed.resize(std::max(i + 1, d._states.size()));
    std::uint8_t &mark = d._listed[i];
    if (mark & 1u) {
        mark |= 8u;
        return;
    }
    mark |= 9u;
    // Appending keeps the order if the index is not below the last one, so states created one
    // after another need no sort.
    if (!d._awake.empty() && d._awake.back() > index)
        d._awakeUnsorted = true;
    d._awake.push_back(index);
}
} // namespace

void FastSkinMeshStateManager::Wake(int index) {
    Data &d = data();
    // Mostly a state listed already: a mark, and the listing kept out of line.
    const auto i = static_cast<std::size_t>(index);
    if (i < d._listed.size() && (d._listed[i] & 1u)) [[likely]] {
        d._listed[i] |= 8u;
        return;
    }
    list(d, index);
}

// Takes the lowest free slot. The asset must be there and have a skeleton, since Init reads both.
FastSkinMeshStateHandle FastSkinMeshStateManager::CreateState(SkeletalMeshAsset *asset, engine::MeshFilter *meshFilter,
                                                              engine::MeshRenderer *meshRenderer, int lodIndex,
                                                              ExportBoneLookup lookup, FastSkinRenderMode renderMode,
                                                              bool useGpuInstancing) {
    Data &d = data();
    // The first state sets up the slots and clears the lists, so no index or mark from before
    // refers to the new array.
    if (d._states.empty()) {
        d._states.assign(1000, FastSkinMeshState{});
        d._awake.clear();
        d._resting[0].clear();
        d._resting[1].clear();
        d._listed.assign(1000, 0);
        d._awakeUnsorted = false;
        d._statesCapacity = 1000;
        d._minFreeIndex = 0;
        d._maxValidIndex = -1;
    } else if (d._minFreeIndex >= d._statesCapacity) {
        // Doubling moves the states, so pointers obtained from Find before this call are no longer
        // good; handles are, as they hold an index.
        d._states.resize(static_cast<std::size_t>(d._statesCapacity) * 2);
        d._statesCapacity *= 2;
    }
    const int index = d._minFreeIndex;
    const std::uint32_t version = d._nextVersion++;
    FastSkinMeshState s;
    s._index = index;
    s._version = version;
    s.Init(asset->Skeleton.get(), asset, meshFilter, meshRenderer, lodIndex, lookup, renderMode, useGpuInstancing);
    d._states[static_cast<std::size_t>(index)] = std::move(s);
    d._maxValidIndex = std::max(d._maxValidIndex, index);
    // The slot taken was the lowest free one, so the search can start right after it. With 0, 1
    // and 3 live, taking 2 leads to 4. If none is free the result equals the capacity, which makes
    // the next creation grow the array.
    int next = index + 1;
    while (next < d._statesCapacity && d._states[static_cast<std::size_t>(next)]._version != 0)
        ++next;
    d._minFreeIndex = next;
    return {index, version};
}

void FastSkinMeshStateManager::DestroyState(FastSkinMeshStateHandle h) {
    FastSkinMeshState *s = Find(h);
    if (!s)
        return;
    // The renderer lets go of the material before it returns to the pool, where another state may
    // take it and write its own values.
    if (s->_meshRenderer)
        s->_meshRenderer->setSharedMaterial(nullptr);
    // A reference into the state, so the material has to be given back before the state is
    // overwritten below. That overwrite also sets the version to 0, which makes all handles to it
    // stale.
    const MaterialInstanceState &m = s->_materialInstanceState;
    if (!s->_useGpuInstancing && m.IsSet && m.MaterialInstance) {
        if (s->_renderMode == FastSkinRenderMode::GpuSkinning)
            RecycleSrpBatcherMaterial_GpuSkinning(m.MaterialAsset, m.AnimTexture, m.MaterialInstance);
        else
            RecycleSrpBatcherMaterial_VertexAnimation(m.MaterialAsset, m.AnimTexture, m.MaterialInstance);
    }
    *s = FastSkinMeshState{};
    Data &d = data();
    // Keeps _minFreeIndex the lowest free slot, on which the search in CreateState relies.
    d._minFreeIndex = std::min(d._minFreeIndex, h.index());
    // The frame's walk ends at the last live state: the slots past it are free, each on lines of its own.
    if (h.index() == d._maxValidIndex) {
        int i = h.index() - 1;
        while (i >= 0 && d._states[static_cast<std::size_t>(i)]._version == 0)
            --i;
        d._maxValidIndex = i;
    }
}

// Applies the level to the live states and stores it for characters set up later, which read it
// once in FastSkinMesh::SetUp unless they ignore it.
void FastSkinMeshStateManager::SetAllStateLodIndex(int lodIndex) {
    Data &d = data();
    d._globalLodIndex = lodIndex;
    for (int i = 0; i <= d._maxValidIndex; ++i)
        if (d._states[static_cast<std::size_t>(i)]._version != 0)
            d._states[static_cast<std::size_t>(i)].SetLodIndex(lodIndex);
}

// Stops at the first match, which is enough because PlayAnim calls this before it queues a
// request.
void FastSkinMeshStateManager::RemoveWaitVertexAnim(FastSkinMeshStateHandle h) {
    auto &list = data()._waitVertexAnimList;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (list[static_cast<std::size_t>(i)].handle == h) {
            list.erase(list.begin() + i);
            return;
        }
}

namespace {

// Makes a material for one animation texture and mode. Without an original it is an empty material
// named by the suffix alone. The keywords exclude each other, so the opposite one is turned off in
// case the original had it on.
engine::Material *makeCopy(engine::Material *original, engine::Texture2D *tex, bool instancing, const char *suffix,
                           bool gpuSkinning) {
    auto &d = FastSkinMeshStateManager::data();
    auto m = std::make_unique<engine::Material>();
    if (original)
        m->copyFrom(*original);
    m->name = (original ? original->name : std::string()) + suffix;
    m->hideFlags = engine::HideFlags::DontSave;
    m->enableInstancing = instancing;
    m->setTexture(FastSkinShaderIds::Get().AnimTexture, tex ? tex : engine::Texture2D::white());
    m->enableKeyword(gpuSkinning ? "ENABLE_GPU_SKINNING" : "ENABLE_VERTEX_ANIMATION");
    m->disableKeyword(gpuSkinning ? "ENABLE_VERTEX_ANIMATION" : "ENABLE_GPU_SKINNING");
    engine::Material *raw = m.get();
    // The list owns the copy, while the maps, pools and states hold bare pointers to it; an entry
    // removed here would leave them dangling.
    d._materials.push_back(std::move(m));
    return raw;
}

// One material for each pair of original and texture, made on first use and handed to all that
// ask. That suits instancing, where the values of a state travel in the property block.
engine::Material *shared(std::map<FastSkinMeshStateManager::MaterialKey, engine::Material *> &map,
                         engine::Material *original, engine::Texture2D *tex, const char *suffix, bool gpu) {
    auto [it, inserted] = map.try_emplace({original, tex}, nullptr);
    if (inserted)
        it->second = makeCopy(original, tex, true, suffix, gpu);
    return it->second;
}

// Hands out a copy that belongs to one state at a time, since that state writes its values into
// it. Taking it removes it from the pool; a new one is made only when the pool for the pair is
// empty.
engine::Material *pooled(std::map<FastSkinMeshStateManager::MaterialKey, std::vector<engine::Material *>> &pool,
                         engine::Material *original, engine::Texture2D *tex, const char *suffix, bool gpu) {
    auto it = pool.find({original, tex});
    if (it != pool.end() && !it->second.empty()) {
        engine::Material *m = it->second.back();
        it->second.pop_back();
        return m;
    }
    return makeCopy(original, tex, false, suffix, gpu);
}

} // namespace

engine::Material *FastSkinMeshStateManager::GetGpuInstancingMaterial_GpuSkinning(engine::Material *o,
                                                                                 engine::Texture2D *t) {
    return shared(data()._gpuInstancingMaterialMap_GpuSkinning, o, t, "_GpuSkinning", true);
}
engine::Material *FastSkinMeshStateManager::GetGpuInstancingMaterial_VertexAnimation(engine::Material *o,
                                                                                     engine::Texture2D *t) {
    return shared(data()._gpuInstancingMaterialMap_VertexAnimation, o, t, "_VertexAnimation", false);
}
engine::Material *FastSkinMeshStateManager::GetSrpBatcherMaterial_GpuSkinning(engine::Material *o,
                                                                              engine::Texture2D *t) {
    return pooled(data()._srpBatcherMaterialPool_GpuSkinning, o, t, "_GpuSkinning_SrpBatcher", true);
}
engine::Material *FastSkinMeshStateManager::GetSrpBatcherMaterial_VertexAnimation(engine::Material *o,
                                                                                  engine::Texture2D *t) {
    return pooled(data()._srpBatcherMaterialPool_VertexAnimation, o, t, "_VertexAnimation_SrpBatcher", false);
}
// The pair must be the one the copy was taken with: the texture is bound into it, so under another
// key it would later show the wrong animation.
void FastSkinMeshStateManager::RecycleSrpBatcherMaterial_GpuSkinning(engine::Material *o, engine::Texture2D *t,
                                                                    engine::Material *m) {
    data()._srpBatcherMaterialPool_GpuSkinning[{o, t}].push_back(m);
}
void FastSkinMeshStateManager::RecycleSrpBatcherMaterial_VertexAnimation(engine::Material *o, engine::Texture2D *t,
                                                                        engine::Material *m) {
    data()._srpBatcherMaterialPool_VertexAnimation[{o, t}].push_back(m);
}

// Counts up to the last live slot; those beyond it are free.
int FastSkinMeshStateManager::LiveStateCount() {
    Data &d = data();
    int n = 0;
    for (int i = 0; i <= d._maxValidIndex; ++i)
        n += d._states[static_cast<std::size_t>(i)]._version != 0;
    return n;
}
int FastSkinMeshStateManager::WaitingCount() {
    return static_cast<int>(data()._waitVertexAnimList.size());
}

std::vector<std::string> FastSkinStatusLines() {
    std::vector<std::string> out;
    const auto &known = SkeletonAsset::Known();
    int ready = 0, textures = 0;
    for (const SkeletonAsset *s : known) {
        ready += s->_isInit;
        textures += static_cast<int>(s->_gpuSkinningTextureList.size());
    }
    // Looks the data up without creating it, so a status request in a program that never showed a
    // character leaves no service behind. The counts that go through data() are therefore asked
    // for only when it exists.
    auto *d = engine::Engine::current().findService<FastSkinMeshStateManager::Data>();
    const int states = d ? FastSkinMeshStateManager::LiveStateCount() : 0;
    out.push_back("fastskin: " + std::to_string(states) + " states, " + std::to_string(ready) + " of " +
                  std::to_string(known.size()) + " skeletons ready, " + std::to_string(textures) +
                  " skinning textures, " + std::to_string(VertexAnimTextureGroupManager::TextureCount()) +
                  " vertex-animation textures, " + std::to_string(d ? FastSkinMeshStateManager::WaitingCount() : 0) +
                  " waiting");
    out.push_back("vertex animation: " + std::to_string(VertexAnimTextureGroupManager::TextureCount()) +
                  " textures, " + std::to_string(VertexAnimTextureGroupManager::RunningBakes()) + " bakes running, " +
                  std::to_string(VertexAnimTextureGroupManager::CompleteClipCount()) + " clips complete");
    if (!d)
        return out;
    for (int i = 0; i <= d->_maxValidIndex; ++i) {
        const FastSkinMeshState &s = d->_states[static_cast<std::size_t>(i)];
        if (s._version == 0)
            continue;
        const FastSkinMeshStateHandle h = s.Handle();
        const std::string clip = h.CurrentClipName();
        // Prints a dash for a state without a clip, and frame 0 where CurrentFrame gives -1.
        out.push_back("fastskin state (" + std::to_string(s._index) + ", " + std::to_string(s._version) +
                      "): " + (clip.empty() ? std::string("-") : clip) + " frame " +
                      std::to_string(std::max(0, h.CurrentFrame())) + " " +
                      (s._renderMode == FastSkinRenderMode::GpuSkinning ? "GpuSkinning" : "VertexAnimation"));
    }
    return out;
}

namespace {
// Puts the update step in place before the first scene starts.
const engine::RuntimeInit s_install(engine::StartupHook::BeforeFirstScene, "FastSkinMeshStateManager",
                                    &FastSkinMeshStateManager::RuntimeInitialize);
} // namespace

} // namespace Nerith::Engine::FastSkin
