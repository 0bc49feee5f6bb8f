#include "game/app/Booter.h"

#include "game/app/GameStateMachine.h"

#include "engine/data/Describe.h"

namespace NxGame::GameApp {

void Booter::onEnable() {
    if (!GameStateMachine::Fsm())
        GameStateMachine::Init();
}

void Booter::describe(engine::data::Describe<Booter> &d) {
    d.base<engine::Behaviour>();
}

} // namespace NxGame::GameApp
