/*
 * Drives the income sums, the settlement, contract production, the build queue and the level
 * progress with small hand-made zones and rows, and checks the numbers, saved values and events
 * that result. One fake stands in for the surroundings of the economy: it supplies settings and
 * factors and logs the calls made to it in order. Events are caught by recorders on the global
 * bus, which see just what is published while they exist. The contract and queue classes work
 * directly on variables owned by the test, so what would be saved can be read there without going
 * through the class.
 */
#include "tests/game/sim/SimModelFixture.h"

#include "game/sim/SimEconomy.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace simtest;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;

// Records what the economy asks of the account, the audio, the record manager and the luck drop.
struct FakeEconomy final : SimEconomyNeighbours {
    // The first number over the second is the coefficient that scales income, here 5/60. The third
    // is the build queue's base capacity.
    SimEconomyConfig config{5, 60, 2, 1};
    float employee = 0, doubleIncome = 0, tutorialMultiplier = 1;
    bool guideRunning = false;
    std::int64_t now = 1'700'000'000;
    std::vector<std::int64_t> cash;
    std::vector<std::string> calls;

    SimEconomyConfig Config() const override { return config; }
    int SettlementCd() const override { return config.UISettlementCd; }
    float EmployeeBuffFactor() const override { return employee; }
    float DoubleIncomeFactor() const override { return doubleIncome; }
    void AddCash(std::int64_t amount) override { cash.push_back(amount); }
    void PlayIncomeSound() override { calls.push_back("sound"); }
    // Only this one guide ever counts as running, so code asking about a different name gets false
    // even with the flag set.
    bool IsGuideRunning(const std::string &guide) const override { return guideRunning && guide == "文员室建造"; }
    float TutorialContractSpeedMultiplier() const override { return tutorialMultiplier; }
    std::int64_t TimeStampNow() const override { return now; }
    // Logs the transaction's number first and then runs the body at once, so calls made inside the
    // body come after it in the log and the saved values are already changed when the tested
    // method returns.
    void Transaction(ETransactionName name, const std::function<void()> &body) override {
        calls.push_back("transaction " + std::to_string(static_cast<int>(name)));
        body();
    }
    void OpenContractLuckDrop() override { calls.push_back("box"); }
    void ReportContractLuckDropGet() override { calls.push_back("analytics"); }
    void OpenBuildQueuePage() override { calls.push_back("page"); }
};

template <class E> struct Recorder {
    std::vector<E> seen;
    // Subscribes during construction, so it must stay below the list its handler fills. Events are
    // stored as copies and can be examined after the publisher has moved on.
    Nerith::Framework::ScopedSubscription token =
        EventBus::Global().Subscribe<E>([this](const E &e) { seen.push_back(e); });
    ~Recorder() { token.Dispose(); } // a token outlives its handler's object unless disposed
};

std::string TransactionCall(ETransactionName name) {
    return "transaction " + std::to_string(static_cast<int>(name));
}

struct EconomyTest : SimModelTest {
    FakeEconomy fake;
    // Points at the fixture's own fake, so a test may change a factor or the config after building
    // the tested object and the next call reads the new value.
    SimEconomyNeighbours *n = &fake;
};

// --- Income sums and formulas.

using SimIncome = EconomyTest;

