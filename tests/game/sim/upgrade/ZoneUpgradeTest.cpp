// Building and upgrading a zone level on the sample level 101: the start, its checks and pages, the timer
// on real time, the ad acceleration, the completion for diamonds and the one-key start.
#include "UpgradeFixture.h"

#include "engine/core/Log.h"

namespace upgradetest {
namespace {

using ZoneUpgrade = UpgradeTest;

// The build is sampled on both sides of its end: after 29 the zone is still building, after 35 in
// all it is operational. The sample's build time must stay between the two, or one half of the
// test fails.
TEST_F(ZoneUpgrade, ATimedBuildPaysAtOnceRunsOnRealTimeAndEndsOperationalWithItsEvent) {
    SetMoney(1000, 0);
    // The checks look at the difference from this value, so saves made earlier by the fixture
    // don't count.
    const int saves = counter.saves;
    ASSERT_TRUE(sim.TryStartUpgradeDevZone(1006, true));
    EXPECT_EQ(Cash(), 900);
    EXPECT_EQ(counter.saves - saves, 1) << "the payment and the stamps are one save";
    ASSERT_NE(ZoneArchive(1006), nullptr);
    EXPECT_EQ(ZoneArchive(1006)->State, DevZoneState::UnderConstruction);
    EXPECT_TRUE(Zone(1006).IsUpgrading());
    EXPECT_EQ(sim.UpgradingDevZoneModels(), std::vector<DevZoneModel *>{&Zone(1006)});
    EXPECT_EQ(sim.BuildActionCount, 1);
    // The whole list is compared, so order counts too: the payment is logged before the art
    // starts, and nothing else may be recorded in between.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"cash 建造/升级建筑设施 100", "art start 1006"}));

    Pass(29);
    EXPECT_TRUE(Zone(1006).IsUpgrading());
    EXPECT_TRUE(zoneEvents.empty());
    Pass(6);
    EXPECT_EQ(Zone(1006).Level(), 1);
    EXPECT_EQ(Zone(1006).CurrentState, DevZoneState::Operational);
    EXPECT_EQ(zoneEvents, std::vector<int>{1006});
    EXPECT_TRUE(sim.UpgradingDevZoneModels().empty());
    EXPECT_EQ(rec.Count("art done 1006"), 1);
    EXPECT_EQ(rec.Count("levelup 1006 0 1"), 1);
    EXPECT_EQ(rec.Count("sound built"), 1);

    // Then the room's facility, as the operate page's button does it.
    std::vector<GameCurrencyNum> costs;
    // The zone start left 900 in cash and the facility costs 50, hence the 850 at the end. The
    // facility is upgraded after the zone is operational, and its level is there as soon as the
    // call returns.
    AppLogic::SimObjectModel::ConditionList conditions;
    ASSERT_TRUE(sim.TryUpgradeSimObject(&Facility(10061), &costs, &conditions, nullptr, true));
    EXPECT_EQ(Facility(10061).Level(), 1);
    EXPECT_EQ(sim.FacilityUpgradeActionCount, 1);
    EXPECT_EQ(Cash(), 850);
}

TEST_F(ZoneUpgrade, ALevelOfNoBuildTimeIsOperationalWhenTheStartReturnsWithOneSave) {
    // A buff of 100 takes the whole build time away, so the start has to run the completion
    // itself. No Pass follows: everything below must already hold when the call returns.
    tenants.buffs[AppLogic::TenantBuffType::BuildingConstructTime] = 100;
    SetMoney(1000, 0);
    const int saves = counter.saves;
    ASSERT_TRUE(sim.TryStartUpgradeDevZone(1006, true));
    EXPECT_EQ(Zone(1006).Level(), 1);
    EXPECT_EQ(Zone(1006).CurrentState, DevZoneState::Operational);
    EXPECT_EQ(counter.saves - saves, 1) << "the completion inside the start is saved with it";
    EXPECT_EQ(zoneEvents, std::vector<int>{1006});
    // The zone must not stay in the list of building zones, although start and completion happened
    // in one call.
    EXPECT_TRUE(sim.UpgradingDevZoneModels().empty());
    EXPECT_EQ(sim.BuildActionCount, 1);
}

TEST_F(ZoneUpgrade, AnUnaffordableStartChangesNothingAndOpensAtMostTheDiamondPage) {
    struct Case {
        const char *name;
        std::vector<GameCurrencyNum> price;
        bool withList;
        std::vector<std::string> pages;
    };
    // With 100 cash and 10 diamonds in hand, the page shows the full price and not the gap: 500,
    // not 400, and 30, not 20. When both currencies are short, the diamond page opens alone.
    // Without a list for the failed costs no page opens at all.
    const Case cases[] = {
        {"no list", {{GameCurrencyType::Cash, 500}}, false, {}},
        {"cash short", {{GameCurrencyType::Cash, 500}}, true, {"cash page 500"}},
        {"cash and diamonds short", {{GameCurrencyType::Cash, 500}, {GameCurrencyType::Diamond, 30}}, true,
         {"diamond page 30"}},
    };
    SetMoney(100, 10);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rec.calls.clear();
        // The cases overwrite the price of the same next level. That works because the refused
        // starts leave the zone where it was, so NextLevelInfo stays the same row.
        Price(Zone(1006).NextLevelInfo->UpgradeCost, c.price);
        const int saves = counter.saves;
        std::vector<GameCurrencyNum> failed;
        EXPECT_FALSE(sim.TryStartUpgradeDevZone(Zone(1006), c.withList ? &failed : nullptr, nullptr, nullptr, true));
        EXPECT_EQ(rec.calls, c.pages);
        EXPECT_EQ(Cash(), 100);
        EXPECT_EQ(Diamonds(), 10);
        // A refused start must not even create the zone's archive entry; a null here shows that
        // nothing was stamped.
        EXPECT_EQ(ZoneArchive(1006), nullptr);
        EXPECT_EQ(sim.BuildActionCount, 0);
        EXPECT_EQ(counter.saves, saves);
    }
}

TEST_F(ZoneUpgrade, BuildsThatEndedWhileAwayAllCompleteOnTheFirstFrameEachWithItsEvent) {
    SetMoney(1000, 0);
    BuildPowerRoomAtOnce();
    // The queue holds two builds by default, so the three starts below need one more place.
    ASSERT_TRUE(sim.ExpandQueueCapacityBy(1));
    for (int id : {1002, 1005, 1008})
        ASSERT_TRUE(sim.TryStartUpgradeDevZone(id, true)) << id;
    EXPECT_EQ(sim.UpgradingDevZoneModels().size(), 3u);
    Pass(3600);
    // The order in which the three completions are published is not part of the rule, so a sorted
    // copy is compared.
    std::vector<int> finished = zoneEvents;
    std::sort(finished.begin(), finished.end());
    EXPECT_EQ(finished, (std::vector<int>{1002, 1005, 1008}));
    for (int id : {1002, 1005, 1008})
        EXPECT_EQ(Zone(id).CurrentState, DevZoneState::Operational) << id;
    EXPECT_TRUE(sim.UpgradingDevZoneModels().empty());
}

TEST_F(ZoneUpgrade, CompletingAtOnceCostsFiveDiamondsPerStartedMinute) {
    // The price is 5 times the minutes rounded up, with one minute as the least. So 61 seconds are
    // two started minutes and cost 10, 59.5 minutes count as 60 and cost 300, and 0 seconds still
    // cost 5.
    const std::pair<float, int> cases[] = {{0.5f, 5}, {60, 5}, {61, 10}, {59.5f * 60, 300}, {3600, 300}, {0, 5}};
    for (auto [remain, diamonds] : cases)
        EXPECT_EQ(sim.EvaluateDevZoneUpgradeCompleteAtOnceCost(remain), diamonds) << remain;
}

TEST_F(ZoneUpgrade, CompletingAtOnceRefusesAZoneNotBuildingAndPaysWithTheCompletionInOneSave) {
    SetMoney(1000, 100);
    EXPECT_FALSE(sim.CompleteDevZoneUpgradeAtOnce(1006)) << "nothing is building";
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_TRUE(rec.calls.empty());

    ASSERT_TRUE(sim.TryStartUpgradeDevZone(1006, true));
    // Drops the calls of the start, so the counts below belong to the completion alone.
    rec.calls.clear();
    const int saves = counter.saves;
    ASSERT_TRUE(sim.CompleteDevZoneUpgradeAtOnce(1006));
    // The build takes less than a minute, so one started minute is paid: 100 - 5 = 95.
    EXPECT_EQ(Diamonds(), 95);
    EXPECT_EQ(Zone(1006).CurrentState, DevZoneState::Operational);
    EXPECT_EQ(counter.saves - saves, 1);
    EXPECT_TRUE(sim.UpgradingDevZoneModels().empty());
    EXPECT_EQ(rec.Count("sound quick"), 1);
    EXPECT_EQ(rec.Count("gem 加速建造 5"), 1);
    EXPECT_EQ(zoneEvents, std::vector<int>{1006});
}

TEST_F(ZoneUpgrade, CompletingAtOnceShortOfDiamondsOpensTheDiamondPageAndTheHint) {
    // The start is paid in cash, so both diamonds are still there when 5 are asked for.
    SetMoney(1000, 2);
    ASSERT_TRUE(sim.TryStartUpgradeDevZone(1006, true));
    rec.calls.clear();
    EXPECT_FALSE(sim.CompleteDevZoneUpgradeAtOnce(1006));
    // The page comes first and the toast second, and no "gem" entry may appear, since nothing was
    // paid.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"diamond page 5", "toast General_Req_Diamond 145"}));
    EXPECT_EQ(Diamonds(), 2);
    EXPECT_TRUE(Zone(1006).IsUpgrading());
}

TEST_F(ZoneUpgrade, OneAdTakesTheRangeOfTheWholeBuildTimeOff) {
    // This is a reference into the shared config, so the changes below reach the code under test.
    // The copy taken next is what puts the sample back for later tests.
    auto &ranges = AppLogic::SimConfig::Instance()->DevZoneUpgradeAccelerateRangeDatas;
    const auto sample = ranges;
    // The sample: [0, 10) → 2, [10, 60) → 10, [60, 100000) → 30 minutes.
    EXPECT_FLOAT_EQ(sim.GetDevZoneUpgradeAccelerateTime(30), 120);
    // The ranges are in minutes while argument and result are in seconds. 600 seconds are exactly
    // 10 minutes, which already belongs to the second range: 10 minutes off, or 600 seconds.
    EXPECT_FLOAT_EQ(sim.GetDevZoneUpgradeAccelerateTime(600), 600);
    EXPECT_FLOAT_EQ(sim.GetDevZoneUpgradeAccelerateTime(7200), 1800);
    ranges = {{{0, 10}, 2}, {{10, 60}, 5}};
    EXPECT_FLOAT_EQ(sim.GetDevZoneUpgradeAccelerateTime(1800), 300) << "30 min";
    EXPECT_FLOAT_EQ(sim.GetDevZoneUpgradeAccelerateTime(7200), 300) << "2 h: the last entry";
    // 599 seconds are just under 10 minutes. The value is not rounded up, so the first range still
    // applies and gives 2 minutes, or 120 seconds.
    EXPECT_FLOAT_EQ(sim.GetDevZoneUpgradeAccelerateTime(599), 120);
    ranges.clear();
    // The log is emptied first so that the one error counted below comes from the lookup in an
    // empty list.
    h.log().clear();
    EXPECT_FLOAT_EQ(sim.GetDevZoneUpgradeAccelerateTime(1800), 0);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 1);
    // The checks above are EXPECT and not ASSERT, so a failed one does not return before the
    // sample is restored.
    ranges = sample;
}

