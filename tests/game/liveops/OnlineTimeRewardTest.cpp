// Online-time rewards on a fake game: counting seconds, the ladder, lucky drops, the pet bank, the daily reset
// and the saved record.
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "engine/testing/Harness.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/record/GameRecord.h"
#include "tests/game/liveops/LiveOpsFakes.h"
#include "tests/game/record/RecordBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace AppLogic;
using cfg::Hearthold::CommonRewardInfo;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::GameRecord;

// Drives OnlineTimeRewardManager through a fake game whose ladder has four items and two lucky
// drops. Ticks add seconds, seconds unlock ladder items, and claiming items fills the pet bank and
// raises the claim count, which in turn opens the drops and makes the bank buyable. Tests call
// Start first, play time with one-second ticks, then compare the model, the status line and the
// fake's journal. The purchase fake can answer at once or leave an order open, which lets the bank
// tests deliver it around a restart or a daily reset.
std::shared_ptr<CommonRewardInfo> cash(std::int64_t n) {
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameCurrencyReward = GameCurrencyNum(GameCurrencyType::Cash, n);
    return r;
}
// A default luck drop is enough here, since the tests check that a drop is reported and not which
// box it is.
std::shared_ptr<CommonRewardInfo> luckDrop() {
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameItemReward = std::make_shared<cfg::Hearthold::GameItemLuckDrop>();
    return r;
}
std::shared_ptr<CommonRewardInfo> tenantExp() {
    auto r = std::make_shared<CommonRewardInfo>();
    auto i = std::make_shared<cfg::Hearthold::GameItemTenantExp>();
    i->RewardMinutes = 10;
    r->GameItemReward = i;
    return r;
}

// Inherits the journal and the tenants switch. The default level equals the unlock level, so a
// plain Start counts time from the first tick.
struct FakeGame final : liveopstest::JournalledGrants<OnlineTimeRewardNeighbours> {
    OnlineTimeRewardSettings settings;
    std::int32_t level = 2;
    // False means that the order starts and no answer comes, not that the store refuses it.
    bool purchaseSucceeds = true;
    // Sums up what AddDiamond paid, so a bank paid twice shows as a doubled amount.
    std::int32_t diamonds = 0;
    std::function<void()> onPurchase; // the store's grant, before the success action

    FakeGame() {
        // Claiming three of the four ladder items is what makes the bank buyable.
        settings.UnlockLevel = 2;
        settings.PetBankUnlockCount = 3;
        // Minutes 1, 3, 5, 10; diamonds 10, 0, 20, 30.
        settings.Ladder = {{1, 1, 10, 0, cash(150)}, {2, 3, 0, 0, luckDrop()}, {3, 5, 20, 0, cash(300)},
                           {4, 10, 30, 0, tenantExp()}};
        // Drop 1 needs one claimed item and drop 2 needs two.
        settings.Drops = {{1, 1, luckDrop()}, {2, 2, luckDrop()}};
    }
    const OnlineTimeRewardSettings &Settings() const override { return settings; }
    std::int32_t GlobalPlayerLevel() const override { return level; }
    void FlyCurrency(const GameCurrencyNum &c, const engine::Transform *) override {
        // Notes the currency type as a number and not the amount, so the cash of item 1 appears as
        // "fly 1".
        journal.push_back("fly " + std::to_string(static_cast<int>(c.Type)));
    }
    bool StartPurchaseGoodsItem(std::int32_t goodsId, std::function<void()> onSuccess) override {
        journal.push_back("buy " + std::to_string(goodsId));
        // Returns true without calling either callback: the order is under way, and the test
        // delivers it later by hand.
        if (!purchaseSucceeds)
            return true;
        // The delivery comes first, so the manager has already paid the bank when the success
        // action runs.
        if (onPurchase)
            onPurchase();
        onSuccess();
        return true;
    }
    void AddDiamond(std::int32_t amount) override { diamonds += amount; }
    void ShowDiamondRewards(std::int32_t amount) override { journal.push_back("show " + std::to_string(amount)); }
};

