// Time away and offline earnings on an injected game clock: the sample level is entered with a recording
// scene loader and the offline neighbours are a recording fake with a config of each test's own.
#include "cfg/rows/DevZoneInfo.h"
#include "engine/core/Time.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using AppLogic::DevZoneModel;
using AppLogic::SimOfflineConfig;
using AppLogic::TroubleType;
using Nerith::Framework::AppTimeUtil;
using namespace Nerith::Framework::RecordHelper;
using TenantBuffType = cfg::Hearthold::TenantBuffType;

// A whole number of seconds far below 2^53, so sums and differences with it are exact in a double
// and the tests can compare stamps for equality.
constexpr double kNow = 1773100800 + 12 * 3600; // noon UTC

// The coroutines return true without waiting for anything, so entering a level needs no scene
// files.
struct Loader final : AppLogic::SimSceneLoader {
    engine::Task<bool> LoadPackage(std::string) override { co_return true; }
    void ReleasePackage(const std::string &) override {}
    engine::Task<bool> LoadScene(std::string) override { co_return true; }
    engine::Task<bool> UnloadScene(std::string) override { co_return true; }
};

// Keeps the amount together with whether a transaction was open at the moment of the credit, which
// could not be told afterwards.
struct Payment {
    std::int64_t amount;
    bool inTransaction;
};

// Stands in for the neighbours the sim calls while settling time away. Answers come from fields a
// test can change at any point, and calls are counted or kept in order for the checks.
struct FakeOffline final : AppLogic::SimOfflineNeighbours {
    SimOfflineConfig config;
    float employeeSeconds = 0;
    double buffEnd = 0;
    bool activity = false;
    int queued = 0, completed = 0, closed = 0;
    std::vector<Payment> payments;
    std::vector<std::int64_t> paidReports, production;
    std::map<int, std::int64_t> tenantSteps;
    // True just while the body of a transaction runs; AddOfflineCash copies it into the payment.
    bool inTransaction = false;
    std::vector<ETransactionName> transactions;

    // An absence must reach 60 s to count, one hour is paid without buffs, and 43200 s, or 12
    // hours, is the most any buffs can raise that to. Tenants gain half a step per second away.
    FakeOffline() {
        config.OfflineTriggertime = 60;
        config.OfflineEarningsBaseMaxTime = 3600;
        config.OfflineEarningsMaxTime = 43200;
        config.OfflineB1 = 1;
        config.TenantOfflineExpRate = 0.5f;
    }
    SimOfflineConfig Config() const override { return config; }
    float TenantOfflineExpRate() const override { return config.TenantOfflineExpRate; }
    float EmployeeOfflineMaxTime() const override { return employeeSeconds; }
    bool IsNoAds() const override { return false; }
    double DoubleIncomeEndTime() const override { return buffEnd; }
    bool IsInActivityState() const override { return activity; }
    void QueueOfflineEarningEvent() override { ++queued; }
    void CompleteOfflineEarningEvent() override { ++completed; }
    void CloseOfflineEarningsPage() override { ++closed; }
    void AddOfflineCash(std::int64_t amount) override { payments.push_back({amount, inTransaction}); }
    void OnOfflineCashPaid(std::int64_t amount, engine::Transform *) override { paidReports.push_back(amount); }
    void OfflineProduction(std::int64_t seconds) override { production.push_back(seconds); }
    // Adds up instead of overwriting, so a tenant credited twice would show a doubled figure.
    void ApplyTenantOfflineMoodExp(int tenantId, std::int64_t steps, double) override {
        tenantSteps[tenantId] += steps;
    }
    // Runs the body at once, so by the time this returns the payment has been recorded with the
    // flag set.
    void Transaction(ETransactionName name, const std::function<void()> &body) override {
        transactions.push_back(name);
        inTransaction = true;
        body();
        inTransaction = false;
    }
};