TEST_F(SimIncome, LevelIncomeKeepsTheFloatOrderAndFloorsEachLevel) {
    SimIncomeStatistics income(n);
    // The base is 1000 x 5/60 = 83.33, and the 20% buff makes it 100. A double income factor of 2
    // adds another 100% beside the buff instead of multiplying the result: 83.33 x 2.2 = 183.3,
    // not 200. The bonus alone is 16.67. The cut to a whole number comes last in each case.
    income.OnUpdateTotalIncomeWithBuff(101, 0, 1000);
    income.OnUpdateCashBuff(101, 0, 20);
    EXPECT_EQ(income.GetLevelInComeWithBuff(101), 100);
    fake.doubleIncome = 2;
    EXPECT_EQ(income.GetLevelInComeWithBuff(101), 183);
    EXPECT_EQ(income.GetLevelInCome_NoBuff(101), 83);
    EXPECT_EQ(income.GetLevelInSpecialBuildingBonusIncome(101), 16);

    // Two levels of 0.6 each are floored apart.
    SimIncomeStatistics small(n);
    fake.config = {5, 5, 2, 1};
    fake.doubleIncome = 0;
    small.OnUpdateTotalIncomeWithBuff(101, 0, 1);
    small.OnUpdateTotalIncomeWithBuff(102, 0, 1);
    // A buff of -40 turns 1 into 0.6. Cut per level, both give 0; cutting the sum of 1.2 would
    // give 1.
    small.OnUpdateCashBuff(101, 0, -40);
    small.OnUpdateCashBuff(102, 0, -40);
    EXPECT_EQ(small.GetPlayerIncomeTotalWithBuff(), 0);
}

TEST_F(SimIncome, PerSecondRoundsTiesToEvenAndRewardMinutesUseTheUnbuffedRate) {
    fake.config = {2, 2, 2, 1}; // coefficient 1
    // Each sum is halved by the 2 s interval, giving 2.5, 3.5, 4.5 and 1.5. Ties go to the even
    // neighbour, so 2.5 becomes 2 and 4.5 becomes 4, where ordinary rounding up would give 3 and
    // 5.
    for (auto [sum, perSecond] : std::vector<std::pair<int, int>>{{5, 2}, {7, 4}, {9, 4}, {3, 2}}) {
        SimIncomeStatistics income(n);
        income.OnUpdateTotalIncomeWithBuff(101, 0, sum);
        EXPECT_EQ(income.GetPlayerIncomePerSecond(), perSecond) << sum;
    }
    SimIncomeStatistics income(n);
    income.OnUpdateTotalIncomeWithBuff(101, 0, 14);
    income.OnUpdateCashBuff(101, 0, 50); // not in the unbuffed rate
    EXPECT_EQ(income.GetPlayerIncomePerSecond_NoBuff(), 7);
    // Five minutes at the unbuffed 7 per second: 7 x 300 = 2,100. With the 50% buff counted, the
    // rate would be 10.5.
    EXPECT_EQ(income.EvaluateDynamicCashByRealTime(5), 2100);
    EXPECT_EQ(SimIncomeStatistics::EvaluateExtraCashAmount(), 100);
}

TEST_F(SimIncome, SumsFollowTheReportedChangesAndPublishTheZoneValues) {
    Recorder<TotalIncomeUpdateEvent> incomeEvents;
    Recorder<TotalTenantUpdateEvent> tenantEvents;
    SimIncomeStatistics income(n);
    income.OnUpdateTotalIncomeWithBuff(101, 0, 30);
    income.OnUpdateTotalIncomeWithBuff(102, 0, 12);
    // The arguments are the level, the old value and the new one, and a sum moves by their
    // difference: 30 + 12 + 10 = 52. The event carries the reported pair, 30 and 40, and not the
    // total. Tenant income has its own sum and its own event.
    income.OnUpdateTotalIncomeWithBuff(101, 30, 40);
    income.OnUpdateTotalIncomeWithBuff(101, 40, 40); // no change, no event
    income.OnUpdateTotalTenantIncome(101, 0, 30);
    EXPECT_EQ(income.TotalIncomeCacheWithBuff, 52);
    EXPECT_EQ(income.TotalTenantIncomeCache, 30);
    ASSERT_EQ(incomeEvents.seen.size(), 3u);
    EXPECT_EQ(incomeEvents.seen[2].OldValue, 30);
    EXPECT_EQ(incomeEvents.seen[2].NewValue, 40);
    EXPECT_EQ(tenantEvents.seen.size(), 1u);
    income.Clear();
    EXPECT_EQ(income.TotalIncomeCacheWithBuff, 0);
    EXPECT_EQ(income.GetPlayerIncomeTotalWithBuff(), 0);
}

