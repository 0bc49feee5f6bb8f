// The month sign-in on a fake game: reached days and open tabs by login day, claims, ads, passes, the red
// dot, the pass preview and the saved record.
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "engine/testing/Harness.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/record/GameRecord.h"
#include "tests/game/liveops/LiveOpsFakes.h"
#include "tests/game/record/RecordBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace monthsignin {

using namespace AppLogic;
using cfg::Hearthold::CommonRewardInfo;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::LuckDropType;
using Nerith::Framework::RecordHelper::GameRecord;
using State = MonthSignClaimState;

// Drives MonthSignInManager through a fake game, with four periods of seven days built in code. A
// test sets the level, login day or table on the fake, then calls Start, which loads a record and
// initialises the manager, and later moves time forward with Day. The manager reaches the game
// through the neighbours pointer, and the fake notes grants, dialogs and purchases in a journal
// whose order the tests compare. Restarts are played by saving from one SignIn and starting a
// second one from that record. The reward builders supply cells for tables.
std::shared_ptr<CommonRewardInfo> currency(GameCurrencyType type, std::int64_t n) {
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameCurrencyReward = GameCurrencyNum(type, n);
    return r;
}
// The count matters to the pass preview, which adds up the counts of boxes of one level.
std::shared_ptr<CommonRewardInfo> box(LuckDropType level, int count = 1) {
    auto r = std::make_shared<CommonRewardInfo>();
    auto i = std::make_shared<cfg::Hearthold::GameItemLuckDrop>();
    i->LuckDropType = level;
    i->Count = count;
    r->GameItemReward = i;
    return r;
}
// A reward that needs a tenant to receive it, so the tests use it for the case where a claim is
// refused and has to stay possible.
std::shared_ptr<CommonRewardInfo> tenantExp() {
    auto r = std::make_shared<CommonRewardInfo>();
    auto i = std::make_shared<cfg::Hearthold::GameItemTenantExp>();
    i->RewardMinutes = 10;
    r->GameItemReward = i;
    return r;
}
std::shared_ptr<CommonRewardInfo> tenant(int id) {
    auto r = std::make_shared<CommonRewardInfo>();
    auto i = std::make_shared<cfg::Hearthold::GameItemTenant>();
    i->TenantId = id;
    r->GameItemReward = i;
    return r;
}

// Inherits the journal and the tenants switch that the tests read and set. Defaults put the player
// exactly on the unlock level on login day 1, so a plain Start gives an open feature with one
// reached day.
struct FakeGame final : liveopstest::JournalledGrants<MonthSignInNeighbours> {
    MonthSignInSettings settings;
    std::int32_t level = 3;
    std::int32_t loginDay = 1;
    // Empty until SignIn binds it, hence the check before the call.
    std::function<void(std::int32_t)> deliver; // the store's grant of a pass

    FakeGame() {
        settings.UnlockLevel = 3;
        // Four periods of seven days: free cash, an ad cash (day 3 tenant experience), paid diamonds
        // (day 7 a four-star box).
        for (int p = 1; p <= 4; ++p) {
            // The goods id is 7 for period 1 and 69 + p for the rest, so periods 2, 3 and 4 sell
            // goods 71, 72 and 73. The purchase fake inverts this rule, and the two must change
            // together.
            MonthSignInSettings::Period period{p, p == 1 ? 7 : 69 + p, true, {}};
            // Amounts grow with the day so that a journal entry tells which cell paid: day 2 gives
            // 200 cash free, 400 cash for the ad and 20 diamonds with the pass.
            for (int d = 1; d <= 7; ++d)
                period.Days.push_back({d, currency(GameCurrencyType::Cash, 100 * d),
                                       d == 3 ? tenantExp() : currency(GameCurrencyType::Cash, 200 * d),
                                       d == 7 ? box(LuckDropType::FourStarBox)
                                              : currency(GameCurrencyType::Diamond, 10 * d)});
            settings.Periods.push_back(std::move(period));
        }
    }
    const MonthSignInSettings &Settings() const override { return settings; }
    std::int32_t GlobalPlayerLevel() const override { return level; }
    std::int32_t PlayerLoginDay() const override { return loginDay; }
    // A fixed clock, so the activation time in a saved record can be compared exactly.
    std::int64_t NowSecond() const override { return 1767225600; }
    void FlyCurrency(const GameCurrencyNum &c, const engine::Transform *) override {
        // Notes the amount and not the currency type; day 1's free cell shows up as "fly 100".
        journal.push_back("fly " + std::to_string(c.Num));
    }
    bool StartPurchaseGoodsItem(std::int32_t goodsId, std::function<void()> onSuccess) override {
        journal.push_back("buy " + std::to_string(goodsId));
        // Turns the goods id back into a period, 7 to 1 and 71 to 2. The pass is delivered before
        // the success callback runs, so the callback already finds the period bought.
        if (deliver)
            deliver(goodsId == 7 ? 1 : goodsId - 69);
        onSuccess();
        return true;
    }
    std::int64_t TenantExpByAds(std::int32_t seconds) const override { return seconds; }
};

