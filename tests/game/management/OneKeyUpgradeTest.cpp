// The one-key level upgrade on a fake sim with a stepped clock: the order of zones, the pace of zone and
// facility levels, framing on the page, skipping what cannot be paid, stopping, the dry run and its budget.
#include "tests/game/management/ManagementFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace mgmt_test {
namespace {

using T = DevZoneType;

// Frame of a stamped call.
int frameOf(const std::string &call) {
    // A stamped call carries its frame after " f" and its time after " t". The leading space keeps
    // the f of a call such as "facility 12 1" from matching, and stoi stops at the first character
    // after the digits.
    return std::stoi(call.substr(call.find(" f") + 2));
}
int msOf(const std::string &call) {
    return std::stoi(call.substr(call.find(" t") + 2));
}

// The fourth argument of zone() is the level a zone can reach and the third its present one, so
// each zone here has one level to gain. With power rooms, zone 2 moves ahead of zone 1, while zone
// 4, also a power room, gets no level call at all. Without them the list order stands.
TEST(OneKeyUpgrade, ThePowerRoomGoesFirstAndASecondOneIsNotVisited) {
    for (bool hasPower : {true, false}) {
        World w;
        auto &zones = w.sim.levels[101];
        zones = {zone(1, T::SimpleRoom, 0, 1)};
        if (hasPower)
            zones.push_back(zone(2, T::PowerRoom, 0, 1));
        zones.push_back(zone(3, T::Gym, 0, 1));
        if (hasPower)
            zones.push_back(zone(4, T::PowerRoom, 0, 1));
        ASSERT_TRUE(w.runToEnd());
        const std::vector<std::string> expected = hasPower
                                                      ? std::vector<std::string>{"level 2 1", "level 1 1", "level 3 1"}
                                                      : std::vector<std::string>{"level 1 1", "level 3 1"};
        EXPECT_EQ(w.sim.only("level"), expected) << (hasPower ? "with" : "without") << " a power room";
        // One page is opened and closed per run, however many zones the run passes through.
        EXPECT_EQ(w.sim.only("open"), std::vector<std::string>{"open 301"});
        EXPECT_EQ(w.sim.only("close"), std::vector<std::string>{"close 301"});
    }
}

TEST(OneKeyUpgrade, ZoneLevelsAreAFrameApartAndFacilityLevelsThreeHundredthsOfASecond) {
    World w;
    auto z = zone(1, T::SimpleRoom, 1, 3);
    // Three steps of 1 cash give three facility calls, hence two gaps to measure, and the 10 cash
    // below leaves none of them unpaid.
    z.Facilities = {facility(11, {cash(1), cash(1), cash(1)})};
    w.sim.levels[101] = {z};
    w.sim.wallet[GameCurrencyType::Cash] = 10;
    ASSERT_TRUE(w.runToEnd());
    const auto levels = w.sim.calls;
    std::vector<int> zoneFrames, facilityMs;
    for (const auto &c : levels) {
        if (c.rfind("level", 0) == 0)
            zoneFrames.push_back(frameOf(c));
        if (c.rfind("facility", 0) == 0)
            facilityMs.push_back(msOf(c));
    }
    // The sizes are asserted before the indexing below, so a missing call ends the test instead of
    // reading past the end.
    ASSERT_EQ(zoneFrames.size(), 2u);
    EXPECT_EQ(zoneFrames[1] - zoneFrames[0], 1);
    ASSERT_EQ(facilityMs.size(), 3u);
    for (std::size_t i = 1; i < facilityMs.size(); ++i) {
        // A frame lasts about 16.7 ms at 60 fps, so a wait of 0.03 s is over at the second frame,
        // after about 33 ms. The upper bound of 50 leaves room for one frame more.
        EXPECT_GE(facilityMs[i] - facilityMs[i - 1], 30);
        EXPECT_LE(facilityMs[i] - facilityMs[i - 1], 50) << "about 0.03 s on the 60 fps clock";
    }
    EXPECT_EQ(w.flyDone, 2) << "after the zone levels and after the facilities";
}

TEST(OneKeyUpgrade, TheCameraFramesAZoneAndWaitsOnlyWhileTheUiIsInTheOneKeyState) {
    for (bool inState : {true, false}) {
        World w;
        engine::GameObject *area = engine::world().createUiObject("focus");
        w.sim.focusArea = area->rectTransform();
        w.sim.inOneLevelupState = inState;
        auto z = zone(1, T::SimpleRoom, 1, 2);
        z.Facilities = {facility(11, {cash(0)})};
        w.sim.levels[101] = {z};
        // Taken before the run starts, because the frame count belongs to the engine clock and the
        // checks below need the distance from the start, not an absolute frame.
        const int start = engine::time().frameCount;
        ASSERT_TRUE(w.runToEnd());
        auto found = std::find_if(w.sim.calls.begin(), w.sim.calls.end(),
                                  [](const std::string &c) { return c.rfind("level 1 2", 0) == 0; });
        ASSERT_NE(found, w.sim.calls.end());
        const std::string zoneLevel = *found;
        if (inState) {
            EXPECT_EQ(w.sim.only("focus"), std::vector<std::string>{"focus 1"});
            // 0.3 s at 60 frames a second is 18 frames. The bound is a minimum, so extra frames
            // spent on framing the zone do not fail it.
            EXPECT_GE(frameOf(zoneLevel) - start, 18) << "0.3 s before the first level";
        } else {
            EXPECT_TRUE(w.sim.only("focus").empty());
            EXPECT_EQ(frameOf(zoneLevel), start) << "the first step runs at once";
        }
    }
}

TEST(OneKeyUpgrade, AZoneLeftUnbuiltPublishesTwoFlyDonesAndKeepsItsFacilities) {
    World w;
    auto z = zone(1, T::SimpleRoom, 0, 2);
    // LevelSteps[0] is the step from the zone's present level to the next one. The 100 cash held
    // pays for starting the build, but the 5 diamonds cannot pay the 10 for finishing it, so the
    // zone stays at level 0 and its free facility is not touched.
    z.LevelSteps[0] = {cash(100), 600}; // ten minutes: 10 diamonds to finish
    z.Facilities = {facility(11, {cash(0)})};
    w.sim.levels[101] = {z};
    w.sim.wallet[GameCurrencyType::Cash] = 100;
    w.sim.wallet[GameCurrencyType::Diamond] = 5;
    ASSERT_TRUE(w.runToEnd());
    EXPECT_EQ(w.sim.only("start"), std::vector<std::string>{"start 1"});
    EXPECT_TRUE(w.sim.only("level").empty());
    EXPECT_TRUE(w.sim.only("facility").empty());
    EXPECT_EQ(w.flyDone, 2);
    // The diamonds are all or nothing: the 5 held are not spent towards a finish that costs 10.
    EXPECT_EQ(w.sim.wallet[GameCurrencyType::Diamond], 5);
}

TEST(OneKeyUpgrade, ABuildUnderASecondCostsNoDiamondsInTheRunNorInTheDryRun) {
    World w;
    auto z = zone(1, T::SimpleRoom, 0, 1);
    // Build time is charged at a diamond a minute, rounded up, as 90 s for 2 diamonds shows in the
    // budget cases further down. Below one second the price is 0 instead, and the 9 diamonds held
    // would reveal a charge.
    z.LevelSteps[0] = {cash(50), 0.5f};
    w.sim.levels[101] = {z};
    w.sim.wallet = {{GameCurrencyType::Cash, 50}, {GameCurrencyType::Diamond, 9}};
    std::int64_t totalCash = 0, totalGems = 0;
    // The dry run comes first, on the untouched level. The run after it still finds the whole 50
    // cash, so counting must not take anything from the wallet.
    w.manager.CheckUpgradeConsumeNum(101, totalCash, totalGems);
    EXPECT_EQ(totalCash, 50);
    EXPECT_EQ(totalGems, 0);
    ASSERT_TRUE(w.runToEnd());
    EXPECT_EQ(w.sim.only("level"), std::vector<std::string>{"level 1 1"});
    EXPECT_EQ(w.sim.wallet[GameCurrencyType::Diamond], 9);
}

TEST(OneKeyUpgrade, ACheaperLaterItemIsBoughtAfterADearOneIsSkipped) {
    World w;
    auto z = zone(1, T::SimpleRoom, 1, 1);
    // Facility 11 comes first and asks 1000 of the 500 held. Skipping it must not end the run:
    // facility 12 still fits, and 500 - 100 leaves 400.
    z.Facilities = {facility(11, {cash(1000)}), facility(12, {cash(100)})};
    w.sim.levels[101] = {z};
    w.sim.wallet[GameCurrencyType::Cash] = 500;
    ASSERT_TRUE(w.runToEnd());
    EXPECT_EQ(w.sim.only("facility"), std::vector<std::string>{"facility 12 1"});
    EXPECT_EQ(w.sim.wallet[GameCurrencyType::Cash], 400);
}

TEST(OneKeyUpgrade, ASecondStartDoesNothingAndAStopCutsTheRunClosesThePageAndAllowsANewOne) {
    World w;
    auto z = zone(1, T::SimpleRoom, 1, 1);
    z.Facilities = {facility(11, {cash(1), cash(1), cash(1), cash(1), cash(1)})};
    w.sim.levels[101] = {z};
    w.sim.wallet[GameCurrencyType::Cash] = 100;
    w.manager.OneLevelUp();
    // Two frames are enough to have the run going but too few for five facility levels about two
    // frames apart, so the stop lands in the middle.
    w.h.step(2);
    w.manager.OneLevelUp();
    EXPECT_EQ(w.sim.only("open").size(), 1u) << "a second start during a run does nothing";
    w.manager.StopUpgrade();
    EXPECT_FALSE(w.manager.IsUpgrading());
    EXPECT_FALSE(w.sim.pageOpen) << "the stop closes the page";
    const auto bought = w.sim.only("facility").size();
    EXPECT_LT(bought, 5u);
    // Thirty frames would be ample for the remaining levels, so an unchanged count means the
    // stopped run is really over and not just waiting.
    w.h.step(30);
    EXPECT_EQ(w.sim.only("facility").size(), bought) << "nothing more after the stop";
    ASSERT_TRUE(w.runToEnd()) << "a new run starts at once";
    // The call list spans both runs. A total of 5 means the second run bought what the first had
    // left and repeated nothing.
    EXPECT_EQ(w.sim.only("facility").size(), 5u);
}

// A level as the dry run sees it, and what the run then pays: never more than the dry run showed.
struct BudgetCase {
    const char *what;
    std::vector<ManagedZone> zones;
    // What the wallet holds when the dry run is asked and the run begins.
    std::int64_t cash, gems;
    std::int64_t dryCash, dryGems; // what the dry run counts
    std::int64_t income;           // cash that comes in while the run goes on
};

TEST(OneKeyUpgrade, TheRunNeverSpendsMoreThanItsDryRunShowed) {
    auto builtRoom = zone(1, T::SimpleRoom, 1, 4);
    // Each entry is a cost and a build time in seconds. All steps together cost 100 + 200 + 300
    // for the zone and 10 + 20 for the facility, 630 cash, and the 120 s cost 2 diamonds. With 350
    // cash the 300 no longer fits after 100 + 200, but the facility's 30 does: 330.
    builtRoom.LevelSteps = {{cash(100), 0}, {cash(200), 120}, {cash(300), 0}};
    builtRoom.Facilities = {facility(11, {cash(10), cash(20)}, 1)};
    auto timedBuild = zone(2, T::Gym, 0, 1);
    timedBuild.LevelSteps = {{cash(40), 180}};
    timedBuild.Facilities = {facility(21, {cash(5)})};
    auto building = zone(3, T::PowerRoom, 0, 2);
    building.IsUpgrading = true;
    // The 90 s still to go round up to 2 diamonds. The next level costs 4 and the gym's 180 s cost
    // 3, which makes the 9 of the fourth case.
    building.UpgradeTimeRemain = 90;
    building.LevelSteps = {{cash(0), 90}, {gems(4), 0}};
    const BudgetCase cases[] = {
        {"a built room with three levels left", {builtRoom}, 1000, 10, 630, 2, 0},
        {"the same with cash for its first levels only", {builtRoom}, 350, 10, 330, 2, 0},
        {"a timed build finished with diamonds", {timedBuild}, 100, 5, 45, 3, 0},
        {"a running build, then a diamond level", {building, timedBuild}, 100, 10, 45, 2 + 4 + 3, 0},
        {"income during the run buys nothing beyond the dry run", {builtRoom}, 350, 10, 330, 2, 5000},
    };
    for (const auto &c : cases) {
        World w;
        w.sim.levels[101] = c.zones;
        w.sim.wallet = {{GameCurrencyType::Cash, c.cash}, {GameCurrencyType::Diamond, c.gems}};
        std::int64_t dryCash = 0, dryGems = 0;
        w.manager.CheckUpgradeConsumeNum(101, dryCash, dryGems);
        EXPECT_EQ(dryCash, c.dryCash) << c.what;
        EXPECT_EQ(dryGems, c.dryGems) << c.what;
        w.manager.OneLevelUp();
        // The income arrives once the run is under way. In the last case it would easily pay the
        // skipped level of 300, yet the run must stay at the 330 the dry run counted.
        w.sim.wallet[GameCurrencyType::Cash] += c.income;
        // The limit of 2000 turns a run that never finishes into a failure instead of a hang.
        ASSERT_TRUE(w.h.stepUntil([&] { return !w.manager.IsUpgrading(); }, 2000)) << c.what;
        const std::int64_t spentCash = c.cash + c.income - w.sim.wallet[GameCurrencyType::Cash];
        const std::int64_t spentGems = c.gems - w.sim.wallet[GameCurrencyType::Diamond];
        EXPECT_EQ(spentCash, dryCash) << c.what << ": the confirmation named what the run paid";
        EXPECT_EQ(spentGems, dryGems) << c.what;
    }
}

TEST(OneKeyUpgrade, TheDryRunCountsCumulativelyAndLeavesOutAZoneWithNoCost) {
    World w;
    auto a = zone(1, T::SimpleRoom, 0, 1);
    a.LevelSteps = {{cash(100), 0}};
    auto b = zone(2, T::LuxuryRoom, 0, 1);
    b.LevelSteps = {{cash(100), 0}};
    // This 10 would fit into the 50 left after zone a, but zone b itself stays unbuilt, so its
    // facility is left out too. Counting it would give 140 instead of 130.
    b.Facilities = {facility(21, {cash(10)})};
    auto free = zone(3, T::Gym, 0, 1);
    free.LevelSteps = {{{}, 0}};
    free.Facilities = {facility(31, {cash(10)})};
    auto built = zone(4, T::Lounge, 1, 1);
    built.Facilities = {facility(41, {cash(60), cash(30), gems(2)})};
    w.sim.levels[102] = {a, b, free, built}; // another level than the current one
    w.sim.wallet = {{GameCurrencyType::Cash, 150}, {GameCurrencyType::Diamond, 1}};
    std::int64_t totalCash = 0, totalGems = 0;
    w.manager.CheckUpgradeConsumeNum(102, totalCash, totalGems);
    // 100 for a; b passes the 150; nothing for the free zone or its facility; 30 of the built lounge's
    // levels after its 60 did not fit; its 2 diamonds pass the 1 held.
    EXPECT_EQ(totalCash, 130);
    EXPECT_EQ(totalGems, 0);
}

TEST(OneKeyUpgrade, ThePrintedLogHoldsTheDiamondLinesOnly) {
    UpgradeConsumeTracker tracker;
    tracker.AddLog("Room", "", GameCurrencyType::Cash, 100, "建造/升级");
    tracker.AddLog("Room", "", GameCurrencyType::Diamond, 5, "加速升级时间");
    tracker.AddLog("Room", "Bed", GameCurrencyType::Diamond, 3, "设施升级到Lv.2");
    // The capture has to exist before PrintLogs runs, and it begins after the AddLog calls, so the
    // comparison covers what the printing writes.
    engine::LogCapture log;
    tracker.PrintLogs();
    EXPECT_EQ(log.texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"[Consume] Room | Diamond +5 | 加速升级时间",
                                        "[Consume] Room->Bed | Diamond +3 | 设施升级到Lv.2"}));
    EXPECT_EQ(tracker.Logs().size(), 3u) << "cash lines stay in the list";
}

} // namespace
} // namespace mgmt_test
