// Contracts, experience, tasks, listings, the handbook grid and the debug pages of the tenants.
#include "TenantFixture.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/FixedPoolListInfo.h"
#include "cfg/rows/RentTypeInfo.h"
#include "cfg/rows/TenantFixedPoolData.h"
#include "cfg/rows/TenantFrameLevelWeightInfo.h"
#include "cfg/rows/TenantLevelGridData.h"
#include "cfg/rows/TenantSystemConfig.h"
#include "cfg/rows/TenantTaskData.h"
#include "cfg/rows/TenantTaskInfo.h"
#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/tenant/TenantExpOperateProcessData.h"

#include <gtest/gtest.h>

namespace tenant_test {
namespace {

using Nerith::Framework::EventBus;

// Installs the prices and limits that contract and refresh tests rely on. It must run before
// init() in the worlds that use it. The table shares ownership of the row, so callers may ignore
// the returned pointer or keep it to adjust values.
std::shared_ptr<TenantSystemConfig> systemConfig(TenantWorld& w) {
    auto c = std::make_shared<TenantSystemConfig>();
    c->TenantFreshPriceOne = GameCurrencyNum(GameCurrencyType::Diamond, 10);
    c->TenantFreshPriceTwo = GameCurrencyNum(GameCurrencyType::Diamond, 20);
    c->TenantFreshPriceMore = GameCurrencyNum(GameCurrencyType::Diamond, 40);
    c->TenantAdsFreshNums = 3;
    c->TenantUnSignFee = GameCurrencyNum(GameCurrencyType::Diamond, 30);
    w.tables->SystemConfig = c;
    return c;
}

// ---- Contracts ---------------------------------------------------------------------------------------------

struct ContractWorld : TenantWorld {
    // Points at zone 7, which the world owns; it is null until the constructor body has created
    // the zone.
    FakeZone* room = nullptr;
    // Rows and the system config come before init(), and the level is entered last, so each
    // contract test starts with two tenants and an empty zone 7.
    ContractWorld() {
        tenant(1);
        tenant(2);
        systemConfig(*this);
        room = &zone(7);
        init();
        tm.OnEnterLevel(101);
    }
};

// The lease of 12 hours is 43,200 seconds. Leaving after 3600 seconds adds 3600 to the history,
// while leaving after 50,000 adds only 43,200, so time past the end of the contract is not
// counted.
TEST(TenantContract, ServedTimeIsCappedAtTheLeaseAndEachSigningSavesOnce) {
    for (auto [after, served] : {std::pair<std::int64_t, std::int64_t>{3600, 3600}, {50'000, 43'200}}) {
        ContractWorld w;
        std::vector<std::string> seen;
        // The event bus is global, so the subscription is held in a local that ends with this pass
        // of the loop; seen is declared earlier because the handler refers to it.
        Nerith::Framework::ScopedSubscription s1 = EventBus::Global().Subscribe<SignTenantContractEvent>([&](const SignTenantContractEvent& e) {
            seen.push_back("sign " + std::to_string(e.TenantModel->Id));
        });
        Nerith::Framework::ScopedSubscription s2 = EventBus::Global().Subscribe<UnSignTenantContractEvent>([&](const UnSignTenantContractEvent& e) {
            seen.push_back(std::string("unsign ") + (e.IsForceLeave ? "forced" : "free"));
        });
        w.archive(1).ConTractDuration = 12;
        // Taken after the setup, so the comparison covers the signing alone and would catch a
        // second save in the same operation.
        const int before = w.counter.saves;
        w.tm.SignTenantContract(w.room, &w.model(1));
        EXPECT_EQ(w.counter.saves, before + 1);
        EXPECT_EQ(w.archive(1).SignDevZoneId, 7);
        EXPECT_EQ(w.archive(1).SignTime, w.now);
        EXPECT_EQ(w.room->tenant, &w.model(1));
        EXPECT_EQ(w.sim.GetDevZoneArchiveOrCreate(*w.room).AccumulatedSignedTenantCount, 1);
        w.now += after;
        w.tm.UnSignTenantContract(w.room, &w.model(1), false);
        EXPECT_EQ(w.archive(1).TotalHistorySignTime, served);
        // Unsigning has to clear both sides: the tenant goes back to SignTime -1 and the zone
        // drops its pointer. Leaving either one behind would make the two disagree about who lives
        // there.
        EXPECT_EQ(w.archive(1).SignTime, -1);
        EXPECT_EQ(w.room->tenant, nullptr);
        EXPECT_EQ(seen, (std::vector<std::string>{"sign 1", "unsign free"}));
    }
}

// The paying variant returns false for an occupied zone or a shortage and leaves the wallet alone
// in both cases. Only when both checks pass is the fee taken and the contract signed.
TEST(TenantContract, PaidSigningChecksBothSidesAndShortagesOpenTheFeesQuickPage) {
    ContractWorld w;
    w.tm.SignTenantContract(w.room, &w.model(1));
    w.account.wallet[GameCurrencyType::Cash] = 5000;
    // The zone already holds a valid tenant: refused before anything is paid.
    EXPECT_FALSE(w.tm.SignTenantContractWithPay(w.room, &w.model(2)));
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 5000);

    // An empty second zone removes the occupancy refusal, so the next failure can only come from
    // the missing cash.
    FakeZone& other = w.zone(8);
    w.account.wallet[GameCurrencyType::Cash] = 10;
    EXPECT_FALSE(w.tm.SignTenantContractWithPay(&other, &w.model(2)));
    // The quick page is given the whole fee of 1000, not the 990 that is missing.
    EXPECT_EQ(w.services.quickPages, (std::vector<std::pair<GameCurrencyType, std::int64_t>>{{GameCurrencyType::Cash, 1000}}));
    // Exactly the fee is enough; the payment leaves 0.
    w.account.wallet[GameCurrencyType::Cash] = 1000;
    EXPECT_TRUE(w.tm.SignTenantContractWithPay(&other, &w.model(2)));
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 0);
    // A null zone is a caller error and throws, unlike the refusals above, which are reported
    // through the return value.
    EXPECT_THROW(w.tm.SignTenantContract(nullptr, &w.model(2)), std::invalid_argument);
}

