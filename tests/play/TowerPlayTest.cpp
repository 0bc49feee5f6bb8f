// The timed tower as a new player meets it: open from the start, fed by facility upgrades and rewarded ads,
// and kept over a second start.
#include "PlayGame.h"

#include "game/app/App.h"
#include "game/features/TowerEventManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace play;

constexpr std::int64_t kTowerStart = 1767225600 + 6 * 3600; // 2026-01-01 06:00 UTC

// The sample's units per upgrade: keys 1, 5, 10 pay 2, 5, 10; the smallest key at or above the level.
int unitsForLevel(int level) { return level <= 1 ? 2 : level <= 5 ? 5 : 10; }

// A new game opens tower 1 at once; the power room's first facility upgraded with its upgrade button earns its
// level's units, a rewarded ad 5 more; units become steps on floor 1; a second start keeps all of it.
TEST(Play, TowerEarns) {
    PlayerFolder folder("tower");
    std::int64_t balance = 0;
    double start = 0;
    {
        PlayGame g(folder.path, kTowerStart);
        ASSERT_TRUE(g.booted());
        auto &tower = *g.app().TowerEventManager();
        ASSERT_TRUE(tower.UnLock);
        EXPECT_TRUE(tower.IsNeedShowEntry());
        EXPECT_DOUBLE_EQ(tower.CurrentTowerStartTime, 1767225600) << "counted from the UTC midnight";
        g.script("close-popups");

        buildZone(g, 1006);
        g.tapScene("DevZone_1006");
        ASSERT_TRUE(g.stepUntil(
            120, [&] { return g.pageOpen(UIPageId::DevZoneOperatePage); }, "the operate page"));
        const auto *facility = g.sim().GetDevZoneModelById(1006)->FacilityModelList.front();
        g.tap("SimObjectCell0");
        const std::int64_t before = PlayGame::currency(GameCurrencyType::TowerEvent);
        const int level = facility->Level();
        g.tap("BtnUpgrade");
        ASSERT_EQ(facility->Level(), level + 1);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::TowerEvent) - before, unitsForLevel(level + 1));
        g.backKey();

        const std::int64_t beforeAd = PlayGame::currency(GameCurrencyType::TowerEvent);
        watchExtraCashAd(g);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::TowerEvent) - beforeAd, 5);

        // The tower page's hold button, three presses (the page is not in the game yet).
        for (int i = 0; i < 3; ++i) tower.BuildFloor();
        EXPECT_EQ(tower.CurrentFloorUnlockCosted, 3);
        balance = PlayGame::currency(GameCurrencyType::TowerEvent);
        start = tower.CurrentTowerStartTime;
    }
    {
        PlayGame g(folder.path, kTowerStart + 3600);
        ASSERT_TRUE(g.booted());
        auto &tower = *g.app().TowerEventManager();
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::TowerEvent), balance);
        EXPECT_EQ(tower.CurrentFloorId, 0);
        EXPECT_EQ(tower.CurrentFloorUnlockCosted, 3);
        EXPECT_DOUBLE_EQ(tower.CurrentTowerStartTime, start);
        g.frames(90);
        EXPECT_NEAR(tower.CurrentTowerLastTime, 72 * 3600 - 7 * 3600, 120);
    }
}

} // namespace
