#pragma once
// Wires the home to the account, conditions, quick-purchase pages, analytics and sounds, the home's package
// and scenes, the UI state machine, the world map and the sim camera; forwards level entries and unlocks.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppHomeWiring {
public:
    explicit AppHomeWiring(App &app);
    ~AppHomeWiring();
    AppHomeWiring(const AppHomeWiring &) = delete;
    AppHomeWiring &operator=(const AppHomeWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