TEST_F(ZoneUpgrade, AnAdShortensTheTimerOnceItsRewardArrivesAndThenCoolsDown) {
    SetMoney(1000, 0);
    ASSERT_TRUE(sim.TryStartUpgradeDevZone(1006, true));
    rec.calls.clear();
    // True means only that the ad was shown. The recorder keeps the reward callback in pendingAd,
    // and the test decides when it is delivered.
    ASSERT_TRUE(sim.TryAccelerateDevZoneUpgrade(1006));
    EXPECT_EQ(rec.calls, std::vector<std::string>{"ad"});
    EXPECT_FLOAT_EQ(ZoneArchive(1006)->AcceleratedUpgrade, 0) << "nothing before the reward";
    rec.pendingAd();
    // The whole build time is under 10 minutes, so the first range applies and takes 2 minutes, or
    // 120 seconds, off.
    EXPECT_FLOAT_EQ(ZoneArchive(1006)->AcceleratedUpgrade, 120);
    EXPECT_EQ(ZoneArchive(1006)->NearestUpgradingStateAcceleratedCount, 1);
    EXPECT_EQ(accelerated, 1);
    rec.pendingAd(); // a second delivery pays nothing
    EXPECT_FLOAT_EQ(ZoneArchive(1006)->AcceleratedUpgrade, 120);
    EXPECT_FALSE(sim.TryAccelerateDevZoneUpgrade(1006)) << "cooling down";
    // The 120 seconds taken off exceed the whole build time, but the completion still waits for a
    // frame. Completing also sets the count of accelerations back to 0.
    Pass(0.1);
    EXPECT_EQ(Zone(1006).CurrentState, DevZoneState::Operational) << "the timer ends on the next frame";
    EXPECT_EQ(ZoneArchive(1006)->NearestUpgradingStateAcceleratedCount, 0);
}

