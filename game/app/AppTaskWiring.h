#pragma once
// Wires the chapter tasks to the sim's level, the account, rewards, ads, analytics, the toast, the task page
// and the sim camera, and forwards them the sim's upgrades and the tenants' and boosts' events.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppTaskWiring {
public:
    explicit AppTaskWiring(App &app);
    ~AppTaskWiring();
    AppTaskWiring(const AppTaskWiring &) = delete;
    AppTaskWiring &operator=(const AppTaskWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
