// The sim clock: the segment walk, the frame step's crossings and alarms, the segment check and time away.
#include "cfg/rows/TimeScaleSegment.h"
#include "engine/core/Time.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace AppLogic;
using cfg::Hearthold::DayNightType;
using cfg::Hearthold::TimeScaleSegment;
using Segments = std::vector<std::shared_ptr<TimeScaleSegment>>;

// Builds one row of the day's segment list. Hours are whole and the end is exclusive: a valid list
// starts at 0, each segment starts at the hour where the one before it ends, and the last ends at
// 24.
std::shared_ptr<TimeScaleSegment> Seg(int start, int end, DayNightType type) {
    auto s = std::make_shared<TimeScaleSegment>();
    s->StartHour = start;
    s->EndHour = end;
    s->DayNightType = type;
    return s;
}

// Sample rates: day 60, night 120 sim seconds a real second.
struct SimClock : testing::Test {
    // The time scale lives in the shared engine clock, so it is put back to 1 on both sides of a
    // test. A test that leaves 0 or 8 behind would change the speed of the next one.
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
    // The type is set by hand so that the Night seen at the end can only come from the walk
    // crossing 06:00. The start time is an argument, so the second call begins at 21595 and not at
    // the first call's result.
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
    // A time scale of 0 takes away all the frame's sim time, whatever the segment's own rate is.
    engine::time().timeScale = 0;
    EXPECT_DOUBLE_EQ(sim.CalculateNewSimTime(1000, 0.3), 1000);
}

TEST_F(SimClock, AnInvalidListNeverHangsAndNeverGoesBack) {
    // The lists are an empty one, one with a hole from 12 to 13 and one ending past 24. The start,
    // 12:30, lies inside the hole, where no segment matches. At 60, 5000 s is 300,000 sim seconds,
    // more than three days, so a walk that failed to advance or to wrap at midnight would show.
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
    // In order: an hour nobody covers, a day that stops at 23, an end hour past 24, and no
    // segments at all. A null list is refused in the same way as an empty one.
    const Segments cases[] = {{Seg(0, 12, DayNightType::Day), Seg(13, 24, DayNightType::Day)},
                              {Seg(0, 12, DayNightType::Day), Seg(12, 23, DayNightType::Day)},
                              {Seg(0, 25, DayNightType::Day)},
                              {}};
    for (const auto &c : cases)
        EXPECT_FALSE(SimManager::ValidateTimeSegments(&c));
    EXPECT_FALSE(SimManager::ValidateTimeSegments(nullptr));
}

// Handlers for the same hour and minute are kept in one alarm entry. The number returned by the
// add call picks out a single handler, so removal needs both the time and that number.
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

// The expected length is 180 s of night plus 1,080 s of day, 1,260 s in all. Each segment has to
// be divided by its own rate before the sum is taken.
TEST_F(SimClock, OneSimDayLastsTheSumOfItsSegments) {
    sim.SetTimeSegmentsForTests({Seg(0, 6, DayNightType::Night), Seg(6, 24, DayNightType::Day)});
    // 6 h at 120 + 18 h at 60.
    EXPECT_FLOAT_EQ(sim.GetSimTimeOneDayRealTime(), 6 * 3600 / 120.f + 18 * 3600 / 60.f);
}

} // namespace

