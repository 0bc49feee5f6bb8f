// The turntable on a fake game and clock: cycles and their phases, the unlock, the tables' check, a clock set
// back, the saved record; spins with their odds, guarantees and payments; the stage rewards; the stage cell
// and the ad button on a small template.
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/ProcessRewardInfo.h"
#include "cfg/rows/TurntableItemInfo.h"
#include "engine/testing/Harness.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/TurntableManager.h"
#include "game/liveops/TurntableViews.h"
#include "game/liveops/TurntableWheel.h"
#include "engine/scene/World.h"
#include "game/ui/widgets/CommonRewardCell.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiQuery.h"
#include "game/record/GameRecord.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace turntable {

using namespace AppLogic;
using cfg::Hearthold::CommonRewardInfo;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::RecordHelper::GameRecord;
using Group = TurntableSettings::Group;

// Test times are written as offsets from this second. FakeGame's clock starts here, so a cycle
// begun by a plain Start() carries kT0 as its start timestamp.
constexpr std::int64_t kT0 = 1767225600;
constexpr std::int64_t kMin = 60;

// Only the currency part of the reward is set, which is the part FakeGame::ApplyReward hands to
// its callback.
std::shared_ptr<CommonRewardInfo> currency(GameCurrencyType type, std::int64_t n) {
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameCurrencyReward = GameCurrencyNum(type, n);
    return r;
}

// The reward is 100 Cash times the id, so a journal entry names the slot it came from: "add 100"
// can only be slot 1. weight counts on ordinary spins, big on the spin that uses the big odds.
std::shared_ptr<cfg::Hearthold::TurntableItemInfo> slot(std::int32_t id, std::int32_t weight, std::int32_t big,
                                                        bool isBig = false) {
    auto s = std::make_shared<cfg::Hearthold::TurntableItemInfo>();
    s->Id = id;
    s->Reward = currency(GameCurrencyType::Cash, 100 * id);
    s->Probability = weight;
    s->Bigprobability = big;
    s->IsBig = isBig;
    return s;
}

std::shared_ptr<cfg::Hearthold::ProcessRewardInfo> stage(std::int32_t id, std::int32_t spins,
                                                         std::shared_ptr<CommonRewardInfo> reward) {
    auto s = std::make_shared<cfg::Hearthold::ProcessRewardInfo>();
    s->Id = id;
    s->ContionValue = spins;
    s->Reward = std::move(reward);
    return s;
}

// The weights make the slot id tell which rule chose it. Slot 1 has the only ordinary weight, slot
// 2 the only big weight, and slot 3 has neither, so it comes up only through a Guarantees row.
// Giving slot 3 a weight, or slot 1 a big one, would blur the spin tests. LifeTime and CD are in
// minutes.
Group group(std::int32_t id, std::int32_t requireLevel, std::int32_t lifeMinutes, std::int32_t cdMinutes) {
    Group g;
    g.GroupId = id;
    g.RequireLevel = requireLevel;
    g.LifeTime = lifeMinutes;
    g.CD = cdMinutes;
    g.Slots = {slot(1, 1, 0), slot(2, 0, 1), slot(3, 0, 0, true)};
    g.HasGuaranteesRow = g.HasStagesRow = true;
    g.Stages = {stage(1, 5, currency(GameCurrencyType::Diamond, 10)), stage(2, 10, currency(GameCurrencyType::Tin, 2)),
                stage(3, 20, currency(GameCurrencyType::Diamond, 30))};
    return g;
}

struct Page final : ITurntablePage {
    std::vector<std::int32_t> shown;
    // Records the slot id of each result handed to the page, or 0 for a result without a slot, so
    // a test can compare the page with what was granted.
    void OnGetADReward(const WheelResultData &result, const GameItemAddResult &) override {
        shown.push_back(result.turntableRewardData ? result.turntableRewardData->Id : 0);
    }
};

struct FakeGame final : TurntableNeighbours {
    TurntableSettings settings;
    std::int32_t level = 2;
    std::int64_t now = kT0;
    std::int64_t diamonds = 1000, tickets = 0;
    std::int32_t redDot = -1;
    bool adReady = true;
    // The reward callback of an ad that has started but not finished. A test calls it to play the
    // end of the video, and a second ad replaces it.
    std::function<void()> pendingAd;
    Page *page = nullptr;
    std::vector<std::string> journal;

