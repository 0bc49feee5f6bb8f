/*
 * Exercises single tenants through a TenantWorld: buffed rent and fees, lease time, random terms,
 * level data, mood, stories, sort order, handbook cells and resource paths. Rows go into the
 * tables first, init() builds the manager and models from them, and results are then read through
 * model(id) or the manager tm, often after archive fields are changed directly. Several tests call
 * UpdateLevelInfo() after such a change so that the model picks it up. Random results are supplied
 * through ints and floats, which makes the expected numbers exact, while services, sim and the log
 * record side effects.
 */
#include "TenantFixture.h"
#include "game/framework/events/EventBus.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tenant_test;

namespace {

// Rent percentages are summed before they are applied: 100 with 10 + 20 + 5 gives 135, whereas
// applying them one after another would give about 138.6. Outside Satisfied the 20 drops out and
// 115 remains.
TEST(TenantModel, RentAddsOwnAllTenantAndHappyBuffsOnlyWhileSatisfied) {
    TenantWorld w;
    w.tenant(1);
    w.tenant(2);
    w.buffs(1, {{buff(TenantBuffType::SelfRentIncome, 10), buff(TenantBuffType::HappyExtraRent, 20)}});
    w.buffs(2, {{buff(TenantBuffType::AllTenantRent, 5)}});
    w.init();
    // Both tenants are obtained and refreshed before any rent is read, because tenant 2's
    // AllTenantRent must reach tenant 1's rent.
    for (int id : {1, 2}) {
        w.archive(id).IsSigned = true;
        w.model(id).UpdateLevelInfo();
    }
    w.archive(1).TenantRent = 100;
    auto& m = w.model(1);
    for (auto [mood, rent] : {std::pair{TenantMoodType::Satisfied, 135}, std::pair{TenantMoodType::Anxious, 115},
                              std::pair{TenantMoodType::Discontent, 115}}) {
        m.CurrentTalentMood = mood;
        EXPECT_EQ(m.TenantRent(), rent) << static_cast<int>(mood);
    }
    EXPECT_EQ(m.TenantRentNoBuff(), 100);
}

// Obtained tenant 2 carries the buff and tenant 1's fees are read. From a signing fee of 1000, 30
// leaves 700; 120 counts as 100 and leaves 0; -5 counts as 0, so a negative buff cannot raise the
// fee. Renewal uses the same clamp on 500, giving 350, 0 and 500.
TEST(TenantModel, FeesFollowTheSignRenewCostBuffClampedToZeroAndHundred) {
    for (auto [cost, fee] : {std::pair{30, 700}, std::pair{120, 0}, std::pair{-5, 1000}}) {
        TenantWorld w;
        w.tenant(1);
        w.tenant(2);
        w.buffs(2, {{buff(TenantBuffType::SignRenewCost, cost)}});
        w.init();
        w.archive(2).IsSigned = true;
        w.model(2).UpdateLevelInfo();
        EXPECT_EQ(w.model(1).SigningFee().Num, fee) << cost;
        EXPECT_EQ(w.model(1).SigningFee().Type, GameCurrencyType::Cash);
        EXPECT_EQ(w.model(1).ContinueSigningFee().Num, cost == 30 ? 350 : cost == 120 ? 0 : 500);
    }
}

TEST(TenantModel, LeaseRunsToItsLastSecondAndAnUnsignedTenantIsAlwaysOver) {
    TenantWorld w;
    w.tenant(1);
    w.tenant(2);
    w.init();
    const std::int64_t t = 1'700'000'000;
    w.archive(1).SignTime = t;
    // The duration is in hours while the clock is in seconds: 2 becomes 7200, so at t + 7199 one
    // second is left and at t + 7200 the lease is over.
    w.archive(1).ConTractDuration = 2;
    w.now = t + 7199;
    EXPECT_EQ(w.model(1).SecondsToTenantLeaseExpired(), 1);
    EXPECT_FALSE(w.model(1).LeaseExpired());
    w.now = t + 7200;
    EXPECT_EQ(w.model(1).SecondsToTenantLeaseExpired(), 0);
    EXPECT_TRUE(w.model(1).LeaseExpired());
    // A SignTime of -1 marks a tenant without a contract, and LeaseExpired() must be true for it
    // without any duration being set.
    EXPECT_EQ(w.archive(2).SignTime, -1);
    EXPECT_TRUE(w.model(2).LeaseExpired());
}

// The draw is divided by 5, rounded with halves going to the even number, and multiplied back:
// 12.5 is 2.5 steps and becomes 10, 17.5 is 3.5 steps and becomes 20, 13.0 is 2.6 steps and
// becomes 15.
TEST(TenantModel, RentRollsToTheNearestMultipleOfFiveWithHalvesToEven) {
    TenantWorld w;
    w.tenant(1);
    w.init();
    auto& m = w.model(1);
    for (auto [draw, rent] : {std::pair{12.5f, 10}, std::pair{17.5f, 20}, std::pair{10.0f, 10}, std::pair{20.1f, 20},
                              std::pair{13.0f, 15}}) {
        w.floats = {draw};
        EXPECT_EQ(m.GetRandomMultipleOf5(10, 20), rent) << draw;
    }
    EXPECT_FLOAT_EQ(w.floatBounds.back().first, 10.0f);
    // The upper bound passed to the random source is the maximum plus 0.1; a draw of 20.1 still
    // rounds to 20, so the result stays within the range.
    EXPECT_FLOAT_EQ(w.floatBounds.back().second, 20.1f);

    // Clearing the log ties the error below to the call with swapped arguments, which must still
    // draw from 10 to 20.1.
    w.h.log().clear();
    w.floats = {17.5f};
    EXPECT_EQ(m.GetRandomMultipleOf5(20, 10), 20);
    EXPECT_TRUE(w.h.log().contains(engine::LogLevel::Error, "最小值不能大于最大值！已自动交换参数。"));
    EXPECT_FLOAT_EQ(w.floatBounds.back().first, 10.0f);
    EXPECT_FLOAT_EQ(w.floatBounds.back().second, 20.1f);
}

TEST(TenantModel, RollingTermsObtainsTheTenantAndReportsASpecialTenantOnlyOnItsFirstRoll) {
    TenantWorld w;
    w.tenant(1).IsSpacialTenant = true;
    w.tenant(2);
    w.init();
    for (int id : {1, 2}) w.model(id).UpdateLevelInfo();
    // The queued 3 becomes the contract duration and the queued 150 the rent, which is a multiple
    // of 5 already and so passes rounding unchanged.
    w.ints = {3};
    w.floats = {150.0f};
    w.model(1).SetRandomRentValueAndConTractDuration();
    EXPECT_TRUE(w.model(1).IsSigned());
    EXPECT_EQ(w.model(1).ConTractDuration(), 3);
    EXPECT_EQ(w.model(1).TenantRentNoBuff(), 150);
    EXPECT_EQ(w.model(1).TenantRentOld(), 150);
    // Tenant 1 is already obtained at its second roll and tenant 2 is not special, so neither call
    // may add to vipUnlocks.
    w.model(1).SetRandomRentValueAndConTractDuration();
    w.model(2).SetRandomRentValueAndConTractDuration();
    EXPECT_EQ(w.services.vipUnlocks, std::vector<std::int32_t>{1});
}

TEST(TenantModel, LevelInfoFollowsTheArchiveLevelAndTopLevelHasNoTargetExp) {
    TenantWorld w;
    w.quality(TenantQualityType::C, 1);
    w.tenant(1);
    w.tenant(2, TenantQualityType::C);
    w.init();
    w.model(1).UpdateLevelInfo();
    // Levels count from 0, so MaxLevel is the number of level rows minus one: 2 for tenant 1, and
    // 0 for quality C with its single row, which makes tenant 2 start at the top.
    EXPECT_EQ(w.model(1).MaxLevel, 2);
    EXPECT_EQ(w.model(1).TargetExp, 10);
    EXPECT_EQ(w.model(1).TenantRentMin, 100);
    w.archive(1).Level = 2;
    w.model(1).UpdateLevelInfo();
    EXPECT_EQ(w.model(1).TargetExp, 0);
    EXPECT_TRUE(w.model(1).IsMaxLevel());
    EXPECT_EQ(w.model(1).TenantRentMax, 400);
    EXPECT_EQ(w.model(2).MaxLevel, 0);
    EXPECT_TRUE(w.model(2).IsMaxLevel());
}

TEST(TenantModel, MoodIsAnxiousUntilTheGuideStartsThenFollowsTheRequirements) {
    TenantWorld w;
    w.tenant(1);
    // The bed must reach level 2 while the room starts with level 1, so only the guide state keeps
    // the first mood at Anxious.
    w.levelInfo(TenantQualityType::D, 0).RoomRequire = {roomReq(FacilityCategory::Bed, 2)};
    w.init();
    auto& room = w.zone(7);
    auto& bed = room.facility(FacilityCategory::Bed, 1);
    w.services.guideCompleted = false;
    w.model(1).UpdateLevelInfo();
    w.sign(1, room);
    EXPECT_EQ(w.model(1).CurrentTalentMood, TenantMoodType::Anxious);

    // The handler writes into seen, so seen is declared before the subscription and is destroyed
    // after it.
    std::vector<TenantMoodChangeEvent> seen;
    Nerith::Framework::ScopedSubscription sub = Nerith::Framework::EventBus::Global().Subscribe<TenantMoodChangeEvent>(
        [&](const TenantMoodChangeEvent& e) { seen.push_back(e); });
    w.services.guideRunning = true;
    EXPECT_TRUE(w.model(1).UpdateTenantMoodState());
    EXPECT_EQ(w.model(1).CurrentTalentMood, TenantMoodType::Discontent);
    // With nothing changed since the last call, the update returns false and publishes no event;
    // the later count of two events depends on that.
    EXPECT_FALSE(w.model(1).UpdateTenantMoodState());

    // Reaching Satisfied must also end a running protest, which sim records under zone id 7.
    room.protest = true;
    bed.level = 2;
    EXPECT_TRUE(w.model(1).UpdateTenantMoodState());
    EXPECT_EQ(w.model(1).CurrentTalentMood, TenantMoodType::Satisfied);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].OldTenantMoodType, TenantMoodType::Anxious);
    EXPECT_EQ(seen[0].NewTenantMoodType, TenantMoodType::Discontent);
    EXPECT_EQ(seen[1].NewTenantMoodType, TenantMoodType::Satisfied);
    EXPECT_EQ(seen[1].TenantModel, &w.model(1));
    EXPECT_EQ(w.sim.protestsEnded, std::vector<std::int32_t>{7});
    EXPECT_EQ(w.model(1).TalentMoodTypeData->IncomeBuff, 110);
}

