// The timed tower on the sample tower (five floors of 10, 20, 30, 40, 50 steps; floor 1 free) with a clock set
// to a chosen UTC time, an account that holds the tower's units and a real pop-up queue.
#include "tests/game/account/AccountFixture.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbTowerFloorInfo.h"
#include "cfg/TbTowerInfo.h"
#include "cfg/rows/FloorInfo.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/TowerFloorsInfo.h"
#include "cfg/rows/TowerInfo.h"
#include "engine/core/Engine.h"
#include "game/account/AccountEvents.h"
#include "game/features/TowerEventManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/platform/AdEvents.h"

#include <cstdio>

namespace {

using namespace accounttest;
using AppLogic::TowerEventManager;
using Nerith::Framework::AppTimeUtil;

// An exact multiple of 86400, so it is the start of a UTC day. The tests add hours to it, and the
// start time the manager stores can be compared with it directly.
constexpr double kMidnight = 1798416000; // 2026-12-28 00:00 UTC

// Counts what the manager publishes. The lambdas hold this object's address, so it must stay where
// it was built. The subscriptions are declared after the counters and so are destroyed before
// them.
struct TowerEvents {
    int starts = 0, finishes = 0, claims = 0, allBuilt = 0;
    std::vector<Nerith::Framework::ScopedSubscription> subs;
    TowerEvents() {
        auto &bus = Nerith::Framework::EventBus::Global();
        subs.emplace_back(bus.Subscribe<TowerEventManager::TowerStartEvent>([this](auto &) { ++starts; }));
        subs.emplace_back(bus.Subscribe<TowerEventManager::TowerFinishEvent>([this](auto &) { ++finishes; }));
        subs.emplace_back(bus.Subscribe<TowerEventManager::TowerRewardClaimEvent>([this](auto &) { ++claims; }));
        subs.emplace_back(bus.Subscribe<TowerEventManager::TowerAllFloorBuiltEvent>([this](auto &) { ++allBuilt; }));
    }
};

class TowerEvent : public AccountTest {
public:
    // Raises the engine's limit on one frame's time, because the end-of-tower test steps 1.1 s at
    // a time and needs the clock to move by the full amount.
    TowerEvent() : AccountTest(true) { engine::time().maxDeltaTime = 10; }

    // Gives write access to the row the manager itself reads: the cast drops const from the loaded
    // table and copies nothing.
    static cfg::Hearthold::GlobalSystemConfig &Settings() {
        return const_cast<cfg::Hearthold::GlobalSystemConfig &>(cfg::TableManager::Tables().TbGlobalSystemConfig().Data());
    }
    // Takes an index from 0, so Floor(0) is floor 1. It returns the table's own row, which is why
    // tests may compare its address with TargetFloorInfo.
    static cfg::Hearthold::FloorInfo &Floor(int i) {
        return const_cast<cfg::Hearthold::FloorInfo &>(*cfg::TableManager::Tables().TbTowerFloorInfo().Get(1).FloorData[i]);
    }
    // The order matters: the clock and the player level must be in place before Init, because Init
    // already unlocks the tower and fixes its start time from them. Tests that change a table row
    // do so before calling this.
    void Start(double at = kMidnight + 3600) {
        h.step(1); // the engine takes the device clock on its first frame: set ours after it
        AppTimeUtil::SetTimeStartUp(at);
        account.GlobalPlayerLevel = 2;
        tower.Init();
    }
    void Units(int n) { account.AddCurrency(GameCurrencyType::TowerEvent, n); }
    std::int64_t Held(GameCurrencyType type) { return account.GetCurrencyLong(type); }
    // The harness moves the clock, but the tower is a plain member here, so its remaining time has
    // to be updated by hand after the step.
    void Tick(double seconds) {
        h.step(1, seconds);
        tower.UpdateCurrentTowerLastTime();
    }
    // Counts log lines equal to the whole text, so a transaction whose name merely begins the same
    // way is not counted. The count covers the test so far; take a difference to look at one step.
    int Named(const std::string &transaction) {
        auto infos = h.log().texts(engine::LogLevel::Info);
        return static_cast<int>(std::count(infos.begin(), infos.end(), "RecordManager BeginTransaction " + transaction));
    }

