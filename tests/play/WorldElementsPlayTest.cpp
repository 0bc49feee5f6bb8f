// The world elements a player sees over the building: a zone being built counts down over itself and closes
// its countdown once built, its income floats up, and the manager sent to a room's garbage by a tap on its
// mark works under a progress bar.
#include "PlayGame.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/actor/engine/ActorWorldElements.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimWorldElements.h"
#include "game/sim/SimZoneMarkers.h"
#include "game/ui/framework/UIManager.h"

#include <gtest/gtest.h>

namespace {

using namespace play;
using Nerith::LightWeightUI::WorldUIId;

int openCount(WorldUIId id) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    return ui ? ui->OpenWorldUICounts()[id] : 0;
}

TEST(Play, AZoneBeingBuiltCountsDownOverItselfAndItsIncomeFloatsUp) {
    PlayerFolder folder("world-elements-build");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(60);
    EXPECT_EQ(openCount(WorldUIId::DevZoneUpgradeTime), 0);
    g.tapScene("DevZone_1006");
    ASSERT_TRUE(g.stepUntil(120, [&] { return g.pageOpen(UIPageId::DevZoneBuildPage); }, "the build page"));
    g.tap("btnBuild");
    g.tap("btnClose");
    g.frames(10);
    auto *countdown = engine::world().findObjectOfType<AppLogic::DevZoneUpgradeTime>();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(openCount(WorldUIId::DevZoneUpgradeTime), 1);
    const std::string first = countdown->UpgradeTimeText->text;
    EXPECT_NE(first.find("second"), std::string::npos) << first;
    const float progress = countdown->imgUpgradeProgress->fillAmount();
    g.wait(5);
    EXPECT_GT(countdown->imgUpgradeProgress->fillAmount(), progress) << "the bar fills as the build goes on";
    ASSERT_TRUE(g.stepUntil(60 * 120, [&] { return g.sim().GetDevZoneModelById(1006)->IsBuilt(); }, "the build"));
    g.frames(30);
    EXPECT_EQ(openCount(WorldUIId::DevZoneUpgradeTime), 0) << "the countdown closed itself";

    // Each settlement of the built zone's income floats its number up over it.
    AppLogic::DevZoneInComeFloating *income = nullptr;
    ASSERT_TRUE(g.stepUntil(60 * 30, [&] {
        for (auto *f : engine::world().findObjectsOfType<AppLogic::DevZoneInComeFloating>())
            if (f->IsShowing() && f->InComeText && f->InComeText->text.rfind("+", 0) == 0)
                income = f;
        return income != nullptr;
    }, "an income to float up"));
    EXPECT_GT(number(income->InComeText->text), 0);
}

TEST(Play, TheManagerSentToARoomsGarbageWorksUnderAProgressBar) {
    PlayerFolder folder("world-elements-garbage");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    g.frames(60);
    AppLogic::DevZoneModel *room = g.sim().GetDevZoneModelById(1001);
    ASSERT_TRUE(room && room->IsBuilt());
    // The sim's garbage roll, as it lands on a room.
    g.sim().ApplyRoomGarbageTrouble(*room);
    ASSERT_TRUE(g.stepUntil(120, [&] { return PlayGame::shown("LevelArt_StatusGarbage"); }, "the garbage mark"));
    EXPECT_EQ(openCount(WorldUIId::ActorProgressBar), 0);
    // The bar over the mark counts towards stinking garbage.
    g.frames(2);
    auto *garbage = engine::world().findObjectOfType<AppLogic::DevZoneGarbageProcessBubble>();
    ASSERT_NE(garbage, nullptr);
    EXPECT_TRUE(garbage->gameObject().activeInHierarchy());
    const float fill = garbage->fill->fillAmount();
    g.wait(5);
    EXPECT_GT(garbage->fill->fillAmount(), fill);
    ASSERT_TRUE(g.tapScene("LevelArt_StatusGarbage"));
    ASSERT_TRUE(g.stepUntil(60 * 120, [&] { return openCount(WorldUIId::ActorProgressBar) > 0; },
                            "the cleaner's progress bar"));
    auto *bar = engine::world().findObjectOfType<AppLogic::ActorProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(garbage->gameObject().activeInHierarchy()) << "no garbage bar while the room is cleaned";
    const float started = bar->Progress();
    g.wait(1);
    EXPECT_GT(bar->Progress(), started) << "the bar fills as the work goes on";
    ASSERT_TRUE(g.stepUntil(60 * 120, [&] { return openCount(WorldUIId::ActorProgressBar) == 0; }, "the work to end"));
}

} // namespace
