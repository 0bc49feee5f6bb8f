// Room troubles in the running game: a trouble outlives a restart, an outage leaves the income as it was,
// settling a protest costs its price, a hired repairman walks in and fixes the outages that come, and a hired
// janitor cleans the garbage that piles up in a tenant's room.
#include "PlayGame.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimStaff.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

using namespace play;

// The "troubles:" line of --print-ui.
std::string TroublesLine(PlayGame &g) { return g.sim().TroublesLine(); }

TEST(Play, ALaundryOutageAndARoomProtestOutliveARestartAndThePaidProtestEnds) {
    PlayerFolder folder("troubles");
    int income = 0;
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        EXPECT_EQ(TroublesLine(g), "troubles: none");
        income = g.incomePerSettlement();
        // The minute roll's and the protest roll's own starts.
        g.sim().AdjustDevZoneTroubleType(*g.sim().GetDevZoneModelById(1003), 1, 0, AppLogic::TroubleType::PowerOutage);
        g.sim().ApplyRoomReqProtestTrouble(*g.sim().GetDevZoneModelById(1001));
        g.frames(2);
        EXPECT_EQ(g.incomePerSettlement(), income) << "an outage or an empty room's protest takes no income";
    }
    PlayGame again(folder.path, 1767225600 + 600);
    ASSERT_TRUE(again.booted());
    EXPECT_EQ(TroublesLine(again), "troubles: 1001 TenantReqProtest, 1003 PowerOutage");
    const auto price = cfg::TableManager::Tables().TbGlobalSystemConfig().Data().TenantRoomReqProtestSolveCostMoney;
    const auto before = PlayGame::currency(price.Type);
    ASSERT_GE(before, price.Num);
    // The protest page's pay button.
    EXPECT_TRUE(again.sim().CompleteRoomReqProtestTroubleWithCost(again.sim().GetDevZoneModelById(1001)));
    EXPECT_EQ(PlayGame::currency(price.Type), before - price.Num);
    EXPECT_EQ(TroublesLine(again), "troubles: 1003 PowerOutage");
}

