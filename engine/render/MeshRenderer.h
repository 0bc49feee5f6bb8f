#pragma once
// A mesh holder and its renderer. Enabled renderers keep themselves in the render state's list, so the
// render step walks no tree; the Recording and Window back ends record each drawn mesh of a frame.
#include "engine/assets/AssetTypes.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

class MeshFilter : public Behaviour {
public:
    Ref<Mesh> mesh; // the shared mesh
    static void describe(data::Describe<MeshFilter>& d) { d.base<Behaviour>().field("mesh", &MeshFilter::mesh); }
};

// Per-renderer shader values laid over the renderer's material; copied into the renderer when set.
class MaterialPropertyBlock {
public:
    ShaderProperties values;
    void setFloat(int id, float v) { values.setFloat(id, v); }
    void setVector(int id, glm::vec4 v) { values.setVector(id, v); }
    void setTexture(int id, Texture2D* t) { values.setTexture(id, t); }
    float getFloat(int id) const { return values.getFloat(id); }
    glm::vec4 getVector(int id) const { return values.getVector(id); }
    void clear() { values.clear(); }
    bool isEmpty() const { return values.isEmpty(); }
};

class MeshRenderer : public Behaviour {
public:
    std::vector<Ref<Material>> sharedMaterials;
    bool receiveShadows = false;

    // The first shared material (null without one); setting replaces the list with the one material.
    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }
    void setSharedMaterial(Material* m) {
        sharedMaterials.clear();
        if (m) sharedMaterials.emplace_back(m);
    }
    // An empty block clears the renderer's values.
    void setPropertyBlock(const MaterialPropertyBlock& block) {
        propertyBlock_ = block;
        ++blockChanges_;
    }
    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }
    // Grows with every setPropertyBlock.
    std::uint32_t propertyBlockChanges() const { return blockChanges_; }

    // The world bounds of the filter's mesh on this object (empty without one).
    Bounds bounds() const;
    // The same, for a world matrix the caller has already read.
    Bounds bounds(const mat4& localToWorld) const;
    // The filter's mesh; a skinned renderer's own shared mesh.
    virtual Mesh* mesh() const;

    void onEnable() override;
    void onDisable() override;

    static void describe(data::Describe<MeshRenderer>& d) {
        d.base<Behaviour>()
            .field("sharedMaterials", &MeshRenderer::sharedMaterials)
            .field("receiveShadows", &MeshRenderer::receiveShadows);
    }

private:
    MaterialPropertyBlock propertyBlock_;
    std::uint32_t blockChanges_ = 0;
};

// A renderer that holds its own mesh; drawn as stored (no skinning here).
class SkinnedMeshRenderer : public MeshRenderer {
public:
    Ref<Mesh> sharedMesh;
    Mesh* mesh() const override { return sharedMesh.get(); }
    static void describe(data::Describe<SkinnedMeshRenderer>& d) {
        d.base<MeshRenderer>().field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
    }
};

} // namespace engine