// Every tenant is signed to its zone.
struct SignedTenant final : AppLogic::SimTenantView {
    bool IsSignedDevZone() const override { return true; }
    int TenantRent() const override { return 0; }
    int TenantRentNoBuff() const override { return 0; }
    int MoodIncomeBuff() const override { return 0; }
    bool IsMoodSatisfied() const override { return true; }
    bool LeaseExpired() const override { return false; }
    bool HaveNewStoryUnlock() const override { return false; }
    bool IsCanLevelUp() const override { return false; }
    std::int64_t SignTime() const override { return 0; }
    bool IsRoomReqProtestTroubleAlready() const override { return false; }
    void ApplyTenantMoodExp(std::int64_t) override {}
};
// Hands out the same signed tenant for whatever id is asked. It is mutable because the const
// getter returns a pointer that allows changes.
struct Tenants final : AppLogic::SimTenantsView {
    std::map<TenantBuffType, int> buffs;
    mutable SignedTenant tenant;
    // A buff that was never set counts as 0.
    int GetTenantBuffValue(TenantBuffType type) const override { return buffs.count(type) ? buffs.at(type) : 0; }
    AppLogic::SimTenantView *GetTenantModelById(int) const override { return &tenant; }
};

struct OfflineEarnings : testing::Test {
    // The order matters. Tables left from an earlier test go first, the loader is in place before
    // Init needs it, and the sim is registered as a record handler before Load so that loading
    // reaches it. The fakes and the clock are set once Init has finished.
    OfflineEarnings() {
        cfg::TableManager::Unload();
        engine::time().timeScale = 1;
        sim.SetSceneLoader(&loader);
        RecordManager::SetConfig(RecordConfig{});
        RecordManager::AddRecorderHandler(&sim);
        RecordManager::Load();
        auto task = sim.Init();
        EXPECT_TRUE(h.stepUntil([&] { return task.isDone(); }, 120));
        sim.SetOfflineNeighbours(&offline);
        sim.SetTenants(&tenants);
        At(kNow);
    }
    // The time scale is global and one test sets it to 0, so it is put back for the tests that
    // follow. Waiting for the writes keeps a record write from running on past its test.
    ~OfflineEarnings() override {
        sim.SetOfflineNeighbours(nullptr);
        sim.SetTenants(nullptr);
        engine::time().timeScale = 1;
        RecordManager::WaitForPendingWrites();
        cfg::TableManager::Unload();
    }
    static void At(double unixSeconds) { AppTimeUtil::SetTimeStartUp(unixSeconds); }
    // A return after `seconds` away, as the resume steps run it.
    void ReturnAfter(double seconds) {
        // Moves the last stamp back instead of the clock forward, so it fits tests whose clock
        // stands at kNow. The update adds the gap to GlobalOfflineTime, and the trigger must come
        // second because it judges that sum. Calls add up unless the sum is cleared between them.
        sim.GlobalLastUpdateAppNow = kNow - seconds;
        sim.UpdateGlobalOfflineTime();
        sim.TryTriggerGlobalSimOfflineEarning();
    }
    // Keeps the base and drops the counted, real and maximum times the query also fills in.
    std::int64_t Base() const {
        std::int64_t base = 0;
        double counted = 0, real = 0, max = 0;
        sim.GetGlobalSimOfflineEarningsInfo(base, counted, real, max);
        return base;
    }

    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    Loader loader;
    FakeOffline offline;
    Tenants tenants;
    AppLogic::SimManager sim;
};

TEST_F(OfflineEarnings, ThirtySecondsBelowTheTriggerClearTheTimeAndQueueNothing) {
    ReturnAfter(30);
    // 30 s is under the 60 s trigger, so the sum is thrown away. The stamp still moves up to now,
    // so these seconds cannot be counted again by a later return.
    EXPECT_EQ(sim.GlobalOfflineTime, 0);
    EXPECT_EQ(sim.GlobalLastUpdateAppNow, kNow);
    EXPECT_FALSE(sim.isNeedShowOffline());
    EXPECT_EQ(offline.queued, 0);
}

