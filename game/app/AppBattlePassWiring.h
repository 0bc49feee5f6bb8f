#pragma once
// Wires the battle pass and the luck-drop boxes to the game: the account, the sim's levels and zones, the
// tutorial, the store, the stars' world elements, the fly effects and the ad points.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppBattlePassWiring {
public:
    explicit AppBattlePassWiring(App &app);
    ~AppBattlePassWiring();
    AppBattlePassWiring(const AppBattlePassWiring &) = delete;
    AppBattlePassWiring &operator=(const AppBattlePassWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
