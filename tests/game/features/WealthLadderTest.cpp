// The wealth ladder on the sample ladder: rank 1's rivals hold 5000, 3000 and 100 (paying 30, 20, 10), rank 2's
// 200000, 120000 and 60000; promotion into rank 2 asks level 102, player level 20 and 50000 wealth, pays 150.
#include "tests/game/features/OffersFixture.h"

#include "cfg/TbWealthRankDetailInfo.h"
#include "cfg/TbWealthRankInfo.h"
#include "cfg/rows/WealthRankDetailInfo.h"
#include "cfg/rows/WealthRankInfo.h"
#include "game/account/AccountEvents.h"
#include "game/features/WealthRankManager.h"
#include "game/framework/events/EventBus.h"

#include <cstdio>
#include <functional>

namespace {

using namespace offerstest;
using AppLogic::WealthRankManager;

// Answers from a set the test can change at any time. The set starts empty, so level 102 counts as
// locked until a test adds it.
struct LadderServices final : AppLogic::FeatureServices {
    std::set<int> unlockedLevels;
    bool IsLevelUnlocked(int id) const override { return unlockedLevels.count(id) > 0; }
};

// Counts the ladder's events and keeps a copy of each rank-up, so that its rank, place and payment
// can be checked after the call. The lambdas hold this object's address: it must not be moved.
struct LadderEvents {
    int unlocks = 0, redPoints = 0, promotions = 0;
    std::vector<AppLogic::WealthRankPlayerRankChangedEvent> rankUps;
    std::vector<Nerith::Framework::ScopedSubscription> subs;
    LadderEvents() {
        auto &bus = Nerith::Framework::EventBus::Global();
        subs.emplace_back(bus.Subscribe<AppLogic::WealthRankSystemUnlockEvent>([this](auto &) { ++unlocks; }));
        subs.emplace_back(bus.Subscribe<AppLogic::WealthRankRedPointChangedEvent>([this](auto &) { ++redPoints; }));
        subs.emplace_back(bus.Subscribe<AppLogic::WealthRankPromoteEvent>([this](auto &) { ++promotions; }));
        subs.emplace_back(bus.Subscribe<AppLogic::WealthRankPlayerRankChangedEvent>([this](auto &e) { rankUps.push_back(e); }));
    }
};

// Puts a ladder on a real account, with the level question answered by the test. Wealth goes in
// through the account, and the results are read from the ladder, the account and the events.
class WealthLadder : public AccountTest {
public:
    // The members exist before this body runs, so the pointer is valid. The services are in place
    // before any test calls Init.
    WealthLadder() { AppLogic::FeatureServices::Install(&services); }
    // Takes the pointer back while the services member is still alive; without this the global
    // would point at a destroyed object after the test.
    ~WealthLadder() override { AppLogic::FeatureServices::Install(nullptr); }

    // The level is set before Init because Init unlocks the ladder when the level is high enough.
    // The default of 2 is just enough; level 1 leaves it locked.
    void Start(int level = 2) {
        account.GlobalPlayerLevel = level;
        ladder.Init();
    }
    // Brings wealth to an exact value by adding or paying the difference, so it changes through
    // the account's own calls. The balance is read once, so at most one branch runs, and an equal
    // target does nothing.
    void SetWealth(std::int64_t target) {
        const std::int64_t now = account.GetCurrencyLong(GameCurrencyType::WealthValue);
        if (target > now) account.AddCurrency(GameCurrencyType::WealthValue, target - now);
        if (target < now) account.CostCurrency(GameCurrencyType::WealthValue, now - target);
    }
    std::int64_t Diamonds() { return account.GetCurrencyLong(GameCurrencyType::Diamond); }
    // -1 means there is no current rank, as on a complete ladder. It differs from 99999, the place
    // of a player who stands in a rank but has passed no rival there.
    int Position() { return ladder.CurrentRank ? ladder.CurrentRank->CurrentRank() : -1; }
    int LadderTransactions() {
        auto infos = h.log().texts(engine::LogLevel::Info);
        return static_cast<int>(std::count(infos.begin(), infos.end(), "RecordManager BeginTransaction WealthRank"));
    }

