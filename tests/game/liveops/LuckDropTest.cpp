// Luck-drop boxes on a fake game with scripted rolls: taps, pool draws, grants, the ad stock and the record.
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/ConditionBase.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "engine/debug/DebugGui.h"
#include "engine/testing/Harness.h"
#include "game/framework/console/GameConsole.h"
#include "game/liveops/LuckDropManager.h"
#include "game/record/GameRecord.h"
#include "tests/game/record/RecordBytes.h"

#include <gtest/gtest.h>

#include <optional>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace luckdrop {

using namespace AppLogic;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::LuckDropRewardPoolConfig;
using cfg::Hearthold::LuckDropType;
namespace RH = Nerith::Framework::RecordHelper;

// Runs the luck-drop manager against a fake game that scripts its randomness and clock. Rolls
// decide whether a tap raises a box, picks choose among the pool's candidates, and both fall back
// to a fixed value when their queue is empty, so results are exact. Currency, item and upgrade
// calls land in a journal, while the ad callback is stored for the test to run. The tests open
// boxes, draw from pools, spend and refill the ad stock, and pass records through Load and Save,
// with Boxes wiring the game to the manager.
struct FakeGame final : LuckDropNeighbours {
    LuckDropSettings settings;
    std::vector<std::shared_ptr<LuckDropRewardPoolConfig>> rows;
    std::deque<float> rolls; // taps; 0.99 once empty
    std::deque<int> picks;   // weighted picks; 0 once empty
    std::vector<std::string> journal;
    double now = 10'000;
    // Kept rather than run, so a test decides when the ad has been watched and can run the same
    // reward several times.
    std::function<void()> adReward;

    FakeGame() {
        // Each box gets its taps, its number of rewards and its pool. Pools are numbered one above
        // the type, so OneStarBox, type 0, draws from pool 1 and FiveStarBox, type 4, from pool 5.
        // Type 3 alone takes five taps.
        for (int t = 0; t <= 4; ++t)
            settings.Boxes[static_cast<LuckDropType>(t)] = {t == 3 ? 5 : 3, 1, t + 1};
        settings.AdGachaTimesMax = 3;
        settings.AdGachaTimesRecoverSeconds = 600;
    }
    const LuckDropRewardPoolConfig *row(int pool, std::int64_t diamonds, bool super = false, bool locked = false,
                                        bool withItem = false) {
        auto r = std::make_shared<LuckDropRewardPoolConfig>();
        r->Id = static_cast<int>(rows.size()) + 1;
        r->PoolID = pool;
        r->RewardInfo = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
        r->RewardInfo->GameCurrencyReward = GameCurrencyNum(GameCurrencyType::Diamond, diamonds);
        if (withItem)
            r->RewardInfo->GameItemReward = std::make_shared<cfg::Hearthold::GameItemTenantExp>();
        if (locked)
            r->UnlockConditions.push_back(nullptr); // a condition the fake never holds
        r->Weight = 1;
        r->Superreward = super;
        rows.push_back(r);
        // The settings hold raw pointers, while rows owns the objects. Growth of rows moves only
        // the shared pointers, so pointers handed out earlier stay valid.
        settings.PoolRows.push_back(r.get());
        return r.get();
    }
    LuckDropSettings Settings() const override { return settings; }
    int GlobalPlayerLevel() const override { return 1; }
    bool ConditionsHold(const std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>> &c) const override {
        // An empty list holds and any entry fails, so the single null entry added by row is enough
        // to lock it.
        return c.empty();
    }
    double DeviceNow() const override { return now; }
    float RandomValue() override {
        // A roll of 0.99 fails against any chance below it, so an unscripted tap normally leaves
        // the box as it is.
        if (rolls.empty())
            return 0.99f;
        const float r = rolls.front();
        rolls.pop_front();
        return r;
    }
    int WeightedIndex(const std::vector<int> &) override {
        if (picks.empty())
            return 0;
        const int p = picks.front();
        picks.pop_front();
        return p;
    }
    void AddCurrency(const GameCurrencyNum &c) override { journal.push_back("add " + std::to_string(c.Num)); }
    void GrantItem(const cfg::Hearthold::GameItem &) override { journal.push_back("item"); }
    void TryCallAdEvent(std::function<void()> onReward) override { adReward = std::move(onReward); }
    void OnLuckyDropOutput(const std::string &, std::int64_t) override {}
    void OnGemGet(const std::string &, std::int64_t) override {}
    void OnLuckyDropUpgrade(LuckDropType from, LuckDropType to) override {
        journal.push_back("upgrade " + std::to_string(int(from)) + ">" + std::to_string(int(to)));
    }
};