// A renewal restarts the lease from the current time and keeps the rent and duration agreed at
// signing. The forced form succeeds without cash and stays silent; the normal form needs 500 cash
// and plays the cost sound once it is paid.
TEST(TenantContract, RenewalMovesOnlySignTimeAndAForcedOneSpendsAndPlaysNothing) {
    ContractWorld w;
    w.archive(1).ConTractDuration = 12;
    w.archive(1).TenantRent = 150;
    w.tm.SignTenantContract(w.room, &w.model(1));
    // Time has to move between signing and renewal, otherwise the new SignTime would equal the old
    // one and prove nothing.
    w.now += 1000;
    EXPECT_TRUE(w.tm.ReNewContract(&w.model(1), true));
    EXPECT_EQ(w.archive(1).SignTime, w.now);
    EXPECT_EQ(w.archive(1).TenantRent, 150);
    EXPECT_EQ(w.archive(1).ConTractDuration, 12);
    EXPECT_TRUE(w.services.sounds.empty());
    EXPECT_FALSE(w.tm.ReNewContract(&w.model(1), false));   // 500 cash short
    EXPECT_EQ(w.services.quickPages.back(), (std::pair<GameCurrencyType, std::int64_t>{GameCurrencyType::Cash, 500}));
    w.account.wallet[GameCurrencyType::Cash] = 500;
    EXPECT_TRUE(w.tm.ReNewContract(&w.model(1), false));
    EXPECT_EQ(w.services.sounds, std::vector<std::string>{"sfx_ui_common_cost_cash"});
}

// The fee comes from the system config, 30 diamonds, so the shortage page and the consumption
// report must both follow that currency rather than the cash used for signing.
TEST(TenantContract, PaidUnsignReportsUnderTheFeesCurrencyAndEndsTheProtest) {
    ContractWorld w;
    w.tm.SignTenantContract(w.room, &w.model(1));
    w.room->protest = true;
    // No diamonds have been given yet, so this attempt must fail and leave the contract in place
    // for the paid one below.
    EXPECT_FALSE(w.tm.UnSignTenantContractWithPay(w.room, &w.model(1)));
    EXPECT_EQ(w.services.quickPages.back().first, GameCurrencyType::Diamond);
    w.account.wallet[GameCurrencyType::Diamond] = 30;
    EXPECT_TRUE(w.tm.UnSignTenantContractWithPay(w.room, &w.model(1)));
    EXPECT_EQ(std::get<0>(w.services.reports.back()), "OnGemConsume");
    EXPECT_EQ(w.sim.calls.back(), "EndProtestByUnsign 7");
}

TEST(TenantContract, AdSigningsCountPerLevelAndDayAndTheRefreshPriceSteps) {
    ContractWorld w;
    // The config allows three ad signings. The check is made before each use, so it is true at
    // counts 0, 1 and 2 and false at 3, while level 102 keeps its own count.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w.tm.CheckIsWatchAdsNumsLeft(101));
        w.tm.OnContractWatchAdsUp(101);
    }
    EXPECT_FALSE(w.tm.CheckIsWatchAdsNumsLeft(101));
    EXPECT_TRUE(w.tm.CheckIsWatchAdsNumsLeft(102));
    std::vector<std::int64_t> prices;
    for (int i = 0; i < 4; ++i) {
        // The price is read before the click is counted: 0 clicks cost 10, 1 click costs 20, and
        // from 2 clicks on the price stays at 40.
        prices.push_back(w.tm.GetTenantFreshCost(101).Num);
        ++w.tm.GetTenantBtnCountArchiveByLevelId(101).GemsClickTimes;
    }
    EXPECT_EQ(prices, (std::vector<std::int64_t>{10, 20, 40, 40}));
    // A new day clears the ad count and the click count together, bringing back both the free
    // signings and the first price.
    w.tm.ResetOnDayPass();
    EXPECT_TRUE(w.tm.CheckIsWatchAdsNumsLeft(101));
    EXPECT_EQ(w.tm.GetTenantFreshCost(101).Num, 10);
}

// ---- Experience --------------------------------------------------------------------------------------------

struct ExpWorld : TenantWorld {
    // Not owned here; the zone belongs to the base world and lives as long as it does.
    FakeZone* room = nullptr;
    // Gives every level a rate of 10 experience per second so that expected totals are easy to
    // follow. It stops short of init(), leaving tests free to change level rows, buffs and
    // services before start().
    explicit ExpWorld(int levels = 3) {
        quality(TenantQualityType::D, levels);
        for (int i = 0; i < levels; ++i) levelInfo(TenantQualityType::D, i).ExpRate = 10;
        tenant(1);
        room = &zone(7);
    }
    // Builds the manager, enters the level and signs tenant 1 for 2 hours. The zone is also put in
    // levelTenantZones, the list that decides which tenants the ad rewards reach.
    void start() {
        init();
        tm.OnEnterLevel(101);
        sign(1, *room, now, 2);
        sim.levelTenantZones = {room};
    }
};

// Own and shared satisfaction percentages are added: 20 + 30 turns 10 into 15. An intimacy factor
// of 1 adds another full base, giving 20. Each case needs its own world, because the buffs are in
// place before init().
TEST(TenantExperience, TheRateStacksBuffsAndBoosts) {
    struct Case {
        std::int32_t self, all;
        float intimacy;
        std::int64_t perSecond;
    };
    for (const Case& c : {Case{0, 0, 0, 10}, Case{20, 30, 0, 15}, Case{0, 0, 1, 20}}) {
        ExpWorld w;
        w.buffs(1, {{buff(TenantBuffType::SelfSatisfaction, c.self), buff(TenantBuffType::AllTenantSatisfaction, c.all)}});
        w.services.intimacyFactor = c.intimacy;
        w.start();
        // Re-evaluates the tenant so that the rate below includes the buffs and the intimacy
        // factor.
        w.model(1).EvaluateSelfProperties();
        EXPECT_EQ(w.model(1).GetCurrentExpAddValue(1), c.perSecond) << c.self << " " << c.all << " " << c.intimacy;
        EXPECT_EQ(w.model(1).GetCurrentExpRate(), std::to_string(c.perSecond) + "/s");
    }
}

