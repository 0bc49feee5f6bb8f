#pragma once
// Wires the help entries, the rating prompt and the goods cards to the account, the sim, the tenants, the
// guides, the store review and analytics.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppHelpWiring {
public:
    explicit AppHelpWiring(App &app);
    ~AppHelpWiring();
    AppHelpWiring(const AppHelpWiring &) = delete;
    AppHelpWiring &operator=(const AppHelpWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
