// The battle pass's pick-up-star boost: when it is offered, how long it runs, and a restart in its time.
#include "tests/game/features/OffersFixture.h"

#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"

namespace {

using namespace offerstest;
using Star = AppLogic::AdditionalFeatureControllerBattlePassStar;

class PickupStarBoost : public OffersTest {
public:
    PickupStarBoost() {
        Start();
        starts = Nerith::Framework::EventBus::Global().Subscribe<Star::ExtraBattlePassStarChangeEvent>(
            [this](Star::ExtraBattlePassStarChangeEvent &e) { (e.isStart ? started : ended)++; });
    }
    // A pass at the preview level, level 101 reached, the pass guide done.
    void Unlockable() {
        services.passLevel = settings().BattlePassStarDropPreviewLevel;
        services.levelRecords = {settings().BattlePassUnlockMap};
        services.completed = {"通行证"};
    }
    Star &star() { return *offers.BattlePassStarController(); }
    double Now() { return Nerith::Framework::AppTimeUtil::GetNow(); }

    int started = 0, ended = 0;
    Nerith::Framework::ScopedSubscription starts;
};

// Offered only while all five hold: a pass, its level, the level reached, the guide done or running, the switch.
TEST_F(PickupStarBoost, UnlocksOnlyWhileAllFiveHold) {
    struct Case {
        const char *what;
        std::function<void(PickupStarBoost &)> change;
        bool unlocked;
    } cases[] = {
        {"all hold", [](PickupStarBoost &) {}, true},
        {"guide running", [](PickupStarBoost &t) { t.services.completed.clear(), t.services.running = {"通行证"}; }, true},
        {"no pass", [](PickupStarBoost &t) { t.services.passLevel.reset(); }, false},
        {"pass level low", [](PickupStarBoost &t) { t.services.passLevel = t.settings().BattlePassStarDropPreviewLevel - 1; }, false},
        {"level not reached", [](PickupStarBoost &t) { t.services.levelRecords.clear(); }, false},
        {"guide neither", [](PickupStarBoost &t) { t.services.completed.clear(); }, false},
        {"switch off", [](PickupStarBoost &) { mutableSettings().AdEnableMainPageAdRewardSystem = false; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        mutableSettings().AdEnableMainPageAdRewardSystem = true;
        services.running.clear();
        Unlockable();
        c.change(*this);
        EXPECT_EQ(star().IsFeatureUnlock(), c.unlocked);
        star().Tick();
        EXPECT_EQ(star().CurrentState, c.unlocked ? GameAdditionalFeatureState::WaitingTrigger : GameAdditionalFeatureState::Locked);
    }
}

// The ad starts it; it ends at the first tick with no time left, once; taking it again restarts the full time.
// An ad that cannot be shown is no success.
TEST_F(PickupStarBoost, RunsItsDurationEndsOnceAndRestartsOnReactivation) {
    Unlockable();
    star().Tick();
    services.adReady = false;
    EXPECT_FALSE(star().TriggerFeature());
    EXPECT_FALSE(star().IsInEffect);
    services.adReady = true;
    ASSERT_TRUE(star().TriggerFeature());
    EXPECT_TRUE(star().IsInEffect);
    EXPECT_TRUE(services.autoPick);
    EXPECT_EQ(services.closed, 1) << "the pick-up-star page closes";
    const int duration = settings().AdBattlePassStarDropEffectDuration;
    h.clock().advanceSeconds(duration - 0.5);
    star().Tick();
    EXPECT_TRUE(star().IsInEffect);
    h.clock().advanceSeconds(0.5);
    star().Tick();
    star().Tick();
    EXPECT_FALSE(star().IsInEffect);
    EXPECT_FALSE(services.autoPick);
    EXPECT_EQ(ended, 1);

    ASSERT_TRUE(star().TriggerFeature());
    h.clock().advanceSeconds(10);
    ASSERT_TRUE(star().TriggerFeature());
    EXPECT_NEAR(star().EffectTimeLeft(), duration, 0.01);
    EXPECT_EQ(started, 3);
    EXPECT_EQ(star().CurrentState, GameAdditionalFeatureState::WaitingTrigger) << "no cool-down of its own";
}

// A boost paid before a restart runs on for the rest of its time from the first tick, announced once; one
// whose time ran out while away stays off.
TEST_F(PickupStarBoost, ABoostPaidBeforeARestartResumesForItsRest) {
    for (double ago : {100.0, settings().AdBattlePassStarDropEffectDuration + 1.0}) {
        SCOPED_TRACE(ago);
        started = 0;
        services.autoPick = false;
        services.grantTime = Now() - ago;
        GameAdditionalFeatureManager restarted;
        restarted.Init();
        restarted.BattlePassStarController()->Tick();
        restarted.BattlePassStarController()->Tick();
        const bool resumes = ago < settings().AdBattlePassStarDropEffectDuration;
        EXPECT_EQ(restarted.BattlePassStarController()->IsInEffect, resumes);
        EXPECT_EQ(services.autoPick, resumes);
        EXPECT_EQ(started, resumes ? 1 : 0);
    }
}

} // namespace