TEST_F(ZoneUpgrade, NoAdIsShownWithoutAVideoOrWithoutRanges) {
    SetMoney(1000, 0);
    ASSERT_TRUE(sim.TryStartUpgradeDevZone(1006, true));
    rec.calls.clear();
    rec.adAvailable = false;
    EXPECT_FALSE(sim.TryAccelerateDevZoneUpgrade(1006));
    // The refused request left no zone waiting for a reward, so a reward that arrives anyway must
    // change nothing.
    sim.OnDevZoneUpgradeAccelerateAdEventReward(); // nothing remembered
    EXPECT_FLOAT_EQ(ZoneArchive(1006)->AcceleratedUpgrade, 0);

    rec.adAvailable = true;
    rec.calls.clear();
    auto &ranges = AppLogic::SimConfig::Instance()->DevZoneUpgradeAccelerateRangeDatas;
    const auto sample = ranges;
    ranges.clear();
    // A video is available this time, so the empty range list alone must stop the ad before it is
    // shown.
    EXPECT_FALSE(sim.TryAccelerateDevZoneUpgrade(1006));
    EXPECT_EQ(rec.Count("ad"), 0);
    ranges = sample;
}

TEST_F(ZoneUpgrade, AZoneOfAnotherEnteredLevelCompletesWithoutArtOrPage) {
    SetMoney(1000, 0);
    ASSERT_TRUE(sim.TryStartUpgradeDevZone(1006, true));
    Run(sim.EntryLevel(102));
    // The lookup by id covers the entered level only, while the zone of level 101 lives on and
    // keeps its timer.
    ASSERT_EQ(sim.GetDevZoneModelById(1006), nullptr);
    rec.calls.clear();
    rec.inBuildPage = true;
    // The build page is open on a zone of level 102. If the completion touched the page, a
    // "switch" call would be recorded.
    rec.selected = sim.DevZoneModelList().front();
    Pass(40);
    EXPECT_EQ(Zone(1006).CurrentState, DevZoneState::Operational);
    EXPECT_EQ(Zone(1006).Level(), 1);
    EXPECT_EQ(zoneEvents, std::vector<int>{1006});
    EXPECT_EQ(rec.Count("levelup 1006"), 1);
    EXPECT_EQ(rec.Count("art "), 0);
    EXPECT_EQ(rec.Count("switch "), 0);
}

