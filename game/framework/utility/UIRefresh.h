#pragma once
// Calls its callback every `duration` seconds of real time (it runs on while the game is paused), while
// refreshing and a callback is set. Enabling or disabling resets the timer.
#include "engine/scene/Component.h"

#include <functional>

namespace Nerith::Framework {

class UIRefresh : public engine::Behaviour {
public:
    float duration = 3.5f;
    std::function<void()> callback;
    float timer = 0;
    bool refreshing = true;

    void SetRefreshTime(float d) { duration = d; }
    void SetCallback(std::function<void()> c) { callback = std::move(c); }
    void SetRefreshing(bool r) { refreshing = r; }

    void onEnable() override { timer = 0; }
    void onDisable() override { timer = 0; }
    void update() override;
};

} // namespace Nerith::Framework
