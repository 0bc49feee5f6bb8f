/*
 * Checks the path query manager on small meshes baked in code, from the request to the copied
 * corners. A request places both ends on the default mesh and takes a slot; the update tick puts
 * it in progress, and the late tick brings the result, which a handle of slot index and version
 * reads back. The manager is used through static calls, so the mesh must be bound and Init called
 * before requests, and the table cases call Init again to start from free slots. The last two
 * tests cover the status mapping and the hooks into the frame.
 */
#include "game/actor/NavMeshQueryManager.h"

#include "engine/nav/bake/NavBake.h"
#include "engine/testing/Harness.h"
#include "tests/engine/nav/NavFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>

using NavQuerySystem::JobSlotStatus;
using NavQuerySystem::NavMeshQueryManager;
using Handle = NavMeshQueryManager::NavMeshQueryHandle;

namespace {

// One point in each room. The copied path is expected to have a corner at the door between them
// and an x that rises from -1 to 6.
const glm::vec3 kInA{-1, 0, 1.5f};
const glm::vec3 kInB{6, 0, -1.5f};
const std::vector<std::string> kAll{"Walkable", "Jump"};

// A failed load is reported with its error text, but does not stop the test: the caller then gets
// a null mesh.
std::unique_ptr<engine::NavMesh> loadMesh(const std::vector<std::byte> &bytes) {
    std::string error;
    auto mesh = engine::NavMesh::load(bytes, error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

class PathQueries : public ::testing::Test {
protected:
    engine::Harness h;
    std::unique_ptr<engine::NavMesh> mesh = loadMesh(navtest::twoRoomsBake().bytes);

    void SetUp() override {
        engine::nav::setDefaultMesh(mesh.get());
        NavMeshQueryManager::Init(128, 10, 10);
    }
    // One frame, running `between` after the tick and before the late tick.
    void frame(const std::function<void()> &between = {}) {
        // Declared outside the if, so that the handle of the inserted step is still held while
        // h.step() runs.
        engine::StepHandle step;
        if (between)
            step = h.engine().insertStep(engine::Anchor::AfterUpdate, "between ticks", between);
        h.step();
    }
    std::vector<glm::vec3> path(const Handle &q) {
        std::vector<glm::vec3> out;
        q.AddPathBefore(out, 0);
        return out;
    }
};

TEST_F(PathQueries, RequestIsSearchedInItsFrameAndCopiedInPathOrder) {
    Handle q = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
    // The first issue of slot 0 carries version 1; version 0 is left to the empty handle.
    EXPECT_EQ(q, Handle(0, 1));
    EXPECT_TRUE(q.IsValid());
    EXPECT_EQ(q.Status(), JobSlotStatus::Waiting);
    JobSlotStatus between = JobSlotStatus::Unknown;
    // The status has to be sampled between the ticks, because after the frame only the end state
    // is left: Waiting turns to InProgress in the update tick and to Complete by the end of the
    // late one.
    frame([&] { between = q.Status(); });
    EXPECT_EQ(between, JobSlotStatus::InProgress);
    EXPECT_EQ(q.Status(), JobSlotStatus::Complete);
    EXPECT_TRUE(q.IsCompleted());

    const glm::vec3 marker{99, 99, 99};
    std::vector<glm::vec3> list{marker};
    q.AddPathBefore(list, 0);
    ASSERT_GE(list.size(), 4u) << "start, a corner at the door, end, then what the list held";
    // At most 100 corners, plus the marker the list already held.
    EXPECT_LE(list.size(), 101u);
    EXPECT_EQ(list.back(), marker);
    EXPECT_LT(glm::distance(list.front(), kInA), 0.05f);
    EXPECT_LT(glm::distance(list[list.size() - 2], kInB), 0.05f);
    for (std::size_t i = 1; i + 1 < list.size(); ++i)
        EXPECT_LT(list[i - 1].x, list[i].x) << "corners run from room A to room B";

    // In the middle of a list: in front of the element at the index.
    std::vector<glm::vec3> mid{marker, marker};
    q.AddPathBefore(mid, 1);
    EXPECT_EQ(mid.front(), marker);
    EXPECT_EQ(mid.back(), marker);
    EXPECT_EQ(mid.size(), list.size() + 1);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 0);
}

// Idle frames skip the slots; a request that comes after them, or after a finished one, is still searched.
TEST_F(PathQueries, RequestsAfterIdleFramesAreSearchedInTheirFrame) {
    // The second round starts after a request that was finished and released, so it also shows
    // that the manager goes back to idling and wakes again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 3; ++i)
            frame();
        Handle q = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
        JobSlotStatus between = JobSlotStatus::Unknown;
        frame([&] { between = q.Status(); });
        EXPECT_EQ(between, JobSlotStatus::InProgress);
        EXPECT_EQ(q.Status(), JobSlotStatus::Complete);
        q.Release();
    }
}

TEST_F(PathQueries, EdgeCases) {
    struct Case {
        const char *name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"129 requests: the error, the empty handle, then the lowest free slot after a release",
         [&] {
             std::vector<Handle> all;
             for (int i = 0; i < 128; ++i)
                 all.push_back(NavMeshQueryManager::AddRequest(kInA, kInB, kAll));
             EXPECT_EQ(all[127], Handle(127, 1));
             // With all 128 slots taken the caller gets slot 0 with version 0, which differs from
             // the first request's handle (0, 1) in the version alone.
             Handle none = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
             EXPECT_EQ(none, Handle(0, 0));
             EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "没有空余的寻路槽位"));
             // Slot 9 is freed before slot 5, so getting 5 first shows that the lowest index wins,
             // not the order of release. Both come back with version 2, since the version goes up
             // when a slot is issued again.
             all[9].Release();
             all[5].Release();
             EXPECT_EQ(NavMeshQueryManager::AddRequest(kInA, kInB, kAll), Handle(5, 2));
             EXPECT_EQ(NavMeshQueryManager::AddRequest(kInA, kInB, kAll), Handle(9, 2));
         }},
        {"a start or end off the mesh fails at once and never gets a job",
         [&] {
             Handle start = NavMeshQueryManager::AddRequest({30, 0, 30}, kInB, kAll);
             Handle end = NavMeshQueryManager::AddRequest(kInA, {-30, 0, 0}, kAll);
             // A request that cannot be placed still takes a slot and a version, so its handle is
             // valid and only the status tells of the failure.
             EXPECT_TRUE(start.IsValid());
             EXPECT_EQ(start.Status(), JobSlotStatus::Fail);
             EXPECT_EQ(end.Status(), JobSlotStatus::Fail);
             EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "MapLocation-起点有问题 (30.00, 0.00, 30.00)"));
             EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "MapLocation-终点有问题 (-30.00, 0.00, 0.00)"));
             // Two frames give a wrongly started job the time to show up in the run counts.
             frame();
             frame();
             EXPECT_EQ(NavMeshQueryManager::JobRunCount(start.SlotIndex()), 0);
             EXPECT_EQ(NavMeshQueryManager::JobRunCount(end.SlotIndex()), 0);
             EXPECT_EQ(start.Status(), JobSlotStatus::Fail);
         }},
        {"twelve requests in a frame: all in progress, jobs for slots 0 to 10, the twelfth a frame later",
         [&] {
             std::vector<Handle> all;
             for (int i = 0; i < 12; ++i)
                 all.push_back(NavMeshQueryManager::AddRequest(kInA, kInB, kAll));
             int inProgress = 0;
             // All twelve are marked in progress by one tick, although jobs run for only eleven of
             // them in this frame. InProgress therefore does not mean that a search has begun.
             frame([&] {
                 for (auto &q : all)
                     inProgress += q.Status() == JobSlotStatus::InProgress;
             });
             EXPECT_EQ(inProgress, 12);
             for (int i = 0; i < 11; ++i) {
                 EXPECT_EQ(NavMeshQueryManager::JobRunCount(i), 1) << i;
                 EXPECT_EQ(all[static_cast<std::size_t>(i)].Status(), JobSlotStatus::Complete) << i;
             }
             EXPECT_EQ(NavMeshQueryManager::JobRunCount(11), 0);
             EXPECT_EQ(all[11].Status(), JobSlotStatus::InProgress);
             frame();
             EXPECT_EQ(NavMeshQueryManager::JobRunCount(11), 1);
             EXPECT_EQ(all[11].Status(), JobSlotStatus::Complete);
         }},
        {"area masks: an empty list allows nothing, unknown names add nothing",
         [&] {
             EXPECT_EQ(NavMeshQueryManager::GetAreaMaskFromNames({}), 0);
             // Walkable is bit 0 and Jump bit 2, so the mask is 1 + 4 = 5; the unknown name sets
             // no bit and logs a warning.
             EXPECT_EQ(NavMeshQueryManager::GetAreaMaskFromNames({"Walkable", "Swim", "Jump"}), 0b101);
             EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "⚠️ 找不到区域名称：Swim"));
             // An empty mask leaves no polygon to place a point on, so the request fails at once,
             // before a frame has run.
             EXPECT_EQ(NavMeshQueryManager::AddRequest(kInA, kInB, {}).Status(), JobSlotStatus::Fail);
         }},
        {"a stale handle: not valid, its release does nothing, copying through it logs",
         [&] {
             Handle old = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
             frame();
             old.Release();
             Handle now = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
             // Same slot, next version: the index cannot tell the old request from the new one,
             // the version can.
             EXPECT_EQ(now, Handle(0, 2));
             EXPECT_FALSE(old.IsValid());
             // If the version were not compared, this would free the slot under the new request.
             old.Release();
             EXPECT_EQ(now.Status(), JobSlotStatus::Waiting);
             std::vector<glm::vec3> list{{1, 2, 3}};
             old.AddPathBefore(list, 0);
             EXPECT_EQ(list.size(), 1u);
             EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "无效的查询句柄: 0"));
         }},
        {"reset frees every slot and keeps versions",
         [&] {
             Handle a = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
             Handle b = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
             frame();
             NavMeshQueryManager::Reset();
             // Reset frees the slot but leaves its version, so the handle still matches and reads
             // Ready. It goes stale when the next request takes the slot and raises the version
             // from 1 to 2.
             EXPECT_TRUE(a.IsValid());
             EXPECT_EQ(a.Status(), JobSlotStatus::Ready);
             EXPECT_EQ(b.Status(), JobSlotStatus::Ready);
             EXPECT_EQ(NavMeshQueryManager::AddRequest(kInA, kInB, kAll), Handle(0, 2));
             EXPECT_FALSE(a.IsValid());
         }},
        {"the empty handle is never valid and reads Fail, even before slot 0 was issued",
         [&] {
             Handle empty;
             EXPECT_FALSE(empty.IsValid());
             EXPECT_EQ(empty.Status(), JobSlotStatus::Fail);
             Handle q = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
             frame();
             EXPECT_EQ(q.Status(), JobSlotStatus::Complete);
             // The empty handle points at slot 0 as well, so its version is what keeps it apart
             // from the request finished there.
             EXPECT_FALSE(empty.IsValid());
             EXPECT_EQ(empty.Status(), JobSlotStatus::Fail) << "not the status of the request in slot 0";
             EXPECT_FALSE(empty.IsCompleted());
             empty.Release();
             EXPECT_EQ(q.Status(), JobSlotStatus::Complete);
         }},
        {"a floor through the origin places the origin",
         [&] {
             // The placed point is a zero vector, so an all-zero result must not be taken for a
             // failed placement.
             Handle q = NavMeshQueryManager::AddRequest({0, 0, 0}, kInB, kAll);
             EXPECT_EQ(q.Status(), JobSlotStatus::Waiting);
             frame();
             EXPECT_EQ(q.Status(), JobSlotStatus::Complete);
             EXPECT_LT(glm::length(path(q).front()), 1e-3f);
         }},
        {"a path that ends short of an unconnected goal reads Unknown",
         [&] {
             // The goal lies on the mesh, or the status would be Fail at once, but no way leads
             // there. The search ends with a partial path, which the status mapping turns into
             // Unknown, so callers waiting for Complete must also handle Unknown.
             Handle q = NavMeshQueryManager::AddRequest(kInA, {11, 0, 0}, kAll);
             frame();
             EXPECT_EQ(q.Status(), JobSlotStatus::Unknown);
             Handle door = NavMeshQueryManager::AddRequest(kInA, kInB, {"Walkable"});
             frame();
             EXPECT_EQ(door.Status(), JobSlotStatus::Unknown) << "the door's area is not allowed";
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Init gives each case free slots and versions counted from the start, which the exact
        // handles above rely on. The log is cleared so that a message of an earlier case cannot
        // satisfy a later one.
        NavMeshQueryManager::Init(128, 10, 10);
        h.log().clear();
        c.run();
    }
}