    LadderServices services;
    LadderEvents events;
    WealthRankManager ladder;
};

// A wealth set, then a rank-up asked for (or not): the place the player stands at and what it paid.
TEST_F(WealthLadder, RankUpsAndDropsPayEachPlaceOnce) {
    Start();
    EXPECT_TRUE(ladder.IsUnlocked);
    EXPECT_EQ(events.unlocks, 1);
    EXPECT_EQ(Position(), 99999);
    EXPECT_FALSE(ladder.HasRedPoint());
    struct Step {
        const char *what;
        std::int64_t wealth;
        bool rankUp;
        int position;
        std::int64_t paid;
        bool canRankUpAfter;
    };
    // The steps run on one ladder, each from the state the last one left. At 5001 all three rivals
    // are passed for 30 + 20 + 10 = 60. At 2000 two rivals are richer, so the place falls to 3
    // without a request. The second climb pays 0 because these places have paid before, and 99 is
    // below the last rival's 100, which gives 99999.
    const Step steps[] = {
        {"equal to the last rival passes nobody", 100, false, 99999, 0, false},
        {"one above the last rival", 101, false, 99999, 0, true},
        {"past all three at once: one sum", 5001, true, 1, 60, false},
        {"a drop past two rivals pays and takes nothing", 2000, false, 3, 0, false},
        {"the climb back pays nothing", 5001, true, 1, 0, false},
        {"a gain never raises the place by itself", 99, false, 99999, 0, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        const std::int64_t before = Diamonds();
        const std::size_t rankUps = events.rankUps.size();
        SetWealth(s.wealth);
        if (s.rankUp) {
            // Asked before the rank-up, while the reward is still due; the payment and the event
            // must then agree with this forecast.
            EXPECT_EQ(ladder.GetRankUpDiamondReward(), s.paid);
            ladder.TryRankUp();
            ASSERT_EQ(events.rankUps.size(), rankUps + 1);
            EXPECT_EQ(events.rankUps.back().ModelId, 1);
            EXPECT_EQ(events.rankUps.back().PlayerRank, s.position);
            EXPECT_EQ(events.rankUps.back().DiamondGet, s.paid);
        }
        EXPECT_EQ(Position(), s.position);
        EXPECT_EQ(Diamonds() - before, s.paid);
        EXPECT_EQ(ladder.CanRankUp(), s.canRankUpAfter);
        // The red point has two sources, a rank-up that can be taken and the promote button, so
        // either one must light it.
        EXPECT_EQ(ladder.HasRedPoint(), s.canRankUpAfter || ladder.IsShowPromoteBtn());
    }
    // The diamonds come without a change event: the page's fly effect rolls the counter.
    EXPECT_EQ(std::count_if(changes.begin(), changes.end(), [](auto &e) { return e.Type == GameCurrencyType::Diamond; }), 0);
    EXPECT_EQ(LadderTransactions(), 2);
    // A refused rank-up changes nothing and tells nobody.
    ladder.TryRankUp();
    EXPECT_EQ(events.rankUps.size(), 2u);
}

// Player level and wealth sit exactly on their limits, which shows that both limits are inclusive.
// The button appears on these alone, while CanPromote also asks for level 102.
TEST_F(WealthLadder, PromotionAtExactlyTheWealthAndNotWithTheLevelLocked) {
    Start(20);
    SetWealth(50000);
    ladder.TryRankUp();
    ASSERT_EQ(Position(), 1);
    EXPECT_TRUE(ladder.IsShowPromoteBtn());
    EXPECT_TRUE(ladder.HasRedPoint());
    EXPECT_EQ(ladder.GetPromoteDiamondReward(), 150);

    const std::int64_t before = Diamonds();
    EXPECT_FALSE(ladder.CanPromote());
    EXPECT_FALSE(ladder.TryPromote());
    EXPECT_EQ(ladder.CurrentRank->Id(), 1);
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(events.promotions, 0);

    // Nothing else changes between the refused and the accepted call, so the locked level was the
    // one thing in the way.
    services.unlockedLevels = {102};
    EXPECT_TRUE(ladder.TryPromote());
    EXPECT_EQ(ladder.CurrentRank->Id(), 2);
    EXPECT_EQ(Position(), 99999); // never entered before; no drop run
    EXPECT_EQ(Diamonds() - before, 150);
    EXPECT_EQ(events.promotions, 1);
    EXPECT_EQ(ladder.WealthRankModelDic.at(1)->CurrentRank(), 1); // the old rank keeps its place
    EXPECT_FALSE(ladder.HasRedPoint()); // no rival of rank 2 is poorer than 50000
}

// The last rank complete: no current rank, the last shown, no red point, and so after a restart.
TEST_F(WealthLadder, ACompleteLadderStaysCompleteAfterARestart) {
    services.unlockedLevels = {102};
    Start(20);
    // One above the richest rival of rank 2, so a single rank-up passes all three there and
    // completes the ladder.
    SetWealth(200001);
    ladder.TryRankUp();
    ASSERT_TRUE(ladder.TryPromote());
    ladder.TryRankUp();
    // Completion leaves CurrentRank null. Code that follows it must check first; the calls below
    // answer with false, 0 or null instead.
    EXPECT_EQ(ladder.CurrentRank, nullptr);
    EXPECT_EQ(ladder.LastRank()->Id(), 2);
    EXPECT_EQ(ladder.NextRank(), nullptr);
    EXPECT_FALSE(ladder.HasRedPoint());
    EXPECT_FALSE(ladder.CanRankUp());
    EXPECT_FALSE(ladder.TryPromote());
    EXPECT_EQ(ladder.GetRankUpDiamondReward(), 0);
    EXPECT_EQ(ladder.StatusLine(), "unlocked, complete, red point no");

    GameRecord record;
    ladder.Save(record);
    WealthRankManager again;
    // The saved state must be loaded before Init, which picks the current rank from it; here Init
    // finds none left to enter.
    again.Load(record);
    again.Init();
    EXPECT_EQ(again.CurrentRank, nullptr);
    EXPECT_EQ(again.LastRank()->Id(), 2);
    EXPECT_FALSE(again.HasRedPoint());
}

TEST_F(WealthLadder, ARestartReturnsToTheHighestRankEntered) {
    services.unlockedLevels = {102};
    Start(20);
    SetWealth(50000);
    ladder.TryRankUp();
    ASSERT_TRUE(ladder.TryPromote());
    GameRecord record;
    ladder.Save(record);
    WealthRankManager again;
    again.Load(record);
    again.Init();
    ASSERT_NE(again.CurrentRank, nullptr);
    EXPECT_EQ(again.CurrentRank->Id(), 2);
    // The saved id stays 0 although the current rank is 2: the rank is found from the entries
    // marked as entered. Read CurrentRank for the player's rank, not this field.
    EXPECT_EQ(again.CurrentRankId, 0); // kept as saved
}

TEST_F(WealthLadder, UnlocksOnceAtTheLevel) {
    Start(1);
    EXPECT_FALSE(ladder.IsUnlocked);
    EXPECT_EQ(ladder.StatusLine(), "locked");
    // 200 is above the last rival's 100, so a rank-up is ready as soon as the ladder unlocks.
    SetWealth(200);
    EXPECT_FALSE(ladder.HasRedPoint()); // locked: nothing to do yet
    auto &bus = Nerith::Framework::EventBus::Global();
    account.GlobalPlayerLevel = 2;
    // The event carries no level here, so the account's level has to be set before it is
    // published. The second event, at level 3, must neither unlock again nor repeat the red point
    // event.
    bus.Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    account.GlobalPlayerLevel = 3;
    bus.Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    EXPECT_TRUE(ladder.IsUnlocked);
    EXPECT_EQ(events.unlocks, 1);
    EXPECT_TRUE(ladder.HasRedPoint());
    EXPECT_EQ(events.redPoints, 1);
    EXPECT_EQ(ladder.StatusLine(), "unlocked, rank 1, position 99999 of 3, wealth 200, rank-up yes, promote no, red point yes");
}

// A ladder table that breaks its shape: one error naming the row, the ladder locked, nothing thrown.
TEST_F(WealthLadder, BrokenTablesLeaveTheLadderLocked) {
    using Rank = cfg::Hearthold::WealthRankInfo;
    using Place = cfg::Hearthold::WealthRankDetailInfo;
    // Both helpers take an index from 0, so place(5) is the row the error calls 6. They look the
    // row up at every call, because Unload makes earlier references useless.
    auto rank = [](int i) -> Rank & { return const_cast<Rank &>(*cfg::TableManager::Tables().TbWealthRankInfo().DataList()[i]); };
    auto place = [](int i) -> Place & { return const_cast<Place &>(*cfg::TableManager::Tables().TbWealthRankDetailInfo().DataList()[i]); };
    struct Case {
        const char *what;
        std::function<void()> breakIt;
        const char *error;
    };
    const Case cases[] = {
        {"no rank 1", [&] { rank(0).Id = 3; }, "wealth ladder: no rank 1; the ladder stays locked"},
        {"a rank twice", [&] { rank(1).Id = 1; }, "wealth ladder: rank 1 is listed twice; the ladder stays locked"},
        {"a place twice", [&] { place(1).RankNum = 1; }, "wealth ladder: place row 2 repeats place 1 of rank 1; the ladder stays locked"},
        {"an orphan place", [&] { place(5).RankBelong = 7; }, "wealth ladder: place row 6 names missing rank 7; the ladder stays locked"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from fresh tables, so one case's damage does not reach the next. The log is
        // cleared just before Init, and the comparison below then demands exactly one error.
        cfg::TableManager::Unload();
        c.breakIt();
        h.log().clear();
        WealthRankManager broken;
        // Well above the unlocking level, so it is the broken table that keeps the ladder locked.
        account.GlobalPlayerLevel = 5;
        EXPECT_NO_THROW(broken.Init());
        EXPECT_EQ(h.log().texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_FALSE(broken.IsUnlocked);
        EXPECT_EQ(broken.CurrentRank, nullptr);
        // With no current rank both calls must do nothing and return.
        broken.TryRankUp();
        EXPECT_FALSE(broken.TryPromote());
    }
}

TEST(FeatureRecords, WealthRankRecordBytes) {
    AppLogic::WealthRankDetailArchive a;
    a.Id = 1;
    a.IsEnter = true;
    a.CurrentRank = 3;
    a.RankRewardGot = {3};
    WealthRankRecord record{WealthRankRecordVersion::NoVersion, true, 0, std::vector{a.ToRecord()}};
    std::vector<std::uint8_t> bytes;
    {
        RecordWriter w(bytes);
        WriteMember(w, record);
    }
    std::string hex;
    char b[3];
    for (std::uint8_t x : bytes) std::snprintf(b, sizeof b, "%02X", x), hex += b;
    // Each 04 is a member count, first the record's and then the archive's. Lists start with a
    // four-byte length, numbers have their low byte first, and a bool takes one byte.
    EXPECT_EQ(hex, "04" "00000000" "01" "00000000" "01000000"             // NoVersion, unlocked, rank id 0, one archive
                   "04" "01000000" "01" "03000000" "01000000" "03000000"); // rank 1 entered at 3, paid [3]
    // Goes back from the record to the archive: a lost list of paid places would let the same
    // place pay twice.
    EXPECT_EQ(AppLogic::WealthRankDetailArchive::FromRecord(record.DetailRecords->front()).RankRewardGot, std::vector<int>{3});
}

} // namespace