struct Boxes {
    engine::Harness h;
    FakeGame game;
    LuckDropManager manager;
    // The neighbours are set before Load and Init so that both can reach the settings and clock. A
    // test may call this again on the same manager after changing the game.
    void start(const RH::GameRecord &record = {}) {
        manager.SetNeighbours(&game);
        manager.Load(record);
        manager.Init();
    }
};

TEST(LuckDrop, TapsRaiseTheBoxByTheirChancesAndAFiveStarBoxHasNone) {
    Boxes b;
    b.game.settings.Chances = {{4, 5, 1, 0.5f}, {1, 2, 1, 1.5f}, {1, 2, 2, -0.2f}};
    b.game.row(5, 50);
    b.game.row(2, 20);
    b.game.row(1, 10);
    b.start();

    auto five = b.manager.OpenOneLuckDropBox(LuckDropType::FiveStarBox);
    ASSERT_TRUE(five);
    EXPECT_TRUE(five->LuckDropClickList.empty());
    EXPECT_EQ(five->LuckDropTotalClickNums, 3);
    EXPECT_EQ(b.game.journal, (std::vector<std::string>{"add 50", "upgrade 4>3"}));

    // The roll of 0.1 is under the 0.5 chance, so the first tap lifts the box to five stars.
    // Rolling stops at the top, which leaves one entry in the list.
    b.game.rolls = {0.1f};
    auto four = b.manager.OpenOneLuckDropBox(LuckDropType::FourStarBox);
    ASSERT_EQ(four->LuckDropClickList.size(), 1u);
    EXPECT_EQ(four->LuckDropClickList[0].LuckDropType, LuckDropType::FiveStarBox);
    EXPECT_EQ(four->LuckDropClickList[0].LuckDropClickTimes, 5);

    // 1.5 reads as 1 (any roll rises), -0.2 as 0 (none does); a tap without a row never rises.
    b.game.rolls = {0.999f, 0.0f, 0.0f};
    // The first tap rises because 0.999 is below 1. The other two roll 0, the lowest value, and
    // still fail against a chance of 0, so the comparison must be strict. The box ends at two
    // stars and draws from pool 2.
    auto one = b.manager.OpenOneLuckDropBox(LuckDropType::OneStarBox);
    ASSERT_EQ(one->LuckDropClickList.size(), 3u);
    EXPECT_FLOAT_EQ(one->LuckDropClickList[0].LuckDropProbability, 1.f);
    EXPECT_FLOAT_EQ(one->LuckDropClickList[1].LuckDropProbability, 0.f);
    EXPECT_EQ(one->LastClickType(), LuckDropType::TwoStarBox);
    EXPECT_EQ(one->LuckDropRewardData.size(), 1u);
    EXPECT_EQ(one->LuckDropRewardData[0]->PoolID, 2);
    EXPECT_EQ(b.manager.OpenTime(), 3);
}

