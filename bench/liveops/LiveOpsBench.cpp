// The turntable as a returning player meets it: the game starts on a save whose cycle began `range` seconds
// ago and works out the cycle that runs now. The schedule that passed meanwhile is computed once, not cycle by
// cycle, so a year away (/31536000) should cost at most about twice a minute away (/60).
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/ProcessRewardInfo.h"
#include "cfg/rows/TurntableItemInfo.h"
#include "engine/testing/Harness.h"
#include "game/liveops/TurntableManager.h"
#include "game/record/GameRecord.h"

#include <benchmark/benchmark.h>

namespace {

using namespace AppLogic;

constexpr std::int64_t kNow = 1798761600;

struct Game final : TurntableNeighbours {
    TurntableSettings settings;
    Game() {
        settings.WheelEnable = 2;
        settings.ADS = 3;
        settings.Costs = 20;
        settings.ExactlyNum = 10;
        settings.FreeUseCountLimite = 1;
        // Two short groups, so a year holds thousands of cycles.
        for (int id = 1; id <= 2; ++id) {
            TurntableSettings::Group g;
            g.GroupId = id;
            g.RequireLevel = id == 1 ? 1 : 20;
            g.LifeTime = 60;
            g.CD = 30;
            g.HasGuaranteesRow = g.HasStagesRow = true;
            for (int s = 1; s <= 8; ++s) {
                auto slot = std::make_shared<cfg::Hearthold::TurntableItemInfo>();
                slot->Id = s;
                slot->Reward = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
                slot->Reward->GameCurrencyReward = cfg::Hearthold::GameCurrencyNum(cfg::Hearthold::GameCurrencyType::Cash, 100);
                slot->Probability = slot->Bigprobability = 10;
                g.Slots.push_back(slot);
            }
            for (int s = 1; s <= 3; ++s) {
                auto stage = std::make_shared<cfg::Hearthold::ProcessRewardInfo>();
                stage->Id = s;
                stage->ContionValue = 5 * s;
                g.Stages.push_back(stage);
            }
            settings.Groups.push_back(std::move(g));
        }
    }
    const TurntableSettings &Settings() const override { return settings; }
    std::int32_t GlobalPlayerLevel() const override { return 5; }
    std::int64_t NowSecond() const override { return kNow; }
};

void BM_TurntableReturnAfterAbsence(benchmark::State &state) {
    engine::Harness h;
    Game game;
    Nerith::Framework::RecordHelper::GameRecord saved;
    auto &r = saved.TurntableRecord;
    r.TurntableVersion = Nerith::Framework::RecordHelper::TurntableSystemVersion::Init;
    r.HasTurntableSystemUnlock = true;
    r.TurntableWheelRecord.TurntableGroupId = 1;
    r.TurntableWheelRecord.TurntableGroupStartTimestamp = kNow - state.range(0);
    r.TurntableWheelRecord.WheelCount = 7;
    for (auto _ : state) {
        TurntableManager turntable;
        turntable.SetNeighbours(&game);
        turntable.Load(saved);
        turntable.Init();
        turntable.Update(1.0f); // the next second's tick: a closed cycle gives way to the one that runs now
        benchmark::DoNotOptimize(turntable.GetTurntableWheelCount());
    }
}
BENCHMARK(BM_TurntableReturnAfterAbsence)->Arg(60)->Arg(31536000)->Unit(benchmark::kMicrosecond);

} // namespace