// Offline time is limited by the lease that remained at the last update, not by the time away. The
// update is placed 600 seconds before the 7200-second lease ends, so 100,000 seconds away earn 600
// x 10 = 6000.
TEST(TenantExperience, OfflineEarnsOnlyTheLeaseTimeThatWasLeft) {
    ExpWorld w;
    w.start();
    const double lastUpdate = static_cast<double>(w.now) + 7200 - 600;
    w.model(1).ApplyTenantOfflineMoodExp(100'000, lastUpdate);
    EXPECT_EQ(w.archive(1).Exp, 6000);
    EXPECT_TRUE(w.h.log().contains("seconds:100000,expired:600"));
}

// Both previews give 300 seconds x 10 = 3000 and store nothing. The granted reward is multiplied
// by the likability of 1.5, so 4500 is returned and stored; a preview therefore shows less than
// the player receives here.
TEST(TenantExperience, AdRewardsScaleByLikabilityWhileThePreviewsDoNot) {
    ExpWorld w;
    w.services.likability = 1.5f;
    w.start();
    EXPECT_EQ(w.tm.GetActiveTenantTotalExpByAds(300), 3000);
    auto preview = w.tm.GetTenantExpPreview(300);
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].AddExpValue, 3000);
    EXPECT_EQ(w.archive(1).Exp, 0);
    auto granted = w.tm.ApplyTenantExpAdRewards(300);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].AddExpValue, 4500);
    EXPECT_EQ(w.archive(1).Exp, 4500);

    // Without tenant zones there is nobody to reward: the result is empty and no save may be made.
    w.sim.levelTenantZones.clear();
    const int saves = w.counter.saves;
    EXPECT_TRUE(w.tm.ApplyTenantExpAdRewards(300).empty());
    EXPECT_EQ(w.counter.saves, saves);
}

TEST(TenantExperience, OneCardUseClimbsSeveralLevelsAndNeverWrapsOrLowersExperience) {
    {
    // Each FavorExp is the price of reaching that level from the one below. With 250 stored, 100
    // buys level 1 and the remaining 150 buys level 2 exactly, leaving 0, short of the 1000 for
    // level 3.
    ExpWorld w(4);
    w.levelInfo(TenantQualityType::D, 1).FavorExp = 100;
    w.levelInfo(TenantQualityType::D, 2).FavorExp = 150;
    w.levelInfo(TenantQualityType::D, 3).FavorExp = 1000;
    w.start();
    w.archive(1).Exp = 250;
    // The archive was changed directly, so the model is refreshed before the card is used.
    w.model(1).UpdateLevelInfo();
    w.account.wallet[GameCurrencyType::TenantExpCard] = 1;
    w.tm.AddTenantExpByCard(&w.model(1), 1);   // a card worth 0 minutes: only the stored experience counts
    EXPECT_EQ(w.archive(1).Level, 2);
    EXPECT_EQ(w.archive(1).Exp, 0);
    EXPECT_EQ(w.services.toasts.back().DescriptionIdt, "Exp_Card_Tips_Exp_Up");

    // At most one card is left, so asking for 5 has to be refused with the shortage toast.
    w.tm.AddTenantExpByCard(&w.model(1), 5);
    EXPECT_EQ(w.services.toasts.back().DescriptionIdt, "Exp_Card_Tips_NotEnough");
    }
    ExpWorld big;
    // A card is worth 10 minutes: 600 seconds x 10 = 6000 experience. A million cards bring
    // 6,000,000,000, far above the 32-bit limit of 2,147,483,647, so the total must be carried in
    // 64 bits all the way through.
    big.tables->TenantExpCadCashMins = 10;
    big.start();
    big.account.wallet[GameCurrencyType::TenantExpCard] = 1'000'000;
    // Stores a little experience first, below the 10 needed for level 1, so the cards add to an
    // existing value.
    big.model(1).ApplyTenantMoodExpByTargetValue(5);
    big.tm.AddTenantExpByCard(&big.model(1), 1'000'000);
    // Three level rows make 2 the top level. What remains after the climb stays in the archive
    // instead of being cut or wrapping round.
    EXPECT_EQ(big.archive(1).Level, 2);
    EXPECT_GT(big.archive(1).Exp, std::int64_t{1} << 31);
}

// Experience alone does not raise a level: until the guide is complete, IsCanLevelUp() is false
// and ApplyLevelDataUpgrade() changes nothing, although the preview check already answers true.
TEST(TenantExperience, LevelUpWaitsForTheGuideAndReRollsTheRent) {
    ExpWorld w;
    w.services.guideCompleted = false;
    w.start();
    w.archive(1).Exp = 50;
    EXPECT_FALSE(w.model(1).IsCanLevelUp());
    EXPECT_TRUE(w.model(1).IsCanLevelUpPreview(0));
    w.model(1).ApplyLevelDataUpgrade();
    EXPECT_EQ(w.archive(1).Level, 0);

    w.services.guideCompleted = true;
    // Queued for the re-roll that follows the level up; 260 lies in the rent range of level 1 and
    // is a multiple of 5, so it is stored unchanged.
    w.floats = {260.0f};
    const int evaluations = w.room->evaluations;
    w.model(1).ApplyLevelDataUpgrade();
    EXPECT_EQ(w.archive(1).Level, 1);
    // Reaching level 1 costs 10, so 40 of the 50 remain.
    EXPECT_EQ(w.archive(1).Exp, 40);
    EXPECT_EQ(w.archive(1).TenantRent, 260);
    // The bounds are those of the new level, 200 to 300, with 0.1 added at the top, which shows
    // that the level data is refreshed before the rent is rolled.
    EXPECT_EQ(w.floatBounds.back(), (std::pair<float, float>{200.0f, 300.1f}));
    EXPECT_GT(w.room->evaluations, evaluations);
    EXPECT_EQ(w.sim.calls.back(), "UpdateAllSimObjectUnlockCondition");
}