// Each change is made while the first request is in progress. The late tick that follows must not
// write the finished search over a slot that was freed or issued anew in between, and a request
// added there waits for the next frame.
TEST_F(PathQueries, ChangesBetweenTheTicksAreKept) {
    struct Case {
        const char *name;
        std::function<void(Handle &)> between; // may replace the handle
        JobSlotStatus after, next;             // after the frame, after one more frame
    };
    const Case cases[] = {
        {"release", [](Handle &q) { q.Release(); }, JobSlotStatus::Ready, JobSlotStatus::Ready},
        {"reset", [](Handle &) { NavMeshQueryManager::Reset(); }, JobSlotStatus::Ready, JobSlotStatus::Ready},
        {"release and re-issue",
         [](Handle &q) {
             q.Release();
             q = NavMeshQueryManager::AddRequest({6, 0, 1.5f}, {-1, 0, -1.5f}, kAll);
         },
         JobSlotStatus::Waiting, JobSlotStatus::Complete},
        {"a new request", [](Handle &q) { q = NavMeshQueryManager::AddRequest(kInB, kInA, kAll); },
         JobSlotStatus::Waiting, JobSlotStatus::Complete},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshQueryManager::Init(128, 10, 10);
        Handle first = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
        Handle q = first;
        frame([&] { c.between(q); });
        EXPECT_EQ(q.Status(), c.after);
        frame();
        EXPECT_EQ(q.Status(), c.next);
        // Status reads the slot even through an outdated handle. After the re-issue, first is (0,
        // 1) and q is (0, 2), and both read the new request's status. When the new request sits in
        // slot 1, first has to complete on its own.
        EXPECT_EQ(first.Status(), q.SlotIndex() == 0 ? c.next : JobSlotStatus::Complete);
        // Of the four cases only the re-issue gets here. Its path starts at x = 6 and the old one
        // at x = -1, so corners left over from the first search would fail the distance check.
        if (c.next == JobSlotStatus::Complete && q.SlotIndex() == 0) {
            auto corners = path(q);
            ASSERT_FALSE(corners.empty());
            EXPECT_GT(glm::distance(corners.front(), kInA), 1.0f) << "the re-issued request's own path";
        }
    }
}

