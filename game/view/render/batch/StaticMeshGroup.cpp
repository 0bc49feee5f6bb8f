/*
 * Turns a scene object's list of static meshes into batch renderer instances and keeps them in
 * step with the object. Loading rebuilds the shared entries from the saved array, and awake takes
 * one instance per mesh and gives it its level of detail, matrix and world box. Enabling and
 * disabling then only switch visibility, while an optional helper component passes on transform
 * changes late in the frame. Destroying the group gives the instances back.
 */
#include "game/view/render/batch/StaticMeshGroup.h"

#include "game/view/render/batch/BatchRendererScheme.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <exception>

namespace Nerith::Engine::BatchRenderer {

void MeshInfo::describe(engine::data::Describe<MeshInfo>& d) {
    d.field("Mesh", &MeshInfo::Mesh).field("Materials", &MeshInfo::Materials);
}

// Only the placement and mesh list are described; the owner links and instance handles are set at
// run time.
void VirtualStaticMesh::describe(engine::data::Describe<VirtualStaticMesh>& d) {
    d.field("Id", &VirtualStaticMesh::Id)
        .field("MeshInfoList", &VirtualStaticMesh::MeshInfoList)
        .field("LocalPosition", &VirtualStaticMesh::LocalPosition)
        .field("LocalRotation", &VirtualStaticMesh::LocalRotation)
        .field("LocalScale", &VirtualStaticMesh::LocalScale);
}

// Scale applies first, then rotation, then translation, and the owner's matrix last. One matrix
// serves the meshes of the entry, since they are levels of the same object.
void VirtualStaticMesh::UpdateTransform(const engine::mat4& localToWorldMatrix) {
    const engine::mat4 local = glm::translate(engine::mat4(1.f), LocalPosition) * glm::mat4_cast(LocalRotation) *
                               glm::scale(engine::mat4(1.f), LocalScale);
    const engine::mat4 world = localToWorldMatrix * local;
    // A matrix that mirrors has a negative signed scale on some axis: its linear part turns inside out.
    const bool mirrored = glm::determinant(glm::mat3(world)) < 0;
    for (MeshInfo& info : MeshInfoList) {
        BaseRendererInstance* inst = info.RendererInstance.get();
        // Entries have no handle before awake or after removal, and a handle without an index has
        // no slot to write to.
        if (!inst || !inst->_instanceIndex) continue;
        inst->GetCustomDrawData().ObjectToWorld = world;
        inst->GetCullingData().UpdateRendererBounds(world);
        // The sign is passed on because IsNegativeScale is part of DrawGroupKey. Under an
        // unmirrored owner, a scale of (-1, 1, 1) counts as mirrored, but (-1, -1, 1) does not.
        BRD_Base::SetRendererInstanceDirty(inst, mirrored);
    }
}

void VirtualStaticMesh::UpdateVisibility(bool isActiveAndEnabled) {
    // Changes only the flag that IsRendererVisible reads, so the instance keeps its slot and is
    // not marked dirty.
    for (MeshInfo& info : MeshInfoList)
        if (info.RendererInstance && info.RendererInstance->_instanceIndex)
            info.RendererInstance->GetCullingData().IsVisible = _isVisible && isActiveAndEnabled;
}

engine::vec3 VirtualStaticMesh::Position() const {
    return OwnerTransform ? OwnerTransform->transformPoint(LocalPosition) : LocalPosition;
}
engine::quat VirtualStaticMesh::Rotation() const {
    return OwnerTransform ? OwnerTransform->rotation() * LocalRotation : LocalRotation;
}
// Multiplies the scales axis by axis, so under a rotated, unevenly scaled owner it need not match
// the matrix UpdateTransform builds.
engine::vec3 VirtualStaticMesh::Scale() const {
    return OwnerTransform ? OwnerTransform->lossyScale() * LocalScale : LocalScale;
}

void StaticMeshGroup::describe(engine::data::Describe<StaticMeshGroup>& d) {
    d.base<engine::Behaviour>()
        .field("NeedUpdateTransform", &StaticMeshGroup::NeedUpdateTransform)
        .field("_allArray", &StaticMeshGroup::_allArray);
}

// Edits to AllMeshes reach the saved array only here; null entries are dropped.
void StaticMeshGroup::onBeforeSave() {
    _allArray.clear();
    for (auto& e : AllMeshes)
        if (e) _allArray.push_back(*e);
}

void StaticMeshGroup::onAfterLoad() {
    AllMeshes.clear();
    AllMeshes.reserve(_allArray.size());
    for (const VirtualStaticMesh& stored : _allArray) {
        // Each entry is a copy, so later changes to it leave _allArray as loaded.
        auto e = std::make_shared<VirtualStaticMesh>(stored);
        e->Owner = this;   // the transform is taken when the group is created
        AllMeshes.push_back(e);
        // Duplicate ids still all stay in AllMeshes and get instances; just the lookup by id is
        // limited to one.
        MeshMap[e->Id] = e;   // a later entry of the same id wins
    }
}

void StaticMeshGroup::awake() {
    // Without this helper, nothing here calls UpdateAllTransform, and the meshes keep the
    // placement they get in awake.
    if (NeedUpdateTransform) gameObject().addComponent<StaticMeshGroupUpdate>()->Target = this;
    _transform = &transform();
    // The settings must be complete before the loop below, because they are passed with each
    // instance and form part of its draw key.
    filterSettings = FilterSettings{};
    filterSettings.renderingLayerMask = 1;
    filterSettings.layer = static_cast<std::uint8_t>(gameObject().layer);
    filterSettings.motionMode = 1;   // camera motion only
    if (!BatchRendererManager::IsInitialized()) return;
    const engine::mat4 m = _transform->localToWorld();
    try {
        for (auto& e : AllMeshes) {
            e->Owner = this;
            e->OwnerTransform = _transform;
            const int n = static_cast<int>(e->MeshInfoList.size());
            for (int i = 0; i < n; ++i) {
                MeshInfo& info = e->MeshInfoList[static_cast<std::size_t>(i)];
                // An element without a mesh gets no instance (logged by the renderer) and nothing else.
                info.RendererInstance = BRD_Base::AddRendererInstance(info.Mesh, info.Materials, filterSettings);
                if (!info.RendererInstance) continue;
                BaseCullingData& c = info.RendererInstance->GetCullingData();
                // The level is the position in the list: three meshes get 0, 1 and 2, with 2
                // marked last. A skipped element leaves its number unused rather than shifting the
                // others.
                c.LodLevel = static_cast<std::uint8_t>(i);
                c.IsLastLod = i == n - 1;
            }
            // Runs after the handles exist, since it writes the matrix and the world box through
            // them.
            e->UpdateTransform(m);
        }
    } catch (const std::exception& ex) {
        // Nothing half-made stays behind: every instance this group took goes back.
        removeInstances();
        engine::log(engine::LogLevel::Error, "StaticMeshGroup " + path() + ": " + ex.what());
    }
}

void StaticMeshGroup::onEnable() {
    for (auto& e : AllMeshes) e->UpdateVisibility(isActiveAndEnabled());
}

void StaticMeshGroup::onDisable() {
    if (!BatchRendererManager::IsInitialized()) return;
    for (auto& e : AllMeshes) e->UpdateVisibility(false);
}

void StaticMeshGroup::onDestroy() {
    if (!engine::Engine::exists() || !BatchRendererManager::IsInitialized()) return;
    removeInstances();
}

// Safe to repeat: handles are cleared as they are returned, so onDestroy finds nothing left after
// a failed awake.
void StaticMeshGroup::removeInstances() {
    for (auto& e : AllMeshes)
        for (MeshInfo& info : e->MeshInfoList) {
            // The slot must be given back before the reset, which clears the pointer needed for
            // it.
            if (info.RendererInstance) BRD_Base::RemoveRendererInstance(info.RendererInstance.get());
            info.RendererInstance.reset();
        }
}

int StaticMeshGroup::InstanceCount() const {
    int n = 0;
    // Counts handles that still hold a slot, so elements without a mesh add nothing.
    for (auto& e : AllMeshes)
        for (const MeshInfo& info : e->MeshInfoList) n += info.RendererInstance && info.RendererInstance->_instanceIndex;
    return n;
}

void StaticMeshGroup::UpdateAllTransform() {
    // The changed flag stays set while the manager is not initialized, so a move made then is
    // picked up by a later call.
    if (!_transform || !_transform->hasChanged() || !BatchRendererManager::IsInitialized()) return;
    // The flag belongs to the transform, so clearing it also hides the change from other code that
    // reads it afterwards.
    _transform->setHasChanged(false);
    const engine::mat4 m = _transform->localToWorld();
    for (auto& e : AllMeshes) e->UpdateTransform(m);
}

void StaticMeshGroupUpdate::lateUpdate() {
    // The group may be gone before its helper, hence the null check on each call.
    if (StaticMeshGroup* g = Target.get()) g->UpdateAllTransform();
}

void StaticMeshGroupUpdate::describe(engine::data::Describe<StaticMeshGroupUpdate>& d) {
    d.base<engine::Behaviour>().field("Target", &StaticMeshGroupUpdate::Target);
}

void RegisterStaticMeshTypes() {
    auto& r = engine::data::TypeRegistry::instance();
    // One type stands for the whole set, so a repeated call registers nothing twice.
    if (r.find("StaticMeshGroup")) return;
    r.add<MeshInfo>("MeshInfo");
    r.add<VirtualStaticMesh>("VirtualStaticMesh");
    r.add<StaticMeshGroup>("StaticMeshGroup");
    r.add<StaticMeshGroupUpdate>("StaticMeshGroupUpdate");
    r.add<VirtualStaticMeshProxy>("VirtualStaticMeshProxy");
}

} // namespace Nerith::Engine::BatchRenderer