// Starting from 100, adding 1500 makes 1600; paying 1000 and then 500 reaches star 2 with 100
// left. Card counts are rounded up, since part of a card cannot be used.
TEST(TenantExperience, TheCardCalculationCrossesLevelsAndRoundsCardCountsUp) {
    ExpWorld w(4);
    w.tables->TenantExpCadCashMins = 1;   // one card: 600 experience at 10/s
    w.levelInfo(TenantQualityType::D, 1).FavorExp = 1000;
    w.levelInfo(TenantQualityType::D, 2).FavorExp = 500;
    w.levelInfo(TenantQualityType::D, 3).FavorExp = 700;
    w.start();
    TenantExpOperateProcessData d(&w.model(1));
    d.UseBeforeExp = 100;
    d.CalAfterUse(1500);
    EXPECT_EQ(d.UseAfterStar, 2);
    EXPECT_EQ(d.UseAfterExp, 100);
    // Counted from the state before use: 1000 - 100 = 900. From the state after use it would be
    // 700 - 100 = 600, a single card.
    EXPECT_EQ(d.GetOneLevelUpNeedExpCardNum(), 2);   // 900 / 600
    EXPECT_EQ(d.NeedExpCardNumToMaxLevel, 4);        // 2100 / 600
    auto copy = d.Copy();
    EXPECT_EQ(copy.UseAfterExp, 100);
    // CalAfterUse() starts again from UseBeforeExp each time, so earlier results do not pile up.
    // At the top level the remainder is shown as 0 and the bar as full.
    d.CalAfterUse(1'000'000);
    EXPECT_TRUE(d.CheckIsMaxLevel());
    EXPECT_EQ(d.UseAfterExp, 0);
    EXPECT_FLOAT_EQ(d.GetUseAfterExpPercent(), 1.0f);
}

// ---- Tasks -------------------------------------------------------------------------------------------------

std::shared_ptr<TenantTaskInfo> task(std::int32_t id, TenantTaskPurpose purpose, std::vector<std::int32_t> params,
                                     std::vector<GameCurrencyNum> rewards = {}) {
    auto t = std::make_shared<TenantTaskInfo>();
    t->Id = id;
    t->TaskPurpose = purpose;
    t->IntParameterList = std::move(params);
    t->GameCurrencyReward = std::move(rewards);
    // The text key is derived from the id, so a test supplies the text of task 2 under "Task_2".
    t->DescIdt = "Task_" + std::to_string(id);
    return t;
}

// Prepares seven tenants and three tasks for country 2. Task 2 has a target low enough to reach
// and a reward of 100 cash; task 1 stays out of reach at 100; task 3 carries a single parameter,
// which is not enough for its purpose. Tests call init() themselves.
struct TaskWorld : TenantWorld {
    TaskWorld() {
        for (int id = 1; id <= 7; ++id) tenant(id);
        auto row = std::make_shared<TenantTaskData>();
        row->CountryId = 2;
        row->TaskList = {task(1, TenantTaskPurpose::UnlockTenantNum, {100}),
                         task(2, TenantTaskPurpose::SignedTenantNum, {5}, {GameCurrencyNum(GameCurrencyType::Cash, 100)}),
                         task(3, TenantTaskPurpose::SignedTenantQualityNum, {100})};
        tables->Tasks[2] = row;
        // Task rows are looked up by the sim's country, so this must match the key used for the
        // row above.
        sim.country = 2;
    }
};

// Seven obtained tenants exceed the target of 5: the model shows 5, while the archive keeps the
// real count of 7.
TEST(TenantTask, AReachedTargetShowsCappedStoresTheCountAndClaimsOnce) {
    TaskWorld w;
    w.init();
    EXPECT_TRUE(w.tm.TenantTaskList().empty());   // built at the first level entry, with the sim's country
    for (int id = 1; id <= 7; ++id) w.archive(id).IsSigned = true;
    w.tm.OnEnterLevel(201);
    ASSERT_EQ(w.tm.TenantTaskList().size(), 3u);
    // Models follow the order of TaskList, so index 1 is task 2.
    TenantTaskModel& obtained = *w.tm.TenantTaskList()[1];
    EXPECT_EQ(obtained.CurrentNumber, 5);
    EXPECT_EQ(w.tm.TenantTaskArchives().find(2)->IntParametersProgress.at(0), 7);
    EXPECT_EQ(obtained.CurrPhase, TenantTaskPhase::WaitingComplete);
    EXPECT_TRUE(w.tm.HasAnyTaskCanTakeReward());

    const auto order = [&] {
        std::vector<std::int32_t> ids;
        for (auto* m : w.tm.GetUIDisplayTaskModels()) ids.push_back(m->Id);
        return ids;
    };
    // A task whose reward is waiting comes first and a claimed one goes last; the rest keep their
    // order between them, so task 2 moves from the front to the end.
    EXPECT_EQ(order(), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_TRUE(w.tm.CompleteTask(&obtained));
    // The second claim is refused, and the wallet check that follows confirms that 100 was paid
    // only once.
    EXPECT_FALSE(w.tm.CompleteTask(&obtained));
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 100);
    EXPECT_EQ(obtained.CurrPhase, TenantTaskPhase::Complete);
    EXPECT_FALSE(w.tm.HasAnyTaskCanTakeReward());
    EXPECT_EQ(order(), (std::vector<std::int32_t>{1, 3, 2}));
}

