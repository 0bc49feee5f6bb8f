// The first-day challenge on a fake game and clock: the period schedule, ads, claims and the early finish, the
// pop-ups, a clock set back and the saved record.
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/testing/Harness.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/platform/AdEvents.h"
#include "game/record/GameRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace firstdaychallenge {

using namespace AppLogic;
using cfg::Hearthold::CommonRewardInfo;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::RecordHelper::GameRecord;
using Goal = FirstDayChallengeSettings::Goal;

// Drives the challenge manager through a fake game whose clock, level and settings the tests set
// by hand. A test builds a Challenge, loads a record and initialises the manager through Start,
// then moves the clock with At or publishes events on the global bus. What the manager does in
// return is read from the fake, as journal lines and a red-dot count, or from the manager's own
// getters. Tests of a restart hand one manager's saved record to a second Challenge with its own
// clock.
constexpr double kH = 3600;
// Hour zero of the tests. The default level already meets UnlockLevel, so a plain Start unlocks at
// this moment and expected times read as kT0 plus hours.
constexpr double kT0 = 1767225600;

std::shared_ptr<CommonRewardInfo> currency(GameCurrencyType type, std::int64_t n) {
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameCurrencyReward = GameCurrencyNum(type, n);
    return r;
}

struct FakeGame final : FirstDayChallengeNeighbours {
    FirstDayChallengeSettings settings;
    std::int32_t level = 2;
    double now = kT0;
    // Starts at -1 so that a count of 0 from the manager can be told from no call at all.
    std::int32_t redDot = -1;
    std::vector<std::string> journal;

    FakeGame() {
        settings.UnlockLevel = 2;
        // A period lasts 24 hours and a one-hour countdown parts it from the next. With two loop
        // periods after the first, the schedule runs from 0 to 24, 25 to 49 and 50 to 74 hours
        // after the unlock, unless a period ends early.
        settings.LimiteTime = 24;
        settings.Countdown = 1;
        settings.LoopCount = 2;
        // A goal lists its id, the ads it needs and its rewards. Goal 1 needs no ad, so it can be
        // claimed straight after the unlock; goal 3 carries two rewards, which takes a claim down
        // the dialog path.
        settings.FirstGoals = {{1, 0, {currency(GameCurrencyType::Diamond, 10)}},
                               {2, 1, {currency(GameCurrencyType::Cash, 500)}},
                               {3, 3, {currency(GameCurrencyType::Diamond, 20), currency(GameCurrencyType::Cash, 1000)}}};
        settings.LoopGoals = {{{11, 2, {currency(GameCurrencyType::Cash, 500)}}},
                              {{21, 1, {currency(GameCurrencyType::Diamond, 10)}}}};
    }
    const FirstDayChallengeSettings &Settings() const override { return settings; }
    std::int32_t GlobalPlayerLevel() const override { return level; }
    double Now() const override { return now; }
    void ApplyReward(const std::vector<std::shared_ptr<CommonRewardInfo>> &rewards, bool dialog, bool message,
                     CurrencyCallback onCurrency, ItemCallback) override {
        // The grant is written before the callbacks run, so the lines a callback adds through
        // ReportCurrency and FlyCurrency follow their own grant.
        journal.push_back(std::string(dialog ? "dialog" : "grant") + (message ? " message" : ""));
        for (const auto &r : rewards)
            if (r->GameCurrencyReward && onCurrency)
                onCurrency(*r->GameCurrencyReward);
    }
    void FlyCurrency(const GameCurrencyNum &c, const engine::Transform *) override {
        journal.push_back("fly " + std::to_string(c.Num));
    }
    void ReportCurrency(const std::string &source, const GameCurrencyNum &c) override {
        journal.push_back(source + " " + std::to_string(c.Num));
    }
    void SetRedDot(std::int32_t count) override { redDot = count; }
    bool QueuePagePopup() override {
        journal.push_back("page pop-up");
        return true;
    }
    bool QueueIconPopup() override {
        journal.push_back("icon pop-up");
        return true;
    }
};

