#pragma once
// Wires the management panel and the story event to the sim's zones and one-key operations, the account,
// the level numbers, the pages, the reward grant and analytics, and the events their red dots follow.
#include "game/ui/framework/UIPageId.h"

#include <memory>

namespace NxGame::GameApp {

class App;

class AppManagementWiring {
public:
    explicit AppManagementWiring(App &app);
    ~AppManagementWiring();
    AppManagementWiring(const AppManagementWiring &) = delete;
    AppManagementWiring &operator=(const AppManagementWiring &) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens a page of the management panel or the story event through the UI state machine; the panel's and the
// story event's own pages are not built yet, so those log a line and open nothing.
bool OpenManagementPage(Nerith::LightWeightUI::UIPageId id, bool animated);

} // namespace NxGame::GameApp
