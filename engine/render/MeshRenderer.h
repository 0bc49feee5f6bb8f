#pragma once
// A mesh holder and its renderer. Enabled renderers keep themselves in the render state's list, so the
// render step walks no tree; the Recording and Window back ends record each drawn mesh of a frame.
#include "engine/assets/AssetTypes.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class MeshFilter : public Behaviour {
public:
    Ref<Mesh> mesh; // the shared mesh
    static void describe(data::Describe<MeshFilter>& d) { d.base<Behaviour>().field("mesh", &MeshFilter::mesh); }
};

class MeshRenderer : public Behaviour {
public:
    std::vector<Ref<Material>> sharedMaterials;
    bool receiveShadows = false;

    // The world bounds of the filter's mesh on this object (empty without one).
    Bounds bounds() const;
    Mesh* mesh() const;

    void onEnable() override;
    void onDisable() override;

    static void describe(data::Describe<MeshRenderer>& d) {
        d.base<Behaviour>()
            .field("sharedMaterials", &MeshRenderer::sharedMaterials)
            .field("receiveShadows", &MeshRenderer::receiveShadows);
    }
};

} // namespace engine