// A row of one-metre strips in alternating areas: one polygon each, so a search along the row expands about
// one polygon per iteration.
std::unique_ptr<engine::NavMesh> stripRow(int strips) {
    // Strip i covers x from i to i + 1 and takes area i % 2, so that neighbours always differ in
    // area and are not merged.
    engine::nav::NavFloorInput in;
    in.areas = {"Walkable", "Jump"};
    in.agent.radius = 0.1f;
    for (int i = 0; i < strips; ++i)
        in.addRect(float(i), -1, float(i + 1), 1, 0, i % 2);
    auto baked = engine::nav::bakeNavMesh(in);
    EXPECT_TRUE(baked.ok()) << baked.error;
    return loadMesh(baked.bytes);
}

// Runs the search without the manager, one iteration a call, and counts what was done. This fixes
// the cost from which the test below derives its frame count.
int iterationsAlongRow(const engine::NavMesh &mesh, glm::vec3 from, glm::vec3 to) {
    engine::NavQuery q(mesh);
    engine::NavPolyRef a, b;
    glm::vec3 pa, pb;
    q.nearestPoly(from, {5, 5, 5}, {}, a, pa);
    q.nearestPoly(to, {5, 5, 5}, {}, b, pb);
    auto s = q.beginSliced(a, b, pa, pb, {});
    int total = 0;
    while (s.inProgress()) {
        int done = 0;
        s = q.updateSliced(1, &done);
        total += done;
    }
    return total;
}