    // The wheel unlocks at level 2, which is also the default level, so a plain Wheel starts
    // unlocked in group 1; group 2 needs level 20. Both groups run 10080 minutes (7 days) and cool
    // down for 1440 (1 day). At 20 diamonds a spin the starting 1000 pay for 50 spins.
    FakeGame() {
        settings.WheelEnable = 2;
        settings.ADS = 3;
        settings.Costs = 20;
        settings.ExactlyNum = 10;
        settings.FreeUseCountLimite = 1;
        settings.Groups = {group(1, 1, 10080, 1440), group(2, 20, 10080, 1440)};
    }
    const TurntableSettings &Settings() const override { return settings; }
    std::int32_t GlobalPlayerLevel() const override { return level; }
    std::int64_t NowSecond() const override { return now; }
    // Currencies other than diamonds and raffle tickets read as 0, so CanCost refuses any positive
    // amount of them.
    std::int64_t Balance(GameCurrencyType t) const override {
        return t == GameCurrencyType::Diamond ? diamonds : t == GameCurrencyType::TurntableRaffleTicket ? tickets : 0;
    }
    bool CanCost(GameCurrencyType t, std::int64_t n) const override { return Balance(t) >= n; }
    // Takes the amount without looking at the balance; the manager has to ask CanCost first. Any
    // type but Diamond comes off the tickets.
    void Cost(GameCurrencyType t, std::int64_t n) override {
        (t == GameCurrencyType::Diamond ? diamonds : tickets) -= n;
        journal.push_back("cost " + std::to_string(n));
    }
    // Winnings are written to the journal and never added to the balances, so a test's diamonds
    // and tickets change only through Cost.
    void AddCurrency(const GameCurrencyNum &c) override { journal.push_back("add " + std::to_string(c.Num)); }
    // The currency callback runs before this returns, so "grant" is always followed directly by
    // whatever the callback journals, such as "fly 10". The item callback is never called.
    void ApplyReward(const std::shared_ptr<CommonRewardInfo> &r, bool dialog, bool, CurrencyCallback onCurrency,
                     ItemCallback) override {
        journal.push_back(dialog ? "dialog" : "grant");
        if (r->GameCurrencyReward && onCurrency)
            onCurrency(*r->GameCurrencyReward);
    }
    void FlyCurrency(const GameCurrencyNum &c, const engine::Transform *) override {
        journal.push_back("fly " + std::to_string(c.Num));
    }
    void SetRedDot(std::int32_t count) override { redDot = count; }
    void ShowHint(const std::string &key) override { journal.push_back("hint " + key); }
    void OpenQuickDiamondPage(std::int64_t missing) override { journal.push_back("quick " + std::to_string(missing)); }
    // Returning true means only that the video has started. Nothing is granted until the test runs
    // pendingAd, which lets a test look at the state in between.
    bool TryCallAd(std::function<void()> onReward) override {
        if (!adReady)
            return false;
        pendingAd = std::move(onReward);
        return true;
    }
    bool QueuePagePopup() override {
        journal.push_back("page pop-up");
        return true;
    }
    bool QueueIconPopup() override {
        journal.push_back("icon pop-up");
        return true;
    }
    ITurntablePage *OpenPage() override { return page; }
    TurntableWheel *sceneWheel = nullptr; // the level's wheel; null: a level without one
    TurntableWheel *FindSceneWheel() override { return sceneWheel; }
    bool OpenBubble(TurntableWheel &) override {
        journal.push_back("bubble open");
        return true;
    }
    void CloseBubble() override { journal.push_back("bubble close"); }
    void SetBubbleButtonShown(bool shown) override { journal.push_back(shown ? "bubble shown" : "bubble hidden"); }
};

// The settings the page sounds read.
std::filesystem::path DataFolder() {
    // A function-local static runs the lambda once per process, so the files are written on the
    // first call and later calls reuse the folder. The process id in its name keeps test processes
    // running side by side out of each other's files.
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("hh_turntable_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "Resources");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before the folder is handed to the harness.
        std::ofstream(d / "Resources/BuildRuntimeConfig.json")
            << R"({"format":"engine.settings/1","type":"BuildRuntimeConfig","fields":{"_sdkTarget":"None","_gameBranch":"Default"}})";
        std::filesystem::create_directories(d / "Resources/GameConfigs");
        std::ofstream(d / "Resources/GameConfigs/AudioConfig.json")
            << R"({"format":"engine.settings/1","type":"AudioConfig","fields":{}})";
        return d;
    }();
    return dir;
}

// A manager wired to its own fake game. Several may live in one test, but only the first creates
// the harness, so it must outlive the others; locals of one scope do this by themselves, as they
// are destroyed in reverse order. Within one Wheel the manager is declared after the game it
// points to and is destroyed before it.
struct Wheel {
    static inline int alive = 0;
    std::optional<engine::Harness> h;
    FakeGame game;
    TurntableManager manager;
    std::deque<std::int32_t> draws; // the numbers the draw takes, in order; empty: the lowest
    Wheel() {
        if (alive++ == 0)
            h.emplace(engine::HarnessConfig{DataFolder()});
        manager.SetNeighbours(&game);
        // Scripted numbers are returned without a check against the range, so a test must list
        // values that fit the weights. With none left the minimum is returned, which picks the
        // first slot with a weight: slot 1 on an ordinary spin, slot 2 on a big-odds spin.
        manager.RandomIntSource = [this](std::int32_t min, std::int32_t) {
            if (draws.empty())
                return min;
            const auto r = draws.front();
            draws.pop_front();
            return r;
        };
    }
    ~Wheel() { --alive; }
    // Load comes before Init, so that Init works on the saved cycle. A test sets the game's level,
    // clock and settings before calling this.
    void Start(const GameRecord &saved = {}) {
        manager.Load(saved);
        manager.Init();
    }
    // The clock moves on and the next counted second passes.
    void At(std::int64_t t) {
        game.now = t;
        manager.Update(1.0f);
    }
    // Returns the id of the slot won, or 0 when nothing was spun, so slot ids must not be 0. The
    // NoAds state lets an Ad spin happen at once, without a pending video.
    std::int32_t Spin(TurntableManager::SpinWay way = TurntableManager::SpinWay::Diamond) {
        const auto out = manager.RequestSpin(way, AdEventState::NoAds);
        return out.spun && out.result.turntableRewardData ? out.result.turntableRewardData->Id : 0;
    }
    GameRecord Saved() {
        GameRecord out;
        manager.Save(out);
        return out;
    }
};

