/*
 * Ties a scene object to an animation state: it picks the mesh and material from the asset, builds
 * one child transform per export bone, and asks the state manager for a state that later drives
 * them. SetUp runs once from whichever of awake and onEnable comes first, and InitHandle must
 * follow it because the state takes the mesh holder and renderer found there. Setters forward to
 * the state while the handle is valid and otherwise change what the component shows itself.
 * UpdateMesh starts over: it destroys the state and does not make a new one.
 */
#include "game/view/render/fastskin/FastSkinMesh.h"
#include "game/view/render/fastskin/FastSkinMeshTimeline.h"

#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Nerith::Engine::FastSkin {

void FastSkinMesh::SetUp() {
    if (_setUp)
        return;
    _setUp = true;
    _meshFilter = getComponent<engine::MeshFilter>();
    _meshRenderer = getComponent<engine::MeshRenderer>();
    // A level set for all states replaces the object's own here, before UpdateMesh chooses a mesh
    // by it.
    if (!IgnoreGlobalLod)
        if (auto g = FastSkinMeshStateManager::data()._globalLodIndex)
            _lodIndex = *g;
    UpdateMesh();
}

void FastSkinMesh::awake() {
    SetUp();
}

void FastSkinMesh::onEnable() {
    SetUp();
    InitHandle();
}

// The state holds a bare pointer to this object in its bone lookup, so it has to go before the
// object does.
void FastSkinMesh::onDestroy() {
    Handle.Destroy();
    Handle = {};
}

// Does nothing while a state is live or without an asset, so it can be called again after
// UpdateMesh dropped the state.
void FastSkinMesh::InitHandle() {
    if (Handle.IsValid() || !_skeletalMeshAsset)
        return;
    ExportBoneLookup lookup{[](void *owner, int i) {
                                return static_cast<FastSkinMesh *>(owner)->OnGetExportBoneTransform(i);
                            },
                            this};
    Handle = FastSkinMeshStateManager::CreateState(_skeletalMeshAsset.get(), _meshFilter, _meshRenderer, _lodIndex,
                                                   lookup, _renderMode, _enableGpuInstancing);
}

// The same asset again keeps the running state. Another one ends it, and nothing plays until
// InitHandle is called or the object is enabled again.
void FastSkinMesh::SetSkeletalMeshAsset(SkeletalMeshAsset *asset) {
    if (asset == _skeletalMeshAsset.get())
        return;
    _skeletalMeshAsset = asset;
    UpdateMesh();
}

void FastSkinMesh::SetLodIndex(int lodIndex) {
    if (lodIndex == _lodIndex)
        return;
    // The requested level is kept as given; the clamp to the asset's levels happens where it is
    // used, so 5 on an asset with three levels shows level 2.
    _lodIndex = lodIndex;
    if (Handle.IsValid()) {
        Handle.SetLodIndex(lodIndex);
    } else if (SkeletalMeshAsset *a = _skeletalMeshAsset.get(); a && _meshFilter && !a->_bakeMeshInfoList.empty()) {
        const int l = std::clamp(lodIndex, 0, static_cast<int>(a->_bakeMeshInfoList.size()) - 1);
        _meshFilter->mesh = a->_bakeMeshInfoList[static_cast<std::size_t>(l)].BakeMesh;
    }
}

void FastSkinMesh::SetRenderMode(FastSkinRenderMode mode) {
    _renderMode = mode;
    if (Handle.IsValid())
        Handle.SetRenderMode(mode);
    else
        UpdateMesh();
}

void FastSkinMesh::SetEnableGpuInstancing(bool enable) {
    _enableGpuInstancing = enable;
    if (Handle.IsValid())
        Handle.SetUseGpuInstancing(enable);
    else
        UpdateMesh();
}