TEST(TenantModel, MoodTextNamesTheIncomeLostOrTheHappyText) {
    TenantWorld w;
    w.tenant(1);
    w.texts = {{"Build_Tenant_Feeling_Happy", "Happy"}, {"Build_Tenant_Feeling_Bad_01", "Income down {0}"}};
    w.init();
    auto& m = w.model(1);
    m.CurrentTalentMood = TenantMoodType::Satisfied;
    EXPECT_EQ(m.GetMoodString(), "Happy");
    m.CurrentTalentMood = TenantMoodType::Discontent;
    EXPECT_EQ(m.GetMoodString(), "Income down 20%");
    m.CurrentTalentMood = TenantMoodType::Anxious;
    EXPECT_EQ(m.GetMoodString(), "Income down 10%");
    // A value outside the enum must throw instead of falling back to one of the mood texts.
    m.CurrentTalentMood = static_cast<TenantMoodType>(9);
    EXPECT_THROW(m.GetMoodString(), std::out_of_range);
    m.CurrentTalentMood = TenantMoodType::Satisfied;
    EXPECT_EQ(m.MoodIconPath(), "ui/tenant/mood_2");
}

TEST(TenantModel, StoryFlagsSkipMissingRowsAndOnlyTheUnlockStoryNeedsATrigger) {
    TenantWorld w;
    auto& t = w.tenant(1);
    // Id 99 has no story row. It must be logged and passed over without stopping the search, since
    // 6 and 7 come after it.
    t.StoryList = {5, 99, 6, 7};
    w.story(5, 0, false);
    w.story(6, 1, true);
    w.story(7, 1, true);
    w.init();
    auto& m = w.model(1);
    EXPECT_TRUE(m.HaveNewWatchStory());   // story 5 at level 0, trigger or not
    EXPECT_FALSE(m.CheckHaveNewStoryUnlock());
    EXPECT_EQ(m.NewStoryId, -1);
    EXPECT_TRUE(w.h.log().contains(engine::LogLevel::Error, "租客故事表缺失 ID：99"));
    w.archive(1).Level = 1;
    EXPECT_TRUE(m.CheckHaveNewStoryUnlock());
    EXPECT_EQ(m.NewStoryId, 6);
    // The search takes the first unread story in list order, so once 6 is in StoryIds it moves on
    // to 7. Reading and watching are stored apart, which is why 7 can be watched but still unread
    // below.
    w.archive(1).StoryIds.insert(6);
    m.CheckHaveNewStoryUnlock();
    EXPECT_EQ(m.NewStoryId, 7);
    w.archive(1).WatchStoryIds = {5, 6, 7};
    EXPECT_FALSE(m.CheckHaveNewWatchStoryUnlock());
    EXPECT_TRUE(w.tm.CheckStoryIsUnlockById(1, 6));
    EXPECT_FALSE(w.tm.CheckStoryIsUnlockById(1, 7));
    EXPECT_TRUE(w.tm.CheckWatchStoryIsUnlockById(1, 7));
    EXPECT_FALSE(w.tm.CheckWatchStoryIsUnlockById(42, 7));
}

