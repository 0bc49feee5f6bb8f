/*
 * Supplies the batch renderer tests with meshes, materials, visible instances and a culling pass
 * they can run when they choose. Instances go in through add, and pass then returns the draw
 * commands and visible indices built for them.
 */
#pragma once
// Meshes and materials for batch renderer tests, and one pass run by hand.
#include "game/view/render/batch/BatchRendererManager.h"
#include "game/view/render/batch/BatchRendererScheme.h"

#include "engine/assets/AssetTypes.h"
#include "engine/render/DrawGroup.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace batchtest {

using namespace Nerith::Engine::BatchRenderer;
using Scheme = BatchRendererScheme<BaseDrawData, BaseCullingData>;

// Keeps its meshes and materials alive for the test.
struct Assets {
    // A deque keeps its elements in place as it grows, so the pointers and references handed out
    // stay valid. A vector would move them.
    std::deque<engine::Mesh> meshes;
    std::deque<engine::Material> materials;
    engine::Mesh* mesh(const std::string& name, engine::vec3 extents = engine::vec3(0.5f)) {
        auto& m = meshes.emplace_back();
        m.name = name;
        m.bounds.extents = extents;
        return &m;
    }
    std::vector<engine::Ref<engine::Material>> mats(int n) {
        std::vector<engine::Ref<engine::Material>> out;
        for (int i = 0; i < n; ++i) {
            auto& m = materials.emplace_back();
            m.name = "M" + std::to_string(materials.size());
            out.emplace_back(&m);
        }
        return out;
    }
};

// A shown instance with a box at the origin.
inline std::shared_ptr<BaseRendererInstance> add(engine::Mesh* mesh, const std::vector<engine::Ref<engine::Material>>& mats) {
    auto inst = BRD_Base::AddRendererInstance(mesh, mats, FilterSettings{});
    // No instance comes back for a null mesh, so the culling data is touched only when there is
    // one.
    if (inst) {
        inst->GetCullingData().IsVisible = true;
        inst->GetCullingData().IsLastLod = true;
        inst->GetCullingData().UpdateRendererBounds(engine::mat4(1.f));
    }
    return inst;
}

inline engine::render::CullingOutput pass(std::vector<engine::render::CullingPlane> planes = {}) {
    engine::render::CullingOutput out;
    engine::render::CullingContext ctx{planes};
    // The culling call returns a job handle; completing it before returning means the output is
    // filled when the caller reads it.
    BatchRendererManager::OnPerformCulling(*BatchRendererManager::Group(), ctx, out).complete();
    return out;
}

} // namespace batchtest