TEST_F(OfflineEarnings, TwoHoursCountTheCapAndTheBuffOnlyForThePartOfTheAbsenceItCovered) {
    // buffEnd is a point in time, doubled the number of paid seconds that earn twice.
    struct Case {
        const char *name;
        double buffEnd;
        double doubled;
    };
    // The absence starts at kNow - 7200 and one hour of it is paid. A buff that ended 1800 s in
    // doubles 1800 s; one that outlasts the return covers all 7200 s, of which the paid 3600 can
    // be doubled.
    const Case cases[] = {
        {"no buff", 0, 0},
        {"ends 10 h after the return", kNow + 36000, 3600},
        {"ended 30 min into the absence", kNow - 7200 + 1800, 1800},
        {"ended before the absence", kNow - 3 * 3600, 0},
    };
    std::map<double, std::int64_t> bases;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the absences of the cases would add up: 7200, then 14400 and so on.
        sim.GlobalOfflineTime = 0;
        offline.buffEnd = c.buffEnd;
        ReturnAfter(7200);
        std::int64_t base = 0;
        double counted = 0, real = 0, max = 0;
        sim.GetGlobalSimOfflineEarningsInfo(base, counted, real, max);
        EXPECT_EQ(counted, 3600);
        EXPECT_EQ(real, 7200);
        EXPECT_EQ(max, 3600);
        // The raw overlap can be longer than the paid time, hence the cut to counted before
        // comparing.
        EXPECT_EQ(std::min(sim.realDoubleIncomeOfflineTime, counted), c.doubled);
        bases[c.doubled] = base;
    }
    // With a base of zero the two ratios below would hold without showing anything.
    ASSERT_GT(bases[0], 0);
    // Income follows paid plus doubled seconds: (3600 + 3600) / 3600 = 2 and (3600 + 1800) / 3600
    // = 1.5. The margin of 1 allows for rounding to whole amounts.
    EXPECT_NEAR(static_cast<double>(bases[3600]), 2.0 * static_cast<double>(bases[0]), 1.0);
    EXPECT_NEAR(static_cast<double>(bases[1800]), 1.5 * static_cast<double>(bases[0]), 1.0);
    EXPECT_EQ(offline.queued, 4);
}

TEST_F(OfflineEarnings, ADayOfNoRealLengthPaysWhatTheFormulaReducesTo) {
    engine::time().timeScale = 0; // a paused clock: one sim day never ends
    const int perSecond = sim.Income().GetPlayerIncomePerSecond();
    ASSERT_GT(perSecond, 0);
    // 600 s lies above the 60 s trigger and below the 3600 s cap, so all of it is paid, at one
    // times the income per second.
    ReturnAfter(600);
    EXPECT_EQ(Base(), 600 * perSecond);
}

TEST_F(OfflineEarnings, TheCapAddsTheManagersAndTheTenantsMinutesUpToTheMaximum) {
    // The fraction of a second is dropped, and the tenants' 10 counts as minutes: 3600 + 7200 +
    // 600 = 11400.
    offline.employeeSeconds = 7200.9f;
    tenants.buffs[TenantBuffType::OfflineTime] = 10;
    EXPECT_EQ(sim.GetMaxOfflineTime(), 3600 + 7200 + 600);
    // The same 11400 now exceeds the maximum, which wins.
    offline.config.OfflineEarningsMaxTime = 5000;
    EXPECT_EQ(sim.GetMaxOfflineTime(), 5000);
}

// Kept on purpose: setting the device clock back, playing on and setting it forward again counts that time
// away once more, as the stamps are made to; what it can ever pay is the cap, whatever the jump.
TEST_F(OfflineEarnings, AClockSetBackPlayedOnAndSetForwardPaysNoMoreThanTheCap) {
    // Once with no managers and once with far more time than could be granted, to hit both the
    // plain cap and the configured maximum.
    for (float managers : {0.f, 1e9f}) {
        SCOPED_TRACE(managers);
        offline.employeeSeconds = managers;
        sim.GlobalOfflineTime = 0;
        At(kNow);
        sim.Update_OfflineEarningsTick();
        At(kNow - 3 * 86400.0);
        sim.UpdateGlobalOfflineTime(); // skipped while the stamp is later than now
        EXPECT_EQ(sim.GlobalOfflineTime, 0);
        // This stamp is what makes the jump count: it now reads three days before kNow, so the
        // next update finds 3 * 86400 = 259200 s away.
        sim.Update_OfflineEarningsTick(); // playing stamps the earlier time
        At(kNow);
        sim.UpdateGlobalOfflineTime();
        std::int64_t base = 0;
        double counted = 0, real = 0, max = 0;
        sim.GetGlobalSimOfflineEarningsInfo(base, counted, real, max);
        EXPECT_EQ(real, 3 * 86400.0);
        EXPECT_EQ(max, managers > 0 ? 43200 : 3600) << "the configured maximum bounds every buff";
        EXPECT_EQ(counted, max);
    }
}

