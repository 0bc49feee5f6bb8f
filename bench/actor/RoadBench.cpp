// The street's moving parts: a frame of the road network with N cars driving a 5 x 5 grid of two-way roads
// (each car re-sent to a random corner on arrival), the first route search corner to corner on that grid and a
// cached one, and a frame of a ten-car train.
#include <benchmark/benchmark.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/actor/ambience/TrainMove.h"
#include "game/actor/navigation/RoadNetwork.h"

#include <random>

using namespace RoadNetworkNavigation;

namespace {

// Waypoints per side. Point (x, z) has index z * kGrid + x, so neighbours along x are 1 apart and
// neighbours along z are 5 apart: (3, 2) is 13, next to 14 and 18.
constexpr int kGrid = 5;
constexpr float kSpacing = 20;

// The pointers refer to objects in the engine world, so a Grid needs a live Harness before it is
// built, and its going out of scope destroys none of them.
struct Grid {
    engine::SplineContainer *splines = nullptr;
    RoadNetwork *network = nullptr;
    std::vector<Waypoint *> points;
    Grid() {
        auto *root = engine::world().createObject("Grid");
        splines = root->addComponent<engine::SplineContainer>();
        network = root->addComponent<RoadNetwork>();
        network->SourceSplines = splines;
        for (int z = 0; z < kGrid; ++z)
            for (int x = 0; x < kGrid; ++x) {
                auto *o = engine::world().createObject("P", &root->transform());
                o->transform().setPosition({x * kSpacing, 0, z * kSpacing});
                auto *w = o->addComponent<Waypoint>();
                w->SetGameData(network);
                network->waypoints.emplace_back(w);
                points.push_back(w);
            }
        // Adds a one-way road. The two knots are copied from the waypoints' current positions, so
        // the points have to be placed first, and a two-way road takes a second call with the ends
        // swapped.
        auto connect = [&](int a, int b) {
            engine::Spline s;
            s.knots = {{points[static_cast<std::size_t>(a)]->transform().position()},
                       {points[static_cast<std::size_t>(b)]->transform().position()}};
            splines->splines.push_back(s);
            // The slice names its spline by index, which is why the push comes first: the road
            // from 0 to 1 is spline 0 and the way back is spline 1.
            points[static_cast<std::size_t>(a)]->splineSliceToWaypoint.getOrAdd(points[static_cast<std::size_t>(b)]) =
                {splines, static_cast<int>(splines->splines.size()) - 1, 0, 2};
        };
        for (int z = 0; z < kGrid; ++z)
            for (int x = 0; x < kGrid; ++x) {
                const int i = z * kGrid + x;
                // Each pair is linked once, from its lower index. The bound stops a row running
                // into the next: point 4 ends row 0 and gets no road to 5.
                if (x + 1 < kGrid) {
                    connect(i, i + 1);
                    connect(i + 1, i);
                }
                if (z + 1 < kGrid) {
                    connect(i, i + kGrid);
                    connect(i + kGrid, i);
                }
            }
        network->Init();
    }
};

void BM_RoadTick(benchmark::State &state) {
    engine::Harness h;
    Grid grid;
    std::mt19937 random(7);
    const int corners[] = {0, kGrid - 1, kGrid * (kGrid - 1), kGrid * kGrid - 1};
    // The callback passes itself on for the next arrival and captures itself by reference, so it
    // has to stay in scope for as long as the network ticks.
    std::function<void(RoadNetworkAgent &)> resend = [&](RoadNetworkAgent &agent) {
        Waypoint *next = grid.points[static_cast<std::size_t>(corners[random() % 4])];
        // A car already standing on the drawn corner goes to the middle point, 25 / 2 = 12, so it
        // is not sent to where it is.
        if (next == agent.CurrWaypoint.get())
            next = grid.points[static_cast<std::size_t>(kGrid * kGrid / 2)];
        agent.SetDestinationAndSetOff(next, resend, false);
    };
    for (int i = 0; i < state.range(0); ++i) {
        auto *agent = engine::world().createObject("Car")->addComponent<RoadNetworkAgent>();
        // Speeds run from 8 to 12. The fixed seed gives the same sequence of draws on every run.
        agent->Init(grid.points[static_cast<std::size_t>(random() % grid.points.size())], 8 + static_cast<float>(random() % 5));
        resend(*agent);
    }
    for (int i = 0; i < 600; ++i) // into a steady flow, every route cached
        grid.network->Tick(1.0f / 60);
    for (auto _ : state)
        grid.network->Tick(1.0f / 60);
}
BENCHMARK(BM_RoadTick)->Arg(20)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_FirstRoute(benchmark::State &state) {
    engine::Harness h;
    for (auto _ : state) {
        state.PauseTiming();
        // A new network per iteration keeps an earlier search from answering this one; building it
        // stays outside the timing.
        Grid grid;
        state.ResumeTiming();
        benchmark::DoNotOptimize(grid.network->GetRoadsToTarget(grid.points.front(), grid.points.back()));
        state.PauseTiming();
        // The network sits on the root object, whose children are the waypoints. Without this,
        // each iteration would leave another grid in the world.
        engine::world().destroyImmediate(&grid.network->gameObject());
        state.ResumeTiming();
    }
}
// The count is fixed because the library otherwise picks it from measured time, which leaves out
// the paused building and would repeat it many times.
BENCHMARK(BM_FirstRoute)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CachedRoute(benchmark::State &state) {
    engine::Harness h;
    Grid grid;
    // This untimed search fills the cache for the loop.
    grid.network->GetRoadsToTarget(grid.points.front(), grid.points.back());
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.network->GetRoadsToTarget(grid.points.front(), grid.points.back()));
}
BENCHMARK(BM_CachedRoute)->Unit(benchmark::kMicrosecond);

void BM_TrainFrame(benchmark::State &state) {
    engine::Harness h;
    auto *root = engine::world().createObject("Train");
    auto *rail = root->addComponent<engine::SplineContainer>();
    engine::Spline loop;
    loop.knots = {{{0, 0, 0}, {0, 0, -8}, {0, 0, 8}}, {{100, 0, 0}, {-8, 0, 0}, {8, 0, 0}}, {{100, 0, 40}}, {{0, 0, 40}}};
    loop.closed = true;
    rail->splines = {loop};
    auto *train = root->addComponent<AppLogic::TrainMove>();
    train->_railSplineContainer = rail;
    train->_minStartInterval = train->_maxStartInterval = 0;
    for (int i = 0; i < 10; ++i) {
        auto *car = engine::world().createObject("Car", &root->transform());
        // The cars stand at x = 60, 55 and so on down to 15, between the first two knots.
        car->transform().setPosition({60.f - 5.f * static_cast<float>(i), 0, 0});
        train->_trainCarList.push_back({&car->transform(), 2, 2, 0});
    }
    // The component gets one engine frame before it is disabled; after that the loop drives it by
    // calling UpdateMove directly.
    h.step(1);
    train->setEnabled(false);
    for (auto _ : state)
        train->UpdateMove(1.0f / 60);
}
BENCHMARK(BM_TrainFrame)->Unit(benchmark::kMicrosecond);

} // namespace
