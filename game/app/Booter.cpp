/*
 * Builds the boot scene in code and gives it the Booter, whose onEnable starts the game state
 * machine. The Boot state then finds the objects built here by their names, so a renamed object
 * must be renamed there too.
 */
#include "game/app/Booter.h"

#include "game/app/GameStateMachine.h"

#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace NxGame::GameApp {

void Booter::onEnable() {
    // A Booter enabled again finds the machine present and leaves the running launch alone.
    if (!GameStateMachine::Fsm())
        GameStateMachine::Init();
}

void Booter::describe(engine::data::Describe<Booter> &d) {
    d.base<engine::Behaviour>();
}

void BuildBootScene() {
    auto &w = engine::world();
    auto *root = w.createUiObject("AppLaunchRoot");
    root->addComponent<engine::Canvas>()->sortingOrder = 900;
    auto *picture = w.createUiObject("启动UI", &root->transform());
    picture->rectTransform()->stretch();
    auto *bg = w.createUiObject("启动UI背景", &picture->transform());
    bg->rectTransform()->stretch();
    bg->addComponent<engine::Image>()->color = engine::Color{0.1f, 0.1f, 0.12f, 1};
    w.createObject("Booter")->addComponent<Booter>();
}

} // namespace NxGame::GameApp