// Four obtained tenants leave task 2 one short. Marking another as obtained has to update the
// count and the phase immediately, without entering the level again.
TEST(TenantTask, AGiftThatMarksATenantObtainedRecountsAtOnce) {
    TaskWorld w;
    w.init();
    for (int id = 1; id <= 4; ++id) w.archive(id).IsSigned = true;
    w.tm.OnEnterLevel(201);
    TenantTaskModel& obtained = *w.tm.TenantTaskList()[1];
    EXPECT_EQ(obtained.CurrPhase, TenantTaskPhase::InProgress);
    w.tm.UnlockTalentByIndex(5);
    EXPECT_EQ(obtained.CurrentNumber, 5);
    EXPECT_EQ(obtained.CurrPhase, TenantTaskPhase::WaitingComplete);
}

TEST(TenantTask, ClosedTasksReadFalseAndOpenAtThePlayerLevel) {
    TaskWorld w;
    w.tables->TenantTaskOpenLevel = 5;
    w.init();
    w.tm.OnEnterLevel(201);
    // The flag is set on purpose while tasks are closed: the getter must still answer false, so no
    // hint appears for tasks the player cannot open.
    w.tm.SetHasAnyTaskCanTakeReward(true);
    EXPECT_FALSE(w.tm.HasAnyTaskCanTakeReward());
    EXPECT_TRUE(w.tm.TenantTaskList().empty());
    // The level, and with it the country, is already known here, so opening the tasks builds the
    // list at once.
    w.account.raiseLevel(5);
    EXPECT_TRUE(w.tm.IsTenantTaskUnlock);
    EXPECT_EQ(w.tm.TenantTaskList().size(), 3u);
}

// Covers the opposite order to the previous test: the tasks open first and the level is entered
// later. Opening alone must leave the list empty, and OnEnterLevel() then has to build it.
TEST(TenantTask, TasksOpenedBeforeTheFirstLevelEntryAreBuiltForTheSimsCountry) {
    TaskWorld w;
    w.tables->TenantTaskOpenLevel = 5;
    w.init();
    w.account.raiseLevel(5);
    EXPECT_TRUE(w.tm.IsTenantTaskUnlock);
    EXPECT_TRUE(w.tm.TenantTaskList().empty());   // the country is not known yet
    w.tm.OnEnterLevel(201);
    EXPECT_EQ(w.tm.TenantTaskList().size(), 3u);
}

TEST(TenantTask, TextsAndBadParameters) {
    TaskWorld w;
    w.texts["Task_2"] = "Obtain {0}";
    w.init();
    w.tm.OnEnterLevel(201);
    EXPECT_EQ(TenantTaskModel::GetQualityDesc(0), "D");
    // Numbers outside the known qualities fall back to "D" instead of failing.
    EXPECT_EQ(TenantTaskModel::GetQualityDesc(7), "D");
    EXPECT_EQ(TenantTaskModel::GetQualityDesc(5), "SS");
    // Too few parameters give an empty text and a log entry; the other tasks must still produce
    // theirs.
    EXPECT_EQ(w.tm.TenantTaskList()[2]->GetLocalizedDesc(), "");
    EXPECT_TRUE(w.h.log().contains("任务ID 3 参数不正确"));
    EXPECT_EQ(w.tm.TenantTaskList()[1]->GetLocalizedDesc(), "Obtain 5");
}

// ---- Listings ----------------------------------------------------------------------------------------------

TenantWeightInfo weight(TenantQualityType q, std::int32_t w) {
    TenantWeightInfo i;
    i.TenantQuality = q;
    i.Weight = w;
    return i;
}

// Builds weights for a range of player levels, with the same weight for normal and special
// tenants. Only quality D is listed, so tenants of other qualities get no weight from it. The
// bonus of 5 goes to tenants below their top level.
std::shared_ptr<TenantFrameLevelWeightInfo> bracket(std::int32_t min, std::int32_t max, std::int32_t d) {
    auto b = std::make_shared<TenantFrameLevelWeightInfo>();
    b->FrameLevelMin = min;
    b->FrameLevelMax = max;
    b->RefreshWeight = {weight(TenantQualityType::D, d)};
    b->SpecialTenantRefreshWeight = {weight(TenantQualityType::D, d)};
    b->UnderLevelBonus = 5;
    return b;
}

struct ListingWorld : TenantWorld {
    // Shares the row objects with the tables, so a test can change a weight after start() and the
    // manager sees it at the next roll.
    std::map<RentType, std::shared_ptr<RentTypeInfo>> rows;
    // Creates the three rent types with equal settings: a price of 50 diamonds, a cooldown of 10
    // minutes and a fixed number of places, because the minimum equals the maximum.
    explicit ListingWorld(int tenants = 4, int places = 2) {
        for (int id = 1; id <= tenants; ++id) tenant(id);
        for (RentType t : {RentType::BasicRent, RentType::IntermediateRent, RentType::AdvancedRent}) {
            auto r = std::make_shared<RentTypeInfo>();
            r->RentType = t;
            r->Cost = GameCurrencyNum(GameCurrencyType::Diamond, 50);
            r->FreshTenantNumMin = r->FreshTenantNumMax = places;
            r->RefreshCd = 10;
            r->FrameLevelWeightData = {bracket(0, 100, 10)};
            tables->RentTypes[static_cast<int>(t)] = r;
            rows[t] = r;
        }
        ints = {};   // listing sizes: the low bound
    }
    // Kept apart from the constructor so that tests can add tenants, pools and rows before the
    // manager is built.
    void start() {
        init();
        tm.OnEnterLevel(101);
    }
    // Returns a copy, so the ids stay comparable after the listing is replaced or cleared.
    std::vector<std::int32_t> listing() { return tm.GetTenantPostByCountryId().TenantListIds; }
};