TEST_F(SimIncome, IncomeTextByTypeAndAnUnknownTypeIsRefused) {
    // Equal numbers make the coefficient 1, so the sums 12 and 3 reach the text unchanged,
    // followed by the interval in seconds.
    fake.config = {5, 5, 2, 1};
    SimIncomeStatistics income(n);
    income.OnUpdateTotalIncomeWithoutBuff(101, 0, 12);
    income.OnUpdateTotalPetInCome(101, 0, 3);
    EXPECT_EQ(income.GetIncomeValueByType(IncomeType::ApartmentBasicIncome), "+12/5s");
    EXPECT_EQ(income.GetIncomeValueByType(IncomeType::PetBonusIncome), "+3/5s");
    // A value that names no income type throws instead of returning an empty or zero text.
    EXPECT_THROW(income.GetIncomeValueByType(static_cast<IncomeType>(104)), std::out_of_range);
}

TEST_F(SimIncome, FameAndPowerTotalsPublishBeforeAndAfter) {
    SimManager sim;
    Recorder<GlobalPlayerLevelUpdateEvent> fame;
    Recorder<TotalPowerGenerationUpdateEvent> generation;
    Recorder<SurplusElectricityUpdateEvent> surplus;
    // The division happens before the call, so the remainders 50 and 90 are dropped from each side
    // and the total moves from 0 to 3 - 2 = 1.
    sim.OnUpdateFameValue(250 / 100, 390 / 100);
    EXPECT_EQ(sim.TotalFameValueCache, 1);
    ASSERT_EQ(fame.seen.size(), 1u);
    EXPECT_EQ(fame.seen[0].NewValue, 1);

    // Consumption of 12 against generation of 10 reads as a surplus of 0, not -2. Raising
    // generation to 15 then gives 3, and the event reports the step from the clamped 0.
    sim.OnUpdatePowerGeneration(101, 0, 10);
    sim.OnUpdateElectricityConsumption(101, 0, 12);
    EXPECT_EQ(sim.SurplusElectricityCache(), 0);
    // Drops the events of the setup calls, so the counts below belong to the last change alone.
    generation.seen.clear();
    surplus.seen.clear();
    sim.OnUpdatePowerGeneration(101, 10, 15);
    ASSERT_EQ(generation.seen.size(), 1u);
    EXPECT_EQ(generation.seen[0].OldValue, 10);
    EXPECT_EQ(generation.seen[0].NewValue, 15);
    ASSERT_EQ(surplus.seen.size(), 1u);
    EXPECT_EQ(surplus.seen[0].OldValue, 0);
    EXPECT_EQ(surplus.seen[0].NewValue, 3);
}

// --- Settlement.

using Settlement = EconomyTest;

// Zero income is not a reason to skip the steps: the sound, the credit and the tip all happen with
// an amount of 0. Only the state decides whether the level settles.
TEST_F(Settlement, ALevelEarningNothingStillPlaysCreditsAndPublishesZero) {
    SimManager sim;
    sim.SetEconomyNeighbours(&fake);
    Recorder<TipSettlementEvent> tips;
    sim.State = SimState::Pause;
    sim.EvaluateIncome();
    EXPECT_TRUE(fake.calls.empty()) << "a paused level does not settle";
    sim.State = SimState::Running;
    sim.EvaluateIncome();
    EXPECT_EQ(fake.calls, std::vector<std::string>{"sound"});
    EXPECT_EQ(fake.cash, std::vector<std::int64_t>{0});
    ASSERT_EQ(tips.seen.size(), 1u);
    EXPECT_EQ(tips.seen[0].TotoalIncome, 0);
}

TEST_F(Settlement, TheCreditOfManyLevelsIsExactAboveTheFloatRange) {
    SimManager sim;
    sim.SetEconomyNeighbours(&fake);
    fake.config = {5, 5, 2, 1};
    // The background state settles as the running one does. With a coefficient of 1 each level's
    // amount reaches the credit unscaled.
    sim.State = SimState::Background;
    // Three levels of 5,592,406 each: 16,777,218 in all, which a float would round to 16,777,216.
    for (int level : {101, 102, 103})
        sim.OnUpdateTotalIncomeWithBuff(level, 0, 5'592'406);
    Recorder<TipSettlementEvent> tips;
    sim.EvaluateIncome();
    EXPECT_EQ(fake.cash, std::vector<std::int64_t>{16'777'218});
    ASSERT_EQ(tips.seen.size(), 1u);
    EXPECT_EQ(tips.seen[0].TotoalIncome, 16'777'218);
    sim.SetEconomyNeighbours(nullptr);
}