TEST_F(PathQueries, TwentyFiveIterationsCompleteInTheLateTickOfTheThirdFrame) {
    auto row = stripRow(40);
    engine::nav::setDefaultMesh(row.get());
    const glm::vec3 from{0.5f, 0, 0}, to{21.5f, 0, 0};
    // An ASSERT, since everything below follows from this count: at 10 iterations a frame, 25 are
    // done as 10 + 10 + 5, which makes three job runs.
    ASSERT_EQ(iterationsAlongRow(*row, from, to), 25);
    NavMeshQueryManager::Init(128, 10, 10);
    Handle q = NavMeshQueryManager::AddRequest(from, to, kAll);
    std::vector<JobSlotStatus> between, after;
    for (int f = 0; f < 3; ++f) {
        frame([&] { between.push_back(q.Status()); });
        after.push_back(q.Status());
    }
    EXPECT_EQ(between, std::vector<JobSlotStatus>(3, JobSlotStatus::InProgress));
    EXPECT_EQ(after, (std::vector<JobSlotStatus>{JobSlotStatus::InProgress, JobSlotStatus::InProgress,
                                                 JobSlotStatus::Complete}));
    EXPECT_EQ(NavMeshQueryManager::JobRunCount(0), 3);
}

// A point asked again is placed as before on the same mesh, and afresh on a mesh bound since.
TEST_F(PathQueries, APointAskedAgainIsPlacedOnTheMeshBoundNow) {
    Handle first = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
    frame();
    const std::vector<glm::vec3> before = path(first);
    ASSERT_FALSE(before.empty());
    Handle again = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
    frame();
    EXPECT_EQ(path(again), before);

    // A strip with the rooms' area names, so the same names ask for the same mask. It starts at x = 0 and is 2
    // wide: room A's point lands on its corner.
    engine::nav::NavFloorInput in;
    // Jump has to sit at index 2, behind a name the strip does not use, to keep the mask at 0b101.
    // With the same points and the same mask only the mesh differs, so a placement remembered from
    // the rooms would show up in the path.
    in.areas = {"Walkable", "Not Walkable", "Jump"};
    in.agent.radius = 0.1f;
    in.addRect(0, -1, 40, 1, 0, 0);
    auto baked = engine::nav::bakeNavMesh(in);
    ASSERT_TRUE(baked.ok()) << baked.error;
    auto row = loadMesh(baked.bytes);
    engine::nav::setDefaultMesh(row.get());
    Handle onRow = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
    frame();
    ASSERT_EQ(onRow.Status(), JobSlotStatus::Complete);
    const std::vector<glm::vec3> moved = path(onRow);
    NavMeshQueryManager::Init(128, 10, 10);
    Handle fresh = NavMeshQueryManager::AddRequest(kInA, kInB, kAll);
    frame();
    EXPECT_EQ(moved, path(fresh)) << "as a manager that never saw the rooms";
    EXPECT_NE(moved, before);
}