// The cooldown of 10 minutes is 600 seconds from the use of the free button. Clearing the listing
// does not shorten it, so the second free post makes nothing, while the paid one works at once.
TEST(TenantListing, TheFreeListingWaitsForItsCooldownWhileThePaidOneDoesNot) {
    ListingWorld w;
    w.start();
    EXPECT_TRUE(w.tm.CheckTenantListPostCanFreeFresh());
    w.tm.OnTenantFreePost();
    EXPECT_EQ(w.listing(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(w.tm.GetTenantPostByCountryId().AlreadySignTenantListIds, w.listing());
    EXPECT_EQ(w.tm.TenantFreePostFreshResetCdTimeLeft(), 600);
    w.tm.ClearTenantPostByCountryId();
    w.tm.OnTenantFreePost();
    EXPECT_TRUE(w.listing().empty());

    w.account.wallet[GameCurrencyType::Diamond] = 50;
    EXPECT_TRUE(w.tm.OnTenantFreeCurrencyPurchasePost());
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Diamond], 0);
    EXPECT_EQ(w.tm.GetTenantPostByCountryId().FreeBtnUseTime, w.gameNow);
    // The wallet is empty after the first purchase, so this one fails and opens the page with the
    // full price of 50.
    EXPECT_FALSE(w.tm.OnTenantFreeCurrencyPurchasePost());
    EXPECT_EQ(w.services.quickPages.back(), (std::pair<GameCurrencyType, std::int64_t>{GameCurrencyType::Diamond, 50}));

    // One second is left after 599. Well past the end the time reads 0 and never goes negative,
    // and the next free post starts a new cooldown.
    w.gameNow += 599;
    EXPECT_EQ(w.tm.TenantFreePostFreshResetCdTimeLeft(), 1);
    w.gameNow += 1000;
    EXPECT_EQ(w.tm.TenantFreePostFreshResetCdTimeLeft(), 0);
    w.tm.OnTenantFreePost();
    EXPECT_EQ(w.tm.GetTenantPostByCountryId().FreeBtnUseTime, w.gameNow);
}

TEST(TenantListing, TheFixedPoolCountsPlacesEverRolledAndItsTenantIsNotDrawnAgain) {
    ListingWorld w;
    auto pool = std::make_shared<TenantFixedPoolData>();
    auto entry = std::make_shared<FixedPoolListInfo>();
    // The entry's Id is the number of the place, counted over all rolls, and TenantId is who must
    // appear there.
    entry->Id = 3;
    entry->TenantId = 4;
    pool->FixedPoolList = {entry};
    w.tables->FixedPools[1] = pool;
    w.start();
    EXPECT_EQ(w.tm.RollTalentByCount(2, RentType::BasicRent), (std::vector<std::int32_t>{1, 2}));
    // The first roll used places 1 and 2, so this one fills 3 and 4, although the rent type
    // differs. Place 3 is fixed to tenant 4; the next is drawn from the others and gives tenant 1.
    EXPECT_EQ(w.tm.RollTalentByCount(2, RentType::IntermediateRent), (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(w.tm.TenantListArchives().find(1)->TenantRollTotalNum, 4);
    EXPECT_TRUE(w.model(4).IsSigned());
}

TEST(TenantListing, SpecialTenantsDrawsWithoutReplacementAndWaitingTenants) {
    {
        ListingWorld w;
        w.tenant(9).IsSpacialTenant = true;
        w.rows[RentType::BasicRent]->SpecialTenantWeight = 0;
        w.start();
        // With a weight of 0, a draw of 0 still brings the special tenant and a draw of 1 does
        // not, so a draw equal to the weight counts as a hit.
        w.specialDraws = {0};
        EXPECT_EQ(w.tm.RollTalentByCount(2, RentType::BasicRent), (std::vector<std::int32_t>{9, 1}));
        w.specialDraws = {1};
        EXPECT_EQ(w.tm.RollTalentByCount(2, RentType::BasicRent), (std::vector<std::int32_t>{1, 2}));
        w.rows[RentType::BasicRent]->SpecialTenantWeight = 100;
        // Tenant 9 already appeared in the first roll and can be drawn again; being obtained does
        // not remove it.
        EXPECT_EQ(w.tm.RollTalentByCount(1, RentType::BasicRent).front(), 9);
        EXPECT_TRUE(w.model(9).IsNeedShowSpecialAnime());
    }
    {
        ListingWorld w;
        w.start();
        // Four tenants cannot fill six places without repeats: each is used once, and the last two
        // places take tenants that are already in the list.
        EXPECT_EQ(w.tm.RollTalentByCount(6, RentType::BasicRent), (std::vector<std::int32_t>{1, 2, 3, 4, 1, 1}));
        w.tm.WaitToPostContent.insert(1);
        w.tm.WaitToPostContent.insert(3);
        // Waiting tenants are handed out together even though only one place was asked for, and
        // the waiting set is emptied so they are not given out twice.
        EXPECT_EQ(w.tm.RollTalentByCount(1, RentType::BasicRent), (std::vector<std::int32_t>{1, 3}));
        EXPECT_TRUE(w.tm.WaitToPostContent.empty());
    }
}

TEST(TenantListing, BracketsWeightsAndEmptyRolls) {
    ListingWorld w;
    auto& row = *w.rows[RentType::BasicRent];
    // A player level above the last range uses the last bracket, so level 99 gets the one for 10
    // to 20. The returned pointer refers into the row, which has to outlive it.
    row.FrameLevelWeightData = {bracket(0, 10, 10), bracket(10, 20, 20)};
    EXPECT_EQ(TenantManager::GetWeightWithByCountryIdAndPlayerLevel(row, 5), row.FrameLevelWeightData[0].get());
    EXPECT_EQ(TenantManager::GetWeightWithByCountryIdAndPlayerLevel(row, 99), row.FrameLevelWeightData[1].get());
    w.start();
    // Tenant 2 is at its top level and keeps the plain weight of 10; tenant 1 can still grow and
    // gets 10 + 5 = 15.
    w.archive(2).Level = w.model(2).MaxLevel;
    auto weights = w.tm.UpdateTenantWeightByRentTypeAndIsSpecialTenant(RentType::BasicRent, false);
    EXPECT_EQ(weights.at(0), (TenantWeightData{1, 15}));
    EXPECT_EQ(weights.at(1), (TenantWeightData{2, 10}));
}

// With nobody to draw, the free post must not start its cooldown, so FreeBtnUseTime stays -1, and
// the paid post must return false before taking the 50 diamonds.
TEST(TenantListing, ARollWithoutTenantsLogsAndMakesNoListingAndCostsNothing) {
    ListingWorld none(0);
    none.start();
    none.account.wallet[GameCurrencyType::Diamond] = 50;
    none.tm.OnTenantFreePost();
    EXPECT_TRUE(none.h.log().contains("【租客列表】权重列表为空，无法抽取"));
    EXPECT_EQ(none.tm.GetTenantPostByCountryId().FreeBtnUseTime, -1);
    EXPECT_FALSE(none.tm.OnTenantFreeCurrencyPurchasePost());
    EXPECT_EQ(none.account.wallet[GameCurrencyType::Diamond], 50);
}

// The advanced post rolls again while the listing holds no tenant that can still grow. Tenant 1 is
// at its top level and tenant 2 is never drawn, so the attempts run out and the last listing is
// kept.
TEST(TenantListing, AdvancedReRollsLeaveNoTraceAndOnlyTheKeptListingCounts) {
    ListingWorld w(1, 1);
    w.tenant(2, TenantQualityType::C);   // growable and free, but never weighted
    w.quality(TenantQualityType::C, 3);
    w.start();
    w.archive(1).Level = w.model(1).MaxLevel;
    w.account.wallet[GameCurrencyType::Diamond] = 50;
    // Rent draws recorded so far. Discarded attempts must not roll a rent, obtain a tenant or
    // raise the place count; only the kept listing may.
    const auto rolls = w.floatBounds.size();
    EXPECT_TRUE(w.tm.OnTenantCostCurrencyPurchasePost());
    EXPECT_EQ(w.listing(), std::vector<std::int32_t>{1});
    EXPECT_EQ(w.tm.TenantListArchives().find(1)->TenantRollTotalNum, 1);
    EXPECT_EQ(w.floatBounds.size(), rolls + 1);   // one rent roll, for the kept listing
    EXPECT_TRUE(w.h.log().contains("[OnTenantCostCurrencyPurchasePost] 多次随机租客仍无符合条件，infoLevel=0"));
}

// No listing has been rolled, so a refresh would change nothing. The paid form has to notice this
// before charging, and the ad form must neither save nor count a click.
TEST(TenantListing, GridRefreshesWithoutTenantsTakeNoPriceAndRaiseNothing) {
    ListingWorld w;
    systemConfig(w);
    w.start();
    w.account.wallet[GameCurrencyType::Diamond] = 100;
    EXPECT_FALSE(w.tm.WouldTenantListRefreshChange());
    EXPECT_FALSE(w.tm.FreshNewTenantListByPay(101));
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Diamond], 100);
    FakeZone& room = w.zone(7);
    const int saves = w.counter.saves;
    w.tm.FreshNewTenantListWithWatchAd(&room);
    EXPECT_EQ(w.counter.saves, saves);
    EXPECT_EQ(w.tm.GetTenantBtnCountArchiveByLevelId(101).GemsClickTimes, 0);
}

