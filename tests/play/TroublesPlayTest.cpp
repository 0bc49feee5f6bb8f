// Room troubles in the running game: a trouble outlives a restart, an outage leaves the income as it was,
// and settling a protest costs its price.
#include "PlayGame.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "game/config/TableManager.h"
#include "game/sim/DevZoneModel.h"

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

} // namespace