// One engine for all the games of a test: the first game made holds it.
struct SignIn {
    // Counts living objects, not those ever made. A loop that destroys its SignIn each round drops
    // back to 0 and gets a fresh engine; a second SignIn in the same scope shares the first one's
    // and is destroyed before it.
    static inline int alive = 0;
    std::optional<engine::Harness> h;
    FakeGame game;
    MonthSignInManager manager;
    SignIn() {
        if (alive++ == 0)
            h.emplace();
        manager.SetNeighbours(&game);
        // The store delivers through the same public call that tests use to hand over a pass
        // directly, so both paths end in UnlockMonthSignIn.
        game.deliver = [this](std::int32_t period) { manager.UnlockMonthSignIn(period); };
    }
    ~SignIn() { --alive; }
    // The default record stands for a new player. Table, level and login day have to be set on the
    // fake before this call, because Init builds the periods from them.
    void Start(const GameRecord &saved = {}) {
        manager.Load(saved);
        manager.Init();
    }
    // The day is written first because the manager asks the game for the login day while it
    // handles the day pass.
    void Day(int loginDay) {
        game.loginDay = loginDay;
        manager.ResetOnDayPass();
    }
    MonthSignPeriodModel &period(int id) { return *manager.GetPeriod(id); }
    // Takes the one-based ids of the table: day 7 is index 6. A day of 0 would wrap to a huge
    // index, so d must lie between 1 and 7.
    MonthSignInItemModel &day(int p, int d) { return period(p).MonthSignInItemList[static_cast<std::size_t>(d - 1)]; }
    // Looks at the three cells of each day and counts those of one reward type in one state, so a
    // full period yields at most 7.
    int count(int p, State state, MonthSignInRewardType type) {
        int n = 0;
        for (auto &d : period(p).MonthSignInItemList)
            for (auto *c : {&d.FreeModel, &d.IAAModel, &d.IAPModel})
                n += c->RewardType == type && c->ClaimState == state ? 1 : 0;
        return n;
    }
    GameRecord Saved() {
        GameRecord out;
        manager.Save(out);
        return out;
    }
};

