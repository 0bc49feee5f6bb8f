// The shop's model as the shop page meets it: a rebuild when goods unlock (containers and categories, so
// /200 should stay within a small multiple of 20 rows' time) and the visible categories taken into a kept
// list each time the page lays out ("allocs" counts one pass: none).
#include "bench/AllocationCount.h"

#include "cfg/rows/GoodsUIContainerInfo.h"
#include "cfg/rows/ShopPageCategoryInfo.h"
#include "cfg/rows/ShopPageTabInfo.h"
#include "engine/testing/Harness.h"
#include "game/shop/ShopManager.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

using namespace cfg::Hearthold;

// n containers, n list categories of four containers each, a tab per category; every other goods shown.
struct ShopRows {
    std::deque<GoodsUIContainerInfo> containers;
    std::deque<ShopPageCategoryInfo> categories;
    std::deque<ShopPageTabInfo> tabs;
    AppLogic::ShopManager::Rows rows;

    explicit ShopRows(int n) {
        for (int i = 0; i < n; ++i) {
            auto &c = containers.emplace_back();
            c.Id = i + 1;
            c.UIItemHeight = 200 + i % 3;
            auto &category = categories.emplace_back();
            category.Id = i + 1;
            category.Priority = i % 7;
            auto list = std::make_shared<CategoryAssembleTemplate_List>();
            list->GoodsUIContainerList = {i + 1, (i + 1) % n + 1, (i + 2) % n + 1, (i + 3) % n + 1};
            category.AssembleTemplate = list;
            auto &tab = tabs.emplace_back();
            tab.Id = i + 1;
            tab.ToCategoryID = i + 1;
            tab.Priority = i % 5;
        }
        for (auto &c : containers)
            rows.Containers.push_back(&c);
        for (auto &c : categories)
            rows.Categories.push_back(&c);
        for (auto &t : tabs)
            rows.Tabs.push_back(&t);
    }
};

void setUp(AppLogic::ShopManager &shop, ShopRows &rows) {
    shop.SetRows(rows.rows);
    shop.SetSources({[](int id) { return id % 2 == 0; }, [] { return false; }, [] { return 1; }});
}

void BM_ShopRebuild(benchmark::State &state) {
    engine::Harness h;
    ShopRows rows(static_cast<int>(state.range(0)));
    AppLogic::ShopManager shop;
    setUp(shop, rows);
    for (auto _ : state)
        shop.BuildUpShopModels();
}
BENCHMARK(BM_ShopRebuild)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ShopVisibleCategories(benchmark::State &state) {
    engine::Harness h;
    ShopRows rows(static_cast<int>(state.range(0)));
    AppLogic::ShopManager shop;
    setUp(shop, rows);
    shop.BuildUpShopModels();
    std::vector<AppLogic::ShopPageCategoryModel *> kept;
    shop.GetAllVisibleCategoryModels(kept);
    for (auto _ : state) {
        shop.GetAllVisibleCategoryModels(kept);
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["allocs"] =
        static_cast<double>(hhbench::AllocationsOf([&] { shop.GetAllVisibleCategoryModels(kept); }));
}
BENCHMARK(BM_ShopVisibleCategories)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
