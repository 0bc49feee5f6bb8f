/*
 * Tests AnalyticsRecordManager as the owner of the saved analytics state: named counters,
 * once-only event marks, login days, the pending cash total and the ad watch count. State is moved
 * by calling Save and Load directly on the manager, mostly into a second instance, so a value that
 * was not written cannot appear to survive. Transactions are counted through the log to show which
 * calls change the record and which leave it alone.
 */
#include "tests/game/platform/AnalyticsFixture.h"

#include "game/record/RecordFormat.h"
#include "record/Records.h"

using namespace hh::testsupport;
using AppLogic::AnalyticEventPlatform;
using AppLogic::AnalyticsInfoType;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::GameRecordVersion;

namespace {

class AnalyticsRecord : public AnalyticsFixture {
protected:
    // The record a save of the counters alone writes.
    GameRecord saved() {
        GameRecord r;
        counters.Save(r);
        // A new record has no version, and loading such a record only resets the totals. Setting
        // one here makes the result loadable as a real save.
        r.version = GameRecordVersion::InitialVersion;
        return r;
    }
    int changes() { return transactions("AnalyticsChange"); }
};

} // namespace

TEST_F(AnalyticsRecord, CountersAreMadeOnReadAndChangedInTheirOwnTransaction) {
    // The read returns 0 and leaves an entry behind, which the save below then contains.
    EXPECT_EQ(counters.GetAnalyticsData("new_key"), 0);
    EXPECT_EQ(changes(), 0) << "a read opens no transaction";
    auto r = saved();
    ASSERT_TRUE(r.AnalyticsRecord.analyticsInfos);
    ASSERT_EQ(r.AnalyticsRecord.analyticsInfos->size(), 1u);
    EXPECT_EQ(r.AnalyticsRecord.analyticsInfos->at(0).key, "new_key");

    counters.SetAnalyticsData("c", 7);
    counters.SetMaxAnalyticsData("c", 5);
    EXPECT_EQ(counters.GetAnalyticsData("c"), 7);
    EXPECT_EQ(changes(), 1) << "raising to less than the counter opens nothing";
    counters.SetAnalyticsData("d", 3);
    counters.SetMaxAnalyticsData("d", 5);
    EXPECT_EQ(counters.GetAnalyticsData("d"), 5);
    // Setting "c", setting "d" and raising "d" from 3 to 5 make three transactions; the attempt to
    // raise "c" from 7 to 5 made none.
    EXPECT_EQ(changes(), 3);
    counters.SetAnalyticsInfo(AnalyticsInfoType::Add, "d", 2);
    // A type outside the enum neither changes the counter nor opens a transaction: 5 plus the 2
    // added above stays 7, and the count goes from 3 to 4 only.
    counters.SetAnalyticsInfo(static_cast<AnalyticsInfoType>(7), "d", 100);
    EXPECT_EQ(counters.GetAnalyticsData("d"), 7);
    EXPECT_EQ(changes(), 4);
}

TEST_F(AnalyticsRecord, ThePendingCashTotalIsConsumedOnceAndIgnoresNothingToAdd) {
    counters.AddPendingTotalGetCashUserAdd(0);
    counters.AddPendingTotalGetCashUserAdd(-5);
    EXPECT_EQ(counters.PendingTotalGetCashUserAdd(), 0);
    EXPECT_EQ(changes(), 0);
    counters.AddPendingTotalGetCashUserAdd(300);
    counters.AddPendingTotalGetCashUserAdd(200);
    EXPECT_EQ(counters.ConsumePendingTotalGetCashUserAdd(), 500);
    EXPECT_EQ(counters.ConsumePendingTotalGetCashUserAdd(), 0);
    // Two additions and the first consume make three. The second consume finds 0 and opens
    // nothing, like the additions of 0 and -5.
    EXPECT_EQ(changes(), 3);
}