// The default groups' LifeTime and CD in seconds: 604800 and 86400. They have to change together
// with the FakeGame constructor.
constexpr std::int64_t kWeek = 10080 * kMin, kDay = 1440 * kMin;

// ---- cycles ----

TEST(Turntable, ALevelUpUnlocksStartsTheLevelsGroupAndOwesBothPopups) {
    Wheel w;
    w.game.level = 1;
    std::vector<std::string> events;
    auto &bus = Nerith::Framework::EventBus::Global();
    // The bus is global, so these handlers hear every manager alive in the process. They write to
    // a local by reference, and so the subscriptions are declared after it and end before it does.
    Nerith::Framework::ScopedSubscription a = bus.Subscribe<TurntableCycleStartEvent>([&](const auto &e) { events.push_back("start " + std::to_string(e.GroupId)); });
    Nerith::Framework::ScopedSubscription b = bus.Subscribe<TurntableSystemUnlockEventData>([&](const auto &) { events.push_back("unlock"); });
    w.Start();
    EXPECT_FALSE(w.manager.IsBaseFunctionValid);
    EXPECT_EQ(w.manager.StatusLine(), "turntable: locked");
    w.manager.TryTriggerEventTurntable();
    EXPECT_TRUE(w.game.journal.empty()) << "nothing owed while locked";

    w.game.level = 2;
    // The event is published with its default contents, so the new level must already be set in
    // the game for the manager to find it.
    bus.Publish(GlobalPlayerLevelChangeEvent{});
    // The cycle starts before the unlock is announced, so a listener to the unlock already finds a
    // running wheel.
    EXPECT_EQ(events, (std::vector<std::string>{"start 1", "unlock"}));
    EXPECT_TRUE(w.manager.IsBaseFunctionValid);
    EXPECT_EQ(w.manager.CurrentPhase, TurntablePhase::Running);
    EXPECT_EQ(w.manager.RunningWheel()->TurntableGroupStartTimestamp, kT0);
    w.manager.TryTriggerEventTurntable();
    // The icon pop-up is asked for twice but appears once in the journal: this first call does
    // nothing, because SetUnlockIconPageState has not been called yet.
    w.manager.TryTriggerEventTurntableIcon();
    w.manager.SetUnlockIconPageState();
    w.manager.TryTriggerEventTurntableIcon();
    EXPECT_EQ(w.game.journal, (std::vector<std::string>{"page pop-up", "icon pop-up"}));

    // The group is the one with the highest RequireLevel the player has reached: 20 and 25 give
    // group 2, 19 gives group 1. Level 0 is below both and still falls back to group 1;
    // WheelEnable is set to 0 so that the wheel is unlocked there at all.
    for (const auto &[level, expected] : std::vector<std::pair<int, int>>{{25, 2}, {20, 2}, {19, 1}, {0, 1}}) {
        Wheel other;
        other.game.level = level;
        other.game.settings.WheelEnable = 0;
        other.Start();
        EXPECT_EQ(other.manager.CurrentGroupId(), expected) << "level " << level;
    }
}

TEST(Turntable, ACycleRunsClosesWithinATickAndTheNextStartsAtTheOldEnd) {
    Wheel w;
    w.Start();
    w.At(kT0 + 100);
    EXPECT_EQ(w.manager.SecondsToNextPhase(), kWeek - 100);
    EXPECT_EQ(w.manager.StatusLine(),
              "turntable: Running group 1, left " + std::to_string(kWeek - 100) +
                  " s, spins 0, guarantee 0, free left 1, ads 0/3, stages claimable 0");
    // The end is exclusive: at exactly start plus LifeTime the cycle is already closed, and the
    // whole cool-down of 86400 seconds lies ahead.
    w.At(kT0 + kWeek);
    EXPECT_EQ(w.manager.CurrentPhase, TurntablePhase::CoolDown) << "one tick past the close";
    EXPECT_EQ(w.manager.SecondsToNextPhase(), kDay);
    EXPECT_EQ(w.Spin(), 0);
    EXPECT_EQ(w.game.journal.back(), "hint Turntable_End");

    // The level rises during the cool-down and the tick comes 30 seconds late. The late tick must
    // not shift the schedule, while the group is chosen afresh when the next cycle starts.
    w.game.level = 25;
    w.At(kT0 + kWeek + kDay + 30);
    EXPECT_EQ(w.manager.CurrentPhase, TurntablePhase::Running);
    EXPECT_EQ(w.manager.RunningWheel()->TurntableGroupStartTimestamp, kT0 + kWeek + kDay) << "at the old end";
    EXPECT_EQ(w.manager.CurrentGroupId(), 2) << "the group of the level now";
}

