/*
 * Computes world boxes for instances and tests them against culling planes. A mesh's local box is
 * turned into a world box whenever its matrix changes, and each test reads that stored box. The
 * plane table is built from the same planes before the tests, so that each plane needs only one
 * corner.
 */
#include "game/view/render/batch/BatchRendererTypes.h"

#include <algorithm>

namespace Nerith::Engine::BatchRenderer {

engine::Bounds BaseCullingData::CalculateRendererBounds(const engine::mat4& worldMatrix) const {
    engine::Bounds out;
    CalculateRendererBoundsJob job{worldMatrix, MeshBounds, &out};
    job.Execute();
    return out;
}

void BaseCullingData::UpdateRendererBounds(const engine::mat4& worldMatrix) {
    const engine::Bounds b = CalculateRendererBounds(worldMatrix);
    RendererAABB = {b.center - b.extents, b.center + b.extents};
}

engine::vec3 CalculateRendererBoundsJob::MultiplyPoint3x4(const engine::mat4& m, engine::vec3 p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

void CalculateRendererBoundsJob::Execute() const {
    const engine::vec3 c = MeshBounds.center, e = MeshBounds.extents;
    engine::vec3 lo(0), hi(0);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign on x, y and z: i = 5 gives +x, -y, +z.
        const engine::vec3 corner(c.x + (i & 1 ? e.x : -e.x), c.y + (i & 2 ? e.y : -e.y), c.z + (i & 4 ? e.z : -e.z));
        const engine::vec3 p = MultiplyPoint3x4(LocalToWorldMatrix, corner);
        // The first corner seeds both limits; starting from zero would stretch the box to the
        // origin.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    const engine::vec3 ext = (hi - lo) * 0.5f;
    *OutRendererBounds = {lo + ext, ext};
}

void BuildAabbAcceleratedData(const CullingPlane* planes, int planeCount, std::int32_t out[18]) {
    // Picks the corner farthest along each normal: (1, -1, 0) gives 3, 1, 2, that is max x, min y,
    // min z. Rows past planeCount are filled without reading a plane.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 3; ++j) out[3 * i + j] = i < planeCount && planes[i].normal[j] > 0 ? j + 3 : j;
}

bool IsRendererVisible(const BaseCullingData& d, const CullingPlane* planes, const std::int32_t* table, int planeCount,
                       std::uint8_t lodLevel) {
    if (d.IsCulling || !d.IsVisible) return false;
    // The last level also serves coarser ones: with LodLevel 2 it passes at 2, 3 and up, while any
    // other slot needs an exact match.
    if (d.IsLastLod ? lodLevel < d.LodLevel : lodLevel != d.LodLevel) return false;
    const float box[6] = {d.RendererAABB.Min.x, d.RendererAABB.Min.y, d.RendererAABB.Min.z,
                          d.RendererAABB.Max.x, d.RendererAABB.Max.y, d.RendererAABB.Max.z};
    for (int i = 0; i < planeCount; ++i) {
        const CullingPlane& p = planes[i];
        const float v = p.normal.x * box[table[3 * i]] + p.normal.y * box[table[3 * i + 1]] +
                        p.normal.z * box[table[3 * i + 2]] + p.distance;
        // If even the farthest corner lies behind one plane, the whole box does. A box just
        // touching the plane stays visible.
        if (v < 0) return false;
    }
    return true;
}

} // namespace Nerith::Engine::BatchRenderer