    // Declared before the tower, so the counters are listening before it exists and outlive it.
    TowerEvents events;
    TowerEventManager tower;
};

// The duration is in hours and runs from midnight of the unlocking day, not from the unlock. With
// 24 hours and an unlock at 23:00, 24 * 3600 - 23 * 3600 leaves 3600 s.
TEST_F(TowerEvent, UnlockingLateInTheDayLosesTheHoursGone) {
    const_cast<cfg::Hearthold::TowerInfo &>(*cfg::TableManager::Tables().TbTowerInfo().GetOrDefault(1)).EventDuration = 24;
    Start(kMidnight + 23 * 3600);
    EXPECT_TRUE(tower.UnLock);
    EXPECT_EQ(tower.CurrentTowerId, 1);
    EXPECT_DOUBLE_EQ(tower.CurrentTowerStartTime, kMidnight);
    EXPECT_EQ(events.starts, 1);
    EXPECT_TRUE(tower.WaitsForUnlockPage());
    EXPECT_EQ(Named("TowerEventUnlock"), 1);
    EXPECT_EQ(Named("TowerEventStartNewTower"), 1);
    Tick(0.1);
    EXPECT_NEAR(tower.CurrentTowerLastTime, 3600, 2);
    EXPECT_EQ(tower.StatusLine(), "tower 1, built 0 of 5, steps 0/10, next claim 1, balance 0, 3600 s left");
}

// BuildFloor returns true just for the step that completes a floor. False can mean a refusal or a
// paid step, so the test tells them apart by CurrentFloorUnlockCosted.
TEST_F(TowerEvent, AFloorOfFiveStepsAndNoStepWithoutAUnit) {
    Floor(0).UnlockItemNum = 5;
    Start();
    EXPECT_FALSE(tower.BuildFloor()); // no unit: nothing paid, nothing built
    EXPECT_EQ(tower.CurrentFloorUnlockCosted, 0);
    EXPECT_EQ(Named("TowerEventBuildFloor"), 0);
    Units(7);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(tower.BuildFloor());
        EXPECT_EQ(tower.CurrentFloorUnlockCosted, i);
    }
    EXPECT_TRUE(tower.BuildFloor());
    EXPECT_EQ(tower.CurrentFloorUnlockCosted, 0);
    EXPECT_EQ(tower.CurrentFloorId, 1);
    EXPECT_EQ(tower.TargetFloorInfo, &Floor(1));
    // Seven units less five steps leave 2; the step count went back to 0 with the finished floor.
    EXPECT_EQ(Held(GameCurrencyType::TowerEvent), 2);
    EXPECT_EQ(Named("TowerEventBuildFloor"), 5);
    EXPECT_EQ(events.allBuilt, 0);
}

// Every floor of one step: the last step tells that all are built; claims go in floor order, each once.
TEST_F(TowerEvent, ClaimsInFloorOrderAndCompletionAtTheLast) {
    for (int i = 0; i < 5; ++i) Floor(i).UnlockItemNum = 1;
    Start();
    const std::int64_t diamonds = Held(GameCurrencyType::Diamond);
    // Four units build floors 1 to 4 and leave floor 5 unbuilt for the refusal in the table below.
    Units(4);
    for (int i = 0; i < 4; ++i) tower.BuildFloor();
    struct Claim {
        const char *what;
        int floor;
        bool ok;
    };
    // The rows depend on their order: floor 2 is refused first and accepted once floor 1 has been
    // claimed.
    const Claim claims[] = {
        {"a later floor first", 2, false}, {"the first", 1, true}, {"the first again", 1, false}, {"the second", 2, true},
        {"the third", 3, true},            {"the fourth", 4, true}, {"an unbuilt floor", 5, false}, {"no such floor", 6, false},
    };
    for (const Claim &c : claims) {
        SCOPED_TRACE(c.what);
        const int claimed = events.claims;
        EXPECT_EQ(tower.ClaimFloorReward(c.floor), c.ok);
        EXPECT_EQ(events.claims, claimed + (c.ok ? 1 : 0));
    }
    // Eight claims were tried and four accepted; a refused claim opens no transaction.
    EXPECT_EQ(Named("TowerEventCalimReward"), 4);
    EXPECT_EQ(Held(GameCurrencyType::Diamond) - diamonds, 10 + 20 + 30 + 40);
    // Four claimed floors do not complete the tower, and neither does building the fifth: the flag
    // is set by the claim of the last floor.
    EXPECT_FALSE(tower.CurrentTowerCompleted);
    Units(1);
    tower.BuildFloor();
    EXPECT_EQ(events.allBuilt, 1);
    EXPECT_TRUE(tower.ClaimFloorReward(5));
    EXPECT_TRUE(tower.CurrentTowerCompleted);
    EXPECT_FALSE(tower.IsNeedShowEntry());
    EXPECT_EQ(tower.StatusLine(), "completed");
}

