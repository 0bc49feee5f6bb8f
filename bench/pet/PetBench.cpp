// What a player feels of the pets: a ten-opening of a pod, the per-frame tick, and the hand-book's sort as
// the country's pets grow; the draw and the tick allocate nothing once warm.
#include "bench/AllocationCount.h"
#include "tests/game/pet/PetFixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pettest;

struct Bench : Pets {
    explicit Bench(int petCount) {
        const PetRarityType rarities[] = {PetRarityType::Normal, PetRarityType::Rare, PetRarityType::SuperRare,
                                          PetRarityType::UltraRare};
        for (int id = 1; id <= petCount; ++id)
            rows.Add(id, rarities[id % 4]);
        Start();
        game.wallet[GameCurrencyType::NormalPetCoin] = 1ll << 40;
    }
};

void BM_PetGacha(benchmark::State &state) {
    Bench b(16);
    const GachaInfo &pod = *b.config.NormalGachaInfo;
    auto ten = [&] { b.manager.Gacha(pod, true, false); };
    ten();
    for (auto _ : state)
        ten();
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf(ten));
}
BENCHMARK(BM_PetGacha)->Name("BM_PetGacha/ten");

void BM_PetTick(benchmark::State &state) {
    Bench b(16);
    auto tick = [&] { b.manager.Tick(1.0f / 60); };
    tick();
    for (auto _ : state)
        tick();
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] {
        for (int i = 0; i < 120; ++i) // two refill checks
            tick();
    }));
}
BENCHMARK(BM_PetTick);

void BM_PetHandbookSort(benchmark::State &state) {
    Bench b(static_cast<int>(state.range(0)));
    for (const auto &m : b.manager.PetModels())
        if (m->Id() % 2 == 0)
            b.manager.GetPet(m->Id(), "");
    std::vector<PetModel *> list;
    list.reserve(b.manager.PetModels().size());
    for (auto _ : state) {
        b.manager.GetCurrentCountryPetModelBySort(list, PetHandbookPageSelectType::All, PetModelSortType::Quality,
                                                  false, 0);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_PetHandbookSort)->Arg(16)->Arg(256);

} // namespace