TEST_F(OfflineEarnings, APaymentCreditsTheBaseTimesTheMultiplierExactlyInOneTransaction) {
    sim.GlobalOfflineTime = 7200;
    // Queues the event first, so that the settlement has one to complete.
    sim.TryTriggerGlobalSimOfflineEarning();
    // Replaces the computed base with a round number, which makes the payment 1000 * 3 whatever
    // the level earns.
    sim.SetBaseOfflineEarningsForTests(1000);
    sim.SettlementOfflineEarnings(3);
    ASSERT_EQ(offline.payments.size(), 1u);
    EXPECT_EQ(offline.payments[0].amount, 3000);
    EXPECT_TRUE(offline.payments[0].inTransaction);
    EXPECT_EQ(offline.transactions, std::vector<ETransactionName>{ETransactionName::OfflineEarnings});
    EXPECT_EQ(sim.GlobalOfflineTime, 0);
    EXPECT_EQ(offline.completed, 1);
    EXPECT_EQ(offline.paidReports, std::vector<std::int64_t>{3000});
    EXPECT_EQ(offline.closed, 1);

    // Amounts past a float's precision stay whole; past the range they stop at its top; a multiplier below 1
    // still pays the base.
    const std::pair<std::int64_t, int> exact[] = {
        {123456789, 1}, {std::numeric_limits<std::int64_t>::max() / 2 + 1, 3}, {500, 0}};
    // 123456789 does not fit a float exactly and would come back as 123456792. The second base is
    // 2^62, and three times that is past the top of the type. The multiplier 0 is raised to 1, so
    // 500 is paid.
    for (auto [base, m] : exact) {
        sim.SetBaseOfflineEarningsForTests(base);
        sim.SettlementOfflineEarnings(m);
    }
    // The payment of 3000 from above is still entry 0, so the three new ones start at 1.
    ASSERT_EQ(offline.payments.size(), 4u);
    EXPECT_EQ(offline.payments[1].amount, 123456789);
    EXPECT_EQ(offline.payments[2].amount, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(offline.payments[3].amount, 500);
}

TEST_F(OfflineEarnings, ABaseOfZeroOnlyClosesThePage) {
    sim.GlobalOfflineTime = 7200;
    sim.SetBaseOfflineEarningsForTests(0);
    // The settlement leaves before it opens a transaction, and the time away stays on the books at
    // 7200 instead of being used up for nothing.
    sim.SettlementOfflineEarnings(2);
    EXPECT_TRUE(offline.payments.empty());
    EXPECT_TRUE(offline.transactions.empty());
    EXPECT_EQ(offline.closed, 1);
    EXPECT_EQ(sim.GlobalOfflineTime, 7200);
}

TEST_F(OfflineEarnings, AfterLaterAnotherReturnQueuesNoSecondPopUp) {
    ReturnAfter(7200);
    EXPECT_EQ(offline.queued, 1);
    EXPECT_TRUE(sim.HasOfflineEarningTriggeredEvent());
    // The page's "later".
    sim.DelayTakeOfflineEarnings = true;
    sim.SetOfflineEarningTriggeredEvtComplete();
    // The second call finds no open event and must not report another completion.
    sim.SetOfflineEarningTriggeredEvtComplete();
    EXPECT_EQ(offline.completed, 1);
    ReturnAfter(600);
    EXPECT_EQ(offline.queued, 1);
    EXPECT_EQ(sim.GlobalOfflineTime, 7800); // it keeps adding up until it is paid
}

TEST_F(OfflineEarnings, TenantsOfTheCountryGainTheCappedStepsOnceUnlessTheirZoneHasTrouble) {
    const auto &zones = sim.CountryDevZoneModelList();
    ASSERT_GE(zones.size(), 3u);
    // Three roles: a signed tenant with nothing wrong, a signed tenant in a zone with a power
    // outage, and a zone whose tenant id of 0 means nobody is signed.
    DevZoneModel &quiet = *zones[0], &dark = *zones[1], &empty = *zones[2];
    sim.GetDevZoneArchiveOrCreate(quiet).SignTenantId = 7;
    sim.GetDevZoneArchiveOrCreate(dark).SignTenantId = 8;
    dark.CurrentTroubleType = TroubleType::PowerOutage;
    sim.GetDevZoneArchiveOrCreate(empty).SignTenantId = 0;

    auto *country = sim.TargetCountryRecordState();
    ASSERT_NE(country, nullptr);
    country->LastUpdateAppNow = kNow - 3 * 3600;
    sim.UpdateTargetCountryOfflineTime();
    // 3 hours are 10800 s, cut to the 3600 s cap and taken at the rate of 0.5, which gives 1800
    // steps. Comparing the whole map also shows that tenant 8 got nothing.
    EXPECT_EQ(offline.tenantSteps, (std::map<int, std::int64_t>{{7, 1800}}));
    // Production is handed the full 10800 s; the cap does not apply to it here.
    EXPECT_EQ(offline.production, std::vector<std::int64_t>{10800});
    EXPECT_EQ(country->LastUpdateAppNow, kNow);
    EXPECT_EQ(country->OfflineTime, 0);

    // A stamp in the future is a warning and nothing more.
    country->LastUpdateAppNow = kNow + 60;
    // Cleared so that the count covers the warning from the next call alone.
    h.log().clear();
    sim.UpdateTargetCountryOfflineTime();
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(offline.production.size(), 1u);
    // The stamp is left as it was and not pulled back to now.
    EXPECT_EQ(country->LastUpdateAppNow, kNow + 60);
}

TEST_F(OfflineEarnings, TheFrameStampsAllThreeTimesExceptInTheActivityState) {
    auto *level = sim.TargetLevelRecordState();
    auto *country = sim.TargetCountryRecordState();
    ASSERT_TRUE(level && country);
    offline.activity = true;
    sim.Update_OfflineEarningsTick();
    // Still the initial 0: during the activity state the tick writes no global stamp.
    EXPECT_EQ(sim.GlobalLastUpdateAppNow, 0);
    offline.activity = false;
    sim.Update_OfflineEarningsTick();
    EXPECT_EQ(sim.GlobalLastUpdateAppNow, kNow);
    EXPECT_EQ(level->LastUpdateAppNow, kNow);
    EXPECT_EQ(country->LastUpdateAppNow, kNow);

    // The level's time away is accounted and set back at once.
    At(kNow + 90);
    // The 90 s are added and used up within this one call, so the stamp has moved on and the sum
    // reads 0 again.
    sim.UpdateTargetLevelOfflineTime();
    EXPECT_EQ(level->LastUpdateAppNow, kNow + 90);
    EXPECT_EQ(level->OfflineTime, 0);
}

} // namespace