namespace {

// Pauses the game through the neighbours while the engine's time scale stays at 1, so the two ways
// of stopping the sim clock can be tested apart.
struct PausingNeighbours final : AppLogic::SimLevelNeighbours {
    bool pauseGame = false;
    bool IsPauseGame() const override { return pauseGame; }
};

// The frame step on a running country: what it counts of a frame, its crossings and its alarms.
struct SimClockFrames : testing::Test {
    SimClockFrames() {
        cfg::TableManager::Unload();
        engine::time().timeScale = 1;
        sim.SetNeighbours(&neighbours);
        sim.Load(Nerith::Framework::RecordHelper::GameRecord{});
        // The bare subscript is there for its side effect: it creates the target country's record.
        // Without that record the clock reads 0 and no frame moves it.
        sim.CountryRecordStates[sim.TargetCountryId()];
        sim.State = SimState::Running;
        sim.SetTimeSegmentsForTests({Seg(0, 24, DayNightType::Day)});
        auto &bus = Nerith::Framework::EventBus::Global();
        // The three handlers and the alarms append to the same log, so its order is the order in
        // which the frame step fired them.
        tokens.push_back(bus.Subscribe<SimTimeMinuteEvent>([this](SimTimeMinuteEvent &) { log.push_back("minute"); }));
        tokens.push_back(bus.Subscribe<SimTimeHourEvent>([this](SimTimeHourEvent &) { log.push_back("hour"); }));
        tokens.push_back(bus.Subscribe<SimTimeDayEvent>([this](SimTimeDayEvent &) { log.push_back("day"); }));
    }
    // The bus is global and the handlers hold a pointer to this fixture, so the subscriptions must
    // end before the log they write to is destroyed.
    ~SimClockFrames() override {
        for (auto &t : tokens)
            t.Dispose();
        engine::time().timeScale = 1;
        cfg::TableManager::Unload();
    }
    // Advances the engine by one frame of the given length and then runs the clock's step by hand.
    // The step takes its frame time from the engine, so the order matters.
    void Frame(double seconds) {
        h.step(1, seconds);
        sim.Update_Time();
    }
    AppLogic::SimCountryRecordState &Country() { return sim.CountryRecordStates[sim.TargetCountryId()]; }
    void Alarm(int hour, int minute) {
        sim.AddSimTimeAlarm(hour, minute, [this, hour, minute] {
            // Numbers are written without padding, so midnight appears in the log as "alarm 0:0".
            log.push_back("alarm " + std::to_string(hour) + ":" + std::to_string(minute));
        });
    }

    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    // Declared before the manager, which keeps a pointer to it: members are destroyed in reverse
    // order, so the neighbours outlive their user.
    PausingNeighbours neighbours;
    SimManager sim;
    std::vector<std::string> log;
    std::vector<Nerith::Framework::SubscriptionToken> tokens;
};

TEST_F(SimClockFrames, MidnightGivesMinuteHourTheMidnightAlarmsThenDay) {
    Alarm(0, 0);
    Alarm(23, 59); // already passed at 23:59:50
    // 86390 is 23:59:50. The 18 sim seconds lead to 86408, eight seconds into the next day; the
    // stored time keeps growing past 86400 and is not wrapped.
    Country().SimTime = 86390;
    Frame(2.0);
    EXPECT_NEAR(Country().RealTime, 0.3, 1e-6) << "a long frame counts 0.3 s";
    EXPECT_NEAR(Country().SimTime, 86390 + 0.3 * 60, 1e-3);
    EXPECT_EQ(log, (std::vector<std::string>{"minute", "hour", "alarm 0:0", "day"}));
    log.clear();
    Frame(0.1);
    EXPECT_TRUE(log.empty()) << "no crossing, no event";
}

TEST_F(SimClockFrames, AtTimeScaleEightEveryPassedAlarmRingsOnceInOrder) {
    engine::time().timeScale = 8;
    // Added out of order on purpose, since the alarms must ring by time and not by insertion. The
    // frame ends at 08:02:24, so 8:03 stays silent, and two passed minutes still give a single
    // minute event.
    Alarm(8, 2);
    Alarm(8, 1);
    Alarm(8, 3);
    Country().SimTime = 28800; // 08:00; 0.3 s at 60 x 8 is 144 sim seconds
    Frame(0.3);
    EXPECT_NEAR(Country().SimTime, 28800 + 144, 1e-3);
    EXPECT_EQ(log, (std::vector<std::string>{"minute", "alarm 8:1", "alarm 8:2"}));
}

// The hour and minute follow the sim time wherever it is written (a frame, time away, another country, a
// load), read again in the same frame.
TEST_F(SimClockFrames, TheHourAndMinuteFollowEveryWriteOfTheSimTime) {
    struct Case {
        double simTime;
        int hour, minute;
    };
    // 3599.9 must be cut to 0:59 and not rounded up to 1:00. Three days plus 45,296 s is 12:34:56,
    // and -60 wraps back to 23:59. The closing 0 repeats the first case after other values, so a
    // remembered hour or minute would be caught.
    for (const Case c : {Case{0, 0, 0}, Case{3599.9, 0, 59}, Case{3600, 1, 0}, Case{86399, 23, 59}, Case{86400 * 3 + 45296, 12, 34},
                         Case{-60, 23, 59}, Case{0, 0, 0}}) {
        Country().SimTime = c.simTime;
        EXPECT_EQ(sim.SimTimeHour(), c.hour) << c.simTime;
        EXPECT_EQ(sim.SimTimeMinute(), c.minute) << c.simTime;
    }
    Country().SimTime = 8 * 3600 + 59 * 60 + 59.9;
    ASSERT_EQ(sim.SimTimeMinute(), 59);
    Frame(0.1); // six sim seconds on
    EXPECT_EQ(sim.SimTimeHour(), 9);
    EXPECT_EQ(sim.SimTimeMinute(), 0);
    // Another country at 05:00 stays in the map when the target is erased, so an hour of 5 here
    // would mean the clock had fallen back to the wrong record.
    sim.CountryRecordStates[sim.TargetCountryId() + 1].SimTime = 3600 * 5;
    sim.CountryRecordStates.erase(sim.TargetCountryId());
    EXPECT_EQ(sim.SimTimeHour(), 0) << "no country, no time";
}

// The clock reads and moves the target country's record alone, however many countries the save holds and
// wherever the target sits among them; a save without it reads midnight and moves nothing.
TEST_F(SimClockFrames, TheClockReadsAndMovesOnlyTheTargetCountry) {
    const int target = sim.TargetCountryId();
    struct Case {
        std::vector<int> others;
        bool withTarget;
    };
    // The other ids lie below the target, above it or on both sides, with and without the target,
    // so a lookup that takes the first, last or nearest entry fails in at least one case.
    const Case cases[] = {
        {{}, true},
        {{}, false},
        {{target + 1}, false},
        {{target - 1}, true},
        {{target + 1}, true},
        {{target - 1, target + 1}, true},
        {{target - 1, target + 1}, false},
        {{target - 2, target - 1, target + 3}, true},
    };
    // 05:07 and 12:34 differ in both hour and minute, so a value read from the wrong country shows
    // in either one.
    constexpr double kOther = 5 * 3600 + 7 * 60, kTarget = 12 * 3600 + 34 * 60;
    for (const Case &c : cases) {
        const std::string label = std::to_string(c.others.size()) + " others" + (c.withTarget ? " and the target" : "");
        sim.CountryRecordStates.clear();
        auto put = [this](int id, double simTime, double realTime) {
            auto &country = sim.CountryRecordStates[id];
            country.SimTime = simTime;
            country.RealTime = realTime;
        };
        for (int id : c.others)
            put(id, kOther, 99);
        if (c.withTarget)
            put(target, kTarget, 10);

        // Starting at -1 proves that both outputs are written even when the target has no record.
        int hour = -1, minute = -1;
        sim.SimTimeHourMinute(hour, minute);
        EXPECT_EQ(hour, c.withTarget ? 12 : 0) << label;
        EXPECT_EQ(minute, c.withTarget ? 34 : 0) << label;
        EXPECT_EQ(sim.SimTimeHour(), hour) << label;
        EXPECT_EQ(sim.SimTimeMinute(), minute) << label;
        EXPECT_EQ(sim.SimTime(), c.withTarget ? kTarget : 0) << label;
        EXPECT_EQ(sim.RealTime(), c.withTarget ? 10 : 0) << label;

        Frame(0.1); // six sim seconds on, for the target alone
        for (int id : c.others) {
            EXPECT_EQ(sim.CountryRecordStates.at(id).SimTime, kOther) << label;
            EXPECT_EQ(sim.CountryRecordStates.at(id).RealTime, 99) << label;
        }
        // Counting does not insert, while a subscript would create the very entry whose absence is
        // checked. Neither the reads nor the frame may add a record for the target.
        EXPECT_EQ(sim.CountryRecordStates.count(target), c.withTarget ? 1u : 0u) << label;
        if (c.withTarget) {
            EXPECT_NEAR(sim.SimTime(), kTarget + 6, 1e-3) << label;
            EXPECT_NEAR(sim.RealTime(), 10.1, 1e-6) << label;
        }
    }
}

TEST_F(SimClockFrames, APausedGameKeepsTheSimTimeWhileRealTimeGrows) {
    neighbours.pauseGame = true;
    Country().SimTime = 30000;
    // Both frames are below the 0.3 s limit, so they count in full and real time reaches 0.5 s.
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(Country().SimTime, 30000);
    EXPECT_NEAR(Country().RealTime, 0.5, 1e-6);
    EXPECT_TRUE(log.empty());
}

} // namespace