// One engine for all the games of a test: the first game made holds it.
struct Online {
    // The number of living objects. A restart test keeps the first Online alive while the second
    // runs, so the second uses the same engine.
    static inline int alive = 0;
    std::optional<engine::Harness> h;
    FakeGame game;
    OnlineTimeRewardManager manager;
    Online() {
        if (alive++ == 0)
            h.emplace();
        manager.SetNeighbours(&game);
        game.onPurchase = [this] { manager.GiveOnlineTimePetBank(); };
    }
    ~Online() { --alive; }
    // Begins with an empty record, as for a new player. Changes to the settings have to come
    // before this call to take part in the start.
    void Start() {
        GameRecord empty;
        manager.Load(empty);
        manager.Init();
    }
    // Sends whole seconds one tick at a time, because a tick counts at most one second: a single
    // Tick(600) would not reach the end of the ladder.
    void Play(int seconds) {
        for (int i = 0; i < seconds; ++i)
            manager.Tick(1.0f);
    }
    // Ladder ids start at 1, so item 1 is index 0; an id of 0 would wrap to a huge index.
    OnlineTimeRewardItemModel &item(int id) { return manager.model->Items[static_cast<std::size_t>(id - 1)]; }
};

TEST(OnlineTimeReward, SecondsCountOnlyWhileUnlockedAndAtMostOneAFrame) {
    Online o;
    o.game.level = 1;
    o.Start();
    o.Play(100);
    EXPECT_EQ(o.manager.model->AccumulatedOnlineTime, 0) << "locked below the unlock level";
    // The level is raised without a new Init, so the lock has to be checked against the current
    // level while ticking.
    o.game.level = 2;
    o.manager.Tick(0.0f); // paused
    EXPECT_EQ(o.manager.model->AccumulatedOnlineTime, 0);
    // Each step is about 1.07 s and counts as 1. The excess is dropped, not carried: ten steps
    // would leave about 0.67 s, and the 0.5 s tick below would then already complete the eleventh
    // second.
    for (int i = 0; i < 10; ++i)
        o.manager.Tick(8.0f / 60.0f * 8); // a game speed of 8 still counts one second a frame
    EXPECT_EQ(o.manager.model->AccumulatedOnlineTime, 10);
    // Parts of a second do add up across ticks: 0.5 + 0.49 stays below one, and the last 0.01
    // completes it.
    o.manager.Tick(0.5f);
    o.manager.Tick(0.49f);
    EXPECT_EQ(o.manager.model->AccumulatedOnlineTime, 10);
    o.manager.Tick(0.01f);
    EXPECT_EQ(o.manager.model->AccumulatedOnlineTime, 11);
}

