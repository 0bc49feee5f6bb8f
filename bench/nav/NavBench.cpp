// Batched path queries: 128 requests between random reachable points run to completion through
// NavMeshQueryManager's ticks, against the same searches done directly with Detour's sliced queries (10
// iterations an update, node pools of 1000, one thread). On the sample level's mesh and on a generated floor
// of 40 x 40 rooms. Counters: allocations per request (global operator new) in all and within AddRequest,
// allocations per frame (the job scheduled for the frame's searches), frames to finish the batch.
// managerOverRaw runs both in one benchmark, interleaved in a random order, and reports their ratio.
#include "engine/core/Engine.h"
#include "engine/jobs/Jobs.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavQuery.h"
#include "engine/nav/bake/NavBake.h"
#include "game/actor/NavMeshQueryManager.h"

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>

namespace {
// Counts allocations from every thread, worker threads included, so it is atomic. Code that calls
// malloc directly, as Detour's default allocator does, bypasses it.
std::atomic<std::uint64_t> g_allocations{0};

// Out of line, so the compiler does not pair malloc and free across the replaced operators.
[[gnu::noinline]] void *allocate(std::size_t n) {
    // Relaxed order is enough because no other data is published through the counter; readers only
    // subtract two loads of it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but operator new must return a usable pointer even for size zero,
    // so zero asks for one byte.
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void release(void *p) noexcept {
    std::free(p);
}
} // namespace

// Replacement operators must have external linkage, hence the break in the anonymous namespace,
// and they apply to the whole program. The over-aligned forms are not replaced, so those
// allocations are not counted.
void *operator new(std::size_t n) {
    return allocate(n);
}
void *operator new[](std::size_t n) {
    return allocate(n);
}
void operator delete(void *p) noexcept {
    release(p);
}
void operator delete[](void *p) noexcept {
    release(p);
}
// The sized forms drop the size, since free needs only the pointer. They must be replaced together
// with the plain forms so that memory from malloc goes back to free.
void operator delete(void *p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    release(p);
}

namespace {

using NavQuerySystem::JobSlotStatus;
using NavQuerySystem::NavMeshQueryManager;

constexpr int kRequests = 128;
constexpr int kIterations = 10;
// pickPairs and RawRun share this pool size, so a pair accepted while picking has already proved
// that it fits the raw side's pool.
constexpr int kNodes = 1000;
constexpr int kCorridor = 256;
constexpr int kCorners = 100;

struct Scene {
    std::unique_ptr<engine::NavMesh> mesh;
    // Start and end points, filled by pickPairs; both runs index this list from 0 to kRequests -
    // 1.
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
};

// Any failure ends the whole program, because a scene without a mesh would leave nothing to
// measure.
std::unique_ptr<engine::NavMesh> load(const engine::nav::NavBakeResult &baked) {
    if (!baked.ok()) {
        std::fprintf(stderr, "bench_nav: %s\n", baked.error.c_str());
        std::exit(1);
    }
    std::string error;
    auto mesh = engine::NavMesh::load(baked.bytes, error);
    if (!mesh) {
        std::fprintf(stderr, "bench_nav: %s\n", error.c_str());
        std::exit(1);
    }
    return mesh;
}

// Random points on the mesh whose full search reaches the end with plain success (no partial path, enough
// nodes), so both sides do the same, finishing work.
void pickPairs(Scene &s) {
    // The fixed seed draws the same sequence on each run, so timings from different runs compare
    // the same searches.
    std::mt19937 rng(20261227);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // findRandomPoint takes a plain function pointer, so the lambda may not capture the generator
    // and reaches it through this static instead. It is set again on each call, before the lambda
    // is used.
    static std::mt19937 *current = nullptr;
    current = &rng;
    auto frand = [] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*current); };
    dtNavMeshQuery *q = dtAllocNavMeshQuery();
    q->init(&s.mesh->detour(), kNodes);
    dtQueryFilter filter;
    // Rejected pairs are simply drawn again with no limit on attempts, so the mesh must offer
    // enough connected points for the loop to end.
    while (static_cast<int>(s.pairs.size()) < kRequests) {
        dtPolyRef a, b;
        glm::vec3 pa, pb;
        q->findRandomPoint(&filter, frand, &a, &pa.x);
        q->findRandomPoint(&filter, frand, &b, &pb.x);
        q->initSlicedFindPath(a, b, &pa.x, &pb.x, &filter);
        dtStatus st = DT_IN_PROGRESS;
        while (dtStatusInProgress(st))
            st = q->updateSlicedFindPath(1 << 20, nullptr);
        dtPolyRef corridor[kCorridor];
        int n = 0;
        // The comparison covers the whole status word, so a success that carries a detail bit is
        // refused too: out of nodes, a partial path, or a corridor longer than kCorridor polygons.
        // A test with dtStatusSucceed would let these through.
        if (st == DT_SUCCESS && q->finalizeSlicedFindPath(corridor, &n, kCorridor) == DT_SUCCESS)
            s.pairs.emplace_back(pa, pb);
    }
    dtFreeNavMeshQuery(q);
}

