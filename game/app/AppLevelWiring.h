#pragma once
// Wires the world map to the sim's country and level states and its level switch, the account, the game
// states and music, the pages, the messages and analytics.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppLevelWiring {
public:
    explicit AppLevelWiring(App &app);
    ~AppLevelWiring();
    AppLevelWiring(const AppLevelWiring &) = delete;
    AppLevelWiring &operator=(const AppLevelWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