TEST(MonthSignIn, LoginDaysReachDaysAndOpenTabsInOrder) {
    struct Case {
        int levelUpOnDay; // the login day on which the feature unlocks (the day count itself when 0)
        int days;
        int tabs, firstClosedTab;
        std::vector<int> unlockDay; // per period
        int waitForTab, wait;        // NeedWaitDayLock with that tab shown
    };
    // Periods follow each other in blocks of seven login days, and a tab opens on the day the
    // block before it is full. On day 8, period 1 holds 7 days and period 2 holds 1; tab 3 opens
    // at day 14, so the wait is 14 - 8 = 6. On day 40 the four blocks are capped at 7 each, and
    // the first closed tab stays at the last id, 4.
    const Case cases[] = {
        {0, 0, 1, 2, {0, 0, 0, 0}, 2, 7},  {0, 7, 2, 3, {7, 0, 0, 0}, 2, 0}, {0, 8, 2, 3, {7, 1, 0, 0}, 3, 6},
        {10, 10, 2, 3, {7, 3, 0, 0}, 3, 4}, {10, 14, 3, 4, {7, 7, 0, 0}, 3, 0}, {0, 40, 4, 4, {7, 7, 7, 7}, 4, 0},
    };
    for (const Case &c : cases) {
        SignIn s;
        const std::string at = "day " + std::to_string(c.days);
        // With a late unlock the manager starts on the unlock day at level 2, below the required
        // 3, and the remaining days pass after the level-up.
        s.game.loginDay = c.levelUpOnDay ? c.levelUpOnDay : c.days;
        if (c.levelUpOnDay)
            s.game.level = 2;
        s.Start();
        if (c.levelUpOnDay) {
            EXPECT_FALSE(s.manager.isMonthSignInUnlocked()) << at;
            EXPECT_EQ(s.manager.canShowPeriod(), 1) << "no tab before the unlock";
            // The event is published with default contents, so the new level has to be on the fake
            // before it goes out.
            s.game.level = 3;
            GlobalPlayerLevelChangeEvent e;
            Nerith::Framework::EventBus::Global().Publish(e); // the level-up starts it with every day so far
        }
        // In rows without a late unlock this repeats the day already started with, so it also
        // shows that a day pass on an unchanged login day counts nothing twice.
        s.Day(c.days);
        int tabs = 0;
        for (int p = 1; p <= 4; ++p) {
            tabs += s.period(p).HasUnlocked ? 1 : 0;
            EXPECT_EQ(s.period(p).UnlockDay, c.unlockDay[static_cast<std::size_t>(p - 1)]) << at << " period " << p;
        }
        EXPECT_EQ(tabs, c.tabs) << at;
        EXPECT_EQ(s.manager.canShowPeriod(), c.firstClosedTab) << at;
        // The wait is asked for the tab being shown, so the tab is selected first. Tab 2 on day 0
        // waits 7 days; a tab that is open waits 0.
        s.manager.UpdateCurrentMonthSignPeriodModel(c.waitForTab);
        EXPECT_EQ(s.manager.NeedWaitDayLock(), c.wait) << at;
        // Reached free cells can be claimed straight away, while reached paid cells without the
        // pass are AvailableNotClaimed. Both stop at the seven days of period 1.
        EXPECT_EQ(s.count(1, State::WaitClaimed, MonthSignInRewardType::Free), std::min(c.days, 7)) << at;
        EXPECT_EQ(s.count(1, State::AvailableNotClaimed, MonthSignInRewardType::IAP), std::min(c.days, 7)) << at;
    }
}

TEST(MonthSignIn, APassBoughtLateOpensItsReachedPaidCellsAndTheLaterOnesAsTheyCome) {
    SignIn s;
    // Day 10 fills period 1 and reaches the first three days of period 2.
    s.game.loginDay = 10;
    s.Start();
    for (auto &d : s.period(1).MonthSignInItemList) // the free cells claimed: no dot from them
        ASSERT_TRUE(s.manager.ClaimReward(d.FreeModel));
    // Results are not asserted here because days 4 to 7 of period 2 are still locked and their
    // claims are refused.
    for (auto &d : s.period(2).MonthSignInItemList)
        s.manager.ClaimReward(d.FreeModel);
    // Marks the page as opened, which silences the dot for waiting ads; what is left to light it
    // are cells ready to claim.
    s.manager.hasOpenMonthSignIn = true;
    EXPECT_FALSE(s.manager.NeedShowRedDot()) << "an unbought paid cell lights no dot";

    s.manager.UpdateCurrentMonthSignPeriodModel(2);
    EXPECT_EQ(s.manager.GetGoodsItemId(), 71);
    // Buys the pass of the selected tab, so the selection above decides the goods id: 69 + 2 = 71.
    // The fake then delivers period 2 before this returns.
    s.manager.StartPurchasePremiumBattlePass();
    EXPECT_EQ(s.game.journal.back(), "buy 71");
    EXPECT_TRUE(s.manager.IsPurchasePeriod());
    // The pass turns the three reached paid cells claimable and leaves the other four locked.
    // Login day 11 reaches the fourth, which becomes claimable without another purchase.
    EXPECT_EQ(s.count(2, State::WaitClaimed, MonthSignInRewardType::IAP), 3);
    EXPECT_EQ(s.count(2, State::Locked, MonthSignInRewardType::IAP), 4);
    EXPECT_EQ(s.count(1, State::AvailableNotClaimed, MonthSignInRewardType::IAP), 7) << "only its own period";
    EXPECT_TRUE(s.manager.NeedShowRedDot());
    s.Day(11);
    EXPECT_EQ(s.count(2, State::WaitClaimed, MonthSignInRewardType::IAP), 4);
}