TEST(Turntable, ALongAbsenceBuildsTheCycleOfTheScheduleOnceAlignedToWholeTotals) {
    Wheel w;
    // Totals: 2 h for group 1 and 2 h for group 2, so whole totals are 4 h from the old start.
    w.game.settings.Groups = {group(1, 1, 60, 60), group(2, 20, 120, 0)};
    w.Start();
    // One spin in the old cycle, so that a count of 0 further down proves the new cycle did not
    // inherit it.
    w.Spin();
    int starts = 0;
    // Subscribed after Start(), so the first cycle is not counted and only starts caused by the
    // jump are.
    Nerith::Framework::ScopedSubscription token = Nerith::Framework::EventBus::Global().Subscribe<TurntableCycleStartEvent>([&](const auto &) { ++starts; });
    // 40 hours are ten whole totals of 4 hours, and 9000 seconds are 2.5 hours more. Group 1 takes
    // 2 hours a cycle, so the clock stands 30 minutes into its second cycle since the alignment,
    // with 30 of its 60 running minutes left.
    const std::int64_t now = kT0 + 10 * 4 * 3600 + 9000;
    w.At(now); // the running time ends first
    EXPECT_EQ(w.manager.CurrentPhase, TurntablePhase::CoolDown);
    // The clock stands still but a second tick is needed: the first closed the old cycle, this one
    // finds its cool-down long over and builds the cycle that covers the present.
    w.At(now);
    // Aligned to kT0 + 40 h, then one group 1 cycle of 2 h has passed.
    EXPECT_EQ(w.manager.RunningWheel()->TurntableGroupStartTimestamp, kT0 + 40 * 3600 + 7200);
    EXPECT_EQ(w.manager.GetTurntableWheelCount(), 0);
    EXPECT_EQ(starts, 1) << "computed once";
    EXPECT_EQ(w.manager.CurrentPhase, TurntablePhase::Running);
    w.At(now + 1);
    EXPECT_EQ(w.manager.CurrentPhase, TurntablePhase::Running) << "half an hour of this cycle is left";
}

TEST(Turntable, AClockBehindTheCycleKeepsItsSpinsAndClaimsAndResumesAtItsStart) {
    Wheel w;
    w.Start();
    w.draws = {1, 1, 1, 1, 1};
    for (int i = 0; i < 5; ++i)
        w.Spin();
    const GameRecord saved = w.Saved();

    Wheel back;
    // The saved cycle starts at kT0, two hours ahead of this clock. The clock has to be set before
    // Start(), as the record is judged against it there.
    back.game.now = kT0 - 7200;
    back.Start(saved);
    EXPECT_EQ(back.manager.CurrentPhase, TurntablePhase::None);
    EXPECT_EQ(back.manager.SecondsToNextPhase(), 0);
    EXPECT_EQ(back.Spin(), 0) << "spins refused";
    EXPECT_EQ(back.game.journal.back(), "hint Turntable_End");
    // A tick while the clock is still behind must neither drop the cycle nor start a new one. The
    // five spins reached stage 1, which can be claimed even though spinning is refused.
    back.At(kT0 - 3600);
    EXPECT_EQ(back.manager.GetTurntableWheelCount(), 5) << "the cycle is kept";
    ASSERT_EQ(back.manager.GetAllProcessRewardModels()[0].State, TurntableProcessRewardState::UnClaimed);
    back.manager.ApplyTurntableWheelProcessReward(*back.manager.GetAllProcessRewardModels()[0].RewardInfo, nullptr);
    EXPECT_EQ(back.manager.GetAllProcessRewardModels()[0].State, TurntableProcessRewardState::Claimed);
    // Once the clock passes the old start, the same cycle goes on: its start stays kT0 and does
    // not become kT0 + 10, and the claim made while waiting is kept.
    back.At(kT0 + 10);
    EXPECT_EQ(back.manager.CurrentPhase, TurntablePhase::Running);
    EXPECT_EQ(back.manager.RunningWheel()->TurntableGroupStartTimestamp, kT0);
    EXPECT_EQ(back.manager.GetAllProcessRewardModels()[0].State, TurntableProcessRewardState::Claimed);
}

TEST(Turntable, TheDailyResetTouchesOnlyTheAdsAndTheDotStaysUntilTheFirstEntry) {
    Wheel w;
    w.game.settings.FreeUseCountLimite = 0;
    w.Start();
    EXPECT_EQ(w.game.redDot, 1) << "on from the start";
    w.manager.RequestSpin(TurntableManager::SpinWay::Ad, AdEventState::NoAds);
    w.Spin();
    // One ad spin and one diamond spin came before. The reset takes the ad count from 1 to 0 and
    // leaves the cycle's total and the guarantee count at 2.
    w.manager.ResetOnDayPass();
    EXPECT_EQ(w.manager.AdsWatchNum(), 0);
    EXPECT_EQ(w.manager.GetTurntableWheelCount(), 2);
    EXPECT_EQ(w.manager.GetTurntableGuaranteesCount(), 2);
    EXPECT_EQ(w.game.redDot, 1);
    w.manager.EnterTurntablePage();
    EXPECT_EQ(w.game.redDot, 0);
}