// --- Contracts.

using Contracts = EconomyTest;

// The gain is speed times time, 0.5 x 0.4 = 0.2 a tick. The first tick lifts 2.8 to the capacity
// of 3 and completes a whole contract, which gives the event; the second finds no room and
// publishes nothing.
TEST_F(Contracts, GainStopsAtCapacityAndPublishesOnEachWholeContract) {
    auto &clerk = Zone(1010, DevZoneType::SimpleRoom, {ZoneLevel({})});
    clerk.TotalContractProductionSpeed = 0.5f;
    clerk.TotalContractCapacity = 3;
    std::map<int, float> cache{{1010, 2.8f}};
    std::int64_t stamp = 0;
    SimContracts contracts(n, cache, stamp);
    Recorder<OnContractNumChangedEvent> changes;
    contracts.Tick({&clerk}, 0.4f);
    EXPECT_FLOAT_EQ(contracts.GetContractNum(1010), 3.0f);
    contracts.Tick({&clerk}, 0.4f);
    EXPECT_FLOAT_EQ(contracts.GetContractNum(1010), 3.0f);
    EXPECT_EQ(changes.seen.size(), 1u);

    // A zone never stamped starts at 0 and gets its entry on the first gain; an unbuilt one gains nothing.
    auto &fresh = Zone(1011, DevZoneType::SimpleRoom, {ZoneLevel({})});
    fresh.TotalContractProductionSpeed = 0.5f;
    fresh.TotalContractCapacity = 3;
    // The last argument leaves this zone unbuilt. It has the same speed and capacity as the fresh
    // one, so being unbuilt is what keeps it out of the cache.
    auto &unbuilt = Zone(1012, DevZoneType::SimpleRoom, {ZoneLevel({})}, false);
    unbuilt.TotalContractProductionSpeed = 0.5f;
    unbuilt.TotalContractCapacity = 3;
    contracts.Tick({&fresh, &unbuilt}, 0.2f);
    EXPECT_FLOAT_EQ(cache.at(1011), 0.1f);
    EXPECT_EQ(cache.count(1012), 0u);
}

TEST_F(Contracts, CollectTakesOneWholeContractAndOpensOneBox) {
    // Zone 1 is just short of a whole contract, zone 2 has one and a fraction, and zone 3 has no
    // entry at all. Both refusals return before any transaction is opened. A collection takes
    // exactly 1 and keeps the 0.2 already produced.
    std::map<int, float> cache{{1, 0.99f}, {2, 1.2f}};
    std::int64_t stamp = 0;
    SimContracts contracts(n, cache, stamp);
    EXPECT_FALSE(contracts.HasContractToCollect(1));
    EXPECT_FALSE(contracts.CollectContract(1));
    EXPECT_FALSE(contracts.CollectContract(3));
    EXPECT_TRUE(fake.calls.empty());
    Recorder<OnContractNumChangedEvent> changes;
    EXPECT_TRUE(contracts.CollectContract(2));
    EXPECT_NEAR(cache.at(2), 0.2f, 1e-5);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{TransactionCall(ETransactionName::CollectBuildingContract), "box",
                                                    "analytics"}));
    EXPECT_EQ(changes.seen.size(), 1u);
}

