#pragma once
// Wires the star levels to the account, the sim's zones and level records, the chapter tasks' tenant counters,
// the reward sequence, the level switch and the go-to's pages, and forwards them the features' events.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppStarLevelWiring {
public:
    explicit AppStarLevelWiring(App &app);
    ~AppStarLevelWiring();
    AppStarLevelWiring(const AppStarLevelWiring &) = delete;
    AppStarLevelWiring &operator=(const AppStarLevelWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