// The unlock level is the one the settings hold when the manager starts (as for the ladder), and a new start
// takes a changed one.
TEST(OnlineTimeReward, TheUnlockLevelIsTheSettingsOneAtEachStart) {
    struct Case {
        std::int32_t unlockLevel, level;
        bool unlocked;
    };
    // Covers a level below, at and above the default threshold of 2. Being exactly on the unlock
    // level is enough.
    for (const Case c : {Case{2, 1, false}, Case{2, 2, true}, Case{3, 2, false}, Case{1, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "unlock level " << c.unlockLevel << ", level " << c.level);
        Online o;
        o.game.settings.UnlockLevel = c.unlockLevel;
        o.game.level = c.level;
        o.Start();
        EXPECT_EQ(o.manager.isOnlineTimeRewardUnlocked(), c.unlocked);
        o.Play(3);
        EXPECT_EQ(o.manager.model->AccumulatedOnlineTime, c.unlocked ? 3 : 0);
        // Picks a threshold that flips the result: one above the player's level if the feature was
        // open, or equal to it if it was locked. The second Init has to take this over without a
        // new Load.
        o.game.settings.UnlockLevel = c.unlocked ? c.level + 1 : c.level;
        o.manager.Init();
        EXPECT_EQ(o.manager.isOnlineTimeRewardUnlocked(), !c.unlocked) << "after a start with the new level";
    }
}

TEST(OnlineTimeReward, AReachedItemUnlocksAtTheNextSecondAndIsClaimedOnce) {
    Online o;
    o.Start();
    int refreshes = 0;
    // Counts the page refreshes, one for each counted second, so 60 ticks give 60 events.
    auto token = EventBus::Global().Subscribe<RefreshOnlineTimeRewardPageEvent>(
        [&](const RefreshOnlineTimeRewardPageEvent &) { ++refreshes; });
    // Item 1 asks for one minute. At 59 s it is still locked, and the sixtieth tick unlocks it.
    o.Play(59);
    EXPECT_EQ(o.item(1).State, OnlineTimeRewardState::Locked);
    EXPECT_FALSE(o.manager.HasRewardClaim());
    EXPECT_FALSE(o.manager.TryClaimReard(o.item(1))) << "locked";
    o.Play(1);
    EXPECT_EQ(refreshes, 60);
    EXPECT_EQ(o.item(1).State, OnlineTimeRewardState::Unlocked);
    EXPECT_TRUE(o.manager.HasRewardClaim());
    EXPECT_TRUE(o.manager.TryClaimReard(o.item(1)));
    // The claim also makes drop 1 available, which sets the unseen mark. Viewing the page clears
    // that mark, so the next check speaks for the ladder items.
    o.manager.ViewOnlineRewardPage();
    EXPECT_FALSE(o.manager.HasRewardClaim()) << "the only reached item is claimed";
    EXPECT_FALSE(o.manager.TryClaimReard(o.item(1))) << "claimed";
    EXPECT_EQ(o.game.journal, (std::vector<std::string>{"grant 普通在线奖励获取", "fly 1"}))
        << "a currency flies without the dialog";
    // Item 1 carries 10 diamonds, and its claim puts them into the bank instead of paying them
    // out.
    EXPECT_EQ(o.manager.model->PetSaveDiamond, 10);
    EXPECT_EQ(o.manager.model->ClaimedRewardCount, 1);
    // The handler refers to a local counter, so it has to leave the global bus before the test
    // returns.
    token.Dispose();
}

TEST(OnlineTimeReward, ALuckDropClaimOpensTheDialogAndATenantExpClaimWithoutTenantsStaysUnlocked) {
    Online o;
    o.Start();
    // Ten minutes reach the last item, so all four are unlocked.
    o.Play(600);
    o.game.journal.clear();
    EXPECT_TRUE(o.manager.TryClaimReard(o.item(2)));
    EXPECT_EQ(o.game.journal, (std::vector<std::string>{"dialog 普通在线奖励获取", "luck drop 普通在线奖励获取"}));
    o.game.journal.clear();
    o.game.tenants = false;
    EXPECT_FALSE(o.manager.TryClaimReard(o.item(4)));
    // A refusal must leave the item unlocked; marking it claimed would lose the reward, since a
    // claimed item cannot be claimed again.
    EXPECT_EQ(o.item(4).State, OnlineTimeRewardState::Unlocked);
    EXPECT_EQ(o.game.journal, (std::vector<std::string>{"no tenants"}));
}

TEST(OnlineTimeReward, DropsOpenInOrderOneEachAndTheBankClaimSetsTheNewMark) {
    Online o;
    o.Start();
    o.Play(600);
    EXPECT_FALSE(o.manager.TryClaimLuckyDropReward());
    o.manager.TryClaimReard(o.item(1));
    // The mark is set by the claim that opens something new, here the first drop, and stays until
    // the page is viewed.
    EXPECT_TRUE(o.manager.rewardNotView) << "drop 1 is available";
    o.manager.ViewOnlineRewardPage();
    EXPECT_FALSE(o.manager.rewardNotView);
    ASSERT_TRUE(o.manager.TryClaimLuckyDropReward());
    o.manager.GiveLuckyDropReward();
    EXPECT_FALSE(o.manager.TryClaimLuckyDropReward()) << "drop 2 needs two claims";
    // GiveLuckyDropReward checks the next drop by itself. With one item claimed, drop 2 is still
    // closed, so a reward arriving now leaves the count at 1.
    o.manager.GiveLuckyDropReward(); // an ad reward out of turn opens nothing
    EXPECT_EQ(o.manager.model->ClaimedRewardDropCount, 1);
    o.manager.TryClaimReard(o.item(2));
    o.manager.ViewOnlineRewardPage();
    o.manager.GiveLuckyDropReward();
    EXPECT_EQ(o.manager.model->ClaimedRewardDropCount, 2);
    EXPECT_FALSE(o.manager.TryClaimLuckyDropReward()) << "all drops claimed";
    EXPECT_FALSE(o.manager.rewardNotView);
    // Two items are claimed and the bank needs three. The third claim raises the mark although
    // both drops are gone, so the mark follows the bank as well as the drops.
    EXPECT_FALSE(o.manager.isPetBankUnlocked());
    o.manager.TryClaimReard(o.item(3));
    EXPECT_TRUE(o.manager.isPetBankUnlocked());
    EXPECT_TRUE(o.manager.rewardNotView) << "the claim that makes the bank buyable, with no drop left";
}

TEST(OnlineTimeReward, ProgressMarksAndTheNextItem) {
    Online o;
    o.Start();
    // The marks are running totals of the ladder's diamonds: 10, then 10 + 20 = 30, then 60. Item
    // 2 carries none and adds no mark, so the list is shorter than the ladder.
    EXPECT_EQ(o.manager.petDiamondList, (std::vector<std::int32_t>{10, 30, 60}));
    EXPECT_EQ(o.manager.NextItemSecondIndex(), 0);
    EXPECT_EQ(o.manager.NextItemSecond(), 60);
    // Writes the time straight into the model, with no tick in between. Progress runs from an
    // item's own time to the next one's: at 120 s item 1 is at (120 - 60) / (180 - 60) = 0.5, and
    // item 2, due at 180 s, is at 0.
    o.manager.model->AccumulatedOnlineTime = 120;
    EXPECT_FLOAT_EQ(o.manager.GetProgress(o.item(1)), 0.5f);
    EXPECT_FLOAT_EQ(o.manager.GetProgress(o.item(2)), 0.0f);
    o.manager.model->AccumulatedOnlineTime = 600;
    EXPECT_FLOAT_EQ(o.manager.GetProgress(o.item(3)), 1.0f);
    EXPECT_FLOAT_EQ(o.manager.GetProgress(o.item(4)), 0.0f) << "the last item";
    // With the whole ladder reached there is no next item; callers get index -1 and 0 seconds, so
    // the index has to be checked before it is used.
    EXPECT_EQ(o.manager.NextItemSecondIndex(), -1);
    EXPECT_EQ(o.manager.NextItemSecond(), 0);
    struct Case {
        std::int32_t bank;
        int index;
        float progress;
    };
    // The index is the last mark reached and the progress is the share of the way to the next: 45
    // lies between 30 and 60, giving 15 / 30 = 0.5. Below the first mark the index stays 0 and the
    // share turns negative, (0 - 10) / 20 = -0.5. From the last mark on it is 0.
    for (const Case &c : {Case{0, 0, -0.5f}, Case{10, 0, 0.0f}, Case{20, 0, 0.5f}, Case{30, 1, 0.0f},
                          Case{45, 1, 0.5f}, Case{60, 2, 0.0f}, Case{70, 2, 0.0f}}) {
        o.manager.model->PetSaveDiamond = c.bank;
        EXPECT_EQ(o.manager.CalPetProgressIndex(), c.index) << c.bank;
        EXPECT_FLOAT_EQ(o.manager.CalPetProgress(), c.progress) << c.bank;
    }
}

TEST(OnlineTimeReward, TheDailyResetEmptiesTheDayAndASecondResetChangesNothing) {
    Online o;
    o.Start();
    o.Play(600);
    for (int id : {1, 2, 3})
        o.manager.TryClaimReard(o.item(id));
    // Claims drop 1 too, so the reset has time, items, bank and drops to empty.
    o.manager.GiveLuckyDropReward();
    o.manager.ResetOnDayPass();
    auto status = o.manager.StatusLine();
    EXPECT_EQ(status, "online time: 0 s, claimable 0, claimed 0/4, bank 0 diamonds (locked), drops 0/2");
    for (const auto &d : o.manager.model->DropItems)
        EXPECT_EQ(d.State, OnlineTimeRewardLuckyDropItemState::Locked);
    // Two resets in a row must end in the same state, so a repeated day pass is harmless to the
    // new day.
    o.manager.ResetOnDayPass();
    EXPECT_EQ(o.manager.StatusLine(), status);
}

TEST(OnlineTimeReward, ATableOutOfOrderTurnsTheFeatureOff) {
    // The faults in turn: an id out of sequence, a third item due at 2 minutes after a second due
    // at 3, and a second drop needing fewer claims than the first. One of them is enough to stop
    // the whole feature, including the counting of seconds.
    for (int fault = 0; fault < 3; ++fault) {
        Online o;
        if (fault == 0)
            o.game.settings.Ladder[1].Id = 5;
        if (fault == 1)
            o.game.settings.Ladder[2].OnlineTime = 2;
        if (fault == 2)
            o.game.settings.Drops[1].ClaimedCount = 0;
        o.Start();
        EXPECT_TRUE(o.manager.IsBroken()) << fault;
        EXPECT_FALSE(o.manager.isOnlineTimeRewardUnlocked()) << fault;
        o.Play(5);
        EXPECT_EQ(o.manager.model->AccumulatedOnlineTime, 0) << fault;
    }
}

TEST(OnlineTimeReward, TheRecordKeepsTheDayAndALongerSavedListIsCut) {
    Online o;
    o.Start();
    // 200 s passes items 1 and 2, due at 60 and 180 s, and not item 3 at 300 s. With item 1
    // claimed, the record holds a claimed, an unlocked and a locked item.
    o.Play(200);
    o.manager.TryClaimReard(o.item(1));
    GameRecord saved;
    o.manager.Save(saved);
    // Entries beyond the four items and two drops of the table; Init has to ignore them.
    saved.OnlineTimeRewardSystemRecord.OnlineTimeRewardItemRecordList->push_back({9, {}});
    saved.OnlineTimeRewardSystemRecord.OnlineTimeLuckyDropItemRecordList->push_back({7, {}});

    Online again;
    again.manager.Load(saved);
    GameRecord beforeInit;
    // Without this, a save that happens between Load and Init would overwrite the player's day
    // with zeros.
    again.manager.Save(beforeInit); // a save before Init writes what was loaded
    EXPECT_EQ(beforeInit.OnlineTimeRewardSystemRecord.AccumulatedOnlineTime, 200);
    again.manager.Init();
    EXPECT_EQ(again.manager.model->Items.size(), 4u);
    EXPECT_EQ(again.manager.model->DropItems.size(), 2u);
    EXPECT_EQ(again.item(1).State, OnlineTimeRewardState::Claimed);
    EXPECT_EQ(again.item(2).State, OnlineTimeRewardState::Unlocked);
    EXPECT_EQ(again.item(3).State, OnlineTimeRewardState::Locked);
    EXPECT_EQ(again.manager.model->DropItems[0].State, OnlineTimeRewardLuckyDropItemState::Unlocked);
    // The mark is worked out again at the start from drop 1, which is available after one claim.
    EXPECT_TRUE(again.manager.rewardNotView);
    again.manager.ViewOnlineRewardPage();
    EXPECT_TRUE(again.manager.HasRewardClaim()) << "item 2 came claimable with the save";
    EXPECT_EQ(again.manager.StatusLine(), o.manager.StatusLine());
}

TEST(PetBank, ABoughtBankIsPaidAtOnceAndMarkedBought) {
    Online o;
    o.Start();
    o.Play(600);
    for (int id : {1, 2, 3})
        o.manager.TryClaimReard(o.item(id));
    o.game.journal.clear();
    // The three claims saved 10 + 0 + 20 = 30 diamonds. The fake delivers inside this call, so
    // payment, the bought flag and the cleared pending amount are in place when it returns.
    o.manager.PurchasePetBank();
    EXPECT_EQ(o.game.diamonds, 30);
    EXPECT_TRUE(o.manager.model->IsPurchasePet);
    EXPECT_EQ(o.manager.model->PendingPetBankDiamond, 0);
    EXPECT_FALSE(o.manager.rewardNotView);
    EXPECT_EQ(o.game.journal, (std::vector<std::string>{"buy 62", "show 30"}));
    // The bought flag turns the second attempt away before the store is asked again.
    o.manager.PurchasePetBank();
    EXPECT_EQ(o.game.diamonds, 30) << "bought once a day";
}

TEST(PetBank, AnOrderDeliveredLaterPaysTheKeptAmountAfterARestartOrTheReset) {
    for (bool resetFirst : {false, true}) {
        Online o;
        o.game.purchaseSucceeds = false; // the store answers later
        o.Start();
        o.Play(600);
        for (int id : {1, 2, 3})
            o.manager.TryClaimReard(o.item(id));
        // Starting the order stores the amount as pending. From here on the payout rests on that
        // amount and not on the bank, which a reset empties.
        o.manager.PurchasePetBank();
        GameRecord saved;
        o.manager.Save(saved);
        EXPECT_EQ(saved.OnlineTimeRewardSystemRecord.PendingPetBankDiamond, 30);

        Online after; // killed before the store answered
        after.manager.Load(saved);
        after.manager.Init();
        // The order outlives the day it was made on: the reset clears the day but has to leave the
        // pending 30 alone.
        if (resetFirst)
            after.manager.ResetOnDayPass();
        after.manager.GiveOnlineTimePetBank(); // the restored order
        EXPECT_EQ(after.game.diamonds, 30) << resetFirst;
        // The flag is set on delivery, so after a reset the late order marks the new day as
        // bought.
        EXPECT_TRUE(after.manager.model->IsPurchasePet) << resetFirst;
        EXPECT_EQ(after.manager.model->PendingPetBankDiamond, 0) << resetFirst;
    }
}

TEST(PetBank, ADeliveryBeforeLoadOrInitArrivesOnce) {
    GameRecord saved;
    // Bank and pending amount are equal, as they are when an order has just been started.
    saved.OnlineTimeRewardSystemRecord.PetSaveDiamond = 12;
    saved.OnlineTimeRewardSystemRecord.PendingPetBankDiamond = 12;
    for (int when = 0; when < 2; ++when) {
        Online o;
        // At this point no amount is known yet. The delivery has to be remembered and paid once
        // the record is loaded, giving 12 diamonds and not 0 or 24.
        if (when == 0)
            o.manager.GiveOnlineTimePetBank();
        o.manager.Load(saved);
        if (when == 1)
            o.manager.GiveOnlineTimePetBank();
        o.manager.Init();
        EXPECT_EQ(o.game.diamonds, 12) << when;
        EXPECT_TRUE(o.manager.model->IsPurchasePet) << when;
        EXPECT_EQ(o.manager.model->PendingPetBankDiamond, 0) << when;
        GameRecord out;
        // The bought flag has to reach the record too, or a restart would offer the bank again.
        o.manager.Save(out);
        EXPECT_TRUE(out.OnlineTimeRewardSystemRecord.IsPurchasePet) << when;
    }
}

} // namespace

