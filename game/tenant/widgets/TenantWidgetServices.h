#pragma once
// What the shared tenant widgets read of the world: the roster (for widgets given an item, not a tenant)
// and sprites by address. Unset, sprites come from the asset service and no roster is known.
#include <functional>
#include <string>

namespace engine {
class Sprite;
}

namespace AppLogic {

class TenantManager;

struct TenantWidgetServices {
    TenantManager *Manager = nullptr;
    std::function<engine::Sprite *(const std::string &address)> FindSprite;
    std::function<void(const std::string &clip)> PlaySound;

    static TenantWidgetServices &Get();
    // Empty for an empty address.
    static engine::Sprite *Sprite(const std::string &address);
};

} // namespace AppLogic
