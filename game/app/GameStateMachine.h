#pragma once
// The game state: Boot runs the launch; afterwards the machine only marks whether a sim level runs or a
// level switch is under way. Its tick runs right after the update phase. State lives with the engine.
#include "engine/fsm/Fsm.h"

#include <string_view>

namespace NxGame::GameApp {

enum class GameStateId : int { Boot = 0, SimState = 1, SimLevelSwitchState = 2, Activity = 3 };
std::string_view GameStateIdName(GameStateId id);

class GameStateMachine {
public:
    // Builds the machine, enters Boot (which starts the launch) and inserts the tick.
    static void Init();
    static void Update();
    // Ignores a request for the active state.
    static void GoTo(GameStateId target);
    static bool IsInGameState(GameStateId state);
    // Null before Init.
    static engine::Fsm<GameStateId> *Fsm();
};

class GameSimState final : public engine::FsmState {};

class GameLevelSwitchState final : public engine::FsmState {
public:
    void onEnter() override;
};

} // namespace NxGame::GameApp