TEST(MonthSignIn, AClaimGrantsOnceWithItsSourceAndATenantRewardWaitsForATenant) {
    SignIn s;
    s.game.loginDay = 7;
    s.Start();
    s.manager.UnlockMonthSignIn(1);
    // Drops whatever the start and the pass delivery noted, so the exact comparison below covers
    // the claims alone.
    s.game.journal.clear();
    EXPECT_TRUE(s.manager.ClaimReward(s.day(1, 1).FreeModel));
    EXPECT_FALSE(s.manager.ClaimReward(s.day(1, 1).FreeModel)) << "claimed once";
    EXPECT_FALSE(s.manager.ClaimReward(s.day(1, 1).IAAModel)) << "an ad cell needs its ad";
    EXPECT_TRUE(s.manager.ClaimReward(s.day(1, 7).IAPModel));
    // The two refused claims leave no entry. Currency is granted and flown, a box opens the dialog
    // and then reports its luck drop, and the source text differs between the free and the paid
    // cell.
    EXPECT_EQ(s.game.journal, (std::vector<std::string>{"grant 七日签到免费获取", "fly 100", "dialog 七日签到内购获取",
                                                        "luck drop 七日签到内购获取"}));

    s.game.tenants = false;
    s.game.journal.clear();
    auto &expCell = s.day(1, 3).IAAModel;
    EXPECT_FALSE(s.manager.CanClaim(expCell)) << "checked before the ad plays";
    // The ad is credited even though the reward cannot be received yet. The cell stays WaitClaimed
    // after the refusal, so the player can claim later without watching again.
    s.manager.MarkAdWatched(expCell);
    EXPECT_FALSE(s.manager.ClaimReward(expCell));
    EXPECT_EQ(expCell.ClaimState, State::WaitClaimed);
    // One entry from CanClaim and one from ClaimReward: each makes the tenant check on its own.
    EXPECT_EQ(s.game.journal, (std::vector<std::string>{"no tenants", "no tenants"}));
    s.game.tenants = true;
    EXPECT_TRUE(s.manager.ClaimReward(expCell));
    EXPECT_EQ(s.game.journal.back(), "dialog 七日签到内购获取") << "an ad cell reports no luck drop";
}

TEST(MonthSignIn, TheAdDotLastsUntilThePageOpensAndAnEarnedAdSurvivesARestart) {
    SignIn s;
    s.Start();
    s.manager.ClaimReward(s.day(1, 1).FreeModel);
    EXPECT_TRUE(s.manager.NeedShowRedDot()) << "the day's ad waits";
    s.manager.hasOpenMonthSignIn = true;
    EXPECT_FALSE(s.manager.NeedShowRedDot());

    // Watching and claiming are separate steps, and the record has a set for each. A day sits in
    // the earned set until its claim moves it to the claimed set, so a kill in between costs the
    // player nothing.
    s.manager.MarkAdWatched(s.day(1, 1).IAAModel); // killed before the claim
    const GameRecord saved = s.Saved();
    const auto &first = (*saved.MonthSignInRecord.MonthSignInPeriodRecordList)[0];
    EXPECT_EQ(first.Rewards_IAA_Earned, (Nerith::Framework::RecordHelper::OrderedSet<std::int32_t>{1}));
    EXPECT_EQ(first.Rewards_Free, (Nerith::Framework::RecordHelper::OrderedSet<std::int32_t>{1}));

    SignIn again;
    again.Start(saved);
    EXPECT_EQ(again.day(1, 1).IAAModel.ClaimState, State::WaitClaimed);
    EXPECT_EQ(again.day(1, 1).FreeModel.ClaimState, State::Claimed);
    EXPECT_TRUE(again.manager.ClaimReward(again.day(1, 1).IAAModel));
    // Copies the element, because the record returned by Saved is a temporary that is gone after
    // this statement.
    const auto after = (*again.Saved().MonthSignInRecord.MonthSignInPeriodRecordList)[0];
    EXPECT_TRUE(after.Rewards_IAA_Earned->empty());
    EXPECT_TRUE(after.Rewards_IAA->contains(1));
}

