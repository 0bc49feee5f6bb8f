#pragma once
// Timeline clips that pose a crowd figure: a clip names an animation of the figure's skeleton, starts it frozen
// and looping, and sets its progress from the clip's local time every frame, so the timeline drives the pose.
// Registered as the clip kind "FastSkinMeshTrack"; its track is bound to a FastSkinMesh and its clips read
// the field "targetAnimName".
#include "engine/anim/scene/Director.h"
#include "engine/object/Object.h"

#include <memory>
#include <string>

namespace Nerith::Engine::FastSkin {
class FastSkinMesh;
}

namespace Nerith::Engine::FastSkin::TimelineExtension {

class FastSkinMeshBehaviour;

struct FastSkinMeshTrack {
    static constexpr const char *kKind = "FastSkinMeshTrack";
    static void Register();
};

class FastSkinMeshClip {
public:
    std::string targetAnimName;
    int _targetAnimClipIndex = -1;
    engine::Ref<FastSkinMesh> _bindingFastSkinMesh;

    // Finds the owner's FastSkinMesh and resolves the clip's index in its skeleton.
    std::unique_ptr<FastSkinMeshBehaviour> CreatePlayable(engine::GameObject *owner);
    // The animation's length; 1 s while no mesh is bound or the index does not resolve.
    double duration() const;
};

class FastSkinMeshBehaviour final : public engine::TimelineClipBehaviour {
public:
    FastSkinMeshClip *Clip = nullptr;
    void onPlay(engine::Object *binding) override;
    void processFrame(engine::Object *binding, double localTime, double duration) override;

private:
    friend struct FastSkinMeshTrack;
    std::unique_ptr<FastSkinMeshClip> owned_; // each director builds its own clips from the asset's fields
    // The binding's mesh as last cast, kept while the same object (by address and instance id) comes.
    FastSkinMesh *MeshOf(engine::Object *binding);
    engine::Object *castBinding_ = nullptr;
    int castBindingId_ = 0;
    FastSkinMesh *castMesh_ = nullptr;
};

class FastSkinMeshExtension {
public:
    static bool TryGetAnimDuration(const FastSkinMesh *fsMesh, int animClipIndex, float &duration);
};

} // namespace Nerith::Engine::FastSkin::TimelineExtension
