#pragma once
// ActorShadowsManager: the game scene's blob shadows. Each frame the actors add one flat quad under each
// shown actor (Show); Tick then hands the gathered quads to the one dynamic mesh that the mesh filter on this
// object holds, so the whole crowd is one draw, and empties the buffers. The buffers are made once: a frame
// allocates nothing. A second, instanced mode (one quad drawn once per matrix, hooked to the frame's
// rendering) is built but not started by the game.
#include "engine/assets/AssetTypes.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace cfg::Hearthold {
class AiInfo;
}

namespace AppLogic {

class ActorShadowsManager final : public engine::Behaviour {
public:
    engine::Ref<engine::Material> shadowMaterial;
    float width = 1;
    float height = 1;
    engine::Ref<engine::Mesh> shadowMesh;
    std::array<std::vector<glm::mat4>, 2> shadowMatrices;
    int bufferIndex = 0;
    static constexpr int maxTrianglesCount = 8192;
    static constexpr int kIndexCapacity = 8792;
    std::vector<std::vector<glm::vec3>> vertices;
    int verticesCount = 0;
    std::vector<std::vector<glm::vec2>> uvs;
    int uvsCount = 0;
    std::vector<std::vector<std::uint32_t>> triangles;
    int trianglesCount = 0;

    // Direct mode.
    void DirectDrawInit();
    // One quad centred under position, the row's shadow size (or width x height without a row), 0.1 above it.
    void Show(glm::vec3 position, const cfg::Hearthold::AiInfo *actorAIInfo);
    void Tick();
    // Quads handed to the mesh by the last Tick.
    int LastFrameQuads() const { return lastQuads_; }

    // Instanced mode.
    void InstanceDrawInit();
    void Show(const glm::mat4 &matrix);
    void CreateShadowMesh();
    void DrawMeshViaInstance();
    // Matrices drawn by the last instanced draw.
    int LastInstancedDrawCount() const { return lastInstanced_; }

    static void describe(engine::data::Describe<ActorShadowsManager> &d) {
        d.base<engine::Behaviour>()
            .field("shadowMaterial", &ActorShadowsManager::shadowMaterial)
            .field("width", &ActorShadowsManager::width)
            .field("height", &ActorShadowsManager::height);
    }

private:
    bool MeshHoldsBuffers(const engine::Mesh &mesh) const;
    void Refill(engine::Mesh &mesh);
    std::unique_ptr<engine::Mesh> ownedMesh_;
    engine::StepHandle beginRendering_, endRendering_;
    // The mesh as the last Tick filled it, to tell an untouched mesh from one changed elsewhere.
    const engine::Mesh *filledMesh_ = nullptr;
    std::uint32_t filledChanges_ = 0;
    int filledVertices_ = 0;
    // A corner shown this frame differs from the one the buffer held.
    bool cornersMoved_ = false;
    int lastQuads_ = 0;
    int lastInstanced_ = 0;
};

} // namespace AppLogic
