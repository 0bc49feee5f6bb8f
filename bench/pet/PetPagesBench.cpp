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

} // namespace