TEST_F(Contracts, TheCacheIsStampedEveryTwoSecondsAndAtOnceOnEntry) {
    std::map<int, float> cache;
    std::int64_t stamp = 0;
    SimContracts contracts(n, cache, stamp);
    const auto stampCall = TransactionCall(ETransactionName::UpdateBuildingContractCache);
    // Two ticks reach 0.6 s, and the five after them 2.1 s, so the seventh is the first to pass
    // two seconds. The zone list is empty, which shows that the stamp does not depend on any
    // production.
    contracts.Tick({}, 0.3f);
    contracts.Tick({}, 0.3f);
    EXPECT_TRUE(fake.calls.empty());
    for (int i = 0; i < 5; ++i)
        contracts.Tick({}, 0.3f);
    EXPECT_EQ(fake.calls, std::vector<std::string>{stampCall});
    EXPECT_EQ(stamp, fake.now);
    fake.calls.clear();
    // Entering a level makes the next tick due whatever its length, here 0.01 s, instead of
    // waiting for another two seconds.
    contracts.OnEnterLevel();
    contracts.Tick({}, 0.01f);
    EXPECT_EQ(fake.calls, std::vector<std::string>{stampCall});
}

TEST_F(Contracts, TheTutorialMultiplierStopsAtTheFirstWholeContract) {
    auto &clerk = Zone(1010, DevZoneType::SimpleRoom, {ZoneLevel({})});
    clerk.TotalContractProductionSpeed = 0.1f;
    clerk.TotalContractCapacity = 5;
    std::map<int, float> cache;
    std::int64_t stamp = 0;
    SimContracts contracts(n, cache, stamp);
    // While the guide runs, the gain is 0.1 x 10 x 0.5 = 0.5 a tick. The second tick completes a
    // contract and switches the multiplier off, so the third adds the plain 0.05 although the
    // guide is still reported as running.
    fake.guideRunning = true;
    fake.tutorialMultiplier = 10;
    contracts.Tick({&clerk}, 0.5f);
    EXPECT_FLOAT_EQ(cache.at(1010), 0.5f);
    contracts.Tick({&clerk}, 0.5f);
    EXPECT_FLOAT_EQ(cache.at(1010), 1.0f);
    EXPECT_FALSE(contracts.TutorialGainEnabled());
    contracts.Tick({&clerk}, 0.5f);
    EXPECT_FLOAT_EQ(cache.at(1010), 1.05f);
}

// --- Build queue.

using BuildQueue = EconomyTest;

TEST_F(BuildQueue, AFullQueueRefusesAndOnlyAFullToFreeCompletionAnnounces) {
    fake.config.BuildQueueBaseCapacity = 1;
    int expanded = 0;
    SimBuildQueue queue(n, expanded);
    queue.Init();
    auto &a = Zone(1, DevZoneType::SimpleRoom, {ZoneLevel({})});
    a.CurrentState = DevZoneState::Upgrading;
    std::vector<DevZoneModel *> zones{&a};
    Recorder<BuildQueueFullEvent> full;
    Recorder<BuildQueueAvailableEvent> available;
    // The flag chooses whether a refusal is announced. With false the answer is silent; with true
    // the full event is published and the queue page opened. The answer itself is the same.
    EXPECT_FALSE(queue.CanStartBuildOrUpgrade(zones, false));
    EXPECT_TRUE(full.seen.empty());
    EXPECT_FALSE(queue.CanStartBuildOrUpgrade(zones, true));
    ASSERT_EQ(full.seen.size(), 1u);
    EXPECT_EQ(full.seen[0].CurrentCount, 1);
    EXPECT_EQ(full.seen[0].Capacity, 1);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"page"});
    a.CurrentState = DevZoneState::Operational;
    // Room is announced by comparing the present state with what the previous check found. The
    // refusals above do not count as such a check, so finishing the only job here goes
    // unannounced.
    queue.CheckBuildQueueStateChange(zones);
    EXPECT_TRUE(available.seen.empty()) << "the last check had not found the queue full";

    // Three building past the queue: only the completion that frees a slot announces it.
    auto &b = Zone(2, DevZoneType::SimpleRoom, {ZoneLevel({})});
    auto &c = Zone(3, DevZoneType::SimpleRoom, {ZoneLevel({})});
    zones = {&a, &b, &c};
    for (auto *z : zones)
        z->CurrentState = DevZoneState::UnderConstruction;
    for (auto *z : zones) {
        // With a capacity of 1, finishing the first leaves two building and the second leaves one,
        // so the queue is still full both times. The third leaves none, and that step from full to
        // free gives the single event.
        z->CurrentState = DevZoneState::Operational;
        queue.CheckBuildQueueStateChange(zones);
    }
    ASSERT_EQ(available.seen.size(), 1u);
    EXPECT_EQ(available.seen[0].CurrentCount, 0);
    EXPECT_EQ(available.seen[0].Capacity, 1);
    EXPECT_EQ(SimBuildQueue::GetUpgradingDevZones(zones).size(), 0u);
}

