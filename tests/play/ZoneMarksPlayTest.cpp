// The marks over a room in the running game: the no-pet protest's and the mood protest's marks show over room
// 1001 while the trouble lasts, and a tap on each opens the page that settles it; the clerks' room counts its
// contracts over itself and a tap claims one.
#include "PlayGame.h"

#include "game/account/AccountManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimZoneMarkers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace play;

bool shown(const char *name) {
    auto *mark = engine::world().find(name);
    return mark && mark->activeInHierarchy();
}

TEST(Play, ARoomsProtestMarksOpenTheirPagesWhenTapped) {
    PlayerFolder folder("zone-marks");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(60);
    AppLogic::DevZoneModel *room = g.sim().GetDevZoneModelById(1001);
    ASSERT_TRUE(room && room->IsBuilt());
    EXPECT_FALSE(shown("LevelArt_StatusNoPetProtest"));

    // The protest roll's own start: an empty pet slot in a room that wants a pet.
    room->UpdateDevZoneTroubleType(AppLogic::TroubleType::NoPetProtest);
    ASSERT_TRUE(g.stepUntil(120, [&] { return shown("LevelArt_StatusNoPetProtest"); }, "the protest mark"));
    ASSERT_TRUE(g.tapScene("LevelArt_StatusNoPetProtest"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::DevZoneNoPetProtestPage); }, "the protest page"));
    EXPECT_FALSE(g.pageOpen(UIPageId::DevZoneOperatePage)) << "the mark took the tap, not the room";
    g.backKey();
    ASSERT_TRUE(g.stepUntil(60, [&] { return !g.pageOpen(UIPageId::DevZoneNoPetProtestPage); }, "the page to close"));

    room->UpdateDevZoneTroubleType(AppLogic::TroubleType::NoTrouble);
    g.sim().ApplyRoomReqProtestTrouble(*room);
    ASSERT_TRUE(g.stepUntil(120, [&] { return shown("LevelArt_StatusMoodProtest"); }, "the mood mark"));
    EXPECT_FALSE(shown("LevelArt_StatusNoPetProtest"));
    ASSERT_TRUE(g.tapScene("LevelArt_StatusMoodProtest"));
    ASSERT_TRUE(g.stepUntil(60, [&] { return g.pageOpen(UIPageId::DevZoneRoomReqMoodProtestPage); }, "the mood page"));
}

std::string counter() {
    auto *panel = engine::world().findObjectOfType<AppLogic::ContractGainProgressWorldPanel>();
    return panel ? panel->Shown() : "no panel";
}

TEST(Play, TheClerksRoomCountsItsContractsAndATapClaimsOne) {
    PlayerFolder folder("contract-panel");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(60);
    EXPECT_EQ(counter(), "hidden") << "no counter before the room is built";
    // The clerks' room opens at player level 6 and draws power.
    auto *account = AppLogic::AccountManager::Instance();
    account->ChangeGlobalPlayerLevel(std::max(0, 6 - account->GlobalPlayerLevel));
    buildZone(g, 1006);
    buildZone(g, 1008);
    g.backKey();
    // The room stands at the right edge of the street: the player drags the view over to it.
    g.script("drag 400 600 60 600 20");
    g.frames(60);
    g.script("drag 400 600 60 600 20");
    g.frames(60);
    g.script("drag 400 600 250 600 20");
    g.frames(90);
    AppLogic::DevZoneModel *room = g.sim().GetDevZoneModelById(1008);
    ASSERT_GT(room->TotalContractProductionSpeed, 0) << "the built room draws up contracts";
    const std::string capacity = std::to_string(room->TotalContractCapacity);
    EXPECT_EQ(counter().substr(0, 2 + capacity.size()), "0/" + capacity);
    EXPECT_EQ(counter().substr(counter().size() - 5), "white");
    // Before the first whole contract a tap only tells the player to wait.
    ASSERT_TRUE(g.tap("@btnClaim"));
    EXPECT_TRUE(g.stepUntil(
        60, [&] { return PlayGame::textIn("HintToast", "@DescriptionText") == "The clerks are still drawing up the next contract: come back soon"; },
        "the busy room's hint"));
    ASSERT_TRUE(g.stepUntil(60 * 600, [&] { return g.sim().GetContractNum(1008) >= 1; }, "a whole contract"));
    g.frames(10);
    EXPECT_EQ(counter().substr(0, 2 + capacity.size()), "1/" + capacity);
    ASSERT_TRUE(g.tap("@btnClaim"));
    EXPECT_LT(g.sim().GetContractNum(1008), 1) << "the tap took the contract";
    EXPECT_TRUE(g.stepUntil(120, [&] { return g.pageOpen(UIPageId::LuckDropPage); }, "the contract's box"));
}

} // namespace