// Destroys the state first, so its material instance is given back before the renderer is cleared.
// Then shows the asset in its bind pose with the plain source material.
void FastSkinMesh::UpdateMesh() {
    Handle.Destroy();
    Handle = {};
    if (_meshFilter)
        _meshFilter->mesh = nullptr;
    if (_meshRenderer) {
        _meshRenderer->setSharedMaterial(nullptr);
        _meshRenderer->setPropertyBlock(engine::MaterialPropertyBlock());
    }
    SkeletalMeshAsset *asset = _skeletalMeshAsset.get();
    if (!asset)
        return;
    const BakeMeshInfo *lod = nullptr;
    if (!asset->_bakeMeshInfoList.empty()) {
        const int l = std::clamp(_lodIndex, 0, static_cast<int>(asset->_bakeMeshInfoList.size()) - 1);
        lod = &asset->_bakeMeshInfoList[static_cast<std::size_t>(l)];
        if (_meshFilter)
            _meshFilter->mesh = lod->BakeMesh;
    }
    if (_meshRenderer)
        _meshRenderer->setSharedMaterial(_enableGpuInstancing ? asset->Material_GpuInstancing.get()
                                                              : asset->Material_SrpBatcher.get());
    SkeletonAsset *skeleton = asset->Skeleton.get();
    const std::vector<ExportBoneInfo> empty;
    const auto &bones = skeleton ? skeleton->ExportBoneList : empty;
    // Children are only added. After a change from five export bones to three, five remain and the
    // last two are left unposed, so the list length can exceed the skeleton's count.
    while (_exportBoneTransformList.size() < bones.size()) {
        engine::GameObject *o = engine::world().createObject("ExportBone", &transform());
        o->transform().setLocalPosition(glm::vec3(0));
        o->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        o->transform().setLocalScale(glm::vec3(1));
        _exportBoneTransformList.emplace_back(&o->transform());
    }
    _exportBoneTransformListLength = static_cast<int>(_exportBoneTransformList.size());
    RootTransform = LeftFootTransfrom = RightFootTransfrom = nullptr;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        engine::Transform *t = _exportBoneTransformList[i].get();
        if (!t)
            continue;
        // The list position i names the child, while bones[i].Index names the bone in the skeleton
        // and so its bind pose. A bone outside the level's poses keeps its place.
        if (lod && bones[i].Index >= 0 && bones[i].Index < static_cast<int>(lod->Bindposes.size())) {
            const RigidTransform &pose = lod->Bindposes[static_cast<std::size_t>(bones[i].Index)];
            t->setLocalPosition(pose.pos);
            t->setLocalRotation(pose.rot);
        }
        if (bones[i].Name == "root")
            RootTransform = t;
        else if (bones[i].Name == "Toes_L")
            LeftFootTransfrom = t;
        else if (bones[i].Name == "Toes_R")
            RightFootTransfrom = t;
    }
}

engine::Transform *FastSkinMesh::OnGetExportBoneTransform(int i) const {
    if (i < 0 || i >= _exportBoneTransformListLength)
        return nullptr;
    return _exportBoneTransformList[static_cast<std::size_t>(i)].get();
}

// Takes a skeleton bone index, unlike OnGetExportBoneTransform, which takes a list position: if
// entry 2 has Index 14, asking for 14 returns child 2.
engine::Transform *FastSkinMesh::GetExportBoneTransform(int exportBoneIndex) const {
    SkeletalMeshAsset *a = _skeletalMeshAsset.get();
    if (!a || !a->Skeleton)
        return nullptr;
    const auto &bones = a->Skeleton->ExportBoneList;
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].Index == exportBoneIndex)
            return OnGetExportBoneTransform(static_cast<int>(i));
    return nullptr;
}

engine::Transform *FastSkinMesh::FindExportBoneTransform(std::string_view boneName) const {
    SkeletalMeshAsset *a = _skeletalMeshAsset.get();
    if (!a || !a->Skeleton)
        return nullptr;
    const auto &bones = a->Skeleton->ExportBoneList;
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].Name == boneName)
            return OnGetExportBoneTransform(static_cast<int>(i));
    return nullptr;
}

// Runs at static initialisation and again from the startup hook, so each type is added only if the
// registry does not find it.
void RegisterFastSkinTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    if (!r.find("FastSkinMesh"))
        r.add<FastSkinMesh>("FastSkinMesh");
    if (!r.find("SkeletonAsset"))
        r.add<SkeletonAsset>("SkeletonAsset");
    if (!r.find("SkeletalMeshAsset"))
        r.add<SkeletalMeshAsset>("SkeletalMeshAsset");
    TimelineExtension::FastSkinMeshTrack::Register();
}

} // namespace Nerith::Engine::FastSkin

// Every binary that links the skinned meshes keeps this file, so mesh templates find their types.
extern "C" void hh_game_view_fastskin_register() {
    Nerith::Engine::FastSkin::RegisterFastSkinTypes();
}

namespace {
// The comma expression makes the registration run while the binary loads.
const bool s_types = (hh_game_view_fastskin_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "skinned mesh types",
                                         &hh_game_view_fastskin_register);
} // namespace
