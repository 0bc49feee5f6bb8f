#pragma once
// The actor engine's links to the game: the bubbles read actors through it, the facility art effect reads the
// sim's facilities, and the engine reaches the bubble service and the scene's blob shadows.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppActorWiring {
public:
    explicit AppActorWiring(App &app);
    ~AppActorWiring();
    AppActorWiring(const AppActorWiring &) = delete;
    AppActorWiring &operator=(const AppActorWiring &) = delete;

private:
    struct Impl;
    App &app_;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
