// An open hand-book's frame as the country's pets grow: the grid shows only the cells on screen, and one clock
// poses every shown can-level-up marker.
#include "tests/game/pet/pages/PetPagesFixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace petpagetest;

void BM_PetHandbookFrame(benchmark::State &state) {
    PetPages w(static_cast<int>(state.range(0)));
    for (const auto &m : w.manager.PetModels()) {
        w.manager.GetPet(m->Id(), "");
        m->Archive.Pieces = 10;
    }
    w.game.wallet[GameCurrencyType::Tin] = 1000;
    auto *book = w.book();
    for (auto _ : state)
        w.h->step();
    state.counters["cells"] = static_cast<double>(book ? book->grid->activeCells().size() : 0);
}
BENCHMARK(BM_PetHandbookFrame)->Arg(16)->Arg(256);

// A pod's result page for one and for ten pets: the cards filled, then revealed to the last one.
void BM_PetResultPage(benchmark::State &state, bool ten) {
    PetPages w(4);
    GachaResult result;
    result.Info = &*w.config.NormalGachaInfo;
    result.IsTenth = ten;
    result.Tin = 20;
    for (int i = 0; i < (ten ? 10 : 1); ++i) {
        GachaSingleResult single;
        single.Model = &w.pet(1 + i % 4);
        single.IsNew = i % 2 == 1;
        single.Pieces = single.IsNew ? 0 : 10;
        result.SingleResults.push_back(single);
    }
    auto *page = w.open<PetGachaResultPage>(UIPageId::PetGachaResultPage);
    for (auto _ : state) {
        page->SetData(result);
        page->ShowResult();
        w.h->stepFor(0.7);
    }
}
BENCHMARK_CAPTURE(BM_PetResultPage, one, false);
BENCHMARK_CAPTURE(BM_PetResultPage, ten, true);

} // namespace
