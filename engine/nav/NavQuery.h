#pragma once
// Path queries over a NavMesh with Detour: the nearest polygon in a box, a sliced (iteration-bounded) path
// search, and the straight path of corners along a polygon corridor. One NavQuery per thread at a time; the
// mesh it is bound to is shared. Detour's status comes back unchanged, detail bits included, so a partial
// result reads as success with the partial bit.
#include "engine/nav/NavMesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

using NavPolyRef = std::uint32_t; // 0: no polygon

struct NavFilter {
    std::uint32_t areaMask = ~0u; // bit i allows area i; 0 allows nothing
};

struct NavStatus {
    static constexpr std::uint32_t kFailure = 1u << 31;
    static constexpr std::uint32_t kSuccess = 1u << 30;
    static constexpr std::uint32_t kInProgress = 1u << 29;
    static constexpr std::uint32_t kDetailMask = 0x0ffffff;
    // Detail bits.
    static constexpr std::uint32_t kInvalidParam = 1u << 3;
    static constexpr std::uint32_t kBufferTooSmall = 1u << 4;
    static constexpr std::uint32_t kOutOfNodes = 1u << 5;
    static constexpr std::uint32_t kPartialResult = 1u << 6;

    std::uint32_t bits = 0; // Detour's dtStatus

    bool inProgress() const { return (bits & kInProgress) != 0; }
    bool success() const { return (bits & kSuccess) != 0; }
    bool failure() const { return (bits & kFailure) != 0; }
    std::uint32_t detail() const { return bits & kDetailMask; }
    bool partial() const { return (bits & kPartialResult) != 0; }
};

class NavQuery {
public:
    NavQuery(); // bound to no mesh: every call fails with invalid-parameter
    explicit NavQuery(const NavMesh &mesh, int maxNodes = 1000);
    ~NavQuery();
    NavQuery(NavQuery &&) noexcept;
    NavQuery &operator=(NavQuery &&) noexcept;

    // (Re)binds to a mesh, keeping the node pool when it is large enough; any sliced search is dropped.
    bool bind(const NavMesh &mesh, int maxNodes = 1000);
    const NavMesh *mesh() const { return mesh_; }

    NavStatus nearestPoly(glm::vec3 center, glm::vec3 halfExtents, const NavFilter &filter, NavPolyRef &ref,
                          glm::vec3 &nearest);

    NavStatus beginSliced(NavPolyRef start, NavPolyRef end, glm::vec3 startPos, glm::vec3 endPos,
                          const NavFilter &filter);
    // Runs at most maxIterations iterations of the search begun last.
    NavStatus updateSliced(int maxIterations, int *doneIterations = nullptr);
    // The polygon corridor of the search, at most corridor.size() polygons; count is set to those written.
    NavStatus finalizeSliced(std::span<NavPolyRef> corridor, int &count);
    NavStatus finalizeSliced(std::vector<NavPolyRef> &corridor, int maxPolys);

    // The corners from start to end along the corridor, at most corners.size(); count is set.
    NavStatus straightPath(glm::vec3 start, glm::vec3 end, std::span<const NavPolyRef> corridor,
                           std::span<glm::vec3> corners, int &count);
    NavStatus straightPath(glm::vec3 start, glm::vec3 end, std::span<const NavPolyRef> corridor,
                           std::vector<glm::vec3> &corners, int maxCorners);

    // For comparisons with raw Detour (benchmarks): the query object itself.
    dtNavMeshQuery *detour() { return query_.get(); }

private:
    struct Free {
        void operator()(dtNavMeshQuery *q) const;
    };
    const NavMesh *mesh_ = nullptr;
    std::unique_ptr<dtNavMeshQuery, Free> query_;
    // Detour keeps a pointer to the filter for the whole sliced search.
    std::unique_ptr<dtQueryFilter> filter_;
};

} // namespace engine
