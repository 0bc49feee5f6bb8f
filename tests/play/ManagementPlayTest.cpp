// The story event and the management panel as a new player meets them: the story button calls to level
// 102 until the player has entered it, the panel's button calls to rooms waiting in another level, and the
// one-key upgrade of a level pays what its confirmation named.
#include "PlayGame.h"

#include "game/level/LevelSystem.h"
#include "game/management/GameManager.h"
#include "game/management/ScenePlotEventManager.h"
#include "game/record/GameRecord.h"
#include "game/sim/DevZoneModel.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace play;

bool dotShown(const std::string &entry) {
    auto *dot = engine::ui::findPath("UIRoot/Normal Layer/MainPage/bg/" + entry + "/RedPoint");
    return dot && engine::ui::visible(*dot);
}

// The area's unlock button, then the pop-up's buy and enter buttons, as they call the level system.
void buyAndEnter(PlayGame &g, int levelId) {
    auto *levels = g.app().LevelSystem();
    levels->UnlockArea(levelId);
    ASSERT_TRUE(levels->TryUnlockLevel(levelId));
    bool shown = false;
    levels->EntryLevel(levelId, [&] { shown = true; }).forget();
    g.stepUntil(
        600, [&] { return shown; }, "level " + std::to_string(levelId) + " to show");
}

TEST(Play, TheStoryButtonCallsANewPlayerToLevel102UntilItIsEnteredAndTheSaveKeepsTheRewardUntaken) {
    PlayerFolder folder("story");
    std::filesystem::path save;
    {
        PlayGame g(folder.path);
        ASSERT_TRUE(g.booted());
        EXPECT_TRUE(PlayGame::shown("ZevedizAdozEntry")) << "player level 2 opens the story event";
        EXPECT_TRUE(dotShown("ZevedizAdozEntry"));
        EXPECT_TRUE(PlayGame::shown("GameManagerEntry"));
        EXPECT_FALSE(dotShown("GameManagerEntry")) << "level 101 is the only level entered";

        engine::LogCapture log;
        ASSERT_TRUE(g.tap("ZevedizAdozEntry"));
        EXPECT_FALSE(g.pageOpen(UIPageId::ZevedizAdozPage));
        EXPECT_TRUE(log.contains("ZevedizAdozPage: the management and income pages are not built yet"));
        ASSERT_TRUE(g.tap("GameManagerEntry"));
        EXPECT_TRUE(log.contains("GameManagerPage: the management and income pages are not built yet"));

        buyAndEnter(g, 102);
        g.frames(120);
        EXPECT_TRUE(PlayGame::shown("ZevedizAdozEntry")) << "the entry waits for the reward";
        EXPECT_FALSE(dotShown("ZevedizAdozEntry")) << "the task is done";
        EXPECT_TRUE(dotShown("GameManagerEntry")) << "level 101's room without a tenant calls from level 102";
        EXPECT_EQ(g.app().ScenePlotEventManager()->StatusLine(),
                  "story event: unlocked, task level 102 entered, reward not taken, dot 0");
        save = Nerith::Framework::RecordHelper::RecordManager::SavePath() / "SaveData.sav";
    }
    std::ifstream in(save, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto record = Nerith::Framework::RecordHelper::DeserializeGameRecord(bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ScenePlotSystemRecord.ScenePlotRecordVersion,
              Nerith::Framework::RecordHelper::ScenePlotRecordVersion::Init);
    EXPECT_FALSE(record->ScenePlotSystemRecord.IsZevedizAdozTakeReward);

    PlayGame again(folder.path, 1767225600 + 600);
    ASSERT_TRUE(again.booted());
    EXPECT_TRUE(PlayGame::shown("ZevedizAdozEntry"));
    EXPECT_FALSE(dotShown("ZevedizAdozEntry")) << "level 102 stays entered after a restart";
}

TEST(Play, TheOneKeyUpgradeOfLevel101PaysWhatItsConfirmationNamedWithItsPageOverTheScene) {
    PlayerFolder folder("onekey");
    PlayGame g(folder.path);
    ASSERT_TRUE(g.booted());
    auto *manager = g.app().GameManager();
    // The management page asks the dry run for its confirmation, then starts the run.
    std::int64_t cash = 0, gems = 0;
    manager->CheckUpgradeConsumeNum(101, cash, gems);
    ASSERT_GT(cash, 0) << "a new player can afford something in level 101";
    const std::int64_t cashBefore = PlayGame::currency(GameCurrencyType::Cash);
    const std::int64_t gemsBefore = PlayGame::currency(GameCurrencyType::Diamond);
    manager->OneLevelUp();
    EXPECT_TRUE(manager->IsUpgrading());
    g.stepUntil(
        60, [&] { return g.pageOpen(UIPageId::OneLevelupPage); }, "the one-key page to open");
    ASSERT_TRUE(manager->IsUpgrading()) << "the camera frames the power room for 0.3 s";
    g.backKey();
    g.frames(2);
    EXPECT_TRUE(g.pageOpen(UIPageId::OneLevelupPage)) << "the back key does nothing while the run lasts";
    // Income keeps coming while the run goes on; the run spends only what it named.
    ASSERT_TRUE(g.stepUntil(
        6000, [&] { return !manager->IsUpgrading(); }, "the one-key run to end"));
    g.stepUntil(
        120, [&] { return !g.pageOpen(UIPageId::OneLevelupPage); }, "the one-key page to close");
    EXPECT_EQ(gemsBefore - PlayGame::currency(GameCurrencyType::Diamond), gems) << "the diamonds it named";
    EXPECT_GE(PlayGame::currency(GameCurrencyType::Cash), cashBefore - cash) << "no more cash than it named";
    EXPECT_EQ(g.sim().GetDevZoneModelById(1006)->Level(), 2) << "the power room went first, two levels up";
    std::int64_t cashLeft = 0, gemsLeft = 0;
    manager->CheckUpgradeConsumeNum(101, cashLeft, gemsLeft);
    EXPECT_EQ(cashLeft + gemsLeft, 0) << "nothing left that the player can pay for";
}

} // namespace
