// Loading the home, entering and leaving it, selecting zones, the wait-to-view marks and the record.
#include "tests/game/home/HomeFixture.h"

#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/record/RecordFormat.h"

#include <gtest/gtest.h>

namespace home_test {
namespace {

TEST(HomeManager, BelowTheUnlockLevelNothingLoadsUntilTheFirstEntry) {
    HomeWorld w;
    w.sample();
    // One below the level of 2 that opens the home, so start() ends without asking for the scenes.
    w.n.playerLevel = 1;
    w.start();
    EXPECT_EQ(w.n.loads, 0);
    EXPECT_FALSE(w.home.IsLoaded());
    EXPECT_FALSE(w.home.CheckDevZoneLevel(1, 1));
    EXPECT_EQ(w.home.HomeLine(), "home: not loaded");
    w.n.playerLevel = 2;
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(w.n.loads, 0) << "reaching the level loads nothing";

    // Two quick entries while the late load runs: one load, then the entry.
    w.n.loadDone = false;
    // The first entry starts the late load and the load then hangs on loadDone. The second arrives
    // while it is running and must not start another.
    w.home.EnterHomePageState();
    w.h.step(2);
    w.home.EnterHomePageState();
    w.h.step(2);
    EXPECT_TRUE(w.home.IsLoading());
    w.n.loadDone = true;
    w.h.step(5);
    EXPECT_EQ(w.n.loads, 1);
    EXPECT_TRUE(w.home.InHome());
    EXPECT_EQ(w.home.CameraName(), "SimMainCamera_Home");
    // Both entries are made before the scenes are there, and the log holds two camera calls
    // although the scenes were loaded once.
    EXPECT_EQ(w.n.only("camera"), (std::vector<std::string>{"camera SimMainCamera_Home", "camera SimMainCamera_Home"}));
    w.home.ExitHomePageState();
    EXPECT_FALSE(w.home.InHome());
    EXPECT_EQ(w.home.CameraName(), "SimMainCamera");
}

TEST(HomeManager, AFailedLoadIsDroppedAndALaterEntryTriesOnceMore) {
    HomeWorld w;
    w.sample();
    w.n.playerLevel = 1;
    w.start();
    w.n.playerLevel = 2;
    w.n.loadFails = true;
    w.home.EnterHomePageState();
    // Ten frames leave room for a repeated attempt, which would push the count above 1.
    w.h.step(10);
    EXPECT_EQ(w.n.loads, 1) << "no retry every frame";
    EXPECT_FALSE(w.home.IsLoading());
    EXPECT_FALSE(w.home.InHome());
    // The failure is shown to the player once, not in each frame.
    EXPECT_EQ(w.n.only("toast").size(), 1u);
    w.n.loadFails = false;
    // The failed entry is not remembered, so it takes a new call to load again, and this one then
    // also enters the home.
    w.home.EnterHomePageState();
    w.h.step(5);
    EXPECT_EQ(w.n.loads, 2);
    EXPECT_TRUE(w.home.InHome());
}

TEST(HomeManager, SelectingAZoneBlocksTheCameraOnceAndRetargetsAnOpenPage) {
    HomeWorld w;
    w.sample();
    w.start();
    // The first number is the zone, the second the spot to select in it; 0 selects none. The fake
    // now reports the page as open, which the next call depends on.
    w.home.SelectDevZone(3, 31);
    EXPECT_EQ(w.n.blocks, 1);
    EXPECT_EQ(w.n.only("OpenPage 501"), (std::vector<std::string>{"OpenPage 501 state 0"}));
    EXPECT_EQ(w.n.only("operate"), (std::vector<std::string>{"operate zone 3", "operate spot 31"}));
    w.home.SelectDevZone(1, 0);
    // A second block would stay behind, because the page is closed once and the close lifts a
    // single block.
    EXPECT_EQ(w.n.blocks, 1) << "the open page is only re-targeted";
    // No zone 99 exists, so the call is ignored and zone 1 stays selected.
    w.home.SelectDevZone(99, 0);
    EXPECT_EQ(w.home.SelectedDevZone(), 1);
    w.home.CloseDevZoneFocusPage(501);
    EXPECT_EQ(w.n.blocks, 0);
}

TEST(HomeManager, TheFirstPlayerLevelEventAfterALoadMarksTheMapUntilItOpens) {
    HomeWorld w;
    w.sample();
    w.start();
    int published = 0;
    // The handler counts through a reference to a local variable, so the token must be disposed
    // before this test returns: the bus is global and would keep calling it.
    auto token = EventBus::Global().Subscribe<HomeManager::HomeWaitToViewEvent>(
        [&](const HomeManager::HomeWaitToViewEvent &) { ++published; });
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(published, 1);
    EXPECT_TRUE(w.home.CheckHomeSystemRedDot());
    w.home.ViewMap();
    EXPECT_FALSE(w.home.CheckHomeSystemRedDot());
    // The level is the same as at the first event, so neither call may set the mark again.
    EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    w.home.OnLevelUnlocked();
    EXPECT_EQ(published, 1) << "nothing changed";
    token.Dispose();
}

TEST(HomeRecord, EntriesKeepTheirBlockSizesAndTheMapsRoundTrip) {
    using namespace Nerith::Framework::RecordHelper;
    // Checked at compile time, because a change of an entry's size would change the layout of the
    // saved data. A car entry such as {1, true, 31, true} takes 16 bytes, padding of the two flags
    // included.
    static_assert(detail::rawSize<HomeDevZoneRecord>() == 8 && detail::rawSize<HomeFacilityRecord>() == 8);
    static_assert(detail::rawSize<HomeCarRecord>() == 16 && detail::rawSize<HomeCarShopRecord>() == 8);
    HomeWorld w;
    w.sample();
    w.n.wallet[GameCurrencyType::Cash] = 5000;
    w.start();
    ASSERT_TRUE(w.home.TryStartUpgradeDevZone(w.z(3), nullptr, nullptr, nullptr, true, false));
    ASSERT_TRUE(w.home.BuyCar(w.c(1), 31, false));
    const auto out = w.saved().HomeSystemRecord;
    const auto bytes = WriteRecord(out);
    const auto back = ReadRecord<HomeSystemRecord>(bytes);
    EXPECT_EQ(back, out);
    EXPECT_EQ(back.HomeDevZoneRecord->find(3)->Level, 1);
    // Both flags are set: the car is owned, and buying it did not clear its new mark.
    EXPECT_EQ(*back.HomeCarRecord->find(1), (HomeCarRecord{1, true, 31, true}));
    // The save holds a copy: a later change does not reach a record already handed out.
    ASSERT_TRUE(w.home.TryUpgradeFacility(w.f(32), true, true, nullptr, nullptr, nullptr));
    // Spot 32 reaches level 1 after the record was taken. The entry is missing altogether, because
    // a spot that was never upgraded is not written.
    EXPECT_EQ(out.HomeFacilityRecord->find(32), nullptr);
}

TEST(HomeRecord, ANullRecordLoadsAsEmptyMapsAndSavedLevelsAreClamped) {
    {
        // The home never loads here, yet the saved maps are present and empty rather than null.
        // The block ends this world before the next one is built.
        HomeWorld fresh;
        fresh.n.playerLevel = 1;
        fresh.start();
        const auto none = fresh.saved().HomeSystemRecord;
        EXPECT_TRUE(none.HomeDevZoneRecord && none.HomeDevZoneRecord->empty());
        EXPECT_TRUE(none.HomeCarRecord && none.HomeCarRecord->empty());
    }
    HomeWorld w;
    w.sample();
    GameRecord r;
    r.HomeSystemRecord.HomeDevZoneRecord.emplace();
    // The garden has two levels, so a saved level of 40 is brought down to 2.
    r.HomeSystemRecord.HomeDevZoneRecord->insert_or_assign(2, HomeManager::ZoneRecord{2, 40});
    w.start(r);
    EXPECT_EQ(w.z(2).Level(), 2) << "the table's top";
    const auto out = w.saved().HomeSystemRecord;
    // Spot 31 has its first level by default, and such a level makes no entry.
    EXPECT_TRUE(out.HomeFacilityRecord && out.HomeFacilityRecord->empty());
    EXPECT_TRUE(out.HomeCarShopRecord && out.HomeCarShopRecord->empty());
}

} // namespace
} // namespace home_test