TEST_F(AnalyticsRecord, TheImpressionCountStopsOneBelowTheLargestInt) {
    GameRecord r = saved();
    // Starts at 2,147,483,645, so the first ad reaches the limit and the second must leave it
    // there instead of counting on towards an overflow.
    r.AnalyticsRecord.TotalAdWatchCount = AppLogic::AnalyticsRecordManager::kMaxAdWatchCount - 1;
    counters.Load(r);
    counters.RecordAdWatched();
    EXPECT_EQ(counters.TotalAdWatchCount(), 2'147'483'646);
    counters.RecordAdWatched();
    EXPECT_EQ(counters.TotalAdWatchCount(), 2'147'483'646);
    // Counting an ad does not open an "AnalyticsChange" transaction, in contrast to the counters
    // changed by key.
    EXPECT_EQ(changes(), 0);
}

TEST_F(AnalyticsRecord, ASaveWithoutCountersStillRestoresEverythingElse) {
    counters.RecordAnalyticEventTriggered(AnalyticEventPlatform::AF, "af_login2day");
    counters.RecordAnalyticEventTriggered(AnalyticEventPlatform::ShuShu, "firstbackmap1");
    counters.GetPlayerLoginDays().insert("2026-03-09");
    counters.RecordAdWatched();
    counters.AddPendingTotalGetCashUserAdd(40);
    GameRecord r = saved();
    EXPECT_FALSE(r.AnalyticsRecord.analyticsInfos) << "no counters: no array";
    // Set by hand in the record, to see whether a manager that loads it writes the same number
    // back.
    r.AnalyticsRecord.GiftCDKeyUseCount = 2;

    AppLogic::AnalyticsRecordManager loaded;
    loaded.Load(r);
    EXPECT_TRUE(loaded.IsAnalyticEventTriggered(AnalyticEventPlatform::AF, "af_login2day"));
    EXPECT_TRUE(loaded.IsAnalyticEventTriggered(AnalyticEventPlatform::ShuShu, "firstbackmap1"));
    // Marks are kept per platform: the same event name recorded for one platform does not count as
    // sent for another.
    EXPECT_FALSE(loaded.IsAnalyticEventTriggered(AnalyticEventPlatform::Friebase, "firstbackmap1"));
    EXPECT_TRUE(loaded.GetPlayerLoginDays().contains("2026-03-09"));
    EXPECT_EQ(loaded.TotalAdWatchCount(), 1);
    EXPECT_EQ(loaded.PendingTotalGetCashUserAdd(), 40);
    GameRecord again;
    loaded.Save(again);
    EXPECT_EQ(again.AnalyticsRecord.GiftCDKeyUseCount, 2) << "the gift-code count is carried unchanged";
}

TEST_F(AnalyticsRecord, ARecordWithoutVersionOnlyResetsTheTotals) {
    counters.GetAnalyticsData("kept");
    counters.GetPlayerLoginDays().insert("2026-03-09");
    GameRecord r = saved();
    r.AnalyticsRecord.PendingTotalGetCashUserAdd = 70;
    r.AnalyticsRecord.iapRevenueForEditor = 3.5;
    counters.Load(r);
    // First shows that a record with a version does bring its total in, so the 0 below can only
    // come from the second load.
    EXPECT_EQ(counters.PendingTotalGetCashUserAdd(), 70);
    GameRecord fresh;   // never saved: NoVersion
    fresh.AnalyticsRecord.PendingTotalGetCashUserAdd = 90;
    // The 90 in this record is ignored rather than loaded, and the 70 and 3.5 from the load before
    // are set back to 0.
    counters.Load(fresh);
    EXPECT_EQ(counters.PendingTotalGetCashUserAdd(), 0);
    EXPECT_EQ(counters.GetIapRevenueForEditor(), 0);
    EXPECT_TRUE(counters.GetPlayerLoginDays().contains("2026-03-09")) << "the collections stay as they are";
}

TEST_F(AnalyticsRecord, SaveFileBytesLoadBackToTheSameRecord) {
    namespace RH = Nerith::Framework::RecordHelper;
    counters.SetAnalyticsData("total_up_area", 4);
    counters.AddAnalyticsData("signtenant12", 1);
    counters.RecordAnalyticEventTriggered(AnalyticEventPlatform::Friebase, "FirebaseFirstLogin");
    counters.GetPlayerLoginDays().insert("2026-03-10");
    // Larger than 32 bits can hold, so the total has to stay 64 bits wide in the manager, the
    // record and the bytes, or the last check fails.
    counters.AddPendingTotalGetCashUserAdd(123456789012);
    counters.RecordAdWatched();
    const GameRecord before = saved();
    std::vector<std::uint8_t> bytes;
    RH::RecordWriter w(bytes);
    RH::WriteMember(w, before);
    RH::RecordReader reader(bytes);
    GameRecord read;
    RH::ReadMember(reader, read);
    // Nothing may be left over: a reader that skips or misses a field would stop before the end of
    // what the writer produced.
    EXPECT_EQ(reader.remaining(), 0u);

    AppLogic::AnalyticsRecordManager loaded;
    loaded.Load(read);
    GameRecord after;
    loaded.Save(after);
    // Only the analytics part is compared, because saved() sets a version on the first record by
    // hand, a step the second one does not go through.
    EXPECT_TRUE(after.AnalyticsRecord == before.AnalyticsRecord);
    EXPECT_EQ(loaded.GetAnalyticsData("total_up_area"), 4);
    EXPECT_EQ(loaded.PendingTotalGetCashUserAdd(), 123456789012);
}