TEST(LuckDrop, PoolsDrawWithoutReplacementAndOneSuperRewardPerBox) {
    Boxes b;
    const auto *x = b.game.row(1, 1), *y = b.game.row(1, 2), *z = b.game.row(1, 3);
    const auto *a = b.game.row(3, 1, true), *c = b.game.row(3, 2, true), *d = b.game.row(3, 3);
    b.game.row(2, 4);
    b.game.row(2, 5);
    b.game.row(2, 6);
    b.game.row(2, 7, false, true);
    b.game.row(2, 8, false, true);
    b.start();
    // Picks are empty, so index 0 is taken each time and the rows come out in order. Five are
    // asked for, but the pool has only three rows and none repeats.
    EXPECT_EQ(b.manager.DrawFromPool(1, 5), (std::vector<const LuckDropRewardPoolConfig *>{x, y, z}));
    // After a is drawn, c is dropped from the candidates, so index 0 now means d. Without that
    // rule the result would be a and c.
    EXPECT_EQ(b.manager.DrawFromPool(3, 2), (std::vector<const LuckDropRewardPoolConfig *>{a, d}))
        << "the second super reward goes";
    // Five rows, two locked: five rewards from three, the candidates built again when they run out.
    const auto threeOfFive = b.manager.DrawFromPool(2, 5);
    // The limit is the number of rows in the pool with locked ones counted, so five are returned
    // even though only three rows can be drawn.
    ASSERT_EQ(threeOfFive.size(), 5u);
    for (const auto *r : threeOfFive)
        EXPECT_TRUE(r->UnlockConditions.empty()) << "a locked row came out";
    EXPECT_TRUE(b.manager.DrawFromPool(9, 3).empty());
    (void)c;
}

TEST(LuckDrop, ARowWithCurrencyAndItemGrantsTheCurrencyAndBadTypesOpenNothing) {
    Boxes b;
    b.game.row(1, 7, false, false, true);
    b.start();
    b.manager.OpenOneLuckDropBox(LuckDropType::OneStarBox);
    EXPECT_EQ(b.game.journal.front(), "add 7");
    EXPECT_EQ(std::count(b.game.journal.begin(), b.game.journal.end(), "item"), 0);
    EXPECT_FALSE(b.manager.OpenOneLuckDropBox(static_cast<LuckDropType>(9)));
    b.game.settings.Boxes.erase(LuckDropType::TwoStarBox);
    // Settings returns a copy, so a manager holding an earlier one would still know the erased
    // box. Starting again lets it read the change.
    b.start();
    EXPECT_FALSE(b.manager.OpenOneLuckDropBox(LuckDropType::TwoStarBox));
    b.h.log().clear();
}

