#pragma once
// The boot scene's one component: starts the game state machine, and with it the launch.
#include "engine/scene/Component.h"

namespace engine::data {
template <class T> class Describe;
}

namespace NxGame::GameApp {

class Booter final : public engine::Behaviour {
public:
    void onEnable() override;
    static void describe(engine::data::Describe<Booter> &d);
};

// Builds the boot scene: the launch picture under "AppLaunchRoot" and the Booter, which starts the launch.
void BuildBootScene();

} // namespace NxGame::GameApp
