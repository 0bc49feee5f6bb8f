// The world map in the running game on the sample content: the HUD's map entry reads the level system, a
// bought level is entered with its own music, and both levels are kept.
#include "game/app/App.h"
#include "game/app/Booter.h"
#include "game/app/GameBootState.h"
#include "game/app/GameStateMachine.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/sim/SimManager.h"
#include "game/hud/HudNeighbours.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using namespace NxGame::GameApp;
namespace Audio = Nerith::Framework::Audio;

// Boots the whole game in its constructor, so a test body begins with the launch already behind
// it. A constructor cannot hold a fatal assertion, so a launch that does not finish within 3000
// frames is reported as a failure and the test body still runs.
struct LiveGame {
    engine::Harness h;
    LiveGame() {
        h.engine().setFirstSceneLoader(&BuildBootScene);
        EXPECT_TRUE(h.stepUntil(
            [] {
                // The condition is asked from the first frames on, when there may be no state
                // machine yet, so a null machine or boot state just counts as not finished.
                auto *fsm = GameStateMachine::Fsm();
                auto *boot = fsm ? dynamic_cast<GameBootState *>(fsm->state(GameStateId::Boot)) : nullptr;
                return boot && boot->IsLaunchFinished();
            },
            3000));
        h.step(10);
    }
    // Whether the sim's music layer holds that clip.
    static bool simMusicIs(Audio::AudioClipName name) {
        // Compares clip pointers, not names. Both must be non-null first, or a missing layer clip
        // and an unknown name would pass as a match.
        const auto *layer = Audio::AudioManager::FindBgmLayer(Audio::AudioBgmLayerId::Sim);
        const auto *clip = Audio::AudioConfig::Instance()->GetAudioClip(name);
        return layer && clip && layer->AudioClip.get() == clip;
    }
};

TEST(LevelSystem, InTheRunningGameAnAreaOpensABoughtLevelIsEnteredWithItsMusicAndBothAreKept) {
    LiveGame g;
    auto *levels = App::Instance()->LevelSystem();
    auto *sim = App::Instance()->SimManager();
    auto &hud = AppLogic::UI::HudQueries::Current();
    ASSERT_EQ(sim->TargetLevelId(), 101);
    EXPECT_TRUE(LiveGame::simMusicIs(Audio::AudioClipName::bgm_map_1)) << "level 101 is level number 1";
    // A new game at player level 2 sees the map entry and an area to open.
    EXPECT_TRUE(hud.IsMapEntryUnlocked());
    EXPECT_TRUE(hud.IsNewAreaUnlockable());
    EXPECT_FALSE(hud.IsNewLevelUnlockable(false));
    // Area and level share the id 102 but are opened separately: first the area, then the level in
    // it is bought.
    levels->UnlockArea(102);
    EXPECT_FALSE(hud.IsNewAreaUnlockable());
    EXPECT_TRUE(hud.IsNewLevelUnlockable(true)) << "101's 500 cash pays 102's 300";
    ASSERT_TRUE(levels->TryUnlockLevel(102));
    EXPECT_FALSE(hud.IsNewLevelUnlockable(false));

    // Stays 0 if the event never arrives, so the later comparison with 102 also proves that it was
    // sent.
    int entered = 0;
    auto token = Nerith::Framework::EventBus::Global().Subscribe<AppLogic::EnterNewLevelEvent>(
        [&](AppLogic::EnterNewLevelEvent &e) { entered = e.LevelId; });
    // Taken just before the entry, so errors logged during the boot do not count against loading
    // 102.
    const int errors = g.h.log().count(engine::LogLevel::Error);
    bool done = false;
    // The entry runs on over later frames and reports through the callback. The switch state is
    // checked before any step, so the call itself must have changed the state.
    levels->EntryLevel(102, [&] { done = true; }).forget();
    EXPECT_TRUE(GameStateMachine::IsInGameState(GameStateId::SimLevelSwitchState));
    ASSERT_TRUE(g.h.stepUntil([&] { return done; }, 600));
    // The handler writes to a local by reference, so it is dropped as soon as the entry is over.
    token.Dispose();
    EXPECT_EQ(entered, 102);
    EXPECT_EQ(sim->TargetLevelId(), 102);
    EXPECT_EQ(g.h.log().count(engine::LogLevel::Error), errors) << "102's package, scenes and floors load";
    EXPECT_TRUE(GameStateMachine::IsInGameState(GameStateId::SimState));
    EXPECT_TRUE(LiveGame::simMusicIs(Audio::AudioClipName::bgm_map_2)) << "102 is number 2";
    EXPECT_EQ(sim->EnteredLevels(), (std::vector<int>{101, 102}));
    EXPECT_TRUE(levels->IsLevelUnlocked(102));
    EXPECT_TRUE(levels->CheckHistoryMapId(101));
}

TEST(LevelSystem, InTheRunningGameTheSecondCountrysLevelIsReachedByEnteringIt) {
    LiveGame g;
    auto *levels = App::Instance()->LevelSystem();
    auto *sim = App::Instance()->SimManager();
    const int errors = g.h.log().count(engine::LogLevel::Error);
    bool done = false;
    // Level numbers run on across countries: 1 is 101, 2 is 102 and 4 is already 201. The level is
    // entered directly, with no area opened and nothing bought first.
    levels->EntryLevel(levels->GetLevelIdByNumber(4), [&] { done = true; }).forget();
    ASSERT_TRUE(g.h.stepUntil([&] { return done; }, 600));
    EXPECT_EQ(sim->TargetLevelId(), 201);
    EXPECT_EQ(sim->TargetCountryId(), 2);
    // Only 201 is listed, though the game started in 101: the line follows the country now
    // entered.
    EXPECT_EQ(levels->LevelsLine(), "levels: 201 Unlocked owned entered");
    EXPECT_EQ(levels->GetAreaState(102), AppLogic::AreaState::Locked) << "another country's area";
    EXPECT_EQ(g.h.log().count(engine::LogLevel::Error), errors) << "its scenes and floors load";
}

} // namespace
