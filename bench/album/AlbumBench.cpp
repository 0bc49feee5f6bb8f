// The pack-opening result grid filled through its data source for a handful and for many cards: the grid is
// virtualised, so /60 should stay within a small multiple of /6.
#include "PageCheck.h"

#include "cfg/rows/CardPackInfo.h"
#include "engine/testing/BuildPaths.h"
#include "engine/ui/RecyclingGrid.h"
#include "game/features/CardAlbumPages.h"
#include "game/features/CardCollectionManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// The game's harness reads the data folder from the environment, as the tests' runner sets it.
const bool dataDirSet = [] { return setenv("HH_DATA_DIR", HH_DATA_DIR, 0) == 0; }();

pages::Game &game() {
    static auto *g = new pages::Game(); // one engine per process
    return *g;
}

void BM_ResultGrid(benchmark::State &state) {
    auto &g = game();
    auto &album = *AppLogic::CardCollectionManager::Instance();
    auto *page = dynamic_cast<AppLogic::CardCollectionResultPage *>(
        g.page(Nerith::LightWeightUI::UIPageId::CardCollectionResultPage));
    if (!page)
        page = dynamic_cast<AppLogic::CardCollectionResultPage *>(
            g.open(Nerith::LightWeightUI::UIPageId::CardCollectionResultPage));
    if (!page) {
        state.SkipWithError("the result page did not open");
        return;
    }
    AppLogic::CardPackOpenResult result;
    result.CardPackInfo = album.GetCurrThemeCardPackInfo(cfg::Hearthold::CardPackType::Base);
    result.CardPackId = result.CardPackInfo ? result.CardPackInfo->ID : 0;
    for (int i = 0; i < state.range(0); ++i)
        result.Cards.push_back(album.TryGetTargetCardModel(101 + i % 6));
    for (auto _ : state) {
        page->ClearResultData();
        page->AddResultData(result, result.CardPackId, false, false);
        page->EndCardPackAnim();
        g.step();
    }
    state.counters["cells"] =
        static_cast<double>(page->_enhancedGrid ? page->_enhancedGrid->activeCells().size() : 0);
}
BENCHMARK(BM_ResultGrid)->Arg(6)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace
