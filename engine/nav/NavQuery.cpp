/*
 * Wraps a Detour query object behind glm vectors, spans and NavStatus. The query calls first check
 * mesh_, which bind sets only once Detour has initialised, and answer invalid-parameter without
 * it. A path search runs beginSliced, then updateSliced until the status is no longer in progress,
 * then finalizeSliced, whose corridor goes on to straightPath for the corners. The search state
 * lives in the one query object, so a new beginSliced replaces the search before it.
 */
#include "engine/nav/NavQuery.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourStatus.h>

#include <algorithm>

namespace engine {

static_assert(sizeof(NavPolyRef) == sizeof(dtPolyRef), "Debian's Detour uses 32-bit polygon references");
// Statuses are passed through bit for bit, so these constants must equal Detour's or the NavStatus
// accessors would misread them.
static_assert(NavStatus::kPartialResult == DT_PARTIAL_RESULT && NavStatus::kOutOfNodes == DT_OUT_OF_NODES &&
              NavStatus::kBufferTooSmall == DT_BUFFER_TOO_SMALL && NavStatus::kInvalidParam == DT_INVALID_PARAM);
// Arrays of vec3 are handed to Detour as plain float arrays, which needs vec3 to have no padding.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float));

namespace {
constexpr NavStatus kInvalid{DT_FAILURE | DT_INVALID_PARAM};
float *f3(glm::vec3 &v) {
    return &v.x;
}
} // namespace

void NavQuery::Free::operator()(dtNavMeshQuery *q) const {
    dtFreeNavMeshQuery(q);
}

NavQuery::NavQuery() : filter_(std::make_unique<dtQueryFilter>()) {}

NavQuery::NavQuery(const NavMesh &mesh, int maxNodes) : NavQuery() {
    bind(mesh, maxNodes);
}

NavQuery::~NavQuery() = default;
NavQuery::NavQuery(NavQuery &&) noexcept = default;
NavQuery &NavQuery::operator=(NavQuery &&) noexcept = default;

bool NavQuery::bind(const NavMesh &mesh, int maxNodes) {
    if (!query_)
        query_.reset(dtAllocNavMeshQuery());
    // Cleared before init, so a failed bind leaves the query unbound instead of still naming the
    // previous mesh.
    mesh_ = nullptr;
    if (!query_ || dtStatusFailed(query_->init(&mesh.detour(), maxNodes)))
        return false;
    mesh_ = &mesh;
    return true;
}

NavStatus NavQuery::nearestPoly(glm::vec3 center, glm::vec3 halfExtents, const NavFilter &filter, NavPolyRef &ref,
                                glm::vec3 &nearest) {
    // Detour reports success even when the box touches no polygon, so callers must also test ref
    // for 0.
    ref = 0;
    if (!mesh_)
        return kInvalid;
    // A local filter is enough because this search ends before the call returns; filter_ stays as
    // a running sliced search needs it. The cast keeps the low 16 bits, so the default mask ~0u
    // becomes 0xffff.
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(filter.areaMask));
    f.setExcludeFlags(0);
    dtPolyRef r = 0;
    dtStatus s = query_->findNearestPoly(f3(center), f3(halfExtents), &f, &r, f3(nearest));
    ref = r;
    return {s};
}

NavStatus NavQuery::beginSliced(NavPolyRef start, NavPolyRef end, glm::vec3 startPos, glm::vec3 endPos,
                                const NavFilter &filter) {
    if (!mesh_)
        return kInvalid;
    filter_->setIncludeFlags(static_cast<unsigned short>(filter.areaMask));
    filter_->setExcludeFlags(0);
    return {query_->initSlicedFindPath(start, end, f3(startPos), f3(endPos), filter_.get())};
}

NavStatus NavQuery::updateSliced(int maxIterations, int *doneIterations) {
    if (doneIterations)
        *doneIterations = 0;
    if (!mesh_)
        return kInvalid;
    return {query_->updateSlicedFindPath(maxIterations, doneIterations)};
}

NavStatus NavQuery::finalizeSliced(std::span<NavPolyRef> corridor, int &count) {
    count = 0;
    if (!mesh_)
        return kInvalid;
    return {query_->finalizeSlicedFindPath(corridor.data(), &count, static_cast<int>(corridor.size()))};
}

// Sizes the vector to the limit, then shrinks it to what was written; a negative limit counts as
// 0.
NavStatus NavQuery::finalizeSliced(std::vector<NavPolyRef> &corridor, int maxPolys) {
    corridor.resize(static_cast<std::size_t>(std::max(0, maxPolys)));
    int n = 0;
    NavStatus s = finalizeSliced(std::span(corridor), n);
    corridor.resize(static_cast<std::size_t>(n));
    return s;
}

NavStatus NavQuery::straightPath(glm::vec3 start, glm::vec3 end, std::span<const NavPolyRef> corridor,
                                 std::span<glm::vec3> corners, int &count) {
    count = 0;
    if (!mesh_)
        return kInvalid;
    // An empty span has no corners[0] to take the address of, hence the nullptr. The two other
    // nulls decline the per-corner flags and polygon references.
    return {query_->findStraightPath(f3(start), f3(end), corridor.data(), static_cast<int>(corridor.size()),
                                     corners.empty() ? nullptr : f3(corners[0]), nullptr, nullptr, &count,
                                     static_cast<int>(corners.size()))};
}

NavStatus NavQuery::straightPath(glm::vec3 start, glm::vec3 end, std::span<const NavPolyRef> corridor,
                                 std::vector<glm::vec3> &corners, int maxCorners) {
    corners.resize(static_cast<std::size_t>(std::max(0, maxCorners)));
    int n = 0;
    NavStatus s = straightPath(start, end, corridor, std::span(corners), n);
    corners.resize(static_cast<std::size_t>(n));
    return s;
}

} // namespace engine
