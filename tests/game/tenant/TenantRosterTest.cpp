/*
 * Exercises the roster that owns the tenant models: loading and saving records, gifts, entering a
 * level, level counts, leases and feature gates. The save tests pass a GameRecord through init and
 * Save of one TenantWorld and load the result into a second world, so nothing can survive except
 * through the record. Other tests change archives, zones or the player level directly and then
 * call the roster method that has to notice. Events are observed through scoped subscriptions on
 * the global bus, which end with the test.
 */
#include "TenantFixture.h"
#include "game/framework/events/EventBus.h"

#include <gtest/gtest.h>

using namespace tenant_test;
using namespace Nerith::Framework::RecordHelper;

namespace {

// Keeps the order, so the comparisons below also check in which order the roster returns its
// tenants.
std::vector<int> ids(const std::vector<TenantModel*>& models) {
    std::vector<int> out;
    for (auto* m : models) out.push_back(m->Id);
    return out;
}

// The values are chosen to differ from those of a fresh tenant, so a member lost in loading or
// saving shows up in a whole-record comparison. StoryIds is deliberately unsorted for the same
// purpose: 3, 1 has to come back as 3, 1.
TenantRecord tenantRecord(std::int32_t id, std::int32_t level) {
    TenantRecord r;
    r.Id = id;
    r.Level = level;
    r.Exp = 42;
    r.SignTime = 1'600'000'000;
    r.StoryIds = std::vector<std::int32_t>{3, 1};
    r.SignDevZoneId = 7;
    r.CountryId = 1;
    r.LevelId = 101;
    r.TotalHistorySignTime = 3600;
    r.WatchStoryIds = std::vector<std::int32_t>{1};
    r.IsSigned = true;
    r.TenantRent = 150;
    r.ConTractDuration = 3;
    r.IsRoomReqProtestTroubleAlready = true;
    r.IsNeedShowSpecialAnime = true;
    return r;
}

// A save holding every kind of tenant state, legacy members included.
GameRecord fullRecord() {
    GameRecord g;
    auto& r = g.tenantSystemRecord;
    r.Version = TenantVersion::Init;
    r.TenantRecords = OrderedMap<std::int32_t, RecordRef<TenantRecord>>{{2, tenantRecord(2, 1)}, {1, tenantRecord(1, 2)}};
    r.TenantListNewRecords = OrderedMap<std::int32_t, RecordRef<TenantListRecord>>{
        {1, TenantListRecord(1, std::vector<std::int32_t>{2, 1}, 1'600'000'100, 9)}};
    r.TenantPostRecords = OrderedMap<std::int32_t, RecordRef<TenantPostRecord>>{
        {1, TenantPostRecord(1'600'000'200, std::vector<std::int32_t>{1, 2}, 1'600'000'300, 4, std::vector<std::int32_t>{2})}};
    r.TenantGridRecords = OrderedMap<std::int32_t, RecordRef<TenantGridRecord>>{
        {1, TenantGridRecord(1, std::vector<std::int32_t>{11, 10})}};
    r.TenantTaskRecords = OrderedMap<std::int32_t, TenantTaskRecord>{
        {5, TenantTaskRecord(5, Nerith::Framework::RecordHelper::TenantTaskPurpose::SignedTenantNum, std::vector<std::int32_t>{1, 2}, true)}};
    r.LevelGiftUnlockTenantList = OrderedMap<std::int32_t, RecordArray<std::int32_t>>{{101, std::vector<std::int32_t>{2}}};
    // The nullopt takes an absent value through the round trip next to the two set ones.
    r.TenantBtnCountRecords = OrderedMap<std::int32_t, RecordRef<TenantBtnCountRecord>>{
        {101, TenantBtnCountRecord(std::nullopt, 3, 4)}};
    r.GiftUnlockTenantList = std::vector<std::int32_t>{2};
    r.WaitToPostContent = std::vector<std::int32_t>{1};
    r.IsUnlocked = true;
    r.IsExpCardHelpPageShowAlready = true;
    // From here on come the members that Save does not write; the round-trip test resets these
    // four in its expected record.
    r.TenantListRecords = OrderedMap<std::int32_t, RecordRef<TenantListRecord>>{{9, TenantListRecord{}}};
    r.TenantGridRecords_Legacy = OrderedMap<std::int32_t, RecordRef<TenantGridRecord>>{{9, TenantGridRecord{}}};
    r.GemsClickTimes = 5;
    r.TenantSignClickTimes = 6;
    return g;
}

// The old record is full of data, but its version is NoVersion, so init ignores the contents. Save
// then writes a record for each of the three table tenants, with -1 marking the unset time, zone,
// country and level.
TEST(TenantRoster, ASaveWithoutTenantDataStartsFreshAndTheFirstSaveWritesEveryTenant) {
    TenantWorld w;
    for (int id : {3, 1, 2}) w.tenant(id);
    GameRecord old = fullRecord();
    old.tenantSystemRecord.Version = TenantVersion::NoVersion;
    w.init(old);
    EXPECT_TRUE(w.tm.GiftUnlockTenantList.empty());
    EXPECT_FALSE(w.tm.IsHandbookUnlocked);
    GameRecord saved;
    w.tm.Save(saved);
    const auto& r = saved.tenantSystemRecord;
    EXPECT_EQ(r.Version, TenantVersion::Init);
    ASSERT_TRUE(r.TenantRecords);
    ASSERT_EQ(r.TenantRecords->size(), 3u);
    for (const auto& [id, rec] : *r.TenantRecords) {
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->Id, id);
        EXPECT_EQ(rec->Level, 0);
        EXPECT_EQ(rec->SignTime, -1);
        EXPECT_EQ(rec->SignDevZoneId, -1);
        EXPECT_EQ(rec->CountryId, -1);
        EXPECT_EQ(rec->LevelId, -1);
        EXPECT_FALSE(rec->IsSigned);
        EXPECT_FALSE(rec->VersionStr);
    }
    EXPECT_EQ(r.TenantRecords->begin()->first, 3);   // table order
    // An empty list is written as an empty array, not as a missing one.
    EXPECT_EQ(r.GiftUnlockTenantList, std::vector<std::int32_t>{});
}

// Two comparisons are needed. First against second shows that a reload changes nothing, but would
// miss a member dropped on the first pass already; comparing with the hand-built record catches
// that.
TEST(TenantRoster, SaveLoadAndSaveAgainGiveTheSameRecordsAndLegacyMembersStayUnwritten) {
    GameRecord first, second;
    {
        TenantWorld w;
        w.tenant(1);
        w.tenant(2);
        w.init(fullRecord());
        // The old rent is not part of the saved record, so it starts at 0 after a load although
        // TenantRent is 150.
        EXPECT_EQ(w.archive(1).TenantRentOld, 0);
        EXPECT_EQ(w.archive(1).StoryIds.values(), (std::vector<std::int32_t>{3, 1}));
        w.tm.Save(first);
    }
    {
        TenantWorld w;
        w.tenant(1);
        w.tenant(2);
        w.init(first);
        w.tm.Save(second);
    }
    EXPECT_EQ(first.tenantSystemRecord, second.tenantSystemRecord);
    GameRecord want = fullRecord();
    auto& r = want.tenantSystemRecord;
    r.TenantListRecords.reset();
    r.TenantGridRecords_Legacy.reset();
    r.GemsClickTimes = 0;
    r.TenantSignClickTimes = 0;
    EXPECT_EQ(first.tenantSystemRecord, r);
}

TEST(TenantRoster, TheRentBeforeTheLastLevelUpIsForgottenBySavingAndNullArraysLoadEmpty) {
    GameRecord saved;
    {
        TenantWorld w;
        w.tenant(1);
        w.init();
        w.model(1).UpdateLevelInfo();
        // Supplies the rent roll, so the rent comes out as exactly 150.
        w.floats = {150.0f};
        w.model(1).SetRandomRentValueAndConTractDuration();
        EXPECT_EQ(w.archive(1).TenantRentOld, 150);
        w.tm.Save(saved);
    }
    auto& r = saved.tenantSystemRecord;
    // Turns three arrays into missing ones, as opposed to empty ones. Loading has to accept both,
    // and the next Save writes the gift list as an empty array again.
    r.GiftUnlockTenantList.reset();
    r.WaitToPostContent.reset();
    (*r.TenantRecords->find(1))->StoryIds.reset();
    TenantWorld w;
    w.tenant(1);
    w.init(saved);
    EXPECT_EQ(w.archive(1).TenantRent, 150);
    EXPECT_EQ(w.archive(1).TenantRentOld, 0);
    EXPECT_TRUE(w.tm.GiftUnlockTenantList.empty());
    EXPECT_TRUE(w.tm.WaitToPostContent.empty());
    EXPECT_TRUE(w.archive(1).StoryIds.empty());
    GameRecord again;
    w.tm.Save(again);
    EXPECT_EQ(again.tenantSystemRecord.GiftUnlockTenantList, std::vector<std::int32_t>{});
}

// With levels 0 to 2 in the tables, 99 becomes 2, -3 becomes 0, and experience -5 becomes 0, each
// with a warning. Tenant 77 has no table row, so there is no range to clamp it to: its level 99
// and experience -5 are written back untouched, and the player's data for it is not lost.
TEST(TenantRoster, ASavedLevelOutsideTheTablesIsClampedAndUnknownTenantsAreKept) {
    GameRecord g;
    auto& r = g.tenantSystemRecord;
    r.Version = TenantVersion::Init;
    TenantRecord bad = tenantRecord(1, 99);
    bad.Exp = -5;
    TenantRecord low = tenantRecord(2, -3);
    TenantRecord stranger = tenantRecord(77, 99);
    stranger.Exp = -5;
    r.TenantRecords = OrderedMap<std::int32_t, RecordRef<TenantRecord>>{{1, bad}, {2, low}, {77, stranger}};
    TenantWorld w;
    w.tenant(1);
    w.tenant(2);
    w.init(g);
    EXPECT_EQ(w.archive(1).Level, 2);
    EXPECT_EQ(w.archive(1).Exp, 0);
    EXPECT_EQ(w.archive(2).Level, 0);
    EXPECT_TRUE(w.h.log().contains(engine::LogLevel::Warning, "tenant 1: saved level 99 outside 0..2, clamped"));
    EXPECT_TRUE(w.h.log().contains(engine::LogLevel::Warning, "tenant 1: saved experience -5"));
    EXPECT_TRUE(w.h.log().contains(engine::LogLevel::Warning, "tenant 2: saved level -3"));
    GameRecord saved;
    w.tm.Save(saved);
    EXPECT_EQ(*saved.tenantSystemRecord.TenantRecords->at(77), stranger);
}

TEST(TenantRoster, OneRosterServesEveryCountryWithGiftedTenantsOnce) {
    TenantWorld w;
    for (int id : {1, 2, 3}) w.tenant(id);
    GameRecord g;
    g.tenantSystemRecord.Version = TenantVersion::Init;
    // Id 88 has no tenant in the tables. It still counts as unlocked, but it is skipped when the
    // gift list is turned into models, which leaves only tenant 3.
    g.tenantSystemRecord.GiftUnlockTenantList = std::vector<std::int32_t>{3, 88};
    w.init(g);
    for (int country : {1, 2, 0}) {
        EXPECT_EQ(ids(w.tm.GetCurCountryTenantModel(country)), (std::vector<int>{1, 2, 3})) << country;
        ASSERT_NE(w.tm.GetCurCountryTenantModelByCountryID(country), nullptr);
        EXPECT_EQ(ids(*w.tm.GetCurCountryTenantModelByCountryID(country)), (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(ids(w.tm.GetCurCountryGiftTenantModel()), std::vector<int>{3});
    EXPECT_TRUE(w.tm.CheckTenantUnLock(88));
    auto& room = w.zone(5);
    w.sign(1, room);
    w.sim.level = 201;
    // Tenant 1 is signed, so the search passes over it and returns the next one, also on level
    // 201.
    EXPECT_EQ(w.tm.GetUnsignTenantFromCurrentLevel(), &w.model(2));
}

// The first gift moves id 2 from the middle of the listing to its front without leaving a
// duplicate: 1, 2, 3 becomes 2, 1, 3. It also signs the tenant and records the gift under level
// 101.
TEST(TenantRoster, AGiftPutsTheTenantFirstInTheListingOnceAndObtainsItOnce) {
    TenantWorld w;
    for (int id : {1, 2, 3}) w.tenant(id).UnlockConditions = {playerLevelAtLeast(4)};
    w.init();
    w.tm.GetTenantPostByCountryId().TenantListIds = {1, 2, 3};
    // The next two values feed the contract duration and the rent drawn when the gift signs the
    // tenant.
    w.ints = {4};
    w.floats = {150.0f};
    w.model(2).UpdateLevelInfo();
    w.tm.UnlockTalentByIndex(2);
    EXPECT_EQ(w.tm.GetTenantPostByCountryId().TenantListIds, (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_TRUE(w.model(2).IsSigned());
    EXPECT_TRUE(w.model(2).IsNeedShowSpecialAnime());
    EXPECT_EQ(w.model(2).ConTractDuration(), 4);
    EXPECT_EQ(w.sim.updateAllProperty, 1);
    EXPECT_TRUE(w.tm.LevelGiftUnlockTenantList().at(101).contains(2));
    EXPECT_FALSE(w.model(1).IsUnLock);

    w.account.level = 4;
    // Id 2 is taken out of the listing first, so a repeated gift that inserted it again would be
    // visible. The property update count staying at 1 shows that the tenant is not obtained twice.
    w.tm.GetTenantPostByCountryId().TenantListIds = {1, 3};
    w.tm.UnlockTalentByIndex(2);
    EXPECT_EQ(w.tm.GetTenantPostByCountryId().TenantListIds, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(w.sim.updateAllProperty, 1);
    EXPECT_TRUE(w.model(1).IsUnLock);   // the lock states refresh either way

    // Cleared so that the error found below can only come from the following call.
    w.h.log().clear();
    w.tm.UnlockTalentByIndex(55);
    EXPECT_TRUE(w.h.log().contains(engine::LogLevel::Error, "no tenant 55"));
    // The failed gift leaves no trace: unlike id 88 in a saved gift list, 55 is not recorded as
    // unlocked.
    EXPECT_FALSE(w.tm.CheckTenantUnLock(55));
}

TEST(TenantRoster, EnteringALevelRefreshesEveryTenantAndAttachesTheSignedOnes) {
    TenantWorld w;
    w.tenant(1).UnlockConditions = {playerLevelAtLeast(2)};
    w.tenant(2);
    w.init();
    auto& room = w.zone(7, 102);
    // The link between tenant and room is set from both sides by hand, as archive id and zone
    // pointer, without calling sign; OnEnterLevel has to attach the model from it.
    w.archive(2).SignDevZoneId = 7;
    room.tenant = &w.model(2);
    w.sim.tenantZones = {&room};
    w.sim.country = 3;
    // Declared before the subscriptions whose handlers capture them by reference, so they are
    // destroyed after those have ended.
    std::vector<TenantLevelChangeEvent> levels;
    std::vector<int> totals;
    Nerith::Framework::ScopedSubscription a = Nerith::Framework::EventBus::Global().Subscribe<TenantLevelChangeEvent>(
        [&](const TenantLevelChangeEvent& e) { levels.push_back(e); });
    Nerith::Framework::ScopedSubscription b = Nerith::Framework::EventBus::Global().Subscribe<TotalTenantLevelChangeEvent>(
        [&](const TotalTenantLevelChangeEvent& e) { totals.push_back(e.LevelDelta); });
    w.tm.OnEnterLevel(102);
    EXPECT_EQ(w.tm.TargetCountryId, 3);
    EXPECT_EQ(w.model(2).DevZoneModel, &room);
    EXPECT_TRUE(w.model(2).IsSignedDevZone());
    EXPECT_GT(room.evaluations, 0);
    EXPECT_EQ(w.model(1).DevZoneModel, nullptr);
    EXPECT_FALSE(w.model(1).IsUnLock);
    EXPECT_NE(w.tm.GetComparer(TenantModelSortType::Level), nullptr);
    EXPECT_TRUE(levels.empty());

    // Changes the level behind the model's back. The next OnEnterLevel compares it with the level
    // the model last knew and reports 0 to 2 for the tenant, plus a total change of 2.
    w.archive(1).Level = 2;
    w.account.level = 2;
    w.tm.OnEnterLevel(102);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].TenantId, 1);
    EXPECT_EQ(levels[0].OldLevel, 0);
    EXPECT_EQ(levels[0].NewLevel, 2);
    EXPECT_EQ(totals, std::vector<int>{2});
    EXPECT_EQ(w.tm.TotalTenantLevelCache, 2);
    EXPECT_EQ(w.tm.GetTotalTenantLevel(), 2);
    EXPECT_EQ(w.services.upgrades, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}}));
    EXPECT_TRUE(w.model(1).IsUnLock);
    w.account.level = 0;
    w.tm.TenantRefreshLockState();
    EXPECT_TRUE(w.model(1).IsUnLock);   // never locked again
}

// C and S get two levels, so level 1 is their top, while tenant 2 at level 1 of 0 to 2 triggers no
// report. In the reported tuple the second value counts C and the last is the total; the S tenant
// raises only the total, from 1 to 2.
TEST(TenantRoster, TheMaxLevelSnapshotReportsOnlyWhenACountChanges) {
    TenantWorld w;
    w.quality(TenantQualityType::C, 2);
    w.quality(TenantQualityType::S, 2);
    w.tenant(1, TenantQualityType::C);
    w.tenant(2, TenantQualityType::D);
    w.tenant(3, TenantQualityType::S);
    w.init();
    w.archive(2).Level = 1;   // D has three levels: not at its top
    w.model(2).UpdateLevelInfo();
    EXPECT_TRUE(w.services.maxReports.empty());
    w.archive(1).Level = 1;
    w.model(1).UpdateLevelInfo();
    w.archive(3).Level = 1;
    w.model(3).UpdateLevelInfo();
    using R = std::tuple<int, int, int, int, int>;
    EXPECT_EQ(w.services.maxReports, (std::vector<R>{{0, 1, 0, 0, 1}, {0, 1, 0, 0, 2}}));
    EXPECT_EQ(w.tm.GetMaxLevelTenamtNumByQuality(TenantQualityType::C), 1);
    EXPECT_EQ(w.tm.GetMaxLevelTenamtNum(), 2);
}

// Tenant 1 has used 100 of a lease with duration 1 and counts; tenant 2 signed 7200 ago with
// duration 2 and does not. Zone c has no tenant and must be skipped.
TEST(TenantRoster, ValidTenantsAreTheOpenLevelsTenantsWithALeaseRunning) {
    TenantWorld w;
    for (int id : {1, 2, 3}) w.tenant(id);
    w.init();
    auto& a = w.zone(1);
    auto& b = w.zone(2);
    auto& c = w.zone(3);
    w.sign(1, a, w.now - 100, 1);
    w.sign(2, b, w.now - 7200, 2);
    w.sim.levelTenantZones = {&b, &a, &c};
    EXPECT_EQ(ids(w.tm.GetValidTenantModels()), std::vector<int>{1});
    EXPECT_TRUE(w.tm.HasAnyTenantSigned());
    // Tenant 1 is now at 3700 and its lease is over. Both tenants are still attached to their
    // zones, so the answer depends on the running lease, not on the attachment.
    w.now += 3600;
    EXPECT_FALSE(w.tm.HasAnyTenantSigned());
}

TEST(TenantRoster, GatesFlagsAndTheNoTenantToast) {
    TenantWorld w;
    w.tables->UnlockUpTenantExpBtnLevel = 6;
    auto& t = w.tenant(1);
    t.StoryList = {4};
    w.story(4, 0, false);
    w.init();
    // The gate opens at the configured level itself: 5 is closed, 6 is open.
    w.account.level = 5;
    EXPECT_FALSE(w.tm.CheckIsTenantExpCardSystemIsOpen());
    w.account.level = 6;
    EXPECT_TRUE(w.tm.CheckIsTenantExpCardSystemIsOpen());
    w.tm.ShowNoTenantTips();
    ASSERT_EQ(w.services.toasts.size(), 1u);
    EXPECT_EQ(w.services.toasts[0].DescriptionIdt, "Common_Guest_Info_NoGuest");
    EXPECT_EQ(w.services.toasts[0].MessageId, 111111);
    w.tm.ShowExpCardHelpPage();
    EXPECT_TRUE(w.tm.IsExpCardHelpPageShowAlready);
    int red = 0;
    // Subscribed only now, so the count covers the InitDelay call and nothing published earlier in
    // the test.
    Nerith::Framework::ScopedSubscription sub =
        Nerith::Framework::EventBus::Global().Subscribe<TenantWatchStoryRedPointDataEvent>(
            [&](const TenantWatchStoryRedPointDataEvent&) { ++red; });
    w.tm.InitDelay();
    EXPECT_TRUE(w.tm.HasAnyWatchStoryCanWatch());
    EXPECT_EQ(red, 1);
}

} // namespace