TEST_F(ZoneUpgrade, TheOneKeyStartIgnoresAFullQueueAndLogsWhatItPaysInDiamonds) {
    SetMoney(1000, 100);
    BuildPowerRoomAtOnce();
    ASSERT_TRUE(sim.TryStartUpgradeDevZone(1005, true));
    ASSERT_TRUE(sim.TryStartUpgradeDevZone(1002, true));
    EXPECT_FALSE(sim.TryStartUpgradeDevZone(1008, true)) << "the queue of 2 is full";
    AppLogic::UpgradeConsumeTracker tracker;
    // The same zone was just refused by the normal start, so the full queue is the only
    // difference. It becomes the third build in a queue of two.
    ASSERT_TRUE(sim.TryStartUpgradeDevZoneOneLeveUp(Zone(1008), tracker, nullptr, nullptr, nullptr));
    EXPECT_TRUE(Zone(1008).IsUpgrading());
    EXPECT_TRUE(tracker.Logs().empty()) << "a cash price is not logged";

    // A building zone is finished for its diamonds.
    ASSERT_TRUE(sim.TryStartUpgradeDevZoneOneLeveUp(Zone(1005), tracker, nullptr, nullptr, nullptr));
    EXPECT_EQ(Zone(1005).CurrentState, DevZoneState::Operational);
    EXPECT_EQ(Diamonds(), 95);
    ASSERT_EQ(tracker.Logs().size(), 1u);
    EXPECT_EQ(tracker.Logs()[0].Amount, 5);
    EXPECT_EQ(tracker.Logs()[0].Reason, "加速剩余升级时间");
    // 1002 and 1008 are still building; 1005 left the list when it was paid for.
    EXPECT_EQ(sim.UpgradingDevZoneModels().size(), 2u);
}

} // namespace
} // namespace upgradetest

namespace upgradetest {
namespace {

TEST_F(ZoneUpgrade, TheDebugLevelCheatFinishesALevelFreeUpToTheMaximum) {
    // With no money at all, any attempt to charge would make the cheat fail or show in the
    // balance.
    SetMoney(0, 0);
    ASSERT_TRUE(sim.ForceLevelUpDevZone(1006));
    EXPECT_EQ(Zone(1006).Level(), 1);
    EXPECT_EQ(Zone(1006).CurrentState, DevZoneState::Operational);
    ASSERT_TRUE(sim.ForceLevelUpDevZone(1006));
    ASSERT_TRUE(sim.ForceLevelUpDevZone(1006));
    // The sample zone has three levels, so the third call reaches the maximum and the fourth is
    // refused. The three events at the end match the three levels gained.
    EXPECT_TRUE(Zone(1006).IsMaxLevel());
    EXPECT_FALSE(sim.ForceLevelUpDevZone(1006));
    EXPECT_FALSE(sim.ForceLevelUpDevZone(2001)) << "not a zone of this level";
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(zoneEvents.size(), 3u);
}

} // namespace
} // namespace upgradetest
