// Room troubles in the running game: a trouble outlives a restart, an outage leaves the income as it was,
// settling a protest costs its price, and a hired repairman walks in and fixes the outages that come.
#include "PlayGame.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "game/config/TableManager.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimStaff.h"

#include <gtest/gtest.h>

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

} // namespace