// The property office built and its caretaker hired from the operate page: the repairman walks in from the
// street, and the laundry's outages, which start on their own as the hours pass, are repaired.
TEST(Play, AHiredRepairmanWalksInAndRepairsTheLaundrysOutage) {
    PlayerFolder folder("repairman");
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        buildZone(g, 1006);
        buildZone(g, 1005);
        EXPECT_EQ(g.sim().Staff().Summary(), "manager 1, repairmen 0 (+0 walking in), cleaners 0, clerks 0");
        g.tapScene("DevZone_1005");
        ASSERT_TRUE(g.stepUntil(120, [&] { return g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page"));
        g.tap("SimObjectCell1"); // the caretaker
        g.tap("BtnUpgrade");
        ASSERT_EQ(g.sim().GetFacilityModelById(10052)->Level(), 1);
        EXPECT_EQ(g.sim().Staff().Summary(), "manager 1, repairmen 0 (+1 walking in), cleaners 0, clerks 0");
        g.backKey();
        ASSERT_TRUE(g.stepUntil(
            60 * 60, [&] { return g.sim().Staff().Summary() == "manager 1, repairmen 1 (+0 walking in), cleaners 0, clerks 0"; },
            "the walk-in to end"));
        AppLogic::DevZoneModel *laundry = g.sim().GetDevZoneModelById(1003);
        ASSERT_TRUE(g.stepUntil(60 * 60 * 40, [&] { return laundry->IsInPowerOutage(); }, "an outage in the laundry"));
        EXPECT_TRUE(laundry->IsTroubleMaintains) << "the free repairman is sent at once";
        ASSERT_TRUE(g.stepUntil(60 * 60 * 2, [&] { return !laundry->IsInPowerOutage(); }, "the repair"));
        EXPECT_FALSE(laundry->IsTroubleMaintains);
        // Hours of play bring the rating prompt: the player sends it away.
        g.closePopups();
    }
    PlayGame again(folder.path, 1767225600 + 3600);
    ASSERT_TRUE(again.booted());
    const auto &records = Nerith::Framework::RecordHelper::RecordManager::CurrentRecord()->SimSystemRecord.DevZoneRecords;
    ASSERT_TRUE(records && records->find(1003));
    EXPECT_GT(records->find(1003)->PowerCutRepairedTime, 0);
}

// The clerks' room built and its clerk hired from the operate page: the clerk walks in from the street to the
// room's desks and stays there after a restart.
TEST(Play, AHiredClerkWalksIntoTheClerksRoomAndIsThereAfterARestart) {
    PlayerFolder folder("clerk");
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        buildZone(g, 1006);
        buildZone(g, 1008);
        g.tapScene("DevZone_1008");
        ASSERT_TRUE(g.stepUntil(120, [&] { return g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page"));
        g.tap("SimObjectCell0"); // the clerk
        g.tap("BtnUpgrade");
        ASSERT_EQ(g.sim().GetFacilityModelById(10081)->Level(), 1);
        g.backKey();
        ASSERT_TRUE(g.stepUntil(
            60 * 60, [&] { return g.sim().Staff().Summary() == "manager 1, repairmen 0 (+0 walking in), cleaners 0, clerks 1"; },
            "the clerk's walk-in to end"));
    }
    PlayGame again(folder.path, 1767225600 + 600);
    ASSERT_TRUE(again.booted());
    again.frames(30);
    EXPECT_EQ(again.sim().Staff().Summary(), "manager 1, repairmen 0 (+0 walking in), cleaners 0, clerks 1");
}

bool shownInScene(const std::string &path) {
    auto *o = engine::world().find(path);
    return o && o->activeInHierarchy();
}

// The clean room built past the manager's office and its janitor hired: a cleaner appears in the room, and the
// garbage that piles up in the first tenant's room shows its bags until he has walked over and cleaned it.
TEST(Play, AHiredJanitorWalksToATenantsGarbageAndCleansIt) {
    PlayerFolder folder("janitor");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    // Garbage piles up in a tenant's room from player level 3; outages come as well, so the caretaker is hired
    // first to repair them.
    buildZone(g, 1006);
    signFirstListedTenant(g);
    for (int i = 0; i < 3 && g.pageOpen(UIPageId::DevZoneOperatePage); ++i) {
        g.backKey();
        g.frames(10);
    }
    buildZone(g, 1005);
    upgradeFacility(g, 1005, 10052);
    g.script("close-popups");
    ASSERT_GE(AppLogic::AccountManager::Instance()->GlobalPlayerLevel, 3);
    // The clean room stands at the east end of the first floor: the player drags the view over to it.
    for (int i = 0; i < 3; ++i) {
        g.script("drag 500 500 100 500 20");
        g.frames(30);
    }
    ASSERT_TRUE(g.stepUntil(
        60 * 600, [] { return PlayGame::currency(GameCurrencyType::Cash) >= 250; }, "the rent for the clean room"));
    g.script("close-popups"); // the rating pop-up a growing building asks for
    buildZone(g, 1010);
    g.backKey();
    g.frames(10);
    upgradeFacility(g, 1010, 10101);
    ASSERT_EQ(g.sim().Staff().Cleanermen().size(), 1u) << g.sim().Staff().Summary();
    const AppLogic::ActorHandle cleaner = g.sim().Staff().Cleanermen().front();

    AppLogic::DevZoneModel *room = g.sim().GetDevZoneModelById(1001);
    const std::string bags = "DevZone_1001/区域位置/LevelArt_GarbageBag";
    EXPECT_FALSE(shownInScene(bags));
    // A quarter of the garbage rolls succeed, every two to five minutes of the tenant's stay: the bound is
    // wide (four hours, at least 48 rolls) because the rolls are not seeded alike from run to run. The wait
    // steps quarter-second frames: at 60 a second it took minutes under the address sanitizer.
    ASSERT_TRUE(g.stepUntil(
        4 * 60 * 60 * 4, [&] { return room->IsInGarbage(); }, "garbage in the tenant's room", 0.25));
    g.frames(2);
    EXPECT_TRUE(shownInScene(bags)) << "the room shows its garbage";
    ASSERT_TRUE(g.stepUntil(60 * 15, [&] { return cleaner.CleanerTarget() == room; }, "the cleaner sent"));
    EXPECT_TRUE(room->IsGarbageCleaning);
    auto *spot = engine::world().find("DevZone_1001/区域位置/Points/1001_Repair");
    ASSERT_NE(spot, nullptr);
    const float start = glm::distance(cleaner.Position(), spot->transform().position());
    float nearest = start;
    ASSERT_TRUE(g.stepUntil(
        60 * 90,
        [&] {
            nearest = std::min(nearest, glm::distance(cleaner.Position(), spot->transform().position()));
            return !room->IsInGarbage();
        },
        "the cleaning"));
    EXPECT_GT(start, 5.f) << "the cleaner came from the clean room";
    EXPECT_LT(nearest, 1.f) << "the cleaner cleaned on the spot";
    EXPECT_EQ(cleaner.CleanerTarget(), nullptr);
    EXPECT_FALSE(room->IsGarbageCleaning);
    g.frames(2);
    EXPECT_FALSE(shownInScene(bags)) << "the bags are gone";
    g.closePopups(); // the offers hours of play bring
}

} // namespace
