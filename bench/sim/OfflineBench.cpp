// A return to the game after an absence on the sample level: the resume steps (the clock's adjustment, the
// global, level and country time away, the pop-up trigger) and the first frame after them. The cost must not
// grow with the time away: a month runs like a minute.
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/record/RecordManager.h"
#include "game/sim/SimManager.h"

#include <benchmark/benchmark.h>

namespace {

using Nerith::Framework::AppTimeUtil;
using Nerith::Framework::RecordHelper::RecordConfig;
using Nerith::Framework::RecordHelper::RecordManager;

struct Loader final : AppLogic::SimSceneLoader {
    engine::Task<bool> LoadPackage(std::string) override { co_return true; }
    void ReleasePackage(const std::string &) override {}
    engine::Task<bool> LoadScene(std::string) override { co_return true; }
    engine::Task<bool> UnloadScene(std::string) override { co_return true; }
};

// The pop-up queue, the account and the sound are not part of the measure.
struct NoPopUp final : AppLogic::SimOfflineNeighbours {
    void QueueOfflineEarningEvent() override {}
};
struct QuietEconomy final : AppLogic::SimEconomyNeighbours {
    void AddCash(std::int64_t) override {}
    void PlayIncomeSound() override {}
};

void BM_ReturnAfterAbsence(benchmark::State &state) {
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    engine::setStderrLevel(engine::LogLevel::Error); // the resume's warning line is not part of the measure
    cfg::TableManager::Unload();
    Loader loader;
    NoPopUp offline;
    QuietEconomy economy;
    AppLogic::AccountManager account; // the zones' unlock conditions read it
    AppLogic::SimManager sim;
    sim.SetSceneLoader(&loader);
    sim.SetEconomyNeighbours(&economy);
    account.SetSimManagerQueries(&sim);
    RecordManager::SetConfig(RecordConfig{});
    RecordManager::AddRecorderHandler(&sim);
    RecordManager::Load();
    auto init = sim.Init();
    if (!h.stepUntil([&] { return init.isDone(); }, 120)) {
        state.SkipWithError("the sample level did not open");
        return;
    }
    sim.SetOfflineNeighbours(&offline);
    auto *level = sim.TargetLevelRecordState();
    auto *country = sim.TargetCountryRecordState();
    const double away = static_cast<double>(state.range(0));
    for (auto _ : state) {
        const double last = AppTimeUtil::GetNow() - away;
        sim.GlobalLastUpdateAppNow = level->LastUpdateAppNow = country->LastUpdateAppNow = last;
        sim.AdjustOfflineSimTime();
        sim.UpdateGlobalOfflineTime();
        sim.UpdateTargetLevelOfflineTime();
        sim.UpdateTargetCountryOfflineTime();
        sim.TryTriggerGlobalSimOfflineEarning();
        sim.Update();
        benchmark::DoNotOptimize(sim.GlobalOfflineTime);
        sim.GlobalOfflineTime = 0;
        h.log().clear();
    }
    sim.SetOfflineNeighbours(nullptr);
    sim.SetEconomyNeighbours(nullptr);
    account.SetSimManagerQueries(nullptr);
    engine::setStderrLevel(engine::LogLevel::Warning);
    RecordManager::WaitForPendingWrites();
    cfg::TableManager::Unload();
}

BENCHMARK(BM_ReturnAfterAbsence)->Arg(60)->Arg(2592000);

} // namespace