TEST(Turntable, TheRecordKeepsTheCycleALockedSaveStaysLockedAndAnUnknownGroupStartsAFirstCycle) {
    Wheel w;
    w.Start();
    w.draws = std::deque<std::int32_t>(5, 1);
    for (int i = 0; i < 5; ++i)
        w.Spin();
    w.manager.ApplyTurntableWheelProcessReward(*w.manager.GetAllProcessRewardModels()[0].RewardInfo, nullptr);
    // The sixth spin is the free one, so the record carries three things to check after loading: 6
    // spins in all, 1 free spin used and stage 1 claimed.
    w.manager.RequestSpin(TurntableManager::SpinWay::Free, AdEventState::NoAds);
    GameRecord saved = w.Saved();
    EXPECT_EQ(saved.TurntableRecord.FreeUseWheelCount, 1);

    Wheel again;
    again.Start(saved);
    EXPECT_EQ(again.manager.GetTurntableWheelCount(), 6);
    EXPECT_EQ(again.manager.FreeUseWheelCount(), 1);
    EXPECT_EQ(again.manager.GetAllProcessRewardModels()[0].State, TurntableProcessRewardState::Claimed);

    Wheel locked;
    locked.game.level = 1;
    locked.Start();
    Wheel lockedAgain;
    lockedAgain.game.level = 1;
    lockedAgain.Start(locked.Saved());
    EXPECT_FALSE(lockedAgain.manager.IsBaseFunctionValid);

    // No group has this id, so the saved cycle cannot go on. A new one starts at the present
    // clock, kT0 + 500, and not at the saved kT0, and the six spins are not carried over.
    saved.TurntableRecord.TurntableWheelRecord.TurntableGroupId = 77;
    Wheel unknown;
    unknown.game.now = kT0 + 500;
    unknown.Start(saved);
    EXPECT_EQ(unknown.manager.CurrentGroupId(), 1);
    EXPECT_EQ(unknown.manager.RunningWheel()->TurntableGroupStartTimestamp, kT0 + 500);
    EXPECT_EQ(unknown.manager.GetTurntableWheelCount(), 0);
}

TEST(Turntable, GroupsBreakingTheTablesRulesAreLeftOutAndNoneLeftKeepsItLocked) {
    // Each group from here on breaks exactly one rule, so a rule that stops working shows as one
    // group too many: no weights at all, a guarantee naming slot 99 when the slots are 1 to 3, a
    // cycle of zero length, and no stages row.
    auto noWeights = group(2, 20, 60, 60);
    for (auto &s : noWeights.Slots)
        s = slot(s->Id, 0, 0);
    auto unknownSlot = group(3, 30, 60, 60);
    unknownSlot.Guarantees = {{5, 99}};
    auto noTime = group(4, 40, 0, 0);
    auto noStages = group(5, 50, 60, 60);
    noStages.HasStagesRow = false;
    const auto kept = TurntableSettings::PlayableGroups({group(1, 1, 60, 60), noWeights, unknownSlot, noTime, noStages});
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].GroupId, 1);

    Wheel w;
    // The only group is one that gets left out. Level 2 is enough to unlock the wheel, yet with no
    // group to run it has to stay locked.
    w.game.settings.Groups = {noTime};
    w.Start();
    EXPECT_FALSE(w.manager.IsBaseFunctionValid);
}

// A level with the wheel opens its bubble on entry; the wheel and the bubble's button show only while a cycle
// runs, and leaving the level closes the bubble. A level without the wheel has no bubble.
TEST(Turntable, TheScenesWheelAndItsBubbleShowOnlyWhileACycleRuns) {
    Wheel w;
    w.Start();
    // The object already exists in the world but the game does not report it yet. The manager goes
    // by FindSceneWheel, so entering the level opens nothing.
    auto *object = engine::world().createObject("Wheel", nullptr);
    auto *wheel = object->addComponent<TurntableWheel>();
    w.manager.OnEnterLevel();
    EXPECT_TRUE(w.game.journal.empty()) << "no wheel in this level";

    w.game.sceneWheel = wheel;
    w.manager.OnEnterLevel();
    ASSERT_EQ(w.game.journal, (std::vector<std::string>{"bubble open", "bubble shown"}));
    EXPECT_TRUE(object->activeSelf());
    w.At(kT0 + kWeek + 1);
    ASSERT_EQ(w.manager.CurrentPhase, TurntablePhase::CoolDown);
    EXPECT_EQ(w.game.journal.back(), "bubble hidden");
    EXPECT_FALSE(object->activeSelf());
    w.At(kT0 + kWeek + kDay + 1);
    ASSERT_EQ(w.manager.CurrentPhase, TurntablePhase::Running);
    EXPECT_EQ(w.game.journal.back(), "bubble shown");
    EXPECT_TRUE(object->activeSelf());
    w.manager.OnExitLevel();
    EXPECT_EQ(w.game.journal.back(), "bubble close");
    // game.sceneWheel keeps a raw pointer to this component, so the object is destroyed only after
    // the last call that may use the wheel.
    engine::world().destroyImmediate(object);
}

// ---- spins ----

TEST(TurntableSpin, TheTenthSpinTakesTheBigOddsAndABigSlotRestartsTheCount) {
    Wheel w;
    w.Start();
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(w.Spin(), 1) << "spin " << i;
    EXPECT_EQ(w.Spin(), 2) << "the big weights";
    EXPECT_EQ(w.manager.GetTurntableGuaranteesCount(), 0);

    Wheel big;
    // Slot 3 has no weight in either column, so only this row can give it, and its IsBig flag is
    // what restarts the count. Spins 4 to 12 are then the first to ninth of the new count, and
    // spin 13 takes the big odds.
    big.game.settings.Groups[0].Guarantees = {{3, 3}}; // spin 3 lands the big slot
    big.Start();
    big.Spin();
    big.Spin();
    EXPECT_EQ(big.Spin(), 3);
    EXPECT_EQ(big.manager.GetTurntableGuaranteesCount(), 0) << "a big slot restarts the count";
    for (int i = 4; i <= 12; ++i)
        EXPECT_EQ(big.Spin(), 1) << "spin " << i;
    EXPECT_EQ(big.Spin(), 2) << "spin 13 is the tenth after it";
}