namespace {

// Time away moves the clock by what is left over after whole sim days; a 16 h day at 60 and an 8 h night
// at 120 make a 1,200 s day.
TEST_F(SimClockFrames, TimeAwayMovesOnlyThePartOfADayLeftOver) {
    sim.SetTimeSegmentsForTests({Seg(0, 16, DayNightType::Day), Seg(16, 24, DayNightType::Night)});
    ASSERT_FLOAT_EQ(sim.GetSimTimeOneDayRealTime(), 1200);
    const double now = Nerith::Framework::AppTimeUtil::GetNow();
    auto &level = sim.LevelRecordStates[sim.TargetLevelId()];
    Country().SimTime = 30000;

    level.LastUpdateAppNow = 0; // never stamped
    sim.AdjustOfflineSimTime();
    EXPECT_EQ(Country().SimTime, 30000);

    level.LastUpdateAppNow = now - 25 * 3600; // 75 whole days
    sim.AdjustOfflineSimTime();
    EXPECT_EQ(Country().SimTime, 30000);

    level.LastUpdateAppNow = now - 25 * 3600 - 100; // 100 s left over, by day at 60
    sim.AdjustOfflineSimTime();
    // The 6,000 sim seconds end at 10:00, well before night starts at 16:00, so a single rate
    // applies. The tolerance of 60 is one real second by day.
    EXPECT_NEAR(Country().SimTime, 30000 + 100 * 60, 60);
}

} // namespace
