#pragma once
// InteractionPointManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class InteractionPointManager final {
public:
    // The scene root's one, reached statically by scene components.
    static InteractionPointManager *Instance;
};

} // namespace AppLogic