// ---- Handbook grid and stories -----------------------------------------------------------------------------

TEST(TenantHandbookGrid, OnlyTheCurrentCountrysEnteredLevelsGetCellsSharingOneArchive) {
    // Three levels are entered, but 201 belongs to country 2 and so gets no cells while the player
    // is in level 101. The other two get separate cell models backed by the same archive.
    TenantWorld w;
    w.tenant(1);
    w.tenant(2);
    for (auto [id, country] : {std::pair{101, 1}, {102, 1}, {201, 2}}) {
        w.simLevel(id, "Level");
        w.tables->SimLevels[id] = [&] {
            // Replaces the row with a changed copy instead of writing through the stored pointer.
            auto r = std::make_shared<SimLevelInfo>(*w.tables->SimLevels[id]);
            r->CountryId = country;
            return r;
        }();
    }
    auto grid = std::make_shared<TenantLevelGridData>();
    for (int id : {11, 12}) {
        auto cell = std::make_shared<TenantGridData>();
        cell->Id = id;
        cell->InitUnlock = id == 12;
        grid->LevelGridData.push_back(cell);
    }
    w.tables->Grids[1] = grid;
    w.sim.entered = {101, 201, 102};
    w.init();
    // The listing archive has to be in place before the level is entered, because the handbook
    // cells are built at that point.
    TenantListArchive list(1);
    list.TalentListIds = {1, 2};
    w.tm.TenantListArchives().insert_or_assign(1, list);
    w.tm.OnEnterLevel(101);
    ASSERT_NE(w.tm.GridModelsOfLevel(101), nullptr);
    ASSERT_NE(w.tm.GridModelsOfLevel(102), nullptr);
    EXPECT_EQ(w.tm.GridModelsOfLevel(201), nullptr);
    auto& cell = *w.tm.GridModelsOfLevel(101)->at(0);
    // Cell 11 has no preview conditions, and an empty list counts as met, so it waits for its
    // unlock animation.
    EXPECT_EQ(cell.GridState, GridCellState::UnlockAnimation);
    EXPECT_FALSE(w.tm.UnlockTenantGrid(*w.tm.GridModelsOfLevel(101)->at(1)));   // already unlocked
    EXPECT_TRUE(w.tm.UnlockTenantGrid(cell));
    // Unlocking the cell in level 101 is enough to open its counterpart in 102. The state is
    // calculated anew here, which reads the shared archive rather than the value kept in the
    // model.
    EXPECT_EQ(w.tm.GridModelsOfLevel(102)->at(0)->CalculateGridState(), GridCellState::Unlocked);
    EXPECT_EQ(w.tm.GetTenantGridModelByLevelId(102).size(), 2u);
}

