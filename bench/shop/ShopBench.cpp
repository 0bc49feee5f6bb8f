// The shop's model as the shop page meets it: a rebuild when goods unlock (containers and categories, so
// /200 should stay within a small multiple of 20 rows' time) and the visible categories taken into a kept
// list each time the page lays out ("allocs" counts one pass: none).
#include "bench/AllocationCount.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "cfg/rows/ShopPageCategoryInfo.h"
#include "cfg/rows/ShopPageTabInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/liveops/LuckDropManager.h"
#include "game/record/GameRecord.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/BattlePassStar.h"
#include "game/shop/ShopManager.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

using namespace cfg::Hearthold;

// n containers, n list categories of four containers each, a tab per category; every other goods shown.
struct ShopRows {
    std::deque<GoodsUIContainerInfo> containers;
    std::deque<ShopPageCategoryInfo> categories;
    std::deque<ShopPageTabInfo> tabs;
    // Holds pointers into the three deques, so they must outlive its use; a copied ShopRows would
    // still point into the first one's deques.
    AppLogic::ShopManager::Rows rows;

    explicit ShopRows(int n) {
        for (int i = 0; i < n; ++i) {
            auto &c = containers.emplace_back();
            c.Id = i + 1;
            c.UIItemHeight = 200 + i % 3;
            auto &category = categories.emplace_back();
            category.Id = i + 1;
            // Priorities repeat every seven categories, so sorting meets many ties: with 20 rows,
            // categories 1, 8 and 15 all have priority 0.
            category.Priority = i % 7;
            auto list = std::make_shared<CategoryAssembleTemplate_List>();
            // The ids wrap round to stay within 1 to n. With n = 20 and i = 18 the list is 19, 20,
            // 1, 2. From n = 4 up the four ids differ, and each container is shared by four
            // categories.
            list->GoodsUIContainerList = {i + 1, (i + 1) % n + 1, (i + 2) % n + 1, (i + 3) % n + 1};
            category.AssembleTemplate = list;
            auto &tab = tabs.emplace_back();
            tab.Id = i + 1;
            tab.ToCategoryID = i + 1;
            tab.Priority = i % 5;
        }
        // Pointers are gathered after all rows exist, once the deques have stopped growing.
        for (auto &c : containers)
            rows.Containers.push_back(&c);
        for (auto &c : categories)
            rows.Categories.push_back(&c);
        for (auto &t : tabs)
            rows.Tabs.push_back(&t);
    }
};

// Gives the shop its rows and fixed answers, so repeated rebuilds see the same inputs. It does not
// build the models; callers do that themselves, inside or outside the timing.
void setUp(AppLogic::ShopManager &shop, ShopRows &rows) {
    shop.SetRows(rows.rows);
    shop.SetSources({[](int id) { return id % 2 == 0; }, [] { return false; }, [] { return 1; }});
}