TEST(NavMeshQueryManagerStatus, StatusSwitcherBothWays) {
    using S = engine::NavStatus;
    // The match is on the exact bits: an added detail bit turns success or failure into Unknown,
    // so a partial path does not read as Complete.
    const std::pair<std::uint32_t, JobSlotStatus> toSlot[] = {
        {S::kSuccess, JobSlotStatus::Complete},
        {S::kFailure, JobSlotStatus::Fail},
        {S::kInProgress, JobSlotStatus::InProgress},
        {S::kSuccess | S::kPartialResult, JobSlotStatus::Unknown},
        {S::kSuccess | S::kOutOfNodes, JobSlotStatus::Unknown},
        {S::kFailure | S::kInvalidParam, JobSlotStatus::Unknown},
    };
    for (auto [bits, slot] : toSlot)
        EXPECT_EQ(NavMeshQueryManager::StatusSwitcher(S{bits}), slot) << bits;
    // Not the reverse of the table above: Ready, Waiting and Unknown have no query status of their
    // own and all become kInvalidParam.
    const std::pair<JobSlotStatus, std::uint32_t> toQuery[] = {
        {JobSlotStatus::Ready, S::kInvalidParam},   {JobSlotStatus::InProgress, S::kInProgress},
        {JobSlotStatus::Complete, S::kSuccess},     {JobSlotStatus::Fail, S::kFailure},
        {JobSlotStatus::Waiting, S::kInvalidParam}, {JobSlotStatus::Unknown, S::kInvalidParam},
    };
    for (auto [slot, bits] : toQuery)
        EXPECT_EQ(NavMeshQueryManager::StatusSwitcher(slot).bits, bits);
}

TEST(NavMeshQueryManagerStatus, TicksIdleUntilInitAndHookIntoTheFrame) {
    engine::Harness h;
    // A frame before Init: the ticks are already hooked in and must get through it without slots.
    h.step();
    EXPECT_FALSE(NavMeshQueryManager::IsInitialized());
    EXPECT_EQ(NavMeshQueryManager::IterationCountPerJobPerFrame(), 10);
    auto inUpdate = h.engine().stepNames(engine::Anchor::InUpdate);
    auto afterPostLate = h.engine().stepNames(engine::Anchor::AfterPostLateUpdate);
    EXPECT_NE(std::find(inUpdate.begin(), inUpdate.end(), "NavMeshQueryManager.Tick"), inUpdate.end());
    EXPECT_NE(std::find(afterPostLate.begin(), afterPostLate.end(), "NavMeshQueryManager.Tick_Late"),
              afterPostLate.end());
    NavMeshQueryManager::Init(4, 1, 25);
    EXPECT_EQ(NavMeshQueryManager::SlotCount(), 4);
    EXPECT_EQ(NavMeshQueryManager::IterationCountPerJobPerFrame(), 25);
    // No mesh: nothing is placeable.
    EXPECT_EQ(NavMeshQueryManager::AddRequest(kInA, kInB, kAll).Status(), JobSlotStatus::Fail);
    // The failed request still holds its slot and no mesh is bound; the ticks must cope with both.
    h.step();
}

} // namespace