// One engine for all the games of a test: the first game made holds it.
struct Challenge {
    // The game made while this is zero creates the engine, and games made beside it share that
    // engine. The first must therefore outlive the rest, which holds when a test declares it
    // first, since locals are destroyed in reverse order.
    static inline int alive = 0;
    std::optional<engine::Harness> h;
    // Declared before the manager, so the manager is destroyed first and the pointer given to
    // SetNeighbours stays valid throughout its life.
    FakeGame game;
    FirstDayChallengeManager manager;
    Challenge() {
        if (alive++ == 0)
            h.emplace();
        manager.SetNeighbours(&game);
    }
    ~Challenge() { --alive; }
    void Start(const GameRecord &saved = {}) {
        manager.Load(saved);
        manager.Init();
    }
    // The clock moves on and the next counted second passes.
    void At(double hours) {
        // Hours count from kT0 and not from the last call: At(22) followed by At(22.5) moves the
        // clock by half an hour. The clock must change before the tick, or the manager would work
        // from the old time.
        game.now = kT0 + hours * kH;
        manager.Tick(1.0f);
    }
    void Ad() {
        AdWatchedSuccessEvent e;
        Nerith::Framework::EventBus::Global().Publish(e);
    }
    GameRecord Saved() {
        GameRecord out;
        manager.Save(out);
        return out;
    }
};

TEST(FirstDayChallenge, PeriodsFollowDayByDayFromTheUnlockAndThenTheChallengeStaysClosed) {
    Challenge c;
    c.game.settings.Countdown = 0;
    c.game.settings.LoopCount = 6;
    c.Start();
    ASSERT_TRUE(c.manager.IsUnlock) << "unlocked at once at the level";
    for (int day = 0; day < 7; ++day) {
        // Without a countdown, period n covers hours 24n to 24n + 24, so this samples its middle
        // with 12 hours left. One first period and six loops make the seven days.
        c.At(day * 24 + 12);
        EXPECT_EQ(c.manager.CurrentRound(), day);
        EXPECT_TRUE(c.manager.IsOpen()) << day;
        EXPECT_DOUBLE_EQ(c.manager.GetTimeLeft(), 12 * kH) << day;
    }
    c.At(7 * 24 + 1);
    EXPECT_FALSE(c.manager.IsOpen());
    EXPECT_LT(c.manager.GetTimeLeft(), 0);
    EXPECT_EQ(c.manager.NextRoundStartTime(), -1);
    EXPECT_EQ(c.manager.StatusLine(), "challenge: over");

    Challenge later; // a start long after the last period opens closed
    later.game.settings = c.game.settings;
    later.game.now = kT0 + 30 * 24 * kH;
    later.Start(c.Saved());
    EXPECT_FALSE(later.manager.IsOpen());
    EXPECT_TRUE(later.manager.CheckChallengeIsFinish());
}

TEST(Faults3, AChallengeWhosePeriodsAllEndedWhileTheGameWasClosedReadsOverAndCountsNothingDown) {
    Challenge c;
    c.Start();
    c.At(2);
    const GameRecord saved = c.Saved();
    // Periods start 25 hours apart and the last ends at hour 74. Hour 76 is where a fourth period
    // would be running if the schedule went on, so a manager that only steps by period length
    // would wrongly read open here.
    for (double hours : {3 * 25.0 + 1, 30 * 24.0}) { // just past the last period, or a month on
        Challenge later;
        later.game.now = kT0 + hours * kH;
        later.Start(saved);
        later.manager.Tick(1.0f);
        EXPECT_EQ(later.manager.StatusLine(), "challenge: over") << hours;
        EXPECT_EQ(later.manager.NextRoundStartTime(), -1) << hours;
        EXPECT_LE(later.manager.GetTimeLeft(), 0) << hours;
        EXPECT_FALSE(later.manager.IsOpen()) << hours;
    }
}

