#pragma once
// Wires the secretary's to-do list to the sim's zones and rooms, the star levels, the account's hand counts,
// the texts, the sim camera, the build page and the hand, and forwards it the sim's and the account's events.
#include <memory>

namespace NxGame::GameApp {

class App;

class AppToDoListWiring {
public:
    explicit AppToDoListWiring(App &app);
    ~AppToDoListWiring();
    AppToDoListWiring(const AppToDoListWiring &) = delete;
    AppToDoListWiring &operator=(const AppToDoListWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace NxGame::GameApp
