// The offers' manager: its once-a-second tick on scaled time and the main switch.
#include "tests/game/features/OffersFixture.h"

#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/configs/FeatureConfigs.h"

namespace {

using namespace offerstest;

class AdditionalFeatures : public OffersTest {
public:
    AdditionalFeatures() : OffersTest(1) {}
};

// The tick follows scaled time: a long frame ticks once and the rest of it is dropped, a paused game does not
// tick; a player who reaches the unlock level finds extra cash unlocked within a second.
TEST_F(AdditionalFeatures, TicksOnceASecondOfScaledTimeDroppingTheExcess) {
    offers.Init();
    auto &cash = *offers.ExtraCashController();
    ASSERT_EQ(cash.CurrentState, GameAdditionalFeatureState::Locked);
    account.GlobalPlayerLevel = settings().AdExtraCashForceUnlockLevel;
    engine::time().timeScale = 0;
    for (int i = 0; i < 5; ++i) Frame(1.0);
    EXPECT_EQ(cash.CurrentState, GameAdditionalFeatureState::Locked) << "paused: no tick";
    engine::time().timeScale = 1;
    Frame(0.01); // the scale takes effect from this frame
    Frame(2.5);
    EXPECT_TRUE(offers.IsExtraCashUnlocked());
    EXPECT_EQ(cash.CurrentState, GameAdditionalFeatureState::WaitingTrigger);

    // The extra-exp offer locks and unlocks with the tenants, at a tick.
    auto &exp = *offers.ExtraExpController();
    services.tenantSigned = true;
    Frame(0.9);
    EXPECT_EQ(exp.CurrentState, GameAdditionalFeatureState::Locked) << "the 1.5 s beyond the long frame were dropped";
    Frame(0.2);
    EXPECT_EQ(exp.CurrentState, GameAdditionalFeatureState::WaitingTrigger);
}

// With the main switch off the three interval offers stay locked and say so once each; the shop's are not
// affected, and the forced unlocks still mark the archives.
TEST_F(AdditionalFeatures, TheSwitchOffLocksTheIntervalOffersWithOneEventEach) {
    mutableSettings().AdEnableMainPageAdRewardSystem = false;
    account.GlobalPlayerLevel = 2;
    OfferEvents events;
    offers.Init();
    for (int i = 0; i < 3; ++i) Frame(1.1);
    for (auto id : {GameAdditionalFeatureId::ExtraCash, GameAdditionalFeatureId::ExtraExp, GameAdditionalFeatureId::PickupStar}) {
        SCOPED_TRACE(static_cast<int>(id));
        EXPECT_EQ(offers.Controller(id)->CurrentState, GameAdditionalFeatureState::Locked);
        EXPECT_EQ(events.count(id, GameAdditionalFeatureState::Locked), 1);
    }
    EXPECT_EQ(offers.ShopDiamondController()->CurrentState, GameAdditionalFeatureState::WaitingTrigger);
    EXPECT_EQ(offers.ShopExtraCashController()->CurrentState, GameAdditionalFeatureState::WaitingTrigger);
    EXPECT_TRUE(offers.IsExtraCashUnlocked());
    EXPECT_TRUE(offers.IsExtraExpUnlocked());
    EXPECT_EQ(offers.StatusLine(), "boosts: ExtraCash Locked, ExtraExp Locked, ShopDiamond WaitingTrigger, "
                                   "ShopExtraCash WaitingTrigger, PickupStar Locked");
}

} // namespace

namespace {

using namespace offerstest;

struct Console {
    Console() {
        Nerith::Framework::GameConsole::Clear();
        Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = true;
    }
    ~Console() {
        Nerith::Framework::GameConsole::Clear();
        Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = false;
    }
};

// The debug page shows each interval offer's state; its buttons ready a cooling offer and run the daily reset.
TEST_F(AdditionalFeatures, TheDebugPageReadiesAnOfferAndRunsTheDailyReset) {
    Console console;
    account.GlobalPlayerLevel = 2;
    Start();
    offers.ExtraCashController()->PostponeFeature();
    ASSERT_TRUE(offers.ShopDiamondController()->TriggerFeature());
    auto &gui = engine::debug::DebugGui::instance();
    ASSERT_TRUE(Nerith::Framework::GameConsole::Draw("游戏附加功能"));
    EXPECT_TRUE(gui.shown("label", "---------额外现金---------"));
    EXPECT_TRUE(gui.shown("label", "功能未解锁")) << "extra experience without a tenant";
    gui.press("立刻就绪");
    Nerith::Framework::GameConsole::Draw("游戏附加功能");
    EXPECT_EQ(offers.ExtraCashController()->CurrentState, GameAdditionalFeatureState::WaitingTrigger);
    gui.press("模拟数据过日重置");
    Nerith::Framework::GameConsole::Draw("游戏附加功能");
    EXPECT_EQ(offers.ShopDiamondController()->CurrentState, GameAdditionalFeatureState::WaitingTrigger);
}

} // namespace
