// The story event: its unlock, its red dot, the one-time reward with its analytics, and its saved record.
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "engine/testing/Harness.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/management/ManagementEvents.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/record/GameRecord.h"
#include "game/ui/framework/RedDotSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace AppLogic;
using cfg::Hearthold::CommonRewardInfo;
using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::ScenePlotRecordVersion;

// A row with just a currency set. ApplyReward looks at the currency first, so such a row never
// reaches the item branch.
std::shared_ptr<CommonRewardInfo> currency(GameCurrencyType type, std::int64_t n) {
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameCurrencyReward = GameCurrencyNum(type, n);
    return r;
}
// Builds a row around a concrete item type. The row keeps it through the base pointer, which is
// why ApplyReward needs a cast to tell a tenant from other items.
template <class Item> std::shared_ptr<CommonRewardInfo> item(const std::function<void(Item &)> &fill) {
    auto i = std::make_shared<Item>();
    fill(*i);
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameItemReward = i;
    return r;
}

// The game as plain fields that are read at each call, so a test changes the world by assigning to
// them. Grants and reports go to two separate lists: the order within each can be compared, but
// not how the two interleave.
struct FakeGame final : ScenePlotNeighbours {
    ScenePlotSettings settings;
    std::int32_t playerLevel = 2;
    std::vector<std::int32_t> entered = {101};
    std::vector<std::string> granted, reports;
    // Runs at the end of ApplyReward, before control returns to the manager, so a test can call
    // the manager again in the middle of a grant.
    std::function<void()> duringGrant;

    FakeGame() {
        // With playerLevel 2 and an open level of 2 the event is unlocked at Init by default,
        // while the task level 102 is not among the entered levels yet.
        settings.RewardTenantId = 12;
        settings.TaskLevelId = 102;
        settings.ZevedizAdozOpenLevel = 2;
    }
    const ScenePlotSettings &Settings() const override { return settings; }
    std::int32_t GlobalPlayerLevel() const override { return playerLevel; }
    std::vector<std::int32_t> EnteredLevels() const override { return entered; }
    // Grants in list order and reports each grant, as the reward grant does.
    void ApplyReward(const Rewards &rewards, std::function<void(const GameCurrencyNum &)> onCurrency,
                     std::function<void(const cfg::Hearthold::GameItem &)> onItem) override {
        for (const auto &r : rewards) {
            if (r->GameCurrencyReward) {
                granted.push_back(std::string(EnumName(r->GameCurrencyReward->Type)) + " " +
                                  std::to_string(r->GameCurrencyReward->Num));
                onCurrency(*r->GameCurrencyReward);
            } else if (r->GameItemReward) {
                // The pointer cast yields null for any item that is not a tenant, and those are
                // all logged as plain "item". A pet and dynamic cash therefore look alike in the
                // granted list and differ only in their reports.
                const auto *tenant = dynamic_cast<const cfg::Hearthold::GameItemTenant *>(r->GameItemReward.get());
                granted.push_back(tenant ? "tenant " + std::to_string(tenant->TenantId) : "item");
                onItem(*r->GameItemReward);
            }
        }
        if (duringGrant)
            duringGrant();
    }
    void Report(std::string_view call, const std::string &source, std::int64_t amount) override {
        reports.push_back(std::string(call) + " " + source + " " + std::to_string(amount));
    }
    // A flat 100 per minute, so a dynamic cash row of 2 minutes is worth 200.
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override {
        return static_cast<std::int64_t>(minutes * 100);
    }
};

// The order of the members matters: the manager holds a pointer to game, and since game is
// declared first it is destroyed after the manager.
struct Story {
    engine::Harness h;
    Hearthold::RedDotSystem dots;
    FakeGame game;
    ScenePlotEventManager manager;
    int unlockEvents = 0;
    Nerith::Framework::SubscriptionToken token;

    // Init is left to the test, which can first set the level and the entered levels. The
    // subscription is taken here, ahead of Init, so that an unlock published during start-up is
    // counted too.
    Story() {
        dots.Init();
        manager.SetNeighbours(&game);
        token = EventBus::Global().Subscribe<ZevedizAdozUnlockEventData>(
            [this](const ZevedizAdozUnlockEventData &) { ++unlockEvents; });
    }
    // The handler captures this and sits on the global bus; left there, it would count into a
    // destroyed Story when a later test publishes.
    ~Story() { token.Dispose(); }
    int dot() const { return dots.GetRedDotCount(ScenePlotEventManager::kRedDotPath); }
};

TEST(ScenePlotEvent, UnlockedAtStartUpTheEntryShowsWithItsDotUntilTheTaskLevelIsEntered) {
    Story s;
    s.manager.Init();
    EXPECT_TRUE(s.manager.IsZevedizAdozEntryNeedShow());
    EXPECT_EQ(s.unlockEvents, 1);
    EXPECT_EQ(s.dot(), 1);
    EXPECT_EQ(s.manager.StatusLine(), "story event: unlocked, task level 102 not entered, reward not taken, dot 1");
    s.game.entered = {101, 102};
    // Changing the entered list does nothing by itself. This call is what makes the manager read
    // it again and put the dot out.
    s.manager.OnEnterLevel();
    EXPECT_EQ(s.dot(), 0) << "the dot goes out once the level is entered";
    EXPECT_TRUE(s.manager.IsZevedizAdozEntryNeedShow()) << "the entry stays for the reward";
    EXPECT_EQ(s.manager.StatusLine(), "story event: unlocked, task level 102 entered, reward not taken, dot 0");
}