TEST_F(BuildQueue, ExpandingSavesAndAnnouncesRoomOnlyWhenItWasFull) {
    fake.config.BuildQueueBaseCapacity = 1;
    int expanded = 0;
    SimBuildQueue queue(n, expanded);
    auto &a = Zone(1, DevZoneType::SimpleRoom, {ZoneLevel({})});
    a.CurrentState = DevZoneState::Upgrading;
    std::vector<DevZoneModel *> zones{&a};
    Recorder<BuildQueueCapacityChangedEvent> changed;
    Recorder<BuildQueueAvailableEvent> available;
    // Capacity is the base plus the saved expansion. One job fills a capacity of 1, so growing to
    // 2 opens a slot and gives both events; the later growth to 4 starts from a queue with room
    // and gives just the capacity change.
    EXPECT_TRUE(queue.ExpandQueueCapacityBy(zones, 1));
    ASSERT_EQ(changed.seen.size(), 1u);
    EXPECT_EQ(changed.seen[0].OldCapacity, 1);
    EXPECT_EQ(changed.seen[0].NewCapacity, 2);
    EXPECT_EQ(changed.seen[0].CurrentCount, 1);
    ASSERT_EQ(available.seen.size(), 1u);
    EXPECT_EQ(available.seen[0].CurrentCount, 1);
    EXPECT_EQ(available.seen[0].Capacity, 2);
    EXPECT_EQ(fake.calls, std::vector<std::string>{TransactionCall(ETransactionName::BuildQueueCapacityExpand)});

    EXPECT_TRUE(queue.ExpandQueueCapacityBy(zones, 2)); // not full: only the change
    EXPECT_EQ(changed.seen.size(), 2u);
    EXPECT_EQ(available.seen.size(), 1u);
    EXPECT_EQ(expanded, 3);

    fake.calls.clear();
    // An expansion of 0 is refused before the transaction, so nothing is written or announced and
    // the saved 3 stays.
    EXPECT_FALSE(queue.ExpandQueueCapacityBy(zones, 0));
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(expanded, 3);
}

TEST_F(BuildQueue, ANegativeSavedExpansionIsRepairedAtStart) {
    int expanded = -4;
    SimBuildQueue queue(n, expanded);
    // Init resets the negative expansion in the caller's own variable. Left at -4, it would take
    // the base of 2 down to a capacity of -2.
    queue.Init();
    EXPECT_EQ(expanded, 0);
    EXPECT_EQ(queue.BuildQueueCapacity(), 2);
}

} // namespace

namespace {

using namespace simtest;

TEST_F(Settlement, RunsOnlyOnceTheCountPassesTheIntervalAndRestartsFromZero) {
    SimSettlementTimer timer;
    int settledOn = 0;
    // 0.25 is exact in binary, so frame 20 lands on precisely 5 and tests the boundary itself.
    // Frame 21 reaches 5.25 and settles, and the extra 0.25 is dropped, not carried into the next
    // interval.
    for (int frame = 1; frame <= 21 && !settledOn; ++frame)
        if (timer.Advance(0.25f, 5))
            settledOn = frame;
    EXPECT_EQ(settledOn, 21) << "a count of exactly 5 is not past 5";
    EXPECT_EQ(timer.InComeCd, 0.0f);
    EXPECT_FALSE(timer.Advance(0.25f, 5));
    EXPECT_FLOAT_EQ(timer.InComeCd, 0.25f);
}

// --- Level progress.

struct LevelProgress : SimModelTest {
    // The saved levels. An id with no entry falls back to its row: a zone counts only if it is
    // built from the start, and a facility counts at its default level.
    std::map<int, DevZoneArchive> zoneArchives;
    std::map<int, FacilityArchive> facilityArchives;
    // The lookup maps hold plain pointers into the rows owned by the vectors below. Each row has
    // its own allocation, so the pointers stay good when a vector grows.
    std::map<int, const DevZoneUpgradeInfo *> zoneUpgrades;
    std::map<int, const FacilityUpgradeInfo *> facilityRows;
    std::vector<std::unique_ptr<DevZoneInfo>> zoneRows;
    std::vector<std::unique_ptr<DevZoneUpgradeInfo>> zoneUpgradeRows;
    std::vector<std::unique_ptr<FacilityInfo>> facilityInfoRows;
    std::vector<std::unique_ptr<FacilityUpgradeInfo>> facilityUpgradeRows;

