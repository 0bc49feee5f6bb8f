#pragma once
// ShopManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class ShopManager final {
public:
    // Marks it as not built: the app's stand-ins list names what stands in for it.
    static constexpr bool Placeholder = true;
    void Init() {}
};

} // namespace AppLogic