namespace {

// Counts the experience steps its zone hands it.
struct CountingTenant final : AppLogic::SimTenantView {
    int steps = 0;
    bool IsSignedDevZone() const override { return true; }
    int TenantRent() const override { return 0; }
    int TenantRentNoBuff() const override { return 0; }
    int MoodIncomeBuff() const override { return 0; }
    bool IsMoodSatisfied() const override { return true; }
    bool LeaseExpired() const override { return false; }
    bool HaveNewStoryUnlock() const override { return false; }
    bool IsCanLevelUp() const override { return false; }
    std::int64_t SignTime() const override { return 0; }
    bool IsRoomReqProtestTroubleAlready() const override { return false; }
    void ApplyTenantMoodExp(std::int64_t n) override { steps += static_cast<int>(n); }
};

TEST_F(OfflineEarnings, TenantsGainEachSecondOnTheOpenLevelAndAtTheOfflineRateOnTheOthers) {
    auto task = sim.EntryLevel(102);
    ASSERT_TRUE(h.stepUntil([&] { return task.isDone(); }, 120));
    ASSERT_EQ(sim.TargetLevelId(), 102);
    // Finds the first zone of the level that is a room, or null, which the assertion below turns
    // into a stop.
    auto room = [&](int levelId) -> DevZoneModel * {
        for (DevZoneModel *zone : sim.CountryDevZoneModelList())
            if (zone->Info.Level == levelId && zone->IsRoomType())
                return zone;
        return nullptr;
    };
    DevZoneModel *open = room(102), *other = room(101);
    ASSERT_TRUE(open && other);
    CountingTenant openTenant, otherTenant;
    for (auto [zone, tenant] : {std::pair{open, &openTenant}, std::pair{other, &otherTenant}}) {
        // The archive has to name a tenant for the zone to count as let. The model pointer is then
        // set by hand so that each zone feeds its own counter.
        sim.GetDevZoneArchiveOrCreate(*zone).SignTenantId = 7;
        zone->TenantModel = tenant;
    }
    for (int frame = 0; frame < 12; ++frame)
        sim.Update_TenantExp(0.25f); // 3 s at a rate of 0.5
    // 12 * 0.25 = 3 s give 3 steps on the open level. Elsewhere 3 * 0.5 = 1.5, of which just the
    // whole step is handed over.
    EXPECT_EQ(openTenant.steps, 3);
    EXPECT_EQ(otherTenant.steps, 1);
    // The sim outlives this function while the two tenants do not, so the zones must let go of
    // them first. The checks above are EXPECTs, which carry on to this point even when they fail.
    for (auto *zone : {open, other})
        zone->TenantModel = nullptr;
}

} // namespace