TEST(TenantModel, SortsPutUnobtainedFirstThenTheKeyThenTheHigherId) {
    TenantWorld w;
    w.quality(TenantQualityType::B, 3);
    w.tenant(1, TenantQualityType::B);
    w.tenant(2, TenantQualityType::D);
    w.tenant(3, TenantQualityType::D);
    w.tenant(4, TenantQualityType::B);
    w.init();
    w.archive(4).IsSigned = true;
    // Level 2 moves tenant 2 behind tenant 1 under Favorability only; the Level sort still lists
    // 3, 2, 1.
    w.archive(2).Level = 2;
    w.tm.OnEnterLevel(101);
    auto sorted = [&](TenantModelSortType type) {
        std::vector<TenantModel*> v;
        for (const auto& m : w.tm.TenantModelList()) v.push_back(m.get());
        const TenantComparer* c = w.tm.GetComparer(type);
        // Compare() below zero serves as the strict ordering that std::stable_sort requires, so
        // comparing a model with itself has to give 0. A null model orders before a real one.
        std::stable_sort(v.begin(), v.end(), [c](auto* a, auto* b) { return c->Compare(a, b) < 0; });
        std::vector<int> ids;
        for (auto* m : v) ids.push_back(m->Id);
        return ids;
    };
    EXPECT_EQ(sorted(TenantModelSortType::Quality), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(sorted(TenantModelSortType::Favorability), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(sorted(TenantModelSortType::Level), (std::vector<int>{3, 2, 1, 4}));
    const TenantComparer* c = w.tm.GetComparer(TenantModelSortType::Quality);
    EXPECT_EQ(c->Compare(&w.model(1), &w.model(1)), 0);
    EXPECT_EQ(c->Compare(&w.model(1), nullptr), 1);
    EXPECT_EQ(c->Compare(nullptr, &w.model(1)), -1);
}

TEST(TenantModel, GridCellIsUnlockedByRowOrArchiveShowsPreviewConditionsElseLocked) {
    TenantWorld w;
    w.tenant(1);
    w.init();
    auto row = [](std::int32_t id, bool initUnlock, std::int32_t previewLevel) {
        auto r = std::make_shared<TenantGridData>();
        r->Id = id;
        r->InitUnlock = initUnlock;
        r->PreviewConditions = {playerLevelAtLeast(previewLevel)};
        return r;
    };
    TenantGridArchive archive(1);
    archive.TenantListIds.insert(12);
    w.account.level = 5;
    // The player is at level 5. Row 10 is open by InitUnlock and row 12 by the archive, though
    // both ask for level 99; row 11 meets its condition but is not in the archive, so it waits for
    // its animation; row 13 needs 6 and stays locked.
    struct Case {
        std::shared_ptr<TenantGridData> row;
        const TenantGridArchive* archive;
        GridCellState want;
    } cases[] = {
        {row(10, true, 99), nullptr, GridCellState::Unlocked},
        {row(11, false, 5), &archive, GridCellState::UnlockAnimation},
        {row(12, false, 99), &archive, GridCellState::Unlocked},
        {row(13, false, 6), nullptr, GridCellState::Locked},
    };
    for (const auto& c : cases) {
        // The cell receives a raw pointer, so the shared pointers in cases keep the rows alive
        // while cells use them.
        TenantGridModel cell(w.tm, c.row.get(), 1, c.archive);
        cell.UpdateGridState();
        EXPECT_EQ(cell.GridState, c.want) << c.row->Id;
        EXPECT_EQ(cell.GridId, c.row->Id);
        EXPECT_EQ(cell.TenantModel, &w.model(1));
    }
    TenantGridModel orphan(w.tm, cases[0].row.get(), 77, nullptr);
    EXPECT_EQ(orphan.TenantModel, nullptr);
    try {
        TenantGridModel bad(w.tm, nullptr, 1, nullptr);
        // Reached only if the constructor accepts a null row; it fails the test instead of letting
        // it pass silently.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "tenantGridData");
    }
}

TEST(TenantModel, SpritesJoinTheirPrefixesAndTheDetailPageMapIsUnknown) {
    TenantWorld w;
    auto& q = w.quality(TenantQualityType::D, 3);
    q.RoleIconBg = "role_d";
    q.HoodbookVipBgIcon = "vip_d";
    q.GameManagerBg = "gm_d";
    w.tables->GameManagerBgPrefix = "ui/gm/";
    w.tenant(1).IconPath = "tenant_1";
    w.init();
    EXPECT_EQ(w.model(1).IconPath, "ui/tenant/tenant_1");
    EXPECT_EQ(w.model(1).RoleIconBg, "ui/tenant/role_d");
    // The VIP background keeps its bare name, unlike its neighbours, which get the tenant prefix
    // or the separate GameManagerBgPrefix.
    EXPECT_EQ(w.model(1).VipHoodbookBgIcon, "vip_d");
    EXPECT_EQ(w.model(1).GameManagerBg, "ui/gm/gm_d");
    EXPECT_EQ(w.model(1).GetBelongMapDesc(), "???");
}

} // namespace