Scene &sampleLevel() {
    // Built on first use and kept until the program exits. The benchmark library may call a
    // benchmark function several times to settle its iteration count, and the bake must not be
    // repeated for each call.
    static Scene s = [] {
        Scene scene;
        scene.mesh = load(engine::nav::bakeFloorFile(std::string(HH_SOURCE_DIR) +
                                                     "/content/navigation/Assets/Levels/101/Level_101.floors.json"));
        pickPairs(scene);
        return scene;
    }();
    return s;
}

// 40 x 40 rooms of 4 m, half a metre apart, each joined to its neighbours by 1.2 m doors.
Scene &roomGrid() {
    static Scene s = [] {
        engine::nav::NavFloorInput in;
        // The order matters: Walkable is at index 0 and Jump at index 2, which are the bits
        // RawRun's filter includes.
        in.areas = {"Walkable", "Not Walkable", "Jump"};
        in.agent.cellSize = 0.15f;
        in.agent.tileSize = 96;
        const float pitch = 4.5f, room = 4.0f, door = 1.2f;
        for (int x = 0; x < 40; ++x)
            for (int z = 0; z < 40; ++z) {
                // Room x = 1 spans 4.5 to 8.5 m, and the next one starts at 9.0 m, which leaves
                // the half-metre gap that a door strip fills.
                float x0 = x * pitch, z0 = z * pitch;
                in.addRect(x0, z0, x0 + room, z0 + room, 0, 0);
                // Centres the door in the wall: 2.0 - 0.6 = 1.4, so it runs from 1.4 to 2.6 m
                // along the 4 m side.
                float mid = room / 2 - door / 2;
                // Each room adds doors only towards higher x and z, so no door is added twice, and
                // the last column and row have no neighbour to join.
                if (x < 39)
                    in.addRect(x0 + room, z0 + mid, x0 + pitch, z0 + mid + door, 0, 0);
                if (z < 39)
                    in.addRect(x0 + mid, z0 + room, x0 + mid + door, z0 + pitch, 0, 0);
            }
        Scene scene;
        scene.mesh = load(engine::nav::bakeNavMesh(in));
        pickPairs(scene);
        return scene;
    }();
    return s;
}

// One batch through the manager's ticks; the manager set up by the caller.
struct ManagerRun {
    Scene &scene;
    std::vector<std::string> areas{"Walkable", "Jump"};
    // Sized up front, so storing the handles does not grow the vector inside the counted part of
    // AddRequest.
    std::vector<NavMeshQueryManager::NavMeshQueryHandle> handles = std::vector<NavMeshQueryManager::NavMeshQueryHandle>(kRequests);
    std::vector<glm::vec3> path;
    // Totals over all batches since construction; the callers divide them by their own batch
    // counts.
    std::uint64_t requestAllocations = 0, frames = 0, complete = 0;
    // clear() keeps this capacity, so a path of up to kCorners points is read back without growing
    // the vector.
    explicit ManagerRun(Scene &s) : scene(s) { path.reserve(kCorners); }
    // Queues all requests first, then runs frames until none is waiting or in progress, and only
    // then reads the paths. The cost of reading and releasing is therefore part of the batch.
    void batch() {
        const std::uint64_t before = g_allocations.load();
        for (int i = 0; i < kRequests; ++i)
            handles[static_cast<std::size_t>(i)] =
                NavMeshQueryManager::AddRequest(scene.pairs[i].first, scene.pairs[i].second, areas);
        requestAllocations += g_allocations.load() - before;
        for (bool busy = true; busy;) {
            NavMeshQueryManager::Tick();
            NavMeshQueryManager::Tick_Late();
            ++frames;
            busy = false;
            // One unfinished request is enough to need another frame, so the scan stops at the
            // first it finds.
            for (const auto &h : handles) {
                auto s = h.Status();
                if (s == JobSlotStatus::InProgress || s == JobSlotStatus::Waiting) {
                    busy = true;
                    break;
                }
            }
        }
        for (const auto &h : handles) {
            complete += h.IsCompleted();
            path.clear();
            h.AddPathBefore(path, 0);
            benchmark::DoNotOptimize(path.data());
            // The next batch overwrites the handles, so each one is released here, after its
            // status and path have been read.
            h.Release();
        }
    }
};

