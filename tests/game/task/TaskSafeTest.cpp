/*
 * Tests the safe that collects cash as tasks are claimed. With three factors, three claims fill a
 * cycle, each adding its factor times the extra-cash draw; further claims gather in a list for the
 * next cycle. OpenSafe needs an ad, pays the full cycle, takes three off the claim count and
 * starts the next cycle from the base plus what was gathered in advance. The best full cycle so
 * far is kept as a floor for later ones. The tenant counters tested here live in the same
 * per-level archive.
 */
#include "tests/game/task/TaskFixture.h"
#include "game/framework/events/EventBus.h"

namespace tasktest {
namespace {

// The safe of level 101 with N = 3 (factors 0.5, 1, 1.5), an extra-cash draw of 100, a base of 200.
struct Safe : Tasks {
    std::vector<TaskSafeStateChangeEvent> states;
    int countEvents = 0;
    // Declared after the vector and the counter that the handlers write to, so the subscriptions
    // are destroyed first. The handlers capture this, so a Safe must stay where it was built.
    Nerith::Framework::ScopedSubscription s1, s2;
    explicit Safe(TaskTables tables = twoLevels()) : Tasks(std::move(tables)) {
        auto &bus = Nerith::Framework::EventBus::Global();
        s1 =
            bus.Subscribe<TaskSafeStateChangeEvent>([this](const TaskSafeStateChangeEvent &e) { states.push_back(e); });
        s2 = bus.Subscribe<SafeBoxCountChangeEvent>([this](const SafeBoxCountChangeEvent &) { ++countEvents; });
        start();
    }
    // Calls the manager's claim hook directly instead of claiming tasks. No task reward is paid,
    // so the paid list shows the safe's own payments alone.
    void claims(int n) {
        for (int i = 0; i < n; ++i)
            m->OnTaskCompleted();
    }
    // Dereferences without a check, so it is valid only once level 101 has an archive; a level
    // never entered has none.
    const TaskSafeArchive &archive() const { return *m->Archive(101); }
};

TEST(TaskSafe, FiveClaimsFillACycleAndPrefillTheNextOpeningPaysTheFullOne) {
    Safe s;
    EXPECT_EQ(s.m->MoneyInSafe(), 0); // a new level starts empty
    s.claims(3);
    ASSERT_EQ(s.states.size(), 3u);
    EXPECT_FALSE(s.states[1].IsSafeJustUnlocked);
    EXPECT_TRUE(s.states[2].IsSafeJustUnlocked);
    EXPECT_EQ(s.m->MoneyInSafe(), 50 + 100 + 150);
    s.claims(2);
    EXPECT_EQ(s.m->CompletedTasksForSafe(), 5);
    EXPECT_EQ(s.m->MoneyInSafe(), 300);
    EXPECT_EQ(s.archive().MoneyInSafeNextInitList, (std::vector<std::int64_t>{50 + 100}));
    EXPECT_EQ(s.countEvents, 2);

    s.m->OpenSafe();
    EXPECT_EQ(s.game.ads, std::vector<cfg::Hearthold::AdEventId>{cfg::Hearthold::AdEventId::OpenTaskSafe});
    EXPECT_EQ(s.game.paid, std::vector<std::string>{"Cash 300"});
    EXPECT_THAT(s.game.analytics, testing::Contains("cash 任务保险箱获取 300"));
    // Opening subtracts one full cycle instead of resetting the count: 5 - 3 = 2.
    EXPECT_EQ(s.m->CompletedTasksForSafe(), 2);
    EXPECT_EQ(s.m->MoneyInSafe(), 200 + 150); // the base, plus the cycle collected in advance
    EXPECT_TRUE(s.archive().MoneyInSafeNextInitList.empty());
    EXPECT_FALSE(s.m->IsSafeUnlocked());
    EXPECT_FALSE(s.states.back().IsSafeJustUnlocked);
}

TEST(TaskSafe, SixClaimsAndAnOpeningLeaveItFullAndAnEqualCycleTakesTheMaximum) {
    Safe s;
    s.claims(6);
    EXPECT_EQ(s.archive().MoneyInSafeNextInitList, (std::vector<std::int64_t>{300}));
    EXPECT_EQ(s.archive().MoneyInSafeMax, 300);
    s.m->OpenSafe();
    EXPECT_EQ(s.m->CompletedTasksForSafe(), 3);
    // The three claims made in advance already fill the new cycle, so the safe can be opened again
    // at once.
    EXPECT_TRUE(s.m->IsSafeUnlocked());
    EXPECT_EQ(s.m->MoneyInSafe(), 200 + 300);
}

TEST(TaskSafe, ACycleWorthLessThanTheMaximumIsRaisedToIt) {
    Safe s;
    s.claims(3);
    s.m->OpenSafe();
    // Lowers the draw after the maximum of 300 was set, so the second cycle is worth only 200 + 30
    // = 230 by itself.
    s.game.extraCash = 10;
    s.claims(3);
    EXPECT_EQ(s.m->MoneyInSafe(), 300); // 200 + 5 + 10 + 15 is below the best full cycle
}

TEST(TaskSafe, RefreshingAFullSafeOnlyEverRaisesIt) {
    Safe s;
    s.claims(4);
    s.game.extraCash = 200; // full cycle 3 x 200
    s.m->RefreshSafeBoxCrash();
    EXPECT_EQ(s.m->MoneyInSafe(), 600);
    EXPECT_EQ(s.archive().MoneyInSafeMax, 600);
    // The fourth claim was priced at 0.5 x 100 when it was made, and a refresh does not price it
    // again.
    EXPECT_EQ(s.archive().MoneyInSafeNextInitList, (std::vector<std::int64_t>{50})); // in progress: kept
    // A full cycle at this draw is 3 x 50 = 150, well below the 600 already held, so nothing may
    // change.
    s.game.extraCash = 50;
    s.m->RefreshSafeBoxCrash();
    EXPECT_EQ(s.m->MoneyInSafe(), 600);
}

TEST(TaskSafe, BelowTheRequiredPlayerLevelNoClaimCountsAndWithoutAnAdNothingOpens) {
    Safe s;
    s.game.playerLevel = 1;
    s.claims(3);
    EXPECT_EQ(s.m->CompletedTasksForSafe(), 0);
    s.game.playerLevel = 2;
    s.claims(3);
    s.game.adReady = false;
    s.m->OpenSafe();
    EXPECT_TRUE(s.game.paid.empty());
    EXPECT_EQ(s.m->CompletedTasksForSafe(), 3);
}

TEST(TaskSafe, TenantCountersCountPerLevelAndPublishWithoutAnArchive) {
    Safe s;
    int levelEvents = 0, signEvents = 0;
    auto &bus = Nerith::Framework::EventBus::Global();
    Nerith::Framework::ScopedSubscription a =
        bus.Subscribe<TaskTenantLevelChangeEvent>([&](const TaskTenantLevelChangeEvent &) { ++levelEvents; });
    Nerith::Framework::ScopedSubscription b =
        bus.Subscribe<TaskDifferentTenantSignEvent>([&](const TaskDifferentTenantSignEvent &) { ++signEvents; });
    s.m->OnSignTenantContract(101, 7);
    // The same tenant signs twice: the total rises to 2, while the count of different tenants
    // stays at 1.
    s.m->OnSignTenantContract(101, 7);
    s.m->OnTenantLevelChange(3);
    EXPECT_EQ(s.m->GetTargetLevelTotalRecruitedTenantCount(101), 2);
    EXPECT_EQ(s.m->GetTargetLevelDifferentTenantRecruitedCount(101), 1);
    EXPECT_EQ(s.m->GetLevelReachedTenantCount(101, 3), 1);
    // Level 103 was never entered: nothing counted, both events still go out.
    s.game.level = 103;
    s.m->OnTenantLevelChange(3);
    s.m->OnSignTenantContract(103, 8);
    EXPECT_EQ(s.m->Archive(103), nullptr);
    EXPECT_EQ(s.m->GetTargetLevelTotalRecruitedTenantCount(103), 0);
    EXPECT_EQ(levelEvents, 2);
    EXPECT_EQ(signEvents, 3);
}

TEST(TaskSafe, FactorListsAreCheckedAndAmountsKeepEveryCash) {
    { // No factors: the safe is off.
        TaskTables t = twoLevels();
        t.KList.clear();
        Safe s(t);
        s.claims(4);
        EXPECT_EQ(s.m->CompletedTasksForSafe(), 0);
        EXPECT_FALSE(s.m->IsSafeUnlocked());
    }
    { // A short no-ads list takes the missing factors from the ad list: 1, 1, 1.5.
        TaskTables t = twoLevels();
        t.KNoAdList = {1.0f};
        Safe s(t);
        // Selects the no-ads list. Its single factor 1 replaces 0.5 for the first claim, and the
        // other two come from the ad list by position.
        s.game.noAds = true;
        s.claims(3);
        EXPECT_EQ(s.m->MoneyInSafe(), 100 + 100 + 150);
    }
    { // A draw beyond single precision's whole numbers.
        Safe s;
        // Half of this is 61728394506. A float near that size can only hold multiples of 4096, so
        // the product would lose cash if it were computed in single precision.
        s.game.extraCash = 123456789012;
        s.claims(1);
        EXPECT_EQ(s.m->MoneyInSafe(), 61728394506);
    }
}

} // namespace
} // namespace tasktest