TEST(LuckDrop, TheAdStockRefillsOnTheDeviceClock) {
    {
        // The inner scope destroys this game and its engine before c below creates another.
        Boxes b;
        b.start();
        EXPECT_EQ(b.manager.AdGachaLeft(), 3) << "a save without the record starts full";
        struct Step {
            double advance;
            int left;
        };
        // Success means only that the ad was requested. The draw is spent when the stored reward
        // runs.
        EXPECT_EQ(b.manager.AdGacha({}), GachaResultType::Success);
        b.game.adReward();
        EXPECT_EQ(b.manager.AdGachaLeft(), 2);
        EXPECT_EQ(b.manager.LastGachaTimesAddTime(), 10'000) << "the timer starts with the first draw from full";
        // Exactly 600 seconds bring nothing back and 601 bring one, so the elapsed time must
        // exceed the period.
        for (const Step &s : {Step{600, 2}, Step{1, 3}}) {
            b.game.now += s.advance;
            b.manager.CheckAdGachaTime();
            EXPECT_EQ(b.manager.AdGachaLeft(), s.left) << "after " << b.game.now - 10'000 << " s";
        }
    }
    // From 1 left with the reference 1,300 s back: two come back and the reference moves 1,200 s.
    RH::GameRecord saved;
    saved.LuckDropRecord.LuckDropVersion = RH::LuckDropVersion::Init;
    saved.LuckDropRecord.AdGachaLeft = 1;
    // The clock stands at 21,300, so 1,300 seconds hold two whole periods of 600. The reference
    // moves to 21,200 and not to the present, which keeps the spare 100 seconds counting towards
    // the next refill.
    saved.LuckDropRecord.LastGachaTimesAddTime = 20'000;
    saved.LuckDropRecord.OpenTime = 4;
    Boxes c;
    c.game.now = 21'300;
    c.start(saved);
    c.manager.Tick(1.5f);
    EXPECT_EQ(c.manager.AdGachaLeft(), 3);
    EXPECT_EQ(c.manager.LastGachaTimesAddTime(), 21'200);
    c.manager.Tick(0.5f);
    EXPECT_EQ(c.manager.AdGacha({}), GachaResultType::Success);
    // Each run of the reward takes one draw, so three runs empty the full stock and the next
    // request is refused.
    c.game.adReward();
    c.game.adReward();
    c.game.adReward();
    EXPECT_EQ(c.manager.AdGacha({}), GachaResultType::NoMoreAd);
}

// The device clock set back and then forward again, across starts or within one: no draw comes back that
// the time really passed would not bring.
TEST(ClockRefill, LuckDropAdDrawsSetBackThenForwardBringNothingBack) {
    struct Case {
        const char *what;
        std::int64_t back;
        bool restart;
    };
    for (const Case c : {Case{"a minute, one run", 60, false}, Case{"two periods, over starts", 1200, true},
                         Case{"a day, over starts", 86400, true}, Case{"a day, one run", 86400, false}}) {
        SCOPED_TRACE(c.what);
        const std::int64_t realNow = 50'000;
        RH::GameRecord record;
        record.LuckDropRecord.LuckDropVersion = RH::LuckDropVersion::Init;
        record.LuckDropRecord.AdGachaLeft = 0;
        record.LuckDropRecord.LastGachaTimesAddTime = realNow; // the last draw just taken
        std::optional<Boxes> run;
        run.emplace();
        run->game.now = static_cast<double>(realNow);
        run->start(record);
        auto move = [&](std::int64_t to) {
            if (c.restart) {
                RH::GameRecord saved;
                // The record is copied out before reset destroys the manager. The new clock is
                // then set before start, so loading already sees the changed time, as it would
                // after a real restart.
                run->manager.Save(saved);
                run.reset();
                run.emplace();
                run->game.now = static_cast<double>(to);
                run->start(saved);
            }
            run->game.now = static_cast<double>(to);
            run->manager.Tick(1.5f);
        };
        // The danger is a reference that follows the clock back. Set back by 1,200 seconds it
        // would read 48,800, and at 50,060 the 1,260 seconds between would bring two draws.
        // Measured from 50,000, only 60 seconds have passed, and at 50,660 the 660 seconds bring
        // one.
        move(realNow - c.back);
        EXPECT_EQ(run->manager.AdGachaLeft(), 0);
        move(realNow + 60);
        EXPECT_EQ(run->manager.AdGachaLeft(), 0) << "a minute of real time brings no draw";
        move(realNow + 600 + 60);
        EXPECT_EQ(run->manager.AdGachaLeft(), 1) << "a period of real time brings one";
    }
}

TEST(LuckDrop, TheRecordBytesRoundTrip) {
    Boxes b;
    RH::GameRecord in;
    in.LuckDropRecord.LuckDropVersion = RH::LuckDropVersion::Init;
    in.LuckDropRecord.AdGachaLeft = 2;
    // This lies far ahead of the fake clock at 10,000, and the stock is below its maximum, yet
    // Load, Init and Save must hand both values back unchanged.
    in.LuckDropRecord.LastGachaTimesAddTime = 1767225600;
    in.LuckDropRecord.OpenTime = 1;
    b.start(in);
    RH::GameRecord out;
    b.manager.Save(out);
    using namespace recordtest;
    expectBytes(out.LuckDropRecord, hex("05 ffffffff 01000000 02000000 00b9556900000000 01000000"));
}

// The debug page "幸运宝箱" (debug roads on): each button opens a box of its stars and logs its text.
TEST(LuckDropDebugPage, AButtonOpensABoxOfItsStars) {
    // The console is reached through static calls, so pages could carry over between tests. It is
    // cleared before start, and again at the end.
    Nerith::Framework::GameConsole::Clear();
    Boxes b;
    b.game.row(3, 30);
    b.start();
    // The press is set up first because the button acts on it while the page is drawn; the box
    // opens during Draw.
    engine::debug::DebugGui::instance().press("打开幸运宝箱3星");
    ASSERT_TRUE(Nerith::Framework::GameConsole::Draw("幸运宝箱"));
    EXPECT_EQ(b.manager.OpenTime(), 1);
    EXPECT_EQ(b.game.journal.front(), "add 30");
    EXPECT_TRUE(b.h.log().contains(engine::LogLevel::Info, "打开幸运宝箱3星"));
    Nerith::Framework::GameConsole::Clear();
}

} // namespace luckdrop
