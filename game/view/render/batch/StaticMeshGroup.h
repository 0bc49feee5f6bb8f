#pragma once
// Many static meshes of the level art without an object each: a group stores its entries (mesh and
// materials per level of detail, placement relative to the group) and registers one batch-renderer instance
// per level of each entry when created; enabling and disabling show and hide them, destroying removes them.
#include "game/view/render/batch/BatchRendererManager.h"

#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class Material;
class Transform;
} // namespace engine

namespace Nerith::Engine::BatchRenderer {

class StaticMeshGroup;

struct MeshInfo {
    engine::Ref<engine::Mesh> Mesh;
    std::vector<engine::Ref<engine::Material>> Materials;   // one per sub-mesh, at most three
    std::shared_ptr<BaseRendererInstance> RendererInstance;  // none before creation and after destruction
    static void describe(engine::data::Describe<MeshInfo>& d);
};

class VirtualStaticMesh {
public:
    StaticMeshGroup* Owner = nullptr;
    engine::Transform* OwnerTransform = nullptr;
    int Id = 0;
    std::vector<MeshInfo> MeshInfoList;   // level 0 first
    engine::vec3 LocalPosition{0};
    engine::quat LocalRotation{1, 0, 0, 0};
    engine::vec3 LocalScale{1};
    bool _isVisible = true;

    void UpdateTransform(const engine::mat4& localToWorldMatrix);
    void UpdateVisibility(bool isActiveAndEnabled);
    engine::vec3 Position() const;
    engine::quat Rotation() const;
    engine::vec3 Scale() const;
    static void describe(engine::data::Describe<VirtualStaticMesh>& d);
};

class StaticMeshGroup : public engine::Behaviour {
public:
    bool NeedUpdateTransform = false;
    std::map<int, std::shared_ptr<VirtualStaticMesh>> MeshMap;
    std::vector<std::shared_ptr<VirtualStaticMesh>> AllMeshes;
    std::vector<VirtualStaticMesh> _allArray;   // the stored form of AllMeshes
    FilterSettings filterSettings;

    int Count() const { return static_cast<int>(AllMeshes.size()); }
    void UpdateAllTransform();
    // Instances registered by this group and still live.
    int InstanceCount() const;

    void onBeforeSave() override;
    void onAfterLoad() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<StaticMeshGroup>& d);

private:
    void removeInstances();
    engine::Transform* _transform = nullptr;
};

// Follows the group object's moves after creation, in the late update.
class StaticMeshGroupUpdate : public engine::Behaviour {
public:
    engine::Ref<StaticMeshGroup> Target;
    void lateUpdate() override;
    static void describe(engine::data::Describe<StaticMeshGroupUpdate>& d);
};

// Marks what the content tools turned into group entries; nothing at run time.
class VirtualStaticMeshProxy : public engine::Behaviour {
public:
    static void describe(engine::data::Describe<VirtualStaticMeshProxy>& d) { d.base<engine::Behaviour>(); }
};

void RegisterStaticMeshTypes();

} // namespace Nerith::Engine::BatchRenderer