namespace {

// Away a few seconds off a whole number of settlements: the diamond claim pays exactly the base the page
// shows times the multiple it shows, whatever the seconds. Registered by hand under a base-class factory, as the
// suite's case in the staff tests is: a suite's cases in one binary must share one fixture type.
struct ClaimOffASettlement : OfflineEarnings {
    // Overriding TestBody by hand does what TEST_F would generate, and makes the class one that
    // can be created.
    void TestBody() override;
};
// The comma expression runs the registration during static initialisation, before the tests are
// started; the bool exists to give it a place and has no other use.
const bool kClaimOffASettlement =
    (testing::RegisterTest("Faults3", "ADiamondClaimSecondsOffAWholeSettlementPaysTheShownBaseTimesItsMultiple",
                           nullptr, nullptr, __FILE__, __LINE__,
                           []() -> testing::Test * { return new ClaimOffASettlement; }),
     true);
void ClaimOffASettlement::TestBody() {
    constexpr int kDiamondMultiple = 3;
    // At least 1, since the loop below divides by it.
    const int period = std::max(1, sim.GetCurrentRealTimeCd());
    // One length just past the 60 s trigger, one about at the one-hour cap and one well beyond it.
    // With a period of 7 the first is 60 / 7 + 1 = 9 settlements, or 63 s.
    for (int settlements : {60 / period + 1, 3600 / period, 7200 / period}) {
        for (int off = 1; off <= 59; ++off) {
            SCOPED_TRACE(std::to_string(settlements) + " settlements and " + std::to_string(off) + " s");
            sim.GlobalOfflineTime = 0;
            ReturnAfter(settlements * period + off);
            const std::int64_t shown = Base();
            ASSERT_GT(shown, 0);
            // Reading must have no effect on the sum, as the claim below is compared with what was
            // shown.
            EXPECT_EQ(Base(), shown) << "the page reads the same base every frame";
            // The payments pile up over all rounds, so the new one is found by comparing with the
            // count before.
            const std::size_t before = offline.payments.size();
            sim.SettlementOfflineEarnings(kDiamondMultiple);
            ASSERT_EQ(offline.payments.size(), before + 1);
            EXPECT_EQ(offline.payments.back().amount, shown * kDiamondMultiple);
        }
    }
}

} // namespace
