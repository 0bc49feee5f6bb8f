#pragma once
// FastSkinMesh: a stand-in for the crowd's skinned mesh until the skinning engine replaces it. It offers
// the narrow surface the actors use: its skeleton's preparation as a task, one animation state (play a clip
// by name at a speed, stop, has it ended), and the exported bones, which are the mesh object's children by
// name ("Head", "Root", "Toes_L", "Toes_R"). A clip lasts its listed length on scaled time; looping clips
// never end. Preparation completes in the next frame, or fails for a skeleton that lists no clip.
#include "engine/async/Task.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace AppLogic {

struct FastSkinClip {
    std::string name;
    float length = 1; // seconds at speed 1
    static void describe(engine::data::Describe<FastSkinClip> &d) {
        d.field("name", &FastSkinClip::name).field("length", &FastSkinClip::length);
    }
};

class FastSkinMesh;

// The skeleton a mesh plays on, named in the mesh; its preparation is shared by every mesh naming it.
class SkeletonAsset {
public:
    std::string Name;
    int ClipCount = 0;
    // Completes with false (logged, the skeleton named) when the skeleton cannot be prepared.
    engine::Task<bool> Init(bool reset, bool async) const;
};

// The mesh's animation state. An empty handle does nothing and reads as ended.
class FastSkinMeshStateHandle {
public:
    FastSkinMeshStateHandle() = default;
    explicit FastSkinMeshStateHandle(FastSkinMesh *mesh);
    bool IsValid() const;
    // False, with a warning naming the clip, when the mesh has no such clip (the state then stops).
    bool PlayAnim(const std::string &clipName, float speed = 1, bool loop = false, float transitionTime = 0,
                  bool reset = false) const;
    void StopAnim() const;
    bool IsAnimEnd() const;
    float PlayAnimSpeed() const;
    void SetPlayAnimSpeed(float speed) const;
    // The clip playing now, empty when stopped, and how far it has played (seconds of clip time).
    std::string CurrentClip() const;
    double PlayedTime() const;

private:
    engine::Ref<FastSkinMesh> mesh_;
};

// A plain component: it has no per-frame step of its own, so the world does not visit it.
class FastSkinMesh final : public engine::Component {
public:
    // Marks the stand-in until the crowd skinning replaces it.
    static constexpr bool Placeholder = true;
    std::string skeleton;
    std::vector<FastSkinClip> clips;

    SkeletonAsset Skeleton() const { return {skeleton, static_cast<int>(clips.size())}; }
    FastSkinMeshStateHandle StateHandle() { return FastSkinMeshStateHandle(this); }
    engine::Transform *FindExportBoneTransform(std::string_view boneName) const;
    // The feet, found once and kept.
    engine::Transform *LeftFootTransfrom() const;
    engine::Transform *RightFootTransfrom() const;

    static void describe(engine::data::Describe<FastSkinMesh> &d) {
        d.base<engine::Component>().field("skeleton", &FastSkinMesh::skeleton).field("clips", &FastSkinMesh::clips);
    }

private:
    friend class FastSkinMeshStateHandle;
    const FastSkinClip *Find(std::string_view name) const;
    void Advance() const; // brings the played time up to now
    const FastSkinClip *current_ = nullptr;
    bool loop_ = false;
    float speed_ = 1;
    mutable double played_ = 0, stamp_ = 0;
    mutable engine::Ref<engine::Transform> leftFoot_, rightFoot_;
};

void RegisterFastSkinTypes();

} // namespace AppLogic
