#pragma once
// SimColliderManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class SimColliderManager final {
public:
    void Tick() {}
};

} // namespace AppLogic
