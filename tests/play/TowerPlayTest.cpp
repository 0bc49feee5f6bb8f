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

// A new game opens tower 1 at once and shows its unlock pop-up once; the power room's first facility upgraded with
// its upgrade button earns its level's units, a rewarded ad 5 more; the tower page's build button held down turns
// every unit into a step on floor 1; a second start keeps all of it.
TEST(Play, TowerEarns) {
    PlayerFolder folder("tower");
    std::int64_t balance = 0;
    int steps = 0;
    double start = 0;
    {
        PlayGame g(folder.path, kTowerStart);
        ASSERT_TRUE(g.booted());
        auto &tower = *g.app().TowerEventManager();
        ASSERT_TRUE(tower.UnLock);
        EXPECT_TRUE(tower.IsNeedShowEntry());
        EXPECT_DOUBLE_EQ(tower.CurrentTowerStartTime, 1767225600) << "counted from the UTC midnight";
        // The unlock pop-up showed once (the start sent it away): no later main-page entry asks again.
        EXPECT_FALSE(tower.WaitsForUnlockPage());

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

        // The tower page's build button held down: one step a unit, then only clicks.
        const std::int64_t units = PlayGame::currency(GameCurrencyType::TowerEvent);
        ASSERT_GT(units, 0);
        ASSERT_LT(units, 10) << "fewer units than floor 1 needs";
        g.tap("TowerEventEntry");
        ASSERT_TRUE(g.stepUntil(
            60, [&] { return g.pageOpen(UIPageId::TowerEventPage); }, "the tower page"));
        g.script("hold BuildBtn 1");
        EXPECT_EQ(tower.CurrentFloorUnlockCosted, units);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::TowerEvent), 0);
        EXPECT_EQ(PlayGame::textIn("Progress", "Text"), std::to_string(units) + "/10");
        EXPECT_FALSE(g.app().UIManager()->IsPageOpen(UIPageId::TowerEventUnLockPage));
        balance = PlayGame::currency(GameCurrencyType::TowerEvent);
        steps = tower.CurrentFloorUnlockCosted;
        start = tower.CurrentTowerStartTime;
    }
    {
        PlayGame g(folder.path, kTowerStart + 3600);
        ASSERT_TRUE(g.booted());
        auto &tower = *g.app().TowerEventManager();
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::TowerEvent), balance);
        EXPECT_EQ(tower.CurrentFloorId, 0);
        EXPECT_EQ(tower.CurrentFloorUnlockCosted, steps);
        EXPECT_DOUBLE_EQ(tower.CurrentTowerStartTime, start);
        g.frames(90);
        EXPECT_NEAR(tower.CurrentTowerLastTime, 72 * 3600 - 7 * 3600, 120);
    }
}

} // namespace