namespace {

using namespace recordtest;
namespace RH = Nerith::Framework::RecordHelper;

// The pending amount is the last field written, so an older record that ends before it still
// loads. A plain number then reads as 0, meaning no order is open.
TEST(OnlineTimeReward, TheRecordBytesCarryThePendingBankAndAnOlderRecordLoads) {
    RH::OnlineTimeRewardSystemRecord r{};
    r.AccumulatedOnlineTime = 105;
    r.PetSaveDiamond = 2;
    r.OnlineTimeRewardItemRecordList.emplace().push_back({1, RH::OnlineTimeRewardState::Claimed});
    r.OnlineTimeLuckyDropItemRecordList.emplace();
    r.ClaimedRewardCount = 1;
    r.PendingPetBankDiamond = 2;
    expectBytes(r, hex("09 00000000 69000000 02000000 00 01000000 01000000 02000000 00000000 00000000 01000000 "
                       "02000000"));
    const auto older = decode<RH::OnlineTimeRewardSystemRecord>(
        hex("08 00000000 69000000 02000000 00 01000000 01000000 02000000 00000000 00000000 01000000"));
    EXPECT_EQ(older.AccumulatedOnlineTime, 105);
    EXPECT_EQ(older.ClaimedRewardCount, 1);
    EXPECT_EQ(older.PendingPetBankDiamond, 0);
}

} // namespace
