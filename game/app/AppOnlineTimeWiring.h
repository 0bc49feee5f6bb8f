#pragma once
// Wires online-time rewards and the month sign-in to the account, the tenants, the reward grant, the store and the fly effects.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppOnlineTimeWiring {
public:
    explicit AppOnlineTimeWiring(App &app);
    ~AppOnlineTimeWiring();
    AppOnlineTimeWiring(const AppOnlineTimeWiring &) = delete;
    AppOnlineTimeWiring &operator=(const AppOnlineTimeWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
