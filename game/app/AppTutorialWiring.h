#pragma once
// Wires the tutorial to the UI state, the sim, the tenants, the world map, the pages and the cameras, and
// hands it the sim's zone upgrades.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppTutorialWiring {
public:
    explicit AppTutorialWiring(App &app);
    ~AppTutorialWiring();
    AppTutorialWiring(const AppTutorialWiring &) = delete;
    AppTutorialWiring &operator=(const AppTutorialWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