TEST(TurntableSpin, AFixedSpinGivesItsSlotUnlessItIsABigOddsSpinAndANewCycleCountsFromOne) {
    Wheel w;
    // Rows are spin number, then slot id. Slot 2 on spin 5 is not big, so the count runs on and
    // spin 10 is a big-odds spin. There the big weights win over the second row, which is why slot
    // 3 never comes.
    w.game.settings.Groups[0].Guarantees = {{5, 2}, {10, 3}};
    w.Start();
    std::vector<std::int32_t> got;
    for (int i = 1; i <= 10; ++i)
        got.push_back(w.Spin());
    EXPECT_EQ(got, (std::vector<std::int32_t>{1, 1, 1, 1, 2, 1, 1, 1, 1, 2})) << "spin 10 drawn by the big weights";
    // The next cycle is started directly, without moving the clock. Slot 2 on its fifth spin shows
    // that fixed spins go by the cycle's own count: counted on from the old cycle it would be spin
    // 15, which has no row.
    w.manager.StartNextCycle();
    for (int i = 1; i <= 4; ++i)
        w.Spin();
    EXPECT_EQ(w.Spin(), 2) << "the 5th of the new cycle";
}

TEST(TurntableSpin, TheDrawWalksTheWeightsInOrder) {
    Wheel w;
    // The weights 3 and 1 add up to 4. Numbers 1 to 3 fall in the first entry; 4 goes past its 3
    // and lands in the second. Treating the bounds differently would show at r = 3 or r = 4.
    for (std::int32_t r = 1; r <= 4; ++r) {
        w.draws = {r};
        EXPECT_EQ(w.manager.RandomRate({{7, 3}, {8, 1}}), r <= 3 ? 7 : 8) << "r " << r;
    }
    // With no weight to draw from, the answer is 0, which is no slot's id, and not the first
    // entry.
    EXPECT_EQ(w.manager.RandomRate({{7, 0}, {8, 0}}), 0);
    // Without a source the manager draws its own numbers. The loop checks only that both bounds
    // hold and says nothing about how evenly the numbers fall.
    w.manager.RandomIntSource = nullptr;
    for (int i = 0; i < 200; ++i) {
        const auto r = w.manager.RandomInt(1, 4);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 4);
    }
}

TEST(TurntableSpin, EachWayPaysWithinItsLimits) {
    Wheel w;
    // The limits and balances are set so that each way of paying runs out within the test: 3 free
    // spins, 1 ticket, 5 ads, and 30 diamonds against a price of 50.
    w.game.settings.FreeUseCountLimite = 3;
    w.game.settings.ADS = 5;
    w.game.settings.Costs = 50;
    w.game.diamonds = 30;
    w.game.tickets = 1;
    w.Start();
    using W = TurntableManager::SpinWay;
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(w.Spin(W::Free), 0);
    EXPECT_EQ(w.Spin(W::Free), 0) << "a fourth free spin";
    EXPECT_EQ(w.manager.FreeUseWheelCount(), 3);
    w.manager.ResetOnDayPass();
    EXPECT_EQ(w.Spin(W::Free), 0) << "no new free spin with a new day";

    EXPECT_EQ(w.Spin(W::Diamond), 0);
    // The page is asked for the missing part, 50 - 30 = 20, and not for the whole price. Nothing
    // is charged.
    EXPECT_EQ(w.game.journal.back(), "quick 20");
    EXPECT_NE(w.Spin(W::Ticket), 0);
    EXPECT_EQ(w.game.tickets, 0);
    EXPECT_EQ(w.Spin(W::Ticket), 0);

    for (int i = 0; i < 5; ++i)
        EXPECT_NE(w.Spin(W::Ad), 0) << "no-ads spins at once";
    EXPECT_EQ(w.manager.AdsWatchNum(), 5);
    EXPECT_EQ(w.Spin(W::Ad), 0) << "a sixth ad spin";
    // 3 free, 1 ticket and 5 ad spins make 9. Refused spins of any kind leave the count alone.
    EXPECT_EQ(w.manager.GetTurntableWheelCount(), 9);
}

TEST(TurntableSpin, AWatchedAdSpinsInTheCoolDownWithOrWithoutAPage) {
    Wheel w;
    w.Start();
    w.At(kT0 + kWeek + 5);
    ASSERT_EQ(w.manager.CurrentPhase, TurntablePhase::CoolDown);
    // A diamond spin is refused in the cool-down, but an ad spin is accepted. The Ready state
    // starts a video, so this call returns with adStarted set and nothing granted.
    const auto out = w.manager.RequestSpin(TurntableManager::SpinWay::Ad, AdEventState::Ready);
    ASSERT_TRUE(out.adStarted);
    EXPECT_EQ(w.manager.GetTurntableWheelCount(), 0) << "the video plays first";
    w.game.pendingAd();
    EXPECT_EQ(w.manager.GetTurntableWheelCount(), 1) << "granted with no page open";
    // With no page to show the result, the prize goes straight to the balance: slot 1 is worth
    // 100.
    EXPECT_EQ(w.game.journal.back(), "add 100");

    Page page;
    w.game.page = &page;
    w.manager.EnterTurntablePage();
    w.manager.RequestSpin(TurntableManager::SpinWay::Ad, AdEventState::Ready);
    w.game.pendingAd();
    EXPECT_EQ(page.shown, (std::vector<std::int32_t>{1})) << "the page shows what was granted";
    EXPECT_EQ(w.manager.GetTurntableWheelCount(), 2);
}