TEST(TenantHandbookGrid, AStoryIsReadOnceAndAWatchRewardIsGrantedOnceAndFlies) {
    TenantWorld w;
    w.tenant(1).StoryList = {5};
    w.story(5, 0, true);
    auto reward = std::make_shared<CommonRewardInfo>();
    reward->GameCurrencyReward = GameCurrencyNum(GameCurrencyType::Cash, 100);
    // The reward is attached before init(), and the story row is reached through a cast because
    // the table holds it as const.
    std::const_pointer_cast<TenantStoryData>(w.tables->Stories[5])->WatchReward = reward;
    w.init();
    w.tm.OnEnterLevel(101);
    int saves = w.counter.saves;
    // The second call finds the story already read and must not save again. Reading it also leaves
    // the watch reward open, so the watch mark below is still on.
    w.tm.UnlockStoryById(&w.model(1), 5);
    w.tm.UnlockStoryById(&w.model(1), 5);
    EXPECT_EQ(w.counter.saves, saves + 1);
    EXPECT_FALSE(w.model(1).HaveNewStory());
    EXPECT_TRUE(w.tm.UpdateWatchStoryRedState());
    // Two calls, one payment: 100 cash and a single flying effect, after which the watch mark goes
    // out.
    for (int i = 0; i < 2; ++i) w.tm.UnlockWatchStoryById(&w.model(1), 5, *w.tables->Stories[5]);
    EXPECT_EQ(w.account.wallet[GameCurrencyType::Cash], 100);
    EXPECT_EQ(w.services.flies, std::vector<GameCurrencyType>{GameCurrencyType::Cash});
    EXPECT_FALSE(w.tm.UpdateWatchStoryRedState());
}

// ---- Debug page --------------------------------------------------------------------------------------------

struct DebugWorld : TenantWorld {
    FakeZone* room = nullptr;
    // The console is shared by the whole process, so it is emptied first. The debug setting must
    // be on before init(), since that is when the pages are registered.
    DebugWorld() {
        Nerith::Framework::GameConsole::Clear();
        Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = true;
        tenant(1);
        room = &zone(7);
        room->troubleIds = {3};
        init();
        tm.OnEnterLevel(101);
        sign(1, *room);
        sim.levelTenantZones = {room};
    }
    // Runs before the base world is destroyed, so the pages are removed while the objects they
    // were registered with still exist. Turning the setting off keeps later tests from registering
    // pages.
    ~DebugWorld() {
        Nerith::Framework::GameConsole::Clear();
        Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = false;
    }
    // Draws the page and then asks what that drawing contained. A press made earlier takes effect
    // during this drawing, so calling it also serves to carry out a button.
    bool shown(const char* kind, const char* label) {
        Nerith::Framework::GameConsole::Draw("租客");
        return engine::debug::DebugGui::instance().shown(kind, label);
    }
};

TEST(TenantDebugPage, PagesAreRegisteredOnlyWhileTheDebugSettingIsOn) {
    {
        // The inner scope destroys the first world, and its destructor clears the pages before the
        // second part starts.
        DebugWorld w;
        ASSERT_NE(Nerith::Framework::GameConsole::Find("租客"), nullptr);
        EXPECT_NE(Nerith::Framework::GameConsole::Find("租客总Buff"), nullptr);
    }
    TenantWorld plain;
    Nerith::Framework::GameConsole::Clear();
    Nerith::Framework::GameConsoleConfig::Instance()->IsDebug = false;
    plain.init();
    EXPECT_EQ(Nerith::Framework::GameConsole::Find("租客"), nullptr);
}

TEST(TenantDebugPage, TheHandbookButtonGoesOnceUnlockedAndTroubleHidesTheManualTrouble) {
    DebugWorld w;
    EXPECT_TRUE(w.shown("button", "解锁租客图鉴"));
    EXPECT_TRUE(w.shown("button", "手动触发故障"));
    EXPECT_TRUE(w.shown("label", "已签约的区域Id: 7"));
    engine::debug::DebugGui::instance().press("解锁租客图鉴");
    // Only carries out the press. The button may still be part of this drawing, so its absence is
    // checked in the next one.
    w.shown("button", "解锁租客图鉴");
    EXPECT_TRUE(w.tm.IsHandbookUnlocked);
    EXPECT_FALSE(w.shown("button", "解锁租客图鉴"));
    w.room->trouble = true;
    EXPECT_FALSE(w.shown("button", "手动触发故障"));
    w.room->troubleIds.clear();
    w.room->trouble = false;
    w.room->roomStatus = TenantRoomStatus::PowerOutage;
    EXPECT_FALSE(w.shown("button", "进入维修"));
}

TEST(TenantDebugPage, TheMaxLevelButtonChangesLevelsWithoutASave) {
    DebugWorld w;
    const int saves = w.counter.saves;
    // The press is only noted; the level changes when the page is drawn on the next line. No save
    // may follow, so the count taken above has to stay the same.
    engine::debug::DebugGui::instance().press("一键租客满级(只支持看租客故事的功能会影响其他游戏功能没需求最好不用)");
    Nerith::Framework::GameConsole::Draw("租客");
    EXPECT_EQ(w.archive(1).Level, w.model(1).MaxLevel);
    EXPECT_EQ(w.counter.saves, saves);
    engine::debug::DebugGui::instance().press("增加经验10000");
    Nerith::Framework::GameConsole::Draw("租客");
    EXPECT_EQ(w.archive(1).Exp, 0);   // at the top level nothing adds mood experience
}

} // namespace
} // namespace tenant_test
