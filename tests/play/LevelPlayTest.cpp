// The world map's levels played through the calls its area and unlock pop-up make (their pages come later).
#include "PlayGame.h"

#include "game/level/LevelSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace play;

// The area's unlock button, then the pop-up's buy and enter buttons, as they call the level system.
void unlockBuyAndEnter(PlayGame &g, int levelId) {
    auto *levels = g.app().LevelSystem();
    ASSERT_EQ(levels->GetAreaState(levelId), AppLogic::AreaState::Unlockable);
    levels->UnlockArea(levelId);
    ASSERT_EQ(levels->GetAreaState(levelId), AppLogic::AreaState::Unlocked);
    ASSERT_TRUE(levels->TryUnlockLevel(levelId));
    bool shown = false;
    levels->EntryLevel(levelId, [&] { shown = true; }).forget();
    g.stepUntil(
        600, [&] { return shown; }, "level " + std::to_string(levelId) + " to show");
}

TEST(Play, ANewPlayerBuysLevel102WithLevel101sCashEntersItAndKeepsBothAfterARestart) {
    PlayerFolder folder("levels");
    std::int64_t cashAtBuy = 0;
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        ASSERT_EQ(g.sim().TargetLevelId(), 101);
        // The starting 500, and the rent of the seconds the tutorial took to let go.
        cashAtBuy = PlayGame::currency(GameCurrencyType::Cash);
        EXPECT_GE(cashAtBuy, 500);
        unlockBuyAndEnter(g, 102);
        EXPECT_EQ(g.sim().TargetLevelId(), 102);
        EXPECT_EQ(g.sim().State, AppLogic::SimState::Running);
        EXPECT_EQ(PlayGame::currency(GameCurrencyType::Cash), 5000) << "102 starts with its own cash";
        EXPECT_EQ(g.app().LevelSystem()->LevelsLine(),
                  "levels: 101 Unlocked owned entered, 102 Unlocked owned entered, 103 Preview 3/30");
    }
    PlayGame again(folder.path, 1767225600 + 600);
    ASSERT_TRUE(again.booted());
    auto *levels = again.app().LevelSystem();
    EXPECT_EQ(again.sim().TargetLevelId(), 102) << "the game goes on in the level last played";
    EXPECT_TRUE(levels->IsLevelUnlocked(102));
    bool shown = false;
    levels->EntryLevel(101, [&] { shown = true; }).forget();
    again.stepUntil(
        600, [&] { return shown; }, "level 101 to show");
    EXPECT_EQ(again.sim().TargetLevelId(), 101);
    // 101 kept what was left after buying 102, plus the rent of the seconds since it showed again.
    EXPECT_GE(PlayGame::currency(GameCurrencyType::Cash), cashAtBuy - 300);
    EXPECT_LT(PlayGame::currency(GameCurrencyType::Cash), cashAtBuy - 300 + 10);
    EXPECT_EQ(again.sim().EnteredLevels(), (std::vector<int>{101, 102}));
    EXPECT_TRUE(levels->IsLevelUnlocked(102));
}

} // namespace
