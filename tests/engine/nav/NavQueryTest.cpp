/*
 * Drives NavQuery over a shared two-room mesh, from polygon lookup through sliced search to corner
 * extraction. findPath holds the call order that a path needs: snap both ends to polygons, begin,
 * update while the search is in progress, finalize into a corridor, then turn that corridor into
 * corners. The tests vary the filter, the iteration budget and the corner limit, and compare
 * status bits as well as geometry.
 */
#include "NavFixture.h"

#include "engine/nav/NavQuery.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using engine::NavFilter;
using engine::NavPolyRef;
using engine::NavQuery;
using engine::NavStatus;

namespace {

constexpr glm::vec3 kBox{5, 5, 5};
// Each mask bit is 1 shifted by an area index. The mesh gives Walkable index 0 and Jump index 2,
// so the masks are 1 and 4.
constexpr std::uint32_t kWalkable = 1u << 0;
constexpr std::uint32_t kJump = 1u << 2;

struct PathResult {
    // search is the status of the last begin or update call, finalized that of finalizeSliced. The
    // straightPath status is not kept.
    NavStatus search, finalized;
    std::vector<glm::vec3> corners;
    int updates = 0;
};

PathResult findPath(NavQuery &q, glm::vec3 from, glm::vec3 to, NavFilter filter, int budget) {
    PathResult r;
    NavPolyRef a = 0, b = 0;
    glm::vec3 pa, pb;
    // The search and the corners both use the snapped points pa and pb, not the raw arguments, so
    // start and end lie on the polygons a and b.
    q.nearestPoly(from, kBox, filter, a, pa);
    q.nearestPoly(to, kBox, filter, b, pb);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    r.search = q.beginSliced(a, b, pa, pb, filter);
    // The count bounds the loop, so a search that never leaves the in-progress state fails its
    // test instead of hanging it.
    while (r.search.inProgress() && r.updates < 10000) {
        r.search = q.updateSliced(budget);
        ++r.updates;
    }
    std::vector<NavPolyRef> corridor;
    r.finalized = q.finalizeSliced(corridor, 256);
    q.straightPath(pa, pb, corridor, r.corners, 100);
    return r;
}

// Looks for a segment that passes the plane x = 2.5 within half a unit of z = 0. From (1, 0, 1) to
// (4, 0, -1), t is 1.5 / 3 = 0.5 and z is 1 - 0.5 * 2 = 0, so it counts.
bool crossesDoor(const std::vector<glm::vec3> &corners) {
    for (std::size_t i = 1; i < corners.size(); ++i) {
        glm::vec3 a = corners[i - 1], b = corners[i];
        // A positive product means both corners lie on the same side. A corner exactly on the
        // plane gives 0 and is still tested.
        if ((a.x - 2.5f) * (b.x - 2.5f) > 0)
            continue;
        float t = (2.5f - a.x) / (b.x - a.x);
        if (std::abs(a.z + t * (b.z - a.z)) <= 0.5f)
            return true;
    }
    return false;
}

TEST(NavQuery, PathBetweenTwoRoomsGoesThroughTheDoor) {
    // A failed bake stops here with its own message, before it could show up as a puzzling search
    // result.
    ASSERT_TRUE(navtest::twoRoomsBake().ok()) << navtest::twoRoomsBake().error;
    NavQuery q(navtest::twoRooms());
    auto r = findPath(q, {-1, 0, 1.5f}, {6, 0, -1.5f}, {}, 1000);
    // Comparing all the bits also rules out a partial result, which success() alone would let
    // through.
    EXPECT_EQ(r.finalized.bits, NavStatus::kSuccess);
    // Three corners mean at least one turn, although the direct line meets x = 2.5 at z = 1.5 - 3
    // * 3.5 / 7 = 0.
    ASSERT_GE(r.corners.size(), 3u);
    EXPECT_LT(glm::distance(r.corners.front(), glm::vec3(-1, 0, 1.5f)), 0.1f);
    EXPECT_LT(glm::distance(r.corners.back(), glm::vec3(6, 0, -1.5f)), 0.1f);
    EXPECT_TRUE(crossesDoor(r.corners));
}

TEST(NavQuery, ExcludedDoorOrUnconnectedGoalGivesAPartialResult) {
    NavQuery q(navtest::twoRooms());
    struct Case {
        const char *name;
        glm::vec3 to;
        std::uint32_t mask;
        // Upper limit for the x of the last corner: 2.1 lies short of the door plane at 2.5, and
        // 7.1 short of the island goal at 11.
        float stopsBefore;
    } cases[] = {{"door excluded", {6, 0, 0}, kWalkable, 2.1f}, {"island", {11, 0, 0}, kWalkable | kJump, 7.1f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto r = findPath(q, {-1, 0, 0}, c.to, NavFilter{c.mask}, 1000);
        // A partial path reports success and partial together, so a caller that tests only
        // success() cannot tell that the goal was missed.
        EXPECT_TRUE(r.finalized.success());
        EXPECT_TRUE(r.finalized.partial());
        EXPECT_EQ(r.finalized.detail(), NavStatus::kPartialResult);
        ASSERT_FALSE(r.corners.empty());
        EXPECT_LT(r.corners.back().x, c.stopsBefore) << "the path ends at the nearest reachable point";
    }
}

TEST(NavQuery, OneIterationAtATimeGivesTheSameCorners) {
    NavQuery q(navtest::twoRooms());
    auto whole = findPath(q, {-1, 0, 1.5f}, {6, 0, -1.5f}, {}, 1000);
    auto sliced = findPath(q, {-1, 0, 1.5f}, {6, 0, -1.5f}, {}, 1);
    EXPECT_EQ(whole.updates, 1);
    EXPECT_GT(sliced.updates, 2);
    EXPECT_EQ(sliced.finalized.bits, NavStatus::kSuccess);
    // Corners are compared without a tolerance: the budget may change the number of updates but
    // not the result.
    ASSERT_EQ(sliced.corners.size(), whole.corners.size());
    for (std::size_t i = 0; i < whole.corners.size(); ++i)
        EXPECT_EQ(sliced.corners[i], whole.corners[i]);

    // The budget is never exceeded.
    NavPolyRef a = 0, b = 0;
    glm::vec3 pa, pb;
    q.nearestPoly({-1, 0, 1.5f}, kBox, {}, a, pa);
    q.nearestPoly({6, 0, -1.5f}, kBox, {}, b, pb);
    q.beginSliced(a, b, pa, pb, {});
    // Starting at -1 proves that the call wrote the count.
    int done = -1;
    EXPECT_TRUE(q.updateSliced(1, &done).inProgress());
    EXPECT_EQ(done, 1);
}

TEST(NavQuery, NearestPolygonAndAreas) {
    const auto &mesh = navtest::twoRooms();
    NavQuery q(mesh);
    // Starts non-zero, so the 0 expected below must come from the lookup.
    NavPolyRef ref = 1;
    glm::vec3 p;
    // Finding nothing is a success with ref 0, so callers have to test the ref and not just the
    // status.
    EXPECT_TRUE(q.nearestPoly({30, 0, 30}, kBox, {}, ref, p).success());
    EXPECT_EQ(ref, 0u) << "nothing within the box";
    EXPECT_TRUE(q.nearestPoly({0, 0, 0}, kBox, {}, ref, p).success());
    EXPECT_NE(ref, 0u);
    EXPECT_LT(glm::length(p), 1e-3f) << "a floor through the origin places the origin on itself";
    EXPECT_TRUE(q.nearestPoly({2.5f, 0, 0}, {0.1f, 1, 0.1f}, NavFilter{0}, ref, p).success());
    EXPECT_EQ(ref, 0u) << "mask 0 allows no polygon";

    EXPECT_EQ(mesh.areaFromName("Walkable"), 0);
    EXPECT_EQ(mesh.areaFromName("Jump"), 2);
    EXPECT_EQ(mesh.areaFromName("Swim"), -1);
    EXPECT_GT(mesh.polygonCount(), 0);

    // A query without a mesh must report an invalid parameter.
    NavQuery unbound;
    EXPECT_EQ(unbound.nearestPoly({0, 0, 0}, kBox, {}, ref, p).bits, NavStatus::kFailure | NavStatus::kInvalidParam);
}

TEST(NavQuery, CornerBufferTooSmallShowsThrough) {
    NavQuery q(navtest::twoRooms());
    auto whole = findPath(q, {-1, 0, 1.5f}, {6, 0, -1.5f}, {}, 1000);
    ASSERT_GE(whole.corners.size(), 3u);
    NavPolyRef a = 0, b = 0;
    glm::vec3 pa, pb;
    q.nearestPoly({-1, 0, 1.5f}, kBox, {}, a, pa);
    q.nearestPoly({6, 0, -1.5f}, kBox, {}, b, pb);
    // The steps are repeated by hand because findPath fixes the corner limit at 100 and drops the
    // status checked here.
    q.beginSliced(a, b, pa, pb, {});
    q.updateSliced(1000);
    std::vector<NavPolyRef> corridor;
    q.finalizeSliced(corridor, 256);
    std::vector<glm::vec3> two;
    // The route has at least three corners, so a limit of 2 cuts it short: the call still
    // succeeds, fills two, and tells of the cut only in the detail bits.
    auto s = q.straightPath(pa, pb, corridor, two, 2);
    EXPECT_TRUE(s.success());
    EXPECT_EQ(s.detail(), NavStatus::kBufferTooSmall);
    EXPECT_EQ(two.size(), 2u);
}

} // namespace