TEST(FirstDayChallenge, AdsMeetGoalsAndTheLastClaimEndsThePeriodEarly) {
    Challenge c;
    c.Start();
    EXPECT_EQ(c.manager.StatusLine(), "challenge: period 0 open, left 86400 s, ads 0, goals 3, claimable 1, claimed 0");
    EXPECT_EQ(c.game.redDot, 2) << "the goal with no ads and the unseen page";
    c.manager.ViewPage();
    EXPECT_EQ(c.game.redDot, 1);
    EXPECT_FALSE(c.manager.TryClaimReward(2)) << "needs an ad";
    EXPECT_FALSE(c.manager.TryClaimReward(9));
    c.game.journal.clear();
    EXPECT_TRUE(c.manager.TryClaimReward(1));
    EXPECT_FALSE(c.manager.TryClaimReward(1)) << "claimed once";
    EXPECT_EQ(c.game.journal, (std::vector<std::string>{"grant", "iaa限时挑战系统 10", "fly 10"}));
    for (int i = 0; i < 3; ++i)
        c.Ad();
    EXPECT_EQ(c.manager.WatchedAdCount, 3);
    c.game.journal.clear();
    EXPECT_TRUE(c.manager.TryClaimReward(3));
    EXPECT_EQ(c.game.journal, (std::vector<std::string>{"dialog message", "iaa限时挑战系统 20", "iaa限时挑战系统 1000"}))
        << "two rewards open the dialog and fly nothing";

    c.At(22); // the last goal two hours before the end
    ASSERT_TRUE(c.manager.TryClaimReward(2));
    EXPECT_FALSE(c.manager.IsOpen());
    // The end moves from hour 24 to hour 22, and the one-hour countdown then puts period 1 at hour
    // 23 instead of 25. It still lasts its full 24 hours, hence the end at hour 47 below.
    EXPECT_DOUBLE_EQ(c.manager.EndTime(), kT0 + 22 * kH);
    EXPECT_DOUBLE_EQ(c.manager.NextRoundStartTime(), kT0 + 23 * kH) << "the countdown starts now";
    c.Ad(); // during the countdown: counted, then cleared by the next period
    EXPECT_EQ(c.manager.WatchedAdCount, 4);
    c.At(22.5);
    EXPECT_EQ(c.manager.StatusLine(), "challenge: between periods, period 1 in 1800 s");
    c.At(23.01);
    EXPECT_EQ(c.manager.CurrentRound(), 1);
    EXPECT_EQ(c.manager.WatchedAdCount, 0);
    ASSERT_EQ(c.manager.GetAllModels().size(), 1u);
    EXPECT_EQ(c.manager.GetAllModels()[0]->Id, 11);
    EXPECT_DOUBLE_EQ(c.manager.EndTime(), kT0 + 47 * kH) << "every later period moves earlier too";
}

TEST(FirstDayChallenge, ALevelUpUnlocksItAndBothPopUpsAreOwedUntilShown) {
    Challenge c;
    c.game.level = 1;
    c.Start();
    EXPECT_FALSE(c.manager.IsUnlock);
    EXPECT_EQ(c.manager.StatusLine(), "challenge: locked");
    c.Ad();
    EXPECT_EQ(c.manager.WatchedAdCount, 0) << "ads count only once unlocked";
    c.game.level = 2;
    // The clock is set directly, without At, so no tick runs and the unlock can only come from the
    // level event. Its start time is then hour 5.
    c.game.now = kT0 + 5 * kH;
    GlobalPlayerLevelChangeEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
    ASSERT_TRUE(c.manager.IsUnlock);
    EXPECT_DOUBLE_EQ(c.manager.StartTime(), kT0 + 5 * kH);
    // Queuing alone does not settle the debt: both passes queue both pop-ups. Only the two
    // SetUnlock calls below stop them, which is why the journal ends at four lines.
    for (int entry = 0; entry < 2; ++entry) { // main-page entries until each has shown
        c.manager.TryTriggerEventFirstDayChallenge();
        c.manager.TryTriggerEventFirstDayChallengeIcon();
    }
    c.manager.SetUnlockPageState();
    c.manager.SetUnlockIconPageState();
    c.manager.TryTriggerEventFirstDayChallenge();
    c.manager.TryTriggerEventFirstDayChallengeIcon();
    EXPECT_EQ(c.game.journal,
              (std::vector<std::string>{"page pop-up", "icon pop-up", "page pop-up", "icon pop-up"}));
}