// ---- stage rewards ----

TEST(TurntableStages, ReachedStagesAreClaimableInOrderAndTheListPointsAtTheFirstOpenOne) {
    Wheel w;
    w.game.settings.FreeUseCountLimite = 0;
    w.Start();
    // The first entry puts out the dot that is lit from the start, so the dot seen after the fifth
    // spin can only come from the stage just reached.
    w.manager.EnterTurntablePage();
    // Held by reference, so the checks below read the manager's present list after each spin.
    // Index 0 is the stage at 5 spins, 1 the one at 10 and 2 the one at 20.
    const auto &models = w.manager.GetAllProcessRewardModels();
    for (int i = 1; i <= 4; ++i)
        w.Spin();
    EXPECT_FALSE(models[0].NeedPlayAnim);
    w.Spin();
    EXPECT_TRUE(models[0].NeedPlayAnim) << "reached on this spin";
    EXPECT_EQ(w.game.redDot, 1);
    w.Spin();
    EXPECT_FALSE(models[0].NeedPlayAnim) << "for one update only";
    for (int i = 7; i <= 10; ++i)
        w.Spin();
    EXPECT_EQ(models[0].State, TurntableProcessRewardState::UnClaimed);
    EXPECT_EQ(models[1].State, TurntableProcessRewardState::UnClaimed);
    EXPECT_EQ(models[2].State, TurntableProcessRewardState::Lock);
    EXPECT_EQ(w.manager.GetFirstUnClaimedProcessRewardIndex(), 0);

    int claimedEvents = 0;
    Nerith::Framework::ScopedSubscription token = Nerith::Framework::EventBus::Global().Subscribe<TurntableClaimedProcessRewardEvent>(
        [&](const auto &) { ++claimedEvents; });
    // Drops what the ten spins wrote, so the next comparison sees only the two claims.
    w.game.journal.clear();
    w.manager.ApplyTurntableWheelProcessReward(*models[0].RewardInfo, nullptr);
    w.manager.ApplyTurntableWheelProcessReward(*models[1].RewardInfo, nullptr);
    EXPECT_EQ(w.game.journal, (std::vector<std::string>{"grant", "fly 10", "grant"})) << "tins have no flight";
    EXPECT_EQ(claimedEvents, 2);
    EXPECT_EQ(w.game.redDot, 0);
    // Only claimed stages are skipped: index 2 is still locked at 10 of 20 spins and is returned
    // all the same.
    EXPECT_EQ(w.manager.GetFirstUnClaimedProcessRewardIndex(), 2);

    for (int i = 11; i <= 20; ++i)
        w.Spin();
    w.manager.ApplyTurntableWheelProcessReward(*models[2].RewardInfo, nullptr);
    EXPECT_EQ(w.manager.GetFirstUnClaimedProcessRewardIndex(), 2) << "all claimed: the last";
}

// ---- views on a template ----

// A stage cell as the page's grid holds it: the reward's parts at the cell's root, its press the claim.
struct CellTemplate {
    engine::GameObject *root = nullptr, *arrow = nullptr, *mask = nullptr, *press = nullptr;
    engine::Image *redPoint = nullptr;
    engine::Text *progress = nullptr, *value = nullptr;
    TurntableProcessRewardCell *cell = nullptr;
    // The offset sets cells apart when a test builds more than one, so that a tap lands on the
    // cell it is meant for.
    explicit CellTemplate(float y = 0) {
        CommonRewardCell::Services().FindSprite = [](const std::string &) { return nullptr; };
        CommonRewardCell::Services().GetCurrencySprite = [](GameCurrencyType) { return nullptr; };
        engine::ui::setScreenSize({1080, 1920});
        auto *canvas = engine::world().createUiObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::GraphicRaycaster>();
        root = engine::world().createUiObject("TurntableProcessRewardCell", &canvas->transform());
        root->rectTransform()->anchoredPosition = {0, y};
        // Stays inactive while the children are built and the fields set, and is switched on as
        // the last step, so the components never become active half wired.
        root->setActive(false);
        const auto child = [&](const char *name) { return engine::world().createUiObject(name, &root->transform()); };
        arrow = child("Arrow");
        mask = child("ClaimedMask");
        redPoint = child("RedPoint")->addComponent<engine::Image>();
        progress = child("Progress")->addComponent<engine::Text>();
        // CommonRewardCell is given no pointers to these children, so their names are part of the
        // template and have to stay exactly as written.
        auto *icon = child("@_imgIcon");
        icon->addComponent<engine::Image>();
        engine::world().createUiObject("@_textDynMin", &icon->transform())->addComponent<engine::Text>();
        value = child("@_textRewardValue")->addComponent<engine::Text>();
        child("@_imgTenantExp")->addComponent<engine::Image>();
        child("@_imgLuckyDrop")->addComponent<engine::Image>();
        press = child("@_btnReward");
        // The press needs a real size, since the tests tap the screen at its centre. Two cells at
        // -400 and 400 leave these 200-unit squares well apart.
        press->rectTransform()->sizeDelta = {200, 200};
        press->addComponent<engine::Image>();
        press->addComponent<engine::Button>();
        auto *reward = root->addComponent<CommonRewardCell>();
        reward->atCellRoot = true;
        // Leaves the press free for the claim instead of a tip about the reward.
        reward->tipOnPress = false;
        cell = root->addComponent<TurntableProcessRewardCell>();
        cell->_objArrow = arrow;
        cell->_objClaimedMask = mask;
        cell->_imgRedPoint = redPoint;
        cell->_textProcess = progress;
        root->setActive(true);
    }
    ~CellTemplate() { CommonRewardCell::Services() = {}; }
};

