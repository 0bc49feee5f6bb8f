#pragma once
#include <string>

namespace NxGame::GameApp {

// What features may tell the launch page while it is open; the page itself lives in the composition root.
class ILaunchPage {
public:
    virtual ~ILaunchPage() = default;
    virtual void SetUserId(const std::string &uid) = 0;
};

} // namespace NxGame::GameApp