TEST(FirstDayChallenge, AClockSetBackKeepsThePeriodItsClaimsAndItsAds) {
    Challenge c;
    c.Start();
    c.At(30); // period 1
    c.Ad();
    c.Ad();
    // Goal 11 needs two ads and is the only goal of period 1, so the saved record holds both a
    // claim and an ad count that a wrongly restarted period would wipe.
    ASSERT_TRUE(c.manager.TryClaimReward(11));
    const GameRecord saved = c.Saved();

    // The offsets count from kT0, so these starts are 32 and 70 hours behind the save made at hour
    // 30. The manager must keep the saved period rather than work one out from the earlier clock.
    for (double back : {-2.0, -40.0}) { // into the countdown before, or before the unlock itself
        Challenge again;
        again.game.now = kT0 + back * kH;
        again.Start(saved);
        EXPECT_EQ(again.manager.CurrentRound(), 1) << back;
        EXPECT_EQ(again.manager.WatchedAdCount, 2) << back;
        EXPECT_TRUE(again.manager.CheckRewardIsClaimed(11)) << back;
        EXPECT_FALSE(again.manager.TryClaimReward(11)) << back;
    }
    Challenge forward; // a start two periods on clears the period it reaches
    forward.game.now = kT0 + 51 * kH;
    forward.Start(saved);
    EXPECT_EQ(forward.manager.CurrentRound(), 2);
    EXPECT_EQ(forward.manager.WatchedAdCount, 0);
    EXPECT_EQ(forward.manager.NextRoundStartTime(), -1);
}

TEST(FirstDayChallenge, TheRecordKeepsTheScheduleAndAnOlderOneWithOnlyTheEndTimeLoads) {
    Challenge c;
    c.Start();
    c.manager.TryClaimReward(1);
    const GameRecord saved = c.Saved();
    const auto &r = saved.FirstDayChallengeRecord;
    EXPECT_EQ(r.Version, Nerith::Framework::RecordHelper::FirstDayChallengeRecordVersion::Init);
    EXPECT_FALSE(r.VersionStr.has_value());
    EXPECT_EQ(r.EndTime, 0);
    EXPECT_EQ(r.StartTime, kT0);
    EXPECT_EQ(*r.ClaimedIdArray, std::vector<std::int32_t>{1});

    GameRecord older = saved;
    // With no start time, the start is worked back from the end: hour 24 less the 24-hour period
    // gives kT0.
    older.FirstDayChallengeRecord.StartTime = 0;
    older.FirstDayChallengeRecord.EndTime = kT0 + 24 * kH;
    Challenge again;
    again.Start(older);
    EXPECT_DOUBLE_EQ(again.manager.StartTime(), kT0);
    EXPECT_TRUE(again.manager.CheckRewardIsClaimed(1));

    GameRecord none = saved;
    none.FirstDayChallengeRecord.Version = Nerith::Framework::RecordHelper::FirstDayChallengeRecordVersion::NoVersion;
    Challenge fresh;
    // Level 1 keeps a new challenge locked. At level 2 it would unlock by itself, and the test
    // could not tell whether the record had been ignored.
    fresh.game.level = 1;
    fresh.Start(none);
    EXPECT_FALSE(fresh.manager.IsUnlock) << "a record without a version is absent";
}

TEST(FirstDayChallenge, WithoutLoopGoalsOnlyTheFirstPeriodRuns) {
    Challenge c;
    c.game.settings.LoopGoals.clear();
    c.Start();
    EXPECT_EQ(c.manager.NextRoundStartTime(), -1);
    // LoopCount is still 2, and hour 30 would fall in period 1, but with no loop goals the round
    // stays at 0.
    c.At(30);
    EXPECT_EQ(c.manager.CurrentRound(), 0);
    EXPECT_EQ(c.manager.StatusLine(), "challenge: over");
}

} // namespace firstdaychallenge
