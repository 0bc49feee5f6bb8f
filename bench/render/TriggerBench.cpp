// The trigger pass with 50 and 500 cars among 200 boxes: the grid keeps each car's tests local, so ten times
// the cars should cost about ten times the pass, well within twelve.
#include <benchmark/benchmark.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/view/triggers/SimColliderManager.h"

#include <memory>
#include <random>
#include <vector>

namespace {

using namespace AppLogic;

// Scatters 200 boxes and a given number of cars over a 200 by 200 area, registers them with one
// manager, and times its Tick. The boxes are drawn first from a fixed seed, so both car counts
// meet the same boxes and the first 50 cars stand in the same places. The manager receives raw
// pointers; the unique_ptrs keep those addresses stable as the vectors grow. Nothing moves between
// ticks.
struct Traffic {
    engine::Harness h;
    SimColliderManager manager;
    std::vector<std::unique_ptr<ColliderDataBox>> boxes;
    std::vector<std::unique_ptr<ColliderTargetData>> cars;
    int heard = 0;

    explicit Traffic(int carCount) {
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> at(-100, 100);
        for (int i = 0; i < 200; ++i) {
            auto *go = engine::world().createObject("Box");
            go->transform().setPosition({at(rng), 0, at(rng)});
            boxes.push_back(std::make_unique<ColliderDataBox>(manager.GetCurrentColliderIdAndRefreshNext(),
                                                              std::set<ColliderTag>{ColliderTag::Car},
                                                              &go->transform(), engine::vec3(6, 2, 8)));
            // One counter takes all three events. The callbacks capture this, so a Traffic must
            // not be copied or moved once built.
            boxes.back()->ObjEnter = boxes.back()->ObjStay = boxes.back()->ObjExit = [this] { ++heard; };
            manager.RegisterCollider(boxes.back().get());
        }
        for (int i = 0; i < carCount; ++i) {
            auto *go = engine::world().createObject("Car");
            go->transform().setPosition({at(rng), 0, at(rng)});
            cars.push_back(std::make_unique<ColliderTargetData>(ColliderTargetData{ColliderTag::Car, &go->transform()}));
            manager.RegisterTarget(cars.back().get());
        }
    }
};

void BM_TriggerTick(benchmark::State &state) {
    Traffic t(static_cast<int>(state.range(0)));
    for (auto _ : state) t.manager.Tick();
    benchmark::DoNotOptimize(t.heard);
    // Counted per car, so linear scaling shows as equal items per second for 50 and 500.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TriggerTick)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