TEST(TurntableStages, TheCellShowsTheCyclesSpinsItsStateAndClaimsOnItsPress) {
    Wheel w;
    w.game.settings.Groups[0].Stages = {stage(1, 10, currency(GameCurrencyType::Diamond, 1500)),
                                        stage(2, 20, currency(GameCurrencyType::Cash, 500))};
    w.Start();
    for (int i = 0; i < 7; ++i)
        w.Spin();
    CellTemplate first(-400), last(400);
    const auto &models = w.manager.GetAllProcessRewardModels();
    // The index is set before the data. Of two stages, index 1 is the last, and it is the one
    // shown without an arrow.
    first.cell->dataIndex = 0;
    first.cell->SetData(models[0]);
    last.cell->dataIndex = 1;
    last.cell->SetData(models[1]);
    EXPECT_EQ(first.progress->text, "7/10");
    EXPECT_EQ(last.progress->text, "7/20");
    EXPECT_EQ(first.value->text, "1,500");
    EXPECT_TRUE(first.arrow->activeSelf());
    EXPECT_FALSE(last.arrow->activeSelf()) << "no arrow after the last stage";
    EXPECT_FALSE(first.redPoint->gameObject().activeSelf());

    w.manager.RequestSpin(TurntableManager::SpinWay::Free, AdEventState::NoAds);
    // The tap advances frames through the harness. h is filled only in the first live Wheel, which
    // w is here. The button does register the click; it is the stage, at 8 of 10 spins, that
    // refuses the claim.
    EXPECT_TRUE(engine::ui::tapScreen(engine::ui::screenCenter(*first.press), [&] { w.h->step(); }).clicked);
    EXPECT_FALSE(w.manager.GetAllProcessRewardModels()[0].State == TurntableProcessRewardState::Claimed)
        << "not reached yet: the press does nothing";
    for (int i = 0; i < 2; ++i)
        w.Spin();
    // No grid drives this cell, so after spins 9 and 10 the test has to hand it the reached stage
    // itself.
    first.cell->Refresh(w.manager.GetAllProcessRewardModels()[0]);
    EXPECT_TRUE(first.redPoint->gameObject().activeSelf());
    w.game.journal.clear();
    engine::ui::tapScreen(engine::ui::screenCenter(*first.press), [&] { w.h->step(); });
    EXPECT_EQ(w.manager.GetAllProcessRewardModels()[0].State, TurntableProcessRewardState::Claimed);
    // There is no Refresh between the press and this check, so the cell must have updated itself
    // on the claim.
    EXPECT_TRUE(first.mask->activeSelf());
    EXPECT_FALSE(first.redPoint->gameObject().activeSelf());
    EXPECT_EQ(w.game.journal, (std::vector<std::string>{"grant", "fly 1500"}));
}

TEST(TurntableSpin, TheAdButtonShowsItsFaceAndSpinsOnlyWhileAdSpinsAreLeft) {
    Wheel w;
    w.game.settings.ADS = 1;
    w.Start();
    auto *canvas = engine::world().createUiObject("Canvas");
    auto *root = engine::world().createUiObject("AdBtn", &canvas->transform());
    root->setActive(false);
    auto *btn = root->addComponent<TurntablePageAdBtn>();
    std::vector<engine::GameObject *> faces;
    for (const char *name : {"NoAd", "UseAdTickets", "LoadingAd", "WatchAd"})
        faces.push_back(engine::world().createUiObject(name, &root->transform()));
    btn->_goNoAd = faces[0];
    btn->_goUseAdTickets = faces[1];
    btn->_goLoadingAd = faces[2];
    btn->_goWatchAd = faces[3];
    root->setActive(true);
    // Joins the names of all active faces, so comparing with a single name also proves that the
    // other three are off.
    const auto shown = [&] {
        std::string out;
        for (auto *f : faces)
            out += f->activeSelf() ? f->name + " " : "";
        return out;
    };
    for (const auto &[state, face] : std::vector<std::pair<AdEventState, std::string>>{
             {AdEventState::Ready, "WatchAd "}, {AdEventState::SDKLoading, "LoadingAd "},
             {AdEventState::AdTicket, "UseAdTickets "}, {AdEventState::NoAds, "NoAd "}}) {
        btn->OnStateChange(state);
        EXPECT_EQ(shown(), face);
    }
    // The state is written directly, without OnStateChange, so the clicks below depend on this
    // field alone and not on the face being shown.
    btn->CurrentAdEventState = AdEventState::SDKLoading;
    btn->OnClick();
    EXPECT_EQ(w.manager.AdsWatchNum(), 0) << "a loading video does nothing";
    btn->CurrentAdEventState = AdEventState::NoAds;
    btn->OnClick();
    // The limit is 1, so this second click must be refused: the ad count and the spin count both
    // stay at 1.
    btn->OnClick();
    EXPECT_EQ(w.manager.AdsWatchNum(), 1) << "one ad spin a day";
    EXPECT_EQ(w.manager.GetTurntableWheelCount(), 1);
}

} // namespace turntable