TEST(MonthSignIn, APassDeliveredBeforeLoadBeforeInitOrAfterArrivesOnce) {
    // A store may deliver at any point of the start: 0 is before Load, 1 between Load and Init, 2
    // after Init. The pass has to survive all three, and neither Load nor Init may overwrite it.
    for (int when = 0; when < 3; ++when) {
        SignIn s;
        s.game.loginDay = 2;
        if (when == 0)
            s.manager.UnlockMonthSignIn(2);
        s.manager.Load({});
        if (when == 1) {
            s.manager.UnlockMonthSignIn(2);
            const auto early = s.Saved(); // a save before Init writes it
            ASSERT_EQ(early.MonthSignInRecord.MonthSignInPeriodRecordList->size(), 4u) << when;
            // HasPurchase_IAA is the field that a delivered pass sets, whatever its name suggests;
            // the cells it opens are the IAP ones.
            EXPECT_TRUE((*early.MonthSignInRecord.MonthSignInPeriodRecordList)[1].HasPurchase_IAA);
        }
        s.manager.Init();
        if (when == 2)
            s.manager.UnlockMonthSignIn(2); // tab 2 not open yet: kept all the same
        EXPECT_TRUE(s.manager.IsPurchasedPeriodIAP(2)) << when;
        EXPECT_FALSE(s.manager.IsPurchasedPeriodIAP(1)) << when;
        // Period 2 is closed on login day 2 and reaches its first day on day 8, when the pass kept
        // since the start makes that paid cell claimable.
        s.Day(8);
        EXPECT_EQ(s.day(2, 1).IAPModel.ClaimState, State::WaitClaimed) << when;
        const auto saved = s.Saved();
        EXPECT_TRUE((*saved.MonthSignInRecord.MonthSignInPeriodRecordList)[1].HasPurchase_IAA) << when;
    }
    SignIn s;
    s.Start();
    const auto before = s.Saved();
    s.manager.UnlockMonthSignIn(9);
    EXPECT_TRUE(s.Saved().MonthSignInRecord == before.MonthSignInRecord) << "an unknown period changes nothing";
}

TEST(MonthSignIn, ThePassPreviewMergesCurrenciesAndLuckDropsOfOneLevelButNeverTenants) {
    SignIn s;
    // The table is edited before Start so that the cells are built from these rewards. No tab is
    // selected later, so the preview describes period 1.
    auto &days = s.game.settings.Periods[0].Days;
    days[0].IAP = currency(GameCurrencyType::Diamond, 100);
    days[1].IAP = currency(GameCurrencyType::Diamond, 50);
    days[2].IAP = box(LuckDropType::OneStarBox, 2);
    days[3].IAP = box(LuckDropType::OneStarBox, 1);
    days[4].IAP = tenant(5);
    days[5].IAP = tenant(5);
    days[6].IAP = box(LuckDropType::FourStarBox);
    s.Start();
    const auto currencies = s.manager.GetMonthSignInCurrencyRewardsData();
    ASSERT_EQ(currencies.size(), 1u);
    EXPECT_EQ(currencies[0].Num, 150);
    const auto items = s.manager.GetCurrMonthSignInGameItemRewardsData();
    // Seven days give one currency entry, 100 + 50, and four item entries: one-star boxes 2 + 1 =
    // 3, tenant 5 twice as separate entries, and the four-star box.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Num, 3);
    EXPECT_EQ(items[0].RewardModel, &s.day(1, 4).IAPModel) << "the merged entry shows the later cell";
    EXPECT_EQ(items[1].Num, 1);
    EXPECT_EQ(items[2].Num, 1);
    EXPECT_EQ(items[3].LuckDropLevel, static_cast<int>(LuckDropType::FourStarBox));
}

TEST(MonthSignIn, ATableOutOfOrderTurnsTheFeatureOff) {
    // Each fault breaks one rule of the table: period ids run 1, 2, 3, 4, day ids run in order
    // within a period, and a period has goods to sell. Level and login day would otherwise open
    // the feature, so the refusal comes from the table.
    const std::vector<std::function<void(MonthSignInSettings &)>> faults = {
        [](MonthSignInSettings &t) { t.Periods[1].Id = 3; },
        [](MonthSignInSettings &t) { t.Periods[0].Days[2].ItemId = 5; },
        [](MonthSignInSettings &t) { t.Periods[2].HasGoods = false; },
    };
    for (std::size_t i = 0; i < faults.size(); ++i) {
        SignIn s;
        faults[i](s.game.settings);
        s.Start();
        EXPECT_TRUE(s.manager.IsBroken()) << i;
        EXPECT_FALSE(s.manager.isMonthSignInUnlocked()) << i;
        EXPECT_FALSE(s.manager.NeedShowRedDot()) << i;
    }
}

