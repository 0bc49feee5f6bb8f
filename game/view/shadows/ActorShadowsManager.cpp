#include "game/view/shadows/ActorShadowsManager.h"

#include "cfg/rows/AiInfo.h"
#include "engine/core/Log.h"
#include "engine/math/SameBits.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"

#include <cstring>
#include <span>

namespace AppLogic {

void ActorShadowsManager::DirectDrawInit() {
    bufferIndex = 0;
    vertices.assign(1, std::vector<glm::vec3>(maxTrianglesCount));
    uvs.assign(1, std::vector<glm::vec2>(maxTrianglesCount));
    triangles.assign(1, std::vector<std::uint32_t>(kIndexCapacity));
    // Quad n always has the same uvs and indices, so they are written once here and a quad only writes its
    // corners.
    auto &uv = uvs[0];
    for (std::size_t i = 0; i + 4 <= uv.size(); i += 4) {
        uv[i] = {0, 0};
        uv[i + 1] = {1, 0};
        uv[i + 2] = {0, 1};
        uv[i + 3] = {1, 1};
    }
    auto &tri = triangles[0];
    for (std::size_t i = 0; i + 6 <= tri.size(); i += 6) {
        const auto v = static_cast<std::uint32_t>(i / 6 * 4);
        const std::uint32_t quad[6] = {v, v + 2, v + 1, v + 2, v + 3, v + 1};
        std::memcpy(&tri[i], quad, sizeof quad);
    }
    verticesCount = uvsCount = trianglesCount = 0;
    filledMesh_ = nullptr;
    ownedMesh_ = std::make_unique<engine::Mesh>();
    ownedMesh_->name = "ShadowMesh";
    shadowMesh = ownedMesh_.get();
    if (auto *filter = gameObject().getComponent<engine::MeshFilter>())
        filter->mesh = shadowMesh;
    else
        engine::log(engine::LogLevel::Warning, "ActorShadowsManager " + gameObject().path() + ": no MeshFilter");
}

void ActorShadowsManager::Show(glm::vec3 position, const cfg::Hearthold::AiInfo *info) {
    if (vertices.empty() || trianglesCount > 8142)
        return;
    const float w = info ? info->ShadowWidth : width;
    const float h = info ? info->ShadowHeight : height;
    const float y = position.y + 0.1f, x = position.x, z = position.z;
    const glm::vec3 corners[4] = {
        {x - w / 2, y, z - h / 2}, {x + w / 2, y, z - h / 2}, {x - w / 2, y, z + h / 2}, {x + w / 2, y, z + h / 2}};
    // The buffer still holds the corners of the last fill (or of a frame that matched it), so a quad that
    // moved shows here and Tick need not read the mesh.
    glm::vec3 *pos = vertices[0].data() + verticesCount;
    if (!engine::sameBytes(reinterpret_cast<const char *>(pos), reinterpret_cast<const char *>(corners), sizeof corners)) {
        std::memcpy(pos, corners, sizeof corners);
        cornersMoved_ = true;
    }
    verticesCount += 4;
    uvsCount += 4;
    trianglesCount += 6;
}

namespace {

template <class T>
bool sameItems(const std::vector<T> &kept, const std::vector<T> &buffer, int count) {
    const auto n = static_cast<std::size_t>(count);
    return kept.size() == n && (n == 0 || std::memcmp(kept.data(), buffer.data(), n * sizeof(T)) == 0);
}

} // namespace

// Whether a refill would leave the mesh as it is: a crowd standing still casts the same quads every frame, and
// a refill would move the mesh's change count, which makes a window draw the scene again. Asked when the mesh
// was changed elsewhere or the quads are as many no longer, so its buffers are read.
bool ActorShadowsManager::MeshHoldsBuffers(const engine::Mesh &mesh) const {
    if (!mesh.normals.empty() || !mesh.colors.empty() || !mesh.uv2.empty() || !mesh.uv3.empty())
        return false;
    const int uvCount = verticesCount ? uvsCount : 0, indexCount = verticesCount ? trianglesCount : 0;
    if (!sameItems(mesh.vertices, vertices[0], verticesCount) || !sameItems(mesh.uv, uvs[0], uvCount))
        return false;
    for (std::size_t i = 0; i < mesh.subMeshes.size(); ++i)
        if (!sameItems(mesh.subMeshes[i], triangles[0], i == 0 ? indexCount : 0))
            return false;
    return indexCount == 0 || !mesh.subMeshes.empty();
}

void ActorShadowsManager::Tick() {
    engine::Mesh *mesh = shadowMesh.get();
    if (!mesh)
        return;
    lastQuads_ = verticesCount / 4;
    // Untouched since the last fill and as many quads: the uvs and indices are the same fixed pattern, so
    // only the corners can differ.
    const bool untouched =
        mesh == filledMesh_ && mesh->changeCount() == filledChanges_ && verticesCount == filledVertices_;
    const bool held = untouched ? !cornersMoved_ : MeshHoldsBuffers(*mesh);
    cornersMoved_ = false;
    if (!held)
        Refill(*mesh);
    // The mesh now holds the buffers either way.
    filledMesh_ = mesh;
    filledChanges_ = mesh->changeCount();
    filledVertices_ = verticesCount;
    verticesCount = uvsCount = trianglesCount = 0;
}

void ActorShadowsManager::Refill(engine::Mesh &mesh) {
    mesh.clear();
    if (verticesCount == 0)
        return;
    mesh.setVertices(std::span<const glm::vec3>(vertices[0].data(), static_cast<std::size_t>(verticesCount)));
    mesh.setTriangles(std::span<const std::uint32_t>(triangles[0].data(), static_cast<std::size_t>(trianglesCount)), 0,
                      true);
    mesh.setUVs(std::span<const glm::vec2>(uvs[0].data(), static_cast<std::size_t>(uvsCount)));
}

void ActorShadowsManager::InstanceDrawInit() {
    for (auto &list : shadowMatrices) {
        list.clear();
        list.reserve(256);
    }
    CreateShadowMesh();
    auto &render = engine::render::renderSystem();
    beginRendering_ = render.onBeginFrameRendering([this] { DrawMeshViaInstance(); });
    endRendering_ = render.onEndFrameRendering([this] {
        bufferIndex = (bufferIndex + 1) % 2;
        shadowMatrices[static_cast<std::size_t>(bufferIndex)].clear();
    });
}

void ActorShadowsManager::CreateShadowMesh() {
    filledMesh_ = nullptr; // the new mesh may take the old one's address
    ownedMesh_ = std::make_unique<engine::Mesh>();
    ownedMesh_->name = "ShadowMesh";
    const float w = width / 2, h = height / 2;
    const glm::vec3 v[4] = {{-w, 0.1f, -h}, {w, 0.1f, -h}, {-w, 0.1f, h}, {w, 0.1f, h}};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const std::uint32_t idx[6] = {0, 2, 1, 2, 3, 1};
    ownedMesh_->setVertices(v);
    ownedMesh_->setUVs(uv);
    ownedMesh_->setTriangles(idx, 0, true);
    shadowMesh = ownedMesh_.get();
}

void ActorShadowsManager::Show(const glm::mat4 &matrix) {
    auto &list = shadowMatrices[static_cast<std::size_t>(bufferIndex)];
    if (list.size() > 1000)
        return;
    list.push_back(matrix);
}

void ActorShadowsManager::DrawMeshViaInstance() {
    const auto &list = shadowMatrices[static_cast<std::size_t>(bufferIndex)];
    if (list.empty() || !shadowMesh)
        return;
    // One instanced draw of sub-mesh 0 per frame; the instanced back end is not there yet, so the draw is
    // counted for the tests and the debug page.
    lastInstanced_ = static_cast<int>(list.size());
}

} // namespace AppLogic
