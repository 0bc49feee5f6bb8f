/*
 * Keeps the game's state machine in an engine service, so that it goes away with the engine. Init
 * builds it, enters Boot and hooks Update into the engine's steps; the other calls reach it
 * through Fsm and cope with a null one.
 */
#include "game/app/GameStateMachine.h"

#include "game/app/App.h"
#include "game/app/GameBootState.h"
#include "game/management/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <memory>

namespace NxGame::GameApp {
namespace {

struct GameStateMachineState {
    std::unique_ptr<engine::Fsm<GameStateId>> fsm;
    engine::StepHandle tick;
};

GameStateMachineState &state() {
    return engine::service<GameStateMachineState>();
}

} // namespace

std::string_view GameStateIdName(GameStateId id) {
    switch (id) {
    case GameStateId::Boot:
        return "Boot";
    case GameStateId::SimState:
        return "SimState";
    case GameStateId::SimLevelSwitchState:
        return "SimLevelSwitchState";
    case GameStateId::Activity:
        return "Activity";
    }
    return "?";
}

void GameStateMachine::Init() {
    auto &s = state();
    if (s.fsm) {
        engine::logWarning("GameStateMachine: already initialised");
        return;
    }
    s.fsm = std::make_unique<engine::Fsm<GameStateId>>();
    s.fsm->addState(GameStateId::Boot, std::make_unique<GameBootState>());
    s.fsm->addState(GameStateId::SimState, std::make_unique<GameSimState>());
    s.fsm->addState(GameStateId::SimLevelSwitchState, std::make_unique<GameLevelSwitchState>());
    // The plain base state: Activity does nothing on entry, exit or tick beyond what FsmState
    // does.
    s.fsm->addState(GameStateId::Activity, std::make_unique<engine::FsmState>());
    s.fsm->setStartState(GameStateId::Boot);
    // Entering Boot starts the launch, so the states and the start state must be set by now, and
    // s.fsm must already be stored for launch code that asks for it.
    s.fsm->init();
    s.tick = engine::Engine::current().insertStep(engine::Anchor::AfterUpdate, "GameStateMachine.Update",
                                                  &GameStateMachine::Update);
}

void GameStateMachine::Update() {
    if (auto *f = Fsm())
        f->onLogic();
}

void GameStateMachine::GoTo(GameStateId target) {
    auto *f = Fsm();
    if (!f) {
        engine::logError("GameStateMachine: GoTo before Init");
        return;
    }
    GameStateId active = f->activeStateId();
    if (active == target)
        return;
    engine::logInfo("<color=#FF0000>游戏状态切换：</color>" + std::string(GameStateIdName(active)) +
                    " -> <color=#00FF00>" + std::string(GameStateIdName(target)) + "</color>");
    f->requestStateChange(target);
}

bool GameStateMachine::IsInGameState(GameStateId s) {
    auto *f = Fsm();
    // hasActiveState comes first, so that no id is read from a machine without an active state.
    return f && f->hasActiveState() && f->activeStateId() == s;
}

engine::Fsm<GameStateId> *GameStateMachine::Fsm() {
    if (!engine::Engine::exists())
        return nullptr;
    // Looks the service up without going through state(), so asking before Init gives null.
    auto *s = engine::Engine::current().findService<GameStateMachineState>();
    return s ? s->fsm.get() : nullptr;
}

void GameLevelSwitchState::onEnter() {
    // An upgrade must not run on into the level switch.
    if (auto *app = App::Instance()) {
        App::NoteCall("GameManager()->StopUpgrade()");
        app->GameManager()->StopUpgrade();
    }
}

} // namespace NxGame::GameApp