void BM_ShopRebuild(benchmark::State &state) {
    engine::Harness h;
    ShopRows rows(static_cast<int>(state.range(0)));
    AppLogic::ShopManager shop;
    setUp(shop, rows);
    // The same manager is rebuilt each time, so after the first pass the time includes replacing
    // the models already there.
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
    // This first call grows the list to its full size, so the timed calls and the counted one can
    // reuse its storage.
    shop.GetAllVisibleCategoryModels(kept);
    for (auto _ : state) {
        shop.GetAllVisibleCategoryModels(kept);
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["allocs"] =
        static_cast<double>(hhbench::AllocationsOf([&] { shop.GetAllVisibleCategoryModels(kept); }));
}
BENCHMARK(BM_ShopVisibleCategories)->Arg(200)->Unit(benchmark::kMicrosecond);

// The battle pass's frame with a season running and stars over seven rooms ("allocs" counts one frame: none),
// and one luck-drop box opened from pools of 8 and 80 rows (/80 should stay within a small multiple of /8).


using AppLogic::BattlePassManager;
using AppLogic::BattlePassNeighbours;
using AppLogic::BattlePassSettings;
using AppLogic::BattlePassStar;
using AppLogic::LuckDropManager;
using AppLogic::LuckDropNeighbours;
using AppLogic::LuckDropSettings;

// Answers the battle pass's questions with constants, so a tick's cost does not depend on player
// state or the clock.
struct PassGame final : BattlePassNeighbours {
    BattlePassSettings settings;
    PassGame() {
        settings.Enable = true;
        settings.UnlockMap = 101;
        settings.OpenHours = settings.ClosingHours = settings.ReopenHours = 100;
        // Matches the three spawns per zone in BM_BattlePassTick; the probability of 1 takes
        // chance out of them.
        settings.StarDropLimitPerDevZone = 3;
        settings.StarDropProbability = 1;
        BattlePassSettings::Season s{1, 4, {}};
        for (int i = 0; i < 30; ++i)
            s.Levels.push_back({10, 0, false, false, nullptr, nullptr});
        settings.Seasons.push_back(std::move(s));
    }
    // Returns a copy, with the season and its 30 levels, which allocates. A call made during a
    // tick would therefore show in "allocs".
    BattlePassSettings Settings() const override { return settings; }
    int GlobalPlayerLevel() const override { return 5; }
    bool IsSimLevelUnlocked(int) const override { return true; }
    bool IsPassGuideDoneOrRunning() const override { return true; }
    // Stands still, so the season cannot run out however many ticks the benchmark makes.
    double Now() const override { return 1000; }
    BattlePassStar *OpenStar(engine::Transform *, engine::vec3) override {
        return engine::world().createObject("Star")->addComponent<BattlePassStar>();
    }
};

void BM_BattlePassTick(benchmark::State &state) {
    engine::Harness h;
    PassGame game;
    BattlePassManager pass;
    pass.SetNeighbours(&game);
    pass.Load({});
    pass.Init();
    // Seven zones with three tries each make 21 spawn attempts, all before timing starts.
    for (int zone = 1001; zone <= 1007; ++zone)
        for (int i = 0; i < 3; ++i)
            pass.TrySpawnStar(zone, nullptr);
    for (auto _ : state)
        pass.Tick(1.f / 60);
    // Counts one further tick after the loop, when the manager has already settled.
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] { pass.Tick(1.f / 60); }));
}
BENCHMARK(BM_BattlePassTick)->Unit(benchmark::kNanosecond);

// Supplies one pool of n reward rows and ignores the rewards and reports that come back, so the
// time is the manager's own work.
struct BoxGame final : LuckDropNeighbours {
    LuckDropSettings settings;
    // Owns the rows that settings.PoolRows points to. Copies returned by Settings() carry the same
    // raw pointers, so this object must outlive their use.
    std::vector<std::shared_ptr<cfg::Hearthold::LuckDropRewardPoolConfig>> rows;
    explicit BoxGame(int n) {
        settings.Boxes[LuckDropType::OneStarBox] = {3, 3, 1};
        settings.Boxes[LuckDropType::TwoStarBox] = {3, 3, 1};
        settings.Chances = {{1, 2, 1, 0.5f}};
        for (int i = 0; i < n; ++i) {
            auto r = std::make_shared<cfg::Hearthold::LuckDropRewardPoolConfig>();
            r->Id = i + 1;
            r->PoolID = 1;
            r->RewardInfo = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
            r->RewardInfo->GameCurrencyReward =
                cfg::Hearthold::GameCurrencyNum(cfg::Hearthold::GameCurrencyType::Diamond, 1);
            // Weights cycle from 1 to 5, so 8 rows total 21 and 80 rows total 240; a draw cannot
            // treat the rows as equal.
            r->Weight = 1 + i % 5;
            // The first of every ten rows is marked: one row in the pool of 8, eight in the pool
            // of 80.
            r->Superreward = i % 10 == 0;
            // The raw pointer is taken before the move, which leaves r empty.
            settings.PoolRows.push_back(r.get());
            rows.push_back(std::move(r));
        }
    }
    LuckDropSettings Settings() const override { return settings; }
    // Conditions hold for every row, so none drops out and the whole pool takes part.
    bool ConditionsHold(const std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>> &) const override {
        return true;
    }
    double DeviceNow() const override { return 0; }
    void AddCurrency(const cfg::Hearthold::GameCurrencyNum &) override {}
    void OnLuckyDropOutput(const std::string &, std::int64_t) override {}
    void OnGemGet(const std::string &, std::int64_t) override {}
    void OnLuckyDropUpgrade(LuckDropType, LuckDropType) override {}
};

void BM_LuckDropOpen(benchmark::State &state) {
    engine::Harness h;
    BoxGame game(static_cast<int>(state.range(0)));
    LuckDropManager boxes;
    boxes.SetNeighbours(&game);
    boxes.Load({});
    boxes.Init();
    // Boxes are opened one after another on the same manager without a reset, so its state carries
    // over between iterations.
    for (auto _ : state)
        benchmark::DoNotOptimize(boxes.OpenOneLuckDropBox(LuckDropType::OneStarBox));
}
BENCHMARK(BM_LuckDropOpen)->Arg(8)->Arg(80)->Unit(benchmark::kMicrosecond);

} // namespace
