#pragma once
// Wires the phone chat to the account, the levels, the sim, the reward grant and the fly effects, and gives
// the phone frame its page closing, sounds and clock.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppPhoneWiring {
public:
    explicit AppPhoneWiring(App &app);
    ~AppPhoneWiring();
    AppPhoneWiring(const AppPhoneWiring &) = delete;
    AppPhoneWiring &operator=(const AppPhoneWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
