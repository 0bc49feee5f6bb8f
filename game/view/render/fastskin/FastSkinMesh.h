#pragma once
// FastSkinMesh: one crowd character in the scene. It sits beside a mesh holder and a mesh renderer, names a
// skinned-mesh asset and owns one animation state (Handle) from when it is first enabled until it is
// destroyed; disabling leaves the state running. Its export bones are "ExportBone" children moved by the
// state as the pose changes; props, effects and bubbles hang on them.
#include "engine/data/Describe.h"
#include "engine/object/Object.h"
#include "engine/scene/Component.h"
#include "game/view/render/fastskin/FastSkinMeshState.h"
#include "game/view/render/fastskin/SkeletonAsset.h"

#include <string_view>
#include <vector>

namespace engine {
class MeshFilter;
class MeshRenderer;
class Transform;
} // namespace engine

namespace Nerith::Engine::FastSkin {

class FastSkinMesh final : public engine::Behaviour {
public:
    FastSkinMeshStateHandle Handle;
    bool IgnoreGlobalLod = false;
    engine::Ref<engine::Transform> RootTransform, LeftFootTransfrom, RightFootTransfrom;

    SkeletalMeshAsset *GetSkeletalMeshAsset() const { return _skeletalMeshAsset.get(); }
    void SetSkeletalMeshAsset(SkeletalMeshAsset *asset);
    int LodIndex() const { return _lodIndex; }
    void SetLodIndex(int lodIndex);
    bool UseUnscaledTime() const { return Handle.UseUnscaledTime(); }
    void SetUseUnscaledTime(bool use) { Handle.SetUseUnscaledTime(use); }
    FastSkinRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(FastSkinRenderMode mode);
    bool EnableGpuInstancing() const { return _enableGpuInstancing; }
    void SetEnableGpuInstancing(bool enable);

    void UpdateMesh();
    void InitHandle();
    engine::Transform *OnGetExportBoneTransform(int exportBoneIndex) const;
    int ExportBoneTransformCount() const { return _exportBoneTransformListLength; }
    engine::Transform *GetExportBoneTransformByIndex(int index) const { return OnGetExportBoneTransform(index); }
    engine::Transform *GetExportBoneTransform(int exportBoneIndex) const;
    engine::Transform *FindExportBoneTransform(std::string_view boneName) const;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    static void describe(engine::data::Describe<FastSkinMesh> &d) {
        d.base<engine::Behaviour>()
            .field("_skeletalMeshAsset", &FastSkinMesh::_skeletalMeshAsset)
            .field("_lodIndex", &FastSkinMesh::_lodIndex)
            .field("_renderMode", &FastSkinMesh::_renderMode)
            .field("_enableGpuInstancing", &FastSkinMesh::_enableGpuInstancing)
            .field("IgnoreGlobalLod", &FastSkinMesh::IgnoreGlobalLod);
    }

private:
    void SetUp();
    engine::Ref<SkeletalMeshAsset> _skeletalMeshAsset;
    int _lodIndex = 0;
    FastSkinRenderMode _renderMode = FastSkinRenderMode::GpuSkinning;
    bool _enableGpuInstancing = true;
    bool _setUp = false;
    engine::MeshFilter *_meshFilter = nullptr;
    engine::MeshRenderer *_meshRenderer = nullptr;
    std::vector<engine::Ref<engine::Transform>> _exportBoneTransformList;
    int _exportBoneTransformListLength = 0;
};

void RegisterFastSkinTypes();

} // namespace Nerith::Engine::FastSkin

namespace AppLogic {
using Nerith::Engine::FastSkin::FastSkinMesh;
using Nerith::Engine::FastSkin::FastSkinMeshStateHandle;
using Nerith::Engine::FastSkin::SkeletalMeshAsset;
using Nerith::Engine::FastSkin::SkeletonAsset;
} // namespace AppLogic
