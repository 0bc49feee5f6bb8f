// The double-income and double-intimacy buffs: stored time, phases, the free activation and the state events.
#include "tests/game/account/AccountFixture.h"

#include "engine/core/Engine.h"
#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/features/DoubleBuffEvents.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/record/GameRecord.h"

#include <gtest/gtest.h>

namespace {

using namespace accounttest;
using AppLogic::DoubleBuffSettings;
using AppLogic::DoubleIncomeConfig;

class DoubleBuffs : public AccountTest {
public:
    DoubleBuffs() : saved(*DoubleIncomeConfig::Instance()) {}
    ~DoubleBuffs() override { static_cast<DoubleBuffSettings &>(*DoubleIncomeConfig::Instance()) = saved; }
    DoubleBuffSettings &config() { return *DoubleIncomeConfig::Instance(); }
    double Now() { return Nerith::Framework::AppTimeUtil::GetNow(); }
    void LoadIncome(double endIn, int activations) {
        GameRecord r;
        r.DoubleIncomeRecord.Version = DoubleIncomeRecordVersion::Init;
        r.DoubleIncomeRecord.BuffEndTime = Now() + endIn;
        r.DoubleIncomeRecord.ActivationCount = activations;
        income.Load(r);
    }

    DoubleBuffSettings saved;
    AppLogic::DoubleIncomeManager income;
    AppLogic::DoubleIntimacyManager intimacy;
};

// The first activation stores the long amount, later ones a growing amount, never beyond the most; an ended
// buff starts again from now.
TEST_F(DoubleBuffs, ActivationsStoreTimeUpToTheMost) {
    income.OnGetActiveTime(false);
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), 900);
    EXPECT_EQ(income.BuffFactor(), 2.f);
    h.clock().advanceSeconds(600);
    income.OnGetActiveTime(false);
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), 930);
    income.OnGetActiveTime(false);
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), 930 + 660);
    EXPECT_EQ(income.ActivationCount, 3);
    EXPECT_EQ(income.AdsActivationCount, 2);

    LoadIncome(3500, 2);
    income.OnGetActiveTime(false);
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), 3600) << "cut at the most";

    h.clock().advanceSeconds(3601);
    EXPECT_FALSE(income.IsActive());
    EXPECT_EQ(income.BuffFactor(), 0.f);
    EXPECT_LT(income.BuffActiveTime(), 0);
    income.OnGetActiveTime(false);
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), 600 + 3 * 30);
}

// A first activation paid with diamonds uses up the first-time amount; the next ad adds the later amount.
TEST_F(DoubleBuffs, ADiamondFirstActivationUsesUpTheFirstTimeAmount) {
    income.OnGetActiveTime(true);
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), 600);
    EXPECT_EQ(income.AdsActivationCount, 0);
    income.OnGetActiveTime(false);
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), 600 + 630);
    EXPECT_EQ(income.ActivationCount, 2);
    EXPECT_EQ(income.AdsActivationCount, 1);
}

// The phase of a remaining time: a time equal to a threshold belongs to the phase below; no phase, factor 1.
TEST_F(DoubleBuffs, PhasesByTheTimeLeft) {
    const std::pair<double, float> cases[] = {{0, 1}, {0.5, 2}, {900, 2}, {900.5, 3}, {1800, 3}, {2700, 4}, {2701, 5}};
    for (const auto &[left, factor] : cases) EXPECT_EQ(income.GetTimeFactor(left), factor) << left;
    EXPECT_EQ(income.GetCurrentTimePhase(), 0) << "an ended buff";
    LoadIncome(1000, 1);
    EXPECT_EQ(income.GetCurrentTimePhase(), 1);
    config().TimeCostList.clear();
    EXPECT_EQ(income.GetTimeFactor(3000), 1.f);
    EXPECT_EQ(income.BuffFactor(), 1.f) << "an empty list multiplies by 1";
}

// The free activation comes back once FreeRewardCD minutes have passed; below 1 it comes once ever.
TEST_F(DoubleBuffs, TheFreeActivationsInterval) {
    struct Case {
        int cd;
        double takenAgo; // < 0: never taken
        bool free;
    } cases[] = {{1440, -1, true}, {1440, 86400, false}, {1440, 86401, true}, {0, -1, true}, {0, 1e9, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cd << " " << c.takenAgo);
        config().FreeRewardCD = c.cd;
        income.GetFreeTime = c.takenAgo < 0 ? 0 : Now() - c.takenAgo;
        EXPECT_EQ(income.IsFreeGetAd(), c.free);
    }
}

// Intimacy adds the share of its phase; the pages show the factor itself.
TEST_F(DoubleBuffs, IntimacyAddsTheShareOfItsPhase) {
    EXPECT_EQ(intimacy.BuffFactor(), 0.f);
    intimacy.OnGetActiveTime(false);
    EXPECT_EQ(intimacy.BuffFactor(), 1.f);
    EXPECT_EQ(intimacy.BuffUIFactor(), 2.f);
    EXPECT_EQ(intimacy.StatusLine(), "active 900 s x2, activations 1");
}

// An activation says it switched the buff on; the next check announces the switch again, and the end is
// announced within half a second of real time, paused or not.
TEST_F(DoubleBuffs, TheStateCheckAnnouncesEachSwitch) {
    std::vector<AppLogic::DoubleIncomeActiveStateChangeEvent> seen;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::DoubleIncomeActiveStateChangeEvent>(
        [&](AppLogic::DoubleIncomeActiveStateChangeEvent &e) { seen.push_back(e); });
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            h.step(1, 0.1);
            income.Tick();
        }
    };
    income.OnGetActiveTime(false);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].IsActive && seen[0].IsNormalToActive);
    EXPECT_EQ(seen[0].ActivationCount, 1);
    step(6);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].IsActive);
    EXPECT_FALSE(seen[1].IsNormalToActive);
    income.OnGetActiveTime(false);
    EXPECT_FALSE(seen.back().IsNormalToActive) << "already on";
    engine::time().timeScale = 0;
    h.clock().advanceSeconds(2000);
    step(6);
    engine::time().timeScale = 1;
    EXPECT_FALSE(seen.back().IsActive);
    EXPECT_EQ(seen.size(), 4u);
    token.Dispose();
}

// The buff's debug page: ten seconds left, and the reset that clears the activations but keeps the free time.
TEST_F(DoubleBuffs, TheDebugPageSetsTheTimeAndResets) {
    Nerith::Framework::GameConsole::Clear();
    Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = true;
    income.Init();
    income.OnGetActiveTime(false);
    income.GetFreeTime = 5;
    auto &gui = engine::debug::DebugGui::instance();
    gui.press("设置激活时间剩余10秒");
    ASSERT_TRUE(Nerith::Framework::GameConsole::Draw("双倍收益"));
    EXPECT_DOUBLE_EQ(income.BuffActiveTime(), 10);
    gui.press("双倍收益系统重置");
    Nerith::Framework::GameConsole::Draw("双倍收益");
    EXPECT_FALSE(income.IsActive());
    EXPECT_EQ(income.ActivationCount, 0);
    EXPECT_EQ(income.GetFreeTime, 5);
    Nerith::Framework::GameConsole::Clear();
    Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = false;
}

} // namespace
