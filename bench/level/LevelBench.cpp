// One production step of the investment buildings, as the tick runs it every 0.05 s: the current country's
// three buildings, with 1 or 16 countries of 100 buildings each in the table beside it. The step walks only
// the current country's lists, so the table's size should not show: GoalRatio times both in interleaved
// rounds and reports "x16_over_x1", the /16 step over the /1 step (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/DefaultCurrency.h"
#include "cfg/rows/InvestmentBuildInfo.h"
#include "cfg/rows/LevelInfo.h"
#include "engine/testing/Harness.h"
#include "game/level/LevelSystem.h"
#include "game/level/LevelTables.h"
#include "game/record/GameRecord.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace AppLogic;
using namespace cfg::Hearthold;

struct Sim final : LevelNeighbours {
    bool HasSim() const override { return true; }
    std::int32_t TargetCountryId() const override { return 1; }
    std::int32_t TargetLevelId() const override { return 100; }
    std::int32_t GlobalPlayerLevel() const override { return 10; }
};

std::shared_ptr<InvestmentBuildInfo> building(std::int32_t id) {
    auto b = std::make_shared<InvestmentBuildInfo>();
    b->Id = id;
    b->BuildType = BuildType::Cash;
    auto d = std::make_shared<InvestmentBuildLevelDataInfo>();
    d->BuildLevel = 1;
    d->Parameter1 = 1e6f; // a batch far off: every step is the progress arithmetic
    d->Parameter2 = 10;
    d->StorageLimit = 100;
    d->TotalSpawnLimit = -1;
    b->LevelData.push_back(d);
    return b;
}

// The current country (1) with three areas of one building each, then `countries` more of 100 buildings.
struct World {
    Sim sim;
    std::shared_ptr<LevelTables> tables = std::make_shared<LevelTables>();
    LevelSystem levels;
    explicit World(int countries) {
        std::int32_t next = 1;
        auto country = [&](std::int32_t id, int areas, int perArea) {
            auto c = std::make_shared<CountryDataInfo>();
            c->Id = id;
            for (int a = 0; a < areas; ++a) {
                auto area = std::make_shared<LevelInfo>();
                area->Id = id * 100 + a;
                for (int i = 0; i < perArea; ++i) {
                    tables->Investments.push_back(building(next));
                    area->InvestmentBuild.push_back(next++);
                }
                c->LevelInfo.push_back(area);
            }
            tables->Countries.push_back(c);
        };
        country(1, 3, 1);
        for (int k = 0; k < countries; ++k)
            country(2 + k, 10, 10);
        levels.SetNeighbours(&sim);
        levels.SetTables(tables);
        levels.Load({});
        for (const auto &m : levels.InvestmentBuildModels())
            m->Build(1);
    }
    void step() { levels.BuildProduction(0.06f); }
};

void BM_InvestmentTick(benchmark::State &state) {
    engine::Harness h;
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        w.step();
    state.counters["buildings"] = static_cast<double>(w.levels.InvestmentBuildModels().size());
}
BENCHMARK(BM_InvestmentTick)->Arg(1)->Arg(16);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double perStep(F &&f, int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
}

void GoalRatio(benchmark::State &state) {
    engine::Harness h;
    World one(1), sixteen(16);
    std::vector<double> ratios;
    for (auto _ : state)
        for (int r = 0; r < 41; ++r) {
            const double a = perStep([&] { one.step(); }, 2000), b = perStep([&] { sixteen.step(); }, 2000);
            ratios.push_back(b / a);
        }
    state.counters["x16_over_x1"] = median(ratios);
}
BENCHMARK(GoalRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
