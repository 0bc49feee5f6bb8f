// The sim clock: the segment walk, the frame step's crossings and alarms, the segment check and time away.
#include "cfg/rows/TimeScaleSegment.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "game/config/TableManager.h"
#include "game/record/GameRecord.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace AppLogic;
using cfg::Hearthold::DayNightType;
using cfg::Hearthold::TimeScaleSegment;
using Segments = std::vector<std::shared_ptr<TimeScaleSegment>>;

std::shared_ptr<TimeScaleSegment> Seg(int start, int end, DayNightType type) {
    auto s = std::make_shared<TimeScaleSegment>();
    s->StartHour = start;
    s->EndHour = end;
    s->DayNightType = type;
    return s;
}

// Sample rates: day 60, night 120 sim seconds a real second.
struct SimClock : testing::Test {
    SimClock() {
        cfg::TableManager::Unload();
        engine::time().timeScale = 1;
    }
    ~SimClock() override { engine::time().timeScale = 1; }
    engine::Harness h;
    SimManager sim;
};

TEST_F(SimClock, AStepEndsInTheSegmentItReachesAndSwitchesOnlyThere) {
    sim.SetTimeSegmentsForTests({Seg(0, 6, DayNightType::Day), Seg(6, 24, DayNightType::Night)});
    sim.CurrentDayNightType = DayNightType::Day;
    // 05:59:30 + 0.3 s at 60: 18 sim seconds, no switch.
    EXPECT_DOUBLE_EQ(sim.CalculateNewSimTime(21570, 0.3), 21588);
    EXPECT_EQ(sim.CurrentDayNightType, DayNightType::Day);
    // 05:59:55: 5/60 s to 06:00, the rest at 120 -> 06:00:26.
    EXPECT_NEAR(sim.CalculateNewSimTime(21595, 0.3), 21600 + (0.3 - 5.0 / 60) * 120, 1e-6);
    EXPECT_EQ(sim.CurrentDayNightType, DayNightType::Night);
}

TEST_F(SimClock, APausedGameStandsStill) {
    sim.SetTimeSegmentsForTests({Seg(0, 24, DayNightType::Day)});
    engine::time().timeScale = 0;
    EXPECT_DOUBLE_EQ(sim.CalculateNewSimTime(1000, 0.3), 1000);
}

TEST_F(SimClock, AnInvalidListNeverHangsAndNeverGoesBack) {
    for (const Segments &list : {Segments{}, Segments{Seg(0, 12, DayNightType::Day), Seg(13, 24, DayNightType::Day)},
                                 Segments{Seg(0, 25, DayNightType::Day)}}) {
        sim.SetTimeSegmentsForTests(list);
        const double t = sim.CalculateNewSimTime(12.5 * 3600, 5000);
        EXPECT_GT(t, 12.5 * 3600);
        EXPECT_TRUE(std::isfinite(t));
    }
}

TEST_F(SimClock, TheCheckRejectsGapsShortDaysAndBadHours) {
    const Segments good{Seg(0, 12, DayNightType::Day), Seg(12, 24, DayNightType::Night)};
    EXPECT_TRUE(SimManager::ValidateTimeSegments(&good));
    const Segments cases[] = {{Seg(0, 12, DayNightType::Day), Seg(13, 24, DayNightType::Day)},
                              {Seg(0, 12, DayNightType::Day), Seg(12, 23, DayNightType::Day)},
                              {Seg(0, 25, DayNightType::Day)},
                              {}};
    for (const auto &c : cases)
        EXPECT_FALSE(SimManager::ValidateTimeSegments(&c));
    EXPECT_FALSE(SimManager::ValidateTimeSegments(nullptr));
}

TEST_F(SimClock, AlarmsShareTheirTimeAndRemovingOneKeepsTheOther) {
    int a = 0, b = 0;
    const int first = sim.AddSimTimeAlarm(7, 30, [&] { ++a; });
    sim.AddSimTimeAlarm(7, 30, [&] { ++b; });
    ASSERT_EQ(sim.SimAlarms().size(), 1u);
    EXPECT_EQ(sim.SimAlarms()[0].OnAlarm.size(), 2u);
    sim.RemoveSimTimeAlarm(7, 30, first);
    sim.RemoveSimTimeAlarm(7, 30, 999); // never added: nothing changes
    EXPECT_EQ(sim.SimAlarms().size(), 1u);
    EXPECT_EQ(sim.SimAlarms()[0].OnAlarm.size(), 1u);
}

TEST_F(SimClock, OneSimDayLastsTheSumOfItsSegments) {
    sim.SetTimeSegmentsForTests({Seg(0, 6, DayNightType::Night), Seg(6, 24, DayNightType::Day)});
    // 6 h at 120 + 18 h at 60.
    EXPECT_FLOAT_EQ(sim.GetSimTimeOneDayRealTime(), 6 * 3600 / 120.f + 18 * 3600 / 60.f);
}

} // namespace