// The mesh is handed over as a raw pointer, so the scene must outlive its use; the static scenes
// do. The last argument to Init is the same iteration count that RawRun gives each update.
void setUpManager(Scene &scene, engine::jobs::Mode mode) {
    engine::jobs::setMode(mode);
    engine::nav::setDefaultMesh(scene.mesh.get());
    NavMeshQueryManager::Init(128, 10, kIterations);
}

// The scene comes as a function rather than a reference, so the bake waits until the benchmark
// runs instead of happening at registration.
void managerBatch(benchmark::State &state, Scene &(*sceneOf)(), engine::jobs::Mode mode) {
    Scene &scene = sceneOf();
    engine::Engine eng;
    setUpManager(scene, mode);
    ManagerRun run(scene);
    std::uint64_t allocations = 0, batches = 0;
    for (auto _ : state) {
        const std::uint64_t before = g_allocations.load();
        run.batch();
        allocations += g_allocations.load() - before;
        ++batches;
    }
    const double requests = static_cast<double>(batches) * kRequests;
    state.SetItemsProcessed(static_cast<std::int64_t>(requests));
    state.counters["allocs/request"] = static_cast<double>(allocations) / requests;
    state.counters["allocs/AddRequest"] = static_cast<double>(run.requestAllocations) / requests;
    // Uses the total, so the allocations made in AddRequest are spread over the frames as well.
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(run.frames);
    state.counters["frames/batch"] = static_cast<double>(run.frames) / static_cast<double>(batches);
    state.counters["complete"] = static_cast<double>(run.complete) / requests;
}

// The same searches done directly with Detour's sliced queries.
struct RawRun {
    Scene &scene;
    // One query per request, because a dtNavMeshQuery holds the state of a single sliced search
    // and all searches are started before the first is advanced.
    std::vector<dtNavMeshQuery *> queries = std::vector<dtNavMeshQuery *>(kRequests);
    dtQueryFilter filter;
    std::vector<dtPolyRef> starts = std::vector<dtPolyRef>(kRequests), ends = std::vector<dtPolyRef>(kRequests);
    std::vector<glm::vec3> startPos = std::vector<glm::vec3>(kRequests), endPos = std::vector<glm::vec3>(kRequests);
    dtPolyRef corridor[kCorridor];
    glm::vec3 corners[kCorners];
    std::uint64_t complete = 0;
    explicit RawRun(Scene &s) : scene(s) {
        for (auto &q : queries) {
            q = dtAllocNavMeshQuery();
            q->init(&scene.mesh->detour(), kNodes);
        }
        // Bits 0 and 2, matching the two area names that ManagerRun passes.
        filter.setIncludeFlags(0b101);
    }
    ~RawRun() {
        for (auto *q : queries)
            dtFreeNavMeshQuery(q);
    }
    // The destructor frees the queries, so a copy would free them a second time.
    RawRun(const RawRun &) = delete;
    RawRun &operator=(const RawRun &) = delete;
    void batch() {
        // Detour takes half extents, so the search box is 10 units wide on each axis.
        const float extents[3] = {5, 5, 5};
        for (int i = 0; i < kRequests; ++i) {
            auto &q = *queries[static_cast<std::size_t>(i)];
            q.findNearestPoly(&scene.pairs[i].first.x, extents, &filter, &starts[i], &startPos[i].x);
            q.findNearestPoly(&scene.pairs[i].second.x, extents, &filter, &ends[i], &endPos[i].x);
            q.initSlicedFindPath(starts[i], ends[i], &startPos[i].x, &endPos[i].x, &filter);
        }
        for (int i = 0; i < kRequests; ++i) {
            auto &q = *queries[static_cast<std::size_t>(i)];
            dtStatus st = DT_IN_PROGRESS;
            // Each search runs to its end before the next one advances. One that finishes at
            // iteration 35 takes four updates of ten. Any status other than plain in-progress ends
            // the loop, and anything but plain success is left out of the complete count.
            while (st == DT_IN_PROGRESS)
                st = q.updateSlicedFindPath(kIterations, nullptr);
            if (st != DT_SUCCESS)
                continue;
            int polys = 0, count = 0;
            st = q.finalizeSlicedFindPath(corridor, &polys, kCorridor);
            q.findStraightPath(&startPos[i].x, &endPos[i].x, corridor, polys, &corners[0].x, nullptr, nullptr, &count,
                               kCorners);
            complete += st == DT_SUCCESS;
            benchmark::DoNotOptimize(corners);
        }
    }
};

