#pragma once
// MovePointManager: a placeholder until its feature is built. It offers the operations the scene root calls
// and does nothing with them.

namespace AppLogic {

class MovePointManager final {
public:
    // The scene root's one, reached statically by scene components.
    static MovePointManager *Instance;
};

} // namespace AppLogic