    // Returns a pointer into the map itself, or null for an unknown id. It stays valid while other
    // entries are added, but not once its own entry is erased.
    template <class M, class V> static const V *Find(const M &map, int id) {
        auto it = map.find(id);
        return it == map.end() ? nullptr : &it->second;
    }
    SimLevelProgressSource Source() {
        // The four lookups are the zone's upgrade row, the facility's upgrade row, the zone's
        // archive and the facility's archive. They read the fixture's maps when called, so they
        // must not be used after the fixture is gone.
        return {[this](int id) { auto it = zoneUpgrades.find(id); return it == zoneUpgrades.end() ? nullptr : it->second; },
                [this](int id) { auto it = facilityRows.find(id); return it == facilityRows.end() ? nullptr : it->second; },
                [this](int id) { return Find<decltype(zoneArchives), DevZoneArchive>(zoneArchives, id); },
                [this](int id) { return Find<decltype(facilityArchives), FacilityArchive>(facilityArchives, id); }};
    }
    // A zone of the given level whose level rows give these player-level hundredths.
    const DevZoneInfo &ZoneRow(int id, int level, std::vector<int> hundredths, bool initBuilt) {
        auto info = std::make_unique<DevZoneInfo>();
        info->Id = id;
        info->Level = level;
        info->InitBuilt = initBuilt;
        auto upgrade = std::make_unique<DevZoneUpgradeInfo>();
        upgrade->Id = id;
        for (int h : hundredths)
            upgrade->LevelData.push_back(ZoneLevel({Buff<BuffInfo_PlayerLevel>(h), Buff<BuffInfo_Tip>(7)}));
        // The raw pointer is taken before the owner is moved into its vector. The move passes on
        // ownership and leaves the row at the same address.
        zoneUpgrades[id] = upgrade.get();
        zoneRows.push_back(std::move(info));
        zoneUpgradeRows.push_back(std::move(upgrade));
        return *zoneRows.back();
    }
    const FacilityInfo &FacilityRow(int id, const DevZoneInfo &zone, int defaultLevel, std::vector<int> hundredths) {
        auto info = std::make_unique<FacilityInfo>();
        info->Id = id;
        info->DevZone = zone.Id;
        info->DevZone_Ref = &zone;
        info->DefaultLevel = defaultLevel;
        auto upgrade = std::make_unique<FacilityUpgradeInfo>();
        upgrade->Id = id;
        // Links the upgrade row back to its facility, which in turn refers to its zone. The
        // level-up count follows this chain to learn which level an upgrade row belongs to, so
        // both links must be set.
        upgrade->Id_Ref = info.get();
        for (int h : hundredths)
            upgrade->LevelData.push_back(FacilityLevel({Buff<BuffInfo_PlayerLevel>(h)}));
        facilityRows[id] = upgrade.get();
        facilityInfoRows.push_back(std::move(info));
        facilityUpgradeRows.push_back(std::move(upgrade));
        return *facilityInfoRows.back();
    }
};

TEST_F(LevelProgress, LevelUpsCountTheRowsAboveTheDefaultAndTheArchivedLevel) {
    const auto &zone = ZoneRow(1, 101, {0}, true);
    const auto &archived = FacilityRow(11, zone, 1, std::vector<int>(10, 0));
    const auto &fresh = FacilityRow(12, zone, 1, std::vector<int>(10, 0));
    const auto &otherLevel = FacilityRow(13, ZoneRow(2, 999, {0}, true), 1, {0, 0});
    facilityArchives[11].Level = 4;
    SimLevelProgress progress;
    // Ten rows from a default level of 1 leave nine level-ups per facility, 18 for the two. The
    // archived level 4 means three are done and the fresh facility adds none. The third facility
    // sits in a zone of level 999, which is not among the requested levels, so it adds nothing to
    // either number.
    progress.LevelUpCountInit({101, 102}, {facilityRows[archived.Id], facilityRows[fresh.Id], facilityRows[otherLevel.Id]},
                              Source());
    const auto &model = progress.LevelUpCountModels().at(101);
    EXPECT_EQ(model.MaxLevelUpTimes, 18);
    EXPECT_EQ(model.CurrentLevelUpTimes, 3);
    EXPECT_FLOAT_EQ(progress.GetLevelUpPercentage(101), 3.0f / 18.0f);
    progress.AddLevelUpCount(101, 1);
    progress.AddLevelUpCount(555, 1); // no model: ignored
    EXPECT_EQ(progress.LevelUpCountModels().at(101).CurrentLevelUpTimes, 4);
    EXPECT_EQ(progress.GetLevelUpPercentage(102), 0.0f) << "a level without level-ups reads 0";
    EXPECT_EQ(progress.GetLevelUpPercentage(555), 0.0f);
}

TEST_F(LevelProgress, PlayerLevelDropsEachZonesRemainderAndSkipsUnbuiltZones) {
    const auto &a = ZoneRow(1, 101, {150}, true);
    const auto &b = ZoneRow(2, 101, {100, 250}, false);
    // At saved level 2 this zone uses its second row alone: 250 hundredths give 2. The rows are
    // not added up, which would give 350 and so 3.
    zoneArchives[2].Level = 2;
    const auto &unbuilt = ZoneRow(3, 101, {500}, false);
    FacilityRow(31, unbuilt, 1, {100}); // a facility still counts at its default level
    SimLevelProgress progress;
    SimLevelProgress::FacilitiesByZone facilities{{3, {facilityInfoRows.back().get()}}};
    progress.InitSimPlayerLevelPart({101, 102}, {{101, {&a, &b, &unbuilt}}}, facilities, Source());
    EXPECT_EQ(SimLevelProgress::GetDevZonePlayerLevel(unbuilt, Source()), 0);
    // Each part is divided by 100 before the sum: 150 gives 1, 250 gives 2, the unbuilt zone
    // nothing and its facility 1. Adding the hundredths first would give 500 and a level of 5.
    EXPECT_EQ(progress.GetTargetSimPlayerLevel(101), 1 + 2 + 1);
    EXPECT_EQ(progress.GetTargetSimPlayerLevel(102), 0);
    EXPECT_FALSE(progress.ChangePlayerLevelScore(102, 1)) << "a level without zones has no entry";
    EXPECT_TRUE(progress.ChangePlayerLevelScore(101, 2));
    EXPECT_EQ(progress.GetTargetSimPlayerLevel(101), 6);
}

TEST_F(LevelProgress, AFameChangeWhileEnteringALevelPublishesNothing) {
    SimManager sim;
    int events = 0;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<SimPlayerLevelChangeEvent>(
        [&](SimPlayerLevelChangeEvent &) { ++events; });
    // Two separate reasons keep the event away: the first change arrives while the level is being
    // entered, the second while it runs but has no cached score. The level still reads 0
    // afterwards, so neither call created an entry.
    sim.State = SimState::EntryLevel;
    sim.ChangePlayerLevelScore(1);
    sim.State = SimState::Running;
    sim.ChangePlayerLevelScore(1); // no cache entry for the level either
    EXPECT_EQ(events, 0);
    EXPECT_EQ(sim.GetTargetSimPlayerLevel(sim.TargetLevelId()), 0);
}

} // namespace