void rawDetourBatch(benchmark::State &state, Scene &(*sceneOf)()) {
    RawRun run(sceneOf());
    std::uint64_t allocations = 0, batches = 0;
    for (auto _ : state) {
        const std::uint64_t before = g_allocations.load();
        run.batch();
        allocations += g_allocations.load() - before;
        ++batches;
    }
    const double requests = static_cast<double>(batches) * kRequests;
    state.SetItemsProcessed(static_cast<std::int64_t>(requests));
    state.counters["allocs/request"] = static_cast<double>(allocations) / requests;
    state.counters["complete"] = static_cast<double>(run.complete) / requests;
}

// The manager against raw Detour in one run: batches of each in a random order, the ratio taken pair by
// pair so a drift of the machine's speed moves both sides. Reports the minimum and median ratio.
void managerOverRaw(benchmark::State &state, Scene &(*sceneOf)()) {
    Scene &scene = sceneOf();
    engine::Engine eng;
    setUpManager(scene, engine::jobs::Mode::Inline);
    ManagerRun manager(scene);
    RawRun raw(scene);
    // Untimed batches first, so that buffers which grow on first use and cold caches do not
    // distort the early ratios.
    for (int i = 0; i < 3; ++i) {
        manager.batch();
        raw.batch();
    }
    // The seed is fixed, so the order is mixed but the same on each run, and neither side always
    // profits from running second.
    std::mt19937 order(7);
    std::vector<double> ratios;
    auto timed = [](auto &run) {
        auto t0 = std::chrono::steady_clock::now();
        run.batch();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : state) {
        double m = 0, r = 0;
        if (order() & 1) {
            m = timed(manager);
            r = timed(raw);
        } else {
            r = timed(raw);
            m = timed(manager);
        }
        // Above 1 the manager is slower: 1100 µs against 1000 µs gives 1.1.
        ratios.push_back(m / r);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["x_raw_min"] = ratios.front();
    // Needs the sorted list; with 200 ratios it takes index 100, the upper of the two middle
    // values.
    state.counters["x_raw_median"] = ratios[ratios.size() / 2];
}

BENCHMARK_CAPTURE(rawDetourBatch, sample_level, sampleLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(managerBatch, sample_level, sampleLevel, engine::jobs::Mode::Inline)->Unit(benchmark::kMicrosecond);
// Work on other threads is missing from the main thread's CPU time, so the threaded variants are
// measured by wall clock.
BENCHMARK_CAPTURE(managerBatch, sample_level_threads, sampleLevel, engine::jobs::Mode::Threads)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(rawDetourBatch, room_grid_40x40, roomGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(managerBatch, room_grid_40x40, roomGrid, engine::jobs::Mode::Inline)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(managerBatch, room_grid_40x40_threads, roomGrid, engine::jobs::Mode::Threads)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
// A fixed count gives the minimum and median the same number of ratios on each run.
BENCHMARK_CAPTURE(managerOverRaw, sample_level, sampleLevel)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(managerOverRaw, room_grid_40x40, roomGrid)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