TEST(MonthSignIn, ARestartKeepsClaimsAndPassesAndTheDebugResetLocksEverything) {
    SignIn s;
    s.game.loginDay = 3;
    s.Start();
    s.manager.UnlockMonthSignIn(1);
    s.manager.ClaimReward(s.day(1, 2).FreeModel);
    s.manager.ClaimReward(s.day(1, 1).IAPModel);
    GameRecord saved = s.Saved();
    EXPECT_EQ(saved.MonthSignInRecord.Version, Nerith::Framework::RecordHelper::MonthSignInRecordVersion::NoVersion);
    EXPECT_FALSE(saved.MonthSignInRecord.IsOver);
    EXPECT_EQ(saved.MonthSignInRecord.ActivationTimestamp, 1767225600);
    // The copy gains a fifth period, one more than the table has; the manager follows the table's
    // count and saves four.
    auto longer = saved;
    longer.MonthSignInRecord.MonthSignInPeriodRecordList->push_back({});
    SignIn cut;
    cut.Start(longer);
    EXPECT_EQ(cut.Saved().MonthSignInRecord.MonthSignInPeriodRecordList->size(), 4u) << "a longer saved list is cut";
    // Periods 2 to 4 lose their records, so they have to come back as fresh, unbought ones.
    saved.MonthSignInRecord.MonthSignInPeriodRecordList->resize(1); // an older save with fewer periods

    SignIn again;
    again.game.loginDay = 3;
    again.Start(saved);
    // Three days are reached with the pass. Of the six free and paid cells two are claimed,
    // leaving 4 claimable, and the three ad cells are counted apart.
    EXPECT_EQ(again.manager.StatusLine(), "month sign-in: day 3, tabs 1/4, claimable 4, ad ready 3, passes 1");
    EXPECT_EQ(again.day(1, 2).FreeModel.ClaimState, State::Claimed);
    EXPECT_EQ(again.day(1, 1).IAPModel.ClaimState, State::Claimed);
    EXPECT_FALSE(again.period(2).HasPurchase_IAA);

    // Clears claims, the pass and the reached days together, so even period 1 is closed
    // afterwards.
    again.manager.ResetData();
    EXPECT_EQ(again.day(1, 2).FreeModel.ClaimState, State::Locked);
    EXPECT_FALSE(again.period(1).HasPurchase_IAA);
    EXPECT_FALSE(again.period(1).HasUnlocked);
    EXPECT_EQ(again.manager.CurrentMonthSignModel.ActivationTimestamp, 1767225600);
}

} // namespace monthsignin

namespace monthsignin {

using namespace recordtest;
namespace RH = Nerith::Framework::RecordHelper;

// Pins the saved layout in both directions. The earned set comes last, so bytes that end before it
// still decode; it then has no value at all, which differs from an empty set, and readers must
// allow for that.
TEST(MonthSignIn, ThePeriodRecordBytesCarryTheEarnedAdsAndAnOlderRecordLoads) {
    RH::MonthSignInPeriodRecord r{};
    r.HasPurchase_IAA = true;
    r.PeriodId = 2;
    r.Rewards_Free.emplace().insert(1);
    r.Rewards_IAA.emplace();
    r.Rewards_IAP.emplace();
    r.Rewards_IAA_Earned.emplace().insert(3);
    expectBytes(r, hex("06 01 02000000 01000000 01000000 00000000 00000000 01000000 03000000"));
    const auto older = decode<RH::MonthSignInPeriodRecord>(hex("05 01 02000000 01000000 01000000 00000000 00000000"));
    EXPECT_TRUE(older.HasPurchase_IAA);
    EXPECT_TRUE(older.Rewards_Free->contains(1));
    EXPECT_FALSE(older.Rewards_IAA_Earned.has_value());
}

} // namespace monthsignin