// A key is the highest level it covers, so the smallest key not below the level decides: 11 goes
// to key 20 and earns 2. A level above the largest key, such as 51, takes the last entry's 5.
TEST_F(TowerEvent, UpgradesEarnTheUnitsOfTheirLevelsKey) {
    Settings().TowerEventSimUpgradeReward = {{10, 1}, {20, 2}, {50, 5}};
    Start();
    const std::pair<int, int> cases[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 5}, {50, 5}, {51, 5}};
    for (auto [level, units] : cases) {
        SCOPED_TRACE(level);
        const std::int64_t before = Held(GameCurrencyType::TowerEvent);
        tower.ApplySimUpgradeReward(level);
        EXPECT_EQ(Held(GameCurrencyType::TowerEvent) - before, units);
    }
}

// The end is recorded once, with one event; ads keep paying after it.
TEST_F(TowerEvent, TheTowerEndsOnceAndAdsStillPay) {
    Start();
    // The sample tower lasts 72 hours from midnight, which leaves 1.5 s here. The 0.1 s tick stays
    // inside that; the four ticks of 1.1 s cross the end and go on past it, which would show a
    // second finish event.
    AppTimeUtil::SetTimeStartUp(kMidnight + 72 * 3600 - 1.5); // the clock runs on to the last seconds
    Tick(0.1);
    EXPECT_FALSE(tower.IsActivityFinished);
    for (int i = 0; i < 4; ++i) Tick(1.1);
    EXPECT_TRUE(tower.IsActivityFinished);
    EXPECT_EQ(events.finishes, 1);
    EXPECT_EQ(Named("TowerEventActivityFinished"), 1);
    EXPECT_FALSE(tower.IsNeedShowEntry());
    EXPECT_EQ(tower.StatusLine(), "finished");
    Nerith::Framework::EventBus::Global().Publish(AppLogic::AdWatchedEvent{});
    // The balance was 0 until now, so it equals one ad's reward.
    EXPECT_EQ(Held(GameCurrencyType::TowerEvent), Settings().TowerEventWatchAdReward);
}

TEST_F(TowerEvent, ARestartKeepsFloorsStepsClaimsAndTheStart) {
    Start();
    Units(13);
    // Ten of the twelve steps complete floor 1 and two go into floor 2, which is why the restarted
    // manager must show floor 1 built and 2 steps paid.
    for (int i = 0; i < 12; ++i) tower.BuildFloor();
    ASSERT_TRUE(tower.ClaimFloorReward(1));
    tower.MarkUnlockAnimPlayed(2);
    GameRecord record;
    tower.Save(record);
    TowerEventManager again;
    // Load has to come before Init: Init then finds the tower already running and publishes no new
    // start. Both managers share the event counter, so a second start would show as 2.
    again.Load(record);
    again.Init();
    EXPECT_EQ(events.starts, 1); // no second start
    EXPECT_EQ(again.CurrentFloorId, 1);
    EXPECT_EQ(again.CurrentFloorUnlockCosted, 2);
    EXPECT_EQ(again.NextWaitClaimFloorId, 2);
    EXPECT_DOUBLE_EQ(again.CurrentTowerStartTime, kMidnight);
    EXPECT_EQ(again.TargetFloorInfo, &Floor(1));
    EXPECT_TRUE(again.HasPlayedUnlockAnim(2));
    EXPECT_FALSE(again.WaitsForUnlockPage()); // the pop-up is asked for once, in the run that unlocked
}

TEST_F(TowerEvent, OneUnlockPopUpWaitsAtATime) {
    AppLogic::TriggeredEventManager queue;
    queue.Init();
    Start();
    tower.TryTriggerEventTowerEvent();
    // The second request finds the first still waiting and adds nothing.
    tower.TryTriggerEventTowerEvent();
    ASSERT_EQ(queue.WaitingEvents().size(), 1u);
    EXPECT_EQ(queue.WaitingEvents()[0]->ID(), "TriggeredEventTowerEvent");
    tower.SetUnlockPageState();
    EXPECT_FALSE(tower.WaitsForUnlockPage());
}

TEST(FeatureRecords, TowerEventRecordBytes) {
    TowerEventSystemRecord record{{}, 1, 2.0, 1, 2, 2, true, false, false, std::vector<int>{2}};
    std::vector<std::uint8_t> bytes;
    {
        // The block ends the writer's life before the bytes are read.
        RecordWriter w(bytes);
        WriteMember(w, record);
    }
    std::string hex;
    char b[3];
    for (std::uint8_t x : bytes) std::snprintf(b, sizeof b, "%02X", x), hex += b;
    // The leading 0A is the member count, ten. The first member, left at {}, gives the four FF
    // bytes; numbers follow with their low byte first, 2.0 as eight bytes, each bool as one, and
    // the list as its length 1 and then its element 2.
    EXPECT_EQ(hex, "0A" "FFFFFFFF" "01000000" "0000000000000040" "01000000" "02000000" "02000000" "01" "00" "00" "01000000" "02000000");
}

} // namespace
