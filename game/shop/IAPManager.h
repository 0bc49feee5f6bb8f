#pragma once
// IAPManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class IAPManager final {
public:
    void Init() {}
};

} // namespace AppLogic
