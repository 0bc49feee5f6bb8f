/*
 * Connects timeline clips to crowd figures. The registered factory builds a clip from its fields,
 * and CreatePlayable stores the owner's mesh and the animation index, which the length lookup
 * reads afterwards. The behaviour then starts the animation on the bound mesh and moves it by
 * setting its progress. It also owns the clip it points to, so that pointer lasts as long as the
 * behaviour.
 */
#include "game/view/render/fastskin/FastSkinMeshTimeline.h"

#include "engine/scene/GameObject.h"
#include "game/view/render/fastskin/FastSkinMesh.h"

namespace Nerith::Engine::FastSkin::TimelineExtension {

bool FastSkinMeshExtension::TryGetAnimDuration(const FastSkinMesh *fsMesh, int animClipIndex, float &duration) {
    // Cleared first, so a failed lookup leaves 0 in the output rather than the caller's old value.
    duration = 0;
    const SkeletalMeshAsset *asset = fsMesh ? fsMesh->GetSkeletalMeshAsset() : nullptr;
    const SkeletonAsset *skeleton = asset ? asset->Skeleton.get() : nullptr;
    if (!skeleton || animClipIndex < 0 || animClipIndex >= static_cast<int>(skeleton->_animClipDataList.size()))
        return false;
    duration = skeleton->_animClipDataList[static_cast<std::size_t>(animClipIndex)].Length;
    return true;
}

std::unique_ptr<FastSkinMeshBehaviour> FastSkinMeshClip::CreatePlayable(engine::GameObject *owner) {
    _bindingFastSkinMesh = owner ? owner->getComponent<FastSkinMesh>() : nullptr;
    const FastSkinMesh *mesh = _bindingFastSkinMesh.get();
    const SkeletalMeshAsset *asset = mesh ? mesh->GetSkeletalMeshAsset() : nullptr;
    const SkeletonAsset *skeleton = asset ? asset->Skeleton.get() : nullptr;
    // A name the skeleton lacks leaves the index at -1, which TryGetAnimDuration rejects; the
    // behaviour is still made.
    if (!targetAnimName.empty() && skeleton) {
        auto it = skeleton->_animClipDataIndexMap.find(targetAnimName);
        if (it != skeleton->_animClipDataIndexMap.end())
            _targetAnimClipIndex = it->second;
    }
    auto behaviour = std::make_unique<FastSkinMeshBehaviour>();
    behaviour->Clip = this;
    return behaviour;
}

double FastSkinMeshClip::duration() const {
    float length = 0;
    if (!_bindingFastSkinMesh ||
        !FastSkinMeshExtension::TryGetAnimDuration(_bindingFastSkinMesh.get(), _targetAnimClipIndex, length))
        return 1.0;
    return length;
}

void FastSkinMeshBehaviour::onPlay(engine::Object *binding) {
    auto *mesh = dynamic_cast<FastSkinMesh *>(binding);
    // A clip played from an object without a FastSkinMesh plays nothing.
    if (!mesh || !Clip || !Clip->_bindingFastSkinMesh || Clip->targetAnimName.empty())
        return;
    // Speed 0 stops the state's own clock from advancing the pose, which would compete with
    // processFrame.
    mesh->Handle.PlayAnim(Clip->targetAnimName, 0.0f, true, 0, false);
}

FastSkinMesh *FastSkinMeshBehaviour::MeshOf(engine::Object *binding) {
    if (!binding)
        return nullptr;
    // The id is compared too because a new object can reuse a freed one's address. A failed cast
    // is remembered as null.
    if (binding != castBinding_ || binding->instanceId() != castBindingId_) {
        castBinding_ = binding;
        castBindingId_ = binding->instanceId();
        castMesh_ = dynamic_cast<FastSkinMesh *>(binding);
    }
    return castMesh_;
}

void FastSkinMeshBehaviour::processFrame(engine::Object *binding, double localTime, double duration) {
    // Every frame of the clip: the cast is made once per bound object.
    FastSkinMesh *mesh = MeshOf(binding);
    if (!mesh)
        return;
    // Progress is the share of the clip played: 0.5 s into a 2 s clip gives 0.25.
    mesh->Handle.SetAnimProgress(static_cast<float>(localTime) / static_cast<float>(duration));
}

void FastSkinMeshTrack::Register() {
    engine::timeline::addClipType(
        kKind,
        [](const engine::TimelineAsset::Clip &clip, engine::GameObject *owner) {
            auto asset = std::make_unique<FastSkinMeshClip>();
            asset->targetAnimName = clip.fields.value("targetAnimName", std::string{});
            FastSkinMeshClip *raw = asset.get();
            auto behaviour = raw->CreatePlayable(owner);
            // Moving the unique_ptr does not move the clip itself, so the Clip pointer set in
            // CreatePlayable stays valid.
            behaviour->owned_ = std::move(asset);
            return std::unique_ptr<engine::TimelineClipBehaviour>(std::move(behaviour));
        },
        [](const engine::TimelineClipBehaviour &b) {
            // The cast is unchecked, so b must be a behaviour made by the factory above.
            const auto *clip = static_cast<const FastSkinMeshBehaviour &>(b).Clip;
            return clip ? clip->duration() : 1.0;
        },
        true);
}

} // namespace Nerith::Engine::FastSkin::TimelineExtension