TEST(ScenePlotEvent, ALockedEventUnlocksOnTheLevelChangeThatReachesItsLevelOnce) {
    Story s;
    s.game.playerLevel = 1;
    s.manager.Init();
    EXPECT_FALSE(s.manager.IsZevedizAdozEntryNeedShow());
    EXPECT_EQ(s.dot(), 0);
    // The level is still 1 here, so the event alone must not unlock anything.
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(s.unlockEvents, 0);
    // The level jumps from 1 to 3, past the open level 2, so the unlock has to test for "at least"
    // and not for equality. The second publish below finds the event unlocked and must not
    // announce it again.
    s.game.playerLevel = 3;
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(s.unlockEvents, 1);
    EXPECT_EQ(s.dot(), 1);
}

TEST(ScenePlotEvent, ATaskDoneBeforeTheUnlockShowsNoDotAndTheRewardIsTakenAtOnce) {
    Story s;
    s.game.entered = {101, 102};
    s.manager.Init();
    EXPECT_TRUE(s.manager.IsZevedizAdozEntryNeedShow());
    EXPECT_EQ(s.dot(), 0);
    s.manager.TaskZevedizAdozReward();
    // The settings hold no reward rows here, so the tenant from RewardTenantId is the whole
    // reward.
    EXPECT_EQ(s.game.granted, (std::vector<std::string>{"tenant 12"}));
}

TEST(ScenePlotEvent, TheRewardIsTheRowsInOrderThenTheTenantGrantedOnceWithItsReports) {
    Story s;
    // Four of these rows lead to a report: cash, diamonds, the tenant experience card and dynamic
    // cash. The pet and the contract are granted without one.
    s.game.settings.Rewards = {currency(GameCurrencyType::Cash, 100),
                               currency(GameCurrencyType::Diamond, 50),
                               currency(GameCurrencyType::TenantExpCard, 3),
                               item<cfg::Hearthold::GameItemDynamicCash>([](auto &i) { i.RewardMinutes = 2; }),
                               item<cfg::Hearthold::GameItemPet>([](auto &i) { i.PetId = 1; }),
                               currency(GameCurrencyType::Contract, 4)};
    s.manager.Init();
    s.manager.TaskZevedizAdozReward();
    EXPECT_TRUE(s.game.granted.empty()) << "the task level is not entered yet";
    s.game.entered = {101, 102};
    // A second tap while the reward pages show grants nothing.
    s.game.duringGrant = [&] { s.manager.TaskZevedizAdozReward(); };
    // Init has already published one unlock, so the event sent on taking the reward is checked as
    // a difference and not as a total.
    const int unlocks = s.unlockEvents;
    s.manager.TaskZevedizAdozReward();
    s.manager.TaskZevedizAdozReward();
    // Three calls were made after the level was entered, one of them from inside ApplyReward, yet
    // each row appears once. For that the manager must refuse further calls before the grant
    // returns; a flag set only afterwards would let the nested call grant everything again.
    EXPECT_EQ(s.game.granted, (std::vector<std::string>{"Cash 100", "Diamond 50", "TenantExpCard 3", "item", "item",
                                                        "Contract 4", "tenant 12"}));
    // Dynamic cash is reported through the same call as plain cash, with its minutes already
    // turned into an amount: 2 * 100 = 200.
    EXPECT_EQ(s.game.reports, (std::vector<std::string>{"OnCashGet 场景剧情事件 100", "OnGemGet 场景剧情事件 50",
                                                        "OnExpCardGet 场景剧情事件 3", "OnCashGet 场景剧情事件 200"}));
    EXPECT_TRUE(s.manager.IsZevedizAdozTakeReward);
    EXPECT_FALSE(s.manager.IsZevedizAdozEntryNeedShow());
    EXPECT_EQ(s.dot(), 0);
    EXPECT_EQ(s.unlockEvents, unlocks + 1) << "the main page hides the entry on it";
}

TEST(ScenePlotEvent, TheRecordKeepsTheFlagAndRoundTripsByteForByte) {
    Story s;
    GameRecord record;
    s.manager.Load(record);
    EXPECT_FALSE(s.manager.IsZevedizAdozTakeReward);
    // Only the flag is set and the version keeps its default, so Load has to look at the version
    // before it believes the flag.
    record.ScenePlotSystemRecord.IsZevedizAdozTakeReward = true; // a record without a version
    s.manager.Load(record);
    EXPECT_FALSE(s.manager.IsZevedizAdozTakeReward) << "NoVersion reads as not rewarded";

    s.manager.IsZevedizAdozTakeReward = true;
    GameRecord saved;
    // A marker value that shows whether Save leaves fields of the record alone that it does not
    // own.
    saved.ScenePlotSystemRecord.VersionStr = "kept";
    s.manager.Save(saved);
    EXPECT_EQ(saved.ScenePlotSystemRecord.ScenePlotRecordVersion, ScenePlotRecordVersion::Init);
    EXPECT_EQ(saved.ScenePlotSystemRecord.VersionStr, "kept") << "the version text is not the manager's";
    const auto bytes = Nerith::Framework::RecordHelper::SerializeGameRecord(saved);
    const auto read = Nerith::Framework::RecordHelper::DeserializeGameRecord(bytes);
    ASSERT_TRUE(read);
    // This manager never gets neighbours or an Init, so Load and Save have to work without either.
    ScenePlotEventManager again;
    again.Load(*read);
    EXPECT_TRUE(again.IsZevedizAdozTakeReward);
    GameRecord resaved = *read;
    again.Save(resaved);
    // Saving what was just loaded must give the same bytes, so a load followed by a save neither
    // drops nor alters anything in the record.
    EXPECT_EQ(Nerith::Framework::RecordHelper::SerializeGameRecord(resaved), bytes);
}

} // namespace
